/*
 * Assembles icon files byte by byte. The image is written before the directory, because the
 * directory entry states the image's size; the two are then joined in file order. Repeating an
 * image cuts such a file at its fixed offsets and puts a new directory in front of the copies.
 */
#include "tests/rc/icon_builder.h"

#include <vector>

#include "tools/dib_writer/byte_writer.h"
#include "tools/dib_writer/dib_writer.h"

namespace rc::test {

std::string BuildIcon(const IconFields& fields) {
    // The pixel data is sized from the directory's width and height, not the info header's, so
    // spoiling the header's size leaves the amount of data unchanged.
    const int width = fields.entryWidth == 0 ? 256 : fields.entryWidth;
    const int height = fields.entryHeight == 0 ? 256 : fields.entryHeight;
    dib::ByteWriter image;
    if (fields.png) {
        for (const char c : std::string("\x89PNG\r\n\x1a\n")) {
            image.U8(static_cast<std::uint8_t>(c));
        }
    }
    image.U32(fields.headerSize);
    image.I32(fields.width);
    image.I32(fields.height);
    image.U16(fields.planes);
    image.U16(fields.bitCount);
    image.U32(fields.compression);
    for (int unused = 0; unused < 3; ++unused) {
        image.U32(0);
    }
    image.U32(fields.coloursUsed);
    image.U32(0);
    const std::int64_t palette = fields.coloursUsed != 0
                                     ? fields.coloursUsed
                                     : (fields.bitCount <= 8 ? 1 << fields.bitCount : 0);
    // With the default fields this is 16 palette entries of 4 bytes, 16 colour rows of 8 and 16
    // mask rows of 4: 64 + 128 + 64 = 256 bytes behind the 40-byte header.
    const std::int64_t data = 4 * palette +
                              std::int64_t{dib::RowBytes(width, fields.bitCount)} * height +
                              std::int64_t{dib::RowBytes(width, 1)} * height + fields.dataChange;
    for (std::int64_t i = 0; i < data; ++i) {
        image.U8(static_cast<std::uint8_t>(i));
    }
    const auto imageSize = static_cast<std::uint32_t>(image.bytes().size());

    dib::ByteWriter file;
    file.U16(0);
    file.U16(fields.type);
    file.U16(fields.count);
    file.U8(fields.entryWidth);
    file.U8(fields.entryHeight);
    file.U8(0);
    file.U8(0);
    file.U16(1);
    file.U16(fields.entryBitCount);
    file.U32(static_cast<std::uint32_t>(imageSize + fields.entrySizeChange));
    file.U32(6 + 16);
    std::string bytes(file.bytes().begin(), file.bytes().end());
    bytes.append(image.bytes().begin(), image.bytes().end());
    return bytes;
}

std::string RepeatImage(const std::string& icon, int copies,
                        const std::vector<EntryPlace>& places) {
    constexpr std::size_t kHeader = 6;
    constexpr std::size_t kEntry = 16;
    constexpr std::size_t kOffsetField = 12;
    // The icon must hold at least the 22 bytes of header and entry, or substr throws.
    const std::string image = icon.substr(kHeader + kEntry);
    const auto imagesStart = static_cast<std::int64_t>(kHeader + kEntry * places.size());
    dib::ByteWriter file;
    file.U16(0);
    file.U16(1);
    file.U16(static_cast<std::uint16_t>(places.size()));
    for (const EntryPlace& place : places) {
        for (const char c : icon.substr(kHeader, kOffsetField)) {
            file.U8(static_cast<std::uint8_t>(c));
        }
        // Only the offset differs between entries. With two places and a 296-byte image, the
        // images start at 6 + 2 * 16 = 38, so {1, -1} points at 38 + 296 - 1 = 333, the last byte
        // of the first copy.
        file.U32(static_cast<std::uint32_t>(
            imagesStart + place.copy * static_cast<std::int64_t>(image.size()) + place.shift));
    }
    std::string bytes(file.bytes().begin(), file.bytes().end());
    for (int copy = 0; copy < copies; ++copy) {
        bytes += image;
    }
    return bytes;
}

}  // namespace rc::test
