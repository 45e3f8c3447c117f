// DecodeIconDib: the colour image and the transparency mask of one icon image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "tests/gdi/bmp_builder.h"

namespace gdi::testing {
namespace {

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

// A 3 x 2 icon at 4 bits a pixel: colour rows, then mask rows, each bottom-up and padded to 4
// bytes. The stored height counts both.
BmpLayout Icon() {
    BmpLayout layout;
    layout.width = 3;
    layout.height = 4;
    layout.bitCount = 4;
    layout.palette = {kRed, kBlue};
    layout.coloursUsed = 2;
    layout.pixels = {
        0x01,       0x00, 0, 0,  // bottom colour row: red, blue, red
        0x11,       0x10, 0, 0,  // top colour row: blue, blue, blue
        0b01000000, 0,    0, 0,  // bottom mask row: the middle pixel is transparent
        0b10100000, 0,    0, 0,  // top mask row: the outer pixels are transparent
    };
    return layout;
}

TEST(IconDib, DecodesColourAndMask) {
    DecodeResult<IconImage> icon = DecodeIconDib(BuildDib(Icon()));
    ASSERT_TRUE(icon.HasValue()) << icon.Error().message;
    const Bitmap& colour = *icon.Value().colour;
    ASSERT_EQ(colour.width, 3);
    ASSERT_EQ(colour.height, 2);
    const std::vector<COLORREF> pixels(colour.pixels.get(), colour.pixels.get() + 6);
    EXPECT_EQ(pixels, (std::vector<COLORREF>{kBlue, kBlue, kBlue, kRed, kBlue, kRed}));
    EXPECT_EQ(icon.Value().transparent, (std::vector<BYTE>{1, 0, 1, 0, 1, 0}));
}

std::vector<RefusalCase> IconRefusals() {
    const std::vector<BYTE> good = BuildDib(Icon());
    BmpLayout rle = Icon();
    rle.compression = BI_RLE4;
    BmpLayout oneRow = Icon();
    oneRow.height = 1;
    return {
        {"MaskCut", Truncated(good, good.size() - 4), ERROR_BAD_FORMAT},
        {"ColourCut", Truncated(good, 40 + 8 + 5), ERROR_BAD_FORMAT},
        {"PaletteCut", Truncated(good, 40 + 5), ERROR_BAD_FORMAT},
        {"HeaderCut", Truncated(good, 20), ERROR_BAD_FORMAT},
        {"HeightWithoutRoomForAMask", BuildDib(oneRow), ERROR_BAD_FORMAT},
        {"RunLengthCoded", BuildDib(rle), ERROR_NOT_SUPPORTED},
        {"Png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, ERROR_NOT_SUPPORTED},
    };
}

class IconDibRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(IconDibRefuses, WithTheReason) {
    DecodeResult<IconImage> icon = DecodeIconDib(GetParam().bytes);
    ASSERT_FALSE(icon.HasValue());
    EXPECT_EQ(icon.Error().code, GetParam().code) << icon.Error().message;
}

INSTANTIATE_TEST_SUITE_P(IconDib, IconDibRefuses, ::testing::ValuesIn(IconRefusals()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace gdi::testing
