// The framework objects of windows, and forgetting them when a dialog's windows are gone.
#pragma once

#include "platform/afx/handle_map.h"
#include "platform/afx/wnd.h"

namespace afx {

using WindowHandleMap = HandleMap<HWND, CWnd, CWnd, &CWnd::m_hWnd>;

WindowHandleMap& Windows();

// After `dialog` ended: detaches the objects of the dialog, of its controls and of any other
// window that is gone, and deletes their temporary objects.
void ForgetWindowsOf(HWND dialog);

}  // namespace afx
