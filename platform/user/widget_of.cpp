/*
 * Translates between handles, Qt widgets and Window objects by going through Window's lookups, and
 * reads trackbar geometry the same way. Each function checks its lookup before using the result,
 * so a miss comes back as null, a null QString or nullopt.
 */
#include "platform/user/widget_of.h"

#include "platform/user/modal_loop.h"
#include "platform/user/trackbar.h"
#include "platform/user/window.h"

namespace user {

QWidget* WidgetOf(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target == nullptr ? nullptr : target->Widget();
}

HWND HandleOf(const QWidget* widget) {
    const Window* window = Window::FromWidget(widget);
    return window == nullptr ? nullptr : window->Handle();
}

QString TextOf(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target == nullptr ? QString() : target->Text();
}

HWND InnermostModalDialog() {
    const Window* window = ModalLoop::Innermost();
    return window == nullptr ? nullptr : window->Handle();
}

namespace {

// dynamic_cast turns both an unknown handle and a window of another kind into null, so callers
// need a single test.
const Trackbar* TrackbarOf(HWND window) {
    return dynamic_cast<const Trackbar*>(Window::FromHandle(window));
}

}  // namespace

std::optional<QRect> ThumbRect(HWND trackbar) {
    const Trackbar* bar = TrackbarOf(trackbar);
    return bar == nullptr ? std::nullopt : std::optional(bar->ThumbRect());
}

std::optional<QRect> ThumbRectAt(HWND trackbar, int position) {
    const Trackbar* bar = TrackbarOf(trackbar);
    return bar == nullptr ? std::nullopt : std::optional(bar->ThumbRectAt(position));
}

}  // namespace user
