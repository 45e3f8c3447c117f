// A drawing surface on a window. While the window paints it draws through a QPainter on the
// widget, clipped to the area being painted; otherwise (GetDC, or after the paint ended) it
// draws nothing and keeps nothing, as drawing outside WM_PAINT never reaches the screen here.
//
// BitBlt from a memory surface wraps the bitmap's own buffer (0x00BBGGRR is
// QImage::Format_RGBX8888 on little-endian machines), converting nothing, and hands the
// painter only the part that is inside the painted area, so a repaint costs what the window
// shows, not what the bitmap holds, whatever the bitmap's size. A one-pixel area is drawn as a
// fill of its colour.
#pragma once

#include <QRect>

#include "platform/gdi/gdi.h"

class QColor;
class QImage;
class QPainter;
class QRegion;
class QWidget;

namespace user {

class WindowSurface final : public gdi::Surface {
public:
    // `painter` null: a surface that draws nothing. `clip` in the widget's pixels.
    WindowSurface(QWidget* widget, QPainter* painter, const QRect& clip);

    QWidget* Widget() const { return widget_; }
    bool IsPainting() const { return painter_ != nullptr; }
    // The paint is over: from now on nothing is drawn.
    void Detach() { painter_ = nullptr; }

    void ReceiveBlock(const gdi::Bitmap& bitmap, const RECT& source, int x, int y) override;
    // The painted area; nothing while not painting, so that a stretch computes nothing then.
    RECT Bounds() const override;
    void FillBackground(const QRegion& area);
    // FillRect: `area` in the widget's pixels, clipped to the painted area.
    void Fill(const QRect& area, const QColor& colour);
    void DrawImage(int x, int y, const QImage& image);

private:
    QWidget* widget_;
    QPainter* painter_;
    QRect clip_;
};

}  // namespace user
