// Turns 16- and 32-bit pixels into COLORREF through channel masks of any width.
#pragma once

#include <array>

#include "platform/gdi/dib/decode_result.h"
#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/gdi.h"

namespace gdi {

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

}  // namespace gdi
