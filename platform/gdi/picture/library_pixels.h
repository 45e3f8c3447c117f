// Pixels a library writes as four bytes each, red, green, blue and then alpha or padding, used in
// place as COLORREFs: on a little-endian machine those bytes read 0xXXBBGGRR, the COLORREF layout
// plus a top byte, which every COLORREF the system hands out has at 0.
#pragma once

#include <bit>
#include <cstddef>

#include "platform/gdi/gdi.h"

namespace gdi {

static_assert(std::endian::native == std::endian::little,
              "bytes R, G, B, X read as a COLORREF are 0xXXBBGGRR");

inline constexpr COLORREF kColourBits = 0x00FFFFFF;

inline void ClearTopBytes(COLORREF* pixels, std::ptrdiff_t count) {
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        pixels[i] &= kColourBits;
    }
}

}  // namespace gdi
