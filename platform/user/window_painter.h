// How a window of the platform paints, for dialogs and top-level windows alike: the area marked
// for painting (InvalidateRect) and the part of it whose screen content stays, WM_PAINT from
// Qt's paint events, BeginPaint and EndPaint with WM_ERASEBKGND, and the surfaces GetDC hands
// out. A surface handle is checked against the ones this window gave: a foreign or released
// one finds nothing.
#pragma once

#include <QRegion>
#include <functional>
#include <memory>
#include <vector>

#include "platform/user/user.h"

class QPainter;
class QWidget;

namespace user {

class Window;
class WindowSurface;

class WindowPainter {
public:
    // `window` is `widget`, seen as the platform's window: BeginPaint sends it WM_ERASEBKGND.
    WindowPainter(QWidget& widget, Window& window);
    ~WindowPainter();
    WindowPainter(const WindowPainter&) = delete;
    WindowPainter& operator=(const WindowPainter&) = delete;

    // Marks `area` for the next paint; with `erase` false what is on screen there stays.
    void Invalidate(const QRect& area, bool erase);
    void PaintNow();
    // One paint of the widget (from its paintEvent): `sendPaint` delivers WM_PAINT. What is to
    // be erased and was not painted gets the widget's background.
    void Paint(const QRegion& region, const std::function<void()>& sendPaint);

    HDC BeginPaint(PAINTSTRUCT& paint);
    bool EndPaint(HDC surface);
    HDC GetSurface();
    bool ReleaseSurface(HDC surface);
    // The default of WM_ERASEBKGND (the area to erase) and WM_ICONERASEBKGND (`wholeArea`): fills
    // it with the widget's background and returns 1; 0 for a surface that is not painting.
    LRESULT EraseBackground(HDC surface, bool wholeArea);

private:
    WindowSurface* FindSurface(HDC surface) const;

    QWidget& widget_;
    Window& window_;
    // What is marked for painting, and the part of it whose screen content stays.
    QRegion invalid_;
    QRegion keep_;
    struct Current {
        QPainter* painter = nullptr;
        QRegion area;
        QRegion erase;
        WindowSurface* surface = nullptr;
        bool begun = false;
    } paint_;
    std::vector<std::unique_ptr<WindowSurface>> surfaces_;
};

// The painting of the window `handle` names; for a control, its dialog's. Null otherwise.
WindowPainter* PainterFor(HWND handle);

}  // namespace user
