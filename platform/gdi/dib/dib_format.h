// The device-independent bitmap's header versions, compressions and the pixel formats read.
#pragma once

#include <array>
#include <cstddef>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// Info-header sizes, which name the header's version.
inline constexpr DWORD kCoreHeaderSize = 12;      // OS/2 1.x: 16-bit sizes, 3-byte palette
inline constexpr DWORD kOs2ShortHeaderSize = 16;  // OS/2 2.x cut after the bit count
inline constexpr DWORD kInfoHeaderSize = 40;
inline constexpr DWORD kV2HeaderSize = 52;   // adds the red, green and blue masks
inline constexpr DWORD kV3HeaderSize = 56;   // adds the alpha mask
inline constexpr DWORD kOs2HeaderSize = 64;  // OS/2 2.x in full
inline constexpr DWORD kV4HeaderSize = 108;
inline constexpr DWORD kV5HeaderSize = 124;
inline constexpr std::array kHeaderSizes = {kCoreHeaderSize, kOs2ShortHeaderSize, kInfoHeaderSize,
                                            kV2HeaderSize,   kV3HeaderSize,       kOs2HeaderSize,
                                            kV4HeaderSize,   kV5HeaderSize};

inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD BI_RLE8 = 1;
inline constexpr DWORD BI_RLE4 = 2;
inline constexpr DWORD BI_BITFIELDS = 3;  // in an OS/2 2.x header: Huffman 1-D
inline constexpr DWORD BI_JPEG = 4;       // in an OS/2 2.x header: 24-bit RLE
inline constexpr DWORD BI_PNG = 5;
inline constexpr DWORD BI_ALPHABITFIELDS = 6;
inline constexpr DWORD BI_CMYK = 11;
inline constexpr DWORD BI_CMYKRLE8 = 12;
inline constexpr DWORD BI_CMYKRLE4 = 13;

inline constexpr WORD kPlanes = 1;
inline constexpr std::size_t kMaxPaletteEntries = 256;

struct PixelFormat {
    WORD bitCount;
    DWORD compression;
};

// Every bit count and compression pair the decoder reads. 2 bits a pixel is the Windows CE
// variant; reading it is no different from 1 or 4.
inline constexpr std::array kReadableFormats = {PixelFormat{1, BI_RGB},
                                                PixelFormat{2, BI_RGB},
                                                PixelFormat{4, BI_RGB},
                                                PixelFormat{8, BI_RGB},
                                                PixelFormat{16, BI_RGB},
                                                PixelFormat{24, BI_RGB},
                                                PixelFormat{32, BI_RGB},
                                                PixelFormat{4, BI_RLE4},
                                                PixelFormat{8, BI_RLE8},
                                                PixelFormat{16, BI_BITFIELDS},
                                                PixelFormat{32, BI_BITFIELDS},
                                                PixelFormat{16, BI_ALPHABITFIELDS},
                                                PixelFormat{32, BI_ALPHABITFIELDS}};

bool IsHeaderSize(DWORD size);
bool IsRle(DWORD compression);
bool HasMasks(DWORD compression);

// Refuses what the decoder does not read: variants that exist (embedded JPEG or PNG, CMYK,
// 64-bit pixels, the OS/2 Huffman and 24-bit RLE codings) as not supported, anything else as
// damaged.
DecodeStatus CheckPixelFormat(DWORD headerSize, PixelFormat format);

}  // namespace gdi
