// CWaitCursor: the busy cursor over the program's windows while the object lives. Nested
// ones share it; the cursor from before comes back when the outermost ends.
#pragma once

class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

namespace afx {

void BeginWaitCursor();
void EndWaitCursor();  // without a matching Begin: nothing

}  // namespace afx
