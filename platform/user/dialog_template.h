// A compiled dialog template: what the window layer builds a dialog and its controls from.
// Positions and sizes are in dialog units; texts are UTF-16, as the templates store them.
#pragma once

#include <span>
#include <string_view>

#include "platform/gdi/gdi.h"

namespace user {

// Position and size in dialog units.
struct DialogRect {
    short x;
    short y;
    short cx;
    short cy;
};

struct ControlTemplate {
    int id;
    std::u16string_view windowClass;  // "Button", "Static", "msctls_trackbar32" ...
    DWORD style;
    DWORD exStyle;
    DialogRect rect;
    std::u16string_view caption;
};

struct DialogTemplate {
    int id;
    WORD language;
    DWORD style;
    DWORD exStyle;
    DialogRect rect;  // (0, 0) asks for the dialog to be centred
    std::u16string_view caption;
    WORD pointSize;  // 0 with faceName empty when the template names no font
    WORD weight;
    bool italic;
    BYTE charset;
    std::u16string_view faceName;
    std::span<const ControlTemplate> controls;  // in template order: tab and z-order
};

}  // namespace user
