#include "platform/user/key_message.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <algorithm>
#include <iterator>
#include <utility>

namespace user {

namespace {

struct KeyPair {
    int qtKey;
    WORD virtualKey;
};

// Keys other than letters and digits. The first pair of a virtual key is the key it stands
// for; the keypad's Enter and Shift+Tab give the same virtual key as their main keys.
constexpr KeyPair kKeys[] = {
    {Qt::Key_Backspace, VK_BACK},  {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},      {Qt::Key_Pause, VK_PAUSE},
    {Qt::Key_Escape, VK_ESCAPE},   {Qt::Key_Space, VK_SPACE},   {Qt::Key_PageUp, VK_PRIOR},
    {Qt::Key_PageDown, VK_NEXT},   {Qt::Key_End, VK_END},       {Qt::Key_Home, VK_HOME},
    {Qt::Key_Left, VK_LEFT},       {Qt::Key_Up, VK_UP},         {Qt::Key_Right, VK_RIGHT},
    {Qt::Key_Down, VK_DOWN},       {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Delete, VK_DELETE},
};

constexpr int kFunctionKeys = 12;  // F1 to F12

const KeyBeingHandled* handled = nullptr;

bool IsLetterOrDigit(int code) {
    return (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9');
}

}  // namespace

WORD VirtualKeyOf(int qtKey) {
    // Qt numbers letters and digits by their upper-case ASCII codes, as virtual keys do.
    if (IsLetterOrDigit(qtKey)) {
        return static_cast<WORD>(qtKey);
    }
    if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
        return static_cast<WORD>(VK_F1 + (qtKey - Qt::Key_F1));
    }
    const auto found = std::ranges::find(kKeys, qtKey, &KeyPair::qtKey);
    return found == std::end(kKeys) ? 0 : found->virtualKey;
}

int QtKeyOf(WORD virtualKey) {
    if (IsLetterOrDigit(virtualKey)) {
        return virtualKey;
    }
    if (virtualKey >= VK_F1 && virtualKey < VK_F1 + kFunctionKeys) {
        return Qt::Key_F1 + (virtualKey - VK_F1);
    }
    const auto found = std::ranges::find(kKeys, virtualKey, &KeyPair::virtualKey);
    return found == std::end(kKeys) ? Qt::Key_unknown : found->qtKey;
}

std::optional<MSG> KeyMessage(const QKeyEvent& key, HWND target) {
    const WORD virtualKey = VirtualKeyOf(key.key());
    if (virtualKey == 0) {
        return std::nullopt;
    }
    // Alt pressed alone is a system key too.
    const bool alt = key.modifiers().testFlag(Qt::AltModifier) || virtualKey == VK_MENU;
    // One press each: Qt sends a held key's repeats as presses of their own.
    const LPARAM repeat = key.isAutoRepeat() ? LPARAM{1} << 30 : 0;
    return MSG{target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, virtualKey, repeat | 1};
}

KeyBeingHandled::KeyBeingHandled(const QKeyEvent& key)
    : modifiers_(key.modifiers()),
      virtualKey_(VirtualKeyOf(key.key())),
      previous_(std::exchange(handled, this)) {}

KeyBeingHandled::~KeyBeingHandled() {
    handled = previous_;
}

}  // namespace user

SHORT GetKeyState(int virtualKey) {
    const Qt::KeyboardModifiers modifiers = user::handled != nullptr
                                                ? user::handled->Modifiers()
                                                : QGuiApplication::keyboardModifiers();
    bool down =
        user::handled != nullptr && virtualKey != 0 && user::handled->VirtualKey() == virtualKey;
    switch (virtualKey) {
        case VK_SHIFT:
            down = down || modifiers.testFlag(Qt::ShiftModifier);
            break;
        case VK_CONTROL:
            down = down || modifiers.testFlag(Qt::ControlModifier);
            break;
        case VK_MENU:
            down = down || modifiers.testFlag(Qt::AltModifier);
            break;
        default:
            break;
    }
    // The high bit says the key is down.
    return down ? static_cast<SHORT>(-0x8000) : SHORT{0};
}
