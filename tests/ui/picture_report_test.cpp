// The refusal messages and the memory test, apart from the dialog: the figures at their
// boundaries and what the system reports.
#include "ui/picture_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "tests/support/named_row.h"
#include "ui/system_memory.h"

namespace {

MemoryRoom SystemRoom(std::uint64_t bytes) {
    return {bytes, MemoryLimit::kSystem};
}

TEST(StoreRefusal, RefusesOnlyAPictureAndCopyLargerThanTheRoom) {
    // 4 bytes of bitmap and 40 of copy a pixel.
    EXPECT_TRUE(StoreRefusal("4.bmp", 12, SystemRoom(528)).IsEmpty());
    EXPECT_TRUE(StoreRefusal("4.bmp", 0, SystemRoom(0)).IsEmpty());
    EXPECT_FALSE(StoreRefusal("4.bmp", 12, SystemRoom(527)).IsEmpty());
}

struct RoomCase : test_support::NamedRow {
    MemoryLimit limit;
    const char* left;
};

class StoreRefusalRoom : public testing::TestWithParam<RoomCase> {};

// Both figures in MiB, so labelled, what is needed rounded up and the room down, and the limit
// that left the room.
TEST_P(StoreRefusalRoom, GivesBothFiguresAndTheLimit) {
    constexpr std::int64_t kPixels = 6000 * 4000;  // 1007.1 MiB of bitmap and copy
    const MemoryRoom room{(std::uint64_t{900} << 20) + (std::uint64_t{1} << 19), GetParam().limit};
    EXPECT_EQ(StoreRefusal("4.bmp", kPixels, room).ToUtf8(),
              std::string("\"4.bmp\" açılamadı: resim çok büyük: saklamak için 1008 MiB bellek "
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

TEST(LoadFailureMessage, ShowsAReasonItDoesNotKnowByItsNumber) {
    EXPECT_EQ(LoadFailureMessage("4.bmp", 1234).ToUtf8(), "\"4.bmp\" açılamadı: hata 1234.");
}

TEST(MemoryRoomNow, IsSomeOfThePhysicalMemory) {
    const auto physical = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                          static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const MemoryRoom room = MemoryRoomNow();
    EXPECT_GT(room.bytes, 0u);
    EXPECT_LE(room.bytes, physical);
}

}  // namespace
