// Everything a device-independent bitmap stores before its pixels: the 14-byte file header of
// a bitmap file, the info header in any of its versions, the channel masks that may follow it,
// and the palette.
//
// Each reader takes a ByteReader at the part's start and leaves it at the next part. Anything
// the decoder does not read is refused: variants that exist (embedded JPEG or PNG, CMYK,
// 64-bit pixels, the OS/2 Huffman and 24-bit RLE codings, OS/2 bitmap arrays and icons) as
// ERROR_NOT_SUPPORTED, anything else as ERROR_BAD_FORMAT.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

inline constexpr std::size_t kFileHeaderSize = 14;

// Info-header sizes, which name the header's version.
inline constexpr DWORD kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit sizes, 3-byte palette
inline constexpr DWORD kOs2ShortHeaderSize = 16;  // OS/2 2.x cut after the bit count
inline constexpr DWORD kInfoHeaderSize = 40;
inline constexpr DWORD kV2HeaderSize = 52;   // adds the red, green and blue masks
inline constexpr DWORD kV3HeaderSize = 56;   // adds the alpha mask
inline constexpr DWORD kOs2HeaderSize = 64;  // OS/2 2.x in full
inline constexpr DWORD kV4HeaderSize = 108;
inline constexpr DWORD kV5HeaderSize = 124;

// BI_RGB = 0 is in gdi.h, with the DIBs StretchDIBits takes.
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;  // in an OS/2 2.x header: Huffman 1-D
inline constexpr DWORD BI_JPEG = 4;       // in an OS/2 2.x header: 24-bit RLE
inline constexpr DWORD BI_PNG = 5;
inline constexpr DWORD BI_ALPHABITFIELDS = 6;
inline constexpr DWORD BI_CMYK = 11;
inline constexpr DWORD BI_CMYKRLE8 = 12;
inline constexpr DWORD BI_CMYKRLE4 = 13;

inline constexpr std::size_t kMaxPaletteEntries = 256;
// The file header, the largest info header, masks and palette: all a file's headers fit here.
inline constexpr std::size_t kLargestHeadersSize =
    kFileHeaderSize + kV5HeaderSize + 16 + kMaxPaletteEntries * 4;

struct PixelFormat {
    WORD bitCount;
    DWORD compression;
};

// Where each colour channel sits in a 16- or 32-bit pixel. Alpha is never used.
struct ChannelMasks {
    DWORD red;
    DWORD green;
    DWORD blue;
};

struct DibHeader {
    DWORD headerSize;
    std::int64_t width;
    std::int64_t rows;  // the stored height without its sign
    bool topDown;       // a negative stored height: the first row is the top one
    PixelFormat format;
    DWORD coloursUsed;  // 0 = every colour the bit count allows
    std::size_t paletteEntryBytes;
    ChannelMasks masks;  // from the file, or the default layout of the bit count
};

inline bool IsRle(DWORD compression) {
    return compression == BI_RLE8 || compression == BI_RLE4;
}

// The colour table of a 1-, 2-, 4- or 8-bit bitmap. Always a full table: an index past the
// file's entries reads black, so no pixel value can reach outside it.
class Palette {
public:
    COLORREF operator[](BYTE index) const { return colours_[index]; }

private:
    friend DecodeResult<Palette> ReadPalette(ByteReader&, const DibHeader&,
                                             std::optional<std::uint64_t>);

    std::array<COLORREF, kMaxPaletteEntries> colours_{};
};

// The file header's signature and where the pixels start, as an offset from the file's start.
DecodeResult<std::uint64_t> ReadFileHeader(ByteReader& reader);

// The info header and, when the compression calls for them and the header has no room for
// them, the masks after it.
DecodeResult<DibHeader> ReadDibHeader(ByteReader& reader);

// The entries the header declares, of blue, green, red and (unless the header is a core one)
// an unused byte. In a bitmap file the palette ends where the pixels start, `pixelOffset` from
// the reader's start: a file may carry fewer entries than it declares, and a gap that is not a
// whole number of entries holds only the whole ones. Without a pixel offset (an icon image)
// every declared entry must be there.
DecodeResult<Palette> ReadPalette(ByteReader& reader, const DibHeader& header,
                                  std::optional<std::uint64_t> pixelOffset);

}  // namespace gdi
