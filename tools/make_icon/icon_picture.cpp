#include "tools/make_icon/icon_picture.h"

#include <array>

namespace icon {

namespace {

constexpr int kGridUnits = 16;
constexpr int kCornerUnits = 2;

constexpr Rgb kTile = {250, 250, 250};
constexpr Rgb kBorder = {90, 90, 90};
constexpr Rgb kBaseLine = {60, 60, 60};

struct Bar {
    int left;  // in grid units, right edge excluded
    int right;
    int top;
    Rgb colour;
};

// The middle bar is one unit wider, so that the margins on both sides match.
constexpr std::array<Bar, 3> kBars = {{
    {2, 5, 7, {220, 40, 40}},
    {6, 10, 3, {40, 170, 60}},
    {11, 14, 5, {40, 90, 220}},
}};
constexpr int kBaseLineUnit = 13;  // the bars stand on it, from their top to the unit above it

// Outside the tile's rounded corners: the pixel centre lies beyond the corner's circle.
bool OutsideTile(int size, int x, int y) {
    if (x < 0 || y < 0 || x >= size || y >= size) {
        return true;
    }
    const int radius = kCornerUnits * size / kGridUnits;
    const int fromEdgeX = x < size / 2 ? x : size - 1 - x;
    const int fromEdgeY = y < size / 2 ? y : size - 1 - y;
    // Doubled so that pixel centres (n + 0.5) stay whole numbers.
    const int dx = 2 * radius - (2 * fromEdgeX + 1);
    const int dy = 2 * radius - (2 * fromEdgeY + 1);
    return dx > 0 && dy > 0 && dx * dx + dy * dy > 4 * radius * radius;
}

bool OnBorder(int size, int x, int y) {
    const int width = (size + 16) / 24;  // 1 pixel at 16, 2 at 32 and 48
    return OutsideTile(size, x - width, y) || OutsideTile(size, x + width, y) ||
           OutsideTile(size, x, y - width) || OutsideTile(size, x, y + width);
}

// Lighter by up to a third towards the top of a bar.
Rgb Shade(Rgb colour, int fromBottom, int height) {
    const auto lighten = [&](int channel) {
        return static_cast<std::uint8_t>(channel + (255 - channel) * fromBottom / (3 * height));
    };
    return {lighten(colour.red), lighten(colour.green), lighten(colour.blue)};
}

}  // namespace

IconPixel PaintIcon(int size, int x, int y, bool shaded) {
    if (OutsideTile(size, x, y)) {
        return {true, {0, 0, 0}};
    }
    if (OnBorder(size, x, y)) {
        return {false, kBorder};
    }
    const int unit = size / kGridUnits;
    const int unitX = x / unit;
    const int unitY = y / unit;
    if (unitY == kBaseLineUnit && unitX >= kBars.front().left && unitX < kBars.back().right) {
        return {false, kBaseLine};
    }
    for (const Bar& bar : kBars) {
        if (unitX >= bar.left && unitX < bar.right && unitY >= bar.top && unitY < kBaseLineUnit) {
            if (!shaded) {
                return {false, bar.colour};
            }
            const int height = (kBaseLineUnit - bar.top) * unit;
            return {false, Shade(bar.colour, kBaseLineUnit * unit - 1 - y, height)};
        }
    }
    return {false, kTile};
}

}  // namespace icon
