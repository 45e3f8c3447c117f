// The PNG reader: every colour type and depth against libspng's own decode composited over
// white, transparency and gamma as shown, and damaged files of every kind refused.
#include "platform/gdi/picture/png_reader.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/picture/picture_reader.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/gdi/picture_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

// The colour over white, written apart from the reader's integer form: the nearest integer to
// the exact value, which is never halfway since 255 is odd.
BYTE OverWhite(BYTE colour, BYTE alpha) {
    // Done in floating point, so lround does the rounding. Colour 100 at alpha 128 gives (12800 +
    // 32385) / 255 = 177.196, which becomes 177.
    return static_cast<BYTE>(std::lround((colour * alpha + 255.0 * (255 - alpha)) / 255.0));
}

// What libspng itself decodes the file to, as RGBA8 with tRNS applied, then over white.
std::vector<COLORREF> ReferenceDecode(const std::vector<BYTE>& png) {
    spng_ctx* context = spng_ctx_new(0);
    spng_set_png_buffer(context, png.data(), png.size());
    std::size_t size = 0;
    spng_decoded_image_size(context, SPNG_FMT_RGBA8, &size);
    std::vector<BYTE> rgba(size);
    // SPNG_FMT_RGBA8 brings the colour types and depths to four bytes a pixel, and
    // SPNG_DECODE_TRNS puts palette alpha and colour keys into the fourth; without it those pixels
    // would count as opaque. Gamma is not asked for, in line with the reader showing stored
    // values.
    const int error =
        spng_decode_image(context, rgba.data(), rgba.size(), SPNG_FMT_RGBA8, SPNG_DECODE_TRNS);
    spng_ctx_free(context);
    EXPECT_EQ(error, SPNG_OK) << spng_strerror(error);
    std::vector<COLORREF> colours;
    // Written as i + 3 < size() so that an empty buffer gives no pixels; size() - 3 would wrap.
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        const BYTE alpha = rgba[i + 3];
        colours.push_back(RGB(OverWhite(rgba[i], alpha), OverWhite(rgba[i + 1], alpha),
                              OverWhite(rgba[i + 2], alpha)));
    }
    return colours;
}

// Counts what a pixel stores, not what it shows: a palette pixel is one index. PatternSamples
// sizes its rows by it.
int SamplesOf(PngColour colour) {
    switch (colour) {
        case PngColour::kGrey:
        case PngColour::kPalette:
            return 1;
        case PngColour::kGreyAlpha:
            return 2;
        case PngColour::kRgb:
            return 3;
        case PngColour::kRgba:
            return 4;
    }
    return 0;
}

// Rows of samples that differ from byte to byte and from row to row; palette indices stay
// within `paletteSize`.
std::vector<BYTE> PatternSamples(std::uint32_t width, std::uint32_t height,
                                 const PngOptions& options) {
    // A row is rounded up to whole bytes: 13 palette pixels of 4 bits are 52 bits, so 7 bytes, and
    // 13 RGB pixels of 16 bits are 624 bits, so 78 bytes.
    const std::size_t rowBits =
        std::size_t{width} * static_cast<std::size_t>(SamplesOf(options.colour)) * options.bitDepth;
    const std::size_t rowBytes = (rowBits + 7) / 8;
    std::vector<BYTE> samples(rowBytes * height);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // The first three bytes come out as 5, 78 and 151. The colour keys of GreyKeyed and
        // RgbKeyed are these very values, so their first pixel is transparent; with other
        // constants here those rows might no longer meet their key.
        samples[i] = static_cast<BYTE>(i * 73 + i / rowBytes * 31 + 5);
    }
    if (options.colour == PngColour::kPalette) {
        // Each index its own bits, reduced to an entry the palette has.
        const unsigned entries = static_cast<unsigned>(options.palette.size());
        // A byte holds 8, 4, 2 or 1 indices of 1, 2, 4 or 8 bits. The palette must not be empty,
        // since its size is the divisor below.
        const unsigned perByte = 8u / options.bitDepth;
        for (BYTE& byte : samples) {
            BYTE packed = 0;
            for (unsigned k = 0; k < perByte; ++k) {
                // With 4 bits and 11 entries, byte 0x4E holds 14 and 4; 14 % 11 is 3 and 4 stays,
                // so the byte becomes 0x43.
                const unsigned index =
                    ((byte >> (k * options.bitDepth)) & ((1u << options.bitDepth) - 1)) % entries;
                packed = static_cast<BYTE>(packed | index << (k * options.bitDepth));
            }
            byte = packed;
        }
    }
    return samples;
}

// 41 is odd, so red differs between any two of up to 256 entries, and a wrong index shows in an
// opaque pixel as a wrong colour. Entry 1 is RGB(41, 248, 97).
std::vector<COLORREF> Palette(std::size_t entries) {
    std::vector<COLORREF> palette;
    for (std::size_t i = 0; i < entries; ++i) {
        palette.push_back(RGB(static_cast<BYTE>(i * 41), static_cast<BYTE>(255 - i * 7),
                              static_cast<BYTE>(i * 97)));
    }
    return palette;
}

// Gives 0, 85, 170 and 255, then wraps to 84, so the list starts clear and passes through partial
// alphas.
std::vector<BYTE> Alphas(std::size_t entries) {
    std::vector<BYTE> alphas;
    for (std::size_t i = 0; i < entries; ++i) {
        alphas.push_back(static_cast<BYTE>(i * 85));
    }
    return alphas;
}

// ---- Every format against the library's own decode -----------------------------------------

struct FormatCase : test_support::NamedRow {
    PngOptions options;
};

class PngFormat : public testing::TestWithParam<FormatCase> {};

// 13 x 7 leaves partial bytes at the end of sub-byte rows and partial blocks in every pass of
// the interlacing.
TEST_P(PngFormat, DecodesAsTheLibraryDoesOverWhite) {
    constexpr std::uint32_t kWidth = 13;
    constexpr std::uint32_t kHeight = 7;
    const PngOptions& options = GetParam().options;
    // The same options go to the pattern and to the encoder, because the row length follows from
    // colour type and depth.
    const std::vector<BYTE> png =
        EncodePng(kWidth, kHeight, PatternSamples(kWidth, kHeight, options), options);
    ASSERT_FALSE(png.empty());

    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePng(png, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(bitmap.Value()->width, kWidth);
    EXPECT_EQ(bitmap.Value()->height, kHeight);
    EXPECT_EQ(Pixels(*bitmap.Value()), ReferenceDecode(png));
}

PngOptions Options(PngColour colour, BYTE depth, bool interlaced = false) {
    PngOptions options;
    options.colour = colour;
    options.bitDepth = depth;
    options.interlaced = interlaced;
    return options;
}

// `entries` must not exceed what the depth can index, such as 16 at 4 bits, and `alphas` must not
// exceed `entries`. Entries without an alpha are opaque.
PngOptions Paletted(BYTE depth, std::size_t entries, std::size_t alphas, bool interlaced = false) {
    PngOptions options = Options(PngColour::kPalette, depth, interlaced);
    options.palette = Palette(entries);
    options.paletteAlpha = Alphas(alphas);
    return options;
}

PngOptions Keyed(PngColour colour, BYTE depth, std::array<WORD, 3> key) {
    PngOptions options = Options(colour, depth);
    options.colourKey = key;
    return options;
}

// Palette4 with 11 entries and Palette8 with 200 leave part of the index range unused, and the
// Transparent rows give an alpha to the first few entries.
INSTANTIATE_TEST_SUITE_P(
    Png, PngFormat,
    testing::Values(FormatCase{{"Grey1"}, Options(PngColour::kGrey, 1)},
                    FormatCase{{"Grey2"}, Options(PngColour::kGrey, 2)},
                    FormatCase{{"Grey4"}, Options(PngColour::kGrey, 4)},
                    FormatCase{{"Grey8"}, Options(PngColour::kGrey, 8)},
                    FormatCase{{"Grey16"}, Options(PngColour::kGrey, 16)},
                    FormatCase{{"GreyKeyed"}, Keyed(PngColour::kGrey, 8, {5, 0, 0})},
                    FormatCase{{"GreyAlpha8"}, Options(PngColour::kGreyAlpha, 8)},
                    FormatCase{{"GreyAlpha16"}, Options(PngColour::kGreyAlpha, 16)},
                    FormatCase{{"Palette1"}, Paletted(1, 2, 0)},
                    FormatCase{{"Palette2"}, Paletted(2, 4, 0)},
                    FormatCase{{"Palette4"}, Paletted(4, 11, 0)},
                    FormatCase{{"Palette8"}, Paletted(8, 200, 0)},
                    FormatCase{{"Palette4Transparent"}, Paletted(4, 16, 4)},
                    FormatCase{{"Palette8Transparent"}, Paletted(8, 256, 3)},
                    FormatCase{{"Rgb8"}, Options(PngColour::kRgb, 8)},
                    FormatCase{{"Rgb16"}, Options(PngColour::kRgb, 16)},
                    FormatCase{{"RgbKeyed"}, Keyed(PngColour::kRgb, 8, {5, 78, 151})},
                    FormatCase{{"Rgba8"}, Options(PngColour::kRgba, 8)},
                    FormatCase{{"Rgba16"}, Options(PngColour::kRgba, 16)},
                    FormatCase{{"InterlacedGrey2"}, Options(PngColour::kGrey, 2, true)},
                    FormatCase{{"InterlacedPalette4"}, Paletted(4, 16, 5, true)},
                    FormatCase{{"InterlacedRgba8"}, Options(PngColour::kRgba, 8, true)},
                    FormatCase{{"InterlacedRgb16"}, Options(PngColour::kRgb, 16, true)}),
    test_support::kRowName);

// ---- Transparency and gamma, from the values written -----------------------------------------

struct AlphaCase : test_support::NamedRow {
    std::array<BYTE, 4> rgba;
    COLORREF shown;
};

class PngAlpha : public testing::TestWithParam<AlphaCase> {};

// The expected colours are written by hand and owe nothing to OverWhite. With a single pixel, row
// order plays no part in pixels[0].
TEST_P(PngAlpha, IsCompositedOverWhiteAndRounded) {
    const AlphaCase& row = GetParam();
    const std::vector<BYTE> png = EncodePng(1, 1, row.rgba, Options(PngColour::kRgba, 8));
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePng(png, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(bitmap.Value()->pixels[0], row.shown);
}

// AlmostOpaque checks the far end: at alpha 254 white adds 255 * 1 / 255 = 1, so 0 becomes 1, 128
// comes to 128.498 and shows as 128, and 254 stays 254.
INSTANTIATE_TEST_SUITE_P(
    Png, PngAlpha,
    testing::Values(AlphaCase{{"Opaque"}, {10, 20, 30, 255}, RGB(10, 20, 30)},
                    AlphaCase{{"Clear"}, {10, 20, 30, 0}, RGB(255, 255, 255)},
                    // (c * 128 + 255 * 127 + 127) / 255 for 0, 100 and 255.
                    AlphaCase{{"Half"}, {0, 100, 255, 128}, RGB(127, 177, 255)},
                    // Exactly 127.502 and 254.498: the nearest values, not the truncated ones.
                    AlphaCase{{"NearHalfway"}, {1, 254, 0, 128}, RGB(128, 254, 127)},
                    AlphaCase{{"AlmostOpaque"}, {0, 128, 254, 254}, RGB(1, 128, 254)}),
    test_support::kRowName);

TEST(PngTransparency, PaletteAlphaComesFromTheTransparencyChunk) {
    PngOptions options = Paletted(8, 3, 2);
    // Overwrites what Paletted generated and keeps its colour type and depth. At 8 bits each
    // sample is one index, so the pixels show entry 0 as white, entry 1 half over white and entry
    // 2 unchanged.
    options.palette = {RGB(0, 0, 0), RGB(0, 100, 255), RGB(1, 2, 3)};
    options.paletteAlpha = {0, 128};  // the third entry has none: opaque
    const std::vector<BYTE> png = EncodePng(3, 1, std::vector<BYTE>{0, 1, 2}, options);
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePng(png, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(Pixels(*bitmap.Value()),
              (std::vector<COLORREF>{RGB(255, 255, 255), RGB(127, 177, 255), RGB(1, 2, 3)}));
}

TEST(PngTransparency, ColourKeyShowsWhite) {
    // The second pixel misses the key by one in blue, so it must stay opaque: the three samples
    // have to match together.
    const std::vector<BYTE> rgb = {5, 78, 151, 5, 78, 150};
    const std::vector<BYTE> png = EncodePng(2, 1, rgb, Keyed(PngColour::kRgb, 8, {5, 78, 151}));
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePng(png, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(Pixels(*bitmap.Value()),
              (std::vector<COLORREF>{RGB(255, 255, 255), RGB(5, 78, 150)}));
}

TEST(PngGamma, StoredValuesAreShownAsTheyAre) {
    const std::vector<BYTE> rgb = {0, 64, 128, 200, 250, 255};
    const std::vector<BYTE> plain = EncodePng(2, 1, rgb);
    // gAMA holds the value times 100000, high byte first: 0x0000B18F is 45455, or 0.45455.
    const std::vector<BYTE> gamma = {0x00, 0x00, 0xB1, 0x8F};  // 1 / 2.2
    const std::vector<BYTE> png = WithChunkAfterHeader(plain, PngChunk("gAMA", gamma));
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePng(png, {});
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(Pixels(*bitmap.Value()),
              (std::vector<COLORREF>{RGB(0, 64, 128), RGB(200, 250, 255)}));
}

// ---- Refusals ---------------------------------------------------------------------------------

std::vector<BYTE> SmallPng() {
    // The cases below count on this file's layout: an 8-byte signature, a 25-byte IHDR chunk,
    // image data, and a 12-byte IEND chunk.
    return EncodePng(5, 4, PatternSamples(5, 4, Options(PngColour::kRgba, 8)),
                     Options(PngColour::kRgba, 8));
}

std::vector<BYTE> Joined(std::initializer_list<std::vector<BYTE>> parts) {
    std::vector<BYTE> joined;
    for (const std::vector<BYTE>& part : parts) {
        joined.insert(joined.end(), part.begin(), part.end());
    }
    return joined;
}

const std::vector<BYTE> kSignature(kPngSignature.begin(), kPngSignature.end());

// A signature, the given header and the small picture's own image data and end.
std::vector<BYTE> WithHeader(const std::vector<BYTE>& headerData) {
    const std::vector<BYTE> png = SmallPng();
    const std::vector<PngChunkPlace> chunks = ListPngChunks(png);
    // Takes the file from its second chunk on, so the old IHDR is left out. PngChunk gives the new
    // one a right CRC, which leaves the header's values as the reason for a refusal.
    const std::vector<BYTE> rest(png.begin() + static_cast<std::ptrdiff_t>(chunks[1].offset),
                                 png.end());
    return Joined({kSignature, PngChunk("IHDR", headerData), rest});
}

// The mask is XORed in, so with nonzero `bits` the byte is sure to change. `at` must lie within
// the bytes.
std::vector<BYTE> Flipped(std::vector<BYTE> bytes, std::size_t at, BYTE bits = 0x01) {
    bytes[at] ^= bits;
    return bytes;
}

// The small picture cut `from` bytes after the start of its chunk of `type` (before, when less
// than 0).
std::vector<BYTE> CutAtChunk(const char* type, std::ptrdiff_t from) {
    const std::vector<BYTE> png = SmallPng();
    for (const PngChunkPlace& chunk : ListPngChunks(png)) {
        if (std::memcmp(chunk.type.data(), type, 4) == 0) {
            // Added as signed numbers, since `from` may be negative: -2 from IEND cuts into the
            // CRC of the chunk before it. 15 from IHDR leaves length, type and 7 of the 13 data
            // bytes.
            return Truncated(
                png, static_cast<std::size_t>(static_cast<std::ptrdiff_t>(chunk.offset) + from));
        }
    }
    ADD_FAILURE() << "no " << type << " chunk";
    return {};
}

// A well-formed tEXt body: keyword, a zero, text. AncillaryCrc needs that, so that the CRC is the
// one thing wrong.
const std::vector<BYTE> kText = {'T', 'i', 't', 'l', 'e', 0, 'x'};

// The chunk is well formed and its CRC right, so the refusal is about size, and comes as
// ERROR_NOT_SUPPORTED and not ERROR_BAD_FORMAT. 17 << 20 is 17825792 bytes.
std::vector<BYTE> TextBomb() {
    const std::vector<BYTE> png = SmallPng();
    std::vector<BYTE> text = {'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
    text.resize(text.size() + (17 << 20), 'a');  // over the 16 MiB bound
    return WithChunkAfterHeader(png, PngChunk("tEXt", text));
}

class PngRefusal : public testing::TestWithParam<RefusalCase> {};

// Goes through DecodePicture, not DecodePng, so a file cut within its signature is an unknown
// format, while one with the whole signature gets the PNG reader's reason.
TEST_P(PngRefusal, IsRefusedWithItsReason) {
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(GetParam().bytes, {});
    ASSERT_FALSE(bitmap.HasValue());
    EXPECT_EQ(bitmap.Error().code, GetParam().code) << bitmap.Error().message;
}

// HeaderCrc flips byte 29, past the signature's 8, the 8 of length and type and the header's 13.
// ImageDataCrc counts from the end: IEND takes 12 bytes, so the 13th from last ends the CRC before
// it. AncillaryCrc flips byte 33 + 8 + 7 = 48, where the text chunk's CRC starts.
INSTANTIATE_TEST_SUITE_P(
    Png, PngRefusal,
    testing::Values(
        RefusalCase{{"CutInSignature"}, Truncated(SmallPng(), 5), ERROR_NOT_SUPPORTED},
        RefusalCase{{"SignatureOnly"}, kSignature, ERROR_BAD_FORMAT},
        RefusalCase{{"CutInHeader"}, CutAtChunk("IHDR", 15), ERROR_BAD_FORMAT},
        RefusalCase{{"CutInImageData"}, CutAtChunk("IDAT", 30), ERROR_BAD_FORMAT},
        RefusalCase{{"CutInImageDataCrc"}, CutAtChunk("IEND", -2), ERROR_BAD_FORMAT},
        RefusalCase{{"CutBeforeEnd"}, CutAtChunk("IEND", 0), ERROR_BAD_FORMAT},
        RefusalCase{{"HeaderCrc"}, Flipped(SmallPng(), 8 + 8 + 13), ERROR_BAD_FORMAT},
        RefusalCase{
            {"ImageDataCrc"}, Flipped(SmallPng(), SmallPng().size() - 13), ERROR_BAD_FORMAT},
        RefusalCase{{"AncillaryCrc"},
                    Flipped(WithChunkAfterHeader(SmallPng(), PngChunk("tEXt", kText)),
                            33 + 8 + kText.size()),
                    ERROR_BAD_FORMAT},
        RefusalCase{
            {"ZeroWidth"}, WithHeader(PngHeaderData(0, 4, 8, PngColour::kRgba)), ERROR_BAD_FORMAT},
        RefusalCase{
            {"ZeroHeight"}, WithHeader(PngHeaderData(5, 0, 8, PngColour::kRgba)), ERROR_BAD_FORMAT},
        RefusalCase{{"RgbOfFourBits"},
                    WithHeader(PngHeaderData(5, 4, 4, PngColour::kRgb)),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"ColourTypeFive"},
                    WithHeader(PngHeaderData(5, 4, 8, static_cast<PngColour>(5))),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"InterlaceMethodTwo"},
                    WithHeader(PngHeaderData(5, 4, 8, PngColour::kRgba, 2)),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"ImageDataFirst"},
                    Joined({kSignature, PngChunk("IDAT", kSignature), PngChunk("IEND", {})}),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"UnknownCriticalChunk"},
                    WithChunkAfterHeader(SmallPng(), PngChunk("CRIT", kSignature)),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"PaletteMissing"},
                    WithHeader(PngHeaderData(5, 4, 8, PngColour::kPalette)),
                    ERROR_BAD_FORMAT},
        RefusalCase{{"TextBomb"}, TextBomb(), ERROR_NOT_SUPPORTED},
        RefusalCase{{"SideOverTheCap"},
                    WithHeader(PngHeaderData(1u << 28, 1, 8, PngColour::kRgba)),
                    ERROR_NOT_ENOUGH_MEMORY},
        RefusalCase{{"HugeDeclaredSize"},
                    WithHeader(PngHeaderData(60000, 60000, 8, PngColour::kRgba)),
                    ERROR_NOT_ENOUGH_MEMORY}),
    test_support::kRowName);

// ---- Damaged files in bulk ------------------------------------------------------------------

// Files a small picture becomes when cut, flipped, or given bad chunks, bad CRCs and lengths
// that lie. Every one is damaged: none may decode, crash or read out of bounds.
std::vector<std::vector<BYTE>> BrokenFiles() {
    // An interlaced 4-bit palette picture with some alphas, so that the damage also falls on
    // palette and transparency data. The steps below that cut by chunk index rely on the order
    // IHDR, tEXt, palette.
    PngOptions options = Paletted(4, 9, 3, true);
    const std::vector<BYTE> png = WithChunkAfterHeader(
        EncodePng(9, 6, PatternSamples(9, 6, options), options), PngChunk("tEXt", kText));
    const std::vector<PngChunkPlace> chunks = ListPngChunks(png);
    std::vector<std::vector<BYTE>> broken;
    // libspng ends at IEND's type: its CRC, which covers only the type, is not read.
    for (std::size_t size = 0; size + 4 < png.size(); size += 3) {
        broken.push_back(Truncated(png, size));
    }
    // Steps of 5 take the flipped bit through 0, 5, 2, 7, 4, 1, 6 and 3, so eight flips cover the
    // eight bit positions.
    for (std::size_t at = 0; at + 4 < png.size(); at += 5) {
        broken.push_back(Flipped(png, at, static_cast<BYTE>(1u << (at % 8))));
    }
    for (const PngChunkPlace& chunk : chunks) {
        broken.push_back(Flipped(png, chunk.offset + 8 + chunk.length));  // its CRC
        // A chunk's CRC covers its type and data but not its length, so these files are wrong in
        // the length field alone, and the reader looks for the CRC in the wrong place or past the
        // end. 0x7FFFFFFF is the largest length PNG allows; 0xFFFFFFFF is beyond it.
        for (const std::uint32_t length :
             {chunk.length + 1, chunk.length + 1000, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
            std::vector<BYTE> lying = png;
            for (int i = 0; i < 4; ++i) {
                // High byte first: 13 + 1000 = 1013 is written as 00 00 03 F5.
                lying[chunk.offset + static_cast<std::size_t>(i)] =
                    static_cast<BYTE>(length >> (24 - 8 * i));
            }
            broken.push_back(lying);
        }
    }
    const auto at = [&](std::size_t index) {
        return png.begin() + static_cast<std::ptrdiff_t>(chunks[index].offset);
    };
    std::vector<BYTE> headerTwice = png;
    // 33 is the end of the IHDR chunk, 8 + 25. The inserted range comes from `png` and not from
    // the copy, because a vector must not insert a range of itself.
    headerTwice.insert(headerTwice.begin() + 33, png.begin() + 8, png.begin() + 33);
    broken.push_back(headerTwice);
    std::vector<BYTE> noPalette(png.begin(), at(2));  // signature, IHDR, tEXt
    // Goes on from index 3, which drops the palette that a palette picture can't do without. The
    // text chunk added after IHDR is what puts the palette at index 2.
    noPalette.insert(noPalette.end(), at(3), png.end());
    broken.push_back(noPalette);
    // Leaves out the last chunk but one, which is the whole image data as long as the encoder
    // writes it as a single IDAT.
    std::vector<BYTE> noImageData(png.begin(), at(chunks.size() - 1 - 1));
    noImageData.insert(noImageData.end(), at(chunks.size() - 1), png.end());
    broken.push_back(noImageData);
    broken.push_back(WithChunkAfterHeader(png, PngChunk("IEND", {})));
    broken.push_back(WithChunkAfterHeader(png, PngChunk("IDAT", kText)));
    // The capital first letter marks a chunk as critical, so a reader that does not know it must
    // refuse the file; with a lower-case one it could skip the chunk.
    broken.push_back(WithChunkAfterHeader(png, PngChunk("CRIT", kText)));
    return broken;
}

TEST(PngDamage, EveryBrokenFileIsRefusedCleanly) {
    const std::vector<std::vector<BYTE>> broken = BrokenFiles();
    // Guards the test itself: if BrokenFiles came out short, the loop would pass with little
    // checked.
    EXPECT_GE(broken.size(), 100u);
    for (std::size_t i = 0; i < broken.size(); ++i) {
        DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(broken[i], {});
        ASSERT_FALSE(bitmap.HasValue()) << "file " << i << " decoded";
        // A flipped bit may make the picture too large instead.
        EXPECT_TRUE(bitmap.Error().code == ERROR_BAD_FORMAT ||
                    bitmap.Error().code == ERROR_NOT_SUPPORTED ||
                    bitmap.Error().code == ERROR_NOT_ENOUGH_MEMORY)
            << "file " << i << ": " << bitmap.Error().code << " " << bitmap.Error().message;
    }
}

}  // namespace
}  // namespace gdi::test
