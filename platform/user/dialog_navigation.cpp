/*
 * Routes keys and focus changes between Qt and a dialog's controls. The controls arrive once
 * through Adopt, after which an event filter sees each key press before the control does. A key is
 * offered first to the message filter hook, then checked as Enter or Escape, and only then left to
 * the control. What a control ignores travels up to the dialog and comes back through
 * DialogKeyPress, which must not offer it to the hook twice.
 */
#include "platform/user/dialog_navigation.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "platform/user/key_message.h"
#include "platform/user/message_filter.h"
#include "platform/user/modal_loop.h"
#include "platform/user/push_button.h"
#include "platform/user/shielded_call.h"
#include "platform/user/static_text.h"
#include "platform/user/widget_of.h"
#include "platform/user/window.h"

namespace user {

DialogNavigation::DialogNavigation(Window& dialog, const ModalLoop& loop)
    : dialog_(dialog), loop_(loop) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The new focus is null when the application loses it, and the signal covers every window,
        // so both cases are sorted out here.
        if (now != nullptr && now->window() == dialog_.Widget()) {
            FocusChanged(now);
        }
    });
}

void DialogNavigation::Adopt(std::vector<Window*> controls) {
    controls_ = std::move(controls);
    for (Window* control : controls_) {
        control->Widget()->installEventFilter(this);
        auto* button = dynamic_cast<PushButton*>(control);
        // The first button marked as default in template order wins; later ones are not recorded.
        if (defaultButton_ == nullptr && button != nullptr && button->IsTemplateDefault()) {
            defaultButton_ = control;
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
                                           // A control without WS_TABSTOP still qualifies, since
                                           // it has click focus. For a label followed by another
                                           // static text and a check box, the search passes the
                                           // text and links the check box.
                                           return candidate->Widget()->focusPolicy() != Qt::NoFocus;
                                       });
        // With no control after it the dialog stands in, so that & still shows as a mnemonic.
        label->setBuddy(next != controls_.end() ? (*next)->Widget() : dialog_.Widget());
    }
}

Window* DialogNavigation::Control(int id) const {
    // With duplicate ids the first control in template order is found.
    const auto found = std::ranges::find(controls_, id, &Window::Id);
    return found == controls_.end() ? nullptr : *found;
}

LPARAM DialogNavigation::CommandFrom(int id) const {
    const Window* control = Control(id);
    return reinterpret_cast<LPARAM>(control == nullptr ? nullptr : control->Handle());
}

Window* DialogNavigation::FirstTabStop() const {
    const auto found = std::ranges::find_if(controls_, [](const Window* control) {
        const QWidget* widget = control->Widget();
        // Asks isHidden rather than isVisible because RunModal calls this before the dialog is
        // shown, when no child counts as visible yet.
        return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && !widget->isHidden();
    });
    return found == controls_.end() ? nullptr : *found;
}

void DialogNavigation::EnableControl(Window& control, bool enable) {
    // Disabling the focused widget makes Qt call focusNextPrevChild within setEnabled, so the flag
    // has to be set around exactly that call.
    keepFocus_ = true;
    control.Widget()->setEnabled(enable);
    keepFocus_ = false;
}

bool DialogNavigation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto& key = *static_cast<QKeyEvent*>(event);
        // The order matters: the hook can consume Enter or Escape before they act on the dialog.
        // Returning true keeps the key from the control.
        if (FilterKey(key, HandleOf(qobject_cast<QWidget*>(watched))) || HandleDialogKey(key)) {
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

bool DialogNavigation::DialogKeyPress(const QKeyEvent& key) {
    // A key pressed on a control comes here when the control leaves it, after the filter has
    // seen it on the control.
    const QWidget* focused = dialog_.Widget()->focusWidget();
    // A focused control means the event filter has already offered this key to the hook. Only when
    // the dialog itself holds the focus, or nothing does, is the hook still to be asked.
    const bool filtered = focused != nullptr && focused != dialog_.Widget();
    return (!filtered && FilterKey(key, dialog_.Handle())) || HandleDialogKey(key);
}

bool DialogNavigation::FilterKey(const QKeyEvent& key, HWND target) {
    if (!loop_.IsRunning()) {
        return false;
    }
    std::optional<MSG> message = KeyMessage(key, target != nullptr ? target : dialog_.Handle());
    if (!message) {
        return false;
    }
    const KeyBeingHandled state(key);
    return Shielded("dialog", dialog_.Id(), message->message,
                    [&] { return CallMessageFilter(MSGF_DIALOGBOX, *message); }) != 0;
}

bool DialogNavigation::HandleDialogKey(const QKeyEvent& key) {
    // Enter on the numeric keypad carries KeypadModifier, so that one is ignored; Shift+Enter or
    // Ctrl+Escape is left to the control.
    if ((key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return false;
    }
    switch (key.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            PressEnter();
            return true;
        case Qt::Key_Escape:
            dialog_.Notify(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), CommandFrom(IDCANCEL));
            return true;
        default:
            return false;
    }
}

void DialogNavigation::PressEnter() {
    // A push button with the focus is the default one while it has it.
    auto* focused = dynamic_cast<PushButton*>(QApplication::focusWidget());
    // A disabled button can keep the focus, in which case Enter falls through to the default
    // button.
    if (focused != nullptr && focused->Dialog() == &dialog_ && focused->isEnabled()) {
        focused->click();
        return;
    }
    if (defaultButton_ == nullptr) {
        // With no default button the platform sends IDOK all the same.
        dialog_.Notify(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        return;
    }
    if (defaultButton_->Widget()->isEnabled()) {
        // The cast holds because Adopt stores only push buttons here. When the button is disabled
        // nothing is clicked, yet HandleDialogKey still reports the key as handled.
        static_cast<PushButton*>(defaultButton_)->click();
    }
}

void DialogNavigation::FocusChanged(QWidget* now) {
    auto* focused = dynamic_cast<PushButton*>(now);
    for (Window* control : controls_) {
        if (auto* button = dynamic_cast<PushButton*>(control)) {
            // Moving from a focused button to a check box takes the default look from that button
            // and returns it to the template's default.
            button->setDefault(focused != nullptr ? button == focused
                                                  : button->IsTemplateDefault());
        }
    }
}

}  // namespace user
