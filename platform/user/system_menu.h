// The system menu of a dialog or of a top-level window with WS_SYSMENU. Linux window managers
// let no program add to their own window menu, so the window shows this one itself (Alt+Space,
// a right-click where the window has no control). It starts with the standard items (Move,
// Close); a choice reaches the window as WM_SYSCOMMAND with the item's identifier, as Alt+F4
// reaches it as SC_CLOSE. An HMENU names one of these and is checked before use, so a stale one
// fails instead of touching freed memory.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/user/user.h"

class QAction;
class QMenu;
class QWidget;

namespace user {

class SystemMenu {
public:
    // The menu of `window`, a top-level widget that outlives it, with Alt+Space and Alt+F4 bound
    // in it; `choose` receives the identifier of the item the user picks, or SC_CLOSE.
    SystemMenu(QWidget& window, std::function<void(UINT)> choose);
    ~SystemMenu();
    SystemMenu(const SystemMenu&) = delete;
    SystemMenu& operator=(const SystemMenu&) = delete;

    HMENU Handle() { return reinterpret_cast<HMENU>(this); }
    static SystemMenu* FromHandle(HMENU menu);

    void Revert();
    void AppendSeparator();
    // `text` as the menu shows it, mnemonic and key text included: "&Close\tAlt+F4". The key
    // text is only shown; no key is bound.
    void AppendItem(UINT_PTR id, const QString& text, bool enabled = true, bool checked = false);
    // The item's previous state (true: enabled, checked); empty when there is no item `id`.
    std::optional<bool> Enable(UINT id, bool enable);
    std::optional<bool> Check(UINT id, bool check);
    // Opens the menu at the top left of the window's client area.
    void Popup();

private:
    QAction* Item(UINT id) const;

    QWidget& window_;
    std::unique_ptr<QMenu> menu_;
    std::function<void(UINT)> choose_;
};

}  // namespace user
