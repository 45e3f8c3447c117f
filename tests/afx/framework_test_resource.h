// Identifiers of the framework tests' resources, shared by their script and the tests.
#pragma once

#define IDD_TEST 200
#define IDD_OTHER 201
#define IDD_MISSING 299

#define IDI_TEST 210
#define IDI_MISSING 211

#define IDS_TURKISH 220
#define IDS_OUTSIDE_CODE_PAGE 221
#define IDS_EMPTY 222
#define IDS_MISSING 229

#define IDR_KEYS 230

// System-menu command; the window system keeps the low four bits.
#define IDM_TEST 0x0020
// The command of IDR_KEYS's Ctrl+O
#define IDM_KEYED 0x0030

#define IDC_ACTION 1100
#define IDC_THROW 1101
#define IDC_END 1102
#define IDC_TEXT 1103
#define IDC_CHECK 1104
#define IDC_HSLIDER 1105
#define IDC_VSLIDER 1106
#define IDC_ROUTED 1107
#define IDC_NESTED 1108
#define IDC_NOT_IN_TEMPLATE 1199
