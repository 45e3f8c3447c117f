// A checkbox: BS_AUTOCHECKBOX toggles itself on a click, BS_CHECKBOX leaves that to the
// program. A click tells the dialog WM_COMMAND BN_CLICKED; BM_GETCHECK and BM_SETCHECK read and
// set the state. With the focus it shows the platform's dotted focus rectangle around its text.
#pragma once

#include <QCheckBox>

#include "platform/user/window.h"

namespace user {

class CheckBox final : public QCheckBox, public Window {
public:
    CheckBox(const ControlTemplate& control, QWidget* dialog);

    LRESULT Receive(UINT message, WPARAM wParam, LPARAM lParam) override;
    QString Text() const override { return text(); }
    void SetText(const QString& text) override { setText(text); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void nextCheckState() override;

private:
    bool automatic_;
};

}  // namespace user
