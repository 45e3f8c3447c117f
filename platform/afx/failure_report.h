// Where the framework calls program code (a message handler, InitInstance), a framework
// exception that code throws (CException, or the standard library's std::bad_alloc, which is
// the framework's out of memory too) ends there: it is reported in a message box over the
// window it happened in, and the program goes on. Other exceptions are programming errors
// and pass.
#pragma once

#include <cstdio>
#include <new>

#include "platform/afx_core/exception.h"
#include "platform/user/user.h"

namespace afx {

// Shows the failure `what` names ("out of memory") over `owner`, or over the active window
// when `owner` is gone.
void ReportFailure(HWND owner, const char* what);

// Runs `body`; false when it threw a framework exception, which has been reported then.
template <typename Body>
bool RunReportingFailures(HWND owner, Body&& body) {
    // The box runs a modal loop of its own, so it is shown after the handler has unwound.
    char what[128] = {};
    try {
        body();
        return true;
    } catch (const CException& exception) {
        std::snprintf(what, sizeof what, "%s", exception.what());
    } catch (const std::bad_alloc&) {
        std::snprintf(what, sizeof what, "%s", CMemoryException().what());
    }
    ReportFailure(owner, what);
    return false;
}

}  // namespace afx
