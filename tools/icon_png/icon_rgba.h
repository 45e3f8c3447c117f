// The image of an icon file at one size, as RGBA pixels: of the images that size, the one with
// the most colours (the highest bit count), read by the resource compiler's icon-file reader
// and decoded by the drawing layer's icon decoder, as the program shows its icon. A pixel the
// AND mask marks transparent gets alpha 0 and colour 0; every other pixel is opaque, since the
// icon's colour bits carry no alpha.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "tools/icon_png/png_encoder.h"

namespace icon_png {

struct IconRgba {
    RgbaImage image{};
    std::string error{};  // why there is no image; empty when there is one
};

// Fails when the file is not an icon file the reader accepts, or holds no image `size` pixels
// square.
IconRgba ReadIconAtSize(std::span<const std::uint8_t> iconFile, int size);

}  // namespace icon_png
