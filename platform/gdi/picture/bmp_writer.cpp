#include "platform/gdi/picture/bmp_writer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/image_geometry.h"
#include "platform/gdi/picture/packed_row.h"

namespace gdi {

namespace {

constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr WORD kBitCount = 24;
// Rows are packed into a buffer this size, which stays in the cache between packing and the
// write that copies it out.
constexpr std::uint64_t kChunkBytes = 256 * 1024;

class HeaderWriter {
public:
    void U16(std::size_t at, std::uint32_t value) { Put(at, value, 2); }
    void U32(std::size_t at, std::uint32_t value) { Put(at, value, 4); }
    std::span<const BYTE> Bytes() const { return bytes_; }

private:
    void Put(std::size_t at, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes_[at + static_cast<std::size_t>(i)] = static_cast<BYTE>(value >> (8 * i));
        }
    }

    std::array<BYTE, kHeadersSize> bytes_{};
};

struct Layout {
    std::size_t stride;
    std::uint32_t fileSize;
};

// Nothing when the file would not fit the sizes its header states in 32 bits.
std::optional<Layout> Measure(const Bitmap& bitmap) {
    const DecodeResult<ImageGeometry> geometry =
        MeasureImage(bitmap.width, bitmap.height, kBitCount);
    if (!geometry.HasValue()) {
        return std::nullopt;
    }
    const CheckedSize fileSize =
        CheckedSize(kHeadersSize) +
        CheckedSize(geometry.Value().stride) * static_cast<std::uint64_t>(bitmap.height);
    if (!fileSize.AtMost(std::numeric_limits<std::uint32_t>::max())) {
        return std::nullopt;
    }
    return Layout{static_cast<std::size_t>(geometry.Value().stride),
                  static_cast<std::uint32_t>(fileSize.Value())};
}

}  // namespace

void WriteBmp(const Bitmap& bitmap, AtomicFile& file) {
    const std::optional<Layout> layout = Measure(bitmap);
    if (!layout) {
        file.Fail(ERROR_NOT_SUPPORTED);
        return;
    }
    const std::size_t stride = layout->stride;

    // File header: 0 "BM", 2 file size, 6 reserved, 10 offset of the pixels. Info header: 14
    // its size, 18 width, 22 height (positive: bottom row first), 26 planes, 28 bit count, 30
    // compression, 34 image size, 38 and 42 pixels a metre (0: none stated), 46 colours used,
    // 50 colours important.
    HeaderWriter header;
    header.U16(0, 'B' | 'M' << 8);
    header.U32(2, layout->fileSize);
    header.U32(10, kHeadersSize);
    header.U32(14, kInfoHeaderSize);
    header.U32(18, static_cast<std::uint32_t>(bitmap.width));
    header.U32(22, static_cast<std::uint32_t>(bitmap.height));
    header.U16(26, 1);
    header.U16(28, kBitCount);
    header.U32(30, BI_RGB);
    header.U32(34, layout->fileSize - kHeadersSize);
    if (!file.Write(header.Bytes())) {
        return;
    }

    const std::ptrdiff_t rowsPerChunk =
        std::max<std::ptrdiff_t>(1, static_cast<std::ptrdiff_t>(kChunkBytes / stride));
    // Zero-filled once: packing never touches the padding at the end of each row.
    std::vector<BYTE> chunk(static_cast<std::size_t>(rowsPerChunk) * stride);
    for (std::ptrdiff_t done = 0; done < bitmap.height; done += rowsPerChunk) {
        const std::ptrdiff_t rows = std::min(rowsPerChunk, bitmap.height - done);
        for (std::ptrdiff_t i = 0; i < rows; ++i) {
            PackRow(bitmap.Row(bitmap.height - 1 - done - i), bitmap.width, ByteOrder::kBgr,
                    chunk.data() + static_cast<std::size_t>(i) * stride);
        }
        if (!file.Write({chunk.data(), static_cast<std::size_t>(rows) * stride})) {
            return;
        }
    }
}

}  // namespace gdi
