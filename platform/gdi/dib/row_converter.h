// Turns one stored row of an uncompressed bitmap into COLORREF pixels: palette indices of 1, 2,
// 4 or 8 bits, blue-green-red bytes, or 16- and 32-bit pixels through channel masks.
#pragma once

#include <array>
#include <cstddef>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/gdi.h"

namespace gdi {

// Channel masks of any width, widened to 8 bits.
class BitFields {
public:
    // Refuses a mask whose bits are not one contiguous run. An empty mask reads as 0.
    static DecodeResult<BitFields> FromMasks(const ChannelMasks& masks);

    COLORREF Convert(DWORD pixel) const {
        return COLORREF{red_.Read(pixel)} | COLORREF{green_.Read(pixel)} << 8 |
               COLORREF{blue_.Read(pixel)} << 16;
    }

private:
    // A channel narrower than 8 bits is widened by repeating its bits, (v << 3) | (v >> 2) for
    // 5 bits, so that its largest value becomes 255; a wider one keeps its top 8 bits.
    struct Channel {
        BYTE Read(DWORD pixel) const { return widened[(pixel >> shift) & indexMask]; }

        unsigned shift = 0;
        DWORD indexMask = 0;
        std::array<BYTE, 256> widened{};
    };

    static DecodeResult<Channel> MakeChannel(DWORD mask, const char* name);

    Channel red_;
    Channel green_;
    Channel blue_;
};

class RowConverter {
public:
    // Fails only on masks that BitFields refuses.
    static DecodeResult<RowConverter> Create(const DibHeader& header, const Palette& palette);

    // `source` holds at least the row's pixel bytes (ImageGeometry::rowBytes); `destination`
    // has room for `width` pixels.
    void Convert(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const;

private:
    enum class Layout { kIndexed, kIndexed4, kIndexed8, kBgr24, kBgrx32, kMasked16, kMasked32 };

    RowConverter(Layout layout, WORD bitCount, const Palette& palette, const BitFields& fields)
        : layout_(layout), bitCount_(bitCount), palette_(palette), fields_(fields) {}

    void ConvertIndexed(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const;
    void ConvertIndexed4(const BYTE* source, COLORREF* destination, std::ptrdiff_t width) const;

    Layout layout_;
    WORD bitCount_;
    Palette palette_;
    BitFields fields_;
};

}  // namespace gdi
