// The JPEG reader: baseline and progressive, grey and colour, against TurboJPEG's own decode;
// each EXIF orientation turned upright; CMYK and damaged headers refused; files cut short in
// their image data shown as far as they decode, never with memory the library did not write.
#include "platform/gdi/picture/jpeg_reader.h"

#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/picture/picture_reader.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/gdi/picture_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

// Decodes JPEGs built in memory and compares the result, pixel for pixel, with a reference made by
// TurboJPEG directly. ReferenceDecode gives the stored rows and ReferenceUpright turns them
// through StoredPoint; the corner test uses fixed answers instead, so that an error shared with
// StoredPoint would still show. Refused and damaged files mostly come from good ones by cutting or
// patching at offsets that SegmentAt finds; a refused file is checked for its error code, a
// damaged one for its pixels. The constants are the second bytes of segment markers, after 0xFF.
constexpr BYTE kStartOfFrame = 0xC0;
constexpr BYTE kQuantisationTable = 0xDB;
constexpr BYTE kHuffmanTable = 0xC4;
constexpr BYTE kStartOfScan = 0xDA;
constexpr BYTE kAdobe = 0xEE;

std::vector<COLORREF> Picture(int width, int height) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256: at 37 x 29 red stays at or below 36 * 5 + 28 = 208, but
            // at 150 x 70 the channels wrap, which puts hard edges into the larger picture.
            pixels.push_back(RGB(static_cast<BYTE>(x * 5 + y), static_cast<BYTE>(y * 7),
                                 static_cast<BYTE>(255 - x * 3 - y * 2)));
        }
    }
    return pixels;
}

struct Stored {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
};

// TurboJPEG's own decode, into white so that anything it leaves unwritten shows as white.
Stored ReferenceDecode(const std::vector<BYTE>& jpeg) {
    tjhandle handle = tjInitDecompress();
    Stored stored;
    int subsampling = 0;
    int colourSpace = 0;
    // The size has to be known before the buffer can be sized. EXPECT is used because ASSERT
    // returns without a value and so works only in void functions.
    EXPECT_EQ(tjDecompressHeader3(handle, jpeg.data(), jpeg.size(), &stored.width, &stored.height,
                                  &subsampling, &colourSpace),
              0)
        << tjGetErrorStr2(handle);
    stored.pixels.assign(static_cast<std::size_t>(stored.width) * stored.height,
                         RGB(255, 255, 255));
    // The result is not checked because a cut file makes TurboJPEG report an error even though it
    // has written rows, and those rows are what the damage tests need. Pitch 0 means rows packed
    // at width * 4 bytes; RGBX puts red in the lowest byte, as COLORREF does on a little-endian
    // machine.
    tjDecompress2(handle, jpeg.data(), jpeg.size(),
                  reinterpret_cast<unsigned char*>(stored.pixels.data()), stored.width, 0,
                  stored.height, TJPF_RGBX, 0);
    tjDestroy(handle);
    for (COLORREF& pixel : stored.pixels) {
        // The X byte's value is not defined by TurboJPEG, and a COLORREF made by RGB has 0 there.
        pixel &= 0x00FFFFFF;
    }
    return stored;
}

struct Point {
    int x;
    int y;
};

// Where the upright picture's pixel (x, y) is in the stored rows, as the EXIF values say.
Point StoredPoint(int orientation, Point upright, int width, int height) {
    // width and height are those of the stored picture, so for 5 to 8 x runs up to height - 1 and
    // y up to width - 1.
    const auto [x, y] = upright;
    switch (orientation) {
        case 2:
            return {width - 1 - x, y};
        case 3:
            return {width - 1 - x, height - 1 - y};
        case 4:
            return {x, height - 1 - y};
        case 5:
            return {y, x};
        case 6:
            // With 150 x 70 stored, upright (0, 0) comes from stored (0, 69), the bottom left, and
            // upright (69, 0) from stored (0, 0): a quarter turn clockwise.
            return {y, height - 1 - x};
        case 7:
            return {width - 1 - y, height - 1 - x};
        case 8:
            return {width - 1 - y, x};
        default:
            return {x, y};
    }
}

// The reference decode, turned upright.
std::vector<COLORREF> ReferenceUpright(const std::vector<BYTE>& jpeg, int orientation) {
    const Stored stored = ReferenceDecode(jpeg);
    const bool swaps = orientation >= 5;
    const int width = swaps ? stored.height : stored.width;
    const int height = swaps ? stored.width : stored.height;
    std::vector<COLORREF> upright;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Point from = StoredPoint(orientation, {x, y}, stored.width, stored.height);
            upright.push_back(
                stored.pixels[static_cast<std::size_t>(from.y) * stored.width + from.x]);
        }
    }
    return upright;
}

// Gives the offset of the segment's 0xFF byte, which the patching helpers count from. A segment
// that is not found fails the test but returns 0, so the caller still has an index to go on with.
std::size_t SegmentAt(const std::vector<BYTE>& jpeg, BYTE marker) {
    const std::optional<std::size_t> at = FindJpegSegment(jpeg, marker);
    EXPECT_TRUE(at.has_value()) << "no segment " << int{marker};
    return at.value_or(0);
}

// ---- Formats ---------------------------------------------------------------------------------

struct FormatCase : test_support::NamedRow {
    JpegOptions options;
};

class JpegFormat : public testing::TestWithParam<FormatCase> {};

// 37 x 29 leaves partial blocks at the right and bottom at every subsampling.
TEST_P(JpegFormat, DecodesAsTheLibraryDoes) {
    const std::vector<BYTE> jpeg = EncodeJpeg(37, 29, Picture(37, 29), GetParam().options);
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodeJpeg(jpeg, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(bitmap.Value()->width, 37);
    EXPECT_EQ(bitmap.Value()->height, 29);
    // The comparison is exact, with no tolerance for rounding, so the reader must match the
    // library's default choices for the inverse transform and colour upsampling, and must leave
    // the top byte of a pixel 0.
    EXPECT_EQ(Pixels(*bitmap.Value()), ReferenceDecode(jpeg).pixels);
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegFormat,
    testing::Values(FormatCase{{"Grey"}, {JpegSampling::kGrey}},
                    FormatCase{{"Colour420"}, {JpegSampling::k420}},
                    FormatCase{{"Colour422"}, {JpegSampling::k422}},
                    FormatCase{{"Colour444"}, {JpegSampling::k444, 95}},
                    FormatCase{{"ProgressiveColour420"}, {JpegSampling::k420, 90, true}},
                    FormatCase{{"ProgressiveGrey"}, {JpegSampling::kGrey, 75, true}}),
    test_support::kRowName);

// ---- Orientation -------------------------------------------------------------------------------

struct OrientationCase : test_support::NamedRow {
    WORD orientation;
    TiffOrder order;
};

class JpegOrientation : public testing::TestWithParam<OrientationCase> {};

// 150 x 70 spans several of the blocks the reader turns at a time, with partial ones at the edges.
TEST_P(JpegOrientation, IsTurnedUpright) {
    const OrientationCase& row = GetParam();
    // The orientation segment goes in after encoding, so the image data is the same in all the
    // rows and only the turning differs.
    const std::vector<BYTE> jpeg =
        WithSegmentAfterStart(EncodeJpeg(150, 70, Picture(150, 70)), kApp1Marker,
                              ExifPayload(row.orientation, row.order));
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodeJpeg(jpeg, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    const bool swaps = row.orientation >= 5;
    EXPECT_EQ(bitmap.Value()->width, swaps ? 70 : 150);
    EXPECT_EQ(bitmap.Value()->height, swaps ? 150 : 70);
    EXPECT_EQ(Pixels(*bitmap.Value()), ReferenceUpright(jpeg, row.orientation));
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegOrientation,
    testing::Values(OrientationCase{{"AsStoredIntel"}, 1, TiffOrder::kLittle},
                    OrientationCase{{"MirroredIntel"}, 2, TiffOrder::kLittle},
                    OrientationCase{{"HalfTurnIntel"}, 3, TiffOrder::kLittle},
                    OrientationCase{{"UpsideDownMirroredIntel"}, 4, TiffOrder::kLittle},
                    OrientationCase{{"TransposedIntel"}, 5, TiffOrder::kLittle},
                    OrientationCase{{"QuarterTurnClockwiseIntel"}, 6, TiffOrder::kLittle},
                    OrientationCase{{"TransversedIntel"}, 7, TiffOrder::kLittle},
                    OrientationCase{{"QuarterTurnAnticlockwiseIntel"}, 8, TiffOrder::kLittle},
                    OrientationCase{{"AsStoredMotorola"}, 1, TiffOrder::kBig},
                    OrientationCase{{"MirroredMotorola"}, 2, TiffOrder::kBig},
                    OrientationCase{{"HalfTurnMotorola"}, 3, TiffOrder::kBig},
                    OrientationCase{{"UpsideDownMirroredMotorola"}, 4, TiffOrder::kBig},
                    OrientationCase{{"TransposedMotorola"}, 5, TiffOrder::kBig},
                    OrientationCase{{"QuarterTurnClockwiseMotorola"}, 6, TiffOrder::kBig},
                    OrientationCase{{"TransversedMotorola"}, 7, TiffOrder::kBig},
                    OrientationCase{{"QuarterTurnAnticlockwiseMotorola"}, 8, TiffOrder::kBig}),
    test_support::kRowName);

enum class Corner { kTopLeft, kTopRight, kBottomRight, kBottomLeft };

// The corner alone cannot tell 1 from 5, 2 from 6, 3 from 7 or 4 from 8, since each pair puts it
// in the same place; the comparison of whole pictures in JpegOrientation does that.
struct CornerCase : test_support::NamedRow {
    WORD orientation;
    Corner corner;
};

class JpegCorner : public testing::TestWithParam<CornerCase> {};

// Where the stored picture's top left corner is seen: the EXIF definitions themselves ("row 0
// is the visual right side, column 0 the visual top" for 6), apart from any formula.
TEST_P(JpegCorner, StoredTopLeftIsSeenWhereTheOrientationPutsIt) {
    constexpr int kWidth = 64;
    constexpr int kHeight = 48;
    std::vector<COLORREF> pixels(kWidth * kHeight, RGB(0, 0, 255));
    // The red square is 16 pixels wide and high, two whole 8 x 8 blocks each way, and 4:4:4 keeps
    // the colour at full resolution, so red and blue do not mix within a block.
    for (int y = 0; y < 16; ++y) {
        std::fill_n(pixels.begin() + y * kWidth, 16, RGB(255, 0, 0));
    }
    const std::vector<BYTE> jpeg =
        WithSegmentAfterStart(EncodeJpeg(kWidth, kHeight, pixels, {JpegSampling::k444}),
                              kApp1Marker, ExifPayload(GetParam().orientation));
    DecodeResult<std::unique_ptr<Bitmap>> decoded = DecodeJpeg(jpeg, {});
    ASSERT_TRUE(decoded.HasValue()) << decoded.Error().message;
    const Bitmap& bitmap = *decoded.Value();
    const auto isRed = [&](std::ptrdiff_t x, std::ptrdiff_t y) {
        const COLORREF colour = bitmap.Row(y)[x];
        return GetRValue(colour) > 200 && GetBValue(colour) < 60;
    };
    // Index width - 3 lies two pixels in from the last column, as 2 does from the first, so the
    // samples stay clear of the edge after any turn.
    const std::ptrdiff_t right = bitmap.width - 3;
    const std::ptrdiff_t bottom = bitmap.height - 3;
    // Comparing both ways demands red at the expected corner and not red at the other three.
    EXPECT_EQ(isRed(2, 2), GetParam().corner == Corner::kTopLeft);
    EXPECT_EQ(isRed(right, 2), GetParam().corner == Corner::kTopRight);
    EXPECT_EQ(isRed(right, bottom), GetParam().corner == Corner::kBottomRight);
    EXPECT_EQ(isRed(2, bottom), GetParam().corner == Corner::kBottomLeft);
}

INSTANTIATE_TEST_SUITE_P(Jpeg, JpegCorner,
                         testing::Values(CornerCase{{"AsStored"}, 1, Corner::kTopLeft},
                                         CornerCase{{"Mirrored"}, 2, Corner::kTopRight},
                                         CornerCase{{"HalfTurn"}, 3, Corner::kBottomRight},
                                         CornerCase{{"UpsideDownMirrored"}, 4, Corner::kBottomLeft},
                                         CornerCase{{"Transposed"}, 5, Corner::kTopLeft},
                                         CornerCase{{"QuarterTurnClockwise"}, 6, Corner::kTopRight},
                                         CornerCase{{"Transversed"}, 7, Corner::kBottomRight},
                                         CornerCase{
                                             {"QuarterTurnAnticlockwise"}, 8, Corner::kBottomLeft}),
                         test_support::kRowName);

// ---- Refusals ---------------------------------------------------------------------------------

std::vector<BYTE> SmallJpeg() {
    return EncodeJpeg(37, 29, Picture(37, 29));
}

std::vector<BYTE> CmykPixels() {
    std::vector<BYTE> cmyk(37 * 29 * 4);
    for (std::size_t i = 0; i < cmyk.size(); ++i) {
        cmyk[i] = static_cast<BYTE>(i * 3);
    }
    return cmyk;
}

// TurboJPEG writes four channels as YCCK; Adobe's APP14 transform flag 0 makes the same file
// plain CMYK. APP14: FF EE, length, "Adobe", version, two flag words, then the transform.
std::vector<BYTE> CmykJpeg() {
    std::vector<BYTE> jpeg = EncodeYcckJpeg(37, 29, CmykPixels());
    // Counted from 0xFF: 2 marker bytes, 2 of length, 5 of name, 2 of version and 4 of flags put
    // the transform at 15.
    jpeg[SegmentAt(jpeg, kAdobe) + 15] = 0;
    return jpeg;
}

std::vector<BYTE> CutAtSegment(BYTE marker, std::size_t into) {
    const std::vector<BYTE> jpeg = SmallJpeg();
    // into counts from the marker, so 9 in a frame header keeps it up to the width and drops the
    // component count, and 0 drops the segment altogether.
    return Truncated(jpeg, SegmentAt(jpeg, marker) + into);
}

// SOF0: FF C0, length, precision, then height and width, big-endian.
std::vector<BYTE> WithFrameSize(WORD width, WORD height) {
    std::vector<BYTE> jpeg = SmallJpeg();
    // This needs a baseline file: a progressive one has a different start-of-frame marker. The
    // image data is unchanged; only the declared size is a new one.
    const std::size_t frame = SegmentAt(jpeg, kStartOfFrame);
    jpeg[frame + 5] = static_cast<BYTE>(height >> 8);
    jpeg[frame + 6] = static_cast<BYTE>(height);
    jpeg[frame + 7] = static_cast<BYTE>(width >> 8);
    jpeg[frame + 8] = static_cast<BYTE>(width);
    return jpeg;
}

// The tables alone, as an abbreviated stream carries them, with no frame.
std::vector<BYTE> TablesOnly() {
    std::vector<BYTE> jpeg = CutAtSegment(kStartOfFrame, 0);
    jpeg.insert(jpeg.end(), {0xFF, 0xD9});
    return jpeg;
}

std::vector<BYTE> LargeJpeg(bool progressive) {
    return EncodeJpeg(150, 70, Picture(150, 70), {JpegSampling::k420, 90, progressive});
}

// A progressive file cut in its second scan's header: libjpeg reads every scan before it writes
// a row, so not one row is decoded. Markers are the only FF bytes not followed by 00 in the
// image data.
std::vector<BYTE> CutInSecondScanHeader() {
    const std::vector<BYTE> jpeg = LargeJpeg(true);
    const std::vector<BYTE> marker = {0xFF, kStartOfScan};
    const auto first = std::search(jpeg.begin(), jpeg.end(), marker.begin(), marker.end());
    // Starts 2 bytes on so that the first marker is not found again.
    const auto second = std::search(first + 2, jpeg.end(), marker.begin(), marker.end());
    EXPECT_NE(second, jpeg.end());
    // Five bytes keep the marker, the length and the component count, and lose the rest of the
    // header.
    return Truncated(jpeg, static_cast<std::size_t>(second - jpeg.begin()) + 5);
}

class JpegRefusal : public testing::TestWithParam<RefusalCase> {};

TEST_P(JpegRefusal, IsRefusedWithItsReason) {
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(GetParam().bytes, {});
    ASSERT_FALSE(bitmap.HasValue());
    EXPECT_EQ(bitmap.Error().code, GetParam().code) << bitmap.Error().message;
}

// The codes keep three reasons apart: a colour form that is not supported, a header that cannot be
// read or that leads to no rows, and a size of 60000 x 60000 = 3.6 billion pixels that is too
// large to hold.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegRefusal,
    testing::Values(
        RefusalCase{{"Cmyk"}, CmykJpeg(), ERROR_NOT_SUPPORTED},
        RefusalCase{{"Ycck"}, EncodeYcckJpeg(37, 29, CmykPixels()), ERROR_NOT_SUPPORTED},
        RefusalCase{{"StartOnly"}, Truncated(SmallJpeg(), 3), ERROR_BAD_FORMAT},
        RefusalCase{{"StartAndEnd"}, {0xFF, 0xD8, 0xFF, 0xD9}, ERROR_BAD_FORMAT},
        RefusalCase{
            {"CutInQuantisationTable"}, CutAtSegment(kQuantisationTable, 30), ERROR_BAD_FORMAT},
        RefusalCase{{"CutInFrameHeader"}, CutAtSegment(kStartOfFrame, 9), ERROR_BAD_FORMAT},
        RefusalCase{{"CutInHuffmanTable"}, CutAtSegment(kHuffmanTable, 12), ERROR_BAD_FORMAT},
        RefusalCase{{"CutInScanHeader"}, CutAtSegment(kStartOfScan, 6), ERROR_BAD_FORMAT},
        RefusalCase{{"TablesOnly"}, TablesOnly(), ERROR_BAD_FORMAT},
        RefusalCase{{"ZeroHeight"}, WithFrameSize(37, 0), ERROR_BAD_FORMAT},
        RefusalCase{
            {"ProgressiveCutInSecondScanHeader"}, CutInSecondScanHeader(), ERROR_BAD_FORMAT},
        RefusalCase{{"HugeDeclaredSize"}, WithFrameSize(60000, 60000), ERROR_NOT_ENOUGH_MEMORY}),
    test_support::kRowName);

// ---- Damage the library decodes past ----------------------------------------------------------

struct DamageCase : test_support::NamedRow {
    std::vector<BYTE> jpeg;
    // The value written into the file, repeated here because the reference decode does not read
    // it; 1 where the file has no EXIF segment.
    WORD orientation;
};

class JpegDamage : public testing::TestWithParam<DamageCase> {};

// libjpeg decodes a missing tail as flat blocks; rows it does not write must be white, as the
// reference decode into white shows them, and never what the memory held before.
TEST_P(JpegDamage, IsShownAsFarAsItDecodes) {
    const DamageCase& row = GetParam();
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(row.jpeg, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    // With orientation 6 the undecoded bottom of the stored picture ends up at the left of the
    // upright one.
    EXPECT_EQ(Pixels(*bitmap.Value()), ReferenceUpright(row.jpeg, row.orientation));
}

// Cut `fraction` of the way through the image data after the first scan header.
std::vector<BYTE> CutInImageData(const std::vector<BYTE>& jpeg, double fraction) {
    const std::size_t scan = SegmentAt(jpeg, kStartOfScan);
    // The fraction is taken of everything from the scan marker on, header included: with 1000
    // bytes there, 0.33 keeps 330 of them.
    return Truncated(
        jpeg, scan + static_cast<std::size_t>(static_cast<double>(jpeg.size() - scan) * fraction));
}

std::vector<BYTE> StrayBytesBeforeEnd() {
    std::vector<BYTE> jpeg = SmallJpeg();
    // The last two bytes are the end-of-image marker, so the strays land between the image data
    // and the marker.
    jpeg.insert(jpeg.end() - 2, {0x12, 0x34, 0x56});
    return jpeg;
}

std::vector<BYTE> Turned(std::vector<BYTE> jpeg, WORD orientation) {
    // The segment sits right after the start of the file, so a cut in the image data leaves the
    // orientation readable, and the partly decoded picture must still be turned.
    return WithSegmentAfterStart(std::move(jpeg), kApp1Marker, ExifPayload(orientation));
}

// Taking 2 bytes off the end removes only the end-of-image marker, so in that row the image data
// itself is complete.
INSTANTIATE_TEST_SUITE_P(
    Jpeg, JpegDamage,
    testing::Values(
        DamageCase{{"BaselineCutAtAThird"}, CutInImageData(LargeJpeg(false), 0.33), 1},
        DamageCase{{"BaselineCutAtTwoThirds"}, CutInImageData(LargeJpeg(false), 0.66), 1},
        DamageCase{{"BaselineCutBeforeItsEnd"},
                   Truncated(LargeJpeg(false), LargeJpeg(false).size() - 2),
                   1},
        DamageCase{{"ProgressiveCutInItsFirstScan"}, CutInImageData(LargeJpeg(true), 0.05), 1},
        DamageCase{{"ProgressiveCutHalfway"}, CutInImageData(LargeJpeg(true), 0.5), 1},
        DamageCase{{"TurnedCutHalfway"}, CutInImageData(Turned(LargeJpeg(false), 6), 0.5), 6},
        DamageCase{{"StrayBytesBeforeEnd"}, StrayBytesBeforeEnd(), 1}),
    test_support::kRowName);

}  // namespace
}  // namespace gdi::test
