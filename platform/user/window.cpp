/*
 * Keeps the table that maps handle numbers to live Window objects and gives windows their shared
 * text handling. The constructor enters a window in the table and Forget takes it out, either
 * early or from the destructor. Text messages reach the derived class through its Text and
 * SetText, converted to and from Windows text on the way.
 */
#include "platform/user/window.h"

#include <QWidget>
#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "platform/user/text_codec.h"

namespace user {

namespace {

std::unordered_map<UINT_PTR, Window*>& Table() {
    static std::unordered_map<UINT_PTR, Window*> table;
    return table;
}

// The step precedes the return, so the first handle is 0x10004 and the next 0x10008.
HWND NewHandle() {
    // Never reused, and never null: a stale handle cannot name a newer window.
    static UINT_PTR next = 0x10000;
    next += 4;
    return reinterpret_cast<HWND>(next);
}

}  // namespace

Window::Window(QWidget* widget, Window* dialog, int id)
    : handle_(NewHandle()), widget_(widget), dialog_(dialog), id_(id) {
    Table().emplace(reinterpret_cast<UINT_PTR>(handle_), this);
}

Window::~Window() {
    Forget();
}

void Window::Forget() {
    // Forget may run twice, once on destruction of the window and again from the destructor; the
    // second call finds no entry and does nothing.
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
            // wParam counts the terminator too: for "Hello" and a size of 4, three bytes are
            // copied, the fourth becomes the null, and 3 is returned. The zero test above keeps
            // wParam - 1 from wrapping round.
            const std::size_t count = std::min<std::size_t>(text.size(), wParam - 1);
            std::memcpy(buffer, text.data(), count);
            buffer[count] = '\0';
            return static_cast<LRESULT>(count);
        }
        case WM_GETTEXTLENGTH:
            return static_cast<LRESULT>(WindowsTextSize(Text()));
        default:
            return 0;
    }
}

HWND Window::Parent() const {
    return dialog_ == nullptr ? nullptr : dialog_->Handle();
}

void Window::NotifyClicked() const {
    // The dialog is used unchecked, so the window must be a control.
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

}  // namespace user
