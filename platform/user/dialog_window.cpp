#include "platform/user/dialog_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QEventLoop>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/user/control_factory.h"
#include "platform/user/dialog_font.h"
#include "platform/user/dropped_files.h"
#include "platform/user/frame_window.h"
#include "platform/user/icon.h"
#include "platform/user/key_message.h"
#include "platform/user/message_filter.h"
#include "platform/user/push_button.h"
#include "platform/user/rect_conversion.h"
#include "platform/user/shielded_call.h"
#include "platform/user/static_text.h"
#include "platform/user/system_menu.h"
#include "platform/user/text_codec.h"
#include "platform/user/window_mover.h"
#include "platform/user/window_placement.h"

namespace user {

namespace {

std::vector<DialogWindow*>& ModalStack() {
    static std::vector<DialogWindow*> stack;
    return stack;
}

DialogUnits UnitsOf(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return DialogUnits::FromFont(letters, qRound(metrics.height()));
}

// A control's handle as a WM_COMMAND from it carries it; null for no control.
LPARAM CommandHandle(const Window* control) {
    return reinterpret_cast<LPARAM>(control == nullptr ? nullptr : control->Handle());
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
      painter_(*this, *this) {
    setFont(fonts.captions);
    setWindowTitle(FromTemplateText(dialogTemplate.caption));
    // What is on screen stays where a repaint asks not to erase: this widget erases itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now != nullptr && now->window() == this) {
            FocusChanged(now);
        }
    });
}

DialogWindow::~DialogWindow() {
    DestroyOwnedWindows(*this);
    // The controls go with the widget tree; their handles die with them.
    std::erase(ModalStack(), this);
}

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
    for (const ControlTemplate& control : dialogTemplate.controls) {
        Window* window = CreateControl(control, *this, error);
        if (window == nullptr) {
            return false;
        }
        window->Widget()->installEventFilter(this);
        controls_.push_back(window);
        auto* button = dynamic_cast<PushButton*>(window);
        if (defaultButton_ == nullptr && button != nullptr && button->IsTemplateDefault()) {
            defaultButton_ = window;
        }
    }
    for (std::size_t i = 0; i < controls_.size(); ++i) {
        // A mnemonic of a static text moves the focus to the next control that takes it.
        auto* label = dynamic_cast<StaticText*>(controls_[i]);
        if (label == nullptr || !label->ShowsMnemonic()) {
            continue;
        }
        const auto next = std::find_if(controls_.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                       controls_.end(), [](const Window* candidate) {
                                           return candidate->Widget()->focusPolicy() != Qt::NoFocus;
                                       });
        // With no control after it the dialog stands in, so that & still shows as a mnemonic.
        label->setBuddy(next != controls_.end() ? (*next)->Widget() : this);
    }
    return true;
}

void DialogWindow::PlaceOnScreen(const DialogTemplate& dialogTemplate) {
    const DialogRect& rect = dialogTemplate.rect;
    const QSize size(units_.ToPixelsX(rect.cx), units_.ToPixelsY(rect.cy));
    if (dialogTemplate.style & WS_THICKFRAME) {
        resize(size);
    } else {
        setFixedSize(size);
    }
    QScreen* screen = owner_ ? owner_->screen() : QGuiApplication::primaryScreen();
    const QRect area = owner_ ? owner_->geometry() : screen->availableGeometry();
    QPoint topLeft;
    if ((rect.x == 0 && rect.y == 0) || (dialogTemplate.style & DS_CENTER)) {
        topLeft = QPoint(area.x() + (area.width() - size.width()) / 2,
                         area.y() + (area.height() - size.height()) / 2);
    } else {
        topLeft = area.topLeft() + QPoint(units_.ToPixelsX(rect.x), units_.ToPixelsY(rect.y));
    }
    setGeometry(QRect(topLeft, size));
}

Window* DialogWindow::FirstTabStop() const {
    const auto found = std::ranges::find_if(controls_, [](const Window* control) {
        const QWidget* widget = control->Widget();
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
    });
    return found == controls_.end() ? nullptr : *found;
}

INT_PTR DialogWindow::RunModal(LPARAM initParam) {
    Window* first = FirstTabStop();
    const LRESULT takeFocus = Notify(
        WM_INITDIALOG, reinterpret_cast<WPARAM>(first ? first->Handle() : nullptr), initParam);
    if (takeFocus != 0 && first != nullptr) {
        first->Widget()->setFocus(Qt::TabFocusReason);
    }
    if (!ended_) {
        setWindowModality(Qt::ApplicationModal);
        const ModalChild counted(owner_);
        show();
        activateWindow();
        QEventLoop loop;
        loop_ = &loop;
        ModalStack().push_back(this);
        loop.exec(QEventLoop::DialogExec);
        std::erase(ModalStack(), this);
        loop_ = nullptr;
    }
    hide();
    // As on the platform, the windows a window owns go before it.
    DestroyOwnedWindows(*this);
    Notify(WM_DESTROY, 0, 0);
    if (owner_) {
        owner_->activateWindow();
    }
    return result_;
}

void DialogWindow::End(INT_PTR result) {
    result_ = result;
    ended_ = true;
    if (loop_ != nullptr) {
        loop_->exit();
    }
}

LRESULT DialogWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    if (procedure_ == nullptr) {
        return DefaultProcessing(message, wParam, lParam);
    }
    return procedure_(Handle(), message, wParam, lParam);
}

LRESULT DialogWindow::Notify(UINT message, WPARAM wParam, LPARAM lParam) {
    return Shielded("dialog", Id(), message, [&] { return Receive(message, wParam, lParam); });
}

LRESULT DialogWindow::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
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
            Receive(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), CommandHandle(cancel));
            return 0;
        }
        case WM_PAINT: {
            PAINTSTRUCT paint{};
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

Window* DialogWindow::Control(int id) const {
    const auto found = std::ranges::find(controls_, id, &Window::Id);
    return found == controls_.end() ? nullptr : *found;
}

void DialogWindow::EnableControl(Window& control, bool enable) {
    keepFocus_ = true;
    control.Widget()->setEnabled(enable);
    keepFocus_ = false;
}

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
    if (keepFocus_) {
        return true;
    }
    return QWidget::focusNextPrevChild(next);
}

// ---- Keyboard ------------------------------------------------------------------------------

bool DialogWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        if (FilterKey(key, HandleOf(qobject_cast<QWidget*>(watched))) || HandleDialogKey(key)) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
    // A key pressed on a control comes here when the control leaves it, after the filter has
    // seen it on the control.
    const bool filtered = focusWidget() != nullptr && focusWidget() != this;
    if (!filtered && FilterKey(*event, Handle())) {
        return;
    }
    if (!HandleDialogKey(*event)) {
        QWidget::keyPressEvent(event);
    }
}

bool DialogWindow::FilterKey(const QKeyEvent& key, HWND target) {
    if (!IsModalLoopRunning()) {
        return false;
    }
    std::optional<MSG> message = KeyMessage(key, target != nullptr ? target : Handle());
    if (!message) {
        return false;
    }
    const KeyBeingHandled state(key);
    return Shielded("dialog", Id(), message->message,
                    [&] { return CallMessageFilter(MSGF_DIALOGBOX, *message); }) != 0;
}

bool DialogWindow::HandleDialogKey(const QKeyEvent& key) {
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter();
            return true;
        case Qt::Key_Escape:
            Notify(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), CommandHandle(Control(IDCANCEL)));
            return true;
        default:
            return false;
    }
}

void DialogWindow::PressEnter() {
    // A push button with the focus is the default one while it has it.
    auto* focused = dynamic_cast<PushButton*>(QApplication::focusWidget());
    if (focused != nullptr && focused->Dialog() == this && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (defaultButton_ == nullptr) {
        // With no default button the platform sends IDOK all the same.
        Notify(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
    if (defaultButton_->Widget()->isEnabled()) {
        static_cast<PushButton*>(defaultButton_)->click();
    }
}

void DialogWindow::FocusChanged(QWidget* now) {
    auto* focused = dynamic_cast<PushButton*>(now);
    for (Window* control : controls_) {
        if (auto* button = dynamic_cast<PushButton*>(control)) {
            button->setDefault(focused != nullptr ? button == focused
                                                  : button->IsTemplateDefault());
        }
    }
}

// ---- Dropped files -------------------------------------------------------------------------

void DialogWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!LocalFiles(*event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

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
            Notify(WM_DROPFILES, reinterpret_cast<WPARAM>(NewDrop(std::move(files))), 0);
        },
        Qt::QueuedConnection);
}

// ---- Closing, moving and the system menu ---------------------------------------------------

void DialogWindow::closeEvent(QCloseEvent* event) {
    // The window goes when the dialog ends, not when it is asked to close.
    event->ignore();
    Notify(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void DialogWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    if (event->reason() == QContextMenuEvent::Mouse && childAt(event->pos()) == nullptr) {
        menu_->Popup();
    }
}

LRESULT DialogWindow::SetIcon(WPARAM which, HICON icon) {
    HICON& slot = which == ICON_BIG ? bigIcon_ : smallIcon_;
    const HICON previous = std::exchange(slot, icon);
    const Icon* shown = Icon::FromHandle(bigIcon_ ? bigIcon_ : smallIcon_);
    setWindowIcon(shown ? shown->Shape() : QIcon());
    return reinterpret_cast<LRESULT>(previous);
}

// ---- Painting ------------------------------------------------------------------------------

void DialogWindow::paintEvent(QPaintEvent* event) {
    painter_.Paint(event->region(), [this] { Notify(WM_PAINT, 0, 0); });
}

DialogWindow* DialogFromHandle(HWND handle) {
    Window* window = Window::FromHandle(handle);
    if (window == nullptr) {
        return nullptr;
    }
    return window->Dialog() != nullptr ? window->Dialog() : dynamic_cast<DialogWindow*>(window);
}

DialogWindow* DialogOnly(HWND handle) {
    return DialogOnly(Window::FromHandle(handle));
}

DialogWindow* DialogOnly(Window* window) {
    return window == nullptr ? nullptr : dynamic_cast<DialogWindow*>(window);
}

DialogWindow* InnermostModalDialog() {
    return ModalStack().empty() ? nullptr : ModalStack().back();
}

QWidget* ModalParent(HWND owner) {
    if (DialogWindow* dialog = DialogFromHandle(owner)) {
        return dialog;
    }
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : QApplication::activeWindow();
}

}  // namespace user

using user::DialogWindow;
using user::Window;

INT_PTR DialogBoxIndirectParamA(HINSTANCE /*instance*/, const user::DialogTemplate* dialogTemplate,
                                HWND owner, WNDPROC procedure, LPARAM initParam) {
    if (dialogTemplate == nullptr) {
        std::fprintf(stderr, "DialogBoxIndirectParamA: no dialog template\n");
        return -1;
    }
    if (QApplication::instance() == nullptr) {
        std::fprintf(stderr, "DialogBoxIndirectParamA: the window system is not running\n");
        return -1;
    }
    std::string error;
    const auto dialog =
        DialogWindow::Build(*dialogTemplate, user::DialogFromHandle(owner), procedure, error);
    if (dialog == nullptr) {
        std::fprintf(stderr, "dialog %d cannot be built: %s\n", dialogTemplate->id, error.c_str());
        return -1;
    }
    return dialog->RunModal(initParam);
}

BOOL EndDialog(HWND dialog, INT_PTR result) {
    DialogWindow* target = user::DialogOnly(dialog);
    if (target == nullptr) {
        return FALSE;
    }
    target->End(result);
    return TRUE;
}

LRESULT DefDlgProcA(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogWindow* target = user::DialogOnly(dialog);
    return target == nullptr ? 0 : target->DefaultProcessing(message, wParam, lParam);
}

HWND GetDlgItem(HWND dialog, int id) {
    const DialogWindow* target = user::DialogOnly(dialog);
    const Window* control = target == nullptr ? nullptr : target->Control(id);
    return control == nullptr ? nullptr : control->Handle();
}

BOOL EnableWindow(HWND window, BOOL enable) {
    Window* target = Window::FromHandle(window);
    if (target == nullptr) {
        return FALSE;
    }
    const bool wasDisabled = !target->Widget()->isEnabled();
    if (target->Dialog() != nullptr) {
        target->Dialog()->EnableControl(*target, enable != FALSE);
    } else {
        target->Widget()->setEnabled(enable != FALSE);
    }
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND window) {
    Window* target = Window::FromHandle(window);
    if (const DialogWindow* dialog = user::DialogOnly(target)) {
        return dialog->IsEnabledForInput() ? TRUE : FALSE;
    }
    return target != nullptr && target->Widget()->isEnabled() ? TRUE : FALSE;
}

BOOL MapDialogRect(HWND dialog, RECT* rect) {
    const DialogWindow* target = user::DialogFromHandle(dialog);
    if (target == nullptr || rect == nullptr) {
        return FALSE;
    }
    *rect = target->Units().ToPixels(*rect);
    return TRUE;
}
