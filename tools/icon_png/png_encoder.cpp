#include "tools/icon_png/png_encoder.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "tools/icon_png/checksums.h"

namespace icon_png {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kBitDepth = 8;
constexpr std::uint8_t kColourTypeRgba = 6;
constexpr std::uint8_t kNoFilter = 0;
// zlib header: deflate with a 32 KB window (0x78), no dictionary, and the check bits that make
// the two bytes a multiple of 31 (0x01).
constexpr std::array<std::uint8_t, 2> kZlibHeader = {0x78, 0x01};
constexpr std::size_t kMaxStoredBlock = 0xFFFF;

class ByteSink {
public:
    explicit ByteSink(std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    void U8(std::uint8_t value) { bytes_.push_back(value); }
    void U16Le(std::uint16_t value) {
        U8(static_cast<std::uint8_t>(value));
        U8(static_cast<std::uint8_t>(value >> 8));
    }
    void U32Be(std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            U8(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void Bytes(std::span<const std::uint8_t> bytes) {
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    }

private:
    std::vector<std::uint8_t>& bytes_;
};

// A chunk: 0 data length, 4 type, 8 data, then the CRC-32 of type and data.
void WriteChunk(std::vector<std::uint8_t>& file, std::string_view type,
                std::span<const std::uint8_t> data) {
    ByteSink out(file);
    out.U32Be(static_cast<std::uint32_t>(data.size()));
    const std::size_t typeStart = file.size();
    for (const char c : type) {
        out.U8(static_cast<std::uint8_t>(c));
    }
    out.Bytes(data);
    out.U32Be(Crc32(std::span(file).subspan(typeStart)));
}

// Every row behind a filter-type byte of 0, as the image data's scanlines must be laid out.
std::vector<std::uint8_t> Scanlines(const RgbaImage& image) {
    const auto rowBytes = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> lines;
    lines.reserve((rowBytes + 1) * static_cast<std::size_t>(image.height));
    for (std::size_t row = 0; row < static_cast<std::size_t>(image.height); ++row) {
        lines.push_back(kNoFilter);
        const auto start = image.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        lines.insert(lines.end(), start, start + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return lines;
}

// Each stored block: a header byte (bit 0 marks the last block, bits 1-2 are 00 for stored),
// its length and the length's complement, little-endian, then the bytes.
std::vector<std::uint8_t> ZlibStored(std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> stream;
    ByteSink out(stream);
    out.Bytes(kZlibHeader);
    std::span<const std::uint8_t> rest = data;
    do {
        const std::span<const std::uint8_t> block =
            rest.first(std::min(rest.size(), kMaxStoredBlock));
        rest = rest.subspan(block.size());
        out.U8(rest.empty() ? 1 : 0);
        const auto length = static_cast<std::uint16_t>(block.size());
        out.U16Le(length);
        out.U16Le(static_cast<std::uint16_t>(~length));
        out.Bytes(block);
    } while (!rest.empty());
    out.U32Be(Adler32(data));
    return stream;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::uint64_t>(image.width) *
                                   static_cast<std::uint64_t>(image.height) * 4) {
        throw std::invalid_argument("EncodePng: the pixels do not match the size");
    }
    // IHDR: 0 width, 4 height, 8 bit depth, 9 colour type, 10 compression, 11 filter method,
    // 12 interlace method; the three methods are all 0.
    std::vector<std::uint8_t> header;
    ByteSink headerOut(header);
    headerOut.U32Be(static_cast<std::uint32_t>(image.width));
    headerOut.U32Be(static_cast<std::uint32_t>(image.height));
    headerOut.U8(kBitDepth);
    headerOut.U8(kColourTypeRgba);
    headerOut.U8(0);
    headerOut.U8(0);
    headerOut.U8(0);

    std::vector<std::uint8_t> file(kSignature.begin(), kSignature.end());
    WriteChunk(file, "IHDR", header);
    WriteChunk(file, "IDAT", ZlibStored(Scanlines(image)));
    WriteChunk(file, "IEND", {});
    return file;
}

}  // namespace icon_png
