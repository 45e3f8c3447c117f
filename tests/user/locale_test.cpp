// Qt's own texts follow the user's language: CTest runs this under a Turkish locale, and the
// standard buttons of a message box then read as a Turkish desktop's do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

struct BoxCase : test_support::NamedRow {
    UINT type;
    int answer;
    std::vector<std::string> texts;  // in the order of the buttons' results
};

class StandardButtons : public testing::TestWithParam<BoxCase> {};

TEST_P(StandardButtons, ReadInTheUsersLanguage) {
    const BoxCase& row = GetParam();
    user::test::MessageBoxState shown;
    user::test::AnswerNextMessageBox(shown, row.answer);
    EXPECT_EQ(MessageBoxA(nullptr, "Metin", "Ba\xFEl\xFDk", row.type), row.answer);
    EXPECT_EQ(shown.buttonTexts, row.texts);
}

INSTANTIATE_TEST_SUITE_P(Rows, StandardButtons,
                         testing::Values(BoxCase{{"ok"}, MB_OK, IDOK, {"Tamam"}},
                                         BoxCase{
                                             {"yes_no"}, MB_YESNO, IDNO, {"Evet", "Hay\u0131r"}}),
                         test_support::kRowName);

}  // namespace
