// A static text (SS_LEFT, SS_CENTER, SS_RIGHT), wrapped at word breaks within its rectangle.
// Unless SS_NOPREFIX is set, & marks the next letter as a mnemonic and && shows one &, as on
// the platform; the mnemonic moves the focus to the next control that takes it. Mouse events
// pass through it to the dialog.
#pragma once

#include <QLabel>

#include "platform/user/window.h"

namespace user {

class StaticText final : public QLabel, public Window {
public:
    StaticText(const ControlTemplate& control, QWidget* dialog);

    bool ShowsMnemonic() const { return mnemonic_; }

    QString Text() const override { return text(); }
    void SetText(const QString& text) override { setText(text); }

private:
    bool mnemonic_;
};

}  // namespace user
