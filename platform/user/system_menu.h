// The window's system menu. Linux window managers let no program add to their own window
// menu, so the dialog shows this one itself (Alt+Space, a right-click in its free area). It
// starts with the standard items of a dialog (Move, Close); a choice reaches the dialog as
// WM_SYSCOMMAND with the item's identifier. An HMENU names one of these and is checked before
// use, so a stale one fails instead of touching freed memory.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "platform/user/user.h"

class QAction;
class QMenu;
class QWidget;
class QPoint;

namespace user {

class SystemMenu {
public:
    // `choose` receives the identifier of the item the user picks.
    SystemMenu(QWidget* owner, std::function<void(UINT)> choose);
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
    void Popup(const QPoint& globalPosition);

private:
    QAction* Item(UINT id) const;

    std::unique_ptr<QMenu> menu_;
    std::function<void(UINT)> choose_;
};

}  // namespace user
