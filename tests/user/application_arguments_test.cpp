// The window system's start sees the program's name only: a picture named like one of Qt's own
// options is the program's argument, not a setting of the dialog's look.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <string>

#include "platform/user/user.h"

namespace {

struct Seen {
    Qt::LayoutDirection direction = Qt::RightToLeft;
    std::string styleSheet = "not seen";
    std::string arguments;  // joined by spaces
};

Seen seen;

int Look() {
    seen = {QGuiApplication::layoutDirection(), qApp->styleSheet().toStdString(),
            QCoreApplication::arguments().join(u' ').toStdString()};
    return 0;
}

TEST(RunApplication, HandsQtOnlyTheProgramsName) {
    std::string name = "application_arguments_test";
    std::string reverse = "-reverse";
    std::string styleSheet = "-stylesheet=x.qss";
    std::array<char*, 4> argv = {name.data(), reverse.data(), styleSheet.data(), nullptr};
    const std::array<char*, 4> before = argv;

    EXPECT_EQ(user::RunApplication(3, argv.data(), &Look), 0);

    EXPECT_EQ(seen.direction, Qt::LeftToRight);
    EXPECT_EQ(seen.styleSheet, "");
    EXPECT_EQ(seen.arguments, name);
    EXPECT_EQ(argv, before) << "the caller's arguments were changed";
}

}  // namespace
