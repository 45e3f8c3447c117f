#include "platform/gdi/picture/png_reader.h"

#include <spng.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/gdi/picture/library_pixels.h"

namespace gdi {

namespace {

// Room for any real metadata (ICC profiles, XMP packets) and little enough to hold at once.
constexpr std::size_t kMaxChunkBytes = 8 << 20;
constexpr std::size_t kChunkCacheBytes = 16 << 20;

struct ContextDeleter {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using Context = std::unique_ptr<spng_ctx, ContextDeleter>;

DecodeError PngError(int error) {
    const std::string reason = spng_strerror(error);
    switch (error) {
        case SPNG_EMEM:
            return TooLarge("no memory to decode the PNG file");
        case SPNG_EUSER_WIDTH:
        case SPNG_EUSER_HEIGHT:
            return TooLarge("PNG picture is over the pixel limit: " + reason);
        case SPNG_ECHUNK_LIMITS:
            return NotSupported("PNG metadata over the bounds read: " + reason);
        case SPNG_IO_EOF:
        case SPNG_EOF:
            return BadFormat("PNG file is cut short");
        default:
            return BadFormat("damaged PNG file: " + reason);
    }
}

// Whether any pixel may be less than opaque: the picture has an alpha channel or a tRNS chunk.
bool MayBeTransparent(spng_ctx* context, const spng_ihdr& header) {
    if (header.color_type == SPNG_COLOR_TYPE_GRAYSCALE_ALPHA ||
        header.color_type == SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) {
        return true;
    }
    spng_trns transparency{};
    return spng_get_trns(context, &transparency) == SPNG_OK;
}

// Straight R, G, B, A bytes (0xAABBGGRR read as a COLORREF) to the colour over white, each
// channel rounded: c' = (c * a + 255 * (255 - a) + 127) / 255, which leaves opaque pixels as
// they are. The top byte ends 0.
void CompositeOverWhite(COLORREF* pixels, std::ptrdiff_t count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        const DWORD rgba = pixels[i];
        const DWORD alpha = rgba >> 24;
        const DWORD white = 255 * (255 - alpha) + 127;
        const DWORD red = ((rgba & 0xFF) * alpha + white) / 255;
        const DWORD green = ((rgba >> 8 & 0xFF) * alpha + white) / 255;
        const DWORD blue = ((rgba >> 16 & 0xFF) * alpha + white) / 255;
        pixels[i] = red | green << 8 | blue << 16;
    }
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodePng(std::span<const BYTE> file,
                                                const PictureSizeCheck& approve,
                                                std::uint64_t maxPixels) {
    const Context context(spng_ctx_new(0));
    if (context == nullptr) {
        return TooLarge("no memory to decode the PNG file");
    }
    // No side can be longer than the whole picture may be large.
    const auto sideLimit = static_cast<std::uint32_t>(std::min(maxPixels, kMaxPixels));
    if (int error = spng_set_image_limits(context.get(), sideLimit, sideLimit); error != SPNG_OK) {
        return PngError(error);
    }
    if (int error = spng_set_chunk_limits(context.get(), kMaxChunkBytes, kChunkCacheBytes);
        error != SPNG_OK) {
        return PngError(error);
    }
    // libspng drops an ancillary chunk with a bad CRC by default; a damaged tRNS would change
    // what is shown, so every damaged chunk refuses the file.
    if (int error = spng_set_crc_action(context.get(), SPNG_CRC_ERROR, SPNG_CRC_ERROR);
        error != SPNG_OK) {
        return PngError(error);
    }
    if (int error = spng_set_png_buffer(context.get(), file.data(), file.size());
        error != SPNG_OK) {
        return PngError(error);
    }
    spng_ihdr header{};
    if (int error = spng_get_ihdr(context.get(), &header); error != SPNG_OK) {
        return PngError(error);
    }
    DecodeResult<std::unique_ptr<Bitmap>> bitmap =
        AllocateBitmap(header.width, header.height, maxPixels, approve);
    if (!bitmap.HasValue()) {
        return bitmap;
    }
    const std::ptrdiff_t count = bitmap.Value()->width * bitmap.Value()->height;
    COLORREF* pixels = bitmap.Value()->pixels.get();
    // Without SPNG_DECODE_GAMMA the stored values come out as they are; SPNG_DECODE_TRNS turns
    // tRNS into alpha.
    if (int error = spng_decode_image(context.get(), pixels, static_cast<std::size_t>(count) * 4,
                                      SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
        error != SPNG_OK) {
        return PngError(error);
    }
    // The decode stops once it has every row: the chunks after them, with the last image data
    // chunk's CRC, are read only here.
    if (int error = spng_decode_chunks(context.get()); error != SPNG_OK) {
        return PngError(error);
    }
    // Opaque pictures, most photographs among them, only need the alpha byte cleared.
    if (MayBeTransparent(context.get(), header)) {
        CompositeOverWhite(pixels, count);
    } else {
        ClearTopBytes(pixels, count);
    }
    return bitmap;
}

}  // namespace gdi
