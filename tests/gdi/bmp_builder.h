// Builds small bitmap files in memory for tests: any header version, any field value, and the
// stored pixel bytes given as they are.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/gdi.h"
#include "tests/support/named_row.h"

namespace gdi::test {

struct BmpLayout {
    DWORD headerSize = kInfoHeaderSize;
    LONG width = 1;
    LONG height = 1;
    WORD planes = 1;
    WORD bitCount = 24;
    DWORD compression = BI_RGB;
    DWORD coloursUsed = 0;
    // After a 40-byte header, or inside a header of 52 bytes or more.
    std::optional<ChannelMasks> masks;
    std::vector<COLORREF> palette;     // stored blue, green, red, with a fourth byte unless core
    std::vector<BYTE> pixels;          // stored as given
    std::optional<DWORD> pixelOffset;  // default: right after the palette
};

// The info header, masks, palette and pixels, as one image of an icon file holds them.
std::vector<BYTE> BuildDib(const BmpLayout& layout);
// A whole file: the 14-byte file header, then the DIB.
std::vector<BYTE> BuildBmp(const BmpLayout& layout);

// A 24-bit picture of `topRowFirst`, width x height given row by row from the top, stored as
// such a file stores it: bottom row first, each row padded to four bytes.
BmpLayout Rgb24(LONG width, LONG height, const std::vector<COLORREF>& topRowFirst);

// The first `size` bytes: a file cut short.
std::vector<BYTE> Truncated(std::vector<BYTE> bytes, std::size_t size);

// Bytes that must be refused with `code`.
struct RefusalCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
    DWORD code;
};

}  // namespace gdi::test
