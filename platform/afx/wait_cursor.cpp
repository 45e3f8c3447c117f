/*
 * One nesting count shared by the whole program decides which Begin and End touch the cursor;
 * CWaitCursor ties such a pair to a scope.
 */
#include "platform/afx/wait_cursor.h"

#include "platform/user/user.h"

namespace afx {

namespace {

int depth = 0;
HCURSOR before = nullptr;

}  // namespace

void BeginWaitCursor() {
    if (depth++ == 0) {
        before = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    }
}

void EndWaitCursor() {
    // After two Begins the first End only lowers depth to 1.
    if (depth == 0 || --depth > 0) {
        return;
    }
    SetCursor(before != nullptr ? before : LoadCursorA(nullptr, IDC_ARROW));
}

}  // namespace afx

CWaitCursor::CWaitCursor() {
    afx::BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    afx::EndWaitCursor();
}
