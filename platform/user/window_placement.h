// Where windows are: frames and client areas on the screen, the frame margins the window
// manager adds, and the work area. Qt places a top-level window by its client area and learns
// the frame around it only from the window manager, once the window shows; until then a
// window's frame is taken to be as wide as those of the program's shown windows.
#pragma once

#include <QMargins>
#include <QRect>

#include "platform/user/user.h"

class QWidget;

namespace user {

// A top-level window of `kind` (Qt::Dialog, Qt::Window) with the title bar, border and buttons
// of a window of `style`.
Qt::WindowFlags FrameFlagsOf(Qt::WindowType kind, DWORD style);

// The frame margins of windows with a title bar: those of a shown window of the program that
// has one, none when no such window shows (and headless).
QMargins TitledFrameMargins();
// The margins around `widget`, a top-level window: its own once shown, else the expected ones
// for its frame (none for a frameless window).
QMargins FrameMarginsOf(const QWidget& widget);
// The frame on the screen of a top-level window.
QRect FrameOf(const QWidget& widget);
// Moves and sizes a top-level window so that its frame is `frame`.
void PlaceFrame(QWidget& widget, const QRect& frame);

}  // namespace user
