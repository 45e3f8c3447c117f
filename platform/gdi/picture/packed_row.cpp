#include "platform/gdi/picture/packed_row.h"

#include <cstdint>
#include <cstring>

namespace gdi {

namespace {

// The pixel as a 24-bit value whose little-endian bytes come in the file's order.
template <ByteOrder order>
std::uint32_t Packed(COLORREF colour) {
    if constexpr (order == ByteOrder::kRgb) {
        return colour & 0x00FFFFFF;
    } else {
        return __builtin_bswap32(colour) >> 8;  // 0x00BBGGRR to 0x00RRGGBB
    }
}

template <ByteOrder order>
void Pack(const COLORREF* row, std::ptrdiff_t width, BYTE* out) {
    std::ptrdiff_t x = 0;
    // Four pixels fill three whole 32-bit words: one store each instead of a store a byte.
    for (; x + 4 <= width; x += 4, out += 12) {
        const std::uint32_t a = Packed<order>(row[x]);
        const std::uint32_t b = Packed<order>(row[x + 1]);
        const std::uint32_t c = Packed<order>(row[x + 2]);
        const std::uint32_t d = Packed<order>(row[x + 3]);
        const std::uint32_t first = a | b << 24;
        const std::uint32_t second = b >> 8 | c << 16;
        const std::uint32_t third = c >> 16 | d << 8;
        std::memcpy(out, &first, 4);
        std::memcpy(out + 4, &second, 4);
        std::memcpy(out + 8, &third, 4);
    }
    for (; x < width; ++x, out += 3) {
        const std::uint32_t packed = Packed<order>(row[x]);
        out[0] = static_cast<BYTE>(packed);
        out[1] = static_cast<BYTE>(packed >> 8);
        out[2] = static_cast<BYTE>(packed >> 16);
    }
}

}  // namespace

void PackRow(const COLORREF* row, std::ptrdiff_t width, ByteOrder order, BYTE* out) {
    if (order == ByteOrder::kBgr) {
        Pack<ByteOrder::kBgr>(row, width, out);
    } else {
        Pack<ByteOrder::kRgb>(row, width, out);
    }
}

}  // namespace gdi
