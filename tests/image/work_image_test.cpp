/*
 * Checks how WorkImage walks, counts, reads and writes pixels, and how the effects and the pixel
 * store behave on it. The size record decides which pixels are visited and the surface decides
 * which exist, so several tests set the two apart: a record that is empty, too large or too small,
 * or one with no surface behind it. Where there is a picture, its pixels read back show whether
 * the bitmap itself changed.
 */
#include "image/work_image.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "image/effects.h"
#include "image/pixel_store.h"
#include "tests/image/test_picture.h"
#include "tests/support/named_row.h"

namespace {

using Visits = std::vector<std::pair<int, int>>;

// Keeps the coordinates in the order of the calls, so comparing the result checks the order as
// well as the coverage.
Visits VisitsOf(const WorkImage& image) {
    Visits visits;
    image.ForEachPixel([&visits](int x, int y) { visits.emplace_back(x, y); });
    return visits;
}

TEST(WorkImage, VisitsRowsTopToBottomAndEachRowLeftToRight) {
    const TestPicture picture(3, 2);
    EXPECT_EQ(VisitsOf(picture.Image()), (Visits{{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}));
    EXPECT_EQ(picture.Image().PixelCount(), 6);
}

TEST(WorkImage, AOneByOnePictureHasOnlyItsCorner) {
    const TestPicture picture(1, 1);
    EXPECT_EQ(VisitsOf(picture.Image()), (Visits{{0, 0}}));
}

TEST(WorkImage, AWrittenPixelReadsBackWithoutItsTopByte) {
    const TestPicture picture(2, 2);
    WorkImage image = picture.Image();
    image.WritePixel(1, 1, 0xAB123456);
    EXPECT_EQ(image.ReadPixel(1, 1), 0x00123456u);
    EXPECT_EQ(image.ReadPixel(0, 0), RGB(0, 0, 0));
}

struct Size : test_support::NamedRow {
    LONG width;
    LONG height;
};

class EmptyPictures : public testing::TestWithParam<Size> {};

TEST_P(EmptyPictures, HaveNoPixelsAndEveryPassDoesNothing) {
    TestPicture picture(2, 2);
    const std::vector<COLORREF> before{RGB(1, 2, 3), RGB(4, 5, 6), RGB(7, 8, 9), RGB(10, 11, 12)};
    // Four different colours, so a stray write to one or an exchange of two would show in the last
    // check.
    picture.Fill(before);
    WorkImage image = picture.ImageSized(GetParam().width, GetParam().height);

    EXPECT_TRUE(VisitsOf(image).empty());
    EXPECT_EQ(image.PixelCount(), 0);
    ApplyGrayScale(image);
    ApplyBrightness(image, 50, TRUE, TRUE, TRUE);
    ApplyGamma(image, 2.0f, 2.0f, 2.0f);
    CObList store;
    SavePixels(image, store);
    EXPECT_EQ(store.GetCount(), 0);
    RestorePixels(image, store);
    EXPECT_EQ(picture.Pixels(), before);
}

// One side of zero or less is enough to make the picture empty. For -2 and -3 the plain product
// would be 6, so a count has to look at the sign of each side first.
INSTANTIATE_TEST_SUITE_P(Sizes, EmptyPictures,
                         testing::Values(Size{{"0x0"}, 0, 0}, Size{{"0x2"}, 0, 2},
                                         Size{{"2x0"}, 2, 0}, Size{{"minus1x2"}, -1, 2},
                                         Size{{"2xminus1"}, 2, -1},
                                         Size{{"minus2xminus3"}, -2, -3}),
                         test_support::kRowName);

TEST(WorkImage, ASizeRecordLargerThanTheBitmapStillVisitsEveryPixelItNames) {
    const TestPicture picture(3, 2);
    WorkImage image = picture.ImageSized(4, 3);
    // The record names 4 * 3 = 12 pixels although the bitmap has only 6; column 3 and row 2 lie
    // outside it.
    EXPECT_EQ(VisitsOf(image).size(), 12u);
    EXPECT_EQ(image.ReadPixel(3, 0), CLR_INVALID);
    EXPECT_EQ(image.ReadPixel(0, 2), CLR_INVALID);
    image.WritePixel(3, 2, RGB(9, 9, 9));  // outside: nothing happens
    EXPECT_EQ(picture.Pixels(), std::vector<COLORREF>(6, RGB(0, 0, 0)));
}

TEST(WorkImage, ASizeRecordSmallerThanTheBitmapLeavesTheRestAlone) {
    TestPicture picture(3, 2);
    picture.Fill(std::vector<COLORREF>(6, RGB(255, 0, 0)));
    WorkImage image = picture.ImageSized(2, 1);
    ApplyGrayScale(image);
    // The 2 x 1 record covers the first two pixels of the top row, so the third and the whole
    // second row must stay red.
    const COLORREF grey = RGB(76, 76, 76);
    const COLORREF red = RGB(255, 0, 0);
    EXPECT_EQ(picture.Pixels(), (std::vector<COLORREF>{grey, grey, red, red, red, red}));
}

TEST(WorkImage, WithoutASurfaceEveryPixelReadsInvalidAndNothingIsWritten) {
    BITMAP info{};
    info.bmWidth = 2;
    info.bmHeight = 2;
    WorkImage image(nullptr, info);
    // This would also be true if nothing were visited, so the check for 4 visits below is what
    // gives it meaning.
    const auto everyPixelReadsInvalid = [&image] {
        bool invalid = true;
        image.ForEachPixel(
            [&](int x, int y) { invalid = invalid && image.ReadPixel(x, y) == CLR_INVALID; });
        return invalid;
    };
    EXPECT_EQ(VisitsOf(image).size(), 4u);
    image.WritePixel(0, 0, RGB(1, 1, 1));
    EXPECT_TRUE(everyPixelReadsInvalid());
    ApplyGrayScale(image);
    ApplyBrightness(image, 50, TRUE, TRUE, TRUE);
    ApplyGamma(image, 2.0f, 2.0f, 2.0f);
    EXPECT_TRUE(everyPixelReadsInvalid());

    CObList store;
    SavePixels(image, store);
    // Saving keeps one entry for each visited pixel, even when all of them read as invalid.
    ASSERT_EQ(store.GetCount(), 4);
    for (POSITION position = store.GetHeadPosition(); position != nullptr;) {
        EXPECT_EQ(static_cast<const CPixelValue*>(store.GetNext(position))->GetColor(),
                  CLR_INVALID);
    }
    RestorePixels(image, store);
    EXPECT_TRUE(everyPixelReadsInvalid());
    ReleasePixels(store);
}

TEST(WorkImage, CountsPixelsOfRecordsTooLargeForAnInt) {
    const TestPicture picture(1, 1);
    // The product is beyond the 2,147,483,647 an int can hold, so the sides must be widened before
    // they are multiplied. Only the count is asked for, as the bitmap has a single pixel.
    EXPECT_EQ(picture.ImageSized(70000, 70000).PixelCount(), 4'900'000'000);
}

}  // namespace
