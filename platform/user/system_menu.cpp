#include "platform/user/system_menu.h"

#include <QMenu>
#include <unordered_set>

#include "platform/user/dialog_window.h"
#include "platform/user/text_codec.h"

namespace user {

namespace {

std::unordered_set<const SystemMenu*>& LiveMenus() {
    static std::unordered_set<const SystemMenu*> menus;
    return menus;
}

}  // namespace

SystemMenu::SystemMenu(QWidget* owner, std::function<void(UINT)> choose)
    : menu_(std::make_unique<QMenu>(owner)), choose_(std::move(choose)) {
    LiveMenus().insert(this);
    Revert();
}

SystemMenu::~SystemMenu() {
    LiveMenus().erase(this);
}

SystemMenu* SystemMenu::FromHandle(HMENU menu) {
    auto* candidate = reinterpret_cast<SystemMenu*>(menu);
    return LiveMenus().contains(candidate) ? candidate : nullptr;
}

void SystemMenu::Revert() {
    items_ = {
        {false, SC_MOVE, QStringLiteral("&Move")},
        {true, 0, {}},
        {false, SC_CLOSE, QStringLiteral("&Close\tAlt+F4")},
    };
    Rebuild();
}

void SystemMenu::AppendSeparator() {
    items_.push_back({true, 0, {}});
    Rebuild();
}

void SystemMenu::AppendItem(UINT_PTR id, const QString& text) {
    items_.push_back({false, id, text});
    Rebuild();
}

void SystemMenu::Popup(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
}

void SystemMenu::Rebuild() {
    menu_->clear();
    for (const Item& item : items_) {
        if (item.separator) {
            menu_->addSeparator();
            continue;
        }
        const UINT command = static_cast<UINT>(item.id);
        // Queued, so that the menu has closed before the command runs (it may open a dialog).
        QObject::connect(
            menu_->addAction(item.text), &QAction::triggered, menu_.get(),
            [this, command] { choose_(command); }, Qt::QueuedConnection);
    }
}

}  // namespace user

HMENU GetSystemMenu(HWND window, BOOL revert) {
    user::DialogWindow* dialog = user::DialogFromHandle(window);
    if (dialog == nullptr) {
        return nullptr;
    }
    if (revert) {
        dialog->Menu().Revert();
        return nullptr;
    }
    return dialog->Menu().Handle();
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text) {
    user::SystemMenu* target = user::SystemMenu::FromHandle(menu);
    if (target == nullptr) {
        return FALSE;
    }
    if (flags == MF_SEPARATOR) {
        target->AppendSeparator();
        return TRUE;
    }
    if (flags != MF_STRING || text == nullptr) {
        return FALSE;
    }
    target->AppendItem(id, user::FromWindowsText(text));
    return TRUE;
}
