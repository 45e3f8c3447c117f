// The refusal messages and the memory test, apart from the dialog: the figures at their
// boundaries and what the system reports.
#include "ui/picture_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "ui/system_memory.h"

namespace {

TEST(StoreRefusal, RefusesOnlyAPictureAndCopyLargerThanWhatIsAvailable) {
    // 4 bytes of bitmap and 40 of copy a pixel.
    EXPECT_TRUE(StoreRefusal("4.bmp", 12, 528).IsEmpty());
    EXPECT_TRUE(StoreRefusal("4.bmp", 0, 0).IsEmpty());
    EXPECT_FALSE(StoreRefusal("4.bmp", 12, 527).IsEmpty());
}

TEST(StoreRefusal, RoundsWhatIsNeededUpAndWhatIsAvailableDown) {
    constexpr std::int64_t kPixels = 6000 * 4000;  // 1007.1 MiB of bitmap and copy
    EXPECT_EQ(StoreRefusal("4.bmp", kPixels, (std::uint64_t{900} << 20) + 1).ToUtf8(),
              "\"4.bmp\" açılamadı: resim çok büyük: saklamak için 1008 MB bellek gerekiyor, "
              "kullanılabilir bellek 900 MB.");
}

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

TEST(AvailableMemoryBytes, IsSomeOfThePhysicalMemory) {
    const auto physical = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                          static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
    const std::uint64_t available = AvailableMemoryBytes();
    EXPECT_GT(available, 0u);
    EXPECT_LE(available, physical);
}

}  // namespace
