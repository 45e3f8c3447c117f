// AfxMessageBox: a modal message box over the application's main window (or the active
// window when the main window has none), captioned with the application's name. Returns what
// MessageBoxA does: IDOK, or for MB_YESNO IDYES or IDNO.
// There is no help here: nIDHelp is accepted and unused.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/user/user.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);

namespace afx {

// The caption of the framework's message boxes: the name `*appName` holds (the application
// object names its own while it lives, so that a name changed later is the one shown), or
// null, the owner's caption, when nothing is named or the name is null.
LPCTSTR MessageBoxCaption();
void SetMessageBoxCaption(const LPCTSTR* appName);

}  // namespace afx
