/*
 * Checks ApplyBrightness, which adds an offset to the channels whose flags are set and holds the
 * result within 0 to 255. The table cases each run one pixel through the pass by way of
 * TestPicture::OnePixelAfter; the last test fills a 3 x 2 picture, changes it through the
 * WorkImage taken from it and reads the result back from the picture.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "image/effects.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

// BOOL is an int, so a row can pass 2 or -1 as a set flag. The base class takes braces of its own,
// hence the braced name at the start of each row.
struct BrightnessCase : test_support::NamedRow {
    int offset;
    BOOL red;
    BOOL green;
    BOOL blue;
    COLORREF input;
    COLORREF expected;
};

class BrightnessRows : public testing::TestWithParam<BrightnessCase> {};

TEST_P(BrightnessRows, AddToFlaggedChannelsAndClamp) {
    const BrightnessCase& row = GetParam();
    EXPECT_EQ(TestPicture::OnePixelAfter(row.input,
                                         [&row](WorkImage& image) {
                                             ApplyBrightness(image, row.offset, row.red, row.green,
                                                             row.blue);
                                         }),
              row.expected);
}

// The rows sit where the arithmetic can go wrong. On 200, an offset of 54 gives 254 and 55 exactly
// 255. 0 + 256 would wrap to 0 if cut to a byte before the clamp, and 255 + INT_MAX overflows an
// int, so the pass cannot simply add in int and clamp afterwards.
INSTANTIATE_TEST_SUITE_P(
    Rows, BrightnessRows,
    testing::Values(
        BrightnessCase{
            {"plus100_on_200"}, 100, TRUE, TRUE, TRUE, RGB(200, 200, 200), RGB(255, 255, 255)},
        BrightnessCase{{"minus100_on_50"}, -100, TRUE, TRUE, TRUE, RGB(50, 50, 50), RGB(0, 0, 0)},
        BrightnessCase{
            {"minus100_on_100"}, -100, TRUE, TRUE, TRUE, RGB(100, 100, 100), RGB(0, 0, 0)},
        BrightnessCase{
            {"plus55_on_200"}, 55, TRUE, TRUE, TRUE, RGB(200, 200, 200), RGB(255, 255, 255)},
        BrightnessCase{
            {"plus54_on_200_just_fits"}, 54, TRUE, TRUE, TRUE, RGB(200, 1, 0), RGB(254, 55, 54)},
        BrightnessCase{{"red_only"}, 10, TRUE, FALSE, FALSE, RGB(10, 20, 30), RGB(20, 20, 30)},
        BrightnessCase{{"green_only"}, -5, FALSE, TRUE, FALSE, RGB(10, 3, 10), RGB(10, 0, 10)},
        BrightnessCase{{"blue_only"}, 100, FALSE, FALSE, TRUE, RGB(10, 20, 30), RGB(10, 20, 130)},
        BrightnessCase{{"zero_offset"}, 0, TRUE, TRUE, TRUE, RGB(1, 128, 255), RGB(1, 128, 255)},
        BrightnessCase{{"no_flags"}, 100, FALSE, FALSE, FALSE, RGB(1, 128, 255), RGB(1, 128, 255)},
        BrightnessCase{{"any_nonzero_flag"}, 1, 2, -1, 0, RGB(1, 1, 1), RGB(2, 2, 1)},
        BrightnessCase{
            {"int_max"}, INT_MAX, TRUE, TRUE, TRUE, RGB(0, 128, 255), RGB(255, 255, 255)},
        BrightnessCase{{"int_min"}, INT_MIN, TRUE, TRUE, TRUE, RGB(0, 128, 255), RGB(0, 0, 0)},
        BrightnessCase{{"past_255_up"}, 256, TRUE, TRUE, TRUE, RGB(0, 0, 0), RGB(255, 255, 255)},
        BrightnessCase{{"past_255_down"}, -256, TRUE, TRUE, TRUE, RGB(255, 255, 255), RGB(0, 0, 0)},
        BrightnessCase{
            {"minus254_on_255"}, -254, TRUE, TRUE, TRUE, RGB(255, 255, 254), RGB(1, 1, 0)}),
    test_support::kRowName);

TEST(Brightness, ReachesEveryPixelOfThePicture) {
    TestPicture picture(3, 2);
    picture.Fill({RGB(0, 0, 0), RGB(10, 10, 10), RGB(20, 20, 20), RGB(30, 30, 30), RGB(40, 40, 40),
                  RGB(250, 250, 250)});
    WorkImage image = picture.Image();
    // Green is off, so it must keep its old value even where red and blue are clamped: the last
    // pixel goes from 250 to 255, 250, 255.
    ApplyBrightness(image, 10, TRUE, FALSE, TRUE);
    EXPECT_EQ(picture.Pixels(),
              (std::vector<COLORREF>{RGB(10, 0, 10), RGB(20, 10, 20), RGB(30, 20, 30),
                                     RGB(40, 30, 40), RGB(50, 40, 50), RGB(255, 250, 255)}));
}

}  // namespace
