#include "platform/user/group_box.h"

#include "platform/user/dialog_window.h"
#include "platform/user/text_codec.h"

namespace user {

GroupBox::GroupBox(const ControlTemplate& control, DialogWindow& dialog)
    : QGroupBox(FromTemplateText(control.caption), &dialog), Window(this, &dialog, control.id) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

}  // namespace user
