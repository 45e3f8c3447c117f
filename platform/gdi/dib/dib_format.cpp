/*
 * Classifies header sizes and compressions, and decides whether a bit count and compression pair
 * can be decoded. CheckPixelFormat names the known but undecoded variants first and only then
 * looks the pair up in kReadableFormats, so a pair that misses the table is reported as damaged.
 * An empty status means the pair is accepted.
 */
#include "platform/gdi/dib/dib_format.h"

#include <algorithm>
#include <string>

namespace gdi {

bool IsHeaderSize(DWORD size) {
    return std::ranges::find(kHeaderSizes, size) != kHeaderSizes.end();
}

bool IsRle(DWORD compression) {
    return compression == BI_RLE8 || compression == BI_RLE4;
}

bool HasMasks(DWORD compression) {
    return compression == BI_BITFIELDS || compression == BI_ALPHABITFIELDS;
}

DecodeStatus CheckPixelFormat(DWORD headerSize, PixelFormat format) {
    const std::string bits = std::to_string(format.bitCount) + "-bit";
    // In the 64-byte header the values 3 and 4 have other meanings, so they are settled before the
    // switch. Otherwise 3 with 16 or 32 bits would pass as masked pixels.
    if (headerSize == kOs2HeaderSize && format.compression == BI_BITFIELDS) {
        return NotSupported("OS/2 Huffman-coded bitmap");
    }
    if (headerSize == kOs2HeaderSize && format.compression == BI_JPEG) {
        return NotSupported("OS/2 24-bit run-length-coded bitmap");
    }
    switch (format.compression) {
        case BI_JPEG:
            return NotSupported("bitmap holding a JPEG picture");
        case BI_PNG:
            return NotSupported("bitmap holding a PNG picture");
        case BI_CMYK:
        case BI_CMYKRLE8:
        case BI_CMYKRLE4:
            return NotSupported("CMYK bitmap");
        default:
            break;
    }
    // Tested ahead of the table, which has no 64-bit row and would have the format reported as
    // damaged.
    if (format.bitCount == 64) {
        return NotSupported("64-bit pixels");
    }
    const bool readable = std::ranges::any_of(kReadableFormats, [&](PixelFormat readableFormat) {
        return readableFormat.bitCount == format.bitCount &&
               readableFormat.compression == format.compression;
    });
    if (!readable) {
        return BadFormat("compression " + std::to_string(format.compression) + " with " + bits +
                         " pixels is not a bitmap format");
    }
    return std::nullopt;
}

}  // namespace gdi
