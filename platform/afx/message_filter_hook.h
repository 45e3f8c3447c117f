// The framework's message filter hook (WH_MSGFILTER). While it is installed, every key press
// the modal loop of a dialog sees goes to PreTranslateMessage of the permanent objects of its
// window and of that window's parents in turn (control, dialog, the dialog's owner ...; an
// overlapped window's owner, so that a window owned by a dialog shares its accelerators) until
// one returns TRUE, which consumes the key. A framework exception thrown there is reported
// over the key's window and consumes the key.
#pragma once

#include "platform/user/user.h"

namespace afx {

// Installs the hook while it lives; nested scopes (a dialog opened from a dialog) share the
// outermost one's hook, so the hook stays until the outermost dialog ends.
class MessageFilterHook {
public:
    MessageFilterHook();
    ~MessageFilterHook();
    MessageFilterHook(const MessageFilterHook&) = delete;
    MessageFilterHook& operator=(const MessageFilterHook&) = delete;
};

}  // namespace afx
