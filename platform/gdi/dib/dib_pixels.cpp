#include "platform/gdi/dib/dib_pixels.h"

#include <algorithm>

#include "platform/gdi/dib/checked_size.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/dib/rle_decoder.h"
#include "platform/gdi/dib/row_converter.h"

namespace gdi {

namespace {

// Rows are read in blocks of about this size, small enough to stay in the cache.
constexpr std::uint64_t kRowBlockBytes = 256 * 1024;

// The most of a run-length stream that is read. No stream needs more than a 4-byte code a pixel
// plus an end-of-line a row; without a bound, a huge file would ask for as much memory as it
// has bytes. A stream that has not ended by then is refused as cut short.
std::uint64_t RleStreamBound(const ImageGeometry& geometry) {
    constexpr std::uint64_t kSlackBytes = 64 * 1024;
    const auto pixels = static_cast<std::uint64_t>(geometry.width * geometry.height);
    return 4 * pixels + 2 * static_cast<std::uint64_t>(geometry.height) + kSlackBytes;
}

DecodeStatus DecodeRows(ByteSource& source, std::uint64_t start, const ImageGeometry& geometry,
                        const RowConverter& converter, bool topDown, Bitmap& bitmap) {
    const std::uint64_t stride = geometry.stride;
    const std::uint64_t rowsPerBlock = std::max<std::uint64_t>(1, kRowBlockBytes / stride);
    const auto rows = static_cast<std::uint64_t>(geometry.height);
    for (std::uint64_t first = 0; first < rows; first += rowsPerBlock) {
        const std::uint64_t count = std::min(rowsPerBlock, rows - first);
        const std::uint64_t length = (count - 1) * stride + geometry.rowBytes;
        DecodeResult<std::span<const BYTE>> block =
            source.Read(start + first * stride, static_cast<std::size_t>(length));
        if (!block.HasValue()) {
            return block.Error();
        }
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto row = static_cast<std::ptrdiff_t>(first + i);
            converter.Convert(block.Value().data() + i * stride,
                              bitmap.Row(topDown ? row : geometry.height - 1 - row),
                              geometry.width);
        }
    }
    return std::nullopt;
}

DecodeResult<std::unique_ptr<Bitmap>> DecodeRle(ByteSource& source, std::uint64_t start,
                                                const DibHeader& header,
                                                const ImageGeometry& geometry,
                                                const Palette& palette, std::uint64_t maxPixels) {
    if (start > source.Size()) {
        return BadFormat("pixel data starts past the end of the file");
    }
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = AllocateBitmap(geometry, maxPixels);
    if (!bitmap.HasValue()) {
        return bitmap;
    }
    // The bitmap's size passed the pixel cap, so the bound cannot overflow.
    const std::uint64_t length = std::min(source.Size() - start, RleStreamBound(geometry));
    DecodeResult<std::span<const BYTE>> stream =
        source.Read(start, static_cast<std::size_t>(length));
    if (!stream.HasValue()) {
        return stream.Error();
    }
    const unsigned bitsPerIndex = header.format.compression == BI_RLE8 ? 8 : 4;
    RleDecoder decoder(*bitmap.Value(), palette, bitsPerIndex, header.topDown);
    if (DecodeStatus status = decoder.Decode(stream.Value())) {
        return *status;
    }
    return bitmap;
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodePixels(ByteSource& source, std::uint64_t start,
                                                   const DibHeader& header, const Palette& palette,
                                                   std::uint64_t maxPixels) {
    DecodeResult<ImageGeometry> geometry =
        MeasureImage(header.width, header.rows, header.format.bitCount);
    if (!geometry.HasValue()) {
        return geometry.Error();
    }
    if (IsRle(header.format.compression)) {
        return DecodeRle(source, start, header, geometry.Value(), palette, maxPixels);
    }
    if (!(CheckedSize(start) + geometry.Value().dataBytes).AtMost(source.Size())) {
        return BadFormat("pixel data is cut short");
    }
    DecodeResult<RowConverter> converter = RowConverter::Create(header, palette);
    if (!converter.HasValue()) {
        return converter.Error();
    }
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = AllocateBitmap(geometry.Value(), maxPixels);
    if (!bitmap.HasValue()) {
        return bitmap;
    }
    if (DecodeStatus status = DecodeRows(source, start, geometry.Value(), converter.Value(),
                                         header.topDown, *bitmap.Value())) {
        return *status;
    }
    return bitmap;
}

}  // namespace gdi
