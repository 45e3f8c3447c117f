// DecodeIconDib: the colour image and the transparency mask of one icon image.
#include <gtest/gtest.h>

#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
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

// The same rows stored top first: the mask's rows follow the colour rows' order.
BmpLayout TopDownIcon() {
    BmpLayout layout = Icon();
    layout.height = -4;
    return layout;
}

struct IconCase : test_support::NamedRow {
    BmpLayout layout;
    std::vector<COLORREF> colour;  // top row first
    std::vector<BYTE> transparent;
};

class IconDibDecodes : public testing::TestWithParam<IconCase> {};

TEST_P(IconDibDecodes, ColourAndMask) {
    DecodeResult<IconImage> icon = DecodeIconDib(BuildDib(GetParam().layout));
    ASSERT_TRUE(icon.HasValue()) << icon.Error().message;
    const Bitmap& colour = *icon.Value().colour;
    ASSERT_EQ(colour.width, 3);
    ASSERT_EQ(colour.height, 2);
    const std::vector<COLORREF> pixels(colour.pixels.get(), colour.pixels.get() + 6);
    EXPECT_EQ(pixels, GetParam().colour);
    EXPECT_EQ(icon.Value().transparent, GetParam().transparent);
    EXPECT_EQ(icon.Value().bitCount, 4);
}

INSTANTIATE_TEST_SUITE_P(IconDib, IconDibDecodes,
                         testing::Values(IconCase{{"BottomUp"},
                                                  Icon(),
                                                  {kBlue, kBlue, kBlue, kRed, kBlue, kRed},
                                                  {1, 0, 1, 0, 1, 0}},
                                         IconCase{{"TopDown"},
                                                  TopDownIcon(),
                                                  {kRed, kBlue, kRed, kBlue, kBlue, kBlue},
                                                  {0, 1, 0, 1, 0, 1}}),
                         test_support::kRowName);

BmpLayout WithBitCount(BmpLayout layout, WORD bitCount) {
    layout.bitCount = bitCount;
    return layout;
}

std::vector<RefusalCase> IconRefusals() {
    const std::vector<BYTE> good = BuildDib(Icon());
    BmpLayout rle = Icon();
    rle.compression = BI_RLE4;
    BmpLayout oneRow = Icon();
    oneRow.height = 1;
    BmpLayout oddRows = Icon();
    oddRows.height = 3;
    BmpLayout core = Icon();
    core.headerSize = kCoreHeaderSize;
    BmpLayout v5 = Icon();
    v5.headerSize = kV5HeaderSize;
    return {
        {{"MaskCut"}, Truncated(good, good.size() - 4), ERROR_BAD_FORMAT},
        {{"ColourCut"}, Truncated(good, 40 + 8 + 5), ERROR_BAD_FORMAT},
        {{"PaletteCut"}, Truncated(good, 40 + 5), ERROR_BAD_FORMAT},
        {{"HeaderCut"}, Truncated(good, 20), ERROR_BAD_FORMAT},
        {{"HeightWithoutRoomForAMask"}, BuildDib(oneRow), ERROR_BAD_FORMAT},
        {{"HeightNotInPairsOfRows"}, BuildDib(oddRows), ERROR_BAD_FORMAT},
        {{"CoreHeader"}, BuildDib(core), ERROR_BAD_FORMAT},
        {{"V5Header"}, BuildDib(v5), ERROR_BAD_FORMAT},
        {{"TwoBitPixels"}, BuildDib(WithBitCount(Icon(), 2)), ERROR_NOT_SUPPORTED},
        {{"RunLengthCoded"}, BuildDib(rle), ERROR_NOT_SUPPORTED},
        {{"Png"}, {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13}, ERROR_NOT_SUPPORTED},
    };
}

class IconDibRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(IconDibRefuses, WithTheReason) {
    DecodeResult<IconImage> icon = DecodeIconDib(GetParam().bytes);
    ASSERT_FALSE(icon.HasValue());
    EXPECT_EQ(icon.Error().code, GetParam().code) << icon.Error().message;
}

INSTANTIATE_TEST_SUITE_P(IconDib, IconDibRefuses, testing::ValuesIn(IconRefusals()),
                         test_support::kRowName);

}  // namespace
}  // namespace gdi::test
