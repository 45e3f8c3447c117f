/*
 * Implements the window placement calls on top of Qt widgets. A call that takes a window handle
 * first resolves it to a widget and returns FALSE when there is none. Top-level windows are
 * measured by their frame, which is the client geometry grown by margins, while child controls are
 * measured by the widget alone. FrameOf and PlaceFrame both take their margins from
 * FrameMarginsOf, so a frame that is read and then placed again gives the same client area as long
 * as the margins stay the same in between.
 */
#include "platform/user/window_placement.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "platform/user/rect_conversion.h"
#include "platform/user/window.h"

namespace user {

namespace {

bool IsTitled(const QWidget& widget) {
    return !widget.windowFlags().testFlag(Qt::FramelessWindowHint);
}

// Zero margins for a hidden widget or one without a native window, since only the native window
// knows its frame.
QMargins ShownMargins(const QWidget& widget) {
    const QWindow* native = widget.windowHandle();
    return widget.isVisible() && native != nullptr ? native->frameMargins() : QMargins();
}

}  // namespace

// CustomizeWindowHint turns off Qt's default decorations, so the window gets only the title and
// buttons added below.
Qt::WindowFlags FrameFlagsOf(Qt::WindowType kind, DWORD style) {
    Qt::WindowFlags flags = kind | Qt::CustomizeWindowHint;
    // WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME. Comparing with the whole mask keeps a
    // style with WS_BORDER alone from counting as titled; it becomes frameless.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        flags |= Qt::WindowTitleHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    if (style & WS_SYSMENU) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & WS_MINIMIZEBOX) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & WS_MAXIMIZEBOX) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

QMargins TitledFrameMargins() {
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        // Widgets that have no platform Window behind them are passed over. The first match
        // decides, so all titled windows are taken to have equal margins.
        if (Window::FromWidget(widget) != nullptr && widget->isVisible() && IsTitled(*widget)) {
            return ShownMargins(*widget);
        }
    }
    return {};
}

QMargins FrameMarginsOf(const QWidget& widget) {
    // A shown window is measured even when frameless; the estimate from other windows serves only
    // until then.
    if (widget.isVisible()) {
        return ShownMargins(widget);
    }
    return IsTitled(widget) ? TitledFrameMargins() : QMargins();
}

QRect FrameOf(const QWidget& widget) {
    // Qt's geometry() leaves the frame out. A client area of 400x300 at (100, 100) with margins of
    // 4 left, 30 top, 4 right and 4 bottom gives a frame of 408x334 at (96, 70).
    return widget.geometry().marginsAdded(FrameMarginsOf(widget));
}

void PlaceFrame(QWidget& widget, const QRect& frame) {
    const QRect client = frame.marginsRemoved(FrameMarginsOf(widget));
    // A frame smaller than its margins would leave a negative client size: 6 pixels wide less 4 on
    // each side is -2, which becomes 0 here.
    widget.setGeometry(QRect(client.topLeft(), client.size().expandedTo(QSize(0, 0))));
}

}  // namespace user

using user::Window;

namespace {

// Null when the handle names no window; callers must test for it before any use.
QWidget* WidgetOf(HWND window) {
    const Window* target = Window::FromHandle(window);
    return target == nullptr ? nullptr : target->Widget();
}

// Activates a top-level window and brings it to the front, as showing or placing one does.
void Activate(QWidget& widget) {
    widget.raise();
    widget.activateWindow();
    // A window without a control to focus takes the keys itself, as on the platform.
    if (widget.focusWidget() == nullptr && widget.focusPolicy() != Qt::NoFocus) {
        widget.setFocus(Qt::ActiveWindowFocusReason);
    }
}

}  // namespace

// The result tells whether the window was visible before the call, not whether the call succeeded.
BOOL ShowWindow(HWND window, int command) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return FALSE;
    }
    const bool wasVisible = widget->isVisible();
    const bool show = command != SW_HIDE;
    // Checked before any message goes out, so an unsupported command leaves the window as it was.
    if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOWNOACTIVATE &&
        command != SW_SHOW && command != SW_SHOWNA) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The message goes out only when visibility is about to change, and before it does, so the
    // procedure still sees the old state.
    if (show != wasVisible) {
        SendMessageA(window, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        // The procedure may have destroyed the window.
        widget = WidgetOf(window);
        if (widget == nullptr) {
            return wasVisible ? TRUE : FALSE;
        }
    }
    if (!show) {
        widget->hide();
        return wasVisible ? TRUE : FALSE;
    }
    const bool activate = command == SW_SHOWNORMAL || command == SW_SHOW;
    // The attribute stays on the widget, so it is written both ways; otherwise one show without
    // activation would affect later ones.
    widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    // These two commands also restore a minimized or maximized window; SW_SHOW and SW_SHOWNA keep
    // its state.
    if (command == SW_SHOWNORMAL || command == SW_SHOWNOACTIVATE) {
        widget->setWindowState(widget->windowState() &
                               ~(Qt::WindowMinimized | Qt::WindowMaximized));
    }
    widget->show();
    if (activate && widget->isWindow()) {
        Activate(*widget);
    }
    return wasVisible ? TRUE : FALSE;
}

BOOL GetWindowRect(HWND window, RECT* rect) {
    const QWidget* widget = WidgetOf(window);
    if (widget == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect =
        user::ToRect(widget->isWindow() ? user::FrameOf(*widget)
                                        : QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
    return TRUE;
}

BOOL SetWindowPos(HWND window, HWND /*insertAfter*/, int x, int y, int cx, int cy, UINT flags) {
    QWidget* widget = WidgetOf(window);
    // A flag outside these four fails the call before anything has moved.
    if (widget == nullptr ||
        (flags & ~(SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE)) != 0) {
        return FALSE;
    }
    // For a child this is relative to its parent, as x and y are, unlike the screen rectangle that
    // GetWindowRect returns.
    const QRect now = widget->isWindow() ? user::FrameOf(*widget) : widget->geometry();
    // Whatever a flag excludes is filled in from the current rectangle: SWP_NOSIZE with (10, 20)
    // on a 300x200 child gives 300x200 at (10, 20).
    const QPoint place = (flags & SWP_NOMOVE) ? now.topLeft() : QPoint(x, y);
    const QSize size = (flags & SWP_NOSIZE) ? now.size() : QSize(std::max(cx, 0), std::max(cy, 0));
    if (widget->isWindow()) {
        user::PlaceFrame(*widget, QRect(place, size));
    } else {
        widget->setGeometry(QRect(place, size));
    }
    if (!(flags & SWP_NOZORDER)) {
        widget->raise();
    }
    // A hidden window is placed without being activated.
    if (!(flags & SWP_NOACTIVATE) && widget->isWindow() && widget->isVisible()) {
        Activate(*widget);
    }
    return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL /*repaint*/) {
    // Qt repaints what a move or a resize exposes in any case.
    return SetWindowPos(window, nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL AdjustWindowRectEx(RECT* rect, DWORD style, BOOL /*menu*/, DWORD /*exStyle*/) {
    if (rect == nullptr) {
        return FALSE;
    }
    // An unframed style gets zero margins, so the rectangle comes back unchanged and the call
    // still succeeds.
    const bool framed = (style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) != 0;
    const QMargins margins = framed ? user::TitledFrameMargins() : QMargins();
    // Each edge moves outwards: with margins of 4, 30, 4 and 4, the client rectangle (0, 0, 400,
    // 300) becomes (-4, -30, 404, 304).
    rect->left -= margins.left();
    rect->top -= margins.top();
    rect->right += margins.right();
    rect->bottom += margins.bottom();
    return TRUE;
}

BOOL SystemParametersInfoA(UINT action, UINT /*param*/, void* pv, UINT /*winIni*/) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The work area of the primary screen is the one setting answered here.
    if (action != SPI_GETWORKAREA || pv == nullptr || screen == nullptr) {
        return FALSE;
    }
    *static_cast<RECT*>(pv) = user::ToRect(screen->availableGeometry());
    return TRUE;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    const QWidget* widget = WidgetOf(window);
    if (widget == nullptr || point == nullptr) {
        return FALSE;
    }
    // The origin is the widget's own top-left corner, inside any frame. On failure the point is
    // left untouched.
    const QPoint mapped = widget->mapFromGlobal(QPoint(point->x, point->y));
    *point = POINT{mapped.x(), mapped.y()};
    return TRUE;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    const QWidget* widget = WidgetOf(window);
    if (widget == nullptr || point == nullptr) {
        return FALSE;
    }
    const QPoint mapped = widget->mapToGlobal(QPoint(point->x, point->y));
    *point = POINT{mapped.x(), mapped.y()};
    return TRUE;
}
