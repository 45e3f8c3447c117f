#include <gtest/gtest.h>

#include <stdexcept>
#include <string_view>
#include <vector>

#include "tests/icon_png/stored_png_reader.h"
#include "tests/support/named_row.h"
#include "tools/icon_png/checksums.h"
#include "tools/icon_png/png_encoder.h"

namespace icon_png {
namespace {

std::span<const std::uint8_t> BytesOf(std::string_view text) {
    return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

TEST(Checksums, MatchTheReferenceValues) {
    const std::vector<std::uint8_t> ones(100000, 0xFF);
    EXPECT_EQ(Crc32({}), 0u);
    EXPECT_EQ(Crc32(BytesOf("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32(BytesOf("6789"), Crc32(BytesOf("12345"))), 0xCBF43926u) << "in pieces";
    EXPECT_EQ(Crc32(ones), 0x68C6CEC4u);
    EXPECT_EQ(Adler32({}), 1u);
    EXPECT_EQ(Adler32(BytesOf("Wikipedia")), 0x11E60398u);
    // Sums that would overflow 32 bits if they were not reduced in runs.
    EXPECT_EQ(Adler32(ones), 0x149A302Cu);
}

// Every byte of a one-pixel file, its checksums worked out apart from this code.
TEST(PngEncoder, WritesTheExactBytesOfAOnePixelFile) {
    const std::vector<std::uint8_t> expected = {
        0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A,  // signature
        0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44, 0x52,  // IHDR, 13 bytes
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01,  // 1 x 1
        0x08, 0x06, 0x00, 0x00, 0x00,                    // 8-bit RGBA
        0x1F, 0x15, 0xC4, 0x89,                          // CRC
        0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54,  // IDAT, 16 bytes
        0x78, 0x01,                                      // zlib header
        0x01, 0x05, 0x00, 0xFA, 0xFF,                    // last stored block
        0x00, 0xFF, 0x00, 0x00, 0xFF,                    // filter 0, red
        0x05, 0x00, 0x01, 0xFF,                          // Adler-32
        0xFA, 0x5C, 0x88, 0xD1,                          // CRC
        0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};  // IEND
    EXPECT_EQ(EncodePng({.width = 1, .height = 1, .pixels = {0xFF, 0x00, 0x00, 0xFF}}), expected);
}

struct SizeCase : test_support::NamedRow {
    int width;
    int height;
};

class PngRoundTrip : public testing::TestWithParam<SizeCase> {};

// A distinct value in every byte position, so that a row or channel out of place shows.
RgbaImage Pattern(int width, int height) {
    RgbaImage image{.width = width, .height = height, .pixels = {}};
    for (int i = 0; i < width * height * 4; ++i) {
        image.pixels.push_back(static_cast<std::uint8_t>(i * 7 + i / 251));
    }
    return image;
}

TEST_P(PngRoundTrip, ReadsBackTheSamePixels) {
    const RgbaImage image = Pattern(GetParam().width, GetParam().height);
    const test::ReadPng read = test::ReadStoredPng(EncodePng(image));
    ASSERT_EQ(read.error, "");
    EXPECT_EQ(read.image.width, image.width);
    EXPECT_EQ(read.image.height, image.height);
    EXPECT_EQ(read.image.pixels, image.pixels);
}

// A stored block holds at most 65535 bytes; a row takes 1 + 4 x width.
INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTrip,
                         testing::Values(SizeCase{{"one_pixel"}, 1, 1},
                                         SizeCase{{"three_by_two"}, 3, 2},
                                         SizeCase{{"icon_48"}, 48, 48},
                                         SizeCase{{"exactly_one_full_block"}, 64, 255},
                                         SizeCase{{"one_row_past_a_block"}, 64, 256},
                                         SizeCase{{"three_blocks"}, 300, 150}),
                         test_support::kRowName);

// The round trip can only fail if the reader sees damage: one changed pixel byte must show.
TEST(PngRoundTrip, TheReaderNoticesAChangedByte) {
    std::vector<std::uint8_t> file = EncodePng(Pattern(3, 2));
    file[file.size() - 12 - 8] ^= 0x01;  // the last pixel's alpha, before Adler-32 and the CRC
    EXPECT_EQ(test::ReadStoredPng(file).error, "CRC wrong");
}

TEST(PngEncoder, RefusesPixelsThatDoNotMatchTheSize) {
    EXPECT_THROW(EncodePng({.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(12)}),
                 std::invalid_argument);
    EXPECT_THROW(EncodePng({.width = 0, .height = 5, .pixels = {}}), std::invalid_argument);
    EXPECT_THROW(EncodePng({.width = -1, .height = -4, .pixels = std::vector<std::uint8_t>(16)}),
                 std::invalid_argument);
}

}  // namespace
}  // namespace icon_png
