// The main of a GoogleTest program whose tests drive windows: the tests run inside the window
// system, headless unless QT_QPA_PLATFORM asks for a display (GoogleTest lists the tests
// through this main too, at build time, with no display).
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/user/user.h"

namespace {

void UseHeadlessDefaults() {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        // Qt wants a private runtime folder; a missing one only costs a warning, so any
        // failure here is ignored.
        std::error_code ignored;
        const auto folder = std::filesystem::temp_directory_path(ignored) /
                            ("user-test-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(folder, ignored);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, ignored);
        setenv("XDG_RUNTIME_DIR", folder.c_str(), 0);
    }
}

}  // namespace

int main(int argc, char** argv) {
    UseHeadlessDefaults();
    testing::InitGoogleTest(&argc, argv);
    return user::RunApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
