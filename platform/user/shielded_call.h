// The boundary between Qt's event loop and a window procedure: what a procedure throws while it
// handles something the user did is reported on stderr, and the message ends with 0, since no
// exception may cross Qt's event loop.
#pragma once

#include <cstdio>
#include <exception>

#include "platform/user/user.h"

namespace user {

// Runs `body` for `message` of the window `kind` `id` names ("dialog", its template's id).
template <typename Body>
LRESULT Shielded(const char* kind, long long id, UINT message, Body&& body) {
    try {
        return body();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s %lld, message 0x%04X: %s\n", kind, id, message, error.what());
    } catch (...) {
        std::fprintf(stderr, "%s %lld, message 0x%04X: an unknown exception\n", kind, id, message);
    }
    return 0;
}

}  // namespace user
