#include <gtest/gtest.h>
#include <spng.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tools/dib_writer/byte_writer.h"
#include "tools/dib_writer/dib_writer.h"
#include "tools/icon_png/icon_rgba.h"
#include "tools/make_icon/icon_file_writer.h"
#include "tools/make_icon/icon_picture.h"
#include "tools/rc/icon_file.h"
#include "tools/rc/work_budget.h"

namespace icon_png {
namespace {

using test_support::ReadBytes;

const std::vector<std::uint8_t>& ProgramIcon() {
    static const std::vector<std::uint8_t> file =
        ReadBytes(std::string(IMAGE_SOURCE_ROOT) + "/res/image.ico");
    return file;
}

struct Rgba {
    std::uint8_t red, green, blue, alpha;
    bool operator==(const Rgba&) const = default;
};

// The image of `size` pixels of the icon file, read as the tool reads it.
IconRgba ReadAtSize(const std::vector<std::uint8_t>& file, int size) {
    rc::WorkBudget budget;
    return ReadIconAtSize(rc::ReadIconFile(file, budget, {}), size);
}

Rgba PixelAt(const RgbaImage& image, int x, int y) {
    const auto at = static_cast<std::size_t>((y * image.width + x) * 4);
    return {image.pixels[at], image.pixels[at + 1], image.pixels[at + 2], image.pixels[at + 3]};
}

// What the icon's generator drew at full colour: the design, transparent where its mask is.
Rgba Designed(int size, int x, int y) {
    const icon::IconPixel pixel = icon::PaintIcon(size, x, y, true);
    if (pixel.transparent) {
        return {0, 0, 0, 0};
    }
    return {pixel.colour.red, pixel.colour.green, pixel.colour.blue, 255};
}

struct ReadPng {
    RgbaImage image{};
    std::string error{};  // what is wrong with the file; empty when it was read
};

// libspng's own decode, after checking that the file is 8-bit RGBA as the theme wants it.
ReadPng ReadRgbaPng(const std::vector<std::uint8_t>& file) {
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
    spng_ihdr header{};
    std::size_t size = 0;
    if (spng_set_png_buffer(context.get(), file.data(), file.size()) != 0 ||
        spng_get_ihdr(context.get(), &header) != 0 ||
        spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &size) != 0) {
        return {.error = "not a PNG file"};
    }
    if (header.bit_depth != 8 || header.color_type != SPNG_COLOR_TYPE_TRUECOLOR_ALPHA) {
        return {.error = "not 8-bit RGBA"};
    }
    ReadPng read{.image = {static_cast<int>(header.width), static_cast<int>(header.height),
                           std::vector<std::uint8_t>(size)}};
    if (spng_decode_image(context.get(), read.image.pixels.data(), size, SPNG_FMT_RGBA8, 0) != 0) {
        return {.error = "the image data does not decode"};
    }
    return read;
}

struct IconSizeCase : test_support::NamedRow {
    int size;
};

class ProgramIconSizes : public testing::TestWithParam<IconSizeCase> {};

// The 24-bit image of each size, not a 4- or 8-bit one, with the mask's corners see-through.
TEST_P(ProgramIconSizes, IsTheDesignInFullColourWithTheMaskAsAlpha) {
    const int size = GetParam().size;
    const IconRgba icon = ReadAtSize(ProgramIcon(), size);
    ASSERT_EQ(icon.error, "");
    ASSERT_EQ(icon.image.width, size);
    ASSERT_EQ(icon.image.height, size);
    int transparent = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            ASSERT_EQ(PixelAt(icon.image, x, y), Designed(size, x, y)) << x << ", " << y;
            transparent += PixelAt(icon.image, x, y).alpha == 0 ? 1 : 0;
        }
    }
    EXPECT_GT(transparent, 0);
    EXPECT_LT(transparent, size * size);
    EXPECT_EQ(PixelAt(icon.image, 0, 0).alpha, 0) << "the rounded corner";
    EXPECT_EQ(PixelAt(icon.image, size / 2, size / 2).alpha, 255);
}

ReadPng ReadThemeIcon(int size) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    return ReadRgbaPng(
        ReadBytes(std::string(ICON_THEME_DIR) + "/" + name + "/apps/image-processing.png"));
}

// The files the build made for the icon theme hold the same pixels.
TEST_P(ProgramIconSizes, TheBuiltThemeIconHoldsThoseSamePixels) {
    const int size = GetParam().size;
    const ReadPng png = ReadThemeIcon(size);
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.image.width, size);
    EXPECT_EQ(png.image.height, size);
    EXPECT_EQ(png.image.pixels, ReadAtSize(ProgramIcon(), size).image.pixels);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ProgramIconSizes,
                         testing::Values(IconSizeCase{{"16"}, 16}, IconSizeCase{{"32"}, 32},
                                         IconSizeCase{{"48"}, 48}),
                         test_support::kRowName);

struct EnlargedCase : test_support::NamedRow {
    int factor;
};

class EnlargedThemeIcons : public testing::TestWithParam<EnlargedCase> {};

// The sizes the icon file lacks: each pixel of the 32-pixel image a factor x factor block of the
// same value, no blend between neighbours.
TEST_P(EnlargedThemeIcons, AreThe32PixelImageWithEachPixelABlock) {
    constexpr int kFrom = 32;
    const int factor = GetParam().factor;
    const int size = kFrom * factor;
    const ReadPng png = ReadThemeIcon(size);
    ASSERT_EQ(png.error, "");
    ASSERT_EQ(png.image.width, size);
    ASSERT_EQ(png.image.height, size);
    const IconRgba small = ReadAtSize(ProgramIcon(), kFrom);
    ASSERT_EQ(small.error, "");
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            ASSERT_EQ(PixelAt(png.image, x, y), PixelAt(small.image, x / factor, y / factor))
                << x << ", " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, EnlargedThemeIcons,
                         testing::Values(EnlargedCase{{"64"}, 2}, EnlargedCase{{"128"}, 4},
                                         EnlargedCase{{"256"}, 8}),
                         test_support::kRowName);

// An icon file of 2 x 2 images, each filled with one colour, mask bit set at the top left only.
struct TinyImage {
    int bitCount;
    std::uint32_t fill;  // 0x00RRGGBB at 24 bits; at 1 bit, palette entry 1's colour
};

std::vector<std::uint8_t> TinyIcon(const std::vector<TinyImage>& images, int size = 2) {
    std::vector<icon::IconFileImage> dibs;
    for (const TinyImage& image : images) {
        dib::ByteWriter out;
        dib::WriteInfoHeader(out, size, 2 * size, image.bitCount,
                             (dib::RowBytes(size, image.bitCount) + dib::RowBytes(size, 1)) *
                                 static_cast<std::uint32_t>(size));
        if (image.bitCount == 1) {
            out.U32(0);
            out.U32(image.fill);  // blue, green, red, 0: the same bytes as 0x00RRGGBB
        }
        dib::WriteRows(out, size, size, image.bitCount,
                       [&](int, int) { return image.bitCount == 1 ? 1u : image.fill; });
        dib::WriteRows(out, size, size, 1, [](int x, int y) { return x == 0 && y == 0 ? 1u : 0u; });
        dibs.push_back({size, image.bitCount, out.bytes()});
    }
    return icon::AssembleIconFile(dibs);
}

// Whichever place the richest image has in the directory.
TEST(ReadIconAtSize, PicksTheImageWithTheMostColours) {
    const std::vector<std::vector<TinyImage>> orders = {
        {{24, 0x00C08040}, {1, 0x00FFFFFF}},
        {{1, 0x00FFFFFF}, {24, 0x00C08040}},
    };
    for (const std::vector<TinyImage>& order : orders) {
        const IconRgba icon = ReadAtSize(TinyIcon(order), 2);
        ASSERT_EQ(icon.error, "");
        EXPECT_EQ(PixelAt(icon.image, 0, 0), (Rgba{0, 0, 0, 0}));
        EXPECT_EQ(PixelAt(icon.image, 1, 0), (Rgba{0xC0, 0x80, 0x40, 255}));
        EXPECT_EQ(PixelAt(icon.image, 0, 1), (Rgba{0xC0, 0x80, 0x40, 255}));
        EXPECT_EQ(PixelAt(icon.image, 1, 1), (Rgba{0xC0, 0x80, 0x40, 255}));
    }
}

TEST(ReadIconAtSize, SaysWhyThereIsNoImage) {
    EXPECT_EQ(ReadAtSize(TinyIcon({{24, 0}}), 16).error, "no image of 16x16 pixels");

    const std::vector<std::uint8_t> bitmapFile = {'B', 'M', 0, 0, 0, 0, 0, 0};
    EXPECT_NE(ReadAtSize(bitmapFile, 2).error, "");
    EXPECT_NE(ReadAtSize({}, 2).error, "");

    std::vector<std::uint8_t> cutShort = TinyIcon({{24, 0}});
    cutShort.resize(cutShort.size() - 3);
    EXPECT_NE(ReadAtSize(cutShort, 2).error, "");
}

}  // namespace
}  // namespace icon_png
