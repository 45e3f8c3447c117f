// The refusal messages and the memory test, apart from the dialog: the figures at their
// boundaries and what the system reports.
#include "ui/picture_report.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/named_row.h"
#include "tests/support/scratch_files.h"
#include "tests/ui/bmp_file.h"
#include "ui/system_memory.h"

namespace {

MemoryRoom SystemRoom(std::uint64_t bytes) {
    return {bytes, MemoryLimit::kSystem};
}

// For 12 pixels that is 48 + 480 + 30 = 558 bytes. Room for exactly that is enough, and one byte
// less is refused.
TEST(StoreRefusal, RefusesOnlyAPictureAndCopyLargerThanTheRoom) {
    // 4 bytes of bitmap and 40 of copy a pixel, and a sixteenth of the copy for its arenas.
    EXPECT_TRUE(StoreRefusal("4.bmp", 12, SystemRoom(558)).IsEmpty());
    // No pixels need no bytes, so even a room of zero holds them.
    EXPECT_TRUE(StoreRefusal("4.bmp", 0, SystemRoom(0)).IsEmpty());
    EXPECT_FALSE(StoreRefusal("4.bmp", 12, SystemRoom(557)).IsEmpty());
}

struct RoomCase : test_support::NamedRow {
    MemoryLimit limit;
    // The words just before the second figure; the test adds " 900 MiB." to them.
    const char* left;
};

class StoreRefusalRoom : public testing::TestWithParam<RoomCase> {};

// Both figures in MiB, so labelled, what is needed rounded up and the room down, and the limit
// that left the room.
TEST_P(StoreRefusalRoom, GivesBothFiguresAndTheLimit) {
    // 24,000,000 pixels at 46.5 bytes each make 1,116,000,000 bytes, which the message rounds up
    // to 1065 MiB.
    constexpr std::int64_t kPixels = 6000 * 4000;  // 1064.3 MiB of bitmap and copy
    // 900 MiB and a half, so that rounding to the nearest or up would give 901. With the need
    // rounded up and the room down, the first figure stays above the second even when they differ
    // by less than one MiB. The 64-bit operands keep the shifts from overflowing.
    const MemoryRoom room{(std::uint64_t{900} << 20) + (std::uint64_t{1} << 19), GetParam().limit};
    EXPECT_EQ(StoreRefusal("4.bmp", kPixels, room).ToUtf8(),
              std::string("\"4.bmp\" açılamadı: resim çok büyük: saklamak için 1065 MiB bellek "
                          "gerekiyor, ") +
                  GetParam().left + " 900 MiB.");
}

INSTANTIATE_TEST_SUITE_P(
    Limit, StoreRefusalRoom,
    testing::Values(RoomCase{{"System"}, MemoryLimit::kSystem, "sistemde kullanılabilir bellek"},
                    RoomCase{{"AddressSpace"},
                             MemoryLimit::kAddressSpace,
                             "sürecin adres alanı sınırına kalan"},
                    RoomCase{{"ControlGroup"},
                             MemoryLimit::kControlGroup,
                             "denetim grubunun bellek sınırına kalan"}),
    test_support::kRowName);

TEST(LoadFailureMessage, NamesTheFileAndTheLoadersReason) {
    // The name is repeated as it was given, folder included.
    EXPECT_EQ(LoadFailureMessage("resimler/4.bmp", ERROR_FILE_NOT_FOUND).ToUtf8(),
              "\"resimler/4.bmp\" açılamadı: dosya bulunamadı.");
    EXPECT_EQ(LoadFailureMessage("4.bmp", ERROR_NOT_SUPPORTED).ToUtf8(),
              "\"4.bmp\" açılamadı: bu resim türü desteklenmiyor; okunan türler: BMP, PNG, JPEG.");
}

TEST(SaveFailureMessage, NamesTheFileAndTheSystemsReason) {
    struct Row {
        DWORD error;
        const char* reason;
    };
    // The reasons belong to saving: ERROR_NOT_SUPPORTED lists extensions here, where
    // LoadFailureMessage lists the formats it reads. The last row is a code without words of its
    // own, which is shown by its number.
    for (const Row& row :
         {Row{ERROR_ACCESS_DENIED, "yazma izni yok"},
          Row{ERROR_PATH_NOT_FOUND, "klasör bulunamadı"},
          Row{ERROR_WRITE_PROTECT, "disk salt okunur"}, Row{ERROR_DISK_FULL, "diskte yer kalmadı"},
          Row{ERROR_FILENAME_EXCED_RANGE, "dosya adı çok uzun"},
          Row{ERROR_DIRECTORY, "bu adda bir klasör var"},
          Row{ERROR_NOT_SUPPORTED, "bu uzantı desteklenmiyor; kaydedilen türler: .bmp, .png, .jpg"},
          Row{ERROR_WRITE_FAULT, "yazılamadı"}, Row{1234, "hata 1234"}}) {
        EXPECT_EQ(SaveFailureMessage("resimler/deniz.png", row.error).ToUtf8(),
                  std::string("\"resimler/deniz.png\" kaydedilemedi: ") + row.reason + ".");
    }
}

// What a file itself gives the loader, said in the message: real folders, pipes, devices,
// links and names, loaded as the dialog loads them.
struct FileReasonCase : test_support::NamedRow {
    // Makes what the case needs in `folder` and names the path to load.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    // For a file in the scratch folder this is the bare name, because the folder's path is not
    // known when the rows are written.
    std::string shownName;  // UTF-8 as the box shows it, after the folder's path
    std::string reason;
    // Stays null in rows where nothing has to happen during the load.
    PICTURESIZEPROC change = nullptr;  // called between the picture's header and its pixels
};

class LoadFailureFile : public testing::TestWithParam<FileReasonCase> {};

TEST_P(LoadFailureFile, SaysWhatTheFileIs) {
    const FileReasonCase& row = GetParam();
    // Lives until the test ends, so what `make` puts in it is still there when the message is
    // compared.
    const test_support::ScratchFolder folder("load_failure");
    const std::filesystem::path path = row.make(folder.Path());
    // Clears what earlier calls left, so the code read below cannot be an old one that happens to
    // match.
    SetLastError(ERROR_SUCCESS);
    // Used twice, as the path to load and as the argument handed to `change`. It is not const
    // because Shrink gets it as a plain void pointer.
    std::string name = path.string();
    ASSERT_EQ(LoadPictureFileA(name.c_str(), row.change, &name), nullptr);
    // "/dev/null" does not lie in the scratch folder, so its row gives the full path and nothing
    // is put before it.
    const std::string shown = path.parent_path() == folder.Path()
                                  ? folder.Path().string() + "/" + row.shownName
                                  : row.shownName;
    // The last error still has to be the loader's, so nothing that sets it may be added between
    // the load and this line.
    EXPECT_EQ(LoadFailureMessage(name.c_str(), GetLastError()).ToUtf8(),
              "\"" + shown + "\" açılamadı: " + row.reason + ".");
}

// Makes no file: the rows that use it load a name with nothing behind it.
std::filesystem::path Named(const std::filesystem::path& folder, const std::string& name) {
    return folder / name;
}

std::filesystem::path Picture(const std::filesystem::path& folder) {
    const std::filesystem::path path = folder / "4.bmp";
    // Four value-initialised pixels, so a black 2 x 2 picture: a valid file whose header loads,
    // leaving the change made afterwards as the cause of the refusal.
    ui_test::WriteFile(path, ui_test::PictureFile(2, 2, std::vector<COLORREF>(4)));
    return path;
}

BOOL Shrink(LONG /*width*/, LONG /*height*/, void* path) {
    // Ten bytes are fewer than a BMP's 14-byte file header, so no pixel data is left to read.
    // Returning TRUE lets the load go on and meet the shortened file.
    std::filesystem::resize_file(*static_cast<std::string*>(path), 10);
    return TRUE;
}

// 304 bytes, where Linux file systems commonly stop at 255 for one name.
const std::string kLongName = std::string(300, 'a') + ".bmp";

// The last four rows are about how a name is shown. Turkish letters and the euro sign appear as
// they are; other characters appear as the bytes of their UTF-8 form, so "Я" becomes "\xD0\xAF"
// while the " 1.bmp" after "山" stays readable. Bytes that are not UTF-8 get the same treatment.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoadFailureFile,
    testing::Values(
        FileReasonCase{{"a_folder"},
                       [](const std::filesystem::path& f) {
                           std::filesystem::create_directory(f / "4.bmp");
                           return f / "4.bmp";
                       },
                       "4.bmp",
                       "bir klasör"},
        FileReasonCase{{"a_named_pipe"},
                       [](const std::filesystem::path& f) {
                           // Opening a pipe for reading normally waits for a writer, and none
                           // comes here, so a loader that simply opened it would hang the test.
                           EXPECT_EQ(::mkfifo((f / "4.bmp").c_str(), 0600), 0);
                           return f / "4.bmp";
                       },
                       "4.bmp",
                       "düzenli bir dosya değil"},
        FileReasonCase{
            {"a_device"},
            [](const std::filesystem::path&) { return std::filesystem::path("/dev/null"); },
            "/dev/null",
            "düzenli bir dosya değil"},
        FileReasonCase{{"a_symbolic_link_loop"},
                       [](const std::filesystem::path& f) {
                           // The link points at itself, which is allowed because a link's target
                           // need not exist when it is made; following it never reaches a file.
                           std::filesystem::create_symlink(f / "4.bmp", f / "4.bmp");
                           return f / "4.bmp";
                       },
                       "4.bmp",
                       "sembolik bağlantı döngüsü"},
        FileReasonCase{{"a_name_too_long"},
                       [](const std::filesystem::path& f) { return Named(f, kLongName); },
                       kLongName,
                       "dosya adı çok uzun"},
        FileReasonCase{
            {"a_file_that_shrank_while_read"}, Picture, "4.bmp", "dosya okunurken değişti", Shrink},
        FileReasonCase{{"a_turkish_name"},
                       [](const std::filesystem::path& f) { return Named(f, "şeker €.bmp"); },
                       "şeker €.bmp",
                       "dosya bulunamadı"},
        FileReasonCase{{"a_cyrillic_name"},
                       [](const std::filesystem::path& f) { return Named(f, "Я.bmp"); },
                       "\\xD0\\xAF.bmp",
                       "dosya bulunamadı"},
        FileReasonCase{{"a_cjk_name"},
                       [](const std::filesystem::path& f) { return Named(f, "山 1.bmp"); },
                       "\\xE5\\xB1\\xB1 1.bmp",
                       "dosya bulunamadı"},
        FileReasonCase{{"a_name_that_is_not_utf8"},
                       [](const std::filesystem::path& f) { return Named(f, "\xFD\xE7.bmp"); },
                       "\\xFD\\xE7.bmp",
                       "dosya bulunamadı"}),
    test_support::kRowName);

TEST(LoadFailureMessage, ShowsAReasonItDoesNotKnowByItsNumber) {
    EXPECT_EQ(LoadFailureMessage("4.bmp", 1234).ToUtf8(), "\"4.bmp\" açılamadı: hata 1234.");
}

TEST(MemoryRoomNow, IsSomeOfThePhysicalMemory) {
    // Each factor is widened before the multiplication: 1,048,576 pages of 4096 bytes are already
    // 2^32, more than a 32-bit long holds.
    const auto physical = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                          static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const MemoryRoom room = MemoryRoomNow();
    // The room changes from one moment to the next, so only its bounds are tested.
    EXPECT_GT(room.bytes, 0u);
    EXPECT_LE(room.bytes, physical);
}

}  // namespace
