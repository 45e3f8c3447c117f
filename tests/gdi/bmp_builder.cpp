/*
 * Lays a bitmap out in memory byte by byte, low byte first, from the fields of a BmpLayout.
 * BuildBmp asks BuildDib for the header, masks, palette and pixels, then puts the 14-byte file
 * header, which needs their sizes, in front. Values go in unchecked, so a damaged file is
 * described in the same way as a good one.
 */
#include "tests/gdi/bmp_builder.h"

namespace gdi::test {

namespace {

// Bits above the low 16 are dropped, which lets Put32 pass its whole value twice: 0x12345678 is
// stored as 78 56 34 12.
void Put16(std::vector<BYTE>& out, DWORD value) {
    out.push_back(static_cast<BYTE>(value));
    out.push_back(static_cast<BYTE>(value >> 8));
}

void Put32(std::vector<BYTE>& out, DWORD value) {
    Put16(out, value);
    Put16(out, value >> 16);
}

void PutMasks(std::vector<BYTE>& out, const ChannelMasks& masks) {
    Put32(out, masks.red);
    Put32(out, masks.green);
    Put32(out, masks.blue);
}

constexpr DWORD kAlphaMask = 0xFF000000;

std::vector<BYTE> BuildHeader(const BmpLayout& layout) {
    std::vector<BYTE> header;
    Put32(header, layout.headerSize);
    // A core header has 16-bit sizes and ends at the bit count, so compression, colour count and
    // masks in the layout have no place in it.
    if (layout.headerSize == kCoreHeaderSize) {
        Put16(header, static_cast<DWORD>(layout.width));
        Put16(header, static_cast<DWORD>(layout.height));
        Put16(header, layout.planes);
        Put16(header, layout.bitCount);
        return header;
    }
    Put32(header, static_cast<DWORD>(layout.width));
    Put32(header, static_cast<DWORD>(layout.height));
    Put16(header, layout.planes);
    Put16(header, layout.bitCount);
    if (layout.headerSize >= kInfoHeaderSize) {
        Put32(header, layout.compression);
        Put32(header, 0);  // image size
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, layout.coloursUsed);
        Put32(header, 0);  // important colours
    }
    // The OS/2 header is larger than a V2 one too, but has other fields where the masks would go.
    if (layout.headerSize >= kV2HeaderSize && layout.headerSize != kOs2HeaderSize && layout.masks) {
        PutMasks(header, *layout.masks);
    }
    // Fields not written above become zero: a header size of 66 without masks is 40 bytes of
    // fields and 26 zeros.
    header.resize(layout.headerSize, 0);
    return header;
}

}  // namespace

std::vector<BYTE> BuildDib(const BmpLayout& layout) {
    std::vector<BYTE> dib = BuildHeader(layout);
    // Larger headers already hold their masks, so writing them here as well would shift the
    // palette.
    if (layout.headerSize == kInfoHeaderSize && layout.masks) {
        PutMasks(dib, *layout.masks);
        if (layout.compression == BI_ALPHABITFIELDS) {
            Put32(dib, kAlphaMask);
        }
    }
    for (COLORREF colour : layout.palette) {
        dib.push_back(GetBValue(colour));
        dib.push_back(GetGValue(colour));
        dib.push_back(GetRValue(colour));
        if (layout.headerSize != kCoreHeaderSize) {
            dib.push_back(0);
        }
    }
    dib.insert(dib.end(), layout.pixels.begin(), layout.pixels.end());
    return dib;
}

std::vector<BYTE> BuildBmp(const BmpLayout& layout) {
    const std::vector<BYTE> dib = BuildDib(layout);
    // All that comes before the pixels. An info header with six colours gives 14 + 40 + 24 = 78.
    const auto headersBytes =
        static_cast<DWORD>(kFileHeaderSize + dib.size() - layout.pixels.size());
    std::vector<BYTE> file = {'B', 'M'};
    Put32(file, static_cast<DWORD>(kFileHeaderSize + dib.size()));
    Put32(file, 0);  // reserved
    Put32(file, layout.pixelOffset.value_or(headersBytes));
    file.insert(file.end(), dib.begin(), dib.end());
    return file;
}

BmpLayout Rgb24(LONG width, LONG height, const std::vector<COLORREF>& topRowFirst) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    const auto rowBytes = static_cast<std::size_t>(width) * 3;
    // Rounds up to a multiple of four: three pixels take 9 bytes and are stored in 12, four take
    // 12 and get no padding.
    const std::size_t stride = (rowBytes + 3) / 4 * 4;
    for (LONG y = height - 1; y >= 0; --y) {
        for (LONG x = 0; x < width; ++x) {
            const COLORREF colour = topRowFirst[static_cast<std::size_t>(y) * width + x];
            layout.pixels.push_back(GetBValue(colour));
            layout.pixels.push_back(GetGValue(colour));
            layout.pixels.push_back(GetRValue(colour));
        }
        layout.pixels.insert(layout.pixels.end(), stride - rowBytes, 0);
    }
    return layout;
}

std::vector<BYTE> Truncated(std::vector<BYTE> bytes, std::size_t size) {
    bytes.resize(size);
    return bytes;
}

}  // namespace gdi::test
