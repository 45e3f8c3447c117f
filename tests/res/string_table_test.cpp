/*
 * Checks the string resources by the text FindString returns and by the language stored in the
 * matching entry of kModuleResources.strings. The two tests together account for the whole table,
 * so a new string also needs the count in the second test raised.
 */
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
    // The sublanguage sits above the ten bits of the primary language: 1 << 10 is 0x0400, and
    // English, 9, makes it 0x0409.
    EXPECT_EQ(entry->language, (SUBLANG_ENGLISH_US << 10) | LANG_ENGLISH);
    EXPECT_EQ(entry->language, 0x0409) << "English (United States)";
}

// The opening, saving and preview entries, in Turkish, with their keys after a tab.
TEST(StringTableTest, TheMenuEntriesOfOpeningSavingAndThePreviewAreInTurkishAndAreAllTheRest) {
    EXPECT_EQ(FindString(IDS_OPENPICTURE), u"Resim &A\u00E7...\tCtrl+O");
    EXPECT_EQ(FindString(IDS_SAVEAS), u"&Farkl\u0131 Kaydet...\tCtrl+S");
    EXPECT_EQ(FindString(IDS_PREVIEW), u"\u00D6nizleme\tF9");
    for (const int id : {IDS_OPENPICTURE, IDS_SAVEAS, IDS_PREVIEW}) {
        const auto entry = std::ranges::find(kModuleResources.strings, id, &StringResource::id);
        // The entry is read next, so a missing id has to stop the test here.
        ASSERT_NE(entry, kModuleResources.strings.end());
        EXPECT_EQ(entry->language, (SUBLANG_DEFAULT << 10) | LANG_TURKISH);
    }
    EXPECT_EQ(kModuleResources.strings.size(), 4u);
}

}  // namespace
}  // namespace user
