/*
 * Follows gamma correction from the slider to the pixels. GammaFromSliderPos turns a position into
 * a gamma of a tenth of it, BuildGammaTable turns a gamma into 256 channel values, and ApplyGamma
 * sends red, green and blue each through a table of its own. The table is tested first, against
 * fixed numbers and for odd gammas; one later test of the pass leans on it by building its
 * expected colours from BuildGammaTable. AfterGamma runs the pass over a single pixel for the
 * short cases.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "image/effects.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

// ---- The table ---------------------------------------------------------------------------

struct TellingRow : test_support::NamedRow {
    int position;
    int entry1;
    int entry64;
    int entry128;
    int entry250;
};

class GammaTellingValues : public testing::TestWithParam<TellingRow> {};

TEST_P(GammaTellingValues, MatchTheTable) {
    const TellingRow& row = GetParam();
    const std::array<int, 256> table = BuildGammaTable(GammaFromSliderPos(row.position));
    EXPECT_EQ(table[1], row.entry1);
    EXPECT_EQ(table[64], row.entry64);
    EXPECT_EQ(table[128], row.entry128);
    EXPECT_EQ(table[250], row.entry250);
}

// The first number is the position, the rest are the entries. They agree with 255 x (i / 255)^(1 /
// gamma) rounded to nearest: position 20 is gamma 2.0, so entry 64 is 255 x sqrt(64 / 255) =
// 127.75, stored as 128.
INSTANTIATE_TEST_SUITE_P(SliderPositions, GammaTellingValues,
                         testing::Values(TellingRow{{"position2"}, 2, 0, 0, 8, 231},
                                         TellingRow{{"position5"}, 5, 0, 16, 64, 245},
                                         TellingRow{{"position10"}, 10, 1, 64, 128, 250},
                                         TellingRow{{"position15"}, 15, 6, 101, 161, 252},
                                         TellingRow{{"position20"}, 20, 16, 128, 181, 252},
                                         TellingRow{{"position50"}, 50, 84, 193, 222, 254}),
                         test_support::kRowName);

TEST(GammaTable, EverySliderPositionKeepsBlackAndFullAndNeverFalls) {
    for (int position = 2; position <= 50; ++position) {
        const std::array<int, 256> table = BuildGammaTable(GammaFromSliderPos(position));
        EXPECT_EQ(table[0], 0) << "position " << position;
        EXPECT_EQ(table[255], 255) << "position " << position;
        for (std::size_t i = 1; i < table.size(); ++i) {
            ASSERT_LE(table[i - 1], table[i]) << "position " << position << ", entry " << i;
        }
    }
}

TEST(GammaTable, OneIsTheIdentity) {
    const std::array<int, 256> table = BuildGammaTable(1.0f);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table[static_cast<std::size_t>(i)], i);
    }
}

// At gamma 0.2 the exponent is 5 and the curve is nearly flat here: entry 126 comes to 7.51 and
// entry 129 to 8.45, which both round to 8, while 130 comes to 8.78 and rounds to 9. Inputs that
// share an entry cannot be told apart afterwards.
TEST(GammaTable, PointTwoFoldsTheMiddleTogether) {
    const std::array<int, 256> table = BuildGammaTable(GammaFromSliderPos(2));
    for (std::size_t i = 126; i <= 129; ++i) {
        EXPECT_EQ(table[i], 8) << "entry " << i;
    }
    EXPECT_EQ(table[130], 9);
}

struct OutsideGamma : test_support::NamedRow {
    float gamma;
};

class GammaOutsideTheSliders : public testing::TestWithParam<OutsideGamma> {};

// Zero has no finite reciprocal, and NaN fails ordinary comparisons, so a plain clamp may let it
// through. Only the range is checked, not which values such gammas give.
TEST_P(GammaOutsideTheSliders, KeepsEveryEntryAChannelValue) {
    for (const int entry : BuildGammaTable(GetParam().gamma)) {
        ASSERT_GE(entry, 0);
        ASSERT_LE(entry, 255);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, GammaOutsideTheSliders,
    testing::Values(OutsideGamma{{"zero"}, 0.0f}, OutsideGamma{{"minus_zero"}, -0.0f},
                    OutsideGamma{{"minus_one"}, -1.0f}, OutsideGamma{{"minus_point_two"}, -0.2f},
                    OutsideGamma{{"infinity"}, std::numeric_limits<float>::infinity()},
                    OutsideGamma{{"minus_infinity"}, -std::numeric_limits<float>::infinity()},
                    OutsideGamma{{"nan"}, std::numeric_limits<float>::quiet_NaN()},
                    OutsideGamma{{"smallest"}, std::numeric_limits<float>::denorm_min()},
                    OutsideGamma{{"largest"}, std::numeric_limits<float>::max()},
                    OutsideGamma{{"most_negative"}, -std::numeric_limits<float>::max()}),
    test_support::kRowName);

// ---- Slider positions and labels ---------------------------------------------------------

TEST(GammaSlider, EveryPositionGivesItsTenthAndItsLabel) {
    for (int position = 2; position <= 50; ++position) {
        const float gamma = GammaFromSliderPos(position);
        // Built from integers so that the expected text owes nothing to float rounding: 27 gives
        // 2, a point and 7.
        const std::string expected =
            std::to_string(position / 10) + "." + std::to_string(position % 10);
        EXPECT_EQ(std::string(FormatGamma(gamma)), expected) << "position " << position;
        // Most tenths have no exact float, hence the tolerance; 1.0 does, and is compared exactly
        // after the loop.
        EXPECT_NEAR(gamma, position / 10.0, 1e-6) << "position " << position;
    }
    EXPECT_EQ(GammaFromSliderPos(10), 1.0f);
    EXPECT_EQ(std::string(FormatGamma(1.0f)), "1.0");
}

// ---- The pass ------------------------------------------------------------------------------

COLORREF AfterGamma(COLORREF pixel, float red, float green, float blue) {
    return TestPicture::OnePixelAfter(
        pixel, [=](WorkImage& image) { ApplyGamma(image, red, green, blue); });
}

TEST(GammaPass, MapsEachChannelThroughItsOwnTable) {
    // 64 becomes 128 at gamma 2.0 and stays 64 at 1.0, so the place of the 128 shows which
    // argument reached which channel.
    EXPECT_EQ(AfterGamma(RGB(64, 64, 64), 2.0f, 1.0f, 1.0f), RGB(128, 64, 64));
    EXPECT_EQ(AfterGamma(RGB(64, 64, 64), 1.0f, 2.0f, 1.0f), RGB(64, 128, 64));
    EXPECT_EQ(AfterGamma(RGB(64, 64, 64), 1.0f, 1.0f, 2.0f), RGB(64, 64, 128));
    EXPECT_EQ(AfterGamma(RGB(0, 128, 255), 0.2f, 0.2f, 0.2f), RGB(0, 8, 255));
}

TEST(GammaPass, AllOnesLeaveThePictureAsItWas) {
    TestPicture picture(256, 1);
    std::vector<COLORREF> pixels;
    for (int i = 0; i < 256; ++i) {
        // Each channel takes all 256 values once: rising, falling, and i x 7 cut to a byte, which
        // repeats nothing because 7 is odd.
        pixels.push_back(
            RGB(static_cast<BYTE>(i), static_cast<BYTE>(255 - i), static_cast<BYTE>(i * 7)));
    }
    picture.Fill(pixels);
    WorkImage image = picture.Image();
    ApplyGamma(image, 1.0f, 1.0f, 1.0f);
    EXPECT_EQ(picture.Pixels(), pixels);
}

// Each channel through its own table, for every colour: three different gammas, so that a
// channel mapped through another's table or moved to another's bits shows.
TEST(GammaPass, EveryColourGoesThroughTheTableOfEachChannel) {
    constexpr float kRed = 0.2f;
    constexpr float kGreen = 2.0f;
    constexpr float kBlue = 5.0f;
    const std::vector<COLORREF> colours = EveryColour();
    TestPicture picture(kEveryColourSide, kEveryColourSide);
    picture.Fill(colours);
    WorkImage image = picture.Image();
    ApplyGamma(image, kRed, kGreen, kBlue);

    // The tables come from the code under test, so this checks which table each channel uses, not
    // the numbers in it.
    const std::array<int, 256> red = BuildGammaTable(kRed);
    const std::array<int, 256> green = BuildGammaTable(kGreen);
    const std::array<int, 256> blue = BuildGammaTable(kBlue);
    const std::vector<COLORREF> result = picture.Pixels();
    std::size_t differences = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const COLORREF expected = RGB(red[GetRValue(colours[i])], green[GetGValue(colours[i])],
                                      blue[GetBValue(colours[i])]);
        differences += result[i] != expected;
    }
    EXPECT_EQ(differences, 0u);
}

struct RoundTrip : test_support::NamedRow {
    float first;
    float second;
    BYTE start;
    BYTE between;
    BYTE end;
};

class GammaRoundTrips : public testing::TestWithParam<RoundTrip> {};

TEST_P(GammaRoundTrips, DoNotComeBack) {
    const RoundTrip& row = GetParam();
    const COLORREF start = RGB(row.start, row.start, row.start);
    const COLORREF between = AfterGamma(start, row.first, row.first, row.first);
    EXPECT_EQ(between, RGB(row.between, row.between, row.between));
    EXPECT_EQ(AfterGamma(between, row.second, row.second, row.second),
              RGB(row.end, row.end, row.end));
}

// Rounding to whole values loses what the second gamma would need. 10 at 0.5 is 100 / 255 = 0.39,
// stored as 0, and 0 stays 0; 12 gives 0.56, stored as 1, which 2.0 lifts to 15.97, so 16. 72 at
// 2.0 gives 135.499, stored as 135, and 0.5 takes that to 71.47, so 71.
INSTANTIATE_TEST_SUITE_P(Pairs, GammaRoundTrips,
                         testing::Values(RoundTrip{{"half_then_two_on_10"}, 0.5f, 2.0f, 10, 0, 0},
                                         RoundTrip{{"half_then_two_on_12"}, 0.5f, 2.0f, 12, 1, 16},
                                         RoundTrip{
                                             {"two_then_half_on_72"}, 2.0f, 0.5f, 72, 135, 71}),
                         test_support::kRowName);

}  // namespace
