// Window, dialog and control style bits, dialog command identifiers and language identifiers,
// with the platform's documented values. Plain #defines, because the resource script includes
// this header as well as the C++ code.
#pragma once

// ---- Window styles -------------------------------------------------------------------------

#define WS_OVERLAPPED 0x00000000
#define WS_POPUP 0x80000000
#define WS_CHILD 0x40000000
#define WS_MINIMIZE 0x20000000
#define WS_VISIBLE 0x10000000
#define WS_DISABLED 0x08000000
#define WS_CLIPSIBLINGS 0x04000000
#define WS_CLIPCHILDREN 0x02000000
#define WS_MAXIMIZE 0x01000000
#define WS_BORDER 0x00800000
#define WS_DLGFRAME 0x00400000
#define WS_CAPTION 0x00C00000  // WS_BORDER | WS_DLGFRAME
#define WS_VSCROLL 0x00200000
#define WS_HSCROLL 0x00100000
#define WS_SYSMENU 0x00080000
#define WS_THICKFRAME 0x00040000
#define WS_GROUP 0x00020000
#define WS_TABSTOP 0x00010000
#define WS_MINIMIZEBOX 0x00020000  // same bit as WS_GROUP: a top-level window has no group
#define WS_MAXIMIZEBOX 0x00010000  // same bit as WS_TABSTOP

// ---- Extended window styles ----------------------------------------------------------------

#define WS_EX_DLGMODALFRAME 0x00000001
#define WS_EX_TOPMOST 0x00000008
#define WS_EX_TRANSPARENT 0x00000020
#define WS_EX_TOOLWINDOW 0x00000080
#define WS_EX_WINDOWEDGE 0x00000100
#define WS_EX_CLIENTEDGE 0x00000200
#define WS_EX_CONTROLPARENT 0x00010000
#define WS_EX_STATICEDGE 0x00020000
#define WS_EX_APPWINDOW 0x00040000

// ---- Dialog styles -------------------------------------------------------------------------

#define DS_ABSALIGN 0x0001
#define DS_SYSMODAL 0x0002
#define DS_3DLOOK 0x0004
#define DS_FIXEDSYS 0x0008
#define DS_NOFAILCREATE 0x0010
#define DS_LOCALEDIT 0x0020
#define DS_SETFONT 0x0040
#define DS_MODALFRAME 0x0080
#define DS_NOIDLEMSG 0x0100
#define DS_SETFOREGROUND 0x0200
#define DS_CONTROL 0x0400
#define DS_CENTER 0x0800
#define DS_CENTERMOUSE 0x1000
#define DS_CONTEXTHELP 0x2000
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

// ---- Button styles: the low four bits are the button's kind --------------------------------

#define BS_PUSHBUTTON 0x00000000
#define BS_DEFPUSHBUTTON 0x00000001
#define BS_CHECKBOX 0x00000002
#define BS_AUTOCHECKBOX 0x00000003
#define BS_RADIOBUTTON 0x00000004
#define BS_3STATE 0x00000005
#define BS_AUTO3STATE 0x00000006
#define BS_GROUPBOX 0x00000007
#define BS_AUTORADIOBUTTON 0x00000009
#define BS_TYPEMASK 0x0000000F
#define BS_LEFTTEXT 0x00000020

// ---- Static styles: the low five bits are the static control's kind ------------------------

#define SS_LEFT 0x00000000
#define SS_CENTER 0x00000001
#define SS_RIGHT 0x00000002
#define SS_TYPEMASK 0x0000001F
#define SS_NOPREFIX 0x00000080

// ---- Trackbar styles -----------------------------------------------------------------------

#define TBS_AUTOTICKS 0x0001
#define TBS_HORZ 0x0000
#define TBS_VERT 0x0002
#define TBS_BOTTOM 0x0000
#define TBS_TOP 0x0004
#define TBS_RIGHT 0x0000
#define TBS_LEFT 0x0004
#define TBS_BOTH 0x0008
#define TBS_NOTICKS 0x0010
#define TBS_ENABLESELRANGE 0x0020
#define TBS_FIXEDLENGTH 0x0040
#define TBS_NOTHUMB 0x0080

// ---- Dialog command identifiers ------------------------------------------------------------

#define IDOK 1
#define IDCANCEL 2

// ---- Languages: a language identifier is (sublanguage << 10) | primary language ------------

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define LANG_TURKISH 0x1f
#define SUBLANG_NEUTRAL 0x00
#define SUBLANG_DEFAULT 0x01
#define SUBLANG_ENGLISH_US 0x01
