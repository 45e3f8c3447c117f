#include <cmath>
#include <cstddef>
#include <cstdint>

#include "image/effects.h"

namespace {

constexpr double kInverse255 = 0.00392156862745098;

// Red and green mapped together: entry (green << 8 | red) holds both results in place, so
// that a pixel costs two table loads instead of three. 128 KiB, rebuilt on every call, which
// costs about as much as a pass over a 256 x 256 picture.
using RedGreenTable = std::array<std::uint16_t, 256 * 256>;

// Blue's results placed at blue's bits.
using BlueTable = std::array<COLORREF, 256>;

void BuildRedGreenTable(float red, float green, RedGreenTable& pairs) {
    const std::array<int, 256> redTable = BuildGammaTable(red);
    const std::array<int, 256> greenTable = BuildGammaTable(green);
    for (std::size_t g = 0; g < 256; ++g) {
        const auto greenPlaced = static_cast<std::uint16_t>((greenTable[g] & 0xFF) << 8);
        for (std::size_t r = 0; r < 256; ++r) {
            pairs[g << 8 | r] = static_cast<std::uint16_t>(greenPlaced | (redTable[r] & 0xFF));
        }
    }
}

BlueTable BuildBlueTable(float blue) {
    const std::array<int, 256> table = BuildGammaTable(blue);
    BlueTable placed;
    for (std::size_t i = 0; i < table.size(); ++i) {
        placed[i] = (static_cast<COLORREF>(table[i]) & 0xFF) << 16;
    }
    return placed;
}

}  // namespace

std::array<int, 256> BuildGammaTable(float gamma) {
    const double exponent = 1.0 / static_cast<double>(gamma);
    std::array<int, 256> table;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const double base = static_cast<double>(i) * kInverse255;
        const double value = std::pow(base, exponent) * 255.0 + 0.5;
        // Clamped while still a double: converting one out of int's range is undefined.
        // NaN, from a NaN gamma, fails both tests and becomes 0.
        const double clamped = value >= 255.0 ? 255.0 : (value > 0.0 ? value : 0.0);
        table[i] = static_cast<int>(clamped);
    }
    return table;
}

void ApplyGamma(WorkImage& image, float red, float green, float blue) {
    RedGreenTable pairs;
    BuildRedGreenTable(red, green, pairs);
    const BlueTable bluePlaced = BuildBlueTable(blue);
    // Over whole rows: the unrolled loop then steps one pointer instead of a row and a column.
    image.MapPixelRuns([&](COLORREF* pixels, std::ptrdiff_t count) {
        for (std::ptrdiff_t i = 0; i < count; ++i) {
            pixels[i] = pairs[pixels[i] & 0xFFFF] | bluePlaced[GetBValue(pixels[i])];
        }
    });
}

float GammaFromSliderPos(int position) {
    return static_cast<float>(position * 0.1);
}

CString FormatGamma(float gamma) {
    CString label;
    label.Format("%1.1f", static_cast<double>(gamma));
    return label;
}
