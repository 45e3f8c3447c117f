// The stretch behind StretchBlt and StretchDIBits: rows of 3- or 4-byte pixels sampled onto a
// rectangle of a destination surface, in the modes and with the rounding gdi.h states.
//
// The work is one pass down the source: each destination row sums its source rows column by
// column with integer weights, then each destination pixel sums its columns, and one exact
// rounded division by the weights' total ends it. Only the destination pixels that show are
// computed; they reach the surface through ReceiveBlock in strips of rows. Errors are values:
// the call returns ERROR_SUCCESS or why it drew nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/gdi.h"

namespace gdi {

// Every side of either rectangle is 1 to this. It keeps each axis's weights in 24 bits, so
// a column's weighted sum of bytes fits 32 bits and a pixel's fits 64.
inline constexpr std::int64_t kMaxStretchSide = std::int64_t{1} << 24;

// Source pixels: `bytesPerPixel` (3 or 4) bytes each, red at byte `redByte` (0 or 2), green at
// 1, blue at 2 - redByte; a fourth byte is never read into the picture.
struct PixelRows {
    const BYTE* top;         // the top row's first byte
    std::ptrdiff_t rowStep;  // from a row to the one below it; negative for bottom-up rows
    std::int64_t width;
    std::int64_t height;
    int bytesPerPixel;
    int redByte;
};

PixelRows RowsOf(const Bitmap& bitmap);

// round(sum / total), halves up, exactly: (2 sum + total) / (2 total) through a double, for a
// total up to kMaxStretchSide^2 and a sum up to 255 times the total, which a mean is.
//
// Half a step up, (numerator + 0.5) / (2 total) lies at least 1/(4 total) from a whole number,
// while the double's result is off by under 2^-44: up to 2^42, truncating it is exact.
class RoundedDivision {
public:
    // Up to this total, every numerator of a channel fits 32 signed bits.
    static constexpr std::uint64_t kMaxSmallTotal = INT32_MAX / (2 * 255 + 1);
    // Past this one, the truncated guess may be one off and is mended.
    static constexpr std::uint64_t kMaxTruncatedTotal = std::uint64_t{1} << 42;

    explicit RoundedDivision(std::uint64_t total)
        : total_(static_cast<std::int64_t>(total)),
          twice_(2 * total_),
          inverse_(1.0 / static_cast<double>(twice_)) {}

    // Sums stay below 2^57, so signed conversions, which need no branches, hold them.
    std::int64_t Numerator(std::uint64_t sum) const {
        return 2 * static_cast<std::int64_t>(sum) + total_;
    }

    // For a small total, in a form a loop vectorises.
    BYTE OfSmall(std::int32_t numerator) const {
        return static_cast<BYTE>((numerator + 0.5) * inverse_);
    }

    BYTE Of(std::int64_t numerator) const {
        const double guess = (static_cast<double>(numerator) + 0.5) * inverse_;
        if (total_ <= static_cast<std::int64_t>(kMaxTruncatedTotal)) {
            return static_cast<BYTE>(guess);
        }
        auto quotient = static_cast<std::int64_t>(guess);
        quotient -= quotient * twice_ > numerator;
        quotient += (quotient + 1) * twice_ <= numerator;
        return static_cast<BYTE>(quotient);
    }

private:
    std::int64_t total_;
    std::int64_t twice_;
    double inverse_;
};

struct StretchArea {
    std::int64_t x;
    std::int64_t y;
    std::int64_t width;
    std::int64_t height;
};

// Draws the source's `from` onto the destination's `to`. ERROR_INVALID_PARAMETER for a side out
// of 1 to kMaxStretchSide, ERROR_NOT_ENOUGH_MEMORY when the working rows cannot be had; either
// way nothing is drawn.
[[nodiscard]] DWORD Stretch(Surface& destination, const StretchArea& to, const PixelRows& source,
                            const StretchArea& from, int mode);

}  // namespace gdi
