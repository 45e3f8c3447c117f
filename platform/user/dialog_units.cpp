/*
 * Scales dialog units to pixels in integer arithmetic, with every conversion passing through
 * MulDiv and the base units kept at 1 or more by the constructor.
 */
#include "platform/user/dialog_units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace user {

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t{number} * numerator;
    // Adding half the divisor to the magnitude rounds halves away from zero: -7 * 6 / 4 gives (42
    // + 2) / 4 = 11, then -11.
    const std::int64_t magnitude = (std::abs(product) + std::abs(std::int64_t{denominator}) / 2) /
                                   std::abs(std::int64_t{denominator});
    const std::int64_t result = (product < 0) != (denominator < 0) ? -magnitude : magnitude;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max()) {
        return -1;
    }
    return static_cast<int>(result);
}

DialogUnits DialogUnits::FromFont(double lettersWidth, int height) {
    // Clamping first keeps the conversion to int in range. A width of 340 gives 340 / 26 = 13,
    // then (13 + 1) / 2 = 7.
    const double total = std::isfinite(lettersWidth) ? std::clamp(lettersWidth, 0.0, 1e6) : 0.0;
    const int rounded = static_cast<int>(std::lround(total));
    return DialogUnits((rounded / 26 + 1) / 2, height);
}

DialogUnits::DialogUnits(int baseX, int baseY)
    : baseX_(std::max(baseX, 1)), baseY_(std::max(baseY, 1)) {}

RECT DialogUnits::ToPixels(const RECT& dialogUnits) const {
    return RECT{ToPixelsX(dialogUnits.left), ToPixelsY(dialogUnits.top),
                ToPixelsX(dialogUnits.right), ToPixelsY(dialogUnits.bottom)};
}

RECT DialogUnits::ToPixels(const DialogRect& dialogUnits) const {
    // Converts the far edge, not the size: with a base of 6, x 1 and cx 1 become 2 and 3, one
    // pixel wide.
    return ToPixels(RECT{dialogUnits.x, dialogUnits.y, dialogUnits.x + dialogUnits.cx,
                         dialogUnits.y + dialogUnits.cy});
}

}  // namespace user
