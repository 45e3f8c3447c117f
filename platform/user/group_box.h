// A group box (BS_GROUPBOX): a frame with a title, drawn beneath the controls it surrounds.
// It takes no focus and lets mouse events through, since the controls it frames are its
// siblings, not its children.
#pragma once

#include <QGroupBox>

#include "platform/user/window.h"

namespace user {

class GroupBox final : public QGroupBox, public Window {
public:
    GroupBox(const ControlTemplate& control, QWidget* dialog);

    QString Text() const override { return title(); }
    void SetText(const QString& text) override { setTitle(text); }

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace user
