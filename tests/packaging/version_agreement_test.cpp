// The build writes the desktop entry, the Debian package, its changelog and the manual page
// from the project's version (which res_test holds to the version resource): each must carry it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/scratch_files.h"

namespace {

using test_support::ReadBytes;

TEST(VersionAgreement, WhatTheBuildWroteCarriesTheProjectVersion) {
    const std::string version = PROJECT_VERSION;
    EXPECT_NE(
        ReadBytes<std::string>(DESKTOP_ENTRY).find("\nX-ImageProcessing-Version=" + version + "\n"),
        std::string::npos);
    EXPECT_NE(
        ReadBytes<std::string>(CPACK_CONFIG).find("set(CPACK_PACKAGE_VERSION \"" + version + "\")"),
        std::string::npos);
    EXPECT_TRUE(
        ReadBytes<std::string>(CHANGELOG).starts_with("image-processing (" + version + ") "));
    EXPECT_NE(ReadBytes<std::string>(MANUAL_PAGE).find("\"image-processing " + version + "\""),
              std::string::npos);
}

}  // namespace
