#include "platform/afx/window_map.h"

namespace afx {

WindowHandleMap& Windows() {
    static WindowHandleMap windows;
    return windows;
}

void ForgetWindowsOf(HWND dialog) {
    // A control's handle may outlive its window, so its dialog is asked for as well.
    Windows().ForgetIf([dialog](HWND window) {
        return window == dialog || !IsWindow(window) ||
               (dialog != nullptr && GetParent(window) == dialog);
    });
}

}  // namespace afx
