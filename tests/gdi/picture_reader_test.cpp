// DecodePicture and LoadPictureFileA: the format told by the first bytes, the size check asked
// before any pixel and before any large allocation, and the reasons a file itself gives.
#include "platform/gdi/picture/picture_reader.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/dib/dib_decoder.h"
#include "platform/gdi/picture/jpeg_reader.h"
#include "platform/gdi/picture/png_reader.h"
#include "tests/gdi/bmp_builder.h"
#include "tests/gdi/picture_builder.h"
#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"

namespace gdi::test {
namespace {

namespace fs = std::filesystem;
using test_support::ScratchFolder;
using test_support::WriteBytes;

// No two pixels of a 5 x 3 picture are equal, so a mirrored or turned decode can't pass for the
// right one. Rows come top first, and the pixel at (4, 2) is RGB(200, 160, 120). The red cast
// wraps from a width of 7 on.
std::vector<COLORREF> Colours(int width, int height) {
    std::vector<COLORREF> colours;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            colours.push_back(RGB(static_cast<BYTE>(x * 50), static_cast<BYTE>(y * 80),
                                  static_cast<BYTE>(200 - x * 20)));
        }
    }
    return colours;
}

std::vector<BYTE> BmpFile() {
    return BuildBmp(Rgb24(5, 3, Colours(5, 3)));
}

std::vector<BYTE> PngFile() {
    return RgbPng(5, 3, Colours(5, 3));
}

// The EXIF segment is there even for orientation 1, which leaves the picture as stored; 5 to 8
// swap its sides. JPEG is lossy, so these pixels are compared with another decode of the same
// bytes and not with Colours(5, 3).
std::vector<BYTE> JpegFile(WORD orientation = 1) {
    return WithSegmentAfterStart(EncodeJpeg(5, 3, Colours(5, 3)), kApp1Marker,
                                 ExifPayload(orientation));
}

// ---- The format from the first bytes --------------------------------------------------------

using Decoder = DecodeResult<std::unique_ptr<Bitmap>> (*)(std::span<const BYTE>);

// The readers take different arguments, so each row wraps its own in a lambda of one shape. The
// lambdas must stay without captures, because Decoder is a plain function pointer.
struct DispatchCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
    Decoder decoder;
};

class PictureDispatch : public testing::TestWithParam<DispatchCase> {};

// The reference is the format's reader called directly, not the source colours, which lets the
// lossy JPEG be compared pixel for pixel like the other two.
TEST_P(PictureDispatch, GoesToItsFormatsReader) {
    DecodeResult<std::unique_ptr<Bitmap>> picture = DecodePicture(GetParam().bytes, {});
    DecodeResult<std::unique_ptr<Bitmap>> direct = GetParam().decoder(GetParam().bytes);
    ASSERT_TRUE(picture.HasValue()) << picture.Error().message;
    ASSERT_TRUE(direct.HasValue()) << direct.Error().message;
    EXPECT_EQ(Pixels(*picture.Value()), Pixels(*direct.Value()));
    EXPECT_TRUE(picture.Value()->dibSection);
}

INSTANTIATE_TEST_SUITE_P(
    Picture, PictureDispatch,
    testing::Values(
        DispatchCase{{"Bmp"}, BmpFile(), [](std::span<const BYTE> b) { return DecodeBmpFile(b); }},
        DispatchCase{{"Png"}, PngFile(), [](std::span<const BYTE> b) { return DecodePng(b, {}); }},
        DispatchCase{
            {"Jpeg"}, JpegFile(), [](std::span<const BYTE> b) { return DecodeJpeg(b, {}); }}),
    test_support::kRowName);

class PictureOtherFormat : public testing::TestWithParam<RefusalCase> {};

TEST_P(PictureOtherFormat, IsNotSupported) {
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(GetParam().bytes, {});
    ASSERT_FALSE(bitmap.HasValue());
    EXPECT_EQ(bitmap.Error().code, ERROR_NOT_SUPPORTED);
    // The whole message is compared because the code alone can't tell this case apart: a
    // recognised PNG can also end in ERROR_NOT_SUPPORTED, as one with an oversized text chunk
    // does.
    EXPECT_EQ(bitmap.Error().message, "not a BMP, PNG or JPEG file");
}

// Three rows stop just short of a match: one byte of "BM", four of the eight PNG signature bytes,
// and the JPEG start FF D8 followed by 00 instead of the FF that opens a marker.
INSTANTIATE_TEST_SUITE_P(
    Picture, PictureOtherFormat,
    testing::Values(RefusalCase{{"Empty"}, {}, ERROR_NOT_SUPPORTED},
                    RefusalCase{{"Gif"}, {'G', 'I', 'F', '8', '9', 'a', 1, 0}, ERROR_NOT_SUPPORTED},
                    RefusalCase{{"Text"}, {'h', 'e', 'l', 'l', 'o', '\n'}, ERROR_NOT_SUPPORTED},
                    RefusalCase{{"LoneB"}, {'B'}, ERROR_NOT_SUPPORTED},
                    RefusalCase{{"PngSignatureCut"}, {0x89, 'P', 'N', 'G'}, ERROR_NOT_SUPPORTED},
                    RefusalCase{
                        {"JpegStartWithoutMarker"}, {0xFF, 0xD8, 0x00, 0x10}, ERROR_NOT_SUPPORTED}),
    test_support::kRowName);

// ---- The size check ---------------------------------------------------------------------------

struct SizeCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
    LONG width;
    LONG height;
};

class PictureSize : public testing::TestWithParam<SizeCase> {};

struct Asked {
    int calls = 0;
    LONG width = 0;
    LONG height = 0;
};

// The check holds `asked` by reference, so the caller's object must outlive it. It counts calls as
// well as keeping the last size, so that a second question would be noticed.
PictureSizeCheck Recording(Asked& asked, bool answer) {
    return [&asked, answer](LONG width, LONG height) {
        ++asked.calls;
        asked.width = width;
        asked.height = height;
        return answer;
    };
}

// The recorded size and the finished bitmap are both held against the row, so a reader that asks
// with the stored size and turns the picture afterwards fails here.
TEST_P(PictureSize, IsAskedOnceWithTheSizeAsShown) {
    const SizeCase& row = GetParam();
    Asked asked;
    DecodeResult<std::unique_ptr<Bitmap>> bitmap = DecodePicture(row.bytes, Recording(asked, true));
    ASSERT_TRUE(bitmap.HasValue()) << bitmap.Error().message;
    EXPECT_EQ(asked.calls, 1);
    EXPECT_EQ(asked.width, row.width);
    EXPECT_EQ(asked.height, row.height);
    EXPECT_EQ(bitmap.Value()->width, row.width);
    EXPECT_EQ(bitmap.Value()->height, row.height);
}

TEST_P(PictureSize, RefusedIsTooLarge) {
    Asked asked;
    DecodeResult<std::unique_ptr<Bitmap>> bitmap =
        DecodePicture(GetParam().bytes, Recording(asked, false));
    ASSERT_FALSE(bitmap.HasValue());
    EXPECT_EQ(bitmap.Error().code, ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(asked.calls, 1);
}

// TurnedJpeg is stored 5 x 3 with orientation 6, a quarter turn, so it must be asked about and
// delivered as 3 x 5. RunLengthBmp holds no pixels and still has to decode at its declared 7 x 2
// once approved.
INSTANTIATE_TEST_SUITE_P(Picture, PictureSize,
                         testing::Values(SizeCase{{"Bmp"}, BmpFile(), 5, 3},
                                         SizeCase{{"RunLengthBmp"}, BmpDeclaring(7, 2), 7, 2},
                                         SizeCase{{"Png"}, PngFile(), 5, 3},
                                         SizeCase{{"Jpeg"}, JpegFile(), 5, 3},
                                         SizeCase{{"TurnedJpeg"}, JpegFile(6), 3, 5}),
                         test_support::kRowName);

// ---- Huge sizes, refused before any large allocation ------------------------------------------

struct HugeCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
    bool asked;  // within the cap, so that the size check decides
};

class PictureHuge : public testing::TestWithParam<HugeCase> {};

// The address space the process holds now, from /proc/self/statm (its first field, in pages).
rlim_t AddressSpaceNow() {
    std::ifstream statm("/proc/self/statm");
    unsigned long long pages = 0;
    statm >> pages;
    // RLIMIT_AS is set in bytes while statm counts pages: 1000 pages of 4096 bytes are 4096000.
    return static_cast<rlim_t>(pages * static_cast<unsigned long long>(::sysconf(_SC_PAGESIZE)));
}

// In a child process that may map at most 128 MiB more (a bitmap at the cap takes 512 MiB),
// exits 0 when the picture is refused for its size, not for a failed allocation, and the size
// check was asked exactly when expected. Under AddressSanitizer a larger allocation aborts.
[[noreturn]] void DecodeWithLittleMemory(const HugeCase& row) {
    // The limit is relative to what is mapped already, because RLIMIT_AS counts the program and
    // its libraries too. 128 << 20 is 134217728 bytes.
    const rlim_t limit = AddressSpaceNow() + (rlim_t{128} << 20);
    const rlimit addressSpace{limit, limit};
    if (::setrlimit(RLIMIT_AS, &addressSpace) != 0) {
        std::perror("setrlimit");
        ::_exit(2);
    }
    Asked asked;
    DecodeResult<std::unique_ptr<Bitmap>> bitmap =
        DecodePicture(row.bytes, Recording(asked, false));
    // A refused size and a failed allocation share ERROR_NOT_ENOUGH_MEMORY, so the message has to
    // separate them: text with "no memory" counts as a failed allocation. HasValue() is tested
    // first because the error is read only when there is no bitmap.
    const bool refusedForSize = !bitmap.HasValue() &&
                                bitmap.Error().code == ERROR_NOT_ENOUGH_MEMORY &&
                                bitmap.Error().message.find("no memory") == std::string::npos;
    ::_exit(refusedForSize && (asked.calls == 1) == row.asked ? 0 : 1);
}

// EXPECT_EXIT runs the call in a child process, so the lowered limit ends with it and the other
// tests keep their memory. The empty pattern accepts any output on stderr.
TEST_P(PictureHuge, IsRefusedBeforeAnyLargeAllocation) {
    EXPECT_EXIT(DecodeWithLittleMemory(GetParam()), testing::ExitedWithCode(0), "");
}

// 60000 x 60000 is 3.6 billion pixels, over the cap, so the check must not be asked. 16384 x 8192
// is 134217728 pixels, 512 MiB at four bytes each, and still within it.
INSTANTIATE_TEST_SUITE_P(
    Picture, PictureHuge,
    testing::Values(HugeCase{{"PngOverTheCap"}, PngDeclaring(60000, 60000), false},
                    HugeCase{{"JpegOverTheCap"}, JpegDeclaring(60000, 60000), false},
                    HugeCase{{"BmpAtTheCap"}, BmpDeclaring(16384, 8192), true},
                    HugeCase{{"PngAtTheCap"}, PngDeclaring(16384, 8192), true},
                    HugeCase{{"JpegAtTheCap"}, JpegDeclaring(16384, 8192), true}),
    test_support::kRowName);

// ---- Files --------------------------------------------------------------------------------------

HBITMAP Load(const fs::path& path, PICTURESIZEPROC approve = nullptr, void* context = nullptr) {
    // Clears the last error, so that a code read after a failed load can't be left over from an
    // earlier call or from the steps that prepared the file.
    SetLastError(ERROR_SUCCESS);
    return LoadPictureFileA(path.c_str(), approve, context);
}

struct ContentCase : test_support::NamedRow {
    std::string fileName;  // an extension that names another format: the content decides
    std::vector<BYTE> bytes;
};

class PictureFileContent : public testing::TestWithParam<ContentCase> {};

TEST_P(PictureFileContent, IsReadWhateverItsName) {
    const ScratchFolder folder("picture_file");
    WriteBytes(folder / GetParam().fileName, GetParam().bytes);
    const HBITMAP bitmap = Load(folder / GetParam().fileName);
    // Fatal on null, since the handle is dereferenced below as the Bitmap itself.
    ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
    DecodeResult<std::unique_ptr<Bitmap>> expected = DecodePicture(GetParam().bytes, {});
    ASSERT_TRUE(expected.HasValue());
    EXPECT_EQ(Pixels(*bitmap), Pixels(*expected.Value()));
    EXPECT_TRUE(DeleteObject(bitmap));
}

INSTANTIATE_TEST_SUITE_P(Picture, PictureFileContent,
                         testing::Values(ContentCase{{"Bmp"}, "bitmap.png", BmpFile()},
                                         ContentCase{{"Png"}, "picture.jpg", PngFile()},
                                         ContentCase{{"Jpeg"}, "photo.bmp", JpegFile(8)}),
                         test_support::kRowName);

struct FileCase : test_support::NamedRow {
    // Makes what the case needs in `folder` and names the path to load.
    std::function<fs::path(const fs::path& folder)> make;
    DWORD code;
};

class PictureFileRefusal : public testing::TestWithParam<FileCase> {};

TEST_P(PictureFileRefusal, GivesItsReason) {
    const ScratchFolder folder("picture_file");
    EXPECT_EQ(Load(GetParam().make(folder.Path())), nullptr);
    EXPECT_EQ(GetLastError(), GetParam().code);
}

fs::path Written(const fs::path& path, const std::vector<BYTE>& bytes) {
    WriteBytes(path, bytes);
    return path;
}

// A listening socket's name in the file system; it stays until the folder goes.
fs::path BoundSocket(const fs::path& folder) {
    const fs::path path = folder / "a.png";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string name = path.string();
    // Strictly less, so that a terminating zero fits. copy() adds none; it comes from the
    // zero-filled address.
    EXPECT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind creates the entry in the folder, and closing the descriptor leaves it there for the
    // load to meet.
    EXPECT_EQ(::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(socket);
    return path;
}

// NameTooLong is a component of 304 characters, past the 255 that Linux file systems commonly
// allow. DamagedPng keeps 40 bytes: the signature's 8, the IHDR chunk's 25 and 7 of the next
// chunk, so the format is recognised and the reason is ERROR_BAD_FORMAT, not ERROR_NOT_SUPPORTED.
INSTANTIATE_TEST_SUITE_P(
    Picture, PictureFileRefusal,
    testing::Values(
        FileCase{
            {"MissingFile"}, [](const fs::path& f) { return f / "a.png"; }, ERROR_FILE_NOT_FOUND},
        FileCase{{"MissingFolder"},
                 [](const fs::path& f) { return f / "none" / "a.png"; },
                 ERROR_PATH_NOT_FOUND},
        FileCase{{"FileAsFolder"},
                 [](const fs::path& f) { return Written(f / "b.png", PngFile()) / "a.png"; },
                 ERROR_PATH_NOT_FOUND},
        FileCase{{"Folder"},
                 [](const fs::path& f) {
                     fs::create_directory(f / "a.png");
                     return f / "a.png";
                 },
                 ERROR_DIRECTORY},
        FileCase{{"NamedPipeWithoutWriter"},
                 [](const fs::path& f) {
                     // Opening a pipe for reading normally waits until someone opens it for
                     // writing. Nobody does here, so a loader that waits would hang on this row.
                     EXPECT_EQ(::mkfifo((f / "a.png").c_str(), 0600), 0);
                     return f / "a.png";
                 },
                 ERROR_BAD_FILE_TYPE},
        FileCase{
            {"Device"}, [](const fs::path&) { return fs::path("/dev/zero"); }, ERROR_BAD_FILE_TYPE},
        FileCase{{"Socket"}, &BoundSocket, ERROR_BAD_FILE_TYPE},
        FileCase{{"SymbolicLinkLoop"},
                 [](const fs::path& f) {
                     // The two links name each other, so resolving either never ends. A symbolic
                     // link may be made before its target exists, which allows this order.
                     fs::create_symlink(f / "b.png", f / "a.png");
                     fs::create_symlink(f / "a.png", f / "b.png");
                     return f / "a.png";
                 },
                 ERROR_CANT_RESOLVE_FILENAME},
        FileCase{{"NameTooLong"},
                 [](const fs::path& f) { return f / (std::string(300, 'a') + ".png"); },
                 ERROR_FILENAME_EXCED_RANGE},
        FileCase{{"Empty"},
                 [](const fs::path& f) { return Written(f / "a.png", {}); },
                 ERROR_NOT_SUPPORTED},
        FileCase{{"OtherFormat"},
                 [](const fs::path& f) {
                     return Written(f / "a.gif", {'G', 'I', 'F', '8'});
                 },
                 ERROR_NOT_SUPPORTED},
        FileCase{{"DamagedPng"},
                 [](const fs::path& f) { return Written(f / "a.png", Truncated(PngFile(), 40)); },
                 ERROR_BAD_FORMAT},
        FileCase{{"DamagedJpeg"},
                 [](const fs::path& f) { return Written(f / "a.jpg", Truncated(JpegFile(), 40)); },
                 ERROR_BAD_FORMAT}),
    test_support::kRowName);

TEST(PictureFile, UnreadableFileIsAccessDenied) {
    const ScratchFolder folder("picture_file");
    WriteBytes(folder / "a.png", PngFile());
    fs::permissions(folder / "a.png", fs::perms::none);
    // Mode bits don't stop root, so the right to read is tried out by opening the file. Where that
    // succeeds the refusal can't be produced, and the test is skipped.
    if (std::ifstream(folder / "a.png").is_open()) {
        GTEST_SKIP() << "running with the right to read any file";
    }
    EXPECT_EQ(Load(folder / "a.png"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

// `context` must point at a std::pair<Asked, BOOL>, as the cast is unchecked. The pair works both
// ways: it brings the answer to give and takes the record of what was asked.
BOOL Answer(LONG width, LONG height, void* context) {
    auto& asked = *static_cast<std::pair<Asked, BOOL>*>(context);
    Recording(asked.first, asked.second != FALSE)(width, height);
    return asked.second;
}

// Orientation 5 also swaps the sides, so the 5 x 3 file must be asked about as 3 x 5 through the
// callback too.
TEST(PictureFile, SizeCheckGetsItsContext) {
    const ScratchFolder folder("picture_file");
    WriteBytes(folder / "a.jpg", JpegFile(5));
    std::pair<Asked, BOOL> refusing{{}, FALSE};
    EXPECT_EQ(Load(folder / "a.jpg", Answer, &refusing), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_NOT_ENOUGH_MEMORY);
    EXPECT_EQ(refusing.first.calls, 1);
    EXPECT_EQ(refusing.first.width, 3);
    EXPECT_EQ(refusing.first.height, 5);

    std::pair<Asked, BOOL> approving{{}, TRUE};
    const HBITMAP bitmap = Load(folder / "a.jpg", Answer, &approving);
    ASSERT_NE(bitmap, nullptr) << "error " << GetLastError();
    EXPECT_EQ(approving.first.calls, 1);
    EXPECT_TRUE(DeleteObject(bitmap));
}

// A file changed by someone else while it is read: between its header and its pixels, from
// inside the size check.
struct ChangeCase : test_support::NamedRow {
    std::vector<BYTE> bytes;
    std::function<void(const fs::path& file)> change;
};

class PictureFileChanged : public testing::TestWithParam<ChangeCase> {};

// Approves the size, so the refusal that follows can't be the size check's. The context must be
// the pair of path and case that the test builds, since the cast is unchecked.
BOOL ChangeTheFile(LONG /*width*/, LONG /*height*/, void* context) {
    const auto& [file, change] = *static_cast<std::pair<fs::path, ChangeCase>*>(context);
    change.change(file);
    return TRUE;
}

TEST_P(PictureFileChanged, IsRefusedAsChanged) {
    const ScratchFolder folder("picture_file");
    std::pair<fs::path, ChangeCase> context{folder / "a.pic", GetParam()};
    WriteBytes(context.first, GetParam().bytes);
    EXPECT_EQ(Load(context.first, ChangeTheFile, &context), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_FILE_INVALID);
}

void Shrink(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) / 2);
}

// The added byte is a zero at the end, so the original bytes stay where the reader expects them.
// The decode would lack nothing; the change itself has to be noticed.
void Grow(const fs::path& file) {
    fs::resize_file(file, fs::file_size(file) + 1);
}

// The same bytes written again: only the time of change tells.
void Rewrite(const fs::path& file) {
    // Counts a second on from the old time instead of taking the current one, which could equal
    // the old where a file system keeps coarse times.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
}

INSTANTIATE_TEST_SUITE_P(
    Picture, PictureFileChanged,
    testing::Values(ChangeCase{{"BmpShrankBeforeItsPixels"}, BmpFile(), Shrink},
                    ChangeCase{{"BmpGrew"}, BmpFile(), Grow},
                    ChangeCase{{"PngShrank"}, PngFile(), Shrink},
                    ChangeCase{{"JpegRewritten"}, JpegFile(), Rewrite}),
    test_support::kRowName);

// Calls LoadPictureFileA directly, because Load would first have to build a path from the null
// pointer.
TEST(PictureFile, NullPathIsInvalid) {
    EXPECT_EQ(LoadPictureFileA(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace gdi::test
