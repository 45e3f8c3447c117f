// Channel masks of every width, widened to 8 bits as the reference decodes do.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/dib/row_converter.h"
#include "tests/support/named_row.h"

namespace gdi {
namespace {

struct WideningCase : test_support::NamedRow {
    DWORD redMask;
    DWORD value;  // the channel's value, before shifting into the mask
    BYTE expected;
};

class BitFieldsWidening : public testing::TestWithParam<WideningCase> {};

// Up to 8 bits, the expected byte is the value's bits repeated from the top: 101 gives 10110110,
// and 16 in five bits, 10000, gives 10000100, or 132. A full mask thus reaches 255. Wider channels
// keep their top 8 bits: 0xABC gives 0xAB.
TEST_P(BitFieldsWidening, RedChannel) {
    const WideningCase& testCase = GetParam();
    DecodeResult<BitFields> fields = BitFields::FromMasks({testCase.redMask, 0, 0});
    ASSERT_TRUE(fields.HasValue());
    // The count of trailing zeros is undefined for 0, so each case needs a nonzero mask.
    const unsigned shift = static_cast<unsigned>(__builtin_ctz(testCase.redMask));
    // Bits outside the mask must not leak in.
    const DWORD pixel = (testCase.value << shift) | ~testCase.redMask;
    EXPECT_EQ(fields.Value().Convert(pixel), RGB(testCase.expected, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Masks, BitFieldsWidening,
    testing::Values(WideningCase{{"OneBitSet"}, 0x8000, 1, 255},
                    WideningCase{{"TwoBitsOne"}, 0x0300, 1, 0x55},
                    WideningCase{{"ThreeBits101"}, 0x0070, 5, 0b10110110},
                    WideningCase{{"FiveBitsOne"}, 0x7C00, 1, 8},
                    WideningCase{{"FiveBitsSixteen"}, 0x7C00, 16, 132},
                    WideningCase{{"FiveBitsFull"}, 0x001F, 31, 255},
                    WideningCase{{"SixBitsOne"}, 0x07E0, 1, 4},
                    WideningCase{{"SixBitsThirtyTwo"}, 0x07E0, 32, 130},
                    WideningCase{{"SixBitsFull"}, 0xFC000000, 63, 255},
                    WideningCase{{"EightBitsAsStored"}, 0x00FF0000, 0xAB, 0xAB},
                    WideningCase{{"TwelveBitsTopEight"}, 0x0FFF0000, 0xABC, 0xAB},
                    WideningCase{{"ThirtyTwoBitsTopEight"}, 0xFFFFFFFF, 0x89ABCDEF, 0x89},
                    WideningCase{{"ZeroStaysZero"}, 0x7C00, 0, 0}),
    test_support::kRowName);

TEST(BitFields, EmptyMaskReadsZero) {
    DecodeResult<BitFields> fields = BitFields::FromMasks({0, 0x0000FF00, 0});
    ASSERT_TRUE(fields.HasValue());
    // Red and blue bits are all set in the pixel, yet with empty masks both must read 0.
    EXPECT_EQ(fields.Value().Convert(0xFFFF12FF), RGB(0, 0x12, 0));
}

TEST(BitFields, MaskWithAGapIsRefused) {
    // A gap in the middle, one bit at each end, and two separate groups of four bits.
    for (DWORD mask : {0x5u, 0x80000001u, 0x0F0F0000u}) {
        // The bad mask comes last, behind a valid and an empty one, so a check of the first alone
        // would let it through.
        DecodeResult<BitFields> fields = BitFields::FromMasks({0x1F, 0, mask});
        ASSERT_FALSE(fields.HasValue()) << std::hex << mask;
        EXPECT_EQ(fields.Error().code, ERROR_BAD_FORMAT);
    }
}

}  // namespace
}  // namespace gdi
