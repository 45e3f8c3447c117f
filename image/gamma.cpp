#include <cmath>
#include <cstddef>

#include "image/effects.h"

namespace {

constexpr double kInverse255 = 0.00392156862745098;

// A table entry placed at its channel's bits, so that a pixel costs three loads and two ORs.
std::array<COLORREF, 256> PlacedTable(float gamma, int shift) {
    const std::array<int, 256> table = BuildGammaTable(gamma);
    std::array<COLORREF, 256> placed;
    for (std::size_t i = 0; i < table.size(); ++i) {
        placed[i] = (static_cast<COLORREF>(table[i]) & 0xFF) << shift;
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
    const std::array<COLORREF, 256> redPlaced = PlacedTable(red, 0);
    const std::array<COLORREF, 256> greenPlaced = PlacedTable(green, 8);
    const std::array<COLORREF, 256> bluePlaced = PlacedTable(blue, 16);
    image.MapPixels([&](COLORREF pixel) {
        return redPlaced[GetRValue(pixel)] | greenPlaced[GetGValue(pixel)] |
               bluePlaced[GetBValue(pixel)];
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
