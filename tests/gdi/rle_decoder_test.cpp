// RleDecoder on a bitmap that starts out holding a colour no palette entry has: every pixel the
// stream skips must come out as index 0, none left as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/gdi/dib/dib_header.h"
#include "platform/gdi/dib/rle_decoder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

// Decodes short 8-bit RLE streams into a 4 x 2 bitmap and compares all eight pixels with the ones
// expected. Before each decode the bitmap is filled with a colour outside the palette, so a pixel
// the decoder leaves alone cannot pass for one of index 0. The test runs once per named stream,
// and each stream has to decode without an error, even the one whose delta leaves the bitmap and
// is followed by no end marker.
constexpr COLORREF kUnwritten = RGB(0xDE, 0xAD, 0xBF);
constexpr COLORREF kP0 = RGB(1, 2, 3);
constexpr COLORREF kP1 = RGB(10, 20, 30);
constexpr COLORREF kP2 = RGB(40, 50, 60);

// The bytes of an entry are blue, green, red and a fourth that is 0 here, so 3, 2, 1, 0 is read as
// RGB(1, 2, 3), which is kP0.
Palette ThreeColours() {
    const std::vector<BYTE> entries = {3, 2, 1, 0, 30, 20, 10, 0, 60, 50, 40, 0};
    DibHeader header{};
    header.format = {8, BI_RLE8};
    header.coloursUsed = 3;
    header.paletteEntryBytes = 4;
    ByteReader reader(entries);
    return ReadPalette(reader, header, std::nullopt).Value();
}

struct FillCase : test_support::NamedRow {
    std::vector<BYTE> stream;      // 8 bits an index, for a bottom-up 4 x 2 bitmap
    std::vector<COLORREF> pixels;  // top row first
};

class RleDecoderFills : public testing::TestWithParam<FillCase> {};

TEST_P(RleDecoderFills, EverySkippedPixelWithIndex0) {
    Bitmap bitmap(4, 2);
    std::fill_n(bitmap.pixels.get(), 8, kUnwritten);
    const Palette palette = ThreeColours();
    RleDecoder decoder(bitmap, palette, 8, false);
    ASSERT_EQ(decoder.Decode(GetParam().stream), std::nullopt);
    EXPECT_EQ(std::vector<COLORREF>(bitmap.pixels.get(), bitmap.pixels.get() + 8),
              GetParam().pixels);
}

// In DeltaAcrossRows the first run ends at column 1 of the bottom row. The delta 1, 1 moves on to
// column 2 of the top row, where just two pixels of the run of three fit; the third must be
// dropped, not wrapped.
INSTANTIATE_TEST_SUITE_P(Streams, RleDecoderFills,
                         testing::Values(FillCase{{"EndOfLineMidRow"},
                                                  {2, 1, 0, 0, 4, 2, 0, 1},
                                                  {kP2, kP2, kP2, kP2, kP1, kP1, kP0, kP0}},
                                         FillCase{{"DeltaWithinARow"},
                                                  {1, 1, 0, 2, 2, 0, 1, 2, 0, 0, 4, 2, 0, 1},
                                                  {kP2, kP2, kP2, kP2, kP1, kP0, kP0, kP2}},
                                         FillCase{{"DeltaAcrossRows"},
                                                  {1, 1, 0, 2, 1, 1, 3, 2, 0, 1},
                                                  {kP0, kP0, kP2, kP2, kP1, kP0, kP0, kP0}},
                                         FillCase{{"EarlyEndOfBitmap"},
                                                  {1, 1, 0, 1},
                                                  {kP0, kP0, kP0, kP0, kP1, kP0, kP0, kP0}},
                                         FillCase{{"DeltaPastTheLastRow"},
                                                  {2, 2, 0, 2, 0, 9},
                                                  {kP0, kP0, kP0, kP0, kP2, kP2, kP0, kP0}}),
                         test_support::kRowName);

}  // namespace
}  // namespace gdi::test
