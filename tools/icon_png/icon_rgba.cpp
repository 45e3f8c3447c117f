#include "tools/icon_png/icon_rgba.h"

#include <algorithm>

#include "platform/gdi/dib/dib_decoder.h"
#include "tools/rc/icon_file.h"

namespace icon_png {

namespace {

constexpr std::uint8_t kOpaque = 255;

}  // namespace

IconRgba ReadIconAtSize(std::span<const std::uint8_t> iconFile, int size) {
    const rc::IconFileContents contents = rc::ReadIconFile(iconFile);
    if (!contents.error.empty()) {
        return {.error = contents.error};
    }
    const rc::ScriptIconImage* best = nullptr;
    for (const rc::ScriptIconImage& image : contents.images) {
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
    const gdi::IconImage& icon = decoded.Value();

    IconRgba result;
    result.image.width = size;
    result.image.height = size;
    result.image.pixels.reserve(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) *
                                4);
    for (int y = 0; y < size; ++y) {
        const COLORREF* row = icon.colour->Row(y);
        for (int x = 0; x < size; ++x) {
            const bool transparent = icon.transparent[static_cast<std::size_t>(y * size + x)] != 0;
            const COLORREF colour = transparent ? 0 : row[x];
            result.image.pixels.insert(result.image.pixels.end(),
                                       {GetRValue(colour), GetGValue(colour), GetBValue(colour),
                                        transparent ? std::uint8_t{0} : kOpaque});
        }
    }
    return result;
}

}  // namespace icon_png
