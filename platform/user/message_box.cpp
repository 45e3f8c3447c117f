// MessageBoxA on QMessageBox: modal over its owner (the active window when none is given),
// with the owner's caption unless one is given, an OK button and the icon the type asks for.
#include <QApplication>
#include <QMessageBox>

#include "platform/user/dialog_window.h"
#include "platform/user/text_codec.h"

namespace {

QMessageBox::Icon IconOf(UINT type) {
    // The icon is the second hex digit of the type.
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

}  // namespace

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    QWidget* parent = nullptr;
    if (user::DialogWindow* dialog = user::DialogFromHandle(owner)) {
        parent = dialog;
    } else {
        parent = QApplication::activeModalWidget() ? QApplication::activeModalWidget()
                                                   : QApplication::activeWindow();
    }
    QString title = user::FromWindowsText(caption);
    if (caption == nullptr) {
        // The platform's caption for a box whose owner has none.
        title = parent != nullptr ? parent->windowTitle() : QStringLiteral("Error");
    }
    QMessageBox box(IconOf(type), title, user::FromWindowsText(text), QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return IDOK;
}
