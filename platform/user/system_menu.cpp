/*
 * Wraps a QMenu whose actions carry command identifiers, and gives the platform's menu functions
 * access to it through handles. A handle is the object's address, looked up in a set of live menus
 * that the constructor and destructor maintain. A picked item or Alt+F4 ends in the `choose_`
 * callback, while the functions at the end check their flags and then edit the items.
 */
#include "platform/user/system_menu.h"

#include <QMenu>
#include <QShortcut>
#include <algorithm>
#include <unordered_set>

#include "platform/user/text_codec.h"
#include "platform/user/window.h"

namespace user {

namespace {

// Created on first use, so it exists however early the first menu is constructed.
std::unordered_set<const SystemMenu*>& LiveMenus() {
    static std::unordered_set<const SystemMenu*> menus;
    return menus;
}

}  // namespace

SystemMenu::SystemMenu(QWidget& window, std::function<void(UINT)> choose)
    : window_(window), menu_(std::make_unique<QMenu>(&window)), choose_(std::move(choose)) {
    LiveMenus().insert(this);
    Revert();
    auto* menuKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), &window);
    // The shortcuts belong to the window, which outlives this object. Using the QMenu as context
    // drops the connections when the menu is destroyed, so the lambdas can't run with a dangling
    // `this`.
    QObject::connect(menuKey, &QShortcut::activated, menu_.get(), [this] { Popup(); });
    auto* closeKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_F4), &window);
    QObject::connect(closeKey, &QShortcut::activated, menu_.get(), [this] { choose_(SC_CLOSE); });
}

SystemMenu::~SystemMenu() {
    LiveMenus().erase(this);
}

SystemMenu* SystemMenu::FromHandle(HMENU menu) {
    auto* candidate = reinterpret_cast<SystemMenu*>(menu);
    // The address is only compared, not dereferenced, until it is known to be live. Null is never
    // in the set, so it fails too.
    return LiveMenus().contains(candidate) ? candidate : nullptr;
}

void SystemMenu::Revert() {
    // Clearing deletes the menu's own actions, so a QAction pointer from Item must not be kept
    // across this call.
    menu_->clear();
    AppendItem(SC_MOVE, QStringLiteral("&Move"));
    AppendSeparator();
    AppendItem(SC_CLOSE, QStringLiteral("&Close\tAlt+F4"));
}

void SystemMenu::AppendSeparator() {
    menu_->addSeparator();
}

void SystemMenu::AppendItem(UINT_PTR id, const QString& text, bool enabled, bool checked) {
    const UINT command = static_cast<UINT>(id);
    QAction* item = menu_->addAction(text);
    item->setData(command);
    item->setEnabled(enabled);
    item->setCheckable(checked);
    item->setChecked(checked);
    // Qt turns the mark over on a click; on the platform only the program does.
    QObject::connect(item, &QAction::triggered, item, [item](bool nowChecked) {
        // `nowChecked` is the state after Qt's toggle, so its opposite restores the mark.
        // setChecked does not emit triggered, so this handler isn't entered again.
        if (item->isCheckable()) {
            item->setChecked(!nowChecked);
        }
    });
    // Queued, so that the menu has closed before the command runs (it may open a dialog).
    QObject::connect(
        item, &QAction::triggered, menu_.get(), [this, command] { choose_(command); },
        Qt::QueuedConnection);
}

// The first match wins when identifiers repeat. Separators are skipped because they carry no data,
// which reads as 0 and would match identifier 0.
QAction* SystemMenu::Item(UINT id) const {
    const QList<QAction*> items = menu_->actions();
    const auto found = std::ranges::find_if(items, [id](const QAction* item) {
        return !item->isSeparator() && item->data().toUInt() == id;
    });
    return found == items.end() ? nullptr : *found;
}

std::optional<bool> SystemMenu::Enable(UINT id, bool enable) {
    QAction* item = Item(id);
    if (item == nullptr) {
        return std::nullopt;
    }
    const bool previous = item->isEnabled();
    item->setEnabled(enable);
    return previous;
}

std::optional<bool> SystemMenu::Check(UINT id, bool check) {
    QAction* item = Item(id);
    if (item == nullptr) {
        return std::nullopt;
    }
    // Must be read before the setters below overwrite it.
    const bool previous = item->isChecked();
    // Checkable only while checked, so that an unchecked item shows no empty box.
    item->setCheckable(check);
    item->setChecked(check);
    return previous;
}

void SystemMenu::Popup() {
    // popup returns at once, unlike exec, so the caller continues while the menu is open.
    menu_->popup(window_.mapToGlobal(QPoint(0, 0)));
}

}  // namespace user

HMENU GetSystemMenu(HWND window, BOOL revert) {
    user::Window* target = user::Window::FromHandle(window);
    if (target != nullptr && target->Dialog() != nullptr) {
        target = target->Dialog();  // a control answers with its dialog's menu
    }
    user::SystemMenu* menu = target == nullptr ? nullptr : target->Menu();
    if (menu == nullptr) {
        return nullptr;
    }
    // Reverting returns null even on success, so a caller has to ask again without `revert` to get
    // the handle.
    if (revert) {
        menu->Revert();
        return nullptr;
    }
    return menu->Handle();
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
    // MF_STRING is zero, so this accepts just the three state bits and refuses any other kind of
    // item. MF_GRAYED | MF_CHECKED, for example, appends a disabled item with a mark.
    if ((flags & ~(MF_GRAYED | MF_DISABLED | MF_CHECKED)) != MF_STRING || text == nullptr) {
        return FALSE;
    }
    target->AppendItem(id, user::FromWindowsText(text), (flags & (MF_GRAYED | MF_DISABLED)) == 0,
                       (flags & MF_CHECKED) != 0);
    return TRUE;
}

BOOL EnableMenuItem(HMENU menu, UINT id, UINT enable) {
    user::SystemMenu* target = user::SystemMenu::FromHandle(menu);
    if (target == nullptr || (enable & ~(MF_GRAYED | MF_DISABLED)) != MF_BYCOMMAND) {
        // MF_ENABLED is 0, so failure needs a value of its own: 0 means the item was enabled
        // before, -1 that nothing was changed. Lookup by position is refused, since MF_BYCOMMAND
        // is zero and its flag would remain after the mask.
        return -1;
    }
    const std::optional<bool> wasEnabled = target->Enable(id, enable == MF_ENABLED);
    if (!wasEnabled) {
        return -1;
    }
    return *wasEnabled ? MF_ENABLED : MF_GRAYED;
}

DWORD CheckMenuItem(HMENU menu, UINT id, UINT check) {
    user::SystemMenu* target = user::SystemMenu::FromHandle(menu);
    if (target == nullptr || (check & ~MF_CHECKED) != MF_BYCOMMAND) {
        return static_cast<DWORD>(-1);
    }
    const std::optional<bool> wasChecked = target->Check(id, check == MF_CHECKED);
    if (!wasChecked) {
        // As in EnableMenuItem, 0 is a valid previous state (MF_UNCHECKED), so a missing item
        // answers with all bits set.
        return static_cast<DWORD>(-1);
    }
    return *wasChecked ? MF_CHECKED : MF_UNCHECKED;
}
