#include "platform/user/check_box.h"

#include "platform/user/dialog_window.h"
#include "platform/user/text_codec.h"

namespace user {

CheckBox::CheckBox(const ControlTemplate& control, DialogWindow& dialog)
    : QCheckBox(FromTemplateText(control.caption), &dialog),
      Window(this, &dialog, control.id),
      automatic_((control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    connect(this, &QCheckBox::clicked, this, [this] { NotifyClicked(); });
}

LRESULT CheckBox::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK:
            return isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            setChecked(wParam == BST_CHECKED);
            return 0;
        default:
            return HandleText(message, wParam, lParam);
    }
}

void CheckBox::nextCheckState() {
    if (automatic_) {
        QCheckBox::nextCheckState();
    }
}

}  // namespace user
