/*
 * Clicks reach the dialog through Qt's clicked signal and programmatic state changes arrive as
 * messages, while the painting and the toggling override Qt's own.
 */
#include "platform/user/check_box.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/user/focus_rect.h"
#include "platform/user/text_codec.h"

namespace user {

CheckBox::CheckBox(const ControlTemplate& control, QWidget* dialog)
    : QCheckBox(FromTemplateText(control.caption), dialog),
      Window(this, Window::FromWidget(dialog), control.id),
      automatic_((control.style & BS_TYPEMASK) == BS_AUTOCHECKBOX) {
    // Qt emits clicked after nextCheckState and not for setChecked, so BM_SETCHECK sends no
    // notification back.
    connect(this, &QCheckBox::clicked, this, [this] { NotifyClicked(); });
}

LRESULT CheckBox::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case BM_GETCHECK:
            return isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK:
            // Every value other than BST_CHECKED clears the box.
            setChecked(wParam == BST_CHECKED);
            return 0;
        default:
            return HandleText(message, wParam, lParam);
    }
}

void CheckBox::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Without the focus flag the style draws no focus mark of its own, which would otherwise
    // double the rectangle drawn below.
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_CheckBox, option);
    if (hasFocus()) {
        const QRect text = style()->subElementRect(QStyle::SE_CheckBoxFocusRect, &option, this);
        DrawFocusRectangle(painter, text & rect(), palette());
    }
}

void CheckBox::nextCheckState() {
    if (automatic_) {
        QCheckBox::nextCheckState();
    }
}

}  // namespace user
