/*
 * Checks that ApplyGrayScale replaces a pixel with a neutral grey of 0.299 red, 0.587 green and
 * 0.114 blue, cut down to a whole number. The tests go from chosen colours to the 256 neutral
 * greys and then to every 24-bit colour, and end with a second pass over the result of the first.
 * LosesAStep and its list hold the exceptions that two of the tests share: greys which the pass
 * makes one step darker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "image/effects.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

// The weights add up to 1, so a neutral grey should keep its value, but for these the sum of
// doubles ends just below it and truncation takes a whole step: 23 becomes 22.
constexpr std::array<int, 16> kNeutralsThatLoseAStep = {23,  46,  57,  59,  92,  114, 118, 127,
                                                        184, 205, 223, 228, 236, 241, 249, 254};

bool LosesAStep(int value) {
    return std::find(kNeutralsThatLoseAStep.begin(), kNeutralsThatLoseAStep.end(), value) !=
           kNeutralsThatLoseAStep.end();
}

COLORREF Neutral(int value) {
    const auto channel = static_cast<BYTE>(value);
    return RGB(channel, channel, channel);
}

struct GreyCase : test_support::NamedRow {
    COLORREF input;
    int grey;
};

class GreyValues : public testing::TestWithParam<GreyCase> {};

TEST_P(GreyValues, AreTheTruncatedWeightedSum) {
    EXPECT_EQ(TestPicture::OnePixelAfter(GetParam().input,
                                         [](WorkImage& image) { ApplyGrayScale(image); }),
              Neutral(GetParam().grey));
}

// The fractions show that the sum is cut, not rounded: pure green is 255 x 0.587 = 149.685 and
// gives 149. The mixed row is 11.74 + 3.42 + 2.99 = 18.15, so 18.
INSTANTIATE_TEST_SUITE_P(Colours, GreyValues,
                         testing::Values(GreyCase{{"pure_red"}, RGB(255, 0, 0), 76},
                                         GreyCase{{"pure_green"}, RGB(0, 255, 0), 149},
                                         GreyCase{{"pure_blue"}, RGB(0, 0, 255), 29},
                                         GreyCase{{"white"}, RGB(255, 255, 255), 255},
                                         GreyCase{{"black"}, 0, 0},
                                         GreyCase{{"mid_grey"}, RGB(128, 128, 128), 128},
                                         GreyCase{{"grey_23"}, RGB(23, 23, 23), 22},
                                         GreyCase{{"mixed"}, RGB(10, 20, 30), 18}),
                         test_support::kRowName);

TEST(GreyScale, ExactlySixteenNeutralGreysLoseAStep) {
    TestPicture picture(256, 1);
    std::vector<COLORREF> neutrals;
    for (int v = 0; v < 256; ++v) {
        neutrals.push_back(Neutral(v));
    }
    picture.Fill(neutrals);
    WorkImage image = picture.Image();
    ApplyGrayScale(image);
    const std::vector<COLORREF> result = picture.Pixels();
    for (int v = 0; v < 256; ++v) {
        EXPECT_EQ(result[static_cast<std::size_t>(v)], Neutral(LosesAStep(v) ? v - 1 : v))
            << "grey " << v;
    }
}

// The pass works in integers and keeps the doubles for ties: every colour must still come out
// as the double sum in its stated order gives it. Rows of 4100 pixels end in a part of a
// block, so the rest of a row is checked too.
TEST(GreyScale, EveryColourIsTheTruncatedSumOfDoubles) {
    constexpr int kWidth = 4100;
    // Division rounded up: 2^24 colours fill 4092 rows of 4100 and leave 16, so there are 4093
    // rows. The mask below starts again at colour 0 for the surplus places.
    constexpr int kHeight = ((1 << 24) + kWidth - 1) / kWidth;
    std::vector<COLORREF> colours(std::size_t{kWidth} * kHeight);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        colours[i] = static_cast<COLORREF>(i & 0xFFFFFF);
    }
    TestPicture picture(kWidth, kHeight);
    picture.Fill(colours);
    WorkImage image = picture.Image();
    ApplyGrayScale(image);
    const std::vector<COLORREF> result = picture.Pixels();

    std::size_t wrong = 0;
    for (std::size_t i = 0; i < colours.size(); ++i) {
        // Keep this order of green, blue, red: floating-point sums depend on it, and a last-bit
        // difference can move a sum across a whole number and change the truncated grey.
        double sum = GetGValue(colours[i]) * 0.587;
        sum = sum + GetBValue(colours[i]) * 0.114;
        sum = sum + GetRValue(colours[i]) * 0.299;
        if (result[i] != Neutral(static_cast<int>(sum))) {
            ADD_FAILURE_AT(__FILE__, __LINE__) << "colour " << colours[i];
            if (++wrong == 10) {
                break;
            }
        }
    }
    EXPECT_EQ(wrong, 0u);
}

TEST(GreyScale, ASecondPassChangesOnlyTheGreysThatLoseAStep) {
    TestPicture picture(kEveryColourSide, kEveryColourSide);
    picture.Fill(EveryColour());
    WorkImage image = picture.Image();
    ApplyGrayScale(image);
    const std::vector<COLORREF> once = picture.Pixels();
    ApplyGrayScale(image);
    const std::vector<COLORREF> twice = picture.Pixels();

    std::array<bool, 256> seen{};
    for (std::size_t i = 0; i < once.size(); ++i) {
        const int grey = GetRValue(once[i]);
        seen[static_cast<std::size_t>(grey)] = true;
        ASSERT_EQ(twice[i], Neutral(LosesAStep(grey) ? grey - 1 : grey)) << "colour " << i;
    }
    // Without all 256 greys in the first result, some of the sixteen exceptions might go untested.
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; }));
}

}  // namespace
