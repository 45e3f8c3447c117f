// A dialog built from a compiled template: its window, its controls, its procedure, and the
// behaviour the platform gives every dialog: closing, the system menu, painting through
// WM_PAINT, dropped files, and the modal loop, during which the dialog counts the modal windows
// over it. Its keyboard and focus are DialogNavigation's.
//
// Messages that come from the user reach the procedure through Notify, which stops any
// exception at this boundary (reported on stderr) so it never crosses Qt's event loop.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <memory>
#include <string>

#include "platform/user/dialog_navigation.h"
#include "platform/user/dialog_units.h"
#include "platform/user/modal_loop.h"
#include "platform/user/window.h"
#include "platform/user/window_painter.h"

namespace user {

struct DialogFonts;
class SystemMenu;

class DialogWindow final : public QWidget, public Window {
public:
    // The dialog with all its controls, hidden; null with `error` set when a control has a
    // class or kind this layer does not provide.
    static std::unique_ptr<DialogWindow> Build(const DialogTemplate& dialogTemplate,
                                               DialogWindow* owner, WNDPROC procedure,
                                               std::string& error);
    ~DialogWindow() override;

    // WM_INITDIALOG, show (centred when the template asks), the modal loop, WM_DESTROY.
    INT_PTR RunModal(LPARAM initParam);
    void End(INT_PTR result);
    // EndDialog was called: the window goes once the current message returns.
    bool HasEnded() const { return ended_; }

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam) override;
    LRESULT DefaultProcessing(UINT message, WPARAM wParam, LPARAM lParam);

    QString Text() const override;
    void SetText(const QString& text) override;

    HWND OwnerHandle() const;
    HWND Parent() const override { return OwnerHandle(); }
    HWND Owner() const override { return OwnerHandle(); }
    const DialogUnits& Units() const { return units_; }
    Window* Control(int id) const { return navigation_.Control(id); }
    // Disabled while a modal dialog it owns runs, as the platform disables an owner.
    bool IsEnabledForInput() const { return isEnabled() && modalChildren_ == 0; }
    // While it lives, `owner` (when it is a dialog) counts one modal window it owns more: a
    // dialog, a message box or a file chooser over it. An owner that goes first is let be.
    class ModalChild {
    public:
        explicit ModalChild(QWidget* owner);
        ~ModalChild();
        ModalChild(const ModalChild&) = delete;
        ModalChild& operator=(const ModalChild&) = delete;

    private:
        QPointer<DialogWindow> owner_;
    };
    // Disables a control without handing its focus on, as the platform leaves it.
    void EnableControl(Window& control, bool enable) { navigation_.EnableControl(control, enable); }

    WindowPainter* Painter() override { return &painter_; }

    LRESULT SetIcon(WPARAM which, HICON icon);

    SystemMenu* Menu() override { return menu_.get(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    // Files dragged from a file manager, once DragAcceptFiles allows them.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    DialogWindow(const DialogTemplate& dialogTemplate, const DialogFonts& fonts,
                 DialogWindow* owner, WNDPROC procedure);
    bool BuildControls(const DialogTemplate& dialogTemplate, std::string& error);
    void PlaceOnScreen(const DialogTemplate& dialogTemplate);

    WNDPROC procedure_;
    QPointer<DialogWindow> owner_;
    DialogUnits units_;
    std::unique_ptr<SystemMenu> menu_;

    ModalLoop loop_;
    DialogNavigation navigation_;
    bool ended_ = false;
    INT_PTR result_ = 0;
    int modalChildren_ = 0;
    HICON bigIcon_ = nullptr;
    HICON smallIcon_ = nullptr;

    WindowPainter painter_;
};

// The dialog `handle` names, or the dialog of the control it names; null otherwise.
DialogWindow* DialogFromHandle(HWND handle);
// The dialog `handle` names; null for a control and for a handle that names nothing.
DialogWindow* DialogOnly(HWND handle);
// `window` if it is a dialog; null for a control and for null.
DialogWindow* DialogOnly(Window* window);
// What a modal box over `owner` (a message box, a file chooser) sits on: the dialog `owner`
// names (or the dialog of the control it names), else the innermost modal window, else the
// active one; null when there is none.
QWidget* ModalParent(HWND owner);

}  // namespace user
