/*
 * Checks StretchBlt, StretchDIBits and the stretch modes against a slow reference worked out from
 * the definition. Seeded random pictures are copied onto canvases, stretched and read back, and
 * ExpectStretched then compares each destination pixel with the mean or pick that Expected gives,
 * or with its colour before the call. That earlier picture is always kept apart, so a stray write
 * shows as well as a wrong colour. Other tests cover the rounded division by itself, refused
 * arguments together with the last error, and the blocks handed to a surface that shows only part
 * of itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <random>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/stretch.h"
#include "tests/gdi/canvas.h"
#include "tests/support/named_row.h"

namespace {

// A picture held apart from any surface, to compare against.
struct Pixels {
    int width;
    int height;
    // Rows run from the top down without padding, so the size must stay width * height: At relies
    // on it and checks no bounds.
    std::vector<COLORREF> colours;

    // The cast comes first so that the whole index is computed in std::size_t. In a picture 7
    // wide, (2, 3) is entry 3 * 7 + 2 = 23.
    COLORREF At(int x, int y) const { return colours[static_cast<std::size_t>(y) * width + x]; }
};

// The same seed gives the same picture in each run, so a failure can be repeated. Tests that need
// a source and an earlier destination use two seeds, since equal pictures could hide a pixel that
// was wrongly left alone or wrongly drawn.
Pixels RandomPixels(int width, int height, unsigned seed) {
    std::mt19937 random(seed);
    Pixels pixels{width, height, {}};
    for (int i = 0; i < width * height; ++i) {
        // The mask clears the top byte of the COLORREF. RGB() leaves that byte 0 as well, and the
        // comparisons are of whole values.
        pixels.colours.push_back(random() & 0x00FFFFFF);
    }
    return pixels;
}

using gdi::test::Canvas;

// A canvas holding a copy of `pixels`.
Canvas CanvasOf(const Pixels& pixels) {
    return Canvas(pixels.width, pixels.height, [&](int x, int y) { return pixels.At(x, y); });
}

// The size is taken from the bitmap itself, so a comparison covers the whole surface, including
// what lies outside the stretched rectangle.
Pixels Read(const Canvas& canvas) {
    BITMAP info{};
    GetObjectA(canvas.bitmap(), sizeof info, &info);
    return {info.bmWidth, info.bmHeight, canvas.Read()};
}

// The destination rectangle and then the source rectangle, in the order in which StretchBlt takes
// them. The rows below fill it by position, so the order of the fields matters.
struct Call {
    int x, y, width, height, sourceX, sourceY, sourceWidth, sourceHeight;
};

// What one source pixel of the rectangle weighs in destination pixel `d` along one axis, from
// the definition: the length of the destination pixel's stretch of the source it covers, in
// units of 1/size, or for a pick 1 for the pixel under the destination pixel's centre.
std::int64_t Weight(std::int64_t d, std::int64_t s, std::int64_t size, std::int64_t sourceSize,
                    bool average) {
    // Each axis decides for itself: a halftone stretch averages only along an axis that shrinks.
    // Going from 5 x 3 to 2 x 7 it averages columns and picks rows.
    if (!average || sourceSize <= size) {
        // The centre of pixel d lies at (d + 1/2) * sourceSize / size; doubling both sides keeps
        // it in integers. From 3 to 2, d = 0 gives 3 / 4 = 0 and d = 1 gives 9 / 4 = 2, so source
        // pixel 1 is passed over.
        return s == (2 * d + 1) * sourceSize / (2 * size) ? 1 : 0;
    }
    // Overlap of two intervals on a scale where a source pixel is `size` long and a destination
    // pixel `sourceSize` long. From 5 to 2, d = 0 spans 0 to 5 and source pixels 0, 1 and 2 weigh
    // 2, 2 and 1. Pixel 3 spans 6 to 8, which gives -1, and the max turns that into 0. The weights
    // for one d add up to sourceSize.
    return std::max<std::int64_t>(
        0, std::min((s + 1) * size, (d + 1) * sourceSize) - std::max(s * size, d * sourceSize));
}

// The plain, slow mean over every source pixel of the rectangle; nothing when a pixel it
// weighs lies outside the source.
std::optional<COLORREF> Expected(const Pixels& source, const Call& call, int dx, int dy,
                                 bool average) {
    std::int64_t sums[3] = {};
    // Sum of the weights used: 1 when both axes pick, sourceWidth * sourceHeight when both
    // average. It is above 0 for a destination pixel inside the call, so the division below is
    // defined.
    std::int64_t total = 0;
    for (int t = 0; t < call.sourceHeight; ++t) {
        const std::int64_t wy = Weight(dy, t, call.height, call.sourceHeight, average);
        // A row without weight ends the loop at once, which spares a walk over its columns.
        for (int s = 0; s < call.sourceWidth && wy != 0; ++s) {
            const std::int64_t weight = wy * Weight(dx, s, call.width, call.sourceWidth, average);
            // This has to come before the bounds check: a pixel outside the source that weighs
            // nothing must not stop the destination pixel from being drawn.
            if (weight == 0) {
                continue;
            }
            const int x = call.sourceX + s;
            const int y = call.sourceY + t;
            if (x < 0 || y < 0 || x >= source.width || y >= source.height) {
                // One weighted pixel outside is enough. There is no mean over just the part
                // inside; the destination pixel keeps its colour.
                return std::nullopt;
            }
            const COLORREF colour = source.At(x, y);
            sums[0] += weight * GetRValue(colour);
            sums[1] += weight * GetGValue(colour);
            sums[2] += weight * GetBValue(colour);
            total += weight;
        }
    }
    // Rounds half up without fractions. A sum of 255 over a total of 2 gives (510 + 2) / 4 = 128,
    // where plain division would give 127.
    const auto rounded = [total](std::int64_t sum) {
        return static_cast<BYTE>((2 * sum + total) / (2 * total));
    };
    return RGB(rounded(sums[0]), rounded(sums[1]), rounded(sums[2]));
}

// Every destination pixel is the definition's, or keeps its colour where the call does not
// draw it.
void ExpectStretched(const Pixels& source, const Pixels& before, const Pixels& after,
                     const Call& call, bool average) {
    for (int y = 0; y < after.height; ++y) {
        for (int x = 0; x < after.width; ++x) {
            // Stays empty outside the call's rectangle, just as Expected leaves it empty for a
            // pixel that reads outside the source. Both cases then fall back to the earlier
            // colour.
            std::optional<COLORREF> expected;
            const int dx = x - call.x;
            const int dy = y - call.y;
            if (dx >= 0 && dy >= 0 && dx < call.width && dy < call.height) {
                expected = Expected(source, call, dx, dy, average);
            }
            ASSERT_EQ(after.At(x, y), expected.value_or(before.At(x, y))) << x << "," << y;
        }
    }
}

// The base takes the first, inner braces of each row, which hold its name; the four sizes follow,
// source before destination.
struct Sizes : test_support::NamedRow {
    int sourceWidth, sourceHeight, width, height;
};

class StretchSizes : public testing::TestWithParam<Sizes> {
protected:
    // The whole picture into a destination one pixel larger all round.
    void Check(int mode) {
        const Sizes& sizes = GetParam();
        const Pixels source = RandomPixels(sizes.sourceWidth, sizes.sourceHeight, 1);
        const Pixels before = RandomPixels(sizes.width + 2, sizes.height + 2, 2);
        const Canvas from = CanvasOf(source);
        const Canvas to = CanvasOf(before);
        // The returned value is the mode that was set before, so this also checks that a new
        // canvas starts at BLACKONWHITE.
        ASSERT_EQ(SetStretchBltMode(to.dc(), mode), BLACKONWHITE);
        const Call call{1, 1, sizes.width,       sizes.height,
                        0, 0, sizes.sourceWidth, sizes.sourceHeight};
        ASSERT_EQ(StretchBlt(to.dc(), call.x, call.y, call.width, call.height, from.dc(), 0, 0,
                             call.sourceWidth, call.sourceHeight, SRCCOPY),
                  TRUE);
        ExpectStretched(source, before, Read(to), call, mode == HALFTONE);
    }
};

TEST_P(StretchSizes, HalftoneIsTheExactAreaMean) {
    Check(HALFTONE);
}

TEST_P(StretchSizes, ColorOnColorPicksTheNearest) {
    Check(COLORONCOLOR);
}

// Whole ratios such as halves and sixths give each source pixel to one destination pixel, while
// the primes split pixels between neighbours. In the 600 rows a channel can sum to 600 * 255 =
// 153000, past the 65535 of 16 bits. The last row has a total of 2999 * 1499 = 4495501. "kept" and
// "enlarged" make the halftone mode pick on both axes.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StretchSizes,
    testing::Values(Sizes{{"one_pixel"}, 1, 1, 1, 1}, Sizes{{"three_to_two"}, 3, 3, 2, 2},
                    Sizes{{"seven_to_three"}, 7, 7, 3, 3}, Sizes{{"row_five_to_two"}, 5, 1, 2, 1},
                    Sizes{{"column_five_to_two"}, 1, 5, 1, 2}, Sizes{{"primes"}, 13, 11, 5, 7},
                    Sizes{{"far_primes"}, 97, 89, 7, 5}, Sizes{{"halves"}, 8, 6, 4, 3},
                    Sizes{{"thirds"}, 9, 12, 3, 4}, Sizes{{"quarters"}, 16, 8, 4, 2},
                    Sizes{{"sixths"}, 36, 24, 6, 4},
                    Sizes{{"fitted_like_the_preview"}, 60, 40, 10, 7},
                    Sizes{{"many_columns_into_one"}, 50, 1, 1, 1},
                    Sizes{{"more_rows_than_16_bits_hold"}, 17, 600, 1, 1},
                    Sizes{{"wide_rows"}, 203, 37, 29, 11}, Sizes{{"kept"}, 4, 3, 4, 3},
                    Sizes{{"narrowed_and_heightened"}, 5, 3, 2, 7}, Sizes{{"enlarged"}, 3, 2, 7, 5},
                    Sizes{{"totals_past_the_small_ones"}, 2999, 1499, 2, 1}),
    test_support::kRowName);

// `total` is the sum of weights that a mean is divided by.
struct Division : test_support::NamedRow {
    std::uint64_t total;
};

class RoundedDivisionSteps : public testing::TestWithParam<Division> {};

// Around every sum where the rounded mean steps up, and at random sums, both ways of dividing
// give the integer quotient (2 sum + total) / (2 total), which 64 bits hold for every total a
// stretch makes.
TEST_P(RoundedDivisionSteps, MatchIntegerDivisionWhereTheMeanStepsUp) {
    const std::uint64_t total = GetParam().total;
    const gdi::RoundedDivision divide(total);
    // OfSmall takes a 32-bit numerator, so it is tried only for totals up to kMaxSmallTotal. Of is
    // tried for all of them.
    const bool small = total <= gdi::RoundedDivision::kMaxSmallTotal;
    // Mismatches are counted and reported by one expectation at the end, rather than one failure
    // for each of thousands of sums.
    int wrong = 0;
    const auto check = [&](std::uint64_t sum) {
        const std::uint64_t expected = (2 * sum + total) / (2 * total);
        const std::int64_t numerator = divide.Numerator(sum);
        wrong += divide.Of(numerator) != expected;
        if (small) {
            wrong += divide.OfSmall(static_cast<std::int32_t>(numerator)) != expected;
        }
    };
    for (std::uint64_t level = 0; level <= 255; ++level) {
        // The mean reaches `level` once sum >= (2 * level - 1) * total / 2. For a total of 3 and
        // level 1 this truncates to 1: sum 1 gives 5 / 6 = 0 and sum 2 gives 7 / 6 = 1. Level 0 is
        // set apart because 2 * 0 - 1 would wrap around in unsigned arithmetic.
        const std::uint64_t step = level == 0 ? 0 : ((2 * level - 1) * total) / 2;
        // Two sums on either side take in the truncated half. The lower end is held at 0 to avoid
        // wrapping below it, the upper end at 255 * total, the largest sum that channel values can
        // give. With a total of 1 and level 255, step + 2 is 256 and is cut to 255.
        for (std::uint64_t sum = step < 2 ? 0 : step - 2; sum <= std::min(step + 2, 255 * total);
             ++sum) {
            check(sum);
        }
    }
    // Seeded with the total, so each row tries the same sums on every run.
    std::mt19937_64 random(total);
    for (int i = 0; i < 2000; ++i) {
        check(random() % (255 * total + 1));
    }
    EXPECT_EQ(wrong, 0);
}

constexpr std::uint64_t kSmallest = 1;
constexpr std::uint64_t kLargestSmall = gdi::RoundedDivision::kMaxSmallTotal;
// Two averaged axes give a total of sourceWidth * sourceHeight, so the longest side squared is the
// upper end.
constexpr std::uint64_t kLargestTotal =
    static_cast<std::uint64_t>(gdi::kMaxStretchSide * gdi::kMaxStretchSide);

// The totals sit on both sides of kMaxSmallTotal and of kMaxTruncatedTotal, so that an error of
// one in either bound can show.
INSTANTIATE_TEST_SUITE_P(
    Totals, RoundedDivisionSteps,
    testing::Values(Division{{"one"}, kSmallest}, Division{{"two"}, 2}, Division{{"three"}, 3},
                    // 196 x (1 / 196) truncates to 0 in doubles: the small way must step past it.
                    Division{{"ninety_eight"}, 98}, Division{{"fitted_preview"}, 6 * 4000},
                    Division{{"largest_small"}, kLargestSmall},
                    Division{{"smallest_large"}, kLargestSmall + 1},
                    Division{{"past_32_bits"}, (std::uint64_t{1} << 32) + 15},
                    Division{{"prime_below_the_largest_truncated"}, 4398046511093},
                    Division{{"largest_truncated"}, gdi::RoundedDivision::kMaxTruncatedTotal},
                    Division{{"smallest_mended"}, gdi::RoundedDivision::kMaxTruncatedTotal + 1},
                    Division{{"prime_below_the_largest"}, 281474976710597},
                    Division{{"largest"}, kLargestTotal}),
    test_support::kRowName);

struct Mean : test_support::NamedRow {
    std::vector<BYTE> values;  // a row of reds, stretched to one pixel
    BYTE red;
    BYTE green;  // the mean of the complements
};

class HalftoneRounding : public testing::TestWithParam<Mean> {};

// Green carries the complements and blue a constant, so that the channels are seen apart.
TEST_P(HalftoneRounding, RoundsTheMeanHalfUp) {
    const Mean& mean = GetParam();
    Pixels source{static_cast<int>(mean.values.size()), 1, {}};
    for (BYTE value : mean.values) {
        // 255 - value is an int, hence the cast back to BYTE.
        source.colours.push_back(RGB(value, static_cast<BYTE>(255 - value), 7));
    }
    const Canvas from = CanvasOf(source);
    const Canvas to = CanvasOf(Pixels{1, 1, {0}});
    SetStretchBltMode(to.dc(), HALFTONE);
    ASSERT_EQ(StretchBlt(to.dc(), 0, 0, 1, 1, from.dc(), 0, 0, source.width, 1, SRCCOPY), TRUE);
    const COLORREF colour = GetPixel(to.dc(), 0, 0);
    EXPECT_EQ(GetRValue(colour), mean.red);
    EXPECT_EQ(GetGValue(colour), mean.green);
    EXPECT_EQ(GetBValue(colour), 7);
}

INSTANTIATE_TEST_SUITE_P(Means, HalftoneRounding,
                         testing::Values(Mean{{"black_and_white"}, {0, 255}, 128, 128},
                                         Mean{{"one_and_two"}, {1, 2}, 2, 254},
                                         Mean{{"a_third"}, {0, 0, 1}, 0, 255},
                                         Mean{{"two_thirds"}, {0, 1, 1}, 1, 254},
                                         Mean{{"white"}, {255, 255, 255, 255, 255}, 255, 0}),
                         test_support::kRowName);

// At 32 each destination pixel covers a 2 x 2 block with two white pixels, at 16 a 4 x 4 block
// with eight. Both means are 127.5, rounded to 128. Picking would give plain white, as it would
// land on (2x + 1, 2y + 1) or (4x + 2, 4y + 2), whose coordinates add up to an even number.
TEST(Halftone, GivesAFinePatternItsMeanGrey) {
    Pixels pattern{64, 64, {}};
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            pattern.colours.push_back((x + y) % 2 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0));
        }
    }
    const Canvas from = CanvasOf(pattern);
    for (const int size : {32, 16}) {
        const Canvas to = CanvasOf(Pixels{size, size, std::vector<COLORREF>(size * size, 0)});
        SetStretchBltMode(to.dc(), HALFTONE);
        ASSERT_EQ(StretchBlt(to.dc(), 0, 0, size, size, from.dc(), 0, 0, 64, 64, SRCCOPY), TRUE);
        const Pixels grey = Read(to);
        EXPECT_EQ(grey.colours, std::vector<COLORREF>(size * size, RGB(128, 128, 128))) << size;
    }
}

// One call and the mode it is made in; all rows share the same two picture sizes.
struct Clip : test_support::NamedRow {
    Call call;
    int mode;
};

class StretchClips : public testing::TestWithParam<Clip> {};

// A 6 x 5 picture into an 8 x 7 destination: a pixel is drawn where it lands in the
// destination and reads only pixels of the source.
TEST_P(StretchClips, DrawsOnlyWhatLandsAndReadsInside) {
    const Clip& clip = GetParam();
    const Call& call = clip.call;
    const Pixels source = RandomPixels(6, 5, 3);
    const Pixels before = RandomPixels(8, 7, 4);
    const Canvas from = CanvasOf(source);
    const Canvas to = CanvasOf(before);
    SetStretchBltMode(to.dc(), clip.mode);
    // TRUE is expected in every row, also where no pixel is drawn: clipping everything away is not
    // a failure.
    ASSERT_EQ(StretchBlt(to.dc(), call.x, call.y, call.width, call.height, from.dc(), call.sourceX,
                         call.sourceY, call.sourceWidth, call.sourceHeight, SRCCOPY),
              TRUE);
    ExpectStretched(source, before, Read(to), call, clip.mode == HALFTONE);
}

// The same rectangle from before the source behaves differently in the two modes. Eight columns
// from -3 go into four: averaged, destination column 1 covers source columns -1 and 0 and keeps
// its colour; picked, it reads offset 3 * 8 / 8 = 3, which is source column 0, and is drawn.
INSTANTIATE_TEST_SUITE_P(
    Areas, StretchClips,
    testing::Values(
        Clip{{"halved_past_the_destination"}, {5, 4, 3, 3, 0, 0, 6, 5}, HALFTONE},
        Clip{{"halved_before_the_destination"}, {-1, -2, 3, 3, 0, 0, 6, 5}, HALFTONE},
        Clip{{"halved_from_before_the_source"}, {0, 0, 4, 4, -3, -2, 8, 7}, HALFTONE},
        Clip{{"halved_past_the_source"}, {1, 1, 5, 4, 2, 1, 10, 8}, HALFTONE},
        Clip{{"picked_from_before_the_source"}, {0, 0, 4, 4, -3, -2, 8, 7}, COLORONCOLOR},
        Clip{{"picked_past_the_source"}, {1, 1, 5, 4, 2, 1, 10, 8}, COLORONCOLOR},
        Clip{{"enlarged_past_everything"}, {-3, 2, 12, 9, 3, -1, 5, 4}, HALFTONE},
        Clip{{"entirely_outside_the_source"}, {0, 0, 4, 4, 6, 0, 2, 2}, HALFTONE},
        Clip{{"entirely_outside_the_destination"}, {8, 0, 4, 4, 0, 0, 2, 2}, COLORONCOLOR}),
    test_support::kRowName);

// `result` is FALSE where the sizes themselves are refused, and TRUE where they are accepted but
// nothing lands.
struct Hostile : test_support::NamedRow {
    Call call;
    BOOL result;
};

class StretchArguments : public testing::TestWithParam<Hostile> {};

// Whatever the numbers, nothing is read or written outside either bitmap (the sanitizer build
// sees the reads), and these draw nothing.
TEST_P(StretchArguments, DrawNothingAndStayInside) {
    const Hostile& hostile = GetParam();
    const Call& call = hostile.call;
    const Pixels before = RandomPixels(5, 4, 5);
    const Canvas from = CanvasOf(RandomPixels(4, 3, 6));
    const Canvas to = CanvasOf(before);
    // Both modes can share one canvas because neither call may change it.
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        SetStretchBltMode(to.dc(), mode);
        // Cleared before each call so that the code read afterwards comes from this call. An
        // accepted call must leave it at ERROR_SUCCESS.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(
            StretchBlt(to.dc(), call.x, call.y, call.width, call.height, from.dc(), call.sourceX,
                       call.sourceY, call.sourceWidth, call.sourceHeight, SRCCOPY),
            hostile.result)
            << mode;
        EXPECT_EQ(GetLastError(), hostile.result ? ERROR_SUCCESS : ERROR_INVALID_PARAMETER);
        EXPECT_EQ(Read(to).colours, before.colours) << mode;
    }
}

// The longest side a call accepts: the rows below expect TRUE with it and FALSE with one more.
constexpr int kLargest = 1 << 24;

// Sides that are zero, negative or too long are refused; corners may be any int. In
// "overflowing_ends" corner plus side does not fit an int. In the last row destination column 0 is
// 8388608 pixels into the rectangle and picks source column 8388607, far outside a source 4 wide,
// so the call succeeds without drawing.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StretchArguments,
    testing::Values(
        Hostile{{"zero_width"}, {0, 0, 0, 3, 0, 0, 4, 3}, FALSE},
        Hostile{{"mirrored_height"}, {0, 3, 5, -3, 0, 0, 4, 3}, FALSE},
        Hostile{{"zero_source_height"}, {0, 0, 5, 4, 0, 0, 4, 0}, FALSE},
        Hostile{{"mirrored_source_width"}, {0, 0, 5, 4, 4, 0, -4, 3}, FALSE},
        Hostile{{"side_past_the_limit"}, {0, 0, kLargest + 1, 4, 0, 0, 4, 3}, FALSE},
        Hostile{{"largest_ints"}, {0, 0, INT_MAX, INT_MAX, 0, 0, INT_MAX, INT_MAX}, FALSE},
        Hostile{{"smallest_ints"}, {0, 0, INT_MIN, INT_MIN, 0, 0, INT_MIN, INT_MIN}, FALSE},
        Hostile{{"corner_at_the_largest_int"}, {INT_MAX, INT_MAX, 5, 4, 0, 0, 4, 3}, TRUE},
        Hostile{{"corner_at_the_smallest_int"}, {INT_MIN, INT_MIN, 5, 4, 0, 0, 4, 3}, TRUE},
        Hostile{{"source_at_the_largest_int"}, {0, 0, 5, 4, INT_MAX, INT_MAX, 4, 3}, TRUE},
        Hostile{{"source_at_the_smallest_int"}, {0, 0, 5, 4, INT_MIN, INT_MIN, 4, 3}, TRUE},
        Hostile{{"overflowing_ends"},
                {INT_MAX - 2, INT_MAX - 2, kLargest, kLargest, INT_MAX - 1, INT_MAX - 1, kLargest,
                 kLargest},
                TRUE},
        Hostile{{"largest_sides_landing_outside"},
                {-(kLargest / 2), 0, kLargest, kLargest, 0, 0, kLargest - 1, kLargest},
                TRUE}),
    test_support::kRowName);

TEST(StretchBlt, RefusesOtherOperationsAndMissingSurfaces) {
    const Pixels before = RandomPixels(2, 2, 7);
    const Canvas from = CanvasOf(RandomPixels(2, 2, 8));
    const Canvas to = CanvasOf(before);
    constexpr DWORD kSourcePaint = 0x00EE0086;
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(StretchBlt(to.dc(), 0, 0, 2, 2, from.dc(), 0, 0, 2, 2, kSourcePaint), FALSE);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(StretchBlt(nullptr, 0, 0, 2, 2, from.dc(), 0, 0, 2, 2, SRCCOPY), FALSE);
    EXPECT_EQ(StretchBlt(to.dc(), 0, 0, 2, 2, nullptr, 0, 0, 2, 2, SRCCOPY), FALSE);
    // One look at the end covers all the refused calls, since none of them may have drawn.
    EXPECT_EQ(Read(to).colours, before.colours);
}

// A call whose two rectangles lie in the same bitmap.
struct SelfStretch : test_support::NamedRow {
    int size;  // of the square bitmap
    Call call;
    int mode;
};

class StretchWithinOneBitmap : public testing::TestWithParam<SelfStretch> {};

// Source and destination overlap: the result is that of stretching a copy, also where the
// destination takes several strips of rows (a 300 x 300 one).
TEST_P(StretchWithinOneBitmap, ActsAsIfThroughACopy) {
    const SelfStretch& stretch = GetParam();
    const Call& call = stretch.call;
    const Pixels before = RandomPixels(stretch.size, stretch.size, 9);
    const Canvas canvas = CanvasOf(before);
    SetStretchBltMode(canvas.dc(), stretch.mode);
    ASSERT_EQ(StretchBlt(canvas.dc(), call.x, call.y, call.width, call.height, canvas.dc(),
                         call.sourceX, call.sourceY, call.sourceWidth, call.sourceHeight, SRCCOPY),
              TRUE);
    // `before` serves as source and as earlier picture, so the reference reads the pixels as they
    // were before the call overwrote some of them.
    ExpectStretched(before, before, Read(canvas), call, stretch.mode == HALFTONE);
}

// The two doublings would break opposite in-place passes. From the upper corner, destination row 2
// reads row 1, which a pass from the top has already replaced. From the lower corner, row 5 reads
// row 6, which a pass from the bottom has already replaced.
INSTANTIATE_TEST_SUITE_P(
    Directions, StretchWithinOneBitmap,
    testing::Values(
        SelfStretch{{"halved_into_its_corner"}, 8, {0, 0, 4, 4, 0, 0, 8, 8}, HALFTONE},
        SelfStretch{{"corner_doubled_over_all"}, 8, {0, 0, 8, 8, 0, 0, 4, 4}, COLORONCOLOR},
        SelfStretch{{"lower_corner_doubled_over_all"}, 8, {0, 0, 8, 8, 4, 4, 4, 4}, HALFTONE},
        SelfStretch{
            {"corner_doubled_in_strips"}, 300, {0, 0, 300, 300, 0, 0, 150, 150}, COLORONCOLOR}),
    test_support::kRowName);

TEST(StretchBltMode, StartsBlackOnWhiteAndKeepsWhatIsSet) {
    const Canvas canvas = CanvasOf(RandomPixels(1, 1, 10));
    EXPECT_EQ(GetStretchBltMode(canvas.dc()), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(canvas.dc(), HALFTONE), BLACKONWHITE);
    EXPECT_EQ(SetStretchBltMode(canvas.dc(), COLORONCOLOR), HALFTONE);
    // An unknown mode returns 0, sets the error and leaves the mode alone, which the check after
    // the loop confirms.
    for (const int unknown : {0, 5, -1}) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(SetStretchBltMode(canvas.dc(), unknown), 0) << unknown;
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    }
    EXPECT_EQ(GetStretchBltMode(canvas.dc()), COLORONCOLOR);
    EXPECT_EQ(SetStretchBltMode(nullptr, HALFTONE), 0);
    EXPECT_EQ(GetStretchBltMode(nullptr), 0);
}

// A device-independent copy of `pixels`, with padding and unused bytes that must not show.
std::vector<BYTE> DibBytes(const Pixels& pixels, int bitCount, bool topDown) {
    const int bytes = bitCount / 8;
    // Rows are padded to whole groups of 4 bytes. Seven pixels of 24 bits are 168 bits: (168 + 31)
    // / 32 = 6 groups, 24 bytes, of which the last 3 are padding.
    const int stride = (pixels.width * bitCount + 31) / 32 * 4;
    // The filler is not zero, so that padding or a fourth byte taken for colour gives a visible
    // mismatch.
    std::vector<BYTE> dib(static_cast<std::size_t>(stride) * pixels.height, 0xA5);
    for (int y = 0; y < pixels.height; ++y) {
        // In a bottom-up DIB the top row of the picture is stored last: with 7 rows, y = 0 goes to
        // stored row 6.
        BYTE* row =
            dib.data() + static_cast<std::size_t>(topDown ? y : pixels.height - 1 - y) * stride;
        for (int x = 0; x < pixels.width; ++x) {
            const COLORREF colour = pixels.At(x, y);
            // A DIB stores blue first, whereas a COLORREF has red in its lowest byte, so the
            // channels are written one by one.
            row[x * bytes] = GetBValue(colour);
            row[x * bytes + 1] = GetGValue(colour);
            row[x * bytes + 2] = GetRValue(colour);
        }
    }
    return dib;
}

// A negative height marks the rows as stored from the top down. Fields not set here stay zero;
// BI_RGB allows that for the image size.
BITMAPINFO DibInfo(int width, int height, int bitCount) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

struct DibLayout : test_support::NamedRow {
    int bitCount;
    bool topDown;
};

class StretchDibLayouts : public testing::TestWithParam<DibLayout> {};

// A 5 x 4 rectangle of a 7 x 7 DIB (rows of 21 or 28 bytes) reduced to 2 x 2, and picked at
// 10 x 10. sourceY 1 is the second row stored: from the top, or from the bottom of a bottom-up
// DIB, whose rectangle then covers rows 2 to 5 from the top.
TEST_P(StretchDibLayouts, ReadEveryLayoutAsTheSamePicture) {
    const DibLayout& layout = GetParam();
    const Pixels picture = RandomPixels(7, 7, 11);
    const std::vector<BYTE> dib = DibBytes(picture, layout.bitCount, layout.topDown);
    const BITMAPINFO info = DibInfo(7, layout.topDown ? -7 : 7, layout.bitCount);
    // Four rows from stored row 1 of a bottom-up picture 7 high start 7 - 1 - 4 = 2 rows from the
    // top, which is how the reference counts.
    const int top = layout.topDown ? 1 : 2;
    // 5 x 4 into 2 x 2 shrinks on both axes and so averages on both; 10 x 10 enlarges on both.
    for (const auto& [mode, size] : {std::pair{HALFTONE, 2}, std::pair{COLORONCOLOR, 10}}) {
        const Pixels before = RandomPixels(12, 10, 12);
        const Canvas to = CanvasOf(before);
        SetStretchBltMode(to.dc(), mode);
        // The result is the number of source rows, 4, whatever the destination size. At size 10
        // the rectangle ends one row below the 10-row canvas, so clipping is covered too.
        ASSERT_EQ(StretchDIBits(to.dc(), 1, 1, size, size, 1, 1, 5, 4, dib.data(), &info,
                                DIB_RGB_COLORS, SRCCOPY),
                  4);
        ExpectStretched(picture, before, Read(to), Call{1, 1, size, size, 1, top, 5, 4},
                        mode == HALFTONE);
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, StretchDibLayouts,
                         testing::Values(DibLayout{{"bottom_up_24"}, 24, false},
                                         DibLayout{{"top_down_24"}, 24, true},
                                         DibLayout{{"bottom_up_32"}, 32, false},
                                         DibLayout{{"top_down_32"}, 32, true}),
                         test_support::kRowName);

// `spoil` changes a header that is otherwise valid, so a refusal can be put down to that change.
struct BadDib : test_support::NamedRow {
    std::function<void(BITMAPINFOHEADER&)> spoil;
};

class StretchDibRefuses : public testing::TestWithParam<BadDib> {};

TEST_P(StretchDibRefuses, WithInvalidParameter) {
    // A 2 x 2 picture of 32 bits needs only 16 of these 64 bytes.
    const std::vector<BYTE> dib(64, 0x5A);
    BITMAPINFO info = DibInfo(2, 2, 32);
    GetParam().spoil(info.bmiHeader);
    const Pixels before = RandomPixels(2, 2, 13);
    const Canvas to = CanvasOf(before);
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(
        StretchDIBits(to.dc(), 0, 0, 2, 2, 0, 0, 2, 2, dib.data(), &info, DIB_RGB_COLORS, SRCCOPY),
        0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(Read(to).colours, before.colours);
}

INSTANTIATE_TEST_SUITE_P(
    Headers, StretchDibRefuses,
    testing::Values(BadDib{{"sixteen_bits"}, [](BITMAPINFOHEADER& h) { h.biBitCount = 16; }},
                    BadDib{{"eight_bits"}, [](BITMAPINFOHEADER& h) { h.biBitCount = 8; }},
                    BadDib{{"bit_fields"}, [](BITMAPINFOHEADER& h) { h.biCompression = 3; }},
                    BadDib{{"two_planes"}, [](BITMAPINFOHEADER& h) { h.biPlanes = 2; }},
                    BadDib{{"core_header_size"}, [](BITMAPINFOHEADER& h) { h.biSize = 12; }},
                    BadDib{{"zero_width"}, [](BITMAPINFOHEADER& h) { h.biWidth = 0; }},
                    BadDib{{"negative_width"}, [](BITMAPINFOHEADER& h) { h.biWidth = -2; }},
                    BadDib{{"zero_height"}, [](BITMAPINFOHEADER& h) { h.biHeight = 0; }},
                    BadDib{{"more_bytes_than_memory"},
                           [](BITMAPINFOHEADER& h) {
                               // A row of this many 32-bit pixels has a bit count far beyond 32
                               // bits, so the size has to be worked out in a wider type or refused
                               // first.
                               h.biWidth = INT_MAX;
                               // INT_MIN has no positive counterpart in an int, so the row count
                               // cannot be found by plain negation in that type.
                               h.biHeight = INT_MIN;
                           }}),
    test_support::kRowName);

TEST(StretchDIBits, RefusesMissingPointersOtherUsesAndOperations) {
    const std::vector<BYTE> dib(16, 0x5A);
    const BITMAPINFO info = DibInfo(2, 2, 32);
    const Pixels before = RandomPixels(2, 2, 14);
    const Canvas to = CanvasOf(before);
    constexpr UINT kPaletteIndices = 1;
    constexpr DWORD kSourcePaint = 0x00EE0086;
    // Each call below differs from a valid one in a single argument. The error is cleared first so
    // that a code left by the call before cannot satisfy the check.
    const auto draw = [&](HDC dc, const void* bits, const BITMAPINFO* header, UINT usage,
                          DWORD rop) {
        SetLastError(ERROR_SUCCESS);
        const int result = StretchDIBits(dc, 0, 0, 2, 2, 0, 0, 2, 2, bits, header, usage, rop);
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        return result;
    };
    EXPECT_EQ(draw(nullptr, dib.data(), &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(draw(to.dc(), nullptr, &info, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(draw(to.dc(), dib.data(), nullptr, DIB_RGB_COLORS, SRCCOPY), 0);
    EXPECT_EQ(draw(to.dc(), dib.data(), &info, kPaletteIndices, SRCCOPY), 0);
    EXPECT_EQ(draw(to.dc(), dib.data(), &info, DIB_RGB_COLORS, kSourcePaint), 0);
    EXPECT_EQ(Read(to).colours, before.colours);
}

// A surface that shows only part of itself, as a window's does while it paints, and keeps the
// blocks it is handed.
class PartlyShown final : public gdi::Surface {
public:
    explicit PartlyShown(const RECT& shown) : shown_(shown) {}

    RECT Bounds() const override { return shown_; }
    // `source` excludes its right and bottom edges, and its top left pixel lands at (x, y). Pixels
    // are noted in surface coordinates, so blocks from different strips can be checked together.
    void ReceiveBlock(const gdi::Bitmap& bitmap, const RECT& source, int x, int y) override {
        for (int row = source.top; row < source.bottom; ++row) {
            for (int column = source.left; column < source.right; ++column) {
                received.push_back(
                    {x + column - source.left, y + row - source.top, bitmap.Row(row)[column]});
            }
        }
    }

    struct Pixel {
        int x, y;
        COLORREF colour;
    };
    std::vector<Pixel> received;

private:
    RECT shown_;
};

// A 300 x 400 reduction takes several strips of rows; only the shown part is computed, each of
// its pixels handed on once. Colours are checked on a sample: the means have their own tests.
TEST(StretchBlt, HandsOnEachShownPixelOnce) {
    const Pixels source = RandomPixels(600, 800, 15);
    const Canvas from = CanvasOf(source);
    const Call call{-20, 30, 300, 400, 0, 0, 600, 800};
    for (const RECT& shown : {RECT{0, 0, 250, 500}, RECT{0, 0, 0, 0}}) {
        // A new surface for each turn, so `received` starts empty.
        PartlyShown to(shown);
        SetStretchBltMode(&to, HALFTONE);
        ASSERT_EQ(StretchBlt(&to, call.x, call.y, call.width, call.height, from.dc(), 0, 0,
                             call.sourceWidth, call.sourceHeight, SRCCOPY),
                  TRUE);
        // For the first area the columns end at min(250, 280) = 250 and the rows number min(500,
        // 430) - 30 = 400, so 100000 pixels are due. The empty area gives 0 and -30, which the max
        // below turns into no pixels at all.
        const int width = std::min<int>(shown.right, call.x + call.width);
        const int height = std::min<int>(shown.bottom, call.y + call.height) - call.y;
        ASSERT_EQ(to.received.size(),
                  static_cast<std::size_t>(std::max(width, 0) * std::max(height, 0)));
        std::vector<int> seen(static_cast<std::size_t>(shown.right * shown.bottom), 0);
        for (const PartlyShown::Pixel& pixel : to.received) {
            // The range must hold before the pixel is used as an index into `seen`; the assertion
            // leaves the test if it does not.
            ASSERT_TRUE(pixel.x >= 0 && pixel.x < width && pixel.y >= call.y &&
                        pixel.y < call.y + height)
                << pixel.x << "," << pixel.y;
            ++seen[static_cast<std::size_t>(pixel.y * shown.right + pixel.x)];
        }
        // The reference walks the source rectangle for each pixel, so only every 97th is compared,
        // 1031 of the 100000.
        for (std::size_t i = 0; i < to.received.size(); i += 97) {
            const PartlyShown::Pixel& pixel = to.received[i];
            ASSERT_EQ(pixel.colour,
                      Expected(source, call, pixel.x - call.x, pixel.y - call.y, true));
        }
        // A pixel handed on twice leaves a 2 in its place and lowers the count of ones. Together
        // with the size checked above, equality means that none is repeated and none is left out.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), std::ssize(to.received));
    }
}

}  // namespace
