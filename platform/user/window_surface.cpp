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
    // A view of the buffer as it is: no copy, no conversion.
    const QImage pixels(reinterpret_cast<const uchar*>(bitmap.pixels.get()),
                        static_cast<int>(bitmap.width), static_cast<int>(bitmap.height),
                        static_cast<qsizetype>(bitmap.width) * 4, QImage::Format_RGBX8888);
    const QRect from = visible.translated(source.left - x, source.top - y);
    painter_->drawImage(visible.topLeft(), pixels, from);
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

void WindowSurface::DrawImage(int x, int y, const QImage& image) {
    if (painter_ != nullptr) {
        painter_->drawImage(QPoint(x, y), image);
    }
}

}  // namespace user
