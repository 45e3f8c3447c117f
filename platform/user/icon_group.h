// A compiled icon group: the images of one icon, each a device-independent bitmap as an icon
// file stores it (info header, palette, colour bits, then the 1-bit AND mask).
#pragma once

#include <span>

#include "platform/gdi/gdi.h"

namespace user {

struct IconImage {
    int width;
    int height;
    WORD bitCount;
    std::span<const BYTE> dib;
};

struct IconGroup {
    int id;
    WORD language;
    std::span<const IconImage> images;  // in the icon file's order
};

}  // namespace user
