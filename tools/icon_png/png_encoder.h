// Writes a picture as a PNG file: 8-bit RGBA, not interlaced, every row unfiltered, and the
// image data as a zlib stream of stored (uncompressed) deflate blocks. The files are larger
// than compressed ones, which for icons of a few kilobytes does not matter, and need no zlib.
#pragma once

#include <cstdint>
#include <vector>

namespace icon_png {

struct RgbaImage {
    int width = 0;
    int height = 0;
    // Rows top first, four bytes a pixel: red, green, blue, alpha (0 transparent, 255 opaque).
    std::vector<std::uint8_t> pixels;
};

// Throws std::invalid_argument when the width or height is not positive or `pixels` does not
// hold width x height x 4 bytes: the caller builds the image, so that is its mistake.
std::vector<std::uint8_t> EncodePng(const RgbaImage& image);

}  // namespace icon_png
