// The bitmap-file decoder over small files built in memory: one row per header version, bit
// depth, compression and reason for refusal.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/gdi/dib/byte_source.h"
#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/dib/image_geometry.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// The three channels of an entry differ, so swapped red and blue show up. Index 0 is dark but not
// black, which tells a pixel painted with index 0 from one whose index lies past the palette.
constexpr COLORREF kP0 = RGB(1, 2, 3);
constexpr COLORREF kP1 = RGB(10, 20, 30);
constexpr COLORREF kP2 = RGB(40, 50, 60);
constexpr COLORREF kP3 = RGB(70, 80, 90);
constexpr COLORREF kP4 = RGB(100, 110, 120);
constexpr COLORREF kP5 = RGB(130, 140, 150);
const std::vector<COLORREF> kPalette = {kP0, kP1, kP2, kP3, kP4, kP5};

constexpr ChannelMasks k565{0xF800, 0x07E0, 0x001F};

// The palette is the start of kPalette, as long as the bit count can index: two entries for 1 bit,
// four for 2 bits, all six for 4 and 8. The count is written to the header too; cases about a
// missing or wrong count change it afterwards. The pixels are stored bytes, row padding included.
BmpLayout Paletted(WORD bitCount, LONG width, LONG height, std::vector<BYTE> pixels) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    const std::size_t entries = std::min(kPalette.size(), std::size_t{1} << bitCount);
    layout.palette.assign(kPalette.begin(),
                          kPalette.begin() + static_cast<std::ptrdiff_t>(entries));
    layout.coloursUsed = static_cast<DWORD>(entries);
    layout.pixels = std::move(pixels);
    return layout;
}

// The stream takes the place of the pixel rows. Any compression but BI_RLE8 gets 4-bit pixels.
BmpLayout Rle(DWORD compression, LONG width, LONG height, std::vector<BYTE> stream) {
    BmpLayout layout = Paletted(compression == BI_RLE8 ? 8 : 4, width, height, std::move(stream));
    layout.compression = compression;
    return layout;
}

// For pixels that hold their colours themselves, so there is no palette. The refusal cases also
// use it for bit counts no decoder accepts.
BmpLayout Direct(WORD bitCount, LONG width, LONG height, std::vector<BYTE> pixels) {
    BmpLayout layout;
    layout.width = width;
    layout.height = height;
    layout.bitCount = bitCount;
    layout.pixels = std::move(pixels);
    return layout;
}

// One pixel, so the bytes are its value, low byte first, and for 16 bits two bytes of row padding.
// The masks follow the 40-byte header unless WithHeader picks a larger one that holds them inside.
BmpLayout Masked(WORD bitCount, ChannelMasks masks, std::vector<BYTE> pixels) {
    BmpLayout layout = Direct(bitCount, 1, 1, std::move(pixels));
    layout.compression = BI_BITFIELDS;
    layout.masks = masks;
    return layout;
}

// Works on a copy, so calls can be nested around one of the builders above within a table row.
BmpLayout WithHeader(BmpLayout layout, DWORD headerSize) {
    layout.headerSize = headerSize;
    return layout;
}

BmpLayout WithCompression(BmpLayout layout, DWORD compression) {
    layout.compression = compression;
    return layout;
}

// Two bottom-up rows of two 8-bit pixels each, padded to four bytes.
const std::vector<BYTE> kTwoByTwo8 = {2, 1, 0, 0, 0, 1, 0, 0};
// The second stored row, 0 and 1, is the top one in the picture.
const std::vector<COLORREF> kTwoByTwo8Decoded = {kP0, kP1, kP2, kP1};

// ---- Files that decode ---------------------------------------------------------------------

struct DecodeCase : test_support::NamedRow {
    std::vector<BYTE> file;
    // The height isn't given: the test requires width times height to equal the number of pixels.
    LONG width;
    std::vector<COLORREF> pixels;  // top row first
};

// The longest stream a picture can need: every pixel but the last of each row skipped by a
// delta of one (4 bytes a pixel), the last one a run, then an end of line. A 256 x 256 picture
// is large enough that this reaches well past half of the read bound.
DecodeCase Rle8DeltaOverEveryPixel() {
    constexpr LONG kSide = 256;
    std::vector<BYTE> stream;
    std::vector<COLORREF> pixels;
    for (LONG row = 0; row < kSide; ++row) {
        for (LONG x = 0; x + 1 < kSide; ++x) {
            stream.insert(stream.end(), {0, 2, 1, 0});
            pixels.push_back(kP0);
        }
        stream.insert(stream.end(), {1, 3, 0, 0});
        pixels.push_back(kP3);
    }
    // A row takes 255 * 4 + 4 = 1024 bytes, so the stream comes to 262146 bytes with this
    // end-of-bitmap code. All rows are alike, so their order in the file doesn't matter to the
    // expected pixels.
    stream.insert(stream.end(), {0, 1});
    return {{"Rle8DeltaOverEveryPixel"},
            BuildBmp(Rle(BI_RLE8, kSide, kSide, std::move(stream))),
            kSide,
            std::move(pixels)};
}

std::vector<DecodeCase> DecodeCases() {
    BmpLayout core = WithHeader(Paletted(8, 2, 2, kTwoByTwo8), kCoreHeaderSize);
    core.palette = {kP0, kP1, kP2};  // a core header has no count: the pixel offset bounds it
    BmpLayout os2Short = WithHeader(Paletted(8, 2, 2, kTwoByTwo8), kOs2ShortHeaderSize);
    // The short header also ends before the colour count, so here too the palette ends where the
    // pixels begin.
    os2Short.palette = {kP0, kP1, kP2};

    BmpLayout topDown = Paletted(8, 2, 2, kTwoByTwo8);
    // A negative height means the first stored row is the top one: the same bytes now give 2 and 1
    // above 0 and 1.
    topDown.height = -2;

    BmpLayout shortPalette = Paletted(8, 3, 1, {0, 1, 5, 0});
    // Three entries fit before the pixel offset, 14 + 40 + 12 = 66, so index 5 has no colour and
    // comes out black, although 256 were declared.
    shortPalette.coloursUsed = 0;  // declares 256 colours
    shortPalette.palette = {kP0, kP1, kP2};

    BmpLayout gap = Paletted(8, 1, 1, {0xEE, 0xEE, 0xEE, 0xEE, 3, 0, 0, 0});
    // Four filler bytes lie between the palette and the pixel, at offset 82 instead of 78. A
    // decoder that took the pixels to follow the palette would read 0xEE, an index with no colour,
    // and give black instead of kP3.
    gap.pixelOffset = static_cast<DWORD>(14 + 40 + 4 * kPalette.size() + 4);

    // 256 entries declared, room for two and a half: the half entry is not one.
    BmpLayout partEntryGap = Paletted(8, 3, 1, {0xEE, 0xEE, 2, 1, 0, 0});
    partEntryGap.coloursUsed = 0;
    partEntryGap.palette = {kP0, kP1};
    // The palette has 64 - 54 = 10 bytes. Index 2 would fall on the half entry, and has to come
    // out black instead of taking a colour from filler and pixel bytes.
    partEntryGap.pixelOffset = static_cast<DWORD>(14 + 40 + 4 * 2 + 2);

    BmpLayout alphaFields = Masked(32, {0x00FF0000, 0x0000FF00, 0x000000FF}, {3, 2, 1, 0x80});
    // This compression makes BuildDib add a fourth mask, so the pixel starts 16 bytes after the
    // header instead of 12. The pixel is 0x80010203; its alpha byte does not appear in the
    // expected colour.
    alphaFields.compression = BI_ALPHABITFIELDS;

    // Channels narrower than 8 bits widen to the full range: 0x0421 holds 1 in each 5-bit channel,
    // which becomes 8, and 1 in a 6-bit channel becomes 4. Wider ones lose low bits: in 0xFFE48D55
    // the 11-bit green is 0x123 and becomes 0x24. Run-length rows are drawn from the bottom up: in
    // Rle8DeltaSkipsPaintIndex0 one pixel of index 1 is drawn at the bottom left, the delta moves
    // one right and one up, and index 2 lands at the right end of the top row.
    return {
        {{"CoreHeader"}, BuildBmp(core), 2, kTwoByTwo8Decoded},
        {{"Os2ShortHeader"}, BuildBmp(os2Short), 2, kTwoByTwo8Decoded},
        {{"InfoHeader"}, BuildBmp(Paletted(8, 2, 2, kTwoByTwo8)), 2, kTwoByTwo8Decoded},
        {{"Os2FullHeader"},
         BuildBmp(WithHeader(Paletted(8, 2, 2, kTwoByTwo8), kOs2HeaderSize)),
         2,
         kTwoByTwo8Decoded},
        {{"V4Header"},
         BuildBmp(WithHeader(Paletted(8, 2, 2, kTwoByTwo8), kV4HeaderSize)),
         2,
         kTwoByTwo8Decoded},
        {{"V5Header"},
         BuildBmp(WithHeader(Paletted(8, 2, 2, kTwoByTwo8), kV5HeaderSize)),
         2,
         kTwoByTwo8Decoded},
        {{"TopDownRows"}, BuildBmp(topDown), 2, {kP2, kP1, kP0, kP1}},

        {{"OneBitRowCrossesAByte"},
         BuildBmp(Paletted(1, 10, 1, {0b10110000, 0b01000000, 0, 0})),
         10,
         {kP1, kP0, kP1, kP1, kP0, kP0, kP0, kP0, kP0, kP1}},
        {{"TwoBit"},
         BuildBmp(Paletted(2, 5, 1, {0b00011011, 0b01000000, 0, 0})),
         5,
         {kP0, kP1, kP2, kP3, kP1}},
        {{"FourBitOddWidth"}, BuildBmp(Paletted(4, 3, 1, {0x12, 0x30, 0, 0})), 3, {kP1, kP2, kP3}},
        {{"EightBitIndexPastThePaletteIsBlack"},
         BuildBmp(Paletted(8, 3, 1, {5, 6, 255, 0})),
         3,
         {kP5, kBlack, kBlack}},
        {{"PaletteCutShortByThePixelOffset"}, BuildBmp(shortPalette), 3, {kP0, kP1, kBlack}},
        {{"PixelOffsetLeavesAGap"}, BuildBmp(gap), 1, {kP3}},
        {{"PaletteGapReadsOnlyWholeEntries"}, BuildBmp(partEntryGap), 3, {kBlack, kP1, kP0}},

        {{"SixteenBitDefault555"},
         BuildBmp(Direct(16, 4, 1, {0xFF, 0x7F, 0x1F, 0x00, 0x21, 0x04, 0x00, 0x80})),
         4,
         {RGB(255, 255, 255), RGB(0, 0, 255), RGB(8, 8, 8), kBlack}},
        {{"SixteenBit565Masks"},
         BuildBmp(Masked(16, k565, {0x20, 0x00, 0x00, 0x00})),
         1,
         {RGB(0, 4, 0)}},
        {{"V2HeaderHoldsTheMasks"},
         BuildBmp(WithHeader(Masked(16, k565, {0x00, 0xF8, 0x00, 0x00}), kV2HeaderSize)),
         1,
         {RGB(255, 0, 0)}},
        {{"V3HeaderHoldsTheMasks"},
         BuildBmp(WithHeader(Masked(16, k565, {0xE0, 0x07, 0x00, 0x00}), kV3HeaderSize)),
         1,
         {RGB(0, 255, 0)}},
        {{"OneBitMasksWidenTo255"},
         BuildBmp(Masked(16, {0x1, 0x2, 0x4}, {0x05, 0x00, 0x00, 0x00})),
         1,
         {RGB(255, 0, 255)}},
        {{"WideMasksKeepTheirTop8Bits"},
         BuildBmp(Masked(32, {0xFFE00000, 0x001FFC00, 0x000003FF}, {0x55, 0x8D, 0xE4, 0xFF})),
         1,
         {RGB(255, 0x24, 0x55)}},
        {{"EmptyMaskReadsAs0"},
         BuildBmp(Masked(16, {0xFF00, 0x00FF, 0}, {0xCD, 0xAB, 0, 0})),
         1,
         {RGB(0xAB, 0xCD, 0)}},
        {{"AlphaBitFields"}, BuildBmp(alphaFields), 1, {RGB(1, 2, 3)}},
        {{"TwentyFourBitRowPadding"},
         BuildBmp(Direct(24, 1, 2, {1, 2, 3, 0xEE, 4, 5, 6, 0xEE})),
         1,
         {RGB(6, 5, 4), RGB(3, 2, 1)}},
        {{"LastRowPaddingMayBeMissing"},
         BuildBmp(Direct(24, 1, 2, {1, 2, 3, 0xEE, 4, 5, 6})),
         1,
         {RGB(6, 5, 4), RGB(3, 2, 1)}},
        {{"ThirtyTwoBitIgnoresTheHighByte"},
         BuildBmp(Direct(32, 1, 1, {0x10, 0x20, 0x30, 0xFF})),
         1,
         {RGB(0x30, 0x20, 0x10)}},
        {{"ThirtyTwoBitMasksInAnyOrder"},
         BuildBmp(Masked(32, {0x000000FF, 0x0000FF00, 0x00FF0000}, {0x11, 0x22, 0x33, 0x44})),
         1,
         {RGB(0x11, 0x22, 0x33)}},

        Rle8DeltaOverEveryPixel(),
        {{"Rle8RunsAndEndOfLine"},
         BuildBmp(Rle(BI_RLE8, 4, 2, {4, 1, 0, 0, 2, 2, 2, 3, 0, 1})),
         4,
         {kP2, kP2, kP3, kP3, kP1, kP1, kP1, kP1}},
        {{"Rle8LiteralRunIsPadded"},
         BuildBmp(Rle(BI_RLE8, 4, 1, {0, 3, 1, 2, 3, 0, 1, 4, 0, 1})),
         4,
         {kP1, kP2, kP3, kP4}},
        {{"Rle8DeltaSkipsPaintIndex0"},
         BuildBmp(Rle(BI_RLE8, 3, 2, {1, 1, 0, 2, 1, 1, 1, 2, 0, 1})),
         3,
         {kP0, kP0, kP2, kP1, kP0, kP0}},
        {{"Rle8EarlyEndOfBitmap"},
         BuildBmp(Rle(BI_RLE8, 2, 2, {1, 1, 0, 1})),
         2,
         {kP0, kP0, kP1, kP0}},
        {{"Rle8RunPastTheRowEndIsDropped"},
         BuildBmp(Rle(BI_RLE8, 2, 2, {3, 1, 1, 2, 0, 0, 2, 3, 0, 1})),
         2,
         {kP3, kP3, kP1, kP1}},
        {{"Rle8DeltaPastTheLastRowEndsTheBitmap"},
         BuildBmp(Rle(BI_RLE8, 2, 2, {1, 4, 0, 2, 0, 5})),
         2,
         {kP0, kP0, kP4, kP0}},
        {{"Rle8DeltaPastTheRightEdgeStopsThere"},
         BuildBmp(Rle(BI_RLE8, 2, 1, {0, 2, 9, 0, 1, 5, 0, 1})),
         2,
         {kP0, kP0}},
        {{"Rle8WithoutEndOfBitmapAfterTheLastRow"},
         BuildBmp(Rle(BI_RLE8, 1, 1, {1, 3, 0, 0})),
         1,
         {kP3}},
        {{"Rle8TopDown"},
         BuildBmp([] {
             // With a negative height the stream starts at the top, so the run of index 1 fills
             // the upper row.
             BmpLayout layout = Rle(BI_RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 1});
             layout.height = -2;
             return layout;
         }()),
         2,
         {kP1, kP1, kP2, kP2}},
        {{"Rle8TopDownDeltaSkipsWholeRows"},
         BuildBmp([] {
             // After one pixel the position is column 1 of row 0. The delta of 0 and 2 keeps the
             // column and goes down two rows, so index 2 lands in column 1 of row 2; what was
             // skipped, and the last row, show index 0.
             BmpLayout layout = Rle(BI_RLE8, 2, 4, {1, 1, 0, 2, 0, 2, 1, 2, 0, 1});
             layout.height = -4;
             return layout;
         }()),
         2,
         {kP1, kP0, kP0, kP0, kP0, kP2, kP0, kP0}},
        {{"Rle4RunsAlternateNibbles"},
         BuildBmp(Rle(BI_RLE4, 5, 1, {5, 0x12, 0, 1})),
         5,
         {kP1, kP2, kP1, kP2, kP1}},
        // Three indices fill two bytes, a whole 16-bit word: no padding follows.
        {{"Rle4LiteralOfThreeNeedsNoPadding"},
         BuildBmp(Rle(BI_RLE4, 4, 1, {0, 3, 0x12, 0x30, 1, 0x44, 0, 1})),
         4,
         {kP1, kP2, kP3, kP4}},
        // A run follows the pad byte: read as a code, the pad would end the bitmap before it.
        {{"Rle4LiteralRunIsPadded"},
         BuildBmp(Rle(BI_RLE4, 6, 1, {0, 5, 0x12, 0x34, 0x50, 0, 1, 0x44, 0, 1})),
         6,
         {kP1, kP2, kP3, kP4, kP5, kP4}},
    };
}

class DecodesExactly : public testing::TestWithParam<DecodeCase> {};

// Each file must decode to 32 bits a pixel whatever its own depth, with rows top first whatever
// their stored order.
TEST_P(DecodesExactly, ToTheExpectedPixels) {
    const DecodeCase& testCase = GetParam();
    DecodeResult<std::unique_ptr<Bitmap>> decoded = DecodeBmpFile(testCase.file);
    ASSERT_TRUE(decoded.HasValue()) << decoded.Error().message;
    const Bitmap& bitmap = *decoded.Value();
    ASSERT_EQ(bitmap.width, testCase.width);
    // Fatal, because the copy below takes as many pixels from the bitmap as the case expects and
    // would run past the end of a smaller one. The height has to come out positive for top-down
    // files too.
    ASSERT_EQ(bitmap.width * bitmap.height, static_cast<std::ptrdiff_t>(testCase.pixels.size()));
    EXPECT_EQ(bitmap.bitsPixel, 32);
    const std::vector<COLORREF> pixels(bitmap.pixels.get(),
                                       bitmap.pixels.get() + testCase.pixels.size());
    EXPECT_EQ(pixels, testCase.pixels);
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, DecodesExactly, testing::ValuesIn(DecodeCases()),
                         test_support::kRowName);

// ---- Files that are refused ----------------------------------------------------------------

std::vector<BYTE> WithSignature(std::vector<BYTE> file, char first, char second) {
    // Needs a file of at least two bytes.
    file[0] = static_cast<BYTE>(first);
    file[1] = static_cast<BYTE>(second);
    return file;
}

// Most rows start from a picture that decodes and spoil one thing, so the refusal comes from that.
// ERROR_BAD_FORMAT stands for damaged or impossible values, ERROR_NOT_SUPPORTED for real formats
// that aren't decoded, and ERROR_NOT_ENOUGH_MEMORY for a picture over the pixel cap.
std::vector<RefusalCase> RefusalCases() {
    const std::vector<BYTE> good = BuildBmp(Paletted(8, 2, 2, kTwoByTwo8));

    BmpLayout planes = Paletted(8, 2, 2, kTwoByTwo8);
    planes.planes = 2;
    BmpLayout zeroWidth = Paletted(8, 0, 2, kTwoByTwo8);
    BmpLayout negativeWidth = Paletted(8, -2, 2, kTwoByTwo8);
    BmpLayout zeroHeight = Paletted(8, 2, 0, kTwoByTwo8);
    BmpLayout tooManyColours = Paletted(4, 2, 2, kTwoByTwo8);
    // One more than the 16 colours four bits can index.
    tooManyColours.coloursUsed = 17;
    BmpLayout hugePaletteCount = Paletted(8, 2, 2, kTwoByTwo8);
    // Far more than 256, and four bytes for each would come to over a gigabyte that the file
    // doesn't have.
    hugePaletteCount.coloursUsed = 0x12341234;
    BmpLayout noPalette = Paletted(8, 2, 2, kTwoByTwo8);
    // The header still declares six colours, but the pixel offset now falls right behind it. A
    // palette cut short decodes; one with no entry at all is refused.
    noPalette.palette.clear();
    BmpLayout offsetInsideHeaders = Paletted(8, 2, 2, kTwoByTwo8);
    // The headers end at 14 + 40 = 54, so this offset points into the info header.
    offsetInsideHeaders.pixelOffset = 20;
    BmpLayout offsetPastTheEnd = Paletted(8, 2, 2, kTwoByTwo8);
    offsetPastTheEnd.pixelOffset = 4000;
    // A run-length stream has no length that follows from width and height, so the offset needs
    // its own row here besides the one for plain pixels.
    BmpLayout rleOffsetPastTheEnd = Rle(BI_RLE8, 2, 2, {0, 1});
    rleOffsetPastTheEnd.pixelOffset = 4000;
    // These pixels would take just under 2^64 bytes, close to where 64-bit arithmetic wraps. With
    // none of them stored, the answer is a bad file and not a lack of memory.
    BmpLayout huge = Direct(32, 0x7FFFFFFF, 0x7FFFFFFF, {});
    // One pixel wide, so the height alone goes one over the cap. A run-length stream can be two
    // bytes long for a picture of any size, so the file's length can't give the size away and the
    // cap has to stop it.
    BmpLayout overTheCap = Rle(BI_RLE8, 1, static_cast<LONG>(kMaxPixels + 1), {0, 1});

    // The OS/2 header gives some compression numbers another meaning: BI_BITFIELDS is Huffman
    // coding there and BI_JPEG is 24-bit run-length coding. MaskWithAHole has red bits in two
    // separate groups, 0xF00F. RleStreamEndsEarly stops after the first of two rows; a stream that
    // stops after the end of its last row decodes, as the table above shows.
    return {
        {{"EmptyFile"}, {}, ERROR_BAD_FORMAT},
        {{"NotABitmapFile"}, WithSignature(good, 'X', 'Y'), ERROR_BAD_FORMAT},
        {{"Os2BitmapArray"}, WithSignature(good, 'B', 'A'), ERROR_NOT_SUPPORTED},
        {{"Os2Icon"}, WithSignature(good, 'C', 'I'), ERROR_NOT_SUPPORTED},
        {{"FileHeaderCut"}, Truncated(good, 13), ERROR_BAD_FORMAT},
        {{"InfoHeaderCut"}, Truncated(good, 30), ERROR_BAD_FORMAT},
        {{"PaletteCut"}, Truncated(good, 14 + 40 + 5), ERROR_BAD_FORMAT},
        {{"PixelDataCut"}, Truncated(good, good.size() - 3), ERROR_BAD_FORMAT},
        {{"UnknownHeaderSize66"},
         BuildBmp(WithHeader(Paletted(8, 2, 2, kTwoByTwo8), 66)),
         ERROR_BAD_FORMAT},
        {{"TwoPlanes"}, BuildBmp(planes), ERROR_BAD_FORMAT},
        {{"BitCount30000"}, BuildBmp(Direct(30000, 1, 1, {0, 0, 0, 0})), ERROR_BAD_FORMAT},
        {{"BitCount64"}, BuildBmp(Direct(64, 1, 1, std::vector<BYTE>(8))), ERROR_NOT_SUPPORTED},
        {{"EmbeddedJpeg"},
         BuildBmp(WithCompression(Direct(0, 1, 1, {0xFF, 0xD8}), BI_JPEG)),
         ERROR_NOT_SUPPORTED},
        {{"EmbeddedPng"},
         BuildBmp(WithCompression(Direct(0, 1, 1, {0x89, 'P'}), BI_PNG)),
         ERROR_NOT_SUPPORTED},
        {{"Cmyk"},
         BuildBmp(WithCompression(Direct(32, 1, 1, {0, 0, 0, 0}), BI_CMYK)),
         ERROR_NOT_SUPPORTED},
        {{"Os2Huffman"},
         BuildBmp(WithHeader(WithCompression(Paletted(1, 1, 1, {0, 0, 0, 0}), BI_BITFIELDS),
                             kOs2HeaderSize)),
         ERROR_NOT_SUPPORTED},
        {{"Os2Rle24"},
         BuildBmp(
             WithHeader(WithCompression(Direct(24, 1, 1, {0, 0, 0, 0}), BI_JPEG), kOs2HeaderSize)),
         ERROR_NOT_SUPPORTED},
        {{"Os2AlphaBitFields"},
         BuildBmp(WithHeader(WithCompression(Direct(32, 1, 1, {0, 0, 0, 0}), BI_ALPHABITFIELDS),
                             kOs2HeaderSize)),
         ERROR_BAD_FORMAT},
        {{"UnknownCompression"},
         BuildBmp(WithCompression(Direct(24, 1, 1, {0, 0, 0, 0}), 7)),
         ERROR_BAD_FORMAT},
        {{"Rle8With4BitPixels"},
         BuildBmp(WithCompression(Paletted(4, 1, 1, {0, 1}), BI_RLE8)),
         ERROR_BAD_FORMAT},
        {{"BitFieldsWith24BitPixels"},
         BuildBmp(WithCompression(Direct(24, 1, 1, {0, 0, 0, 0}), BI_BITFIELDS)),
         ERROR_BAD_FORMAT},
        {{"MaskWithAHole"},
         BuildBmp(Masked(16, {0xF00F, 0x07E0, 0x001F}, {0, 0, 0, 0})),
         ERROR_BAD_FORMAT},
        {{"ZeroWidth"}, BuildBmp(zeroWidth), ERROR_BAD_FORMAT},
        {{"NegativeWidth"}, BuildBmp(negativeWidth), ERROR_BAD_FORMAT},
        {{"ZeroHeight"}, BuildBmp(zeroHeight), ERROR_BAD_FORMAT},
        {{"MoreColoursThanTheBitCountAllows"}, BuildBmp(tooManyColours), ERROR_BAD_FORMAT},
        {{"HugePaletteCount"}, BuildBmp(hugePaletteCount), ERROR_BAD_FORMAT},
        {{"PaletteMissing"}, BuildBmp(noPalette), ERROR_BAD_FORMAT},
        {{"PixelOffsetInsideTheHeaders"}, BuildBmp(offsetInsideHeaders), ERROR_BAD_FORMAT},
        {{"PixelOffsetPastTheEnd"}, BuildBmp(offsetPastTheEnd), ERROR_BAD_FORMAT},
        {{"RlePixelOffsetPastTheEnd"}, BuildBmp(rleOffsetPastTheEnd), ERROR_BAD_FORMAT},
        {{"HugeSizeWithoutItsPixels"}, BuildBmp(huge), ERROR_BAD_FORMAT},
        {{"OverThePixelCap"}, BuildBmp(overTheCap), ERROR_NOT_ENOUGH_MEMORY},
        {{"RleStreamEndsEarly"}, BuildBmp(Rle(BI_RLE8, 1, 2, {1, 1, 0, 0})), ERROR_BAD_FORMAT},
        {{"RleLiteralCut"}, BuildBmp(Rle(BI_RLE8, 8, 1, {0, 5, 1, 2})), ERROR_BAD_FORMAT},
        {{"RleDeltaCut"}, BuildBmp(Rle(BI_RLE8, 8, 2, {0, 2, 1})), ERROR_BAD_FORMAT},
        {{"Rle4LiteralCut"}, BuildBmp(Rle(BI_RLE4, 8, 1, {0, 5, 0x12, 0x34})), ERROR_BAD_FORMAT},
    };
}

class Refuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refuses, WithTheReason) {
    const RefusalCase& testCase = GetParam();
    DecodeResult<std::unique_ptr<Bitmap>> decoded = DecodeBmpFile(testCase.bytes);
    ASSERT_FALSE(decoded.HasValue());
    EXPECT_EQ(decoded.Error().code, testCase.code) << decoded.Error().message;
    // The code is shared by many rows, so the message is what tells one reason from another; its
    // wording is left open here.
    EXPECT_FALSE(decoded.Error().message.empty());
}

INSTANTIATE_TEST_SUITE_P(Bitmaps, Refuses, testing::ValuesIn(RefusalCases()),
                         test_support::kRowName);

// The cap counts pixels and is inclusive: a 2 x 2 picture passes with 4 and is refused with 3.
TEST(DibDecoder, CallerCanLowerThePixelCap) {
    const std::vector<BYTE> twoByTwo = BuildBmp(Paletted(8, 2, 2, kTwoByTwo8));
    EXPECT_TRUE(DecodeBmpFile(twoByTwo, 4).HasValue());
    DecodeResult<std::unique_ptr<Bitmap>> refused = DecodeBmpFile(twoByTwo, 3);
    ASSERT_FALSE(refused.HasValue());
    EXPECT_EQ(refused.Error().code, ERROR_NOT_ENOUGH_MEMORY);
}

// A file is refused at every length short of its pixels' end; a run-length stream must reach
// its end-of-bitmap code.
TEST(DibDecoder, EveryTruncationIsRefused) {
    // The plain picture is four pixels wide and has no row padding. Padding missing from the last
    // row is accepted, so with a narrower picture some of the cut files would decode. The
    // run-length stream has a literal run with its pad byte, an end of line, a run and the end
    // code, so cuts fall inside each kind.
    const std::vector<BYTE> files[] = {
        BuildBmp(Paletted(8, 4, 2, {0, 1, 2, 3, 3, 2, 1, 0})),
        BuildBmp(Rle(BI_RLE8, 3, 2, {0, 3, 1, 2, 3, 0, 0, 0, 3, 4, 0, 1})),
    };
    for (const std::vector<BYTE>& file : files) {
        // The whole file has to decode first; otherwise the refusals below would prove nothing
        // about the cuts.
        ASSERT_TRUE(DecodeBmpFile(file).HasValue());
        for (std::size_t size = 0; size < file.size(); ++size) {
            EXPECT_FALSE(DecodeBmpFile(std::span(file).first(size)).HasValue()) << "size " << size;
        }
    }
}

// A file of a terabyte: `bytes`, then zeros. Like memory, it refuses any read larger than the
// decoder can need for a small picture.
class HugeFile final : public ByteSource {
public:
    explicit HugeFile(std::vector<BYTE> bytes) : bytes_(std::move(bytes)) {}

    // 2^40 bytes are reported, while only the given ones are held in memory.
    std::uint64_t Size() const override { return std::uint64_t{1} << 40; }

private:
    DecodeResult<std::span<const BYTE>> ReadInside(std::uint64_t offset,
                                                   std::size_t length) override {
        // Turns an oversized read into an error the test can see, where allocating the window
        // could take the whole test program down.
        if (length > kLargestRead) {
            return TooLarge("read of " + std::to_string(length) + " bytes");
        }
        // The window is reused, so a span handed out earlier is no longer valid after the next
        // read.
        window_.assign(length, 0);
        // Copies the part of the range that lies in the given bytes. The rest, or the whole window
        // when the offset is past them, stays zero.
        for (std::size_t i = 0; i < length && offset + i < bytes_.size(); ++i) {
            window_[i] = bytes_[offset + i];
        }
        return std::span<const BYTE>(window_);
    }

    // One mebibyte, plenty for the headers, palette and stream of a 2 x 2 picture, and tiny beside
    // a read to the end of the file.
    static constexpr std::size_t kLargestRead = 1 << 20;
    std::vector<BYTE> bytes_;
    std::vector<BYTE> window_;
};

// The stream's length isn't stored where the decoder could trust it, and the file goes on for a
// terabyte, so the read has to be bounded by the picture's size. The first run, index 1, fills the
// bottom row and the second, index 2, the top, so one pixel from each shows that the stream was
// followed to its end.
TEST(DibDecoder, RunLengthStreamIsReadOnlyAsFarAsAPictureCanNeed) {
    HugeFile file(BuildBmp(Rle(BI_RLE8, 2, 2, {2, 1, 0, 0, 2, 2, 0, 1})));
    DecodeResult<std::unique_ptr<Bitmap>> decoded = DecodeBmpFile(file);
    ASSERT_TRUE(decoded.HasValue()) << decoded.Error().message;
    EXPECT_EQ(decoded.Value()->Row(0)[0], kP2);
    EXPECT_EQ(decoded.Value()->Row(1)[1], kP1);
}

}  // namespace
}  // namespace gdi::test
