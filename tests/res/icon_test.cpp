// The program's icon as compiled: nine images, each a bitmap that decodes to the design.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/user/resources.h"
#include "res/resource.h"
#include "tests/support/named_row.h"

namespace user {
namespace {

// How far a bar's own channel stands above the other two, even in a fixed palette's nearest
// colours.
constexpr int kDominance = 64;

struct ImageRow : test_support::NamedRow {
    std::size_t index;  // in the icon file's order
    int size;
    WORD bitCount;
};

class ProgramIconTest : public testing::TestWithParam<ImageRow> {
protected:
    const IconImage& Image() const {
        const IconGroup* group = FindIconGroup(IDR_MAINFRAME);
        EXPECT_NE(group, nullptr);
        EXPECT_GT(group->images.size(), GetParam().index);
        return group->images[GetParam().index];
    }
};

std::uint32_t Field(std::span<const BYTE> dib, std::size_t offset, std::size_t size) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < size; ++i) {
        value |= std::uint32_t{dib[offset + i]} << (8 * i);
    }
    return value;
}

TEST_P(ProgramIconTest, HasItsSizeAndDepth) {
    const IconImage& image = Image();
    const int size = GetParam().size;
    EXPECT_EQ(image.width, size);
    EXPECT_EQ(image.height, size);
    EXPECT_EQ(image.bitCount, GetParam().bitCount);
    // The info header at the start of the bitmap says the same; the bytes after it hold the
    // palette, the colour rows and the mask rows, each row padded to four bytes.
    ASSERT_GE(image.dib.size(), 40u);
    EXPECT_EQ(Field(image.dib, 0, 4), 40u);
    EXPECT_EQ(Field(image.dib, 4, 4), static_cast<std::uint32_t>(size));
    EXPECT_EQ(Field(image.dib, 8, 4), static_cast<std::uint32_t>(2 * size));
    EXPECT_EQ(Field(image.dib, 12, 2), 1u);
    EXPECT_EQ(Field(image.dib, 14, 2), GetParam().bitCount);
    EXPECT_EQ(Field(image.dib, 16, 4), 0u) << "uncompressed";
    const std::size_t palette = GetParam().bitCount <= 8 ? 4u << GetParam().bitCount : 0;
    const std::size_t colourRow = (size * GetParam().bitCount + 31) / 32 * 4;
    const std::size_t maskRow = (size + 31) / 32 * 4;
    EXPECT_EQ(image.dib.size(), 40 + palette + (colourRow + maskRow) * size);
}

TEST_P(ProgramIconTest, DecodesToTheDesign) {
    const IconImage& image = Image();
    auto decoded = gdi::DecodeIconDib(image.dib);
    ASSERT_TRUE(decoded.HasValue()) << decoded.Error().message;
    const gdi::IconImage& icon = decoded.Value();
    const int size = GetParam().size;
    ASSERT_EQ(icon.colour->width, size);
    ASSERT_EQ(icon.colour->height, size);
    ASSERT_EQ(icon.transparent.size(), static_cast<std::size_t>(size * size));
    const auto transparent = [&](int x, int y) { return icon.transparent[y * size + x] != 0; };
    EXPECT_TRUE(transparent(0, 0)) << "rounded corner";
    EXPECT_TRUE(transparent(size - 1, size - 1)) << "rounded corner";
    EXPECT_FALSE(transparent(size / 2, 0)) << "top edge";
    EXPECT_FALSE(transparent(size / 2, size / 2)) << "centre";
    // The bars, red, green and blue from the left, all reach the row three quarters down.
    const int y = size * 3 / 4;
    const COLORREF red = icon.colour->Row(y)[size * 3 / 16];
    const COLORREF green = icon.colour->Row(y)[size * 8 / 16];
    const COLORREF blue = icon.colour->Row(y)[size * 12 / 16];
    EXPECT_GE(GetRValue(red), kDominance + std::max(GetGValue(red), GetBValue(red)));
    EXPECT_GE(GetGValue(green), kDominance + std::max(GetRValue(green), GetBValue(green)));
    EXPECT_GE(GetBValue(blue), kDominance + std::max(GetRValue(blue), GetGValue(blue)));
}

INSTANTIATE_TEST_SUITE_P(
    Images, ProgramIconTest,
    testing::Values(ImageRow{{"16px4bpp"}, 0, 16, 4}, ImageRow{{"16px8bpp"}, 1, 16, 8},
                    ImageRow{{"16px24bpp"}, 2, 16, 24}, ImageRow{{"32px4bpp"}, 3, 32, 4},
                    ImageRow{{"32px8bpp"}, 4, 32, 8}, ImageRow{{"32px24bpp"}, 5, 32, 24},
                    ImageRow{{"48px4bpp"}, 6, 48, 4}, ImageRow{{"48px8bpp"}, 7, 48, 8},
                    ImageRow{{"48px24bpp"}, 8, 48, 24}),
    test_support::kRowName);

TEST(ProgramIconGroupTest, HasNineImagesInTurkish) {
    const IconGroup* group = FindIconGroup(IDR_MAINFRAME);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->images.size(), 9u);
    EXPECT_EQ(group->language, 1055);
}

}  // namespace
}  // namespace user
