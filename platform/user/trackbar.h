// The trackbar ("msctls_trackbar32") on a QSlider. Its value lives in a TrackbarModel; the
// slider draws it and turns the user's actions into WM_HSCROLL / WM_VSCROLL to the dialog:
// a thumb drag gives SB_THUMBTRACK with the position at every move, then SB_THUMBPOSITION and
// SB_ENDSCROLL; keys, the wheel and clicks in the channel give the line, page, top and bottom
// codes, then SB_ENDSCROLL. Qt's own key, wheel and channel handling differ from the
// platform's, so they are done here; the middle-button jump is not offered. With the focus it
// shows the platform's dotted focus rectangle around the whole control.
#pragma once

#include <QSlider>
#include <QTimer>

#include "platform/user/trackbar_model.h"
#include "platform/user/window.h"

namespace user {

class Trackbar final : public QSlider, public Window {
public:
    Trackbar(const ControlTemplate& control, QWidget* dialog);

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    QString Text() const override { return text_; }
    void SetText(const QString& text) override { text_ = text; }

    const TrackbarModel& Model() const { return model_; }
    // Where the thumb is, and where it would be at `position`, in the widget's pixels.
    QRect ThumbRect() const { return ThumbRectAt(model_.Position()); }
    QRect ThumbRectAt(int position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Act(TrackbarAction action);
    void Report(WORD code);
    void ShowModel();
    void RepeatPage();
    // The page action that moves the thumb toward `point`; none when the thumb is under it.
    std::optional<TrackbarAction> PageToward(const QPoint& point) const;

    TrackbarModel model_;
    QString text_;
    QTimer pageRepeat_;
    QPoint pagePoint_;
    bool autoTicks_;
    bool paging_ = false;
    int wheelRemainder_ = 0;
};

}  // namespace user
