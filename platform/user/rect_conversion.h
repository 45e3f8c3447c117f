// A RECT and a QRect name the same pixels differently: a RECT's right and bottom edges lie
// just outside it, a QRect's are its last column and row. These are the only places that
// arithmetic is written. An empty or inverted rectangle converts to one just as empty.
#pragma once

#include <QRect>

#include "platform/user/user.h"

namespace user {

inline QRect ToQRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

inline RECT ToRect(const QRect& rect) {
    return RECT{rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1};
}

}  // namespace user
