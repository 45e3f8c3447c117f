/*
 * Moves a window by filtering its own events while it holds the mouse and keyboard grabs.
 * StartSystemMove tries the platform's interactive move first and creates a WindowMover only when
 * that is refused. The mover then lives until Finish releases the grabs and schedules its
 * deletion.
 */
#include "platform/user/window_mover.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace user {

namespace {

constexpr int kKeyStep = 8;

}  // namespace

void WindowMover::Start(QWidget& window) {
    // The window becomes the QObject parent, so the mover is freed with it if the move never
    // finishes.
    new WindowMover(window);
}

WindowMover::WindowMover(QWidget& window)
    : QObject(&window), window_(window), start_(window.pos()), grabbedAt_(QCursor::pos()) {
    window_.installEventFilter(this);
    window_.grabMouse(Qt::SizeAllCursor);
    window_.grabKeyboard();
}

bool WindowMover::eventFilter(QObject* /*watched*/, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseMove: {
            // Global coordinates are needed because the window shifts under the pointer. With a
            // start of (100, 100), a grab at (150, 120) and the pointer at (170, 125), the window
            // goes to (120, 105).
            const QPoint pointer = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            window_.move(start_ + (pointer - grabbedAt_));
            return true;
        }
        case QEvent::MouseButtonPress:
            Finish(true);
            return true;
        // A release is swallowed without ending the move, so letting go of a button held since
        // before the start leaves it running.
        case QEvent::MouseButtonRelease:
            return true;
        case QEvent::KeyPress: {
            switch (static_cast<QKeyEvent*>(event)->key()) {
                case Qt::Key_Left:
                    window_.move(window_.pos() + QPoint(-kKeyStep, 0));
                    break;
                case Qt::Key_Right:
                    window_.move(window_.pos() + QPoint(kKeyStep, 0));
                    break;
                case Qt::Key_Up:
                    window_.move(window_.pos() + QPoint(0, -kKeyStep));
                    break;
                case Qt::Key_Down:
                    window_.move(window_.pos() + QPoint(0, kKeyStep));
                    break;
                case Qt::Key_Return:
                case Qt::Key_Enter:
                    Finish(true);
                    break;
                case Qt::Key_Escape:
                    Finish(false);
                    break;
                default:
                    break;
            }
            return true;
        }
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
    }
}

void WindowMover::Finish(bool keep) {
    if (!keep) {
        window_.move(start_);
    }
    window_.releaseMouse();
    window_.releaseKeyboard();
    window_.removeEventFilter(this);
    // Finish is called from within eventFilter, so the object must outlive the current event.
    deleteLater();
}

void StartSystemMove(QWidget& window) {
    QWindow* native = window.windowHandle();
    // A widget has no window handle until its native window exists; that case also takes the
    // fallback.
    if (native == nullptr || !native->startSystemMove()) {
        WindowMover::Start(window);
    }
}

}  // namespace user
