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
    menu_->clear();
    AppendItem(SC_MOVE, QStringLiteral("&Move"));
    AppendSeparator();
    AppendItem(SC_CLOSE, QStringLiteral("&Close\tAlt+F4"));
}

void SystemMenu::AppendSeparator() {
    menu_->addSeparator();
}

void SystemMenu::AppendItem(UINT_PTR id, const QString& text) {
    const UINT command = static_cast<UINT>(id);
    // Queued, so that the menu has closed before the command runs (it may open a dialog).
    QObject::connect(
        menu_->addAction(text), &QAction::triggered, menu_.get(),
        [this, command] { choose_(command); }, Qt::QueuedConnection);
}

void SystemMenu::Popup(const QPoint& globalPosition) {
    menu_->popup(globalPosition);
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
