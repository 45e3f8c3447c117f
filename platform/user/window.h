// What stands behind an HWND: a Qt widget that is a window of the platform, a dialog or one of
// its controls. Handles are numbers handed out once and looked up in a table, so a handle whose
// window is gone finds nothing instead of freed memory.
#pragma once

#include <QString>

#include "platform/user/user.h"

class QWidget;

namespace user {

class SystemMenu;
class WindowPainter;

class Window {
public:
    // `widget` is the object itself, seen as a widget; `dialog` is the window of the dialog a
    // control sits in, null for a dialog or a top-level window.
    Window(QWidget* widget, Window* dialog, int id);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    HWND Handle() const { return handle_; }
    QWidget* Widget() const { return widget_; }
    // The dialog a control sits in; null for a dialog.
    Window* Dialog() const { return dialog_; }
    int Id() const { return id_; }

    // A dialog hands the message to its procedure; a control handles it itself. Either falls
    // back on HandleText for the text messages.
    virtual LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam);
    // Receive for what the user did, from Qt's event loop: a window with a procedure lets no
    // exception get past it.
    virtual LRESULT Notify(UINT message, WPARAM wParam, LPARAM lParam) {
        return Receive(message, wParam, lParam);
    }

    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // WM_SETTEXT, WM_GETTEXT and WM_GETTEXTLENGTH on Text and SetText; 0 for anything else.
    LRESULT HandleText(UINT message, WPARAM wParam, LPARAM lParam);

    // What GetParent answers: a control's dialog (this base); a top-level window's owner where
    // the platform gives it. GetWindow's GW_OWNER: a top-level window's owner.
    virtual HWND Parent() const;
    virtual HWND Owner() const { return nullptr; }

    // How the window paints: dialogs and top-level windows paint, controls (null) draw
    // themselves.
    virtual WindowPainter* Painter() { return nullptr; }
    // The window's system menu: a dialog's, a top-level window's with WS_SYSMENU; null for
    // controls and other windows.
    virtual SystemMenu* Menu() { return nullptr; }

    // The handle names nothing from now on, while the object lives on until its events are
    // over: a destroyed window.
    void Forget();

    static Window* FromHandle(HWND handle);
    // The window `widget` is, or null when it is none of ours.
    static Window* FromWidget(const QWidget* widget);

protected:
    // A control's click, as its dialog hears it: WM_COMMAND with BN_CLICKED. Controls only.
    void NotifyClicked() const;

private:
    HWND handle_;
    QWidget* widget_;
    Window* dialog_;
    int id_;
};

}  // namespace user
