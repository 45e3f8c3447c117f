/*
 * Picks one image out of an already parsed icon file, decodes it to RGBA and, for a larger
 * picture, repeats its pixels. Failures come back as text in the result's error, and the reader's
 * own error is passed on before the images are looked at.
 */
#include "tools/icon_png/icon_rgba.h"

#include <cassert>

#include "platform/gdi/dib/dib_decoder.h"

namespace icon_png {

IconRgba ReadIconAtSize(const rc::IconFileContents& contents, int size) {
    if (!contents.error.empty()) {
        return {.error = contents.error};
    }
    const rc::ScriptIconImage* best = nullptr;
    for (const rc::ScriptIconImage& image : contents.images) {
        // Strictly greater, so of two images with equal size and bit count the first in the file
        // wins.
        if (image.width == size && image.height == size &&
            (best == nullptr || image.bitCount > best->bitCount)) {
            best = &image;
        }
    }
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    if (best == nullptr) {
        return {.error = "no image of " + sizeName + " pixels"};
    }
    gdi::DecodeResult<gdi::IconImage> decoded = gdi::DecodeIconDib(best->dib);
    if (!decoded.HasValue()) {
        return {.error = "the " + sizeName + " image: " + decoded.Error().message};
    }
    IconRgba result;
    result.image.width = size;
    result.image.height = size;
    result.image.pixels = gdi::IconToRgba(decoded.Value());
    return result;
}

RgbaImage Enlarge(const RgbaImage& image, int factor) {
    assert(factor >= 1);
    constexpr int kPixelBytes = 4;
    RgbaImage large{.width = image.width * factor, .height = image.height * factor, .pixels = {}};
    large.pixels.reserve(static_cast<std::size_t>(large.width) *
                         static_cast<std::size_t>(large.height) * kPixelBytes);
    for (int y = 0; y < large.height; ++y) {
        for (int x = 0; x < large.width; ++x) {
            // Integer division leads each large pixel back to its source: with factor 3, columns 3
            // to 5 all read column 1. The row product is widened first, so it is not computed in
            // int.
            const auto from =
                image.pixels.begin() +
                (static_cast<std::ptrdiff_t>(y / factor) * image.width + x / factor) * kPixelBytes;
            large.pixels.insert(large.pixels.end(), from, from + kPixelBytes);
        }
    }
    return large;
}

}  // namespace icon_png
