/*
 * Turns a PNG held in memory back into an RgbaImage, or into a message saying why it was turned
 * down. ReadStoredPng walks the chunks, checks each CRC and gathers the IHDR and IDAT bytes; only
 * after the last chunk does it check the order, read the size and let InflateStored unwrap the
 * zlib stream into scanlines. The rows are then copied without their filter bytes. Both readers
 * pull bytes through a Cursor, which does not check its own reads, so the length has to be checked
 * first.
 */
#include "tests/icon_png/stored_png_reader.h"

#include <algorithm>
#include <array>
#include <vector>

namespace icon_png::test {

namespace {

// The CRC-32 that PNG uses, taking the low bit first: the register starts as all ones and is
// inverted at the end, so an empty input gives 0.
std::uint32_t BitwiseCrc32(std::span<const std::uint8_t> bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const std::uint8_t byte : bytes) {
        crc ^= byte;
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc >> 1) ^ ((crc & 1) != 0 ? 0xEDB88320u : 0);
        }
    }
    return ~crc;
}

// Both sums are reduced after each byte, so they stay below 65521 and fit the two 16-bit halves of
// the result. The single byte 1 makes a = 2 and b = 2, giving 0x00020002; no bytes give 1.
std::uint32_t ByteByByteAdler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (const std::uint8_t byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Subtracting cannot wrap while position_ stays within the span, whereas position_ + count
    // could for a huge count.
    bool Has(std::size_t count) const { return bytes_.size() - position_ >= count; }
    std::span<const std::uint8_t> Take(std::size_t count) {
        const std::span<const std::uint8_t> taken = bytes_.subspan(position_, count);
        position_ += count;
        return taken;
    }
    std::uint32_t U32Be() {
        std::uint32_t value = 0;
        for (const std::uint8_t byte : Take(4)) {
            value = value << 8 | byte;
        }
        return value;
    }
    std::uint16_t U16Le() {
        const std::span<const std::uint8_t> two = Take(2);
        return static_cast<std::uint16_t>(two[0] | two[1] << 8);
    }
    bool AtEnd() const { return position_ == bytes_.size(); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

ReadPng Refuse(std::string error) {
    return {.error = std::move(error)};
}

// The inflated bytes of a zlib stream of stored blocks, or an error.
ReadPng InflateStored(std::span<const std::uint8_t> stream, std::vector<std::uint8_t>& out) {
    Cursor in(stream);
    if (!in.Has(2)) {
        return Refuse("zlib header missing");
    }
    const std::span<const std::uint8_t> header = in.Take(2);
    // Method 8 is deflate, the two bytes read as one big-endian number must divide by 31, and bit
    // 0x20 would announce a preset dictionary. 78 01 passes: 0x7801 is 30721, or 31 x 991.
    if ((header[0] & 0x0F) != 8 || (header[0] << 8 | header[1]) % 31 != 0 || (header[1] & 0x20)) {
        return Refuse("bad zlib header");
    }
    bool last = false;
    while (!last) {
        if (!in.Has(5)) {
            return Refuse("block header cut short");
        }
        const std::uint8_t blockHeader = in.Take(1)[0];
        if ((blockHeader & 0x06) != 0 || (blockHeader & 0xF8) != 0) {
            return Refuse("not a stored block");
        }
        last = (blockHeader & 1) != 0;
        const std::uint16_t length = in.U16Le();
        const std::uint16_t complement = in.U16Le();
        // The cast drops the upper bits that ~ sets after promotion to int; without it the two
        // would not match. Length 5 needs the complement 0xFFFA.
        if (static_cast<std::uint16_t>(~length) != complement) {
            return Refuse("block length and its complement disagree");
        }
        if (!in.Has(length)) {
            return Refuse("block cut short");
        }
        const std::span<const std::uint8_t> block = in.Take(length);
        out.insert(out.end(), block.begin(), block.end());
    }
    // The checksum is big-endian, unlike the block lengths, and covers the whole of out, so out
    // has to be empty on entry.
    if (!in.Has(4) || in.U32Be() != ByteByByteAdler32(out)) {
        return Refuse("Adler-32 wrong or missing");
    }
    if (!in.AtEnd()) {
        return Refuse("bytes after the zlib stream");
    }
    return {};
}

}  // namespace

ReadPng ReadStoredPng(std::span<const std::uint8_t> file) {
    constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P',  'N',  'G',
                                                        '\r', '\n', 0x1A, '\n'};
    Cursor in(file);
    if (!in.Has(8) || !std::ranges::equal(in.Take(8), kSignature)) {
        return Refuse("no PNG signature");
    }
    std::string order;  // the chunk types in the order met, each followed by a space
    std::vector<std::uint8_t> header;
    std::vector<std::uint8_t> imageData;
    while (!in.AtEnd()) {
        if (!in.Has(4)) {
            return Refuse("chunk cut short");
        }
        const std::uint32_t length = in.U32Be();
        if (!in.Has(std::size_t{length} + 8)) {
            return Refuse("chunk cut short");
        }
        const std::span<const std::uint8_t> typeAndData = in.Take(std::size_t{length} + 4);
        if (in.U32Be() != BitwiseCrc32(typeAndData)) {
            return Refuse("CRC wrong");
        }
        const std::string type(typeAndData.begin(), typeAndData.begin() + 4);
        const std::span<const std::uint8_t> data = typeAndData.subspan(4);
        order += type + " ";
        // Other chunk types also pick imageData here, but nothing is appended for them. Several
        // IDAT chunks are joined, since one zlib stream may run across them.
        std::vector<std::uint8_t>& into = type == "IHDR" ? header : imageData;
        if (type == "IHDR" || type == "IDAT") {
            into.insert(into.end(), data.begin(), data.end());
        }
    }
    if (order.find("IHDR IDAT ") != 0 || !order.ends_with("IDAT IEND ")) {
        return Refuse("chunks out of order: " + order);
    }
    // IHDR: 0 width, 4 height, 8 bit depth, 9 colour type, 10-12 methods.
    if (header.size() != 13) {
        return Refuse("IHDR is not 13 bytes");
    }
    Cursor fields(header);
    const std::uint32_t width = fields.U32Be();
    const std::uint32_t height = fields.U32Be();
    const std::span<const std::uint8_t> rest = fields.Take(5);
    if (width == 0 || height == 0 || width > 1 << 16 || height > 1 << 16) {
        return Refuse("size out of range");
    }
    if (!std::ranges::equal(rest, std::array<std::uint8_t, 5>{8, 6, 0, 0, 0})) {
        return Refuse("not 8-bit RGBA without interlace");
    }
    std::vector<std::uint8_t> scanlines;
    if (ReadPng inflated = InflateStored(imageData, scanlines); !inflated.error.empty()) {
        return inflated;
    }
    const std::size_t rowBytes = std::size_t{width} * 4;
    // Each row is one filter byte and its pixels: 2 x 2 needs (8 + 1) x 2 = 18 bytes. The copy
    // loop below relies on this exact size to stay inside scanlines.
    if (scanlines.size() != (rowBytes + 1) * height) {
        return Refuse("image data is not height rows of 1 + width x 4 bytes");
    }
    ReadPng read;
    read.image.width = static_cast<int>(width);
    read.image.height = static_cast<int>(height);
    for (std::size_t row = 0; row < height; ++row) {
        const auto line = scanlines.begin() + static_cast<std::ptrdiff_t>(row * (rowBytes + 1));
        if (*line != 0) {
            return Refuse("a row is filtered");
        }
        read.image.pixels.insert(read.image.pixels.end(), line + 1,
                                 line + 1 + static_cast<std::ptrdiff_t>(rowBytes));
    }
    return read;
}

}  // namespace icon_png::test
