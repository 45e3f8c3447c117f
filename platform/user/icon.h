// Icons and cursors behind HICON. An icon holds every image of a compiled icon group, decoded
// by the drawing layer's icon reader, as one QIcon of several sizes; a cursor names one of
// Qt's cursor shapes. Handles are checked before use: a stale or foreign one finds nothing.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <optional>
#include <vector>

#include "platform/user/user.h"

namespace user {

class Icon {
public:
    static Icon* FromHandle(HICON handle);
    HICON Handle() { return reinterpret_cast<HICON>(this); }

    const QIcon& Shape() const { return shape_; }
    // The image closest to `size` pixels square, the deepest in colour among equals; null for
    // a cursor.
    QImage ImageOfSize(int size) const;
    std::optional<Qt::CursorShape> Cursor() const { return cursor_; }

    struct Image {
        QImage pixels;
        int bitCount;
    };
    explicit Icon(std::vector<Image> images);
    explicit Icon(Qt::CursorShape cursor);

private:
    std::vector<Image> images_;
    QIcon shape_;
    std::optional<Qt::CursorShape> cursor_;
};

}  // namespace user
