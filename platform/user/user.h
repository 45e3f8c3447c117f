// The window system: windows and messages, dialogs built from compiled templates, their
// controls, top-level windows of registered classes, painting, the mouse and the keyboard, the
// system menu, message boxes, icons and cursors. The interface is the platform's own (names,
// signatures, message numbers); it runs on Qt, which no user of this header sees.
//
// Every window has one window procedure that receives all of its messages, one at a time, on
// the GUI thread; what the procedure does not handle it passes to DefDlgProcA (a dialog's) or
// DefWindowProcA (a top-level window's). Controls are windows too, with their own behaviour
// built in, and tell their parent what happened through WM_COMMAND and WM_HSCROLL/WM_VSCROLL. A
// handle of a destroyed window stays safe to pass: calls on it fail (IsWindow tells), they never
// touch freed memory.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"
#include "platform/user/dialog_template.h"
#include "platform/user/styles.h"
#include "platform/user/version_flags.h"  // VS_VERSION_INFO ...
#include "platform/user/virtual_keys.h"   // VK_RETURN, VK_F9 ...

// ---- Handles and message parameters --------------------------------------------------------

struct HWND__;
using HWND = HWND__*;
struct HMENU__;
using HMENU = HMENU__*;
struct HICON__;
using HICON = HICON__*;
using HCURSOR = HICON;  // a cursor is an icon with a hot spot, as on the platform

using WPARAM = UINT_PTR;
using LPARAM = LONG_PTR;
using LRESULT = LONG_PTR;

using WNDPROC = LRESULT (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

constexpr WORD LOWORD(UINT_PTR value) {
    return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(UINT_PTR value) {
    return static_cast<WORD>((value >> 16) & 0xFFFF);
}
constexpr WPARAM MAKEWPARAM(WORD low, WORD high) {
    return static_cast<WPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}

constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
    return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
// The signed client coordinates of a mouse message: a captured pointer left or above the
// window gives negative ones.
constexpr int GET_X_LPARAM(LPARAM value) {
    return static_cast<std::int16_t>(LOWORD(static_cast<UINT_PTR>(value)));
}
constexpr int GET_Y_LPARAM(LPARAM value) {
    return static_cast<std::int16_t>(HIWORD(static_cast<UINT_PTR>(value)));
}

// A resource named by number, as LoadIconA and LoadCursorA take it.
inline LPCSTR MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<LPCSTR>(static_cast<UINT_PTR>(id));
}

// ---- Messages ------------------------------------------------------------------------------

inline constexpr UINT WM_CREATE = 0x0001;  // lParam: the CREATESTRUCTA; -1 refuses the window
inline constexpr UINT WM_DESTROY = 0x0002;
inline constexpr UINT WM_SIZE = 0x0005;  // wParam: SIZE_...; lParam: MAKELPARAM(width, height)
inline constexpr UINT WM_SETFOCUS = 0x0007;
inline constexpr UINT WM_PAINT = 0x000F;
inline constexpr UINT WM_CLOSE = 0x0010;
inline constexpr UINT WM_ERASEBKGND = 0x0014;  // wParam: the surface to erase
inline constexpr UINT WM_SHOWWINDOW = 0x0018;  // wParam: TRUE when shown, FALSE when hidden
inline constexpr UINT WM_ICONERASEBKGND = 0x0027;
inline constexpr UINT WM_QUERYDRAGICON = 0x0037;  // returns the icon, or null for the default
inline constexpr UINT WM_SETICON = 0x0080;        // wParam: ICON_BIG or ICON_SMALL; lParam: icon
inline constexpr UINT WM_NCDESTROY = 0x0082;      // the last message a window gets
inline constexpr UINT WM_INITDIALOG = 0x0110;     // lParam: the creator's parameter
inline constexpr UINT WM_COMMAND = 0x0111;        // wParam: MAKEWPARAM(id, code); lParam: control
inline constexpr UINT WM_SYSCOMMAND = 0x0112;     // wParam: command; the low four bits are ours
inline constexpr UINT WM_HSCROLL = 0x0114;        // wParam: MAKEWPARAM(code, position)
inline constexpr UINT WM_VSCROLL = 0x0115;        // lParam: the trackbar
inline constexpr UINT WM_SETTEXT = 0x000C;        // lParam: Windows-1254 text
inline constexpr UINT WM_GETTEXT = 0x000D;  // wParam: buffer size with the NUL; lParam: buffer
inline constexpr UINT WM_GETTEXTLENGTH = 0x000E;
// Keys: wParam the virtual key; lParam the repeat count (1) in its low word, bit 30 set for
// a key held down that repeats.
inline constexpr UINT WM_KEYDOWN = 0x0100;
inline constexpr UINT WM_SYSKEYDOWN = 0x0104;  // a key pressed with Alt
inline constexpr UINT WM_MOUSEMOVE = 0x0200;   // mouse: wParam MK_...; lParam MAKELPARAM(x, y)
inline constexpr UINT WM_LBUTTONDOWN = 0x0201;
inline constexpr UINT WM_LBUTTONUP = 0x0202;
inline constexpr UINT WM_LBUTTONDBLCLK = 0x0203;  // in place of the second press, with CS_DBLCLKS
inline constexpr UINT WM_DROPFILES = 0x0233;      // wParam: HDROP, which the receiver finishes
inline constexpr UINT WM_USER = 0x0400;
inline constexpr UINT WM_APP = 0x8000;  // from here on, messages a program defines for itself

// Notification codes of WM_COMMAND from a button, and the code a command from an accelerator
// carries instead.
inline constexpr WORD BN_CLICKED = 0;
inline constexpr WORD ACCELERATOR_COMMAND = 1;

// Button messages; check states.
inline constexpr UINT BM_GETCHECK = 0x00F0;
inline constexpr UINT BM_SETCHECK = 0x00F1;  // wParam: the state
inline constexpr UINT BST_UNCHECKED = 0;
inline constexpr UINT BST_CHECKED = 1;

// Trackbar messages. Positions are clamped to the range.
inline constexpr UINT TBM_GETPOS = WM_USER;
inline constexpr UINT TBM_GETRANGEMIN = WM_USER + 1;
inline constexpr UINT TBM_GETRANGEMAX = WM_USER + 2;
inline constexpr UINT TBM_SETPOS = WM_USER + 5;       // wParam: redraw; lParam: position
inline constexpr UINT TBM_SETRANGE = WM_USER + 6;     // wParam: redraw; lParam: MAKELONG(min, max)
inline constexpr UINT TBM_SETRANGEMIN = WM_USER + 7;  // wParam: redraw; lParam: minimum
inline constexpr UINT TBM_SETRANGEMAX = WM_USER + 8;  // wParam: redraw; lParam: maximum
inline constexpr UINT TBM_SETPAGESIZE = WM_USER + 21;
inline constexpr UINT TBM_GETPAGESIZE = WM_USER + 22;
inline constexpr UINT TBM_SETLINESIZE = WM_USER + 23;
inline constexpr UINT TBM_GETLINESIZE = WM_USER + 24;

// Scroll codes a trackbar sends with WM_HSCROLL / WM_VSCROLL. "Up" is toward the minimum.
inline constexpr WORD SB_LINEUP = 0;
inline constexpr WORD SB_LINEDOWN = 1;
inline constexpr WORD SB_PAGEUP = 2;
inline constexpr WORD SB_PAGEDOWN = 3;
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_THUMBTRACK = 5;
inline constexpr WORD SB_TOP = 6;
inline constexpr WORD SB_BOTTOM = 7;
inline constexpr WORD SB_ENDSCROLL = 8;

// System commands (WM_SYSCOMMAND); the window system keeps the low four bits.
inline constexpr UINT SC_MOVE = 0xF010;
inline constexpr UINT SC_CLOSE = 0xF060;

inline constexpr WPARAM ICON_SMALL = 0;
inline constexpr WPARAM ICON_BIG = 1;

// ---- Application ---------------------------------------------------------------------------

namespace user {

// Starts the window system (a Qt application with one pinned look), runs `body` and returns
// its result. Everything else in this header needs to run inside `body`, on the same thread.
// Qt is told only the program's name, argv[0]: the arguments are the caller's to read, none is
// taken as an option of Qt's, and `argv` is left as it was. When the window system cannot start (no
// display, or one that cannot be opened), it prints
// "<program>: cannot open the display" on the error stream and ends the process with status 1.
int RunApplication(int argc, char** argv, int (*body)());

}  // namespace user

// The instance handle of the running program, for the calls that take one.
HINSTANCE GetModuleInstance();

// Registers the control classes ("msctls_trackbar32"); dialogs fail to build without it.
void InitCommonControls();

// ---- Windows and dialogs -------------------------------------------------------------------

// Builds the dialog and its controls from `dialogTemplate` (owned by `owner`, may be null),
// sends WM_INITDIALOG with `initParam` (a nonzero result focuses the first tab stop), centres
// a template placed at (0, 0) (on the owner, or on the screen), shows it, disables the owner
// and dispatches messages until EndDialog. Returns EndDialog's result, or -1 when the dialog
// cannot be built (a null template, a control class not registered).
INT_PTR DialogBoxIndirectParamA(HINSTANCE instance, const user::DialogTemplate* dialogTemplate,
                                HWND owner, WNDPROC procedure, LPARAM initParam);

// Ends the modal loop of `dialog` once the current message returns; its window goes then.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The default processing of a dialog's messages:
// - WM_SYSCOMMAND: SC_CLOSE sends WM_CLOSE, SC_MOVE starts moving the window;
// - WM_CLOSE: sends WM_COMMAND IDCANCEL (BN_CLICKED) to the dialog;
// - WM_PAINT: begins and ends painting (the area becomes valid);
// - WM_SETICON: sets the window's icon and returns the previous one;
// - WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH: the caption;
// - WM_ICONERASEBKGND, WM_ERASEBKGND: fill with the dialog's background;
// - anything else: 0.
LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Calls the window procedure of `window` (a dialog), or the control's built-in handling, and
// returns its result; 0 for a window that is gone.
LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Queues the message and returns at once; it is sent once the current message and the events
// before it have been handled, unless the window is gone by then. FALSE for a window that is
// gone already.
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

BOOL IsWindow(HWND window);
HWND GetDlgItem(HWND dialog, int id);  // null when there is none
int GetDlgCtrlID(HWND control);
// A control's dialog, a dialog's owner, a WS_POPUP window's owner; null for an overlapped
// window, whose owner GetWindow tells.
HWND GetParent(HWND window);
BOOL EnableWindow(HWND window, BOOL enable);  // returns TRUE when it was disabled before
BOOL IsWindowEnabled(HWND window);
BOOL IsWindowVisible(HWND window);
BOOL IsIconic(HWND window);  // minimised
HWND GetFocus();
HWND SetFocus(HWND window);  // returns the window that had the focus
HWND GetActiveWindow();

// Texts are Windows-1254; the window system shows them as Unicode.
BOOL SetWindowTextA(HWND window, LPCSTR text);
int GetWindowTextA(HWND window, char* buffer, int size);  // bytes copied, without the NUL
int GetWindowTextLengthA(HWND window);

// The client area in pixels: (0, 0, width, height).
BOOL GetClientRect(HWND window, RECT* rect);

// Dialog units of `dialog`'s font to pixels, in place.
BOOL MapDialogRect(HWND dialog, RECT* rect);

inline constexpr int SM_CXICON = 11;
inline constexpr int SM_CYICON = 12;
int GetSystemMetrics(int index);

// ---- Top-level windows ---------------------------------------------------------------------
//
// Ordinary windows of a class the program registers, beside its dialogs: a title bar, a border
// that resizes, the class's procedure receiving the mouse, the keys while it has the keyboard
// and painting as a dialog paints. A window with an owner (a dialog, or another such window)
// stays above it, never takes its place in the task bar, keeps its input while its owner runs
// modal, and is destroyed with it, before it; while a dialog's modal loop runs, the window's key
// presses go to the message filter hook as the dialog's own do (MSGF_DIALOGBOX), then to its
// procedure. With WS_SYSMENU it has the system menu a dialog has (GetSystemMenu).

struct POINT {
    LONG x;
    LONG y;
};

using ATOM = WORD;
using LPVOID = void*;

// Brushes are the system colours only here; a class's background may also be given as
// (HBRUSH)(COLOR_... + 1), as on the platform.
struct HBRUSH__;
using HBRUSH = HBRUSH__*;
inline constexpr int COLOR_WINDOW = 5;
inline constexpr int COLOR_BTNFACE = 15;  // a dialog's background
// The colour of the window system's look; 0 for an index it has none for.
DWORD GetSysColor(int index);
// A brush of that colour, never to be deleted; null for an index without a colour.
HBRUSH GetSysColorBrush(int index);
// Fills `rect` of the surface: a memory surface's bitmap, or a window being painted (clipped
// to the area being painted). 0 for a null surface or rectangle, or a brush that is none.
int FillRect(HDC surface, const RECT* rect, HBRUSH brush);

// A window is repainted whole when its size changes, whatever CS_HREDRAW and CS_VREDRAW say.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr UINT CS_DBLCLKS = 0x0008;  // a second click in time is WM_LBUTTONDBLCLK

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;  // extra bytes are not kept: 0
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;       // shown over the client area; null: the arrow
    HBRUSH hbrBackground;  // what WM_ERASEBKGND's default fills with; null: nothing
    LPCSTR lpszMenuName;   // menus are not supported: null
    LPCSTR lpszClassName;  // compared without regard to ASCII case
};
// Copies the class. 0 with GetLastError() ERROR_CLASS_ALREADY_EXISTS when a class of the name
// is registered, ERROR_INVALID_PARAMETER for a null class, procedure or name, extra bytes or
// a menu.
ATOM RegisterClassA(const WNDCLASSA* windowClass);
inline constexpr DWORD ERROR_CLASS_ALREADY_EXISTS = 1410;
inline constexpr DWORD ERROR_CANNOT_FIND_WND_CLASS = 1407;
inline constexpr DWORD ERROR_INVALID_WINDOW_HANDLE = 1400;

inline constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);

// What WM_CREATE's lParam points to: CreateWindowExA's arguments.
struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};

// A top-level window of a registered class (WS_CHILD is not supported): `parent` is its owner
// (a control stands for its dialog), `windowName` its Windows-1254 title. x, y, width and
// height are the frame's, on the screen; CW_USEDEFAULT in x lets the window system place it,
// in width gives it half the work area. Sends WM_CREATE (-1 refuses: WM_DESTROY follows and
// the result is null), then WM_SIZE; shows it with WS_VISIBLE. Null with GetLastError()
// ERROR_CANNOT_FIND_WND_CLASS, ERROR_INVALID_WINDOW_HANDLE for an owner that is gone, or
// ERROR_INVALID_PARAMETER for WS_CHILD or a menu.
HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param);
// A window CreateWindowExA made: the windows it owns go first, then it gets WM_DESTROY and
// WM_NCDESTROY, its last message, and its handle is no longer valid. FALSE for any other
// window (a dialog ends with EndDialog) and for one that is gone.
BOOL DestroyWindow(HWND window);

// The default processing of a CreateWindowExA window's messages:
// - WM_CLOSE: DestroyWindow; WM_SYSCOMMAND SC_CLOSE: sends WM_CLOSE, SC_MOVE: starts moving
//   the window;
// - WM_ERASEBKGND: fills with the class's background, 1; 0 without one;
// - WM_PAINT: begins and ends painting;
// - WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH: the title;
// - anything else: 0.
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;      // shows, restored, and activates
inline constexpr int SW_SHOWNOACTIVATE = 4;  // shows, restored, leaving the keyboard where it is
inline constexpr int SW_SHOW = 5;            // shows and activates
inline constexpr int SW_SHOWNA = 8;          // shows, leaving the keyboard where it is
// Sends WM_SHOWWINDOW first when the visibility changes. Returns whether the window was
// visible before; FALSE also for another command (with ERROR_INVALID_PARAMETER).
BOOL ShowWindow(HWND window, int command);

inline constexpr UINT SIZE_RESTORED = 0;
inline constexpr UINT SIZE_MINIMIZED = 1;
inline constexpr UINT SIZE_MAXIMIZED = 2;

// The frame on the screen for a top-level window, the control on the screen for a control.
// Before a window is first shown the window system has not framed it yet: its frame is then
// its client area grown by AdjustWindowRectEx's margins.
BOOL GetWindowRect(HWND window, RECT* rect);
inline constexpr UINT SWP_NOSIZE = 0x0001;
inline constexpr UINT SWP_NOMOVE = 0x0002;
inline constexpr UINT SWP_NOZORDER = 0x0004;
inline constexpr UINT SWP_NOACTIVATE = 0x0010;
// Moves and sizes the frame (a control: in its dialog's client area). Without SWP_NOZORDER
// the window is raised whatever `insertAfter` names; without SWP_NOACTIVATE a top-level window
// is activated. FALSE for any other flag.
BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
// Grows a client rectangle to the frame a window of `style` has around it. The window manager
// draws frames, all alike: the margins are those of a shown window of the program with a
// title bar, none while no such window shows. `menu` adds nothing: no
// window here has a menu bar.
BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL menu, DWORD exStyle);

inline constexpr UINT SPI_GETWORKAREA = 0x0030;
// SPI_GETWORKAREA: `pv` is a RECT, set to the part of the primary screen windows may take.
// FALSE for another action or a null `pv`.
BOOL SystemParametersInfoA(UINT action, UINT param, void* pv, UINT winIni);

// While a window has the capture, every mouse move and button of the program goes to it, in
// its client coordinates, also outside it. Hiding or destroying the window releases it.
HWND SetCapture(HWND window);  // returns the window that had it
BOOL ReleaseCapture();
HWND GetCapture();

BOOL ScreenToClient(HWND window, POINT* point);
BOOL ClientToScreen(HWND window, POINT* point);

inline constexpr UINT GW_OWNER = 4;
// GW_OWNER: a top-level window's owner (a dialog's too); null for a control or none.
HWND GetWindow(HWND window, UINT relation);

// Mouse messages' wParam: what is held.
inline constexpr WPARAM MK_LBUTTON = 0x0001;
inline constexpr WPARAM MK_RBUTTON = 0x0002;
inline constexpr WPARAM MK_SHIFT = 0x0004;
inline constexpr WPARAM MK_CONTROL = 0x0008;

// ---- Painting ------------------------------------------------------------------------------

// Marks `area` of the client area (null: all of it) for the next WM_PAINT. With `erase` the
// background is filled before the handler draws; without, what is on screen stays.
BOOL InvalidateRect(HWND window, const RECT* area, BOOL erase);
BOOL UpdateWindow(HWND window);  // paints now what is marked

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;  // the area being painted
};

// Only inside WM_PAINT. The surface draws into the window, clipped to the area being painted:
// BitBlt from a memory surface puts the bitmap's exact pixels there, unscaled.
HDC BeginPaint(HWND window, PAINTSTRUCT* paint);
BOOL EndPaint(HWND window, const PAINTSTRUCT* paint);

// A surface of the window's kind, to make memory surfaces compatible with. What is drawn into
// it outside WM_PAINT does not reach the screen.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC surface);

BOOL DrawIcon(HDC surface, int x, int y, HICON icon);

// ---- System menu ---------------------------------------------------------------------------

inline constexpr UINT MF_STRING = 0x0000;
inline constexpr UINT MF_BYCOMMAND = 0x0000;
inline constexpr UINT MF_ENABLED = 0x0000;
inline constexpr UINT MF_GRAYED = 0x0001;
inline constexpr UINT MF_DISABLED = 0x0002;
inline constexpr UINT MF_UNCHECKED = 0x0000;
inline constexpr UINT MF_CHECKED = 0x0008;
inline constexpr UINT MF_SEPARATOR = 0x0800;

// The menu (Move, Close) of a dialog, or of a CreateWindowExA window made with WS_SYSMENU (null
// for any other), shown on Alt+Space and on a right-click in the dialog's free area or the
// window's client area; a choice arrives as WM_SYSCOMMAND. `revert` TRUE puts back the standard
// items and returns null.
HMENU GetSystemMenu(HWND window, BOOL revert);
// `text` is Windows-1254 with & before the mnemonic and, after a tab, the key that gives the
// same command, shown at the item's right ("Resim &A\xE7...\tCtrl+O"); the key is not bound
// by this. MF_GRAYED or MF_DISABLED appends the item unavailable, MF_CHECKED with a check
// mark. FALSE for any other flag.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
// MF_BYCOMMAND with MF_ENABLED, MF_GRAYED or MF_DISABLED (the last two alike: shown grey, not
// chosen). Returns the item's previous state (MF_ENABLED or MF_GRAYED), -1 when there is no
// item `id`.
BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable);
// MF_BYCOMMAND with MF_CHECKED or MF_UNCHECKED. Choosing an item does not change its mark; the
// program does. Returns the previous state, (DWORD)-1 when there is no item `id`.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT check);

// ---- Message boxes -------------------------------------------------------------------------

inline constexpr UINT MB_OK = 0x0000;
inline constexpr UINT MB_YESNO = 0x0004;
inline constexpr UINT MB_ICONQUESTION = 0x0020;
inline constexpr UINT MB_ICONERROR = 0x0010;
inline constexpr UINT MB_ICONWARNING = 0x0030;
inline constexpr UINT MB_ICONINFORMATION = 0x0040;

inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Modal over `owner` (null: the active window); a null `caption` takes the owner's. Returns
// IDOK, or for MB_YESNO the button pressed: IDYES, or IDNO (also for Escape and closing).
int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// ---- Icons and cursors ---------------------------------------------------------------------

// An icon group of the compiled resources, all its images as one icon of several sizes; null
// when there is none. `name` is MAKEINTRESOURCEA(id).
HICON LoadIconA(HINSTANCE instance, LPCSTR name);

// IDC_ARROW and IDC_WAIT, with a null instance.
inline const LPCSTR IDC_ARROW = MAKEINTRESOURCEA(32512);
inline const LPCSTR IDC_WAIT = MAKEINTRESOURCEA(32514);
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// The cursor over every window of the program; returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);

// ---- Keyboard messages and accelerators ----------------------------------------------------

// A key as the modal loop hands it to the message filter: WM_KEYDOWN (WM_SYSKEYDOWN with Alt)
// to the window that has the focus, wParam the virtual key.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Whether a key is down, for the keys that change others (VK_SHIFT, VK_CONTROL, VK_MENU) and
// the key being handled: the high bit (a negative result) when it is. While a key press is
// handed to the message filter, the answer is the state that key was pressed in, as the
// platform answers for the message being handled.
using SHORT = std::int16_t;
SHORT GetKeyState(int virtualKey);

// Message filter hooks: the modal loop of a dialog calls the hook with MSGF_DIALOGBOX and a
// MSG* (as lParam) for every key press before it handles the key itself; a nonzero result
// consumes the key. One hook per kind is enough for a program on one thread: installing
// another replaces it.
struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);
inline constexpr int WH_MSGFILTER = -1;
inline constexpr int MSGF_DIALOGBOX = 0;
HHOOK SetWindowsHookExA(int kind, HOOKPROC hook, HINSTANCE instance, DWORD threadId);
BOOL UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// An accelerator table of the compiled resources (ACCELERATORS in the script); null when there
// is none. `name` is MAKEINTRESOURCEA(id). The table lives as long as the program.
struct HACCEL__;
using HACCEL = HACCEL__*;
inline constexpr BYTE FVIRTKEY = 0x01;
inline constexpr BYTE FSHIFT = 0x04;
inline constexpr BYTE FCONTROL = 0x08;
inline constexpr BYTE FALT = 0x10;
HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name);
// When `message` is a key press that an entry of `table` names, with exactly its modifiers,
// sends WM_COMMAND MAKEWPARAM(id, ACCELERATOR_COMMAND) to `window` and returns nonzero.
int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message);

// ---- Dropped files -------------------------------------------------------------------------

// A window that accepts files gets WM_DROPFILES when the user drops files on it: a dialog, for
// files dropped anywhere on it, its controls included. Only local files count; a drop of none
// sends nothing.
struct HDROP__;
using HDROP = HDROP__*;
void DragAcceptFiles(HWND window, BOOL accept);
// With `index` 0xFFFFFFFF the number of files dropped; otherwise the length of file `index`'s
// name (the file system's bytes, without the NUL), copied into `buffer` when it is not null,
// cut to `size` - 1 bytes and ended with a NUL; with a buffer, the bytes copied. 0 for an index
// past the last and for a handle that is not a live drop.
UINT DragQueryFileA(HDROP drop, UINT index, char* buffer, UINT size);
// Frees what the drop holds; the handle is no longer valid.
void DragFinish(HDROP drop);

// ---- Common file dialogs -------------------------------------------------------------------

inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;

// What the program asks of a file chooser; the fields it does not use stay zero.
struct OPENFILENAMEA {
    DWORD lStructSize;  // sizeof(OPENFILENAMEA)
    HWND hwndOwner;
    // Pairs of NUL-ended strings, a description (Windows-1254) and its patterns separated by
    // ';' ("*.png;*.jpg"), the list ended by an empty string.
    LPCSTR lpstrFilter;
    DWORD nFilterIndex;  // 1-based; in: the filter shown first; out: the one in use
    // In: the proposed name (may carry its folder) or empty; out: the chosen path. The file
    // system's bytes, NUL-ended, in a buffer of nMaxFile bytes.
    char* lpstrFile;
    DWORD nMaxFile;
    LPCSTR lpstrInitialDir;  // file system bytes; null: the working directory
    LPCSTR lpstrTitle;       // Windows-1254
    DWORD Flags;
    LPCSTR lpstrDefExt;  // added, after a dot, to a name typed without an extension
};

// Modal over hwndOwner. TRUE with lpstrFile set when the user chose a file; FALSE when the
// user cancelled or the path does not fit lpstrFile (then CommDlgExtendedError says so).
// OFN_FILEMUSTEXIST takes existing files only; OFN_OVERWRITEPROMPT asks, in a message box with
// Yes and No, before an existing file is chosen to be saved over, and No goes back to the
// chooser.
BOOL GetOpenFileNameA(OPENFILENAMEA* request);
BOOL GetSaveFileNameA(OPENFILENAMEA* request);
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;      // null request, wrong lStructSize
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;  // no lpstrFile, no window system
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;
// 0 after a choice or a cancel; the reason of the last failure otherwise.
DWORD CommDlgExtendedError();

// ---- The version resource ------------------------------------------------------------------
//
// The program reads its own version as on the platform: FindResourceA(nullptr,
// MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION), LoadResource, LockResource, then
// VerQueryValueA(block, "\\") for the fixed part. The block is the window layer's own; of its
// values only the fixed part can be asked for.

struct HRSRC__;
using HRSRC = HRSRC__*;
using HGLOBAL = HANDLE;

inline const LPCSTR RT_VERSION = MAKEINTRESOURCEA(16);

inline constexpr DWORD ERROR_RESOURCE_TYPE_NOT_FOUND = 1813;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;  // 0xFEEF04BD
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;  // the first part in the high word, the second in the low
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};

// The program's resource of that name and type; only the version resource (RT_VERSION) is
// found. Null with ERROR_RESOURCE_TYPE_NOT_FOUND for another type, ERROR_RESOURCE_NAME_NOT_FOUND
// for another name or a program without one. `module` is not used: there is one program.
HRSRC FindResourceA(HINSTANCE module, LPCSTR name, LPCSTR type);
HGLOBAL LoadResource(HINSTANCE module, HRSRC resource);  // null for a null resource
const void* LockResource(HGLOBAL loaded);                // the block; null for null

// Points *buffer at the value `subBlock` names in `block`, read only, and sets *length to its
// size: "\\" is the VS_FIXEDFILEINFO. FALSE, changing nothing, for any other name or a null
// argument.
BOOL VerQueryValueA(const void* block, LPCSTR subBlock, void** buffer, UINT* length);
