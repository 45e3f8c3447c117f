/*
 * Checks the arithmetic that turns dialog units into pixels, from the rounding of a single
 * division up to whole rectangles. MulDiv sets the rounding rule, FromFont derives the base units
 * from the width of the alphabet and the font's height, and the ToPixels functions scale by a
 * quarter of the horizontal unit and an eighth of the vertical one. The tests share no state and
 * open no window, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "platform/user/dialog_units.h"
#include "tests/support/named_row.h"

namespace {

using user::DialogUnits;

struct MulDivCase : test_support::NamedRow {
    int number;
    int numerator;
    int denominator;
    // A -1 stands for failure, both for a zero denominator and for a quotient that does not fit an
    // int.
    int expected;
};

class MulDivRows : public testing::TestWithParam<MulDivCase> {};

TEST_P(MulDivRows, RoundsHalfAwayFromZero) {
    const MulDivCase& row = GetParam();
    EXPECT_EQ(user::MulDiv(row.number, row.numerator, row.denominator), row.expected);
}

// Halves move away from zero: 2 * 7 / 4 = 3.5 gives 4 and -3.5 gives -4. In "wide_product" the
// product exceeds an int but the quotient fits, so the multiplication needs a wider type; INT_MAX
// / 2 = 1073741823.5 then rounds up.
INSTANTIATE_TEST_SUITE_P(Rows, MulDivRows,
                         testing::Values(MulDivCase{{"exact"}, 8, 7, 4, 14},
                                         MulDivCase{{"quarter_down"}, 311, 7, 4, 544},
                                         MulDivCase{{"half_up"}, 2, 7, 4, 4},
                                         MulDivCase{{"three_quarters_up"}, 3, 7, 4, 5},
                                         MulDivCase{{"negative_half_away"}, -2, 7, 4, -4},
                                         MulDivCase{{"negative_denominator"}, 2, 7, -4, -4},
                                         MulDivCase{{"zero_denominator"}, 5, 7, 0, -1},
                                         MulDivCase{{"wide_product"}, INT_MAX, 4, 8, 1073741824},
                                         MulDivCase{{"too_large"}, INT_MAX, 8, 4, -1}),
                         test_support::kRowName);

// DejaVu Sans 8 pt: "A..Za..z" is 352.9 px wide and 13 px high.
TEST(DialogUnits, BaseUnitsOfTheDialogFont) {
    const DialogUnits units = DialogUnits::FromFont(352.9, 13);
    EXPECT_EQ(units.BaseX(), 7);
    EXPECT_EQ(units.BaseY(), 13);
    // The main dialog's 311 x 279 client area.
    EXPECT_EQ(units.ToPixelsX(311), 544);
    EXPECT_EQ(units.ToPixelsY(279), 453);
}

TEST(DialogUnits, AverageWidthRoundsAsThePlatform) {
    // (total / 26 + 1) / 2: the totals 338 to 389 give 7.
    EXPECT_EQ(DialogUnits::FromFont(337.4, 13).BaseX(), 6);
    // Both divisions drop the remainder: 338 / 26 = 13 and (13 + 1) / 2 = 7, while 337 / 26 = 12
    // gives 13 / 2 = 6.
    EXPECT_EQ(DialogUnits::FromFont(338.0, 13).BaseX(), 7);
    EXPECT_EQ(DialogUnits::FromFont(389.4, 13).BaseX(), 7);
    EXPECT_EQ(DialogUnits::FromFont(390.0, 13).BaseX(), 8);
}

TEST(DialogUnits, DegenerateFontsStillGiveUsableUnits) {
    // Base units never fall below 1, so a font without usable measurements cannot shrink every
    // control to nothing.
    EXPECT_EQ(DialogUnits::FromFont(0.0, 0).BaseX(), 1);
    EXPECT_EQ(DialogUnits::FromFont(0.0, 0).BaseY(), 1);
    EXPECT_EQ(DialogUnits::FromFont(std::nan(""), 13).BaseX(), 1);
    EXPECT_EQ(DialogUnits::FromFont(-50.0, 13).BaseX(), 1);
    // A huge width is limited before the division; 19231 is what a total of 1000000 gives, (38461
    // + 1) / 2.
    EXPECT_EQ(DialogUnits::FromFont(1e300, 13).BaseX(), 19231);
}

TEST(DialogUnits, EachEdgeRoundsOnItsOwn) {
    const DialogUnits units(7, 13);
    // The "Aç" button, 253, 7, 50, 16: right edge 303 * 7 / 4 = 530.25, not 443 + 87.5.
    const RECT pixels = units.ToPixels(user::DialogRect{253, 7, 50, 16});
    EXPECT_EQ(pixels.left, 443);
    EXPECT_EQ(pixels.top, 11);
    EXPECT_EQ(pixels.right, 530);
    EXPECT_EQ(pixels.bottom, 37);
    // Two controls that touch in dialog units touch in pixels.
    const RECT left = units.ToPixels(user::DialogRect{1, 1, 1, 1});
    const RECT right = units.ToPixels(user::DialogRect{2, 1, 1, 1});
    // The shared edge lies at 2 units, 3.5 pixels, and rounds to 4 from either side.
    EXPECT_EQ(left.right, right.left);
}

}  // namespace
