// The main of a GoogleTest program whose tests drive windows: the tests run inside the window
// system, headless unless QT_QPA_PLATFORM asks for a display (GoogleTest lists the tests
// through this main too, at build time, with no display).
#include <gtest/gtest.h>

#include "platform/user/user.h"
#include "tests/user_driver/user_driver.h"

int main(int argc, char** argv) {
    user::test::UseHeadlessDefaults();
    testing::InitGoogleTest(&argc, argv);
    return user::RunApplication(argc, argv, [] { return RUN_ALL_TESTS(); });
}
