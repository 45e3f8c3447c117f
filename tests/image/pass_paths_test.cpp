// A pass over a DIB section whose size record is its own runs over its rows, in loops the
// compiler vectorises; any other record, or a bitmap without rows to hand out, runs the same
// per-pixel calls with their range tests. All must give the same pixels, for every colour.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "image/effects.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

struct Pass : test_support::NamedRow {
    std::function<void(WorkImage&)> apply;
};

class PassPaths : public testing::TestWithParam<Pass> {};

TEST_P(PassPaths, GiveTheSamePixelsForEveryColour) {
    const std::vector<COLORREF> colours = EveryColour();
    TestPicture vectorised(kEveryColourSide, kEveryColourSide);
    vectorised.Fill(colours);
    WorkImage ownRecord = vectorised.Image();
    GetParam().apply(ownRecord);

    TestPicture checked(kEveryColourSide, kEveryColourSide);
    checked.Fill(colours);
    WorkImage widerRecord = checked.ImageSized(kEveryColourSide + 1, kEveryColourSide);
    GetParam().apply(widerRecord);

    TestPicture rowless(kEveryColourSide, kEveryColourSide, PictureBitmap::kDeviceDependent);
    rowless.Fill(colours);
    WorkImage ownRecordWithoutRows = rowless.Image();
    GetParam().apply(ownRecordWithoutRows);

    const std::vector<COLORREF> fast = vectorised.Pixels();
    const std::vector<COLORREF> slow = checked.Pixels();
    const std::vector<COLORREF> withoutRows = rowless.Pixels();
    std::size_t differences = 0;
    std::size_t differencesWithoutRows = 0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        differences += fast[i] != slow[i];
        differencesWithoutRows += fast[i] != withoutRows[i];
    }
    EXPECT_EQ(differences, 0u);
    EXPECT_EQ(differencesWithoutRows, 0u);
    EXPECT_NE(fast, colours);
}

INSTANTIATE_TEST_SUITE_P(
    Passes, PassPaths,
    testing::Values(Pass{{"grey_scale"}, [](WorkImage& image) { ApplyGrayScale(image); }},
                    Pass{{"brightness_up_red_blue"},
                         [](WorkImage& image) { ApplyBrightness(image, 37, TRUE, FALSE, TRUE); }},
                    Pass{{"brightness_down_all"},
                         [](WorkImage& image) { ApplyBrightness(image, -200, TRUE, TRUE, TRUE); }},
                    Pass{{"gamma"}, [](WorkImage& image) { ApplyGamma(image, 0.2f, 2.0f, 5.0f); }}),
    test_support::kRowName);

}  // namespace
