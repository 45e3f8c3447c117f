#include "platform/user/window.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/user/dialog_window.h"
#include "platform/user/rect_conversion.h"
#include "platform/user/text_codec.h"

namespace user {

namespace {

std::unordered_map<UINT_PTR, Window*>& Table() {
    static std::unordered_map<UINT_PTR, Window*> table;
    return table;
}

HWND NewHandle() {
    // Never reused, and never null: a stale handle cannot name a newer window.
    static UINT_PTR next = 0x10000;
    next += 4;
    return reinterpret_cast<HWND>(next);
}

}  // namespace

Window::Window(QWidget* widget, DialogWindow* dialog, int id)
    : handle_(NewHandle()), widget_(widget), dialog_(dialog), id_(id) {
    Table().emplace(reinterpret_cast<UINT_PTR>(handle_), this);
}

Window::~Window() {
    Forget();
}

void Window::Forget() {
    const auto found = Table().find(reinterpret_cast<UINT_PTR>(handle_));
    if (found != Table().end() && found->second == this) {
        Table().erase(found);
    }
}

LRESULT Window::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    return HandleText(message, wParam, lParam);
}

LRESULT Window::HandleText(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SETTEXT:
            SetText(FromWindowsText(reinterpret_cast<const char*>(lParam)));
            return TRUE;
        case WM_GETTEXT: {
            auto* buffer = reinterpret_cast<char*>(lParam);
            if (buffer == nullptr || wParam == 0) {
                return 0;
            }
            const std::string text = ToWindowsText(Text());
            const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
            std::memcpy(buffer, text.data(), count);
            buffer[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(ToWindowsText(Text()).size());
        default:
            return 0;
    }
}

HWND Window::Parent() const {
    return dialog_ == nullptr ? nullptr : dialog_->Handle();
}

void Window::NotifyClicked() const {
    dialog_->Notify(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id_), BN_CLICKED),
                    reinterpret_cast<LPARAM>(handle_));
}

Window* Window::FromHandle(HWND handle) {
    const auto found = Table().find(reinterpret_cast<UINT_PTR>(handle));
    return found == Table().end() ? nullptr : found->second;
}

Window* Window::FromWidget(const QWidget* widget) {
    return dynamic_cast<Window*>(const_cast<QWidget*>(widget));
}

HWND HandleOf(const QWidget* widget) {
    const Window* window = Window::FromWidget(widget);
    return window == nullptr ? nullptr : window->Handle();
}

}  // namespace user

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
