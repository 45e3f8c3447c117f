// The message filter hook of the program (WH_MSGFILTER, set by SetWindowsHookExA), which the
// modal loops call before they handle a key themselves.
#pragma once

#include "platform/user/user.h"

namespace user {

// Calls the installed hook with `code` and the message; 0 when none is installed. What the
// hook throws passes to the caller.
LRESULT CallMessageFilter(int code, MSG& message);

}  // namespace user
