#include <gtest/gtest.h>

#include <algorithm>

#include "platform/user/resource_table.h"
#include "platform/user/resources.h"
#include "platform/user/styles.h"
#include "res/resource.h"

namespace user {
namespace {

TEST(StringTableTest, TheSystemMenuEntryIsInEnglish) {
    EXPECT_EQ(FindString(IDS_ABOUTBOX), u"&About Renkor...");
    const auto entry =
        std::ranges::find(kModuleResources.strings, IDS_ABOUTBOX, &StringResource::id);
    ASSERT_NE(entry, kModuleResources.strings.end());
    EXPECT_EQ(entry->language, (SUBLANG_ENGLISH_US << 10) | LANG_ENGLISH);
    EXPECT_EQ(entry->language, 0x0409) << "English (United States)";
}

TEST(StringTableTest, ItIsTheOnlyEntry) {
    EXPECT_EQ(kModuleResources.strings.size(), 1u);
}

}  // namespace
}  // namespace user
