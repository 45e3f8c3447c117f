#include "platform/afx/message_filter_hook.h"

#include "platform/afx/failure_report.h"
#include "platform/afx/win_app.h"
#include "platform/afx/wnd.h"

namespace afx {

namespace {

int scopes = 0;
HHOOK installed = nullptr;

// The next window up: the parent, or for an overlapped top-level window its owner, which
// takes the keys the window leaves as a dialog takes its controls' keys.
HWND Above(HWND window) {
    const HWND parent = GetParent(window);
    return parent != nullptr ? parent : GetWindow(window, GW_OWNER);
}

// Stops at the first window whose object takes the key. A handler that ends its dialog leaves
// a handle without a parent, so the walk ends there too.
bool WalkPreTranslate(MSG& message) {
    for (HWND window = message.hwnd; window != nullptr; window = Above(window)) {
        CWnd* object = CWnd::FromHandlePermanent(window);
        if (object != nullptr && object->PreTranslateMessage(&message)) {
            return true;
        }
    }
    return false;
}

LRESULT FilterProcedure(int code, WPARAM wParam, LPARAM lParam) {
    if (code != MSGF_DIALOGBOX || lParam == 0) {
        return CallNextHookEx(installed, code, wParam, lParam);
    }
    auto& message = *reinterpret_cast<MSG*>(lParam);
    bool consumed = true;
    RunReportingFailures(message.hwnd, [&] { consumed = WalkPreTranslate(message); });
    return consumed ? 1 : 0;
}

}  // namespace

MessageFilterHook::MessageFilterHook() {
    if (scopes++ == 0) {
        installed = SetWindowsHookExA(WH_MSGFILTER, &FilterProcedure, AfxGetInstanceHandle(), 0);
    }
}

MessageFilterHook::~MessageFilterHook() {
    if (--scopes == 0 && installed != nullptr) {
        UnhookWindowsHookEx(installed);
        installed = nullptr;
    }
}

}  // namespace afx
