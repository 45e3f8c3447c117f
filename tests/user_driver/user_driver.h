// Driving the window system from tests the way a user would: real mouse and key events on the
// real widgets, and reading back what a user sees. No Qt type appears here, so the tests of the
// framework and of the program stay free of Qt.
//
// Library `user_driver`. Everything runs on the GUI thread inside user::RunApplication; the
// object library `user_driver_main` supplies a GoogleTest main that does so, headless unless
// QT_QPA_PLATFORM says otherwise. A modal dialog blocks its caller, so a test queues what to do
// inside it with OnNextModalWindow before it opens the dialog. Calls on a window that is gone,
// or on a control of the wrong kind, do nothing and return false, an empty text or an empty
// grab: they never crash.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/user/user.h"

namespace user::test {

// Call before the window system starts: it then runs headless unless QT_QPA_PLATFORM names a
// platform, with a private runtime folder when XDG_RUNTIME_DIR names none.
void UseHeadlessDefaults();

// Runs `action` once the next modal window (a dialog or a message box) is shown, exposed and
// active, from inside its modal loop. Actions queue: each modal window that opens takes the
// first one waiting, so a test queues the action for a nested box before the click that opens
// it. The action usually ends the window (a click, Escape, EndDialog).
void OnNextModalWindow(std::function<void()> action);
// Forgets the queued actions no modal window has taken, for a step that may or may not open one.
void ForgetModalWindowActions();

// The dialog whose modal loop runs innermost; null when none (a message box is not a dialog).
HWND ActiveDialog();

// Lets posted events run (pending paints, deferred deletes), without waiting.
void ProcessEvents();

// ---- Mouse ---------------------------------------------------------------------------------

// A left press and release in the middle of the control.
bool Click(HWND control);

// A left press and release at (x, y) of the window's client area.
bool ClickAt(HWND window, int x, int y);

// A right press and release at (x, y) of the window's client area (a dialog's or a top-level
// window's), sent to its native window as the window system would, so that context-menu
// handling runs: there, it opens the system menu.
bool RightClickAt(HWND window, int x, int y);

// Presses the trackbar's thumb, moves the pointer one position at a time to `position` (a real
// mouse move each, so a handler sees every position on the way) and releases it.
bool DragThumb(HWND trackbar, int position);

// A left click in the channel between the thumb and the end of the given side.
enum class ChannelSide { TowardMinimum, TowardMaximum };
bool ClickChannel(HWND trackbar, ChannelSide side);

// Wheel notches over the control: positive away from the user, 120 units each.
bool Wheel(HWND control, int notches);

// Two left clicks at (x, y) of the window's client area, in time for a double click: press,
// release, the second press (which Qt makes a double click), release.
bool DoubleClickAt(HWND window, int x, int y);
// The pointer moved to (x, y) of the client area with no button held.
bool MoveMouseTo(HWND window, int x, int y);
// A left press at `from`, `steps` real moves in even steps to `to` (a point of the client area,
// or outside it, as the pointer goes where the user takes it) and the release there.
bool Drag(HWND window, POINT from, POINT to, int steps);

// ---- Keyboard ------------------------------------------------------------------------------

enum class Key {
    Enter,
    KeypadEnter,  // the numeric keypad's Enter
    Escape,
    Space,
    Tab,
    ShiftTab,
    Left,
    Right,
    Up,
    Down,
    PageUp,
    PageDown,
    Home,
    End,
    AltSpace,  // opens the system menu
    AltF4,
    CtrlO,
    CtrlS,
    F9,
};

// A press and release to the widget that has the keyboard focus, or to the active window when
// no widget has it. False when there is no active window.
bool PressKey(Key key);
// A press and release to `window`'s top-level window, as the window system sends keys to the
// window that has the keyboard, whichever that is. False when it is gone or hidden.
bool PressKeyIn(HWND window, Key key);

// Modifiers held around a key press; they combine with |.
enum KeyModifier : unsigned {
    kNoModifier = 0,
    kShift = 1,
    kControl = 2,
    kAlt = 4,
};
// The virtual key ('O', VK_F9) pressed and released with `modifiers` held, each modifier key
// pressed before it and released after it, as PressKey sends them. False when there is no
// active window or the layer knows no such key.
bool PressKeyChord(WORD virtualKey, unsigned modifiers);
// The same chord to `window`'s top-level window, as PressKeyIn sends a key.
bool PressKeyChordIn(HWND window, WORD virtualKey, unsigned modifiers);

// ---- Windows -------------------------------------------------------------------------------

// Asks the window to close as the window manager does when its close button is pressed.
bool CloseWindow(HWND window);

// Resizes a top-level window's client area as a user does with its border, through the window
// manager. False for a window that is gone, hidden or no top-level one.
bool ResizeWindow(HWND window, int width, int height);

// The top-level window that `owner` owns with the title `titleUtf8`, shown or hidden; null
// when there is none.
HWND OwnedWindow(HWND owner, std::string_view titleUtf8);

// The window whose native window `window`'s is marked transient for, as the window manager
// learns it: on X11 the WM_TRANSIENT_FOR that keeps a window above that one and out of the task
// bar, which Qt writes for windows of the dialog kinds only. Null when it is marked for none, is
// gone, or has never been shown.
HWND TransientFor(HWND window);

// Minimises the window as the window manager does, or restores it. The headless platform
// still paints a minimised window, so a grab then shows what its handler draws for that state.
bool SetMinimized(HWND window, bool minimized);

// What a user sees of a control (or a dialog).
struct WindowState {
    bool exists = false;
    std::string text;  // UTF-8, as set (a mnemonic's & included)
    bool visible = false;
    bool enabled = false;
    bool checked = false;  // checkboxes
    bool focused = false;
    bool isDefault = false;  // a push button drawn as the default one
    RECT geometry{};         // pixels, in the dialog's client area; a dialog: on the screen
    // A dialog's frame: whether the user can resize it, and its title-bar buttons.
    bool resizable = false;
    bool minimizeBox = false;
    bool maximizeBox = false;
};
WindowState State(HWND window);

// The client area as the screen shows it, in device pixels, each 0x00BBGGRR, rows top first.
struct Grab {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;

    COLORREF At(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};
// Paints what is pending first. Empty when the window is gone.
Grab GrabClient(HWND window);
// What the screen shows of the client area right now, without painting what is pending: for a
// test that watches, from inside the program's work, what has reached the screen.
Grab GrabClientUnpainted(HWND window);

// The part of the screen windows may take, in pixels.
RECT WorkArea();

// Whether the busy cursor shows over the program's windows.
bool BusyCursorShown();

// ---- Captions ------------------------------------------------------------------------------

// What a control's caption takes as its font draws it, against the room the control leaves it,
// in logical pixels: the caption shows whole when both needed sizes fit the given ones. A
// static text wraps at word breaks within its width, so a word wider than that, or more lines
// than its height holds, does not fit; a check box leaves what its box and the gap after it
// do not take; a push button what its frame leaves; a group box its top edge, less the
// title's indents.
struct CaptionRoom {
    int id = 0;
    std::string text;  // UTF-8, as set (a mnemonic's & included)
    double neededWidth = 0;
    double neededHeight = 0;
    double givenWidth = 0;
    double givenHeight = 0;
};
// Each control of the dialog that shows a caption, in template order; empty when the dialog
// is gone.
std::vector<CaptionRoom> MeasureCaptions(HWND dialog);

// ---- Message boxes and the system menu -----------------------------------------------------

struct MessageBoxState {
    bool shown = false;
    std::string text;  // UTF-8
    std::string caption;
    std::vector<int> buttons;  // what each button returns, in order: IDOK, or IDYES and IDNO
    std::vector<std::string> buttonTexts;  // as shown, without & markers, as `buttons` go
    UINT icon = 0;                         // the MB_ICON... value of the icon shown; 0: none
};
// The message box that is open, if any.
MessageBoxState ActiveMessageBox();
// Clicks the button of the open message box that returns `button` (IDOK, IDYES, IDNO); false
// when no box is open or it has no such button.
bool PressMessageBoxButton(int button);
bool PressMessageBoxOk();  // PressMessageBoxButton(IDOK)
// Asks the open message box to close as the window manager does; false when none is open.
bool CloseMessageBox();
// Queues for the next modal window: read the open message box into `shown`, then press the
// button that returns `button`; `pressed`, when given, says whether the press succeeded.
void AnswerNextMessageBox(MessageBoxState& shown, int button, bool* pressed = nullptr);
void AnswerNextMessageBox(MessageBoxState& shown, bool* pressed = nullptr);  // presses OK

// The texts of the open system menu's items, UTF-8 with their & markers; separators are
// empty strings. Empty when no menu is open.
std::vector<std::string> OpenMenuItems();
// The open menu's items as a user sees them; a separator has an empty text.
struct MenuItemState {
    std::string text;     // UTF-8 with the & markers, without the key text
    std::string keyText;  // shown at the item's right ("Ctrl+O"); empty when none
    bool enabled = false;
    bool checked = false;
};
std::vector<MenuItemState> OpenMenuItemStates();
// Clicks the item of the open menu whose text, with its & markers dropped and without its
// shortcut, is `textUtf8`; false when no menu is open, no item has that text, or the item is
// unavailable (then the click chooses nothing and the menu stays open).
bool ChooseMenuItem(std::string_view textUtf8);

// ---- Dropped files -------------------------------------------------------------------------

// Drags `urlsUtf8` ("file:///tmp/a.png", "https://...") from outside over the middle of the
// window and drops them there, with the real drag-enter, drag-move and drop events, then lets
// the posted WM_DROPFILES arrive. True when the window took the drop.
bool DropUrls(HWND window, const std::vector<std::string>& urlsUtf8);
// The same with local files, named by their paths.
bool DropFiles(HWND window, const std::vector<std::string>& pathsUtf8);

// ---- File choosers -------------------------------------------------------------------------

// The open file chooser (GetOpenFileNameA, GetSaveFileNameA), as a user sees it. Texts UTF-8.
struct FileDialogState {
    bool shown = false;
    bool save = false;
    std::string title;
    std::string folder;                // the folder shown, absolute
    std::string fileName;              // the name field
    std::vector<std::string> filters;  // as listed: "Resimler (*.png *.bmp)"
    std::string selectedFilter;
};
FileDialogState ActiveFileDialog();
// Clicks into the name field, types `pathUtf8` (a name in the folder shown, or an absolute
// path) in place of what is there, and presses the Open or Save button, as a user does: the
// default extension and the overwrite question then run (queue the answer to the question
// first, with AnswerNextMessageBox). True when the chooser closed with the file chosen; false
// when no chooser is open, it cannot be made the active window, the button is unavailable (an
// open chooser that takes existing files only, given a missing one) or the chooser stays open
// (No to the question).
bool ChooseFile(std::string_view pathUtf8);
// Clicks the chooser's Cancel button; false when no chooser is open.
bool CancelFileDialog();

}  // namespace user::test
