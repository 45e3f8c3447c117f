/*
 * Appends the header and the pixel rows of an uncompressed bitmap to a ByteWriter the caller owns.
 * WriteInfoHeader states the sizes it is given without checking them, so the caller must keep them
 * in step with what WriteRows appends.
 */
#include "tools/dib_writer/dib_writer.h"

namespace dib {

namespace {

constexpr int kTrueColour = 24;

}  // namespace

std::uint32_t RowBytes(int width, int bitCount) {
    // Rounds the row's bits up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) /
    // 32 = 3 words, 12 bytes.
    return static_cast<std::uint32_t>((width * bitCount + 31) / 32 * 4);
}

void WriteInfoHeader(ByteWriter& out, int width, int height, int bitCount,
                     std::uint32_t imageSize) {
    out.U32(kInfoHeaderSize);
    out.I32(width);
    out.I32(height);
    out.U16(1);  // planes
    out.U16(static_cast<std::uint16_t>(bitCount));
    out.U32(0);  // uncompressed
    out.U32(imageSize);
    out.I32(0);  // horizontal resolution: unstated
    out.I32(0);  // vertical resolution: unstated
    out.U32(0);  // colours used: the full palette of the bit count
    out.U32(0);  // colours important: all
}

void WriteRows(ByteWriter& out, int width, int height, int bitCount, const PixelValue& value) {
    for (int y = height - 1; y >= 0; --y) {
        std::uint32_t written = 0;
        if (bitCount == kTrueColour) {
            for (int x = 0; x < width; ++x) {
                const std::uint32_t rgb = value(x, y);
                out.U8(static_cast<std::uint8_t>(rgb));
                out.U8(static_cast<std::uint8_t>(rgb >> 8));
                out.U8(static_cast<std::uint8_t>(rgb >> 16));
            }
            written = static_cast<std::uint32_t>(width) * 3;
        } else {
            // Indexed pixels fill each byte from its most significant bits.
            const int perByte = 8 / bitCount;
            for (int x = 0; x < width; x += perByte) {
                std::uint32_t packed = 0;
                for (int i = 0; i < perByte; ++i) {
                    // Places past the right edge take index 0 without calling `value`. An index
                    // must fit in bitCount bits, or it spills into the pixel packed before it.
                    const std::uint32_t index = x + i < width ? value(x + i, y) : 0;
                    packed = (packed << bitCount) | index;
                }
                out.U8(static_cast<std::uint8_t>(packed));
                ++written;
            }
        }
        // Three 24-bit pixels wrote 9 bytes, so 3 zeros complete the row of 12.
        for (; written < RowBytes(width, bitCount); ++written) {
            out.U8(0);
        }
    }
}

}  // namespace dib
