// A push button, or the default push button (BS_DEFPUSHBUTTON). A click tells the dialog
// WM_COMMAND BN_CLICKED. It draws as the default one while it is the button Enter presses;
// WS_EX_STATICEDGE adds the platform's thin sunken border around it. With the focus it shows
// the platform's dotted focus rectangle inside its face.
#pragma once

#include <QPushButton>

#include "platform/user/window.h"

namespace user {

class PushButton final : public QPushButton, public Window {
public:
    PushButton(const ControlTemplate& control, QWidget* dialog);

    bool IsTemplateDefault() const { return templateDefault_; }

    QString Text() const override { return text(); }
    void SetText(const QString& text) override { setText(text); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool templateDefault_;
    bool staticEdge_;
};

}  // namespace user
