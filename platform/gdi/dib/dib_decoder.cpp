#include "platform/gdi/dib/dib_decoder.h"

#include <algorithm>
#include <array>
#include <new>
#include <string>

#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/rle_decoder.h"
#include "platform/gdi/dib/row_converter.h"
#include "platform/gdi/picture/png_reader.h"

namespace gdi {

namespace {

constexpr std::array<WORD, 6> kIconBitCounts = {1, 4, 8, 16, 24, 32};

// Rows are read in blocks of about this size, small enough to stay in the cache.
constexpr std::uint64_t kRowBlockBytes = 256 * 1024;

// The most of a run-length stream that is read. No stream needs more than a 4-byte code a pixel
// (a delta of one) plus an end-of-line a row; without a bound, a huge file would ask for as
// much memory as it has bytes. A stream that has not ended by then is refused as cut short.
std::uint64_t RleStreamBound(const ImageGeometry& geometry) {
    constexpr std::uint64_t kSlackBytes = 64 * 1024;
    const auto pixels = static_cast<std::uint64_t>(geometry.width * geometry.height);
    return 4 * pixels + 2 * static_cast<std::uint64_t>(geometry.height) + kSlackBytes;
}

// Uncompressed rows, read in blocks that end at the last row's pixels: its padding may be
// missing from the file.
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
                                                const Palette& palette, std::uint64_t maxPixels,
                                                const PictureSizeCheck& approve) {
    if (start > source.Size()) {
        return BadFormat("pixel data starts past the end of the file");
    }
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = AllocateBitmap(geometry, maxPixels, approve);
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

// The stored pixel rows of a picture with this header: its colour rows, for an icon image.
DecodeResult<ImageGeometry> MeasurePixels(const DibHeader& header) {
    return MeasureImage(header.width, header.rows, header.format.bitCount);
}

// The pixels stored in `source` from `start` on, of the header's `geometry` (MeasurePixels).
// Uncompressed rows must all be there (the last one may lack its padding) before the bitmap is
// allocated.
DecodeResult<std::unique_ptr<Bitmap>> DecodePixels(ByteSource& source, std::uint64_t start,
                                                   const DibHeader& header,
                                                   const ImageGeometry& geometry,
                                                   const Palette& palette, std::uint64_t maxPixels,
                                                   const PictureSizeCheck& approve) {
    if (IsRle(header.format.compression)) {
        return DecodeRle(source, start, header, geometry, palette, maxPixels, approve);
    }
    if (!(CheckedSize(start) + geometry.dataBytes).AtMost(source.Size())) {
        return BadFormat("pixel data is cut short");
    }
    DecodeResult<RowConverter> converter = RowConverter::Create(header, palette);
    if (!converter.HasValue()) {
        return converter.Error();
    }
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = AllocateBitmap(geometry, maxPixels, approve);
    if (!bitmap.HasValue()) {
        return bitmap;
    }
    if (DecodeStatus status = DecodeRows(source, start, geometry, converter.Value(), header.topDown,
                                         *bitmap.Value())) {
        return *status;
    }
    return bitmap;
}

// An icon's header: what an icon file holds, with the height halved to the colour rows.
DecodeResult<DibHeader> ReadIconHeader(ByteReader& reader) {
    // The size first: another version's fields would be misread as the reasons to refuse it.
    ByteReader sizeField = reader;
    const DWORD headerSize = sizeField.U32();
    if (!sizeField.Failed() && headerSize != kInfoHeaderSize) {
        return BadFormat("icon image with a " + std::to_string(headerSize) +
                         "-byte header; icons have the 40-byte info header");
    }
    DecodeResult<DibHeader> header = ReadDibHeader(reader);
    if (!header.HasValue()) {
        return header;
    }
    DibHeader& icon = header.Value();
    if (IsRle(icon.format.compression)) {
        return NotSupported("run-length-coded icon image");
    }
    if (std::ranges::find(kIconBitCounts, icon.format.bitCount) == kIconBitCounts.end()) {
        return NotSupported(std::to_string(icon.format.bitCount) + "-bit icon image");
    }
    // A file may keep a colour table for true-colour pixels and skip it by its pixel offset;
    // an icon image has no such offset.
    if (icon.format.bitCount > 8 && icon.coloursUsed != 0) {
        return BadFormat("palette of " + std::to_string(icon.coloursUsed) + " colours for " +
                         std::to_string(icon.format.bitCount) + "-bit icon pixels");
    }
    if (icon.rows % 2 != 0) {
        return BadFormat("icon image of " + std::to_string(icon.rows) +
                         " rows: colour and mask rows come in pairs");
    }
    icon.rows /= 2;
    return header;
}

// The 1-bit mask at `start`, in the colour rows' order.
DecodeResult<std::vector<BYTE>> DecodeMask(std::span<const BYTE> dib, std::uint64_t start,
                                           const DibHeader& header) {
    DecodeResult<ImageGeometry> measured = MeasureImage(header.width, header.rows, 1);
    if (!measured.HasValue()) {
        return measured.Error();
    }
    const ImageGeometry& geometry = measured.Value();
    if (!(CheckedSize(start) + geometry.dataBytes).AtMost(dib.size())) {
        return BadFormat("icon image ends before its mask");
    }
    std::vector<BYTE> transparent;
    try {
        transparent.resize(static_cast<std::size_t>(geometry.width * geometry.height));
    } catch (const std::bad_alloc&) {
        return TooLarge("no memory for the icon's mask");
    }
    for (std::ptrdiff_t row = 0; row < geometry.height; ++row) {
        const BYTE* bits = dib.data() + start + static_cast<std::uint64_t>(row) * geometry.stride;
        const std::ptrdiff_t y = header.topDown ? row : geometry.height - 1 - row;
        for (std::ptrdiff_t x = 0; x < geometry.width; ++x) {
            transparent[static_cast<std::size_t>(y * geometry.width + x)] =
                (bits[x / 8] >> (7 - x % 8)) & 1;
        }
    }
    return transparent;
}

}  // namespace

DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(std::span<const BYTE> file,
                                                    std::uint64_t maxPixels,
                                                    const PictureSizeCheck& approve) {
    MemorySource source(file);
    return DecodeBmpFile(source, maxPixels, approve);
}

DecodeResult<std::unique_ptr<Bitmap>> DecodeBmpFile(ByteSource& file, std::uint64_t maxPixels,
                                                    const PictureSizeCheck& approve) {
    DecodeResult<std::span<const BYTE>> headers = file.Read(
        0, static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kLargestHeadersSize)));
    if (!headers.HasValue()) {
        return headers.Error();
    }
    ByteReader reader(headers.Value());
    DecodeResult<std::uint64_t> pixelOffset = ReadFileHeader(reader);
    if (!pixelOffset.HasValue()) {
        return pixelOffset.Error();
    }
    DecodeResult<DibHeader> header = ReadDibHeader(reader);
    if (!header.HasValue()) {
        return header.Error();
    }
    DecodeResult<Palette> palette = ReadPalette(reader, header.Value(), pixelOffset.Value());
    if (!palette.HasValue()) {
        return palette.Error();
    }
    DecodeResult<ImageGeometry> geometry = MeasurePixels(header.Value());
    if (!geometry.HasValue()) {
        return geometry.Error();
    }
    return DecodePixels(file, pixelOffset.Value(), header.Value(), geometry.Value(),
                        palette.Value(), maxPixels, approve);
}

DecodeResult<std::unique_ptr<Bitmap>> LoadBmpFile(const char* path) {
    DecodeResult<std::unique_ptr<FileSource>> file = FileSource::Open(path);
    if (!file.HasValue()) {
        return file.Error();
    }
    return UnlessChanged(*file.Value(), DecodeBmpFile(*file.Value()));
}

DecodeResult<IconImage> DecodeIconDib(std::span<const BYTE> dib, std::uint64_t maxPixels) {
    if (dib.size() >= kPngSignature.size() &&
        std::ranges::equal(dib.first(kPngSignature.size()), kPngSignature)) {
        return NotSupported("PNG-compressed icon image");
    }
    ByteReader reader(dib);
    DecodeResult<DibHeader> header = ReadIconHeader(reader);
    if (!header.HasValue()) {
        return header.Error();
    }
    DecodeResult<Palette> palette = ReadPalette(reader, header.Value(), std::nullopt);
    if (!palette.HasValue()) {
        return palette.Error();
    }
    DecodeResult<ImageGeometry> geometry = MeasurePixels(header.Value());
    if (!geometry.HasValue()) {
        return geometry.Error();
    }
    MemorySource source(dib);
    const std::uint64_t colourStart = reader.Position();
    DecodeResult<std::unique_ptr<Bitmap>> colour =
        DecodePixels(source, colourStart, header.Value(), geometry.Value(), palette.Value(),
                     maxPixels, PictureSizeCheck{});
    if (!colour.HasValue()) {
        return colour.Error();
    }
    // The colour rows passed their checks, so their full size fits the image.
    const std::uint64_t maskStart =
        colourStart + geometry.Value().stride * static_cast<std::uint64_t>(geometry.Value().height);
    DecodeResult<std::vector<BYTE>> transparent = DecodeMask(dib, maskStart, header.Value());
    if (!transparent.HasValue()) {
        return transparent.Error();
    }
    return IconImage{std::move(colour.Value()), std::move(transparent.Value()),
                     header.Value().format.bitCount};
}

std::vector<BYTE> IconToRgba(const IconImage& image) {
    const Bitmap& colour = *image.colour;
    std::vector<BYTE> rgba;
    rgba.reserve(image.transparent.size() * 4);
    for (std::ptrdiff_t y = 0; y < colour.height; ++y) {
        const COLORREF* row = colour.Row(y);
        for (std::ptrdiff_t x = 0; x < colour.width; ++x) {
            const bool clear =
                image.transparent[static_cast<std::size_t>(y * colour.width + x)] != 0;
            const COLORREF pixel = clear ? 0 : row[x];
            rgba.insert(rgba.end(), {GetRValue(pixel), GetGValue(pixel), GetBValue(pixel),
                                     clear ? BYTE{0} : BYTE{255}});
        }
    }
    return rgba;
}

}  // namespace gdi
