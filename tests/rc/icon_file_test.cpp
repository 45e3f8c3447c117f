/*
 * Checks which icon files the reader accepts and the exact message it gives for the others. The
 * tests build a good file in memory, usually with one thing spoiled, pass it through the local
 * helper and look at the error text and the list of images. An empty error means success, and the
 * refusal tables also require that no image is returned. A second table covers directories whose
 * entries share bytes of the file.
 */
#include "tools/rc/icon_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/rc/icon_builder.h"
#include "tests/support/named_row.h"

namespace rc {
namespace {

using test::BuildIcon;
using test::IconFields;

// Each call starts with a fresh budget, so work done by one read can't make a later one fail. The
// reader gets a view of the caller's string, which is often a temporary that is gone by the time
// the result is examined.
IconFileContents Read(const std::string& bytes) {
    WorkBudget budget;
    return ReadIconFile({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, budget,
                        {});
}

TEST(IconFileTest, ReadsAnImageWithItsSizeDepthAndBytes) {
    const std::string file = BuildIcon({});
    const IconFileContents contents = Read(file);
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.images.size(), 1u);
    const ScriptIconImage& image = contents.images[0];
    EXPECT_EQ(image.width, 16);
    EXPECT_EQ(image.height, 16);
    EXPECT_EQ(image.bitCount, 4);
    // The image's bytes are everything behind the 6-byte header and the single 16-byte entry, with
    // the info header still in front. That header says 32 rows, but the reported height is 16,
    // because colour rows and mask rows are counted together there.
    EXPECT_EQ(std::string(image.dib.begin(), image.dib.end()), file.substr(22));
}

// The bitmap's height of 512 is twice the 256 rows that the zero stands for.
TEST(IconFileTest, AZeroSizeInTheDirectoryMeans256) {
    const IconFileContents contents = Read(BuildIcon({.entryWidth = 0,
                                                      .entryHeight = 0,
                                                      .entryBitCount = 1,
                                                      .width = 256,
                                                      .height = 512,
                                                      .bitCount = 1}));
    ASSERT_EQ(contents.error, "");
    EXPECT_EQ(contents.images[0].width, 256);
    EXPECT_EQ(contents.images[0].height, 256);
}

// Zero in the entry is the one disagreement on depth shown to be accepted: an entry that says 8
// for a 4-bit bitmap is refused below.
TEST(IconFileTest, ADirectoryWithoutBitCountTakesTheBitmaps) {
    const IconFileContents contents = Read(BuildIcon({.entryBitCount = 0, .bitCount = 24}));
    ASSERT_EQ(contents.error, "");
    EXPECT_EQ(contents.images[0].bitCount, 24);
}

TEST(IconFileTest, AShortPaletteNeedsOnlyItsOwnEntries) {
    // The builder writes 3 * 4 = 12 palette bytes here instead of 64, so a reader that assumed all
    // 16 colours would find the pixel data 52 bytes short.
    EXPECT_EQ(Read(BuildIcon({.coloursUsed = 3})).error, "");
}

// As in a bitmap file, the decoder reads the last row without its padding.
TEST(IconFileTest, TheMasksLastRowMayLackItsPadding) {
    // A mask row of 16 pixels has 2 bytes of pixels and 2 of padding, so this cuts exactly the
    // padding.
    EXPECT_EQ(Read(BuildIcon({.dataChange = -2})).error, "");
}

struct RefusalCase : test_support::NamedRow {
    IconFields fields;
    const char* error;
};

class IconFileRefusalTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(IconFileRefusalTest, SaysWhy) {
    const IconFileContents contents = Read(BuildIcon(GetParam().fields));
    EXPECT_EQ(contents.error, GetParam().error);
    EXPECT_TRUE(contents.images.empty());
}

// Most rows spoil one field; where a check compares two, both change so that the intended one
// fails. TwoBitsAPixel, for instance, sets the depth in the entry too, or the disagreement itself
// would be an error. ImagePastTheEnd needs only one extra byte: the entry then claims 297 bytes
// from offset 22, while the file ends at 318.
INSTANTIATE_TEST_SUITE_P(
    Refusals, IconFileRefusalTest,
    testing::Values(
        RefusalCase{{"CursorType"}, {.type = 2}, "not an icon file"},
        RefusalCase{{"NoImages"}, {.count = 0}, "not an icon file"},
        RefusalCase{{"DirectoryCutShort"}, {.count = 100}, "the image directory is cut short"},
        RefusalCase{
            {"ImagePastTheEnd"}, {.entrySizeChange = 1}, "image 1: it lies outside the file"},
        RefusalCase{
            {"Png"}, {.png = true}, "image 1: PNG-compressed icon image, which is not supported"},
        RefusalCase{
            {"CoreHeader"},
            {.headerSize = 12},
            "image 1: icon image with a 12-byte header; icons have the 40-byte info header"},
        RefusalCase{{"NarrowerThanTheDirectory"},
                    {.width = 15},
                    "image 1: the bitmap is not as wide as the directory says and twice as high"},
        RefusalCase{{"HeightNotDoubled"},
                    {.height = 16},
                    "image 1: the bitmap is not as wide as the directory says and twice as high"},
        RefusalCase{{"TwoPlanes"}, {.planes = 2}, "image 1: 2 colour planes; bitmaps have 1"},
        RefusalCase{{"TwoBitsAPixel"},
                    {.entryBitCount = 2, .bitCount = 2},
                    "image 1: 2-bit icon image, which is not supported"},
        RefusalCase{{"DirectoryDisagreesOnDepth"},
                    {.entryBitCount = 8},
                    "image 1: the directory says 8 bits a pixel, the bitmap 4"},
        RefusalCase{{"Compressed"},
                    {.compression = 2},
                    "image 1: run-length-coded icon image, which is not supported"},
        RefusalCase{{"PaletteTooLarge"},
                    {.coloursUsed = 17},
                    "image 1: palette of 17 colours for 4-bit pixels"},
        RefusalCase{{"PaletteWithTrueColour"},
                    {.entryBitCount = 24, .bitCount = 24, .coloursUsed = 1},
                    "image 1: palette of 1 colours for 24-bit icon pixels"},
        // The last mask row's padding is 2 bytes: this cuts into its pixels.
        RefusalCase{
            {"MaskCutShort"}, {.dataChange = -3}, "image 1: icon image ends before its mask"},
        // The whole mask, 16 rows of 4 bytes, and one byte of the colour rows.
        RefusalCase{
            {"ColourCutShort"}, {.dataChange = -(16 * 4 + 1)}, "image 1: pixel data is cut short"}),
    test_support::kRowName);

// Ranges that only touch are not an overlap: the first image takes bytes 38 to 333 and the second
// starts at 334.
TEST(IconFileTest, ImagesSideBySideAreEachRead) {
    const std::string icon = BuildIcon({});
    const IconFileContents contents = Read(test::RepeatImage(icon, 2, {{0}, {1}}));
    ASSERT_EQ(contents.error, "");
    ASSERT_EQ(contents.images.size(), 2u);
    EXPECT_EQ(contents.images[1].dib, contents.images[0].dib);
}

struct SharedBytesCase : test_support::NamedRow {
    int copies;
    std::vector<test::EntryPlace> places;
    const char* error;
};

class IconFileSharedBytesTest : public testing::TestWithParam<SharedBytesCase> {};

// Each entry would otherwise be decoded and copied into the tables whole: a file of a few
// megabytes could cost gigabytes.
TEST_P(IconFileSharedBytesTest, AreRefusedBeforeAnyDecode) {
    const SharedBytesCase& row = GetParam();
    const IconFileContents contents =
        Read(test::RepeatImage(BuildIcon({}), row.copies, row.places));
    EXPECT_EQ(contents.error, row.error);
    EXPECT_TRUE(contents.images.empty());
}

// The message names the later entry in directory order, whatever the order in the file. In the
// last row the images start at byte 54: image 1 begins at 54 + 296 = 350, and image 3 runs from 55
// to 350, so they share one byte. Comparing an entry only with the one just before it would miss
// this, since image 2 lies further on.
INSTANTIATE_TEST_SUITE_P(
    Entries, IconFileSharedBytesTest,
    testing::Values(
        SharedBytesCase{
            {"TwoOnOneImage"}, 1, {{0}, {0}}, "image 2: its bytes overlap those of image 1"},
        SharedBytesCase{{"HundredOnOneImage"},
                        1,
                        std::vector<test::EntryPlace>(100),
                        "image 2: its bytes overlap those of image 1"},
        SharedBytesCase{
            {"OneByteInCommon"}, 2, {{0}, {1, -1}}, "image 2: its bytes overlap those of image 1"},
        SharedBytesCase{{"EarlierInTheFileLaterInTheDirectory"},
                        3,
                        {{1}, {2}, {0, 1}},
                        "image 3: its bytes overlap those of image 1"}),
    test_support::kRowName);

TEST(IconFileTest, ABareHeaderIsRefused) {
    // The length is given because the text begins with a zero byte, at which a plain C string
    // would end. Four bytes are too few for the 6-byte directory header.
    EXPECT_EQ(Read(std::string("\0\0\1\0", 4)).error, "not an icon file");
    EXPECT_EQ(Read("").error, "not an icon file");
}

}  // namespace
}  // namespace rc
