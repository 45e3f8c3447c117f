// The refusal messages and the memory test, apart from the dialog: the figures at their
// boundaries and what the system reports.
#include "ui/load_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "ui/system_memory.h"

namespace {

TEST(StoreRefusal, RefusesOnlyACopyLargerThanWhatIsAvailable) {
    EXPECT_TRUE(StoreRefusal("4.bmp", 12, 480).IsEmpty());
    EXPECT_TRUE(StoreRefusal("4.bmp", 0, 0).IsEmpty());
    EXPECT_FALSE(StoreRefusal("4.bmp", 12, 479).IsEmpty());
}

TEST(StoreRefusal, RoundsWhatIsNeededUpAndWhatIsAvailableDown) {
    constexpr std::int64_t kPixels = 6000 * 4000;  // 915.5 MiB of copy
    EXPECT_EQ(StoreRefusal("4.bmp", kPixels, (std::uint64_t{900} << 20) + 1).ToUtf8(),
              "\"4.bmp\" açılamadı: resim çok büyük: saklamak için 916 MB bellek gerekiyor, "
              "kullanılabilir bellek 900 MB.");
}

TEST(LoadFailureMessage, NamesTheFileAndTheLoadersReason) {
    EXPECT_EQ(LoadFailureMessage("resimler/4.bmp", ERROR_FILE_NOT_FOUND).ToUtf8(),
              "\"resimler/4.bmp\" açılamadı: dosya bulunamadı.");
    EXPECT_EQ(LoadFailureMessage("4.bmp", ERROR_NOT_SUPPORTED).ToUtf8(),
              "\"4.bmp\" açılamadı: bu bit eşlem türü desteklenmiyor.");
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
