// A top-level window that CreateWindowExA makes from a registered class: its procedure gets
// every message, what the user does arriving through Notify, which stops any exception there.
// An owner is the window's Qt parent and its window's transient parent, which keeps the window
// above it and out of the task bar and lets it take input while its owner runs modal; the window
// is destroyed before its owner goes. With WS_SYSMENU the window has the system menu dialogs
// have. A destroyed window's handle names nothing at once; its widget goes once the events it
// is handling are over.
#pragma once

#include <QSize>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/user/system_menu.h"
#include "platform/user/window.h"
#include "platform/user/window_class.h"
#include "platform/user/window_painter.h"

namespace user {

class FrameWindow final : public QWidget, public Window {
public:
    // Hidden, not yet placed. `owner` may be null.
    FrameWindow(const WindowClass& windowClass, QWidget* owner, DWORD style, const QString& title);
    ~FrameWindow() override;

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

    QString Text() const override;
    void SetText(const QString& text) override;
    WindowPainter* Painter() override { return &painter_; }
    SystemMenu* Menu() override { return menu_.get(); }
    HWND Parent() const override;
    HWND Owner() const override;

    // WM_SIZE, when the client size or the window's state differ from what it last said.
    void ReportSize();
    // DestroyWindow: the owned windows, WM_DESTROY, WM_NCDESTROY, then the handle goes.
    void Destroy();
    bool IsBeingDestroyed() const { return destroying_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void NotifyMouse(UINT message, const QMouseEvent& event);

    const WindowClass& class_;
    DWORD style_;
    WindowPainter painter_;
    std::unique_ptr<SystemMenu> menu_;  // with WS_SYSMENU only
    int busy_ = 0;                      // events and procedure calls under way
    bool destroying_ = false;
    struct Reported {
        UINT type;
        QSize size;
        bool operator==(const Reported&) const = default;
    };
    std::optional<Reported> reported_;
};

// Destroys the windows `owner` owns, as its own window goes.
void DestroyOwnedWindows(QWidget& owner);

}  // namespace user
