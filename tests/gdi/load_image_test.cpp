// LoadImageA: what it accepts, the reasons it gives, and files read the way the program names
// them, relative to the working directory.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/gdi.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/support/named_row.h"

namespace gdi::test {
namespace {

// The request that every test here takes as its base; the parameterised cases each depart from it
// in one argument.
constexpr UINT kProgramFlags = LR_LOADFROMFILE | LR_DEFAULTSIZE;

// The stream closes as it goes out of scope, so the bytes are in the file before a test loads it.
// An existing file of that name is replaced.
void WriteFile(const std::filesystem::path& path, const std::vector<BYTE>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Colours that tell their coordinates, stored as 24-bit rows.
COLORREF Pattern(int x, int y) {
    // Each channel keeps the low eight bits, so coordinates wrap at 256: (700, 300) gives RGB(188,
    // 44, 144).
    return RGB(static_cast<BYTE>(x), static_cast<BYTE>(y), static_cast<BYTE>(x ^ y));
}

// Whether the file keeps the padding after its last stored row.
enum class LastRow { kPadded, kUnpadded };

// Lists the pixels top row first, so a loaded picture can be checked against Pattern at the same
// coordinates. The height must be above zero, since the stride is found by dividing by it.
std::vector<BYTE> PatternFile(LONG width, LONG height, LastRow lastRow = LastRow::kPadded) {
    std::vector<COLORREF> pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            pixels.push_back(Pattern(x, y));
        }
    }
    BmpLayout layout = Rgb24(width, height, pixels);
    if (lastRow == LastRow::kUnpadded) {
        const std::size_t stride = layout.pixels.size() / static_cast<std::size_t>(height);
        // Keeps all rows but the last at full stride. For 701 by 301, a row is 2103 bytes padded
        // to 2104, so 300 * 2104 + 2103 = 633303 bytes remain, one fewer than the padded file.
        layout.pixels.resize(static_cast<std::size_t>(height - 1) * stride +
                             static_cast<std::size_t>(width) * 3);
    }
    return BuildBmp(layout);
}

// Runs each test in a fresh folder of its own, as the working directory.
class LoadImageFile : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("load_image_test_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        std::filesystem::current_path(folder_);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, and restores the owner's rights on it because
        // removing entries needs write access to the folder.
        std::filesystem::current_path(previous_);
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all);
        std::filesystem::remove_all(folder_);
    }

    static HANDLE Load(const char* name) {
        // Clears the thread's last error, so a code read after the call cannot be left over from
        // an earlier one.
        SetLastError(ERROR_SUCCESS);
        return LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, kProgramFlags);
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path folder_;
};

TEST_F(LoadImageFile, ReadsANameRelativeToTheWorkingDirectory) {
    WriteFile("4.bmp", PatternFile(3, 2));
    const auto bitmap = static_cast<HBITMAP>(Load("4.bmp"));
    ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
    BITMAP info{};
    // GetObjectA returns the number of bytes it stored, so equality shows that the whole structure
    // was filled.
    ASSERT_EQ(GetObjectA(bitmap, sizeof info, &info), static_cast<int>(sizeof info));
    EXPECT_EQ(info.bmWidth, 3);
    EXPECT_EQ(info.bmHeight, 2);
    // The file holds 24 bits a pixel, but the loaded bitmap has 32.
    EXPECT_EQ(info.bmBitsPixel, 32);
    HDC surface = CreateCompatibleDC(nullptr);
    SelectObject(surface, bitmap);
    // The right end of the bottom row: a picture flipped either way would give another colour
    // here.
    EXPECT_EQ(GetPixel(surface, 2, 1), Pattern(2, 1));
    EXPECT_EQ(GetPixel(surface, 0, 0), Pattern(0, 0));
    // The device context goes first, because GDI does not delete a bitmap that is still selected
    // into one.
    DeleteDC(surface);
    EXPECT_TRUE(DeleteObject(bitmap));
}

TEST_F(LoadImageFile, GivesATopDownDibSectionWhoseRowsAreThePicture) {
    WriteFile("4.bmp", PatternFile(3, 2));
    const auto bitmap = static_cast<HBITMAP>(Load("4.bmp"));
    ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
    DIBSECTION section{};
    // The larger size asks for the DIBSECTION instead of the plain BITMAP.
    ASSERT_EQ(GetObjectA(bitmap, sizeof section, &section), static_cast<int>(sizeof section));
    // A negative height marks rows stored top first, so the second row starts one bmWidthBytes
    // after bmBits.
    EXPECT_EQ(section.dsBmih.biHeight, -2);
    ASSERT_NE(section.dsBm.bmBits, nullptr);
    const auto* rows = static_cast<const BYTE*>(section.dsBm.bmBits);
    const auto* secondRow = reinterpret_cast<const COLORREF*>(rows + section.dsBm.bmWidthBytes);
    EXPECT_EQ(secondRow[2], Pattern(2, 1));
    EXPECT_TRUE(DeleteObject(bitmap));
}

// Large pictures are read in blocks of rows; every block must land on its own rows, and the
// last block must not ask for the last row's padding, which a file may lack.
TEST_F(LoadImageFile, ReadsAPictureOfManyRowBlocks) {
    std::vector<COLORREF> expected;
    for (int y = 0; y < 301; ++y) {
        for (int x = 0; x < 701; ++x) {
            expected.push_back(Pattern(x, y));
        }
    }
    for (const LastRow lastRow : {LastRow::kPadded, LastRow::kUnpadded}) {
        SCOPED_TRACE(lastRow == LastRow::kPadded ? "padded" : "last row unpadded");
        WriteFile("large.bmp", PatternFile(701, 301, lastRow));
        const auto bitmap = static_cast<HBITMAP>(Load("large.bmp"));
        ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
        // Compares all 701 * 301 pixels in one run, which also requires the rows to lie in memory
        // without gaps.
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), bitmap->pixels.get()));
        EXPECT_TRUE(DeleteObject(bitmap));
    }
}

TEST_F(LoadImageFile, MissingFileIsNotFound) {
    EXPECT_EQ(Load("4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
    // A missing folder on the way gives the same code as a missing file.
    EXPECT_EQ(Load("no-such-folder/4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(LoadImageFile, DirectoryIsAFolder) {
    std::filesystem::create_directory("4.bmp");
    EXPECT_EQ(Load("4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DIRECTORY);
}

TEST_F(LoadImageFile, NamedPipeIsRefusedWithoutWaitingForAWriter) {
    // Opening a pipe for reading normally blocks until a writer comes. None does here, so a loader
    // that waited would hang the test.
    ASSERT_EQ(::mkfifo("4.bmp", 0600), 0);
    EXPECT_EQ(Load("4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_FILE_TYPE);
}

TEST_F(LoadImageFile, SymbolicLinksInALoopCannotBeResolved) {
    // The link names itself, so following it never reaches a file.
    std::filesystem::create_symlink("4.bmp", "4.bmp");
    EXPECT_EQ(Load("4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANT_RESOLVE_FILENAME);
}

TEST_F(LoadImageFile, NameTooLongIsOutOfRange) {
    // At 304 characters the name exceeds the 255 bytes that common file systems allow for one part
    // of a path.
    EXPECT_EQ(Load((std::string(300, 'a') + ".bmp").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
}

TEST_F(LoadImageFile, UnreadableFileIsAccessDenied) {
    WriteFile("4.bmp", PatternFile(1, 1));
    std::filesystem::permissions("4.bmp", std::filesystem::perms::none);
    // Some users, such as root, can read a file whatever its permission bits say, and then the
    // refusal cannot be provoked.
    if (std::ifstream("4.bmp").is_open()) {
        GTEST_SKIP() << "running with the right to read any file";
    }
    EXPECT_EQ(Load("4.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST_F(LoadImageFile, DecoderRefusalsKeepTheirReason) {
    // Starts with the BMP signature but ends before the file header is complete.
    WriteFile("damaged.bmp", {'B', 'M', 0, 0});
    BmpLayout jpeg;
    jpeg.compression = BI_JPEG;
    WriteFile("jpeg.bmp", BuildBmp(jpeg));
    BmpLayout huge;
    // With four bytes a pixel, 2^30 rows need 4 GiB for each column. Run-length coding lets a tiny
    // file declare that size, as its data may end the picture at once.
    huge.height = 1 << 30;
    huge.bitCount = 8;
    huge.compression = BI_RLE8;
    huge.palette = {RGB(0, 0, 0)};
    huge.pixels = {0, 1};
    WriteFile("huge.bmp", BuildBmp(huge));

    EXPECT_EQ(Load("damaged.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_BAD_FORMAT);
    EXPECT_EQ(Load("jpeg.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_SUPPORTED);
    EXPECT_EQ(Load("huge.bmp"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
}

// One request that must be refused. The base part comes first in the braces and holds the name
// shown for the row.
struct RequestCase : test_support::NamedRow {
    UINT type;
    int width;
    int height;
    UINT flags;
};

class LoadImageRequest : public LoadImageFile, public testing::WithParamInterface<RequestCase> {};

TEST_P(LoadImageRequest, OtherThanAFileBitmapAtItsOwnSizeIsInvalid) {
    // The file exists and is valid, so a refusal can come only from the arguments.
    WriteFile("4.bmp", PatternFile(1, 1));
    const RequestCase& request = GetParam();
    EXPECT_EQ(
        LoadImageA(nullptr, "4.bmp", request.type, request.width, request.height, request.flags),
        nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Each row changes one argument of the accepted request, so a failure points to the check that is
// missing.
INSTANTIATE_TEST_SUITE_P(
    LoadImageA, LoadImageRequest,
    testing::Values(RequestCase{{"IconType"}, 1, 0, 0, kProgramFlags},
                    RequestCase{{"CursorType"}, 2, 0, 0, kProgramFlags},
                    RequestCase{{"GivenWidth"}, IMAGE_BITMAP, 16, 0, kProgramFlags},
                    RequestCase{{"GivenHeight"}, IMAGE_BITMAP, 0, 16, kProgramFlags},
                    RequestCase{{"ResourceNotFile"}, IMAGE_BITMAP, 0, 0, LR_DEFAULTSIZE},
                    RequestCase{{"OtherFlag"}, IMAGE_BITMAP, 0, 0, kProgramFlags | 0x2000}),
    test_support::kRowName);

TEST_F(LoadImageFile, NullNameIsInvalid) {
    EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, kProgramFlags), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

// Zero width and height mean the picture's own size even without LR_DEFAULTSIZE.
TEST_F(LoadImageFile, FileFlagAloneIsEnough) {
    WriteFile("4.bmp", PatternFile(1, 1));
    const auto bitmap =
        static_cast<HBITMAP>(LoadImageA(nullptr, "4.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_TRUE(DeleteObject(bitmap));
}

}  // namespace
}  // namespace gdi::test
