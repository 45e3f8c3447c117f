// The window classes the program registers (RegisterClassA): the procedure, style, cursor,
// icon and background that CreateWindowExA gives each window of the class. A class stays
// registered as long as the program runs.
#pragma once

#include <string>

#include "platform/user/user.h"

namespace user {

struct WindowClass {
    UINT style;
    WNDPROC procedure;
    HICON icon;
    HCURSOR cursor;
    HBRUSH background;
    std::string name;
};

// The class registered under `name` (without regard to ASCII case); null when there is none.
const WindowClass* FindWindowClass(LPCSTR name);

}  // namespace user
