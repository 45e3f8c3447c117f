// The widgets behind handles, both ways, for this layer and for the one user beneath user.h
// outside it: the test driver (tests/user_driver), which drives and reads the real widgets.
// With them, what the driver reads of this layer's own widgets that Qt does not show. The
// driver also shares the layer's conversions of keys (key_message.h), of message-box buttons
// and icons (message_box.h) and of rectangles (rect_conversion.h). The framework and the
// program never include it. A handle that names nothing, or a window of another kind, gives
// null, an empty text or nullopt.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

#include "platform/user/user.h"

class QWidget;

namespace user {

// The widget `window` names.
QWidget* WidgetOf(HWND window);
// The handle of `widget`'s window; null for a widget that is none of ours.
HWND HandleOf(const QWidget* widget);

// The window's text as it holds it (a mnemonic's & included), before any code page.
QString TextOf(HWND window);
// The dialog whose modal loop runs innermost; null when none runs (a message box is none).
HWND InnermostModalDialog();
// Where a trackbar's thumb stands, and where it would stand at `position`, in its pixels.
std::optional<QRect> ThumbRect(HWND trackbar);
std::optional<QRect> ThumbRectAt(HWND trackbar, int position);

}  // namespace user
