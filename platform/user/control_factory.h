// Builds a control of a dialog from its template entry: the kind its class and style name,
// placed where its rectangle says in dialog units, with the window styles that mean something
// here (WS_VISIBLE, WS_DISABLED, WS_TABSTOP), filling its rectangle with the dialog's colour
// as it paints (a group box excepted). The trackbar class exists only once InitCommonControls
// has registered it.
#pragma once

#include <string>

#include "platform/user/dialog_units.h"
#include "platform/user/window.h"

namespace user {

// A child of the widget `dialog`, a dialog's, whose dialog units are `units`. Null, with `error`
// saying why, for a class or a kind of control this layer does not provide.
Window* CreateControl(const ControlTemplate& control, QWidget* dialog, const DialogUnits& units,
                      std::string& error);

}  // namespace user
