// Row sizes, checked arithmetic and the pixel cap, at their boundaries.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/gdi/dib/image_geometry.h"
#include "tests/support/named_row.h"

namespace gdi {
namespace {

// Checks the arithmetic that stands between a picture's declared size and its memory. CheckedSize
// carries a 64-bit value with an overflow state through sums and products; MeasureImage turns
// width, height and bit count into row sizes or an error; AllocateBitmap takes such a geometry and
// applies the pixel cap. Sizes too large to hold give ERROR_NOT_ENOUGH_MEMORY, while empty or
// negative ones give ERROR_BAD_FORMAT, so a caller can tell them apart.
constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();

TEST(CheckedSize, OverflowIsCaughtAtTheBoundary) {
    EXPECT_TRUE((CheckedSize(kMax - 1) + 1).AtMost(kMax));
    EXPECT_TRUE((CheckedSize(kMax) + 1).Overflowed());
    // 2^32 * (2^32 - 1) is 2^64 - 2^32 and fits; one more in the second factor gives 2^64, which
    // plain arithmetic would wrap to 0.
    EXPECT_FALSE(
        (CheckedSize(std::uint64_t{1} << 32) * ((std::uint64_t{1} << 32) - 1)).Overflowed());
    EXPECT_TRUE((CheckedSize(std::uint64_t{1} << 32) * (std::uint64_t{1} << 32)).Overflowed());
}

TEST(CheckedSize, OverflowSticksThroughLaterSteps) {
    const CheckedSize overflowed = CheckedSize(kMax) * 2;
    // Without the lasting state this would come to 0 + 1 = 1, a small and plausible size.
    EXPECT_TRUE((overflowed * 0 + 1).Overflowed());
    EXPECT_FALSE((overflowed * 0 + 1).AtMost(kMax));
}

// For 33 pixels of 1 bit: 33 bits need 5 bytes, padded to a stride of 8, and two rows take 8 + 5 =
// 13 because the last row may stop without its padding.
struct RowCase : test_support::NamedRow {
    std::int64_t width;
    std::int64_t height;
    WORD bitCount;
    std::uint64_t rowBytes;
    std::uint64_t stride;
    std::uint64_t dataBytes;  // every row at full stride but the last
};

class RowSizes : public testing::TestWithParam<RowCase> {};

TEST_P(RowSizes, PadToWholeWords) {
    const RowCase& testCase = GetParam();
    DecodeResult<ImageGeometry> geometry =
        MeasureImage(testCase.width, testCase.height, testCase.bitCount);
    ASSERT_TRUE(geometry.HasValue());
    EXPECT_EQ(geometry.Value().rowBytes, testCase.rowBytes);
    EXPECT_EQ(geometry.Value().stride, testCase.stride);
    EXPECT_EQ(geometry.Value().dataBytes, testCase.dataBytes);
}

INSTANTIATE_TEST_SUITE_P(Geometry, RowSizes,
                         testing::Values(RowCase{{"OnePixelOneBit"}, 1, 1, 1, 1, 4, 1},
                                         RowCase{{"ThirtyThreePixelsOneBit"}, 33, 2, 1, 5, 8, 13},
                                         RowCase{{"FivePixelsFourBits"}, 5, 3, 4, 3, 4, 11},
                                         RowCase{{"ThreePixels24Bits"}, 3, 2, 24, 9, 12, 21},
                                         RowCase{{"FourPixels24Bits"}, 4, 2, 24, 12, 12, 24},
                                         RowCase{{"SevenPixels16Bits"}, 7, 5, 16, 14, 16, 78}),
                         test_support::kRowName);

TEST(MeasureImage, SizesBeyond64BitsAreTooLarge) {
    // 2^60 pixels of 32 bits are 2^65 bits, so the row alone overflows. Below, a row of 2^31
    // pixels is 2^33 bytes and fits, but 2^40 of them make 2^73.
    DecodeResult<ImageGeometry> rowTooLong = MeasureImage(std::int64_t{1} << 60, 1, 32);
    ASSERT_FALSE(rowTooLong.HasValue());
    EXPECT_EQ(rowTooLong.Error().code, ERROR_NOT_ENOUGH_MEMORY);
    DecodeResult<ImageGeometry> tooManyRows =
        MeasureImage(std::int64_t{1} << 31, std::int64_t{1} << 40, 32);
    ASSERT_FALSE(tooManyRows.HasValue());
    EXPECT_EQ(tooManyRows.Error().code, ERROR_NOT_ENOUGH_MEMORY);
}

TEST(MeasureImage, EmptyOrNegativeSizesAreDamaged) {
    for (auto [width, height] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{-1, 1}}) {
        DecodeResult<ImageGeometry> geometry = MeasureImage(width, height, 8);
        ASSERT_FALSE(geometry.HasValue());
        EXPECT_EQ(geometry.Error().code, ERROR_BAD_FORMAT);
    }
}

// The allocation is never written here, so the pages at the cap are not touched.
TEST(AllocateBitmap, TakesThePixelCapButNotOneMore) {
    // The last three members are zero, so the outcome rests on the pixel count alone.
    const ImageGeometry atCap{static_cast<std::ptrdiff_t>(kMaxPixels / 4), 4, 0, 0, 0};
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = AllocateBitmap(atCap);
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(bitmap.Value()->width * bitmap.Value()->height,
              static_cast<std::ptrdiff_t>(kMaxPixels));

    const ImageGeometry overCap{static_cast<std::ptrdiff_t>(kMaxPixels + 1), 1, 0, 0, 0};
    DecodeResult<std::unique_ptr<Bitmap>> refused = AllocateBitmap(overCap);
    ASSERT_FALSE(refused.HasValue());
    EXPECT_EQ(refused.Error().code, ERROR_NOT_ENOUGH_MEMORY);
}

}  // namespace
}  // namespace gdi
