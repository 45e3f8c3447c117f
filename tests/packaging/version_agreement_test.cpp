// The version resource is the program's one version; the project's version, from which the
// build writes the desktop entry, the Debian package, its changelog and the manual page, must
// say the same.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/user/resources.h"

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string Dotted(const std::array<WORD, 4>& parts) {
    return std::to_string(parts[0]) + "." + std::to_string(parts[1]) + "." +
           std::to_string(parts[2]) + "." + std::to_string(parts[3]);
}

std::string Narrow(std::u16string_view text) {
    return {text.begin(), text.end()};  // version texts are ASCII
}

std::string StringValue(const user::VersionInfo& version, std::u16string_view name) {
    for (const user::VersionStringTable& table : version.stringTables) {
        for (const user::VersionString& entry : table.strings) {
            if (entry.name == name) {
                return Narrow(entry.value);
            }
        }
    }
    return "(missing)";
}

TEST(VersionAgreement, TheProjectVersionIsTheVersionResource) {
    const user::VersionInfo* version = user::Version();
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(Dotted(version->fileVersion), PROJECT_VERSION);
    EXPECT_EQ(Dotted(version->productVersion), PROJECT_VERSION);
    EXPECT_EQ(StringValue(*version, u"FileVersion"), PROJECT_VERSION);
    EXPECT_EQ(StringValue(*version, u"ProductVersion"), PROJECT_VERSION);
}

TEST(VersionAgreement, WhatTheBuildWroteCarriesTheProjectVersion) {
    const std::string version = PROJECT_VERSION;
    EXPECT_NE(ReadText(DESKTOP_ENTRY).find("\nX-ImageProcessing-Version=" + version + "\n"),
              std::string::npos);
    EXPECT_NE(ReadText(CPACK_CONFIG).find("set(CPACK_PACKAGE_VERSION \"" + version + "\")"),
              std::string::npos);
    EXPECT_TRUE(ReadText(CHANGELOG).starts_with("image-processing (" + version + ") "));
    EXPECT_NE(ReadText(MANUAL_PAGE).find("\"image-processing " + version + "\""),
              std::string::npos);
}

}  // namespace
