// The platform's focus rectangle: a dotted line, one pixel on and one off, drawn just inside
// `rect` in the palette's text colour, so that it shows plainly on a control's face. Controls
// draw it in place of the style's own faint focus tint.
#pragma once

class QPainter;
class QPalette;
class QRect;

namespace user {

void DrawFocusRectangle(QPainter& painter, const QRect& rect, const QPalette& palette);

}  // namespace user
