// A colour of the icon's design.
#pragma once

#include <cstdint>

namespace icon {

struct Rgb {
    std::uint8_t red;
    std::uint8_t green;
    std::uint8_t blue;

    // The 0x00RRGGBB value a 24-bit row stores as blue, green, red.
    constexpr std::uint32_t Packed() const {
        return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
    }
};

}  // namespace icon
