// The emitter's output for fixtures/edge.rc, as the compiler of this build reads it.
#include <gtest/gtest.h>

#include <string_view>

#include "platform/user/resource_table.h"
#include "platform/user/resources.h"
#include "platform/user/user.h"

namespace user {
namespace {

// The sizes are asserted before the elements are read, so a missing entry ends the test instead of
// indexing past the table.
TEST(EmittedTablesTest, TextsKeepEveryCharacter) {
    ASSERT_EQ(kModuleResources.dialogs.size(), 1u);
    EXPECT_EQ(kModuleResources.dialogs[0].caption,
              u"Tab\tline\nquote \" backslash \\ face \U0001F600");
    ASSERT_EQ(kModuleResources.strings.size(), 3u);
    EXPECT_EQ(kModuleResources.strings[0].text, u"Gri \u00D6l\u00E7ek");
    EXPECT_EQ(kModuleResources.strings[1].text, u"");
    // Digits right after the tab show that its escape did not swallow them.
    EXPECT_EQ(kModuleResources.strings[2].text, u"12\t34");
}

TEST(EmittedTablesTest, NumbersKeepTheirSigns) {
    const DialogTemplate& dialog = kModuleResources.dialogs[0];
    EXPECT_EQ(dialog.id, 7);
    // 1055 is sublanguage 1 shifted left by ten bits plus primary language 0x1F: 1024 + 31.
    EXPECT_EQ(dialog.language, 1055);
    EXPECT_EQ(dialog.rect.x, -3);
    EXPECT_EQ(dialog.rect.y, -4);
    EXPECT_EQ(dialog.rect.cx, 5);
    EXPECT_EQ(dialog.rect.cy, 6);
}

TEST(EmittedTablesTest, AcceleratorsKeepTheirKeysModifiersAndCommands) {
    const AcceleratorTable* table = FindAccelerators(9);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->language, 1055);
    ASSERT_EQ(table->entries.size(), 2u);
    EXPECT_EQ(table->entries[0].key, 'O');
    EXPECT_EQ(table->entries[0].flags, FVIRTKEY | FCONTROL);
    EXPECT_EQ(table->entries[0].command, 0x20);
    EXPECT_EQ(table->entries[1].key, VK_F12);
    EXPECT_EQ(table->entries[1].flags, FVIRTKEY | FSHIFT | FCONTROL | FALT);
    // The largest 16-bit command; kept in a signed 16-bit field it would come back as -1.
    EXPECT_EQ(table->entries[1].command, 0xFFFF);
    // A table without keys is still found: its pointer is not null and its entries are empty,
    // unlike an identifier with no table.
    ASSERT_NE(FindAccelerators(10), nullptr);
    EXPECT_TRUE(FindAccelerators(10)->entries.empty());
    EXPECT_EQ(FindAccelerators(7), nullptr) << "a dialog's identifier names no table";
}

TEST(EmittedTablesTest, WhatTheScriptLacksIsEmpty) {
    EXPECT_TRUE(kModuleResources.dialogs[0].controls.empty());
    EXPECT_TRUE(kModuleResources.dialogs[0].faceName.empty());
    EXPECT_TRUE(kModuleResources.iconGroups.empty());
    // A script without VERSIONINFO leaves a null pointer here, so code that uses the version must
    // test it first.
    EXPECT_EQ(kModuleResources.version, nullptr);
}

}  // namespace
}  // namespace user
