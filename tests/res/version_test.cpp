/*
 * Compares the version resource with literal values, with the build's PROJECT_VERSION and with
 * what the platform's resource calls return for it. Tests that read the structure take it from
 * Version() and stop if it is null, or if a list they index has not the expected size. The last
 * two tests go through FindResourceA, LoadResource and LockResource, each step taking the result
 * of the one before.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "platform/user/resources.h"
#include "platform/user/user.h"
#include "platform/user/version_flags.h"

namespace user {
namespace {

// A name the table lacks gives "(missing)", so that the comparison fails with a readable text and
// the end iterator is not dereferenced.
std::u16string_view ValueOf(const VersionStringTable& table, std::u16string_view name) {
    const auto found = std::ranges::find(table.strings, name, &VersionString::name);
    return found == table.strings.end() ? u"(missing)" : found->value;
}

std::string Dotted(const std::array<WORD, 4>& parts) {
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

TEST(VersionTest, FileAndProductVersionAre1_0_0_1) {
    const VersionInfo* version = Version();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->id, VS_VERSION_INFO);
    EXPECT_EQ(version->fileVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    EXPECT_EQ(version->productVersion, (std::array<WORD, 4>{1, 0, 0, 1}));
    EXPECT_EQ(version->fileType, DWORD{VFT_APP});
    ASSERT_EQ(version->stringTables.size(), 1u);
    EXPECT_EQ(ValueOf(version->stringTables[0], u"FileVersion"), u"1.0.0.1");
    EXPECT_EQ(ValueOf(version->stringTables[0], u"ProductVersion"), u"1.0.0.1");
    EXPECT_EQ(ValueOf(version->stringTables[0], u"FileDescription"), u"Image Processing");
}

// The resource is the program's one version: the project's version, from which the build
// writes the desktop entry, the Debian package, its changelog and the manual page, says the same.
TEST(VersionTest, IsTheProjectVersion) {
    const VersionInfo* version = Version();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(Dotted(version->fileVersion), PROJECT_VERSION);
    EXPECT_EQ(Dotted(version->productVersion), PROJECT_VERSION);
    ASSERT_EQ(version->stringTables.size(), 1u);
    // Adjacent literals are joined at compile time and the u prefix holds for the whole, which
    // makes PROJECT_VERSION UTF-16 like the table's values.
    EXPECT_EQ(ValueOf(version->stringTables[0], u"FileVersion"), u"" PROJECT_VERSION);
    EXPECT_EQ(ValueOf(version->stringTables[0], u"ProductVersion"), u"" PROJECT_VERSION);
}

// The names follow the executable the build makes.
TEST(VersionTest, NamesTheExecutable) {
    const VersionInfo* version = Version();
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->stringTables.size(), 1u);
    EXPECT_EQ(ValueOf(version->stringTables[0], u"InternalName"), u"image-processing");
    EXPECT_EQ(ValueOf(version->stringTables[0], u"OriginalFilename"), u"image-processing");
}

// The string table's key is the language and code page that the translation list announces.
TEST(VersionTest, TheStringTableIsTheAnnouncedTranslation) {
    const VersionInfo* version = Version();
    ASSERT_NE(version, nullptr);
    ASSERT_EQ(version->vars.size(), 1u);
    EXPECT_EQ(version->vars[0].name, u"Translation");
    ASSERT_EQ(version->vars[0].values.size(), 2u);
    // Four hex digits for the language, four for the code page, and the terminator.
    char key[9];
    std::snprintf(key, sizeof key, "%04x%04x", version->vars[0].values[0],
                  version->vars[0].values[1]);
    ASSERT_EQ(version->stringTables.size(), 1u);
    // The digits are ASCII, so each char widens to the same character in UTF-16; key + 8 leaves
    // the terminator out. %04x writes small letters, so a key with capital hex letters would not
    // match.
    EXPECT_EQ(version->stringTables[0].key, std::u16string(key, key + 8));
    EXPECT_EQ(version->vars[0].values[0], version->language) << "the resource's own language";
}

// The platform's route to the same fixed part, the one the program takes.
TEST(VersionTest, TheFixedPartIsFoundLoadedAndQueriedAsOnThePlatform) {
    const VersionInfo* version = Version();
    ASSERT_NE(version, nullptr);
    const HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), RT_VERSION);
    ASSERT_NE(found, nullptr);
    const void* block = LockResource(LoadResource(nullptr, found));
    void* value = nullptr;
    UINT length = 0;
    // A lone backslash asks for the root of the block, which is the fixed part.
    ASSERT_TRUE(VerQueryValueA(block, "\\", &value, &length));
    ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    const auto& file = version->fileVersion;
    const auto& product = version->productVersion;
    // Two 16-bit parts share a DWORD, the earlier one in the high half: 1 and 0 give 0x00010000, 0
    // and 1 give 0x00000001. The part is made a DWORD before the shift, so that it is not shifted
    // as a signed int.
    EXPECT_EQ(fixed->dwFileVersionMS, DWORD{file[0]} << 16 | file[1]);
    EXPECT_EQ(fixed->dwFileVersionLS, DWORD{file[2]} << 16 | file[3]);
    EXPECT_EQ(fixed->dwProductVersionMS, DWORD{product[0]} << 16 | product[1]);
    EXPECT_EQ(fixed->dwProductVersionLS, DWORD{product[2]} << 16 | product[3]);
    EXPECT_EQ(fixed->dwFileFlagsMask, version->fileFlagsMask);
    EXPECT_EQ(fixed->dwFileType, version->fileType);

    // Two queries that have to fail: a path other than the root, and a null block. Both get the
    // variables of the successful query, so that the check after them can see whether value was
    // touched.
    EXPECT_FALSE(VerQueryValueA(block, "\\StringFileInfo", &value, &length));
    EXPECT_FALSE(VerQueryValueA(nullptr, "\\", &value, &length));
    EXPECT_EQ(value, fixed) << "a failed query changes nothing";
}

// The two lookups fail for different reasons: the first asks for a type that is not there, the
// second for a known type with an unknown id, and each has its own error code.
TEST(VersionTest, OnlyTheVersionResourceIsFound) {
    // Clears the error first, so that the code read below cannot be left over from an earlier
    // call.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO), MAKEINTRESOURCEA(5)),
              nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_TYPE_NOT_FOUND);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCEA(VS_VERSION_INFO + 1), RT_VERSION), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_RESOURCE_NAME_NOT_FOUND);
    // A failed lookup may be passed on unchecked: null stays null through loading and locking.
    EXPECT_EQ(LockResource(LoadResource(nullptr, nullptr)), nullptr);
}

}  // namespace
}  // namespace user
