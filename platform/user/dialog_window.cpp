/*
 * Joins a Qt widget to a dialog procedure and runs it modally. Build makes the controls and places
 * the window, then RunModal sends WM_INITDIALOG, shows the dialog and blocks until End stops the
 * loop. Qt events become messages in Notify, which passes them through Receive to the procedure;
 * what the procedure leaves goes to DefaultProcessing. End may come at any point from
 * WM_INITDIALOG on, so the result and the ended flag live in the dialog rather than in the loop.
 */
#include "platform/user/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <utility>

#include "platform/user/control_factory.h"
#include "platform/user/dialog_font.h"
#include "platform/user/dropped_files.h"
#include "platform/user/frame_window.h"
#include "platform/user/icon.h"
#include "platform/user/shielded_call.h"
#include "platform/user/system_menu.h"
#include "platform/user/text_codec.h"
#include "platform/user/window_mover.h"
#include "platform/user/window_placement.h"

namespace user {

namespace {

// Measures all 52 letters in one string with fractional metrics, so rounding happens once, in
// FromFont, and not per letter.
DialogUnits UnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits::FromFont(letters, qRound(metrics.height()));
}

}  // namespace

DialogWindow::DialogWindow(const DialogTemplate& dialogTemplate, const DialogFonts& fonts,
                           DialogWindow* owner, WNDPROC procedure)
    : QWidget(owner, FrameFlagsOf(Qt::Dialog, dialogTemplate.style)),
      Window(this, nullptr, dialogTemplate.id),
      procedure_(procedure),
      owner_(owner),
      units_(UnitsOf(fonts.units)),
      menu_(std::make_unique<SystemMenu>(
          *this, [this](UINT command) { Notify(WM_SYSCOMMAND, command, 0); })),
      loop_(*this),
      navigation_(*this, loop_),
      painter_(*this, *this) {
    // Has to precede BuildControls: the controls are children and inherit this font. The units
    // were already taken from the other font of the pair.
    setFont(fonts.captions);
    setWindowTitle(FromTemplateText(dialogTemplate.caption));
    // What is on screen stays where a repaint asks not to erase: this widget erases itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

DialogWindow::~DialogWindow() {
    // RunModal does this too, but a dialog that Build gives up on never gets there.
    DestroyOwnedWindows(*this);
    // The controls go with the widget tree; their handles die with them.
}

// Returns a hidden dialog whose procedure has not yet had WM_INITDIALOG. On failure the result is
// null, `error` says why, and the controls made so far go with the discarded dialog.
std::unique_ptr<DialogWindow> DialogWindow::Build(const DialogTemplate& dialogTemplate,
                                                  DialogWindow* owner, WNDPROC procedure,
                                                  std::string& error) {
    std::unique_ptr<DialogWindow> dialog(
        new DialogWindow(dialogTemplate, DialogFontsOf(dialogTemplate), owner, procedure));
    if (!dialog->BuildControls(dialogTemplate, error)) {
        return nullptr;
    }
    dialog->PlaceOnScreen(dialogTemplate);
    return dialog;
}

bool DialogWindow::BuildControls(const DialogTemplate& dialogTemplate, std::string& error) {
    std::vector<Window*> controls;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        // Creation follows template order because Qt derives both its default tab order and the
        // stacking of siblings from it.
        Window* window = CreateControl(control, this, units_, error);
        if (window == nullptr) {
            return false;
        }
        controls.push_back(window);
    }
    navigation_.Adopt(std::move(controls));
    return true;
}

void DialogWindow::PlaceOnScreen(const DialogTemplate& dialogTemplate) {
    const DialogRect& rect = dialogTemplate.rect;
    const QSize size(units_.ToPixelsX(rect.cx), units_.ToPixelsY(rect.cy));
    // Only a dialog with a sizing frame can be resized by the user; the others are fixed at the
    // template's size.
    if (dialogTemplate.style & WS_THICKFRAME) {
        resize(size);
    } else {
        setFixedSize(size);
    }
    QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    // An owned dialog is placed relative to its owner's client area, one without an owner relative
    // to the primary screen's available area.
    const QRect area = owner_ ? owner_->geometry() : screen->availableGeometry();
    QPoint topLeft;
    if ((rect.x == 0 && rect.y == 0) || (dialogTemplate.style & DS_CENTER)) {
        // In an area 1000 pixels wide starting at x 100, a dialog 400 wide gets 100 + (1000 - 400)
        // / 2 = 400.
        topLeft = QPoint(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    } else {
        topLeft = area.topLeft() + QPoint(units_.ToPixelsX(rect.x), units_.ToPixelsY(rect.y));
    }
    setGeometry(QRect(topLeft, size));
}

// Sends WM_INITDIALOG while the window is still hidden, so the procedure can fill and arrange the
// controls before anything is seen.
INT_PTR DialogWindow::RunModal(LPARAM initParam) {
    Window* first = navigation_.FirstTabStop();
    const LRESULT takeFocus = Notify(
        WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? first->Handle() : nullptr), initParam);
    // A nonzero answer asks for the default focus; with 0 the procedure's own choice of focus
    // stands.
    if (takeFocus != 0 && first != nullptr) {
        first->Widget()->setFocus(Qt::TabFocusReason);
    }
    // A procedure that ends the dialog during WM_INITDIALOG never has it shown, but the cleanup
    // below and WM_DESTROY still follow.
    if (!ended_) {
        setWindowModality(Qt::ApplicationModal);
        // Lives for this block only, so the owner's count drops as soon as the loop returns,
        // before the dialog is hidden.
        const ModalChild counted(owner_);
        show();
        activateWindow();
        loop_.Run();
    }
    hide();
    // As on the platform, the windows a window owns go before it.
    DestroyOwnedWindows(*this);
    // The handle and the controls still exist here, so the procedure can read them one last time.
    Notify(WM_DESTROY, 0, 0);
    if (owner_) {
        owner_->activateWindow();
    }
    return result_;
}

// Safe to call from within the procedure, as it destroys nothing. If it is called again before
// RunModal returns, the later result wins.
void DialogWindow::End(INT_PTR result) {
    result_ = result;
    ended_ = true;
    loop_.Exit();
}

LRESULT DialogWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (procedure_ == nullptr) {
        return DefaultProcessing(message, wParam, lParam);
    }
    return procedure_(Handle(), message, wParam, lParam);
}

// The entry for messages that start in Qt's event handlers: Shielded wraps the procedure's call,
// which matters because exceptions must not travel through Qt's event dispatch.
LRESULT DialogWindow::Notify(UINT message, WPARAM wParam, LPARAM lParam) {
    return Shielded("dialog", Id(), message, [&] { return Receive(message, wParam, lParam); });
}

LRESULT DialogWindow::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            // The platform uses the low four bits of a system command itself, so they are masked
            // off: 0xF012 counts as SC_MOVE, 0xF010.
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    // Sent through Receive so that the procedure can answer WM_CLOSE itself before
                    // the default turns it into IDCANCEL.
                    Receive(WM_CLOSE, 0, 0);
                    break;
                case SC_MOVE:
                    StartSystemMove(*this);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE: {
            // As the platform does: a disabled Cancel button means the dialog cannot close.
            const Window* cancel = Control(IDCANCEL);
            if (cancel != nullptr && !cancel->Widget()->isEnabled()) {
                return 0;
            }
            // Closing only asks: the dialog stays open unless the procedure answers IDCANCEL by
            // calling EndDialog.
            Receive(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    navigation_.CommandFrom(IDCANCEL));
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            // BeginPaint and EndPaint are paired even though nothing is drawn between them, so an
            // unhandled WM_PAINT still completes its paint cycle.
            painter_.EndPaint(painter_.BeginPaint(paint));
            return 0;
        }
        case WM_ERASEBKGND:
            return painter_.EraseBackground(reinterpret_cast<HDC>(wParam), false);
        case WM_ICONERASEBKGND:
            return painter_.EraseBackground(reinterpret_cast<HDC>(wParam), true);
        case WM_SETICON:
            return SetIcon(wParam, reinterpret_cast<HICON>(lParam));
        case WM_DROPFILES:
            // A procedure that leaves the drop to default processing still frees it.
            DragFinish(reinterpret_cast<HDROP>(wParam));
            return 0;
        default:
            return HandleText(message, wParam, lParam);
    }
}

QString DialogWindow::Text() const {
    return windowTitle();
}

void DialogWindow::SetText(const QString& text) {
    setWindowTitle(text);
}

HWND DialogWindow::OwnerHandle() const {
    return owner_ ? owner_->Handle() : nullptr;
}

// An owner that is null or no dialog leaves owner_ null, and then nothing is counted.
DialogWindow::ModalChild::ModalChild(QWidget* owner) : owner_(dynamic_cast<DialogWindow*>(owner)) {
    if (owner_) {
        ++owner_->modalChildren_;
    }
}

DialogWindow::ModalChild::~ModalChild() {
    // As on the platform, the owner takes the keyboard back when its last modal window goes:
    // its keys and its menu work again at once.
    if (owner_ && --owner_->modalChildren_ == 0 && owner_->isVisible()) {
        owner_->activateWindow();
    }
}

bool DialogWindow::focusNextPrevChild(bool next) {
    // Qt hands the focus on when the focused control is disabled; the platform leaves it.
    if (navigation_.KeepsFocus()) {
        // True tells Qt that the focus has been dealt with; false would make it clear the focus
        // from the disabled control.
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    if (!navigation_.DialogKeyPress(*event)) {
        QWidget::keyPressEvent(event);
    }
}

// ---- Dropped files -------------------------------------------------------------------------

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    // A drag without local files is not accepted, and none arrives at all until DragAcceptFiles
    // turns drops on.
    if (!LocalFiles(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

// Repeats the test of dragEnterEvent because Qt asks for an answer on moves as well.
void DialogWindow::dragMoveEvent(QDragMoveEvent* event) {
    if (!LocalFiles(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void DialogWindow::dropEvent(QDropEvent* event) {
    std::vector<std::string> files = LocalFiles(*event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    // Posted, as the platform posts it: the drop is over before a handler runs, and a window
    // gone meanwhile gets nothing and leaves no drop behind.
    QMetaObject::invokeMethod(
        this,
        [this, files = std::move(files)]() mutable {
            // The drop handle is made only when the queued call runs. From then on the receiver
            // has to release it with DragFinish, as default processing does.
            Notify(WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(std::move(files))), 0);
        },
        Qt::QueuedConnection);
}

// ---- Closing, moving and the system menu ---------------------------------------------------

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window goes when the dialog ends, not when it is asked to close.
    event->ignore();
    // Takes the same path as the system menu's Close, so the procedure sees WM_SYSCOMMAND first
    // and WM_CLOSE only through default processing.
    Notify(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // An ignored event from a control travels up to here, so childAt limits the menu to right
    // clicks on the dialog's bare background.
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) == nullptr) {
        menu_->Popup();
    }
}

LRESULT DialogWindow::SetIcon(WPARAM which, HICON icon) {
    // Any value other than ICON_BIG selects the small slot.
    HICON& slot = which == ICON_BIG ? bigIcon_ : smallIcon_;
    const HICON previous = std::exchange(slot, icon);
    // The big icon is preferred; clearing it brings the small one back, and with neither set the
    // window icon is emptied.
    const Icon* shown = Icon::FromHandle(bigIcon_ ? bigIcon_ : smallIcon_);
    setWindowIcon(shown ? shown->Shape() : QIcon());
    return reinterpret_cast<LRESULT>(previous);
}

// ---- Painting ------------------------------------------------------------------------------

void DialogWindow::paintEvent(QPaintEvent* event) {
    // The painter gets the exposed region and calls back to send WM_PAINT, so the procedure's
    // drawing happens inside Qt's paint event.
    painter_.Paint(event->region(), [this] { Notify(WM_PAINT, 0, 0); });
}

DialogWindow* DialogFromHandle(HWND handle) {
    Window* window = Window::FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    // A control leads to the dialog it belongs to, while a window that belongs to none is tried as
    // a dialog itself.
    return DialogOnly(window->Dialog() != nullptr ? window->Dialog() : window);
}

DialogWindow* DialogOnly(HWND handle) {
    return DialogOnly(Window::FromHandle(handle));
}

DialogWindow* DialogOnly(Window* window) {
    return window == nullptr ? nullptr : dynamic_cast<DialogWindow*>(window);
}

// Picks a parent in order: the dialog behind the handle, the active modal widget, then the active
// window. The result is null when there is none of these.
QWidget* ModalParent(HWND owner) {
    if (DialogWindow* dialog = DialogFromHandle(owner)) {
        return dialog;
    }
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

}  // namespace user
