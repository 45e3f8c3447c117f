/*
 * Keeps the registered window classes in one list that lasts as long as the process and finds them
 * by name. Registration validates the request, refuses a name already taken, then appends the
 * class and derives its atom from its position. Nothing is ever removed, so both atoms and
 * pointers to classes stay valid.
 */
#include "platform/user/window_class.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string_view>

namespace user {

namespace {

// A deque, so that a window's class stays where it is while others register.
std::deque<WindowClass>& Classes() {
    static std::deque<WindowClass> classes;
    return classes;
}

bool SameName(std::string_view a, std::string_view b) {
    // std::tolower is undefined for negative values, hence the unsigned char parameters. Names of
    // different lengths compare unequal.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

const WindowClass* FindWindowClass(LPCSTR name) {
    if (name == nullptr) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(
        Classes(), [name](const WindowClass& known) { return SameName(known.name, name); });
    return found == Classes().end() ? nullptr : &*found;
}

}  // namespace user

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || windowClass->lpszClassName[0] == '\0' ||
        windowClass->cbClsExtra != 0 || windowClass->cbWndExtra != 0 ||
        windowClass->lpszMenuName != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    if (user::FindWindowClass(windowClass->lpszClassName) != nullptr) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    auto& classes = user::Classes();
    // The name is copied into a std::string, so the caller's buffer may go afterwards. The first
    // class gets atom 0xC000, the third 0xC002.
    classes.push_back({windowClass->style, windowClass->lpfnWndProc, windowClass->hIcon,
                       windowClass->hCursor, windowClass->hbrBackground,
                       windowClass->lpszClassName});
    // Atoms of registered classes start at 0xC000 on the platform.
    return static_cast<ATOM>(0xC000 + classes.size() - 1);
}
