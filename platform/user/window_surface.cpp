#include "platform/user/window_surface.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "platform/user/rect_conversion.h"

namespace user {

static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN,
              "0x00BBGGRR in memory is R, G, B, X only on little-endian machines");

WindowSurface::WindowSurface(QWidget* widget, QPainter* painter, const QRect& clip)
    : widget_(widget), painter_(painter), clip_(clip & widget->rect()) {}

void WindowSurface::ReceiveBlock(const gdi::Bitmap& bitmap, const RECT& source, int x, int y) {
    if (painter_ == nullptr) {
        return;
    }
    const QRect target(QPoint(x, y), ToQRect(source).size());
    const QRect visible = target & clip_;
    if (visible.isEmpty()) {
        return;
    }
    const QRect from = visible.translated(source.left - x, source.top - y);
    if (from.width() == 1 && from.height() == 1) {
        // Qt draws a one-pixel source as a fill of QImage::pixel(), which reads the padding
        // byte of Format_RGBX8888 as alpha: with our 0 there, nothing would show.
        const COLORREF colour = bitmap.Row(from.y())[from.x()];
        painter_->fillRect(visible,
                           QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour)));
        return;
    }
    // A view of the shown part of the buffer as it is: no copy, no conversion. A view of the
    // whole bitmap would be a null image for rows of 2^26 pixels or more, which Qt refuses.
    const QImage pixels(reinterpret_cast<const uchar*>(bitmap.Row(from.y()) + from.x()),
                        from.width(), from.height(), static_cast<qsizetype>(bitmap.width) * 4,
                        QImage::Format_RGBX8888);
    painter_->drawImage(visible.topLeft(), pixels);
}

RECT WindowSurface::Bounds() const {
    return painter_ == nullptr ? RECT{0, 0, 0, 0} : ToRect(clip_);
}

void WindowSurface::FillBackground(const QRegion& area) {
    if (painter_ == nullptr) {
        return;
    }
    const QBrush background = widget_->palette().brush(widget_->backgroundRole());
    for (const QRect& rect : area& clip_) {
        painter_->fillRect(rect, background);
    }
}

void WindowSurface::Fill(const QRect& area, const QColor& colour) {
    const QRect visible = area & clip_;
    if (painter_ != nullptr && !visible.isEmpty()) {
        painter_->fillRect(visible, colour);
    }
}

void WindowSurface::DrawImage(int x, int y, const QImage& image) {
    if (painter_ != nullptr) {
        painter_->drawImage(QPoint(x, y), image);
    }
}

}  // namespace user
