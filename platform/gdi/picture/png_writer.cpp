/*
 * Feeds libspng one row at a time and streams its output into the file through a callback, so the
 * encoded picture is never held whole. The two public functions differ in where a row comes from:
 * one packs it into a reused buffer, the other points into the caller's pixels. Both hand the
 * shared encoder a function that yields row y.
 */
#include "platform/gdi/picture/png_writer.h"

#include <spng.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/gdi/picture/packed_row.h"

namespace gdi {

namespace {

// Within this limit the casts to 32 bits in the header lose nothing.
constexpr std::ptrdiff_t kMaxSide = std::numeric_limits<std::int32_t>::max();

// Called by libspng for each piece of output. A nonzero return stops the encoding and comes back
// as the result of the library call under way.
int WriteToFile(spng_ctx* /*context*/, void* user, void* bytes, std::size_t length) {
    auto* file = static_cast<AtomicFile*>(user);
    return file->Write({static_cast<const BYTE*>(bytes), length}) ? 0 : SPNG_IO_ERROR;
}

// `rowAt(y)` gives row y's bytes, valid until the next call.
template <typename RowAt>
void Encode(std::ptrdiff_t width, std::ptrdiff_t height, std::uint8_t colourType, RowAt rowAt,
            AtomicFile& file) {
    if (width > kMaxSide || height > kMaxSide) {
        file.Fail(ERROR_NOT_SUPPORTED);
        return;
    }
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(SPNG_CTX_ENCODER),
                                                                 spng_ctx_free);
    if (!context) {
        file.Fail(ERROR_NOT_ENOUGH_MEMORY);
        return;
    }
    spng_ihdr header{.width = static_cast<std::uint32_t>(width),
                     .height = static_cast<std::uint32_t>(height),
                     .bit_depth = 8,
                     .color_type = colourType,
                     .compression_method = 0,
                     .filter_method = 0,
                     .interlace_method = SPNG_INTERLACE_NONE};
    int result = spng_set_png_stream(context.get(), WriteToFile, &file);
    if (result == 0) {
        result = spng_set_ihdr(context.get(), &header);
    }
    if (result == 0) {
        // No image is passed, as the rows follow one by one; SPNG_FMT_PNG says they already have
        // the header's layout.
        result = spng_encode_image(context.get(), nullptr, 0, SPNG_FMT_PNG,
                                   SPNG_ENCODE_PROGRESSIVE | SPNG_ENCODE_FINALIZE);
    }
    // Zero means more rows are wanted. The last row returns SPNG_EOI, so success also leaves a
    // nonzero result.
    for (std::ptrdiff_t y = 0; y < height && result == 0; ++y) {
        const std::span<const BYTE> row = rowAt(y);
        result = spng_encode_row(context.get(), row.data(), row.size());
    }
    // The last row ends the image and, with SPNG_ENCODE_FINALIZE, writes the file's end.
    if (result != SPNG_EOI) {
        // After a failed write the file already holds the reason; this one is then ignored.
        file.Fail(result == SPNG_EMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_WRITE_FAULT);
    }
}

}  // namespace

void WritePng(const Bitmap& bitmap, AtomicFile& file) {
    std::vector<BYTE> row(static_cast<std::size_t>(bitmap.width) * 3);
    Encode(
        bitmap.width, bitmap.height, SPNG_COLOR_TYPE_TRUECOLOR,
        [&](std::ptrdiff_t y) {
            PackRow(bitmap.Row(y), bitmap.width, ByteOrder::kRgb, row.data());
            return std::span<const BYTE>(row);
        },
        file);
}

void WriteRgbaPng(std::ptrdiff_t width, std::ptrdiff_t height, std::span<const BYTE> rgba,
                  AtomicFile& file) {
    const auto rowBytes = static_cast<std::size_t>(width) * 4;
    // The sides are tested first, so a width of 0 never reaches the division. Dividing avoids a
    // product of the sides that could overflow: 2 x 3 pixels have 8-byte rows, and 24 bytes give 3
    // with no remainder, while 28 also give 3 but leave 4.
    if (width <= 0 || height <= 0 || rgba.size() / rowBytes != static_cast<std::size_t>(height) ||
        rgba.size() % rowBytes != 0) {
        file.Fail(ERROR_INVALID_PARAMETER);
        return;
    }
    Encode(
        width, height, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA,
        [&](std::ptrdiff_t y) {
            return rgba.subspan(static_cast<std::size_t>(y) * rowBytes, rowBytes);
        },
        file);
}

}  // namespace gdi
