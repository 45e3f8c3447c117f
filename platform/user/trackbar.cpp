/*
 * Puts the platform's trackbar behaviour on a QSlider. `model_` holds the position, range and step
 * sizes, and the slider only displays them and handles thumb drags. Keys, wheel and channel clicks
 * become a TrackbarAction that Act applies to the model, shows and reports to the dialog as a
 * scroll message; a drag goes from the slider's signals into the model. Messages from the program
 * change the model without a report.
 */
#include "platform/user/trackbar.h"

#include <QKeyEvent>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QWheelEvent>
#include <algorithm>
#include <cstdint>

#include "platform/user/focus_rect.h"

namespace user {

namespace {

// The pauses of a held click in the channel, as the platform's.
constexpr int kFirstRepeatMs = 500;
constexpr int kRepeatMs = 100;
// Lines a wheel notch moves, the platform's default.
constexpr int kWheelLines = 3;
// Qt gives wheel angles in eighths of a degree, and a usual notch is 15 degrees.
constexpr int kWheelNotch = 120;

std::optional<TrackbarKey> KeyOf(int key) {
    switch (key) {
        case Qt::Key_Left:
            return TrackbarKey::Left;
        case Qt::Key_Right:
            return TrackbarKey::Right;
        case Qt::Key_Up:
            return TrackbarKey::Up;
        case Qt::Key_Down:
            return TrackbarKey::Down;
        case Qt::Key_PageUp:
            return TrackbarKey::PageUp;
        case Qt::Key_PageDown:
            return TrackbarKey::PageDown;
        case Qt::Key_Home:
            return TrackbarKey::Home;
        case Qt::Key_End:
            return TrackbarKey::End;
        default:
            return std::nullopt;
    }
}

QSlider::TickPosition TicksOf(DWORD style) {
    // The order settles combined bits: TBS_NOTICKS beats TBS_BOTH, which beats TBS_TOP. TBS_LEFT
    // has the same bit as TBS_TOP, and Qt likewise treats above and left as one value, so this
    // serves vertical trackbars too.
    if (style & TBS_NOTICKS) {
        return QSlider::NoTicks;
    }
    if (style & TBS_BOTH) {
        return QSlider::TicksBothSides;
    }
    return (style & TBS_TOP) ? QSlider::TicksAbove : QSlider::TicksBelow;
}

}  // namespace

Trackbar::Trackbar(const ControlTemplate& control, QWidget* dialog)
    : QSlider((control.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, dialog),
      Window(this, Window::FromWidget(dialog), control.id),
      autoTicks_((control.style & TBS_AUTOTICKS) != 0) {
    // The minimum at the top of a vertical trackbar, as on the platform.
    setInvertedAppearance(orientation() == Qt::Vertical);
    setTickPosition(TicksOf(control.style));
    setTracking(true);
    pageRepeat_.setSingleShot(false);
    connect(&pageRepeat_, &QTimer::timeout, this, [this] { RepeatPage(); });
    connect(this, &QSlider::sliderMoved, this, [this](int position) {
        // The model is updated before the report, which reads the position from it.
        model_.SetPosition(position);
        Report(SB_THUMBTRACK);
    });
    connect(this, &QSlider::sliderReleased, this, [this] {
        Report(SB_THUMBPOSITION);
        Report(SB_ENDSCROLL);
    });
    // Replaces Qt's default range of 0 to 99 with the model's own.
    ShowModel();
}

LRESULT Trackbar::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    // Cases that break have changed the position or range and go on to ShowModel; the others
    // return their answer directly.
    switch (message) {
        case TBM_GETPOS:
            return model_.Position();
        case TBM_GETRANGEMIN:
            return model_.Minimum();
        case TBM_GETRANGEMAX:
            return model_.Maximum();
        case TBM_SETPOS:
            model_.SetPosition(static_cast<int>(lParam));
            break;
        case TBM_SETRANGE:
            // Both ends are packed into one value: 0x00640000 sets the range 0 to 100.
            model_.SetRange(LOWORD(static_cast<UINT_PTR>(lParam)),
                            HIWORD(static_cast<UINT_PTR>(lParam)));
            break;
        case TBM_SETRANGEMIN:
            model_.SetMinimum(static_cast<int>(lParam));
            break;
        case TBM_SETRANGEMAX:
            model_.SetMaximum(static_cast<int>(lParam));
            break;
        case TBM_GETPAGESIZE:
            return model_.PageSize();
        case TBM_SETPAGESIZE:
            return model_.SetPageSize(static_cast<int>(lParam));
        case TBM_GETLINESIZE:
            return model_.LineSize();
        case TBM_SETLINESIZE:
            return model_.SetLineSize(static_cast<int>(lParam));
        default:
            return HandleText(message, wParam, lParam);
    }
    // Qt repaints a changed slider on its own; without the redraw flag it still does.
    ShowModel();
    return 0;
}

// Asks the style where the thumb would be at `position`, without moving the slider.
QRect Trackbar::ThumbRectAt(int position) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.sliderPosition = position;
    option.sliderValue = position;
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

void Trackbar::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionSlider option;
    initStyleOption(&option);
    // Keeps the style from drawing its own focus mark; the platform's rectangle is drawn around
    // the whole control below.
    option.state &= ~QStyle::State_HasFocus;
    option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
    if (tickPosition() != NoTicks) {
        option.subControls |= QStyle::SC_SliderTickmarks;
    }
    painter.drawComplexControl(QStyle::CC_Slider, option);
    if (hasFocus()) {
        DrawFocusRectangle(painter, rect(), palette());
    }
}

void Trackbar::keyPressEvent(QKeyEvent* event) {
    const auto key = KeyOf(event->key());
    // Arrows on the numeric keypad carry KeypadModifier, so it is let through; Ctrl+Left, say, is
    // not handled here. Such keys go to QWidget rather than QSlider, which could move the slider
    // without the model.
    if (!key || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    Act(ActionForKey(*key));
}

void Trackbar::keyReleaseEvent(QKeyEvent* event) {
    // A held key can produce repeated releases; only the real one ends the scroll.
    if (!KeyOf(event->key()) || event->isAutoRepeat()) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    Report(SB_ENDSCROLL);
}

void Trackbar::wheelEvent(QWheelEvent* event) {
    const QPoint delta = event->angleDelta();
    wheelRemainder_ += delta.y() != 0 ? delta.y() : delta.x();
    // Fine-grained devices send parts of a notch, so the rest is carried over: three deltas of 50
    // add up to 150, giving one notch and leaving 30. Division truncates toward zero, so the other
    // direction works alike.
    const int notches = wheelRemainder_ / kWheelNotch;
    wheelRemainder_ -= notches * kWheelNotch;
    // Away from the user moves toward the minimum: up on a vertical trackbar.
    const TrackbarAction action = notches > 0 ? TrackbarAction::LineUp : TrackbarAction::LineDown;
    // One notch makes three line actions, each reported by itself, followed by a single
    // SB_ENDSCROLL.
    for (int line = 0; line < std::abs(notches) * kWheelLines; ++line) {
        Act(action);
    }
    if (notches != 0) {
        Report(SB_ENDSCROLL);
    }
    event->accept();
}

void Trackbar::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->accept();
        return;
    }
    const QPoint point = event->position().toPoint();
    if (ThumbRect().contains(point)) {
        // From here QSlider runs the drag, and its signals bring the moves back to the handlers
        // connected in the constructor.
        QSlider::mousePressEvent(event);
        return;
    }
    event->accept();
    const auto action = PageToward(point);
    if (!action) {
        return;
    }
    // Tells the move and release handlers that this press is a page click, which QSlider has not
    // seen and must not finish.
    paging_ = true;
    pagePoint_ = point;
    Act(*action);
    pageRepeat_.start(kFirstRepeatMs);
}

void Trackbar::mouseMoveEvent(QMouseEvent* event) {
    if (paging_) {
        // Only the target changes here; the paging itself happens on the timer.
        pagePoint_ = event->position().toPoint();
        event->accept();
        return;
    }
    QSlider::mouseMoveEvent(event);
}

void Trackbar::mouseReleaseEvent(QMouseEvent* event) {
    if (paging_) {
        // Releasing another button during a page click is swallowed and does not stop the paging.
        if (event->button() == Qt::LeftButton) {
            paging_ = false;
            pageRepeat_.stop();
            Report(SB_ENDSCROLL);
        }
        event->accept();
        return;
    }
    QSlider::mouseReleaseEvent(event);
}

void Trackbar::RepeatPage() {
    // The timer starts with the longer pause, so pages come at about 0, 500, 600 and 700 ms. It
    // keeps running when there is nothing to do, so paging can resume if the pointer moves off the
    // thumb.
    pageRepeat_.setInterval(kRepeatMs);
    // A held click pages on until the thumb reaches the pointer.
    const auto action = PageToward(pagePoint_);
    if (action) {
        Act(*action);
    }
}

std::optional<TrackbarAction> Trackbar::PageToward(const QPoint& point) const {
    const QRect thumb = ThumbRect();
    if (thumb.contains(point)) {
        return std::nullopt;
    }
    // The minimum is at the left, or at the top of a vertical trackbar.
    const bool towardMinimum =
        orientation() == Qt::Horizontal ? point.x() < thumb.left() : point.y() < thumb.top();
    // At the end of the range there is nothing left to page, so a click there sends no scroll
    // message.
    if (towardMinimum ? model_.Position() == model_.Minimum()
                      : model_.Position() == model_.Maximum()) {
        return std::nullopt;
    }
    return towardMinimum ? TrackbarAction::PageUp : TrackbarAction::PageDown;
}

void Trackbar::Act(TrackbarAction action) {
    const WORD code = model_.Apply(action);
    ShowModel();
    // Reported last, so a dialog that asks for the position while handling the message gets the
    // new one. The report is sent even if the position did not change, as with a line up at the
    // minimum.
    Report(code);
}

void Trackbar::Report(WORD code) {
    // The position goes with the thumb codes only, as on the platform.
    const bool thumb = code == SB_THUMBTRACK || code == SB_THUMBPOSITION;
    // Only the low 16 bits fit: position 70000 arrives as 4464, while TBM_GETPOS returns it whole.
    const WORD position = thumb ? static_cast<WORD>(model_.Position()) : 0;
    const UINT message = orientation() == Qt::Vertical ? WM_VSCROLL : WM_HSCROLL;
    // The code is the low word and the position the high word; the handle tells the dialog which
    // trackbar moved.
    Dialog()->Notify(message, MAKEWPARAM(code, position), reinterpret_cast<LPARAM>(Handle()));
}

void Trackbar::ShowModel() {
    // While the thumb is held, setValue can emit sliderMoved, which would come back as another
    // SB_THUMBTRACK report.
    const QSignalBlocker quiet(this);
    // The range must precede the value, because QSlider clamps a value to its current range: 150
    // set under 0 to 99 would become 99.
    setRange(model_.Minimum(), model_.Maximum());
    setSingleStep(model_.LineSize());
    setPageStep(model_.PageSize());
    // A tick at every position with TBS_AUTOTICKS, else at both ends only, as the platform.
    const std::int64_t range = std::int64_t{model_.Maximum()} - model_.Minimum();
    // The difference is taken in 64 bits because two int ends can lie further apart than an int
    // holds. The lower bound of 1 covers an empty range, as an interval of 0 would let Qt choose
    // the spacing.
    setTickInterval(autoTicks_ ? 1
                               : static_cast<int>(std::clamp<std::int64_t>(range, 1, INT32_MAX)));
    setValue(model_.Position());
}

}  // namespace user
