// The mouse capture (SetCapture) and what a mouse message says of a Qt mouse event. The window
// that has the capture takes every move, also outside it; the capture ends with ReleaseCapture,
// or when its window hides or goes.
#pragma once

#include "platform/user/user.h"

class QMouseEvent;
class QPoint;

namespace user {

class Window;

// wParam of a mouse message: MK_ flags of the buttons and modifier keys held.
WPARAM MouseKeys(const QMouseEvent& event);
// lParam of a mouse message: the point in client coordinates, each cut to 16 bits as on the
// platform, so that GET_X_LPARAM gives back a negative one.
LPARAM MousePosition(const QPoint& point);

bool HasCapture(const Window& window);
// Ends the capture when `window` has it.
void ReleaseCaptureOf(const Window& window);

}  // namespace user
