// Moving a window without the window manager's help, for SC_MOVE where the window system has
// no interactive move of its own: the window follows the pointer (or the arrow keys, 8 pixels
// a press) until a click or Enter; Escape puts it back where it was.
#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace user {

class WindowMover final : public QObject {
public:
    static void Start(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowMover(QWidget& window);
    void Finish(bool keep);

    QWidget& window_;
    QPoint start_;
    QPoint grabbedAt_;
};

// SC_MOVE: the window manager's interactive move of the top-level `window`, or, where there is
// none, a WindowMover.
void StartSystemMove(QWidget& window);

}  // namespace user
