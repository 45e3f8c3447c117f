// The program's resource identifiers, shared by the resource script and the C++ code.
#pragma once

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_IMAGE 102

// Strings
#define IDS_ABOUTBOX 101
#define IDS_OPENPICTURE 104
#define IDS_SAVEAS 105
#define IDS_PREVIEW 106

// The main icon, and the main dialog's accelerator table
#define IDR_MAINFRAME 128

// System-menu commands, all but the first also given by keys: the window system keeps the low
// four bits of such a command for itself
#define IDM_ABOUTBOX 0x0010
#define IDM_OPENPICTURE 0x0020
#define IDM_SAVEAS 0x0030
#define IDM_PREVIEW 0x0040

// Controls of IDD_IMAGE; IDC_VALUE is also the text of IDD_ABOUTBOX
#define IDC_STATIC (-1)
#define IDC_GRAY 1000
#define IDC_GAMMA 1001
#define IDC_UNDO 1002
#define IDC_BRIGHTNESS 1003
#define IDC_ABOUT 1017
#define IDC_VALUE 1018
#define IDC_BRIGHTNESS_SLIDER 1019
#define IDC_RED 1022
#define IDC_GREEN 1023
#define IDC_BLUE 1024
#define IDC_RED_SLIDER 1025
#define IDC_REFRESH 1026
#define IDC_RED_VALUE 1027
#define IDC_GREEN_VALUE 1028
#define IDC_BLUE_VALUE 1029
#define IDC_GREEN_SLIDER 1034
#define IDC_BLUE_SLIDER 1035
