// LoadAcceleratorsA and TranslateAcceleratorA on the compiled tables. A table's handle is its
// resource identifier, looked up on every use, so no handle can point at anything but a table.
#include <optional>

#include "platform/user/resources.h"
#include "platform/user/user.h"

namespace {

// FVIRTKEY is left out, as it tells how the key is coded and is not a key that can be held.
constexpr BYTE kModifiers = FCONTROL | FSHIFT | FALT;

const user::AcceleratorTable* TableOf(HACCEL table) {
    const std::optional<int> id = user::ResourceIdOf(reinterpret_cast<LPCSTR>(table));
    return id ? user::FindAccelerators(*id) : nullptr;
}

// GetKeyState sets the top bit while a key is down, which makes the result negative; the toggle
// bit alone does not.
BYTE ModifiersHeld() {
    BYTE held = 0;
    if (GetKeyState(VK_CONTROL) < 0) {
        held |= FCONTROL;
    }
    if (GetKeyState(VK_SHIFT) < 0) {
        held |= FSHIFT;
    }
    if (GetKeyState(VK_MENU) < 0) {
        held |= FALT;
    }
    return held;
}

}  // namespace

HACCEL LoadAcceleratorsA(HINSTANCE instance, LPCSTR name) {
    const std::optional<int> id = user::ResourceIdOf(name);
    if (instance == nullptr || !id || user::FindAccelerators(*id) == nullptr) {
        return nullptr;
    }
    // Nothing is allocated, so loading a table twice gives equal handles.
    return reinterpret_cast<HACCEL>(static_cast<UINT_PTR>(*id));
}

int TranslateAcceleratorA(HWND window, HACCEL table, const MSG* message) {
    const user::AcceleratorTable* accelerators = TableOf(table);
    // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so entries with FALT depend on it.
    if (accelerators == nullptr || message == nullptr || !IsWindow(window) ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return 0;
    }
    const BYTE held = ModifiersHeld();
    for (const user::AcceleratorEntry& entry : accelerators->entries) {
        // The modifiers must be equal, not merely included: Ctrl+Shift+S does not set off an entry
        // for Ctrl+S.
        if ((entry.flags & FVIRTKEY) != 0 && entry.key == message->wParam &&
            (entry.flags & kModifiers) == held) {
            // The command has been handled by the time this returns, and 1 tells the message loop
            // that the key is used up.
            SendMessageA(window, WM_COMMAND, MAKEWPARAM(entry.command, ACCELERATOR_COMMAND), 0);
            return 1;
        }
    }
    return 0;
}
