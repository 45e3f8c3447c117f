// Qt's key presses as the platform's key messages: the virtual key of a Qt key and back, the
// MSG a dialog's modal loop hands to the message filter, and the key state GetKeyState answers
// from while it does. Keys this layer has no virtual key for (punctuation, whose key depends
// on the keyboard layout) give no message.
#pragma once

#include <Qt>
#include <optional>

#include "platform/user/user.h"

class QKeyEvent;

namespace user {

// 0 when the key has no virtual key here.
WORD VirtualKeyOf(int qtKey);
// Qt::Key_unknown when the virtual key stands for no key here.
int QtKeyOf(WORD virtualKey);

// WM_KEYDOWN, or WM_SYSKEYDOWN with Alt held, for `target`; nullopt for a key without a
// virtual key.
std::optional<MSG> KeyMessage(const QKeyEvent& key, HWND target);

// While it lives, GetKeyState answers for the modifiers `key` was pressed with and the key
// itself; outside, from the keyboard as Qt last saw it. Scopes nest.
class KeyBeingHandled {
public:
    explicit KeyBeingHandled(const QKeyEvent& key);
    ~KeyBeingHandled();
    KeyBeingHandled(const KeyBeingHandled&) = delete;
    KeyBeingHandled& operator=(const KeyBeingHandled&) = delete;

    Qt::KeyboardModifiers Modifiers() const { return modifiers_; }
    WORD VirtualKey() const { return virtualKey_; }

private:
    Qt::KeyboardModifiers modifiers_;
    WORD virtualKey_;
    const KeyBeingHandled* previous_;
};

}  // namespace user
