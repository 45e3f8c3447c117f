/*
 * Tracks which parts of a window need painting and which of those need their background erased,
 * and owns the surfaces handed out as HDCs. Invalidate collects regions and asks Qt for an update;
 * Paint takes them over into paint_ and runs the callback, during which BeginPaint can draw
 * through the active painter. Surfaces from BeginPaint and GetSurface share one list and live
 * until they are released. The functions at the end find the painter for a handle and forward to
 * it.
 */
#include "platform/user/window_painter.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>

#include "platform/user/rect_conversion.h"
#include "platform/user/window.h"
#include "platform/user/window_surface.h"

namespace user {

namespace {

// Whether an owned surface is the one `surface` names.
auto IsSurface(HDC surface) {
    return [surface](const std::unique_ptr<WindowSurface>& owned) {
        return static_cast<HDC>(owned.get()) == surface;
    };
}

}  // namespace

WindowPainter::WindowPainter(QWidget& widget, Window& window) : widget_(widget), window_(window) {}

WindowPainter::~WindowPainter() = default;

void WindowPainter::Invalidate(const QRect& area, bool erase) {
    const QRegion marked = QRegion(area & widget_.rect());
    if (marked.isEmpty()) {
        return;
    }
    // keep_ is the invalid part whose background stays. If an area is invalidated with erase and
    // then again without, invalid_ - keep_ covers it, so nothing joins keep_ and it is still
    // erased. This needs invalid_ as it was before the new area is added.
    if (erase) {
        keep_ -= marked;
    } else {
        // A part already waiting to be erased still is.
        keep_ += marked - (invalid_ - keep_);
    }
    invalid_ += marked;
    widget_.update(marked);
}

void WindowPainter::PaintNow() {
    // repaint works at once, unlike update, which waits for the event loop.
    if (!invalid_.isEmpty()) {
        widget_.repaint(invalid_);
    }
}

void WindowPainter::Paint(const QRegion& region, const std::function<void()>& sendPaint) {
    QPainter painter(&widget_);
    // The erase part is worked out before keep_ is reduced. Both regions are cleared before the
    // callback, so whatever it invalidates counts towards the next paint instead of being lost.
    paint_ = Current{&painter, region, region - keep_, nullptr, false};
    keep_ -= region;
    invalid_ -= region;
    sendPaint();
    if (!paint_.begun && !paint_.erase.isEmpty()) {
        // A procedure that does not paint still gets its background.
        WindowSurface(&widget_, &painter, paint_.area.boundingRect()).FillBackground(paint_.erase);
    }
    if (paint_.surface != nullptr) {
        // Painting without EndPaint: the surface stays valid but draws nothing more.
        paint_.surface->Detach();
    }
    paint_ = Current{};
}

HDC WindowPainter::BeginPaint(PAINTSTRUCT& paint) {
    // Only the first BeginPaint within a Paint gets the painter; a call outside Paint or a second
    // one gets a surface without it and an empty rcPaint.
    const bool painting = paint_.painter != nullptr && !paint_.begun;
    const QRect bounds = painting ? paint_.area.boundingRect() : QRect();
    auto& surface = surfaces_.emplace_back(
        std::make_unique<WindowSurface>(&widget_, painting ? paint_.painter : nullptr, bounds));
    paint = PAINTSTRUCT{surface.get(), FALSE, RECT{}};
    if (!painting) {
        return surface.get();
    }
    // Set before WM_ERASEBKGND is sent, so a BeginPaint from that handler does not count as the
    // first.
    paint_.begun = true;
    paint_.surface = surface.get();
    paint.rcPaint = ToRect(bounds);
    if (!paint_.erase.isEmpty()) {
        const bool erased =
            window_.Receive(WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint.hdc), 0) != 0;
        // A zero answer means the background was not erased, and fErase passes that job to the
        // caller.
        paint.fErase = erased ? FALSE : TRUE;
    }
    return paint.hdc;
}

bool WindowPainter::EndPaint(HDC surface) {
    // The pointer is dropped before the surface is freed; otherwise Paint would call Detach on a
    // dead object.
    if (paint_.surface == surface) {
        paint_.surface = nullptr;
    }
    return ReleaseSurface(surface);
}

HDC WindowPainter::GetSurface() {
    return surfaces_.emplace_back(std::make_unique<WindowSurface>(&widget_, nullptr, QRect()))
        .get();
}

bool WindowPainter::ReleaseSurface(HDC surface) {
    return std::erase_if(surfaces_, IsSurface(surface)) != 0;
}

WindowSurface* WindowPainter::FindSurface(HDC surface) const {
    const auto found = std::ranges::find_if(surfaces_, IsSurface(surface));
    return found == surfaces_.end() ? nullptr : found->get();
}

LRESULT WindowPainter::EraseBackground(HDC surface, bool wholeArea) {
    WindowSurface* target = FindSurface(surface);
    if (target == nullptr || !target->IsPainting()) {
        return 0;
    }
    // The surface of the current paint fills just the part due for erasing, unless the whole area
    // is asked for.
    target->FillBackground(wholeArea || paint_.surface != target ? paint_.area : paint_.erase);
    return 1;
}

// A window without a painter of its own, such as a control, falls back on its dialog's.
WindowPainter* PainterFor(HWND handle) {
    Window* window = Window::FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    if (WindowPainter* own = window->Painter()) {
        return own;
    }
    return window->Dialog() == nullptr ? nullptr : window->Dialog()->Painter();
}

}  // namespace user

using user::PainterFor;
using user::Window;

BOOL InvalidateRect(HWND window, const RECT* area, BOOL erase) {
    Window* target = Window::FromHandle(window);
    if (target == nullptr) {
        return FALSE;
    }
    QWidget* widget = target->Widget();
    const QRect marked = area == nullptr ? widget->rect() : user::ToQRect(*area);
    // There is no fallback to the dialog here: the area is in the target's own coordinates, so a
    // control is updated through its own widget.
    if (user::WindowPainter* painter = target->Painter()) {
        painter->Invalidate(marked, erase != FALSE);
    } else {
        widget->update(marked);
    }
    return TRUE;
}

BOOL UpdateWindow(HWND window) {
    user::WindowPainter* painter = PainterFor(window);
    if (painter == nullptr) {
        return FALSE;
    }
    painter->PaintNow();
    return TRUE;
}

HDC BeginPaint(HWND window, PAINTSTRUCT* paint) {
    Window* target = Window::FromHandle(window);
    user::WindowPainter* painter = target == nullptr ? nullptr : target->Painter();
    if (painter == nullptr || paint == nullptr) {
        return nullptr;
    }
    return painter->BeginPaint(*paint);
}

BOOL EndPaint(HWND window, const PAINTSTRUCT* paint) {
    Window* target = Window::FromHandle(window);
    user::WindowPainter* painter = target == nullptr ? nullptr : target->Painter();
    if (painter == nullptr || paint == nullptr) {
        return FALSE;
    }
    return painter->EndPaint(paint->hdc) ? TRUE : FALSE;
}

HDC GetDC(HWND window) {
    user::WindowPainter* painter = PainterFor(window);
    return painter == nullptr ? nullptr : painter->GetSurface();
}

int ReleaseDC(HWND window, HDC surface) {
    // The same lookup as in GetDC, so the surface is sought in the list that owns it.
    user::WindowPainter* painter = PainterFor(window);
    return painter != nullptr && painter->ReleaseSurface(surface) ? 1 : 0;
}
