// The palettes of the icon's indexed images and the choice of the nearest entry.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/make_icon/rgb.h"

namespace icon {

// 4 bits: the sixteen standard colours, black first. 8 bits: those sixteen, a 6 x 6 x 6
// colour cube and 24 greys. Entry 0 is black in both, the colour under a transparent pixel.
std::vector<Rgb> PaletteFor(int bitCount);

// The entry closest to `colour` in squared distance; on a tie, the lower index.
std::uint8_t NearestEntry(const std::vector<Rgb>& palette, Rgb colour);

}  // namespace icon
