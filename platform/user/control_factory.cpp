#include "platform/user/control_factory.h"

#include <QWidget>

#include "platform/user/check_box.h"
#include "platform/user/group_box.h"
#include "platform/user/push_button.h"
#include "platform/user/rect_conversion.h"
#include "platform/user/static_text.h"
#include "platform/user/text_codec.h"
#include "platform/user/trackbar.h"

namespace user {

namespace {

bool commonControlsRegistered = false;

bool IsClass(std::u16string_view windowClass, const char* name) {
    // Class names are compared without regard to case, as the platform does.
    return FromTemplateText(windowClass).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

Window* CreateOfKind(const ControlTemplate& control, QWidget* dialog, std::string& error) {
    if (IsClass(control.windowClass, "Button")) {
        switch (control.style & BS_TYPEMASK) {
            case BS_PUSHBUTTON:
            case BS_DEFPUSHBUTTON:
                return new PushButton(control, dialog);
            case BS_CHECKBOX:
            case BS_AUTOCHECKBOX:
                return new CheckBox(control, dialog);
            case BS_GROUPBOX:
                return new GroupBox(control, dialog);
            default:
                error = "button kind " + std::to_string(control.style & BS_TYPEMASK) +
                        " is not provided";
                return nullptr;
        }
    }
    if (IsClass(control.windowClass, "Static")) {
        const DWORD kind = control.style & SS_TYPEMASK;
        if (kind != SS_LEFT && kind != SS_CENTER && kind != SS_RIGHT) {
            error = "static kind " + std::to_string(kind) + " is not provided";
            return nullptr;
        }
        return new StaticText(control, dialog);
    }
    if (IsClass(control.windowClass, "msctls_trackbar32")) {
        if (!commonControlsRegistered) {
            error = "class msctls_trackbar32 is not registered (InitCommonControls)";
            return nullptr;
        }
        return new Trackbar(control, dialog);
    }
    error = "class " + FromTemplateText(control.windowClass).toStdString() + " is unknown";
    return nullptr;
}

}  // namespace

Window* CreateControl(const ControlTemplate& control, QWidget* dialog, const DialogUnits& units,
                      std::string& error) {
    Window* window = CreateOfKind(control, dialog, error);
    if (window == nullptr) {
        error = "control " + std::to_string(control.id) + ": " + error;
        return nullptr;
    }
    QWidget* widget = window->Widget();
    widget->setGeometry(ToQRect(units.ToPixels(control.rect)));
    // As on the platform, a control fills its rectangle with the dialog's colour, so that its
    // text stays readable over a picture the dialog draws; a group box draws its frame and
    // title only, and what the dialog draws shows inside it.
    if (dynamic_cast<GroupBox*>(window) == nullptr) {
        widget->setBackgroundRole(QPalette::Window);
        widget->setAutoFillBackground(true);
    }
    if (widget->focusPolicy() != Qt::NoFocus) {
        // Without WS_TABSTOP a control still takes the focus when clicked.
        widget->setFocusPolicy((control.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    }
    widget->setEnabled((control.style & WS_DISABLED) == 0);
    if ((control.style & WS_VISIBLE) == 0) {
        widget->hide();
    }
    return window;
}

}  // namespace user

void InitCommonControls() {
    user::commonControlsRegistered = true;
}
