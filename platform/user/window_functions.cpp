// user.h's functions on any window, each looking its handle up: messages sent and posted,
// relations, state, the focus, texts and the client area. A handle that names nothing gets
// FALSE, null or 0.
#include <QApplication>
#include <QWidget>

#include "platform/user/dialog_window.h"
#include "platform/user/rect_conversion.h"
#include "platform/user/user.h"
#include "platform/user/widget_of.h"
#include "platform/user/window.h"

using user::DialogWindow;
using user::Window;

LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* target = Window::FromHandle(window);
    return target == nullptr ? 0 : target->Receive(message, wParam, lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Window* target = Window::FromHandle(window);
    if (target == nullptr) {
        return FALSE;
    }
    // The widget is the guard: a window destroyed meanwhile takes its queued calls with it. A
    // dialog that has ended is as good as gone: its window goes before the queue would reach
    // it on the platform.
    QMetaObject::invokeMethod(
        target->Widget(),
        [window, target, message, wParam, lParam] {
            // A destroyed window whose widget is yet to go gets nothing either.
            const user::DialogWindow* dialog = user::DialogFromHandle(window);
            if (Window::FromHandle(window) != target || (dialog != nullptr && dialog->HasEnded())) {
                return;
            }
            // Delivered from the event loop, as what the user does is: a procedure's exceptions
            // stop here.
            target->Notify(message, wParam, lParam);
        },
        Qt::QueuedConnection);
    return TRUE;
}

BOOL IsWindow(HWND window) {
    return Window::FromHandle(window) != nullptr;
}

HWND GetParent(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target == nullptr ? nullptr : target->Parent();
}

HWND GetWindow(HWND window, UINT relation) {
    const Window* target = Window::FromHandle(window);
    return target == nullptr || relation != GW_OWNER ? nullptr : target->Owner();
}

int GetDlgCtrlID(HWND control) {
    const Window* target = Window::FromHandle(control);
    return target == nullptr || target->Dialog() == nullptr ? 0 : target->Id();
}

BOOL IsWindowVisible(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target != nullptr && target->Widget()->isVisible() ? TRUE : FALSE;
}

BOOL IsIconic(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target != nullptr && target->Widget()->window()->isMinimized() ? TRUE : FALSE;
}

HWND GetFocus() {
    return user::HandleOf(QApplication::focusWidget());
}

HWND SetFocus(HWND window) {
    Window* target = Window::FromHandle(window);
    if (target == nullptr) {
        return nullptr;
    }
    const HWND previous = GetFocus();
    target->Widget()->setFocus(Qt::OtherFocusReason);
    return previous;
}

HWND GetActiveWindow() {
    return user::HandleOf(QApplication::activeWindow());
}

BOOL SetWindowTextA(HWND window, LPCSTR text) {
    return SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextA(HWND window, char* buffer, int size) {
    if (buffer == nullptr || size <= 0) {
        return 0;
    }
    buffer[0] = '\0';
    return static_cast<int>(SendMessageA(window, WM_GETTEXT, static_cast<WPARAM>(size),
                                         reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthA(HWND window) {
    return static_cast<int>(SendMessageA(window, WM_GETTEXTLENGTH, 0, 0));
}

BOOL GetClientRect(HWND window, RECT* rect) {
    const Window* target = Window::FromHandle(window);
    if (target == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = user::ToRect(target->Widget()->rect());
    return TRUE;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* target = Window::FromHandle(window);
    if (target == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = !target->Widget()->isEnabled();
    if (DialogWindow* dialog = user::DialogOnly(target->Dialog())) {
        dialog->EnableControl(*target, enable != FALSE);
    } else {
        target->Widget()->setEnabled(enable != FALSE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    Window* target = Window::FromHandle(window);
    if (const DialogWindow* dialog = user::DialogOnly(target)) {
        return dialog->IsEnabledForInput() ? TRUE : FALSE;
    }
    return target != nullptr && target->Widget()->isEnabled() ? TRUE : FALSE;
}
