#include "platform/user/frame_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <algorithm>
#include <optional>
#include <vector>

#include "platform/user/icon.h"
#include "platform/user/key_message.h"
#include "platform/user/message_filter.h"
#include "platform/user/modal_loop.h"
#include "platform/user/mouse_capture.h"
#include "platform/user/shielded_call.h"
#include "platform/user/system_colour.h"
#include "platform/user/text_codec.h"
#include "platform/user/widget_of.h"
#include "platform/user/window_mover.h"
#include "platform/user/window_placement.h"

namespace user {

namespace {

// Counts an event or a procedure call under way, so that a window destroyed meanwhile is
// deleted only once they are over.
class Busy {
public:
    explicit Busy(int& count) : count_(count) { ++count_; }
    ~Busy() { --count_; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    int& count_;
};

long long NumberOf(HWND handle) {
    return static_cast<long long>(reinterpret_cast<UINT_PTR>(handle));
}

// Qt's X11 platform marks only windows of the dialog kind transient for their parent: an owned
// window is one, an unowned one an ordinary window.
Qt::WindowType KindOf(const QWidget* owner) {
    return owner != nullptr ? Qt::Dialog : Qt::Window;
}

}  // namespace

FrameWindow::FrameWindow(const WindowClass& windowClass, QWidget* owner, DWORD style,
                         const QString& title)
    : QWidget(owner, FrameFlagsOf(KindOf(owner), style)),
      Window(this, nullptr, 0),
      class_(windowClass),
      style_(style),
      painter_(*this, *this) {
    if (style & WS_SYSMENU) {
        menu_ = std::make_unique<SystemMenu>(*this, [this](UINT command) {
            if (!destroying_) {
                Notify(WM_SYSCOMMAND, command, 0);
            }
        });
    }
    setWindowTitle(title);
    // What is on screen stays where a repaint asks not to erase: this widget erases itself. Qt
    // repaints all of a top-level window that changes size, as CS_HREDRAW | CS_VREDRAW ask.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    if (const std::optional<QColor> background = BrushColour(class_.background)) {
        QPalette colours = palette();
        colours.setColor(QPalette::Window, *background);
        setPalette(colours);
    }
    if (const Icon* cursor = Icon::FromHandle(class_.cursor); cursor && cursor->Cursor()) {
        setCursor(*cursor->Cursor());
    }
    if (const Icon* icon = Icon::FromHandle(class_.icon)) {
        setWindowIcon(icon->Shape());
    }
}

FrameWindow::~FrameWindow() {
    ReleaseCaptureOf(*this);
}

LRESULT FrameWindow::Receive(UINT message, WPARAM wParam, LPARAM lParam) {
    const Busy busy(busy_);
    return class_.procedure(Handle(), message, wParam, lParam);
}

LRESULT FrameWindow::Notify(UINT message, WPARAM wParam, LPARAM lParam) {
    return Shielded("window", NumberOf(Handle()), message,
                    [&] { return Receive(message, wParam, lParam); });
}

LRESULT FrameWindow::DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_SYSCOMMAND:
            switch (wParam & 0xFFF0) {
                case SC_CLOSE:
                    SendMessageA(Handle(), WM_CLOSE, 0, 0);
                    break;
                case SC_MOVE:
                    StartSystemMove(*this);
                    break;
                default:
                    break;
            }
            return 0;
        case WM_CLOSE:
            DestroyWindow(Handle());
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT paint{};
            painter_.EndPaint(painter_.BeginPaint(paint));
            return 0;
        }
        case WM_ERASEBKGND:
            return BrushColour(class_.background)
                       ? painter_.EraseBackground(reinterpret_cast<HDC>(wParam), false)
                       : 0;
        default:
            return HandleText(message, wParam, lParam);
    }
}

QString FrameWindow::Text() const {
    return windowTitle();
}

void FrameWindow::SetText(const QString& text) {
    setWindowTitle(text);
}

HWND FrameWindow::Parent() const {
    // As on the platform, only a pop-up window names its owner as its parent.
    return (style_ & WS_POPUP) ? Owner() : nullptr;
}

HWND FrameWindow::Owner() const {
    return HandleOf(parentWidget());
}

void FrameWindow::ReportSize() {
    const bool minimized = isMinimized();
    const Reported now{minimized       ? SIZE_MINIMIZED
                       : isMaximized() ? SIZE_MAXIMIZED
                                       : SIZE_RESTORED,
                       minimized ? QSize(0, 0) : size()};
    if (reported_ == now || destroying_) {
        return;
    }
    reported_ = now;
    Notify(WM_SIZE, now.type,
           MAKELPARAM(static_cast<WORD>(now.size.width()), static_cast<WORD>(now.size.height())));
}

void FrameWindow::Destroy() {
    if (destroying_) {
        return;
    }
    destroying_ = true;
    ReleaseCaptureOf(*this);
    hide();
    DestroyOwnedWindows(*this);
    Notify(WM_DESTROY, 0, 0);
    Notify(WM_NCDESTROY, 0, 0);
    Forget();
    if (busy_ == 0) {
        delete this;
    } else {
        deleteLater();
    }
}

bool FrameWindow::event(QEvent* event) {
    if (event->type() == QEvent::DeferredDelete) {
        // The widget of a destroyed window goes now: nothing may count on it after.
        return QWidget::event(event);
    }
    const Busy busy(busy_);
    return QWidget::event(event);
}

void FrameWindow::paintEvent(QPaintEvent* event) {
    painter_.Paint(event->region(), [this] { Notify(WM_PAINT, 0, 0); });
}

void FrameWindow::resizeEvent(QResizeEvent* /*event*/) {
    ReportSize();
}

void FrameWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::WindowStateChange) {
        ReportSize();
    }
    QWidget::changeEvent(event);
}

void FrameWindow::hideEvent(QHideEvent* event) {
    ReleaseCaptureOf(*this);
    QWidget::hideEvent(event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    // The window goes when its procedure destroys it, not when it is asked to close.
    event->ignore();
    Notify(WM_SYSCOMMAND, SC_CLOSE, 0);
}

void FrameWindow::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    // All of the client area is the window's free area: it has no controls.
    if (menu_ != nullptr && event->reason() == QContextMenuEvent::Mouse && !destroying_) {
        menu_->Popup();
    }
}

void FrameWindow::keyPressEvent(QKeyEvent* event) {
    const std::optional<MSG> key = KeyMessage(*event, Handle());
    if (!key || destroying_) {
        QWidget::keyPressEvent(event);
        return;
    }
    const KeyBeingHandled state(*event);
    // The modal loop of a dialog hands the keys of every window it runs to the message filter.
    MSG filtered = *key;
    if (ModalLoop::Innermost() != nullptr &&
        Shielded("window", NumberOf(Handle()), key->message,
                 [&] { return CallMessageFilter(MSGF_DIALOGBOX, filtered); }) != 0) {
        return;
    }
    if (!destroying_) {
        Notify(key->message, key->wParam, key->lParam);
    }
}

void FrameWindow::NotifyMouse(UINT message, const QMouseEvent& event) {
    const QPoint point = event.position().toPoint();
    // Without the capture, a move outside the window is another window's.
    if (destroying_ || (!rect().contains(point) && !HasCapture(*this))) {
        return;
    }
    Notify(message, MouseKeys(event), MousePosition(point));
}

void FrameWindow::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        NotifyMouse(WM_LBUTTONDOWN, *event);
    }
}

void FrameWindow::mouseDoubleClickEvent(QMouseEvent* event) {
    // Qt's double click stands in place of the second press, as the platform's does.
    if (event->button() == Qt::LeftButton) {
        NotifyMouse((class_.style & CS_DBLCLKS) ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN, *event);
    }
}

void FrameWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        NotifyMouse(WM_LBUTTONUP, *event);
    }
}

void FrameWindow::mouseMoveEvent(QMouseEvent* event) {
    NotifyMouse(WM_MOUSEMOVE, *event);
}

void DestroyOwnedWindows(QWidget& owner) {
    std::vector<QPointer<FrameWindow>> owned;
    // By dynamic_cast: without a meta-object of its own, findChildren takes any widget for one.
    for (QWidget* child : owner.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (auto* window = dynamic_cast<FrameWindow*>(child)) {
            owned.emplace_back(window);
        }
    }
    for (const QPointer<FrameWindow>& window : owned) {
        if (window) {
            window->Destroy();
        }
    }
}

}  // namespace user

using user::FrameWindow;
using user::Window;

namespace {

// The default frame for CW_USEDEFAULT: half the work area, the window manager's place.
QSize DefaultSize() {
    return QGuiApplication::primaryScreen()->availableGeometry().size() / 2;
}

}  // namespace

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, int x, int y,
                     int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
    const user::WindowClass* windowClass = user::FindWindowClass(className);
    if (windowClass == nullptr) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if ((style & WS_CHILD) != 0 || menu != nullptr || qApp == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    QWidget* owner = nullptr;
    if (parent != nullptr) {
        const Window* ownerWindow = Window::FromHandle(parent);
        if (ownerWindow == nullptr) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return nullptr;
        }
        owner = ownerWindow->Widget()->window();
    }
    auto* window = new FrameWindow(*windowClass, owner, style,
                                   user::FromWindowsText(windowName ? windowName : ""));
    const HWND handle = window->Handle();
    const QSize size = width == CW_USEDEFAULT ? DefaultSize() : QSize(width, height);
    if (x == CW_USEDEFAULT) {
        // Sized only: a window never moved is placed by the window manager.
        window->resize(size.shrunkBy(user::FrameMarginsOf(*window)).expandedTo(QSize(0, 0)));
    } else {
        user::PlaceFrame(*window, QRect(QPoint(x, y), size));
    }
    if (!(style & WS_THICKFRAME)) {
        window->setFixedSize(window->size());
    }
    CREATESTRUCTA create{param,
                         instance,
                         menu,
                         parent,
                         size.height(),
                         size.width(),
                         y,
                         x,
                         static_cast<LONG>(style),
                         windowName,
                         className,
                         exStyle};
    if (window->Notify(WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    window->ReportSize();
    if ((style & WS_VISIBLE) && IsWindow(handle)) {
        ShowWindow(handle, SW_SHOW);
    }
    return IsWindow(handle) ? handle : nullptr;
}

BOOL DestroyWindow(HWND window) {
    auto* target = dynamic_cast<FrameWindow*>(Window::FromHandle(window));
    if (target == nullptr || target->IsBeingDestroyed()) {
        return FALSE;
    }
    target->Destroy();
    return TRUE;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* target = dynamic_cast<FrameWindow*>(Window::FromHandle(window));
    return target == nullptr ? 0 : target->DefaultProcessing(message, wParam, lParam);
}
