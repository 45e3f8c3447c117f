// The fonts of a dialog built from a template: the one its dialog units are measured from, and
// the one its controls draw their captions in.
//
// A template that names one of the platform's dialog faces ("MS Shell Dlg", Tahoma, ...) was
// laid out for a face narrower than DejaVu Sans, the stand-in its units come from: captions
// are then drawn in DejaVu Sans Condensed, the same letters narrower, so that each fits the
// room the template gives it while the dialog keeps its size. Another face is used as named,
// for both. A face that is not installed is reported once on stderr; without the condensed
// face the captions are drawn in the units' font, not in whatever face the font system would
// pick in its place.
#pragma once

#include <QFont>

#include "platform/user/dialog_template.h"

namespace user {

struct DialogFonts {
    QFont units;
    QFont captions;
};

DialogFonts DialogFontsOf(const DialogTemplate& dialogTemplate);

}  // namespace user
