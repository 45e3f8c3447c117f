// The sample picture "4.bmp": a 24-bit bitmap small enough for the dialog's free top-left
// area, with a neutral grey ramp and red, green and blue ramps across the top and coloured
// shapes on a grey ground below, so that every effect shows plainly on it.
#pragma once

#include <cstdint>
#include <vector>

namespace sample {

inline constexpr int kWidth = 300;
inline constexpr int kHeight = 270;

// The colour 0x00RRGGBB of pixel (x, y), counted from the top left.
std::uint32_t SamplePixel(int x, int y);

// The whole bitmap file.
std::vector<std::uint8_t> MakeSamplePicture();

}  // namespace sample
