// The build writes the desktop entry, the Debian package, its changelog and the manual page
// from the project's version (which res_test holds to the version resource): each must carry it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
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
