// SavePictureFileA: each format read back by a reader that is not the writer's, the extension's
// say over the format, and a target that keeps its old bytes through every failure, whether made
// on purpose through the save calls or met for real. Also the RGBA PNGs the icon tool writes.
#include <gtest/gtest.h>
#include <spng.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/picture/atomic_file.h"
#include "platform/gdi/picture/png_writer.h"
#include "platform/gdi/picture/save_calls.h"
#include "tests/gdi/picture_builder.h"
#include "tests/gdi/save_calls_override.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"

namespace gdi::test {
namespace {

namespace fs = std::filesystem;
using test_support::ReadBytes;
using test_support::Snapshot;
using test_support::TakeSnapshot;
using test_support::WriteBytes;

using Colour = COLORREF (*)(int x, int y);

// Every channel tells the coordinates apart, and the channels differ from each other, so that a
// swapped channel, row or column shows.
COLORREF Pattern(int x, int y) {
    // The casts wrap at 256, so red at (7, 0) is 259 - 256 = 3. Swapped axes show in red and
    // green: (1, 0) gives 37, 3, 29 and (0, 1) gives 1, 53, 29.
    return RGB(static_cast<BYTE>(x * 37 + y), static_cast<BYTE>(y * 53 + x * 3),
               static_cast<BYTE>((x ^ y) * 29));
}

// Gentle enough (up to 64 x 64) for JPEG to keep within a few steps.
COLORREF Smooth(int x, int y) {
    // Within 64 x 64 no channel wraps: red ends at 40 + 126 = 166, green at 60 + 189 = 249 and
    // blue at 200 - 126 = 74. A larger picture would wrap green from 255 to 0, a hard edge that
    // JPEG would blur beyond the tolerance.
    return RGB(static_cast<BYTE>(40 + x * 2), static_cast<BYTE>(60 + y * 3),
               static_cast<BYTE>(200 - x - y));
}

// The caller owns the bitmap and passes the raw pointer to SavePictureFileA as the HBITMAP, so the
// returned pointer has to outlive the save.
std::unique_ptr<Bitmap> Picture(int width, int height, Colour colour = Pattern) {
    auto bitmap = std::make_unique<Bitmap>(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bitmap->Row(y)[x] = colour(x, y);
        }
    }
    return bitmap;
}

// The common result of the three readers, which lets a RoundTripCase hold whichever one fits its
// format. Check `error` first: a failed read has size 0 x 0 and no pixels to index.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // top row first
    std::string error;             // why the file was not read; empty when it was
};

Decoded Unread(std::string error) {
    return {0, 0, {}, std::move(error)};
}

// Goes through the decoder for BMP files, so this round trip also depends on DecodeBmpFile being
// right. `read` refers to the picture `bitmap` owns and must not be used after this function.
Decoded ReadBmp(std::span<const BYTE> file) {
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodeBmpFile(file);
    if (!bitmap.HasValue()) {
        return Unread(bitmap.Error().message);
    }
    const Bitmap& read = *bitmap.Value();
    return {static_cast<int>(read.width), static_cast<int>(read.height), Pixels(read), ""};
}

// Keeps the header next to the samples because decoding converts them to the format asked for;
// what the file really stores can be learnt from the header alone.
struct PngSamples {
    spng_ihdr header{};
    std::vector<BYTE> samples;  // rows top first, in the format asked for
    std::string error;          // why the file was not read; empty when it was
};

// libspng's own decode.
PngSamples DecodePng(std::span<const BYTE> file, spng_format format) {
    // The context is freed by spng_ctx_free on every way out, including the early return below.
    const std::unique_ptr<spng_ctx, void (*)(spng_ctx*)> context(spng_ctx_new(0), spng_ctx_free);
    PngSamples png;
    std::size_t size = 0;
    // The order matters: libspng needs the buffer before it can read the header, and the header
    // before it can work out the decoded size. The first failure stops the chain, so `size` is
    // used only after all three calls succeeded.
    if (spng_set_png_buffer(context.get(), file.data(), file.size()) != 0 ||
        spng_get_ihdr(context.get(), &png.header) != 0 ||
        spng_decoded_image_size(context.get(), format, &size) != 0) {
        png.error = "not a PNG file";
        return png;
    }
    png.samples.resize(size);
    if (spng_decode_image(context.get(), png.samples.data(), size, format, 0) != 0) {
        png.error = "the image data does not decode";
    }
    return png;
}

// After checking that the file is what SavePictureFileA promises.
Decoded ReadPng(std::span<const BYTE> file) {
    const PngSamples png = DecodePng(file, SPNG_FMT_RGB8);
    if (!png.error.empty()) {
        return Unread(png.error);
    }
    // Asking for RGB8 makes libspng convert other colour types as well, so a file with a palette
    // or with alpha would give plausible samples. The header check is what turns such a file down.
    if (png.header.bit_depth != 8 || png.header.color_type != SPNG_COLOR_TYPE_TRUECOLOR ||
        png.header.interlace_method != SPNG_INTERLACE_NONE) {
        return Unread("not 8-bit RGB without interlace");
    }
    Decoded decoded{
        static_cast<int>(png.header.width), static_cast<int>(png.header.height), {}, ""};
    const std::vector<BYTE>& rgb = png.samples;
    // Three bytes make one pixel. The bound i + 2 keeps the last read inside the vector, and with
    // no samples the loop does not run.
    for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
        decoded.pixels.push_back(RGB(rgb[i], rgb[i + 1], rgb[i + 2]));
    }
    return decoded;
}

// TurboJPEG's own decode, after checking that no colour plane was subsampled.
Decoded ReadJpeg(std::span<const BYTE> file) {
    // A tjhandle is a plain void pointer, hence the unique_ptr to void with tjDestroy as its
    // deleter.
    const std::unique_ptr<void, int (*)(tjhandle)> decompressor(tjInitDecompress(), tjDestroy);
    Decoded decoded;
    int subsampling = -1;
    int colourspace = -1;
    // The header has to be read first, since its width and height set the size of the buffer the
    // pixels are decoded into.
    if (tjDecompressHeader3(decompressor.get(), file.data(), file.size(), &decoded.width,
                            &decoded.height, &subsampling, &colourspace) != 0) {
        return Unread("not a JPEG file");
    }
    // With 4:4:4 each pixel has its own colour samples. Any other layout shares them between
    // neighbours, and the message then carries TurboJPEG's number for the layout found.
    if (subsampling != TJSAMP_444) {
        return Unread("subsampled: " + std::to_string(subsampling));
    }
    decoded.pixels.resize(static_cast<std::size_t>(decoded.width) * decoded.height);
    // RGBX writes red, green, blue and a filler byte, which on a little-endian machine is how a
    // COLORREF lies in memory, so the pixels can be decoded in place. The pitch of 0 means rows
    // without gaps, and without the bottom-up flag the top row comes first.
    if (tjDecompress2(decompressor.get(), file.data(), file.size(),
                      reinterpret_cast<unsigned char*>(decoded.pixels.data()), decoded.width, 0,
                      decoded.height, TJPF_RGBX, 0) != 0) {
        return Unread(tjGetErrorStr2(decompressor.get()));
    }
    // TurboJPEG leaves the filler byte undefined. Clearing it gives each pixel the form that RGB()
    // produces, with a zero top byte.
    for (COLORREF& pixel : decoded.pixels) {
        pixel &= 0x00FFFFFF;
    }
    return decoded;
}

// The channels are bytes that are promoted to int before the subtraction, so a negative difference
// survives until abs. RGB(10, 20, 30) against RGB(12, 15, 30) differs by 2, 5 and 0, which gives
// 5. The top byte of the two values is ignored.
int ChannelDifference(COLORREF a, COLORREF b) {
    return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                     std::abs(GetBValue(a) - GetBValue(b))});
}

// Starts like none of the three formats, so a file that still holds exactly these bytes was not
// replaced by a picture.
const std::vector<BYTE> kOldBytes = {'o', 'l', 'd'};

// GoogleTest builds a new fixture for each test, so each starts with its own scratch folder and
// may expect to find nothing in it. TearDown runs before the fixture, and with it folder_, is
// destroyed.
class SavePictureFile : public testing::Test {
protected:
    // Read-only folders made by a test would keep the scratch folder from being removed.
    void TearDown() override {
        // The iterator enters a folder on its next step, after the body has run for it, so a
        // folder gets its owner's permissions back before its contents are visited.
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder_.Path())) {
            // is_directory follows symbolic links, and so would the change of permissions; leaving
            // links out keeps the change inside the scratch folder.
            if (entry.is_directory() && !entry.is_symlink()) {
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add);
            }
        }
    }

    // Returns a temporary, so Path(name).c_str() is valid only until the end of the statement it
    // stands in. That is enough for a call, but not for a pointer that is stored.
    fs::path Path(const std::string& name) const { return folder_ / name; }

    test_support::ScratchFolder folder_{"save_picture_file"};
};

// ---- Each format, read back ----------------------------------------------------------------

struct RoundTripCase : test_support::NamedRow {
    // A name inside the scratch folder; its extension chooses the writer, so it must agree with
    // `read`.
    std::string file;
    int width;
    int height;
    Colour colour;
    Decoded (*read)(std::span<const BYTE> file);
    // 0 for BMP and PNG, which must come back exactly; the JPEG rows allow 8 because that format
    // loses detail.
    int tolerance;  // the largest difference in any channel of any pixel
};

// Adds the parameter through WithParamInterface because SavePictureFile already derives from
// testing::Test; TestWithParam would bring in that base a second time.
class SavePictureRoundTrip : public SavePictureFile,
                             public testing::WithParamInterface<RoundTripCase> {};

// Saves, reads the file back and looks for the one worst pixel, so that a broken format gives a
// single message with a position instead of one failure per pixel.
TEST_P(SavePictureRoundTrip, ReadsBackTheSamePicture) {
    const RoundTripCase& row = GetParam();
    const std::unique_ptr<Bitmap> picture = Picture(row.width, row.height, row.colour);
    ASSERT_TRUE(SavePictureFileA(picture.get(), Path(row.file).c_str())) << GetLastError();

    const Decoded read = row.read(ReadBytes(Path(row.file)));
    ASSERT_EQ(read.error, "");
    // The sizes are asserted, not just expected, because the loop indexes `read.pixels` by the
    // expected width and height; a smaller picture would be read past its end.
    ASSERT_EQ(read.width, row.width);
    ASSERT_EQ(read.height, row.height);
    int largest = 0;
    std::string where = "nowhere";
    for (int y = 0; y < row.height; ++y) {
        for (int x = 0; x < row.width; ++x) {
            const int difference = ChannelDifference(
                read.pixels[static_cast<std::size_t>(y * row.width + x)], picture->Row(y)[x]);
            // Only a strictly larger difference replaces the position, so the first of several
            // equally bad pixels is reported, in rows from the top. An exact copy leaves
            // "nowhere".
            if (difference > largest) {
                largest = difference;
                where = std::to_string(x) + ", " + std::to_string(y);
            }
        }
    }
    EXPECT_LE(largest, row.tolerance) << "the largest difference is at " << where;
    EXPECT_EQ(TakeSnapshot(folder_.Path()).size(), 1u) << "only the picture, no temporary file";
}

// BMP rows are padded to four bytes: widths 1, 2, 3 and 5 each leave a different padding.
INSTANTIATE_TEST_SUITE_P(
    Formats, SavePictureRoundTrip,
    testing::Values(RoundTripCase{{"bmp_width_1"}, "a.bmp", 1, 3, Pattern, ReadBmp, 0},
                    RoundTripCase{{"bmp_width_2"}, "a.bmp", 2, 3, Pattern, ReadBmp, 0},
                    RoundTripCase{{"bmp_width_3"}, "a.bmp", 3, 3, Pattern, ReadBmp, 0},
                    RoundTripCase{{"bmp_width_5"}, "a.bmp", 5, 3, Pattern, ReadBmp, 0},
                    RoundTripCase{{"bmp_many_chunks"}, "a.bmp", 301, 997, Pattern, ReadBmp, 0},
                    RoundTripCase{{"png_one_pixel"}, "a.png", 1, 1, Pattern, ReadPng, 0},
                    RoundTripCase{{"png_odd_size"}, "a.png", 5, 3, Pattern, ReadPng, 0},
                    RoundTripCase{{"png_larger"}, "a.png", 301, 97, Pattern, ReadPng, 0},
                    RoundTripCase{{"jpeg_smooth"}, "a.jpg", 64, 48, Smooth, ReadJpeg, 8},
                    RoundTripCase{{"jpeg_odd_size"}, "a.jpeg", 17, 9, Smooth, ReadJpeg, 8}),
    test_support::kRowName);

// Every byte of a small file: the headers, the bottom row first, and zeros as padding.
TEST_F(SavePictureFile, WritesABottomUp24BitBitmapFile) {
    // Numbers the pixels row by row and gives each three bytes of its own, so 1 to 18 each occur
    // once and a misplaced byte can be traced. The pixel (0, 1) gets 1 + 3 * 3 = 10, 11 and 12,
    // which the file holds as 12, 11, 10.
    const std::unique_ptr<Bitmap> picture = Picture(3, 2, [](int x, int y) {
        const auto first = static_cast<BYTE>(1 + 3 * (x + 3 * y));
        return RGB(first, static_cast<BYTE>(first + 1), static_cast<BYTE>(first + 2));
    });
    ASSERT_TRUE(SavePictureFileA(picture.get(), Path("a.bmp").c_str())) << GetLastError();
    // A row takes 3 * 3 = 9 bytes and is padded to 12, so the image size is 24. The headers take
    // 14 + 40 = 54 bytes, which is the pixel offset, and 54 + 24 = 78 is the file size.
    const std::vector<BYTE> expected = {
        'B', 'M', 78, 0,  0,  0,  0,  0,  0,  0, 54, 0, 0, 0,  // file header: size, pixel offset
        40,  0,   0,  0,                                       // info header size
        3,   0,   0,  0,  2,  0,  0,  0,                       // 3 x 2, bottom row first
        1,   0,   24, 0,                                       // planes, bit count
        0,   0,   0,  0,  24, 0,  0,  0,                       // BI_RGB, image size
        0,   0,   0,  0,  0,  0,  0,  0,  0,  0, 0,  0, 0, 0, 0, 0,  // resolution, colours
        12,  11,  10, 15, 14, 13, 18, 17, 16, 0, 0,  0,              // the bottom row, blue first
        3,   2,   1,  6,  5,  4,  9,  8,  7,  0, 0,  0};             // the top row
    EXPECT_EQ(ReadBytes(Path("a.bmp")), expected);
}

// ---- The extension chooses the format ------------------------------------------------------

struct ExtensionCase : test_support::NamedRow {
    std::string file;
    // The first bytes the file must have; they tell which writer ran, whatever the file is called.
    std::vector<BYTE> signature;
};

class SavePictureExtension : public SavePictureFile,
                             public testing::WithParamInterface<ExtensionCase> {};

TEST_P(SavePictureExtension, ChoosesTheFormatInAnyCase) {
    const std::unique_ptr<Bitmap> picture = Picture(4, 4);
    ASSERT_TRUE(SavePictureFileA(picture.get(), Path(GetParam().file).c_str())) << GetLastError();
    std::vector<BYTE> start = ReadBytes(Path(GetParam().file));
    // Cuts the file down to the length of the signature. The minimum keeps resize from padding a
    // shorter file with zeros; such a file stays short and so compares unequal.
    start.resize(std::min(start.size(), GetParam().signature.size()));
    EXPECT_EQ(start, GetParam().signature);
}

const std::vector<BYTE> kBmpSignature = {'B', 'M'};
const std::vector<BYTE> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// The start-of-image marker and the 0xFF that opens the next marker, whose second byte is left out
// because it depends on the kind of JPEG.
const std::vector<BYTE> kJpegSignature = {0xFF, 0xD8, 0xFF};

// In dots_before the name holds two known extensions, and the last one must win: a.png.bmp is a
// BMP file.
INSTANTIATE_TEST_SUITE_P(Names, SavePictureExtension,
                         testing::Values(ExtensionCase{{"upper_bmp"}, "A.BMP", kBmpSignature},
                                         ExtensionCase{{"mixed_png"}, "a.PnG", kPngSignature},
                                         ExtensionCase{{"upper_jpg"}, "a.JPG", kJpegSignature},
                                         ExtensionCase{{"mixed_jpeg"}, "a.JpEg", kJpegSignature},
                                         ExtensionCase{
                                             {"dots_before"}, "a.png.bmp", kBmpSignature}),
                         test_support::kRowName);

struct RefusedNameCase : test_support::NamedRow {
    std::string file;
};

class SavePictureRefusedName : public SavePictureFile,
                               public testing::WithParamInterface<RefusedNameCase> {};

// An unknown extension must be noticed before the output is opened: the folder has to stay empty,
// without so much as a leftover temporary file.
TEST_P(SavePictureRefusedName, FailsBeforeWritingAnything) {
    const std::unique_ptr<Bitmap> picture = Picture(4, 4);
    EXPECT_FALSE(SavePictureFileA(picture.get(), Path(GetParam().file).c_str()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(TakeSnapshot(folder_.Path()), Snapshot{});
}

// The extension must match as a whole, so both "jp" and "pngx" are refused. The dot that starts
// ".png" makes a hidden file, not an extension, and "a.png/" ends in a separator, which leaves no
// file name at all.
INSTANTIATE_TEST_SUITE_P(Names, SavePictureRefusedName,
                         testing::Values(RefusedNameCase{{"other_format"}, "a.gif"},
                                         RefusedNameCase{{"no_extension"}, "bmp"},
                                         RefusedNameCase{{"another_after"}, "a.bmp.txt"},
                                         RefusedNameCase{{"cut_short"}, "a.jp"},
                                         RefusedNameCase{{"longer"}, "a.pngx"},
                                         RefusedNameCase{{"hidden_file"}, ".png"},
                                         RefusedNameCase{{"folder_name"}, "a.png/"}),
                         test_support::kRowName);

// Each row spoils one argument and keeps the other usable, so a refusal can only come from the
// argument the row names. They all share the error for a bad parameter, unlike an unknown
// extension.
TEST_F(SavePictureFile, RefusesWhatIsNoPictureToSave) {
    const std::unique_ptr<Bitmap> picture = Picture(2, 2);
    const auto noColumns = std::make_unique<Bitmap>(0, 2);
    const auto noRows = std::make_unique<Bitmap>(2, 0);
    const auto oneBit = std::make_unique<Bitmap>(2, 2, 1);
    // Gives the refused saves an existing target, so that one that opened or emptied the file
    // before checking its arguments would show.
    WriteBytes(Path("a.bmp"), kOldBytes);
    // The table below stores bare pointers, so the text has to live in a variable until the loop
    // is over.
    const std::string path = Path("a.bmp").string();
    const struct {
        const char* name;
        HBITMAP bitmap;
        const char* path;
    } cases[] = {
        {"null bitmap", nullptr, path.c_str()},  {"no columns", noColumns.get(), path.c_str()},
        {"no rows", noRows.get(), path.c_str()}, {"one bit a pixel", oneBit.get(), path.c_str()},
        {"null path", picture.get(), nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // All rows expect the same code. Without the reset, a save that failed without setting an
        // error would pass on the code left by the row before.
        SetLastError(ERROR_SUCCESS);
        EXPECT_FALSE(SavePictureFileA(row.bitmap, row.path));
        EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
        EXPECT_EQ(ReadBytes(Path("a.bmp")), kOldBytes);
    }
}

// JPEG stores width and height in 16 bits, so 65535 is the most it can hold and 70000 does not
// fit. The refusal uses the same code as an unknown extension and must leave no partial file.
TEST_F(SavePictureFile, RefusesAJpegWiderThanTheFormatAllows) {
    const auto wide = std::make_unique<Bitmap>(70000, 1);
    std::fill_n(wide->pixels.get(), 70000, RGB(1, 2, 3));
    EXPECT_FALSE(SavePictureFileA(wide.get(), Path("a.jpg").c_str()));
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(TakeSnapshot(folder_.Path()), Snapshot{});
}

// ---- RGBA, for the icon tool ---------------------------------------------------------------

TEST_F(SavePictureFile, WritesAnRgbaPngWithItsAlpha) {
    // The alpha values cover both ends, their neighbours and the middle. The first pixel is red
    // with alpha 0: a writer that multiplied colour by alpha would turn its 255 into 0, and the
    // comparison would fail.
    const std::vector<BYTE> rgba = {
        255, 0,  0,  0,   0,  255, 0,  1,   0,   0,   255, 128,  // top row
        10,  20, 30, 254, 40, 50,  60, 255, 200, 100, 50,  255,  // bottom row
    };
    {
        // The block ends the life of `file` before the result is read. WriteRgbaPng is given the
        // file and reports nothing here itself; Commit and Error tell whether the writing worked.
        AtomicFile file(Path("icon.png").c_str());
        WriteRgbaPng(3, 2, rgba, file);
        ASSERT_TRUE(file.Commit()) << file.Error();
    }
    // RGBA8 is also the layout of the input, so the samples can be compared byte for byte. The
    // checks of depth and colour type show that the file stores it that way, not that libspng
    // added the alpha.
    const PngSamples png = DecodePng(ReadBytes(Path("icon.png")), SPNG_FMT_RGBA8);
    ASSERT_EQ(png.error, "");
    EXPECT_EQ(png.header.width, 3u);
    EXPECT_EQ(png.header.height, 2u);
    EXPECT_EQ(png.header.bit_depth, 8);
    EXPECT_EQ(png.header.color_type, SPNG_COLOR_TYPE_TRUECOLOR_ALPHA);
    EXPECT_EQ(png.samples, rgba);
}

// A 2 x 2 picture needs 2 * 2 * 4 = 16 bytes, which 12, 17 and 20 miss. The last two rows do match
// by multiplication, 0 * 5 * 4 = 0 and -1 * -4 * 4 = 16, so comparing the byte count is not
// enough: each size must be positive by itself.
TEST_F(SavePictureFile, RefusesRgbaPixelsThatDoNotMatchTheSize) {
    const struct {
        const char* name;
        std::ptrdiff_t width;
        std::ptrdiff_t height;
        std::size_t bytes;
    } cases[] = {
        {"a pixel short", 2, 2, 12}, {"a pixel over", 2, 2, 20},     {"a byte over", 2, 2, 17},
        {"no columns", 0, 5, 0},     {"negative sizes", -1, -4, 16},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        AtomicFile file(Path("icon.png").c_str());
        WriteRgbaPng(row.width, row.height, std::vector<BYTE>(row.bytes, 255), file);
        // The error found by WriteRgbaPng has to stay with the file, so that Commit refuses to put
        // it in place and Error still gives the reason.
        EXPECT_FALSE(file.Commit());
        EXPECT_EQ(file.Error(), ERROR_INVALID_PARAMETER);
        // `file` is still alive here, so the folder must be empty even before its destructor has
        // had a chance to clean up.
        EXPECT_EQ(TakeSnapshot(folder_.Path()), Snapshot{});
    }
}

// ---- What a replaced file keeps ------------------------------------------------------------

fs::perms PermissionsOf(const fs::path& path) {
    // Masks out the set-user-id, set-group-id and sticky bits, leaving the nine that the tests
    // compare.
    return fs::status(path).permissions() & fs::perms::all;
}

TEST_F(SavePictureFile, OverwritingKeepsThePermissionBits) {
    const std::unique_ptr<Bitmap> picture = Picture(5, 3);
    // With the common umask 022 a new file would get 0644. Neither mode equals that, so a save
    // that created the file afresh without copying the bits would be caught.
    for (const auto mode : {fs::perms(0640), fs::perms(0751)}) {
        SCOPED_TRACE(static_cast<int>(mode));
        // Puts the old bytes back in the second round too, where the file holds the picture saved
        // in the first.
        WriteBytes(Path("a.bmp"), kOldBytes);
        fs::permissions(Path("a.bmp"), mode);
        ASSERT_TRUE(SavePictureFileA(picture.get(), Path("a.bmp").c_str())) << GetLastError();
        EXPECT_EQ(PermissionsOf(Path("a.bmp")), mode);
        EXPECT_EQ(ReadBmp(ReadBytes(Path("a.bmp"))).pixels,
                  std::vector<COLORREF>(picture->pixels.get(), picture->pixels.get() + 15));
    }
}

// As any new file: 0666 less the umask, not the 0600 of a typical temporary file.
TEST_F(SavePictureFile, ANewFileGetsTheUmasksPermissions) {
    const std::unique_ptr<Bitmap> picture = Picture(2, 2);
    // 0666 without the bits of 0027 is 0640, and without those of 0002 it is 0664. The name
    // `umask` hides the system call inside the loop, which is why the calls are written ::umask.
    for (const auto& [umask, expected] : {std::pair{0027, 0640}, std::pair{0002, 0664}}) {
        SCOPED_TRACE(umask);
        // The umask belongs to the whole process. The result is kept in `saved` and the old umask
        // restored before the assertion, because a failing ASSERT returns at once and would leave
        // the changed umask to later tests.
        const mode_t previous = ::umask(static_cast<mode_t>(umask));
        const bool saved = SavePictureFileA(picture.get(), Path("new.png").c_str());
        ::umask(previous);
        ASSERT_TRUE(saved) << GetLastError();
        EXPECT_EQ(PermissionsOf(Path("new.png")), fs::perms(expected));
        // The next round needs a name that is free; otherwise the save would be an overwrite and
        // keep the permissions of this round.
        fs::remove(Path("new.png"));
    }
}

TEST_F(SavePictureFile, ASymbolicLinkIsReplacedNotWrittenThrough) {
    WriteBytes(Path("real.bmp"), kOldBytes);
    // The target is relative and is looked up from the folder that holds the link, so it means the
    // real.bmp next to it.
    fs::create_symlink("real.bmp", Path("link.bmp"));
    const std::unique_ptr<Bitmap> picture = Picture(2, 2);
    ASSERT_TRUE(SavePictureFileA(picture.get(), Path("link.bmp").c_str())) << GetLastError();
    // Renaming a file onto a link replaces the link itself. The new picture therefore stands under
    // the link's name, while the file it pointed to keeps its bytes.
    EXPECT_FALSE(fs::is_symlink(Path("link.bmp")));
    EXPECT_EQ(ReadBmp(ReadBytes(Path("link.bmp"))).error, "");
    EXPECT_EQ(ReadBytes(Path("real.bmp")), kOldBytes);
}

// ---- Failures made through the save calls --------------------------------------------------

std::size_t roomLeft = 0;

// A disk that takes `roomLeft` more bytes, a part of a write at a time, and is then full.
ssize_t FillingWrite(int descriptor, const void* bytes, std::size_t count) {
    if (roomLeft == 0) {
        errno = ENOSPC;
        return -1;
    }
    // With 50000 bytes left, a write of 60000 takes 50000 and returns that short count. The caller
    // has to offer the rest again, and that call then fails with ENOSPC.
    const std::size_t taken = std::min(count, roomLeft);
    roomLeft -= taken;
    return ::write(descriptor, bytes, taken);
}

struct CallFailureCase : test_support::NamedRow {
    std::string file;
    // Changes the table behind SaveCalls(), so it must run while a SaveCallsOverride is alive to
    // undo it. A lambda without captures converts to this plain pointer.
    void (*breakCall)();
    DWORD expected;
};

class SavePictureCallFailure : public SavePictureFile,
                               public testing::WithParamInterface<CallFailureCase> {};

// The old file and the folder must look as before, whichever call fails. As a BMP the picture
// takes 54 + 200 * 900 = 180054 bytes, far more than the 50000 that bmp_disk_fills_midway has room
// for.
TEST_P(SavePictureCallFailure, LeavesTheOldFileAndNothingElse) {
    const std::unique_ptr<Bitmap> picture = Picture(300, 200);
    WriteBytes(Path(GetParam().file), kOldBytes);
    const Snapshot before = TakeSnapshot(folder_.Path());
    {
        // Has to come before breakCall: it copies the table as it is now, and a copy taken
        // afterwards would bring the failing call back for the tests that follow.
        SaveCallsOverride calls;
        GetParam().breakCall();
        EXPECT_FALSE(SavePictureFileA(picture.get(), Path(GetParam().file).c_str()));
    }
    EXPECT_EQ(GetLastError(), GetParam().expected);
    EXPECT_EQ(TakeSnapshot(folder_.Path()), before);
}

// The rows cover three stages: writing, flushing and renaming. One errno gives the same code at
// each stage where it is tried: EIO is a write fault from write and from fsync, and ENOSPC a full
// disk from both. By the time a rename fails the new bytes have been written, so that temporary
// file must be removed.
INSTANTIATE_TEST_SUITE_P(
    Calls, SavePictureCallFailure,
    testing::Values(CallFailureCase{{"bmp_write_disk_full"},
                                    "a.bmp",
                                    [] { SaveCalls().write = FailingWrite<ENOSPC>; },
                                    ERROR_DISK_FULL},
                    CallFailureCase{{"bmp_write_over_quota"},
                                    "a.bmp",
                                    [] { SaveCalls().write = FailingWrite<EDQUOT>; },
                                    ERROR_DISK_FULL},
                    CallFailureCase{{"bmp_disk_fills_midway"},
                                    "a.bmp",
                                    [] {
                                        // Set in the row because FillingWrite uses the room up; a
                                        // value left by an earlier case would move the point of
                                        // failure.
                                        roomLeft = 50000;
                                        SaveCalls().write = FillingWrite;
                                    },
                                    ERROR_DISK_FULL},
                    CallFailureCase{{"png_disk_fills_midway"},
                                    "a.png",
                                    [] {
                                        // A PNG is compressed and so needs a tighter limit than
                                        // the BMP. This must stay below the size of the finished
                                        // file, or the save would succeed.
                                        roomLeft = 2000;
                                        SaveCalls().write = FillingWrite;
                                    },
                                    ERROR_DISK_FULL},
                    CallFailureCase{{"jpeg_write_device_fails"},
                                    "a.jpg",
                                    [] { SaveCalls().write = FailingWrite<EIO>; },
                                    ERROR_WRITE_FAULT},
                    CallFailureCase{{"png_write_no_memory"},
                                    "a.png",
                                    [] { SaveCalls().write = FailingWrite<ENOMEM>; },
                                    ERROR_NOT_ENOUGH_MEMORY},
                    CallFailureCase{{"bmp_fsync_device_fails"},
                                    "a.bmp",
                                    [] { SaveCalls().fsync = FailingFsync<EIO>; },
                                    ERROR_WRITE_FAULT},
                    CallFailureCase{{"png_fsync_disk_full"},
                                    "a.png",
                                    [] { SaveCalls().fsync = FailingFsync<ENOSPC>; },
                                    ERROR_DISK_FULL},
                    CallFailureCase{{"bmp_rename_denied"},
                                    "a.bmp",
                                    [] { SaveCalls().rename = FailingRename<EACCES>; },
                                    ERROR_ACCESS_DENIED},
                    CallFailureCase{{"jpeg_rename_read_only_system"},
                                    "a.jpg",
                                    [] { SaveCalls().rename = FailingRename<EROFS>; },
                                    ERROR_WRITE_PROTECT},
                    CallFailureCase{{"png_rename_folder_appeared"},
                                    "a.png",
                                    [] { SaveCalls().rename = FailingRename<EISDIR>; },
                                    ERROR_DIRECTORY}),
    test_support::kRowName);

// Counts the calls of HesitantWrite in one round. The test sets it back to 0 at the end of each
// round, so every format begins with an interrupted call.
int writeCalls = 0;

// Every other call is interrupted before it writes; the others write 1000 bytes at most.
ssize_t HesitantWrite(int descriptor, const void* bytes, std::size_t count) {
    // The count goes up first, so calls 1, 3, 5 and so on are interrupted and the even ones write.
    // A caller that gives up on EINTR would fail at its very first write.
    if (++writeCalls % 2 == 1) {
        errno = EINTR;
        return -1;
    }
    return ::write(descriptor, bytes, std::min<std::size_t>(count, 1000));
}

// A short write must continue after the bytes taken, and an interrupted one must repeat the same
// bytes. Bytes lost or written twice would make the file differ from the one saved through the
// system's calls.
TEST_F(SavePictureFile, ShortAndInterruptedWritesMakeTheSameFile) {
    const std::unique_ptr<Bitmap> picture = Picture(300, 200);
    for (const std::string extension : {".bmp", ".png", ".jpg"}) {
        SCOPED_TRACE(extension);
        ASSERT_TRUE(SavePictureFileA(picture.get(), Path("plain" + extension).c_str()));
        {
            SaveCallsOverride calls;
            SaveCalls().write = HesitantWrite;
            ASSERT_TRUE(SavePictureFileA(picture.get(), Path("hesitant" + extension).c_str()))
                << GetLastError();
        }
        // Shows that the replacement was really used and the file written in many pieces; without
        // it the comparison could pass on a save that never met a short write.
        EXPECT_GT(writeCalls, 20);
        EXPECT_EQ(ReadBytes(Path("hesitant" + extension)), ReadBytes(Path("plain" + extension)));
        writeCalls = 0;
    }
}

// Flushing the folder only makes the rename durable; by then the new file is in place.
int FsyncFilesOnly(int descriptor) {
    struct stat status {};
    // Only folders are refused. Files are really flushed, since an fsync that fails on the file
    // itself must make the save fail, as bmp_fsync_device_fails expects.
    if (::fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode)) {
        errno = EINVAL;
        return -1;
    }
    return ::fsync(descriptor);
}

TEST_F(SavePictureFile, AFolderThatCannotBeFlushedStillSaves) {
    const std::unique_ptr<Bitmap> picture = Picture(3, 3);
    SaveCallsOverride calls;
    SaveCalls().fsync = FsyncFilesOnly;
    ASSERT_TRUE(SavePictureFileA(picture.get(), Path("a.bmp").c_str())) << GetLastError();
    EXPECT_EQ(ReadBmp(ReadBytes(Path("a.bmp"))).error, "");
}

// ---- Failures met for real -----------------------------------------------------------------

// Root may write where permission bits say no, so as root the permission cases run with the
// file-system identity of an ordinary user, which is what the kernel checks them against.
class AsOrdinaryUser {
public:
    // On Linux, moving the file-system user from 0 to another id also takes away the capabilities
    // that let root pass permission checks. When the tests are not run as root nothing changes, as
    // permission bits already apply.
    AsOrdinaryUser() {
        if (root_) {
            ::setfsgid(kNobody);
            ::setfsuid(kNobody);
        }
    }
    // Moving back to user 0 restores those capabilities, so the checks and the clean-up after the
    // scope run as root again.
    ~AsOrdinaryUser() {
        if (root_) {
            ::setfsuid(0);
            ::setfsgid(0);
        }
    }
    // A copy would switch the identity back when it was destroyed, while the first object was
    // still meant to be in force.
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    // Read once, before the constructor's body runs, so that the destructor undoes exactly what
    // the constructor did. setfsuid leaves the effective user id alone.
    const bool root_ = ::geteuid() == 0;
};

struct RealFailureCase : test_support::NamedRow {
    // Makes what the case needs in `folder` and returns the path to save to.
    fs::path (*prepare)(const fs::path& folder);
    DWORD expected;
};

// A scratch folder anyone may write, as its owner may: a case then fails for its own reason,
// not because the ordinary user root became may not write the folder.
class OpenScratchFolder : public SavePictureFile {
protected:
    // When the tests run as root, root owns the scratch folder, and the ordinary user can write
    // there only through the bits for others.
    void SetUp() override { fs::permissions(folder_.Path(), fs::perms::all); }
};

// The control for the cases below: if this save failed, their failures would say nothing about the
// obstacle each of them sets up.
TEST_F(OpenScratchFolder, AnOrdinaryUserMaySaveThere) {
    const std::unique_ptr<Bitmap> picture = Picture(3, 2);
    AsOrdinaryUser user;
    EXPECT_TRUE(SavePictureFileA(picture.get(), Path("a.bmp").c_str())) << GetLastError();
}

class SavePictureRealFailure : public OpenScratchFolder,
                               public testing::WithParamInterface<RealFailureCase> {};

TEST_P(SavePictureRealFailure, LeavesEverythingAsItWas) {
    const std::unique_ptr<Bitmap> picture = Picture(30, 20);
    // Runs before AsOrdinaryUser, so it can create what it likes, and before the snapshot, so that
    // what it made counts as part of the state to be kept.
    const fs::path path = GetParam().prepare(folder_.Path());
    const Snapshot before = TakeSnapshot(folder_.Path());
    {
        // Limited to the save: the snapshots before and after are both taken with the identity the
        // tests started with.
        AsOrdinaryUser user;
        EXPECT_FALSE(SavePictureFileA(picture.get(), path.c_str()));
    }
    EXPECT_EQ(GetLastError(), GetParam().expected);
    EXPECT_EQ(TakeSnapshot(folder_.Path()), before);
}

// The file has to be written before the folder loses its write permission. The path is returned
// whether or not a file is there, so a new file and an overwrite can share this set-up. TearDown
// gives the owner the write bit back.
fs::path LockedFolder(const fs::path& folder, bool withFile) {
    fs::create_directory(folder / "locked");
    if (withFile) {
        WriteBytes(folder / "locked" / "a.bmp", kOldBytes);
    }
    fs::permissions(folder / "locked", fs::perms(0555));
    return folder / "locked" / "a.bmp";
}

INSTANTIATE_TEST_SUITE_P(
    System, SavePictureRealFailure,
    testing::Values(
        RealFailureCase{{"missing_folder"},
                        [](const fs::path& folder) { return folder / "missing" / "a.bmp"; },
                        ERROR_PATH_NOT_FOUND},
        RealFailureCase{{"file_as_folder"},
                        [](const fs::path& folder) {
                            // A plain file stands where the path needs a folder. The expected code
                            // is the same as for a folder that is missing.
                            WriteBytes(folder / "plain", kOldBytes);
                            return folder / "plain" / "a.bmp";
                        },
                        ERROR_PATH_NOT_FOUND},
        RealFailureCase{{"folder_at_the_name"},
                        [](const fs::path& folder) {
                            fs::create_directory(folder / "a.bmp");
                            // The file inside makes the snapshot cover the folder's contents as
                            // well, so a save that cleared the folder out of its way would be
                            // noticed.
                            WriteBytes(folder / "a.bmp" / "inside", kOldBytes);
                            return folder / "a.bmp";
                        },
                        ERROR_DIRECTORY},
        RealFailureCase{
            {"name_too_long"},
            [](const fs::path& folder) { return folder / (std::string(300, 'n') + ".bmp"); },
            ERROR_FILENAME_EXCED_RANGE},
        RealFailureCase{{"pipe_at_the_name"},
                        [](const fs::path& folder) {
                            // EXPECT_EQ and not ASSERT_EQ, because a failing ASSERT returns
                            // without a value and this lambda has to return a path.
                            EXPECT_EQ(::mkfifo((folder / "a.bmp").c_str(), 0666), 0);
                            // Everybody may write to the pipe, so the refusal has to come from its
                            // not being a regular file and not from its permission bits.
                            fs::permissions(folder / "a.bmp", fs::perms(0666));  // past the umask
                            return folder / "a.bmp";
                        },
                        ERROR_ACCESS_DENIED},
        RealFailureCase{{"read_only_folder_new_file"},
                        [](const fs::path& folder) { return LockedFolder(folder, false); },
                        ERROR_ACCESS_DENIED},
        RealFailureCase{{"read_only_folder_old_file"},
                        [](const fs::path& folder) { return LockedFolder(folder, true); },
                        ERROR_ACCESS_DENIED},
        RealFailureCase{{"read_only_file"},
                        [](const fs::path& folder) {
                            WriteBytes(folder / "a.bmp", kOldBytes);
                            // The folder is open to everybody, and a rename asks only for write
                            // permission on the folder, so it would replace this file without
                            // complaint. The refusal therefore has to come from a check of the old
                            // file's own permissions.
                            fs::permissions(folder / "a.bmp", fs::perms(0444));
                            return folder / "a.bmp";
                        },
                        ERROR_ACCESS_DENIED}),
    test_support::kRowName);

}  // namespace
}  // namespace gdi::test
