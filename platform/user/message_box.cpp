/*
 * Translates between the platform's message box numbers and QMessageBox, and runs the box. Two
 * small tables pair buttons with results and icons with type bits; each is searched from either
 * side, so a new pair needs adding in one place only. MessageBoxA settles the parent and the
 * title, then leaves the rest to ShowMessageBox, which blocks until the box is closed.
 */
#include "platform/user/message_box.h"

#include <QAbstractButton>
#include <algorithm>
#include <iterator>

#include "platform/user/dialog_window.h"
#include "platform/user/text_codec.h"

namespace user {

namespace {

struct ButtonResult {
    QMessageBox::StandardButton button;
    int result;
};
constexpr ButtonResult kButtons[] = {
    {QMessageBox::Ok, IDOK}, {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};

struct IconType {
    QMessageBox::Icon icon;
    UINT type;
};
constexpr IconType kIcons[] = {{QMessageBox::Critical, MB_ICONERROR},
                               {QMessageBox::Question, MB_ICONQUESTION},
                               {QMessageBox::Warning, MB_ICONWARNING},
                               {QMessageBox::Information, MB_ICONINFORMATION}};

// For example, MB_YESNO with MB_ICONWARNING is 0x34; masked with 0xF0 it leaves 0x30, which finds
// Warning.
QMessageBox::Icon IconOf(UINT type) {
    // The icon is the second hex digit of the type.
    const auto found = std::ranges::find(kIcons, type & 0xF0, &IconType::type);
    return found == std::end(kIcons) ? QMessageBox::NoIcon : found->icon;
}

}  // namespace

UINT IconTypeOf(QMessageBox::Icon icon) {
    const auto found = std::ranges::find(kIcons, icon, &IconType::icon);
    return found == std::end(kIcons) ? 0 : found->type;
}

QMessageBox::StandardButton ButtonOf(int result) {
    const auto found = std::ranges::find(kButtons, result, &ButtonResult::result);
    return found == std::end(kButtons) ? QMessageBox::NoButton : found->button;
}

int ResultOf(QMessageBox::StandardButton button) {
    const auto found = std::ranges::find(kButtons, button, &ButtonResult::button);
    return found == std::end(kButtons) ? 0 : found->result;
}

int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) {
    // The kind of box is the lowest hex digit of the type.
    const bool yesNo = (type & 0x0F) == MB_YESNO;
    QMessageBox box(IconOf(type), caption, text,
                    yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, parent);
    // Without this Qt guesses the format, and a text that looks like HTML would lose its tags.
    box.setTextFormat(Qt::PlainText);
    if (yesNo) {
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
    }
    // Declared before exec and alive until the return, so that the count covers the whole time the
    // box is up.
    const DialogWindow::ModalChild counted(parent);
    box.exec();
    if (!yesNo) {
        return IDOK;
    }
    // Whatever is not a click on Yes counts as No.
    return box.clickedButton() == box.button(QMessageBox::Yes) ? IDYES : IDNO;
}

}  // namespace user

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    QWidget* parent = user::ModalParent(owner);
    QString title = user::FromWindowsText(caption);
    if (caption == nullptr) {
        // The platform's caption for a box whose owner has none.
        title = parent != nullptr ? parent->windowTitle() : QStringLiteral("Error");
    }
    return user::ShowMessageBox(parent, user::FromWindowsText(text), title, type);
}
