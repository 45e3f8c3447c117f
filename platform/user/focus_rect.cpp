/*
 * Strokes a dotted outline with a cosmetic pen, then restores the painter's state.
 */
#include "platform/user/focus_rect.h"

#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QRect>

namespace user {

void DrawFocusRectangle(QPainter& painter, const QRect& rect, const QPalette& palette) {
    if (rect.width() < 2 || rect.height() < 2) {
        return;
    }
    QPen dots(palette.color(QPalette::WindowText), 0);
    dots.setDashPattern({1, 1});
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(dots);
    painter.setBrush(Qt::NoBrush);
    // An outline covers one pixel more than its rectangle each way: 10 wide, passed as 9, paints
    // 10 columns.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    painter.restore();
}

}  // namespace user
