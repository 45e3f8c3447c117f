/*
 * Builds the colour tables of the indexed images and reduces a full colour to an index by
 * measuring its distance to each entry.
 */
#include "tools/make_icon/palette.h"

#include <array>

namespace icon {

namespace {

constexpr std::array<Rgb, 16> kStandardColours = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

constexpr std::array<std::uint8_t, 6> kCubeLevels = {0, 51, 102, 153, 204, 255};
constexpr int kGreys = 24;

int SquaredDistance(Rgb a, Rgb b) {
    const int red = a.red - b.red;
    const int green = a.green - b.green;
    const int blue = a.blue - b.blue;
    return red * red + green * green + blue * blue;
}

}  // namespace

// A bit count other than 4 gets the long table: 16 + 216 + 24 = 256 entries, just what a one-byte
// index can reach.
std::vector<Rgb> PaletteFor(int bitCount) {
    std::vector<Rgb> palette(kStandardColours.begin(), kStandardColours.end());
    if (bitCount == 4) {
        return palette;
    }
    for (const std::uint8_t red : kCubeLevels) {
        for (const std::uint8_t green : kCubeLevels) {
            for (const std::uint8_t blue : kCubeLevels) {
                palette.push_back({red, green, blue});
            }
        }
    }
    for (int i = 0; i < kGreys; ++i) {
        // Runs from 8 to 238 in steps of 10, so black and white are not added again.
        const auto grey = static_cast<std::uint8_t>(8 + 10 * i);
        palette.push_back({grey, grey, grey});
    }
    return palette;
}

std::uint8_t NearestEntry(const std::vector<Rgb>& palette, Rgb colour) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < palette.size(); ++i) {
        // Strictly less keeps the earlier of equal entries: pure red is both entry 9 and cube
        // entry 196, and 9 is returned.
        if (SquaredDistance(palette[i], colour) < SquaredDistance(palette[best], colour)) {
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

}  // namespace icon
