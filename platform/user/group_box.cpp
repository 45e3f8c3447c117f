#include "platform/user/group_box.h"

#include <QPainter>
#include <QStyle>

#include "platform/user/text_codec.h"

namespace user {

GroupBox::GroupBox(const ControlTemplate& control, QWidget* dialog)
    : QGroupBox(FromTemplateText(control.caption), dialog),
      Window(this, Window::FromWidget(dialog), control.id) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Beneath the controls made before it; those made after it stack above it anyway.
    lower();
}

// An etched frame with the title set into its top edge, as the platform draws a group box.
// The style's own frame is a pixmap scaled to the box on every paint, which costs more than
// the rest of the dialog's controls together.
void GroupBox::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    const QFontMetrics metrics = fontMetrics();
    const QRect frame = rect().adjusted(0, metrics.height() / 2, -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty()) {
        return;
    }
    constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
    const int margin = metrics.averageCharWidth() / 2;
    const QRect text = metrics.boundingRect(QRect(), kTextFlags, title());
    const QRect titleArea(metrics.averageCharWidth(), 0, text.width() + 2 * margin,
                          metrics.height());
    painter.fillRect(titleArea, palette().window());
    style()->drawItemText(&painter, titleArea.adjusted(margin, 0, -margin, 0), kTextFlags,
                          palette(), isEnabled(), title(), QPalette::WindowText);
}

}  // namespace user
