// Message boxes on QMessageBox, modal over the window they sit on, which counts them as its
// modal windows meanwhile: MessageBoxA, and the layer's own questions (the file chooser's) in
// the same box. A type with MB_YESNO gets Yes and No, where Escape and closing mean No; any
// other an OK button.
#pragma once

#include <QMessageBox>
#include <QString>

#include "platform/user/user.h"

namespace user {

// Modal over `parent` (may be null); returns IDOK, IDYES or IDNO.
int ShowMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type);

// The button that gives `result` (IDOK, IDYES, IDNO); NoButton for any other.
QMessageBox::StandardButton ButtonOf(int result);
// The result `button` gives; 0 for a button no message box here has.
int ResultOf(QMessageBox::StandardButton button);
// The MB_ICON... value that shows `icon`; 0 for none.
UINT IconTypeOf(QMessageBox::Icon icon);

}  // namespace user
