// Which CWnd stands for each window, and how a window's messages reach it. Every window the
// framework runs has the framework's one window procedure: it finds the window's permanent
// object here and hands the message on (CWnd::WindowProc); a window without one gets the
// dialog default. A framework exception a handler throws is reported there and the message
// ends with 0. Temporary objects (CWnd::FromHandle) live until their window is forgotten.
#pragma once

#include "platform/afx/handle_map.h"
#include "platform/afx/wnd.h"

namespace afx {

using WindowHandleMap = HandleMap<HWND, CWnd, CWnd, &CWnd::m_hWnd>;

WindowHandleMap& Windows();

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

// After `dialog` ended: detaches the objects of the dialog, of its controls and of any other
// window that is gone, and deletes their temporary objects.
void ForgetWindowsOf(HWND dialog);

}  // namespace afx
