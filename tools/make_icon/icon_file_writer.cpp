/*
 * Draws the design once for each pairing of size and bit count, stores each drawing as a DIB and
 * joins them behind an icon directory. MakeIconFile collects the finished DIBs before
 * AssembleIconFile runs, because a directory entry records its image's length and its place in the
 * file.
 */
#include "tools/make_icon/icon_file_writer.h"

#include <array>

#include "tools/dib_writer/byte_writer.h"
#include "tools/dib_writer/dib_writer.h"
#include "tools/make_icon/icon_picture.h"
#include "tools/make_icon/palette.h"

namespace icon {

namespace {

constexpr std::array<int, 3> kSizes = {16, 32, 48};
constexpr std::array<int, 3> kBitCounts = {4, 8, 24};
constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr int kMaskBits = 1;

// Info header, palette, colour rows, then the mask rows (1 = transparent).
std::vector<std::uint8_t> MakeDib(int size, int bitCount) {
    const bool indexed = bitCount <= 8;
    const bool shaded = !indexed;
    const std::vector<Rgb> palette = indexed ? PaletteFor(bitCount) : std::vector<Rgb>{};
    const std::uint32_t imageSize =
        (dib::RowBytes(size, bitCount) + dib::RowBytes(size, kMaskBits)) * size;
    dib::ByteWriter out;
    // The height is doubled because an icon's DIB counts its colour rows and mask rows together,
    // although each part has only `size` rows.
    dib::WriteInfoHeader(out, size, 2 * size, bitCount, imageSize);
    for (const Rgb& entry : palette) {
        out.U8(entry.blue);
        out.U8(entry.green);
        out.U8(entry.red);
        out.U8(0);
    }
    // PaintIcon gives black under the mask, which becomes index 0 or packed 0. Icons are drawn by
    // combining the colour rows with the screen by XOR, so zero there leaves the background as it
    // is.
    dib::WriteRows(out, size, size, bitCount, [&](int x, int y) {
        const Rgb colour = PaintIcon(size, x, y, shaded).colour;
        return indexed ? NearestEntry(palette, colour) : colour.Packed();
    });
    dib::WriteRows(out, size, size, kMaskBits, [&](int x, int y) {
        return PaintIcon(size, x, y, shaded).transparent ? 1u : 0u;
    });
    return out.bytes();
}

}  // namespace

std::vector<std::uint8_t> AssembleIconFile(std::span<const IconFileImage> images) {
    // ICONDIR, then one ICONDIRENTRY an image: width, height, colour count (0 from 8 bits
    // up), reserved, planes, bit count, bytes, offset.
    dib::ByteWriter out;
    out.U16(0);
    // Type 1 marks the file as icons; 2 would mean cursors.
    out.U16(1);
    out.U16(static_cast<std::uint16_t>(images.size()));
    // The first image starts right after the directory: with nine images, at 6 + 16 * 9 = 150.
    auto offset =
        static_cast<std::uint32_t>(kDirectoryHeaderSize + kDirectoryEntrySize * images.size());
    for (const IconFileImage& image : images) {
        out.U8(static_cast<std::uint8_t>(image.size));
        out.U8(static_cast<std::uint8_t>(image.size));
        // 4 bits give 16; 8 bits would give 256, which does not fit the byte.
        out.U8(image.bitCount < 8 ? static_cast<std::uint8_t>(1 << image.bitCount) : 0);
        out.U8(0);
        out.U16(1);
        out.U16(static_cast<std::uint16_t>(image.bitCount));
        out.U32(static_cast<std::uint32_t>(image.dib.size()));
        out.U32(offset);
        offset += static_cast<std::uint32_t>(image.dib.size());
    }
    std::vector<std::uint8_t> file = out.bytes();
    // The images must follow in the order of their entries and without gaps, since the offsets
    // above were summed that way.
    for (const IconFileImage& image : images) {
        file.insert(file.end(), image.dib.begin(), image.dib.end());
    }
    return file;
}

std::vector<std::uint8_t> MakeIconFile() {
    std::vector<IconFileImage> images;
    for (const int size : kSizes) {
        for (const int bitCount : kBitCounts) {
            images.push_back({size, bitCount, MakeDib(size, bitCount)});
        }
    }
    return AssembleIconFile(images);
}

}  // namespace icon
