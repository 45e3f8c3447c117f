/*
 * Drives Qt widgets known by their HWND the way a user would, and reads back what they show.
 * WidgetOf turns a handle into a widget; clicks and key strokes then go through the native window
 * of its top level, while wheel turns, drops and typed text are sent to the widget as events. A
 * modal window keeps its opener waiting, so the work for it is queued beforehand and an
 * application-wide event filter runs it inside the window's own loop. A target that cannot be
 * found comes back as false, null or an empty result, which leaves the verdict to the test.
 */
#include "tests/user_driver/user_driver.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "platform/user/key_message.h"
#include "platform/user/message_box.h"
#include "platform/user/rect_conversion.h"
#include "platform/user/widget_of.h"

namespace user::test {

namespace {

// Waits this long at most for a modal window to be exposed and active.
constexpr int kShowTimeoutMs = 2000;

// Pairs modal windows with queued actions, first shown with first queued. A modal window that
// appears while the queue is empty is left alone.
class ModalWatcher final : public QObject {
public:
    // The filter is installed on qApp at the first call, so the application object must exist by
    // then. The watcher is never deleted and thus has no place in the order of destruction at
    // exit.
    static ModalWatcher& Instance() {
        static ModalWatcher* const watcher = [] {
            auto* created = new ModalWatcher();
            qApp->installEventFilter(created);
            return created;
        }();
        return *watcher;
    }

    void Queue(std::function<void()> action) { actions_.push_back(std::move(action)); }
    // Drops the actions still waiting for a window. One already taken by a shown window sits in
    // that window's timer and still runs.
    void Forget() { actions_.clear(); }

protected:
    // Both paths return false, so the Show event goes on to the window as if no filter were there.
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* widget = qobject_cast<QWidget*>(watched);
        // Child widgets get Show events too, so the widget must be a window of its own as well as
        // modal before an action is spent on it.
        if (event->type() != QEvent::Show || widget == nullptr || !widget->isWindow() ||
            !widget->isModal() || actions_.empty()) {
            return false;
        }
        // The action leaves the queue before it is scheduled. If it opens a second modal window
        // while it runs, that window takes the next entry and not this one again.
        auto action = std::move(actions_.front());
        actions_.pop_front();
        // Run from the window's own modal loop, once it can take input.
        QTimer::singleShot(0, widget, [widget, action = std::move(action)] {
            // The window is also the timer's context object: if it is destroyed before the timer
            // fires, the callback is dropped, so the pointer is valid on entry. A timeout is just
            // reported and the action still runs, which lets the test fail on its own checks.
            if (!QTest::qWaitForWindowExposed(widget, kShowTimeoutMs)) {
                std::fprintf(stderr, "test input: the modal window was never exposed\n");
            }
            // Key input depends on an active window with a focused widget, so activation is waited
            // for and not merely requested.
            if (!widget->isActiveWindow()) {
                widget->activateWindow();
                if (!QTest::qWaitForWindowActive(widget, kShowTimeoutMs)) {
                    std::fprintf(stderr, "test input: the modal window never became active\n");
                }
            }
            action();
        });
        return false;
    }

private:
    std::deque<std::function<void()>> actions_;
};

// A trackbar's range and position, as its messages tell them.
struct TrackbarPositions {
    int minimum;
    int maximum;
    int position;
};

// Asks through the messages a program would use, so the driver works from the same numbers that a
// dialog handler can read.
TrackbarPositions PositionsOf(HWND trackbar) {
    const auto ask = [trackbar](UINT message) {
        return static_cast<int>(SendMessageA(trackbar, message, 0, 0));
    };
    return {ask(TBM_GETRANGEMIN), ask(TBM_GETRANGEMAX), ask(TBM_GETPOS)};
}

// The room a caption takes in `widget`'s font, with & shown as a mnemonic.
QSizeF CaptionSize(const QWidget& widget, const QString& text) {
    // The size covers line breaks in the text, so a caption of two lines needs the height of both.
    return QFontMetricsF(widget.font()).size(Qt::TextShowMnemonic, text);
}

// The text area the style gives a button of `kind` (SE_CheckBoxContents,
// SE_PushButtonContents).
QSizeF ButtonTextArea(const QAbstractButton& button, QStyle::SubElement kind) {
    // initFrom copies the widget's state, rectangle and font metrics but not its caption, so the
    // text is set by hand before the style is asked.
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    return button.style()->subElementRect(kind, &option, &button).size();
}

// Needed and given, in that order; nullopt for a control that shows no caption.
std::optional<std::pair<QSizeF, QSizeF>> CaptionRoomOf(const QWidget& widget) {
    // The flags follow the label's own settings: & marks a mnemonic just when the label has a
    // buddy and is plain text otherwise.
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        const QRectF area = label->contentsRect();
        const int flags = static_cast<int>(label->alignment()) |
                          (label->wordWrap() ? Qt::TextWordWrap : 0) |
                          (label->buddy() != nullptr ? Qt::TextShowMnemonic : 0);
        // With word wrap the text is broken to the width of the area, so a caption that is too
        // long shows up as extra height. Without wrap it shows up as extra width.
        const QSizeF needed =
            QFontMetricsF(label->font()).boundingRect(area, flags, label->text()).size();
        return std::pair{needed, area.size()};
    }
    // Of the button classes, check boxes and push buttons are measured here; a different kind
    // falls through to nullopt.
    if (const auto* box = qobject_cast<const QCheckBox*>(&widget)) {
        return std::pair{CaptionSize(*box, box->text()),
                         ButtonTextArea(*box, QStyle::SE_CheckBoxContents)};
    }
    if (const auto* button = qobject_cast<const QPushButton*>(&widget)) {
        return std::pair{CaptionSize(*button, button->text()),
                         ButtonTextArea(*button, QStyle::SE_PushButtonContents)};
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        // The title sits one average character in from the left, half of one either side of
        // it clear of the frame, and must end before the frame's right edge.
        const int indent = group->fontMetrics().averageCharWidth();
        const QSizeF text = CaptionSize(*group, group->title());
        // With a title 60 wide, an indent of 6 and a group 100 wide, 66 is needed and 100 - 12 =
        // 88 is given.
        return std::pair{QSizeF(text.width() + indent, text.height()),
                         QSizeF(group->width() - 2 * indent, group->height())};
    }
    return std::nullopt;
}

// The window input goes to: an open popup menu, the innermost modal window, the active one.
QWidget* InputWindow() {
    // The order matters: a menu opened from a modal dialog has the input while the dialog is still
    // the active modal widget.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        return modal;
    }
    // This may be null, which SendKeyClick answers with false.
    return QApplication::activeWindow();
}

// Mouse input goes through the native window, as the window system delivers it: Qt then finds
// the widget under the pointer, honours modality and moves the focus.
bool ClickWidget(QWidget* widget, const QPoint& point, Qt::MouseButton button) {
    // The native window exists only once the top level has been created, so visibility and handle
    // are both checked before anything is sent.
    if (widget == nullptr || !widget->isVisible() || widget->window()->windowHandle() == nullptr) {
        return false;
    }
    QWidget* window = widget->window();
    // The point is given relative to the widget and has to be moved into the coordinates of its
    // top level. The result true says that the click was sent, not that the widget took it: Qt may
    // withhold it from a window blocked by a modal one.
    QTest::mouseClick(window->windowHandle(), button, {}, widget->mapTo(window, point));
    return true;
}

// The native window of `widget`'s top-level window and `point` of the widget in its
// coordinates; null when the widget is gone or hidden.
QWindow* NativeOf(QWidget* widget, const QPoint& point, QPoint& inWindow) {
    // On this path inWindow is left as it was, so a caller must test the returned window before
    // using the point.
    if (widget == nullptr || !widget->isVisible() || widget->window()->windowHandle() == nullptr) {
        return nullptr;
    }
    inWindow = widget->mapTo(widget->window(), point);
    return widget->window()->windowHandle();
}

// Keys go through the native window too, to the widget with the focus; QTest presses each
// modifier key before the key and releases it after.
bool SendKeyClick(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (window == nullptr || !window->isVisible() || window->windowHandle() == nullptr) {
        return false;
    }
    // The key is addressed to the window and not to a control, so what has the focus there decides
    // who receives it.
    QTest::keyClick(window->windowHandle(), key, modifiers);
    return true;
}

std::string Utf8(const QString& text) {
    return text.toStdString();
}

// Gives a caption as it appears on screen. The text is cut at the first tab, and each & that has a
// character after it is dropped while that character is kept. So "&Save\tCtrl+S" becomes "Save",
// "A && B" becomes "A & B", and a lone & at the very end stays.
QString WithoutMarkers(const QString& text) {
    QString shown = text.section(QLatin1Char('\t'), 0, 0);
    QString result;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        if (shown[i] == QLatin1Char('&') && i + 1 < shown.size()) {
            // Skipping to the next character here, and appending it unseen, is what makes && give
            // one & instead of none.
            ++i;
        }
        result.append(shown[i]);
    }
    return result;
}

// Null when the innermost modal window is something else, for example a dialog that has opened no
// box.
QMessageBox* OpenMessageBox() {
    return qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
}

// Null for a popup that is not a menu, such as a list of completions.
QMenu* OpenMenu() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

// As the window manager's close button asks a window to close.
bool CloseTopLevel(QWidget* widget) {
    if (widget == nullptr || !widget->isWindow() || widget->windowHandle() == nullptr) {
        return false;
    }
    // The answer to the close request is not looked at: true means that the window was asked, and
    // it may still refuse.
    widget->windowHandle()->close();
    return true;
}

QString FromUtf8(std::string_view text) {
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The shown chooser, also while a box over it has the input.
QFileDialog* OpenFileDialog() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* chooser = qobject_cast<QFileDialog*>(window); chooser && chooser->isVisible()) {
            return chooser;
        }
    }
    return nullptr;
}

// The parts of QFileDialog's own widgets a user works with, by the names Qt gives them.
QLineEdit* NameField(const QFileDialog& chooser) {
    // Null when the chooser has no child of that name. ChooseFile then gives up, and
    // ActiveFileDialog leaves the file name empty.
    return chooser.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
}

QPushButton* ChooserButton(const QFileDialog& chooser, QDialogButtonBox::StandardButton which) {
    const auto* buttons = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    // The box may exist without the wanted button, and button() gives null then as well, so
    // callers have one case to check.
    return buttons == nullptr ? nullptr : buttons->button(which);
}

// Drags `urls` over the middle of the window from outside and drops them there.
bool Drop(HWND window, const QList<QUrl>& urls) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr || !widget->isVisible()) {
        return false;
    }
    // The events hold a pointer to this object. It can live on the stack because sendEvent returns
    // after the handlers have run.
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = widget->rect().center();
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
    // A refused drag ends here, as it does for a user: a window that does not accept the enter
    // event is never offered the drop.
    if (!enter.isAccepted()) {
        return false;
    }
    QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
    QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &drop);
    // Lets work that the drop handler posted finish, so the caller sees its effects on return.
    ProcessEvents();
    return drop.isAccepted();
}

// Each character as a key press that carries it, as a keyboard with that letter sends it:
// QTest types Latin-1 only.
void TypeText(QWidget* widget, const QString& text) {
    // Goes by code points and not by QChar, so a character outside the basic plane, which takes
    // two QChars, arrives whole in one key press.
    for (const char32_t codePoint : text.toUcs4()) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
            // The text of the event is what an edit field inserts. The unknown key code keeps it
            // from matching a shortcut or an editing key.
            QKeyEvent key(type, Qt::Key_unknown, Qt::NoModifier, character);
            QApplication::sendEvent(widget, &key);
        }
    }
}

}  // namespace

// Must run before the application object is created, since Qt chooses its platform plugin then.
void UseHeadlessDefaults() {
    // The final 0 means that a value already in the environment wins, which is how a run can be
    // given a real display.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        // Qt wants a private runtime folder; a missing one only costs a warning, so any
        // failure here is ignored.
        std::error_code ignored;
        // The user id in the name keeps users who share one temporary folder apart.
        const auto folder = std::filesystem::temp_directory_path(ignored) /
                            ("user-test-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(folder, ignored);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    }
}

// Call this before the code that opens the window: that call returns once the window has closed,
// which is too late. Several calls queue up and serve successive modal windows in order.
void OnNextModalWindow(std::function<void()> action) {
    ModalWatcher::Instance().Queue(std::move(action));
}

// The queue lasts as long as the program, so an action left over from one test would otherwise run
// in the first modal window of a later one.
void ForgetModalWindowActions() {
    ModalWatcher::Instance().Forget();
}

HWND ActiveDialog() {
    return InnermostModalDialog();
}

void ProcessEvents() {
    // Twice: a paint may post more work (deferred deletes, queued notifications).
    for (int round = 0; round < 2; ++round) {
        // Posted events go out first; processEvents then also handles timers and what the window
        // system sent.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

bool Click(HWND control) {
    QWidget* widget = WidgetOf(control);
    // The null check comes here, ahead of the one in ClickWidget, because rect() is read to build
    // the argument.
    return widget != nullptr && ClickWidget(widget, widget->rect().center(), Qt::LeftButton);
}

bool ClickAt(HWND window, int x, int y) {
    return ClickWidget(WidgetOf(window), QPoint(x, y), Qt::LeftButton);
}

bool RightClickAt(HWND window, int x, int y) {
    return ClickWidget(WidgetOf(window), QPoint(x, y), Qt::RightButton);
}

// Drags the thumb through each position between the current one and the target, so that the bar
// can report them one by one. A target equal to the current position leaves just a press and a
// release.
bool DragThumb(HWND trackbar, int position) {
    QWidget* bar = WidgetOf(trackbar);
    const std::optional<QRect> thumb = ThumbRect(trackbar);
    // The thumb is tested first, and bar is used only when there is one.
    if (!thumb || !bar->isVisible() || bar->window()->windowHandle() == nullptr) {
        return false;
    }
    const TrackbarPositions positions = PositionsOf(trackbar);
    QWidget* window = bar->window();
    QWindow* native = window->windowHandle();
    // A target beyond the range stops at its end: 60 on a bar of 2..50 drags to 50.
    const int target = std::clamp(position, positions.minimum, positions.maximum);
    // The thumb is held at its centre, and the same offset is added to each later thumb position.
    // The pointer therefore stays at the spot where it took hold, and the thumb does not jump.
    const QPoint offset = thumb->center() - thumb->topLeft();
    QPoint pointer = bar->mapTo(window, thumb->center());
    QTest::mousePress(native, Qt::LeftButton, {}, pointer);
    // From 20 to 25 the step is 1 and the values are 21, 22, 23, 24 and 25. From 20 to 18 it is -1
    // and they are 19 and 18.
    const int step = target >= positions.position ? 1 : -1;
    for (int value = positions.position; value != target;) {
        value += step;
        const QPoint next = bar->mapTo(window, ThumbRectAt(trackbar, value)->topLeft() + offset);
        // On a short bar neighbouring positions can fall on the same pixel. The pointer would not
        // move then, so no event is sent.
        if (next != pointer) {
            pointer = next;
            QTest::mouseMove(native, pointer);
        }
    }
    // Released where the last move ended, so the release itself does not shift the thumb.
    QTest::mouseRelease(native, Qt::LeftButton, {}, pointer);
    return true;
}

bool DoubleClickAt(HWND window, int x, int y) {
    QPoint at;
    QWindow* native = NativeOf(WidgetOf(window), QPoint(x, y), at);
    if (native == nullptr) {
        return false;
    }
    QTest::mouseDClick(native, Qt::LeftButton, {}, at);
    return true;
}

bool MoveMouseTo(HWND window, int x, int y) {
    QPoint at;
    QWindow* native = NativeOf(WidgetOf(window), QPoint(x, y), at);
    if (native == nullptr) {
        return false;
    }
    QTest::mouseMove(native, at);
    return true;
}

// Presses at one point, moves to the other in equal steps and releases there. Both points are
// relative to the window given.
bool Drag(HWND window, POINT from, POINT to, int steps) {
    QWidget* widget = WidgetOf(window);
    QPoint start;
    QWindow* native = NativeOf(widget, QPoint(from.x, from.y), start);
    // At least one step is required, since the loop divides by the number of steps.
    if (native == nullptr || steps < 1) {
        return false;
    }
    QTest::mousePress(native, Qt::LeftButton, {}, start);
    const QPoint end = widget->mapTo(widget->window(), QPoint(to.x, to.y));
    for (int step = 1; step <= steps; ++step) {
        // Each point is worked out from the start and not from the previous point, so rounding
        // does not add up and the last move lands exactly on the end: a distance of 100 in 4 steps
        // gives 25, 50, 75 and 100.
        QTest::mouseMove(native, start + (end - start) * step / steps);
    }
    QTest::mouseRelease(native, Qt::LeftButton, {}, end);
    return true;
}

// Clicks the channel beside the thumb, at the place where the thumb's centre would be if the bar
// stood at the chosen end.
bool ClickChannel(HWND trackbar, ChannelSide side) {
    const std::optional<QRect> thumb = ThumbRect(trackbar);
    if (!thumb) {
        return false;
    }
    const TrackbarPositions positions = PositionsOf(trackbar);
    const int end = side == ChannelSide::TowardMinimum ? positions.minimum : positions.maximum;
    const QPoint point = ThumbRectAt(trackbar, end)->center();
    // When the thumb is at or close to that end, the point lies on the thumb and a click would
    // grab it instead of paging, so nothing is sent.
    if (thumb->contains(point)) {
        return false;
    }
    return ClickWidget(WidgetOf(trackbar), point, Qt::LeftButton);
}

// A positive count turns the wheel away from the user, a negative one toward the user.
bool Wheel(HWND control, int notches) {
    QWidget* widget = WidgetOf(control);
    if (widget == nullptr || !widget->isVisible()) {
        return false;
    }
    const QPointF at = widget->rect().center();
    // Qt counts 120 units to a notch, and the whole turn travels in one event: -2 notches make a
    // single event of -240.
    QWheelEvent wheel(at, widget->mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &wheel);
    return true;
}

namespace {

struct Stroke {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Maps the driver's key names to what Qt reports for the real key. The switch has no default, so a
// compiler that checks enum switches can point out a key added without a case.
Stroke StrokeOf(Key key) {
    return [key]() -> Stroke {
        switch (key) {
            case Key::Enter:
                return {Qt::Key_Return, {}};
            case Key::KeypadEnter:
                // Qt tells the two Enter keys apart: Key_Return is the main one, and Key_Enter
                // with the keypad modifier is the one on the number pad.
                return {Qt::Key_Enter, Qt::KeypadModifier};
            case Key::Escape:
                return {Qt::Key_Escape, {}};
            case Key::Space:
                return {Qt::Key_Space, {}};
            case Key::Tab:
                return {Qt::Key_Tab, {}};
            case Key::ShiftTab:
                // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
                return {Qt::Key_Backtab, Qt::ShiftModifier};
            case Key::Left:
                return {Qt::Key_Left, {}};
            case Key::Right:
                return {Qt::Key_Right, {}};
            case Key::Up:
                return {Qt::Key_Up, {}};
            case Key::Down:
                return {Qt::Key_Down, {}};
            case Key::PageUp:
                return {Qt::Key_PageUp, {}};
            case Key::PageDown:
                return {Qt::Key_PageDown, {}};
            case Key::Home:
                return {Qt::Key_Home, {}};
            case Key::End:
                return {Qt::Key_End, {}};
            case Key::AltSpace:
                return {Qt::Key_Space, Qt::AltModifier};
            case Key::AltF4:
                return {Qt::Key_F4, Qt::AltModifier};
            case Key::CtrlO:
                return {Qt::Key_O, Qt::ControlModifier};
            case Key::CtrlS:
                return {Qt::Key_S, Qt::ControlModifier};
            case Key::F9:
                return {Qt::Key_F9, {}};
        }
        // Reached by a value that is none of the listed keys.
        return {Qt::Key_unknown, {}};
    }();
}

}  // namespace

// Sends the key where a user's typing would go at this moment: an open popup, else the innermost
// modal window, else the active window.
bool PressKey(Key key) {
    const Stroke stroke = StrokeOf(key);
    return SendKeyClick(InputWindow(), stroke.key, stroke.modifiers);
}

bool PressKeyIn(HWND window, Key key) {
    const QWidget* widget = WidgetOf(window);
    const Stroke stroke = StrokeOf(key);
    // The handle may name a control, but the key goes to its top-level window and from there to
    // the focused widget, which can be a different control.
    return widget != nullptr && SendKeyClick(widget->window(), stroke.key, stroke.modifiers);
}

namespace {

bool SendKeyChord(QWidget* window, WORD virtualKey, unsigned modifiers) {
    const int key = QtKeyOf(virtualKey);
    // A virtual key without a Qt counterpart is refused before anything is sent.
    if (key == Qt::Key_unknown) {
        return false;
    }
    // The modifier bits are carried over one at a time, so kControl | kShift holds both keys. Bits
    // other than these three are ignored.
    Qt::KeyboardModifiers held;
    held.setFlag(Qt::ShiftModifier, (modifiers & kShift) != 0);
    held.setFlag(Qt::ControlModifier, (modifiers & kControl) != 0);
    held.setFlag(Qt::AltModifier, (modifiers & kAlt) != 0);
    return SendKeyClick(window, static_cast<Qt::Key>(key), held);
}

}  // namespace

bool PressKeyChord(WORD virtualKey, unsigned modifiers) {
    return SendKeyChord(InputWindow(), virtualKey, modifiers);
}

bool PressKeyChordIn(HWND window, WORD virtualKey, unsigned modifiers) {
    const QWidget* widget = WidgetOf(window);
    return widget != nullptr && SendKeyChord(widget->window(), virtualKey, modifiers);
}

bool CloseWindow(HWND window) {
    return CloseTopLevel(WidgetOf(window));
}

bool ResizeWindow(HWND window, int width, int height) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr || !widget->isWindow() || !widget->isVisible() ||
        widget->windowHandle() == nullptr) {
        return false;
    }
    // The size is set on the native window, so the widget learns of it through a resize event;
    // processing events then lets its layout settle before the return.
    widget->windowHandle()->resize(width, height);
    ProcessEvents();
    return true;
}

// The title has to match exactly, and the first window that fits is returned. Null means that the
// owner has no such window.
HWND OwnedWindow(HWND owner, std::string_view titleUtf8) {
    const QString title =
        QString::fromUtf8(titleUtf8.data(), static_cast<qsizetype>(titleUtf8.size()));
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Qt's list can hold top-level widgets that have no handle, and these are passed over.
        const HWND window = HandleOf(widget);
        if (window != nullptr && GetWindow(window, GW_OWNER) == owner &&
            widget->windowTitle() == title) {
            return window;
        }
    }
    return nullptr;
}

// Answers which window a window manager would keep this one above. That needs more than a
// transient parent in Qt, because the kind of window decides whether the link is passed on.
HWND TransientFor(HWND window) {
    const QWidget* widget = WidgetOf(window);
    const QWindow* native =
        widget != nullptr && widget->isWindow() ? widget->windowHandle() : nullptr;
    if (native == nullptr || native->transientParent() == nullptr) {
        return nullptr;
    }
    // The kinds Qt's X11 platform writes WM_TRANSIENT_FOR for; the others it leaves unmarked.
    switch (native->type()) {
        case Qt::Dialog:
        case Qt::Sheet:
        case Qt::Tool:
        case Qt::SplashScreen:
        case Qt::ToolTip:
        case Qt::Drawer:
        case Qt::Popup:
            break;
        // An ordinary Qt::Window ends here, and gets null even though Qt knows a transient parent
        // for it.
        default:
            return nullptr;
    }
    // The parent is known as a QWindow, which does not lead back to its widget, so the top-level
    // widgets are searched for the one that owns it.
    for (const QWidget* candidate : QApplication::topLevelWidgets()) {
        if (candidate->windowHandle() == native->transientParent()) {
            return HandleOf(candidate);
        }
    }
    return nullptr;
}

bool SetMinimized(HWND window, bool minimized) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr || !widget->isWindow()) {
        return false;
    }
    // Just the minimized flag changes, so a maximized window keeps that state and has it again
    // when restored.
    widget->setWindowState(minimized ? widget->windowState() | Qt::WindowMinimized
                                     : widget->windowState() & ~Qt::WindowMinimized);
    widget->update();
    ProcessEvents();
    return true;
}

WindowState State(HWND window) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr) {
        return {};
    }
    WindowState state;
    // Set past the null check, so a handle without a widget is told apart from a control that is
    // merely hidden or empty.
    state.exists = true;
    state.text = Utf8(TextOf(window));
    state.visible = widget->isVisible();
    state.enabled = IsWindowEnabled(window) != FALSE;
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        // A plain push button is not checkable and reads as unchecked.
        state.checked = button->isCheckable() && button->isChecked();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        state.isDefault = button->isDefault();
    }
    state.focused = widget == QApplication::focusWidget();
    // Relative to the parent for a control and to the screen for a top-level window, as Qt defines
    // geometry().
    state.geometry = ToRect(widget->geometry());
    // These fields describe window decoration and keep their initial values for a child control.
    if (widget->isWindow()) {
        // Equal minimum and maximum sizes leave a user no room to resize.
        state.resizable = widget->minimumSize() != widget->maximumSize();
        state.minimizeBox = widget->windowFlags().testFlag(Qt::WindowMinimizeButtonHint);
        state.maximizeBox = widget->windowFlags().testFlag(Qt::WindowMaximizeButtonHint);
    }
    return state;
}

Grab GrabClient(HWND window) {
    // Pending paints are carried out first, so the picture shows the current state.
    // GrabClientUnpainted skips this and takes what has been drawn so far.
    ProcessEvents();
    return GrabClientUnpainted(window);
}

Grab GrabClientUnpainted(HWND window) {
    QWidget* widget = WidgetOf(window);
    if (widget == nullptr || !widget->isVisible()) {
        return {};
    }
    QWidget* top = widget->window();
    const QPoint corner = widget->mapTo(top, QPoint(0, 0));
    // The shot shows the whole top-level window; the part that belongs to the widget is cut out
    // below.
    const QPixmap shot = top->screen()->grabWindow(top->winId());
    // The shot is measured in device pixels and the widget in logical ones. At a ratio of 2, a
    // widget of 100 by 50 at (10, 20) is the area of 200 by 100 at (20, 40), and the returned
    // width and height are the larger numbers.
    const qreal ratio = shot.devicePixelRatio();
    const QRect area(QPointF(corner * ratio).toPoint(), QSizeF(widget->size() * ratio).toSize());
    const QImage image = shot.toImage().copy(area).convertToFormat(QImage::Format_RGBX8888);
    Grab grab;
    grab.width = image.width();
    grab.height = image.height();
    grab.pixels.reserve(static_cast<std::size_t>(grab.width) *
                        static_cast<std::size_t>(grab.height));
    for (int y = 0; y < image.height(); ++y) {
        // RGBX8888 stores the bytes red, green, blue and filler. Read as one little-endian number
        // they have red lowest, which is the layout of a COLORREF.
        const auto* line = reinterpret_cast<const COLORREF*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The mask clears the filler byte, so a pixel compares equal to a value made by RGB().
            // Rows follow one another, so the pixel at (x, y) is at index y * width + x.
            grab.pixels.push_back(line[x] & 0x00FFFFFF);
        }
    }
    return grab;
}

RECT WorkArea() {
    return ToRect(QGuiApplication::primaryScreen()->availableGeometry());
}

bool BusyCursorShown() {
    const QCursor* cursor = QApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

// Reports needed and given room without judging them. Only direct children are measured, so a
// control nested inside another one is not in the list.
std::vector<CaptionRoom> MeasureCaptions(HWND dialog) {
    QWidget* widget = WidgetOf(dialog);
    if (widget == nullptr) {
        return {};
    }
    std::vector<CaptionRoom> rooms;
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const HWND control = HandleOf(child);
        const QString text = TextOf(control);
        if (control == nullptr || text.isEmpty()) {
            continue;
        }
        // Controls that have text but no caption, such as an edit field, yield nullopt and are
        // left out.
        if (const auto room = CaptionRoomOf(*child)) {
            const auto& [needed, given] = *room;
            rooms.push_back(CaptionRoom{GetDlgCtrlID(control), Utf8(text), needed.width(),
                                        needed.height(), given.width(), given.height()});
        }
    }
    return rooms;
}

MessageBoxState ActiveMessageBox() {
    const QMessageBox* box = OpenMessageBox();
    if (box == nullptr) {
        return {};
    }
    QList<QAbstractButton*> buttons = box->buttons();
    const auto result = [box](QAbstractButton* button) {
        return ResultOf(box->standardButton(button));
    };
    // Sorted by the result each button gives, so the order does not depend on how the style
    // arranges buttons on the platform at hand.
    std::ranges::sort(buttons, {}, result);
    MessageBoxState state{true, Utf8(box->text()),      Utf8(box->windowTitle()), {},
                          {},   IconTypeOf(box->icon())};
    for (QAbstractButton* button : buttons) {
        state.buttons.push_back(result(button));
        // Filled in the same pass as the results, so both lists share their indices.
        state.buttonTexts.push_back(Utf8(WithoutMarkers(button->text())));
    }
    return state;
}

bool PressMessageBoxButton(int button) {
    QMessageBox* box = OpenMessageBox();
    const QMessageBox::StandardButton which = ButtonOf(button);
    // A value with no matching button, or a button that this box does not have, ends as null and
    // so as false.
    QAbstractButton* pressed =
        box == nullptr || which == QMessageBox::NoButton ? nullptr : box->button(which);
    return pressed != nullptr && ClickWidget(pressed, pressed->rect().center(), Qt::LeftButton);
}

bool PressMessageBoxOk() {
    return PressMessageBoxButton(IDOK);
}

bool CloseMessageBox() {
    // With no box open the null pointer goes through to CloseTopLevel, which returns false.
    return CloseTopLevel(OpenMessageBox());
}

// Returns at once; shown and pressed are written later, when the box appears, so both must outlive
// it. pressed may be null if the caller does not need to know.
void AnswerNextMessageBox(MessageBoxState& shown, int button, bool* pressed) {
    OnNextModalWindow([&shown, button, pressed] {
        // Read before the click, because pressing the button closes the box.
        shown = ActiveMessageBox();
        const bool clicked = PressMessageBoxButton(button);
        if (pressed != nullptr) {
            *pressed = clicked;
        }
    });
}

void AnswerNextMessageBox(MessageBoxState& shown, bool* pressed) {
    AnswerNextMessageBox(shown, IDOK, pressed);
}

std::vector<std::string> OpenMenuItems() {
    std::vector<std::string> items;
    for (const MenuItemState& item : OpenMenuItemStates()) {
        // An item with a key is given as its text, a tab and the key text; a separator comes out
        // as an empty string.
        items.push_back(item.keyText.empty() ? item.text : item.text + '\t' + item.keyText);
    }
    return items;
}

std::vector<MenuItemState> OpenMenuItemStates() {
    std::vector<MenuItemState> items;
    if (const QMenu* menu = OpenMenu()) {
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator()) {
                // A separator takes a blank entry, so indices match the order of the open menu.
                items.emplace_back();
                continue;
            }
            // QMenu shows what follows a tab in the key column at the item's right.
            const QString text = action->text();
            // "&Open\tCtrl+O" is split into "&Open" and "Ctrl+O". The & stays in, so a test can
            // check the mnemonic.
            items.push_back({Utf8(text.section(QLatin1Char('\t'), 0, 0)),
                             Utf8(text.section(QLatin1Char('\t'), 1)), action->isEnabled(),
                             action->isChecked()});
        }
    }
    return items;
}

// The text is compared as the user sees it, without & and key text: "Open" finds "&Open\tCtrl+O".
// The first match is clicked.
bool ChooseMenuItem(std::string_view textUtf8) {
    QMenu* menu = OpenMenu();
    if (menu == nullptr) {
        return false;
    }
    const QString wanted = FromUtf8(textUtf8);
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && WithoutMarkers(action->text()) == wanted) {
            // Read before the click, since the command may change the action or remove it. A
            // disabled item is clicked all the same, but the result is false.
            const bool available = action->isEnabled();
            const bool clicked =
                ClickWidget(menu, menu->actionGeometry(action).center(), Qt::LeftButton);
            // The command is delivered once the menu has closed.
            ProcessEvents();
            return clicked && available;
        }
    }
    return false;
}

bool DropUrls(HWND window, const std::vector<std::string>& urlsUtf8) {
    QList<QUrl> urls;
    for (const std::string& url : urlsUtf8) {
        // The text is parsed as a URL, so a scheme other than file can be dropped too.
        urls.append(QUrl(FromUtf8(url)));
    }
    return Drop(window, urls);
}

bool DropFiles(HWND window, const std::vector<std::string>& pathsUtf8) {
    QList<QUrl> urls;
    for (const std::string& path : pathsUtf8) {
        // Builds the URL from a path, so a character such as # remains part of the file name and
        // does not begin a fragment.
        urls.append(QUrl::fromLocalFile(FromUtf8(path)));
    }
    return Drop(window, urls);
}

// Finds the chooser even while a box lies over it. Without a visible chooser the default state
// comes back, with shown not set.
FileDialogState ActiveFileDialog() {
    const QFileDialog* chooser = OpenFileDialog();
    if (chooser == nullptr) {
        return {};
    }
    FileDialogState state;
    state.shown = true;
    state.save = chooser->acceptMode() == QFileDialog::AcceptSave;
    state.title = Utf8(chooser->windowTitle());
    state.folder = Utf8(chooser->directory().absolutePath());
    if (const QLineEdit* name = NameField(*chooser)) {
        state.fileName = Utf8(name->text());
    }
    if (const auto* types = chooser->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        for (int i = 0; i < types->count(); ++i) {
            state.filters.push_back(Utf8(types->itemText(i)));
        }
        state.selectedFilter = Utf8(types->currentText());
    }
    return state;
}

// Types a path into the open chooser and presses its accept button. The result is true only if the
// chooser then closed as accepted, so a name that it refuses gives false.
bool ChooseFile(std::string_view pathUtf8) {
    // Events run between the steps below and could destroy the chooser. QPointer turns null in
    // that case instead of dangling.
    QPointer<QFileDialog> chooser = OpenFileDialog();
    QLineEdit* name = chooser ? NameField(*chooser) : nullptr;
    // The accept button is a different standard button for saving and for opening, so the mode
    // decides which one is looked up.
    QPushButton* accept =
        chooser ? ChooserButton(*chooser, chooser->acceptMode() == QFileDialog::AcceptSave
                                              ? QDialogButtonBox::Save
                                              : QDialogButtonBox::Open)
                : nullptr;
    if (name == nullptr || accept == nullptr) {
        return false;
    }
    // A user types into the active window, after a click into the field (a box just closed
    // over the chooser may have left it inactive).
    if (!chooser->isActiveWindow()) {
        chooser->activateWindow();
        if (!QTest::qWaitForWindowActive(chooser, kShowTimeoutMs)) {
            return false;
        }
    }
    ClickWidget(name, name->rect().center(), Qt::LeftButton);
    // Selects the suggested name, so that the typed path replaces it and is not added to it.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    TypeText(name, FromUtf8(pathUtf8));
    ProcessEvents();
    // The name completion may offer matching files in a list; a user dismisses it.
    if (QWidget* completions = QApplication::activePopupWidget()) {
        QTest::keyClick(completions, Qt::Key_Escape);
    }
    // The accept button is tested after the typing has been processed, since the chooser may
    // enable or disable it according to the name.
    if (!accept->isEnabled() || !ClickWidget(accept, accept->rect().center(), Qt::LeftButton)) {
        return false;
    }
    // Hidden and accepted are both required: a chooser still open has not taken the name, and one
    // destroyed meanwhile has no result left to read.
    return chooser && !chooser->isVisible() && chooser->result() == QDialog::Accepted;
}

bool CancelFileDialog() {
    const QFileDialog* chooser = OpenFileDialog();
    // Both a missing chooser and a missing button lead to null here, and so to false.
    QPushButton* cancel = chooser ? ChooserButton(*chooser, QDialogButtonBox::Cancel) : nullptr;
    return cancel != nullptr && ClickWidget(cancel, cancel->rect().center(), Qt::LeftButton);
}

}  // namespace user::test
