#include "tools/rc/icon_file.h"

#include <algorithm>
#include <array>

#include "platform/gdi/dib/byte_reader.h"

namespace rc {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER
constexpr std::uint32_t kUncompressed = 0;     // BI_RGB
constexpr std::array<std::uint16_t, 6> kBitCounts = {1, 4, 8, 16, 24, 32};
constexpr std::array<std::uint8_t, 4> kPngSignature = {0x89, 'P', 'N', 'G'};

// ICONDIRENTRY: 0 width (0 means 256), 1 height, 2 colour count, 3 reserved, 4 planes,
// 6 bit count, 8 bytes in the image, 12 offset of the image in the file.
struct DirectoryEntry {
    int width;
    int height;
    std::uint16_t bitCount;
    std::uint32_t size;
    std::uint32_t offset;
};

DirectoryEntry ReadEntry(gdi::ByteReader& reader) {
    DirectoryEntry entry{};
    const std::uint8_t width = reader.U8();
    const std::uint8_t height = reader.U8();
    entry.width = width == 0 ? 256 : width;
    entry.height = height == 0 ? 256 : height;
    reader.U8();
    reader.U8();
    reader.U16();
    entry.bitCount = reader.U16();
    entry.size = reader.U32();
    entry.offset = reader.U32();
    return entry;
}

std::uint64_t RowBytes(std::uint64_t width, std::uint64_t bitCount) {
    return (width * bitCount + 31) / 32 * 4;
}

// Checks the bitmap's info header against its directory entry and the bytes the entry
// holds; returns the reason when they disagree.
std::string CheckImage(std::span<const std::uint8_t> image, DirectoryEntry& entry) {
    if (image.size() >= kPngSignature.size() &&
        std::equal(kPngSignature.begin(), kPngSignature.end(), image.begin())) {
        return "it is PNG-compressed, which is not supported";
    }
    // BITMAPINFOHEADER: 0 size, 4 width, 8 height (colour image and mask), 12 planes,
    // 14 bit count, 16 compression, 20 image size, 24 and 28 resolution, 32 colours used,
    // 36 colours important.
    gdi::ByteReader reader(image);
    const std::uint32_t headerSize = reader.U32();
    const std::int32_t width = reader.S32();
    const std::int32_t height = reader.S32();
    const std::uint16_t planes = reader.U16();
    const std::uint16_t bitCount = reader.U16();
    const std::uint32_t compression = reader.U32();
    reader.U32();
    reader.U32();
    reader.U32();
    const std::uint32_t coloursUsed = reader.U32();
    if (reader.Failed() || headerSize != kInfoHeaderSize) {
        return "expected a 40-byte bitmap info header";
    }
    if (width != entry.width || static_cast<std::int64_t>(height) != 2 * entry.height) {
        return "the bitmap is not as wide as the directory says and twice as high";
    }
    if (planes != 1) {
        return "the bitmap must have one plane";
    }
    if (std::ranges::find(kBitCounts, bitCount) == kBitCounts.end()) {
        return "the bitmap has " + std::to_string(bitCount) + " bits a pixel";
    }
    if (entry.bitCount != 0 && entry.bitCount != bitCount) {
        return "the directory says " + std::to_string(entry.bitCount) +
               " bits a pixel, the bitmap " + std::to_string(bitCount);
    }
    if (compression != kUncompressed) {
        return "the bitmap is compressed";
    }
    const std::uint64_t paletteLimit = bitCount <= 8 ? std::uint64_t{1} << bitCount : 0;
    if (coloursUsed > paletteLimit) {
        return "the palette has more colours than the bit count allows";
    }
    const std::uint64_t paletteSize = coloursUsed != 0 ? coloursUsed : paletteLimit;
    const std::uint64_t needed = kInfoHeaderSize + 4 * paletteSize +
                                 RowBytes(entry.width, bitCount) * entry.height +
                                 RowBytes(entry.width, 1) * entry.height;
    if (image.size() < needed) {
        return "the bitmap is cut short";
    }
    entry.bitCount = bitCount;
    return "";
}

}  // namespace

IconFileContents ReadIconFile(std::span<const std::uint8_t> file) {
    // ICONDIR: 0 reserved, 2 type (1 for icons), 4 image count; the entries follow.
    gdi::ByteReader header(file);
    const std::uint16_t reserved = header.U16();
    const std::uint16_t type = header.U16();
    const std::uint16_t count = header.U16();
    if (header.Failed() || reserved != 0 || type != kIconType || count == 0) {
        return {.error = "not an icon file"};
    }
    if (file.size() < kDirectoryHeaderSize + kDirectoryEntrySize * count) {
        return {.error = "the image directory is cut short"};
    }
    IconFileContents contents;
    for (std::size_t i = 0; i < count; ++i) {
        gdi::ByteReader reader(file.subspan(kDirectoryHeaderSize + kDirectoryEntrySize * i));
        DirectoryEntry entry = ReadEntry(reader);
        const std::string name = "image " + std::to_string(i + 1) + ": ";
        if (std::uint64_t{entry.offset} + entry.size > file.size()) {
            return {.error = name + "it lies outside the file"};
        }
        const std::span<const std::uint8_t> image = file.subspan(entry.offset, entry.size);
        if (std::string reason = CheckImage(image, entry); !reason.empty()) {
            return {.error = name + reason};
        }
        contents.images.push_back({.width = entry.width,
                                   .height = entry.height,
                                   .bitCount = entry.bitCount,
                                   .dib = {image.begin(), image.end()}});
    }
    return contents;
}

}  // namespace rc
