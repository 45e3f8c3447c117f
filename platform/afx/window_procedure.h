// The framework's one window procedure: every message of a dialog the framework runs comes
// here and goes on to the window's object (CWnd::WindowProc). A framework exception a handler
// throws is reported here and the message ends with 0.
#pragma once

#include "platform/afx/wnd.h"

namespace afx {

LRESULT WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// While it lives, the first message for a window without an object makes `wnd` that window's
// object: that is how a dialog being built meets its CDialog before WM_INITDIALOG.
class CreationHook {
public:
    explicit CreationHook(CWnd& wnd);
    ~CreationHook();
    CreationHook(const CreationHook&) = delete;
    CreationHook& operator=(const CreationHook&) = delete;

private:
    CWnd* previous_;
};

}  // namespace afx
