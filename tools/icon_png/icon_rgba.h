// The image of an icon file at one size, as RGBA pixels: of the images that size, the one with
// the most colours (the highest bit count), read by the resource compiler's icon-file reader
// and decoded by the drawing layer's icon decoder, as the program shows its icon. A pixel the
// AND mask marks transparent gets alpha 0 and colour 0; every other pixel is opaque, since the
// icon's colour bits carry no alpha.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/rc/icon_file.h"

namespace icon_png {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Rows top first, four bytes a pixel: red, green, blue, alpha (0 transparent, 255 opaque).
    std::vector<std::uint8_t> pixels;
};

struct IconRgba {
    RgbaImage image{};
    std::string error{};  // why there is no image; empty when there is one
};

// Takes the file as the reader read it, so that one reading serves every size. Fails when the
// reader refused the file, or it holds no image `size` pixels square.
IconRgba ReadIconAtSize(const rc::IconFileContents& contents, int size);

// The image `factor` times as wide and as high, each pixel a factor x factor block: the larger
// theme sizes stay as sharp as the drawn image. A factor below 1 is the caller's mistake.
RgbaImage Enlarge(const RgbaImage& image, int factor);

}  // namespace icon_png
