#include "platform/user/message_filter.h"

namespace user {

namespace {

struct Hook {
    HOOKPROC procedure = nullptr;
    HHOOK handle = nullptr;
};

Hook installed;

HHOOK NewHandle() {
    // Never reused: unhooking a replaced hook by its old handle fails instead of removing the
    // one that replaced it.
    static UINT_PTR next = 0;
    return reinterpret_cast<HHOOK>(++next);
}

}  // namespace

LRESULT CallMessageFilter(int code, MSG& message) {
    if (installed.procedure == nullptr) {
        return 0;
    }
    return installed.procedure(code, 0, reinterpret_cast<LPARAM>(&message));
}

}  // namespace user

using user::installed;

HHOOK SetWindowsHookExA(int kind, HOOKPROC hook, HINSTANCE /*instance*/, DWORD /*threadId*/) {
    if (kind != WH_MSGFILTER || hook == nullptr) {
        return nullptr;
    }
    installed = {hook, user::NewHandle()};
    return installed.handle;
}

BOOL UnhookWindowsHookEx(HHOOK hook) {
    if (hook == nullptr || hook != installed.handle) {
        return FALSE;
    }
    installed = {};
    return TRUE;
}

LRESULT CallNextHookEx(HHOOK /*hook*/, int /*code*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    // One hook per kind: there is never a next one to call.
    return 0;
}
