// A dialog's controls in template order, which is their tab order, and the keyboard and focus
// among them as the platform gives every dialog: a static text's mnemonic moves the focus to
// the next control that takes it; Enter clicks the push button that has the focus, else the
// default one (nothing while that is disabled; IDOK when there is none); Escape sends
// IDCANCEL; a push button draws as the default one while it has the focus; a control disabled
// keeps the focus it has.
//
// While the dialog's modal loop runs, every key press goes first to the message filter hook
// (MSGF_DIALOGBOX, as a MSG for the focused control); a key the hook consumes goes no further,
// and what the hook throws stops here (reported on stderr).
#pragma once

#include <QObject>
#include <vector>

#include "platform/user/user.h"

class QKeyEvent;
class QWidget;

namespace user {

class ModalLoop;
class Window;

class DialogNavigation final : public QObject {
public:
    // For the dialog `dialog`, whose modal loop is `loop`.
    DialogNavigation(Window& dialog, const ModalLoop& loop);

    // The dialog's controls, made in template order: it watches their keys, links each
    // mnemonic to its control and finds the template's default button.
    void Adopt(std::vector<Window*> controls);

    // The control `id` names; null when the dialog has none.
    Window* Control(int id) const;
    // What a WM_COMMAND from the control `id` carries: its handle, null when there is none.
    LPARAM CommandFrom(int id) const;
    // The first control that Tab stops at; null when none does.
    Window* FirstTabStop() const;

    // A key press on the dialog itself, or one a control left to it; true when handled here.
    bool DialogKeyPress(const QKeyEvent& key);
    // Enables or disables `control` without handing its focus on.
    void EnableControl(Window& control, bool enable);
    // True while EnableControl runs: the dialog then keeps the focus where it is.
    bool KeepsFocus() const { return keepFocus_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Hands a key press for `target` (a control, or the dialog) to the message filter while the
    // modal loop runs; true when the filter consumed it.
    bool FilterKey(const QKeyEvent& key, HWND target);
    bool HandleDialogKey(const QKeyEvent& key);
    void PressEnter();
    void FocusChanged(QWidget* now);

    Window& dialog_;
    const ModalLoop& loop_;
    std::vector<Window*> controls_;  // template order; the widgets are the dialog's children
    Window* defaultButton_ = nullptr;
    bool keepFocus_ = false;
};

}  // namespace user
