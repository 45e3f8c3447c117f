/*
 * Keeps the capture as one window handle and mirrors it in Qt's mouse grab. The handle decides who
 * has the capture; the grab is only added for a visible widget, so the two can differ.
 */
#include "platform/user/mouse_capture.h"

#include <QMouseEvent>
#include <QWidget>

#include "platform/user/window.h"

namespace user {

namespace {

HWND captured = nullptr;

}  // namespace

WPARAM MouseKeys(const QMouseEvent& event) {
    WPARAM keys = 0;
    keys |= event.buttons().testFlag(Qt::LeftButton) ? MK_LBUTTON : 0;
    keys |= event.buttons().testFlag(Qt::RightButton) ? MK_RBUTTON : 0;
    keys |= event.modifiers().testFlag(Qt::ShiftModifier) ? MK_SHIFT : 0;
    keys |= event.modifiers().testFlag(Qt::ControlModifier) ? MK_CONTROL : 0;
    return keys;
}

// The point (-5, 10) gives 0xFFFB in the low word and 0x000A in the high one.
LPARAM MousePosition(const QPoint& point) {
    return MAKELPARAM(static_cast<WORD>(point.x()), static_cast<WORD>(point.y()));
}

bool HasCapture(const Window& window) {
    return captured != nullptr && captured == window.Handle();
}

void ReleaseCaptureOf(const Window& window) {
    if (HasCapture(window)) {
        ReleaseCapture();
    }
}

}  // namespace user

using user::Window;

HWND SetCapture(HWND window) {
    Window* target = Window::FromHandle(window);
    // Read before ReleaseCapture clears it. A handle that names no window leaves the capture as it
    // was.
    const HWND previous = GetCapture();
    if (target == nullptr) {
        return previous;
    }
    ReleaseCapture();
    user::captured = window;
    // Qt's grab takes the pointer from other windows too, where the window system has one.
    if (target->Widget()->isVisible()) {
        target->Widget()->grabMouse();
    }
    return previous;
}

BOOL ReleaseCapture() {
    if (Window* holder = Window::FromHandle(user::captured)) {
        // Another widget may hold the grab, or none, and releasing is only for the holder's own.
        if (QWidget::mouseGrabber() == holder->Widget()) {
            holder->Widget()->releaseMouse();
        }
    }
    user::captured = nullptr;
    return TRUE;
}

HWND GetCapture() {
    // A handle whose window has gone counts as no capture.
    return IsWindow(user::captured) ? user::captured : nullptr;
}
