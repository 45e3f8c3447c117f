#include "tools/rc/icon_file.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/dib_decoder.h"

namespace rc {

namespace {

constexpr std::uint16_t kIconType = 1;
constexpr std::size_t kDirectoryHeaderSize = 6;
constexpr std::size_t kDirectoryEntrySize = 16;
// No directory entry describes a larger image, so decoding one costs little.
constexpr std::uint64_t kLargestIconPixels = 256 * 256;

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
    reader.Skip(4);
    entry.bitCount = reader.U16();
    entry.size = reader.U32();
    entry.offset = reader.U32();
    return entry;
}

// Decodes the image as the program will, so that whatever the program cannot read is refused
// here, then checks it against its directory entry; returns the reason when either fails.
std::string CheckImage(std::span<const std::uint8_t> image, DirectoryEntry& entry) {
    gdi::DecodeResult<gdi::IconImage> decoded = gdi::DecodeIconDib(image, kLargestIconPixels);
    if (!decoded.HasValue()) {
        const gdi::DecodeError& error = decoded.Error();
        return error.code == ERROR_NOT_SUPPORTED ? error.message + ", which is not supported"
                                                 : error.message;
    }
    const gdi::Bitmap& colour = *decoded.Value().colour;
    if (colour.width != entry.width || colour.height != entry.height) {
        return "the bitmap is not as wide as the directory says and twice as high";
    }
    const std::uint16_t bitCount = decoded.Value().bitCount;
    if (entry.bitCount != 0 && entry.bitCount != bitCount) {
        return "the directory says " + std::to_string(entry.bitCount) +
               " bits a pixel, the bitmap " + std::to_string(bitCount);
    }
    entry.bitCount = bitCount;
    return "";
}

std::string ImageName(std::size_t index) {
    return "image " + std::to_string(index + 1) + ": ";
}

// Why the file is refused when an entry lies outside it or shares bytes with another; empty
// when every image has bytes of its own.
std::string CheckPlaces(std::span<const DirectoryEntry> entries, std::size_t fileSize) {
    const auto end = [](const DirectoryEntry& entry) {
        return std::uint64_t{entry.offset} + entry.size;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (end(entries[i]) > fileSize) {
            return ImageName(i) + "it lies outside the file";
        }
    }
    std::vector<std::size_t> byOffset(entries.size());
    std::iota(byOffset.begin(), byOffset.end(), std::size_t{0});
    std::ranges::sort(byOffset, {}, [&](std::size_t i) { return std::pair(entries[i].offset, i); });
    for (std::size_t k = 1; k < byOffset.size(); ++k) {
        const std::size_t earlier = byOffset[k - 1];
        const std::size_t later = byOffset[k];
        if (entries[later].offset < end(entries[earlier])) {
            const auto [first, second] = std::minmax(earlier, later);
            return ImageName(second) + "its bytes overlap those of image " +
                   std::to_string(first + 1);
        }
    }
    return "";
}

}  // namespace

IconFileContents ReadIconFile(std::span<const std::uint8_t> file, WorkBudget& budget,
                              const SourcePosition& at) {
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
    std::vector<DirectoryEntry> entries;
    entries.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        gdi::ByteReader reader(file.subspan(kDirectoryHeaderSize + kDirectoryEntrySize * i));
        entries.push_back(ReadEntry(reader));
    }
    if (std::string reason = CheckPlaces(entries, file.size()); !reason.empty()) {
        return {.error = std::move(reason)};
    }
    IconFileContents contents;
    for (std::size_t i = 0; i < count; ++i) {
        DirectoryEntry& entry = entries[i];
        budget.ChargeImage(entry.size, static_cast<std::uint64_t>(entry.width) * entry.height, at);
        const std::span<const std::uint8_t> image = file.subspan(entry.offset, entry.size);
        if (std::string reason = CheckImage(image, entry); !reason.empty()) {
            return {.error = ImageName(i) + reason};
        }
        contents.images.push_back({.width = entry.width,
                                   .height = entry.height,
                                   .bitCount = entry.bitCount,
                                   .dib = {image.begin(), image.end()}});
    }
    return contents;
}

}  // namespace rc
