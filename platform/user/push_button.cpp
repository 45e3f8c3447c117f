/*
 * Fits a QPushButton to a dialog template: the style bits are read once in the constructor, and
 * clicks go on through NotifyClicked. Painting leaves the face to the Qt style and adds the border
 * and focus mark itself.
 */
#include "platform/user/push_button.h"

#include <qdrawutil.h>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "platform/user/focus_rect.h"
#include "platform/user/text_codec.h"

namespace user {

PushButton::PushButton(const ControlTemplate& control, QWidget* dialog)
    : QPushButton(FromTemplateText(control.caption), dialog),
      Window(this, Window::FromWidget(dialog), control.id),
      templateDefault_((control.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON),
      staticEdge_((control.exStyle & WS_EX_STATICEDGE) != 0) {
    // The dialog decides what Enter presses; the button must not click itself on it.
    setAutoDefault(false);
    setDefault(templateDefault_);
    connect(this, &QPushButton::clicked, this, [this] { NotifyClicked(); });
}

void PushButton::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Keeps the style from drawing its own focus mark beside the dotted one below.
    option.state &= ~QStyle::State_HasFocus;
    if (staticEdge_) {
        // Leaves a one-pixel ring free for the sunken border drawn after the face.
        option.rect.adjust(1, 1, -1, -1);
    }
    painter.drawControl(QStyle::CE_PushButton, option);
    if (staticEdge_) {
        qDrawShadeRect(&painter, rect(), palette(), true, 1);
    }
    if (hasFocus()) {
        DrawFocusRectangle(painter, option.rect.adjusted(3, 3, -3, -3), palette());
    }
}

}  // namespace user
