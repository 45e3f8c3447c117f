// The application side of the framework: strings and icons from the compiled resources,
// message boxes, and the program entry, run as a program of its own.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/afx/test_dialog.h"
#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;

struct LoadStringRow : test_support::NamedRow {
    // Identifier of the string in the test's compiled resources.
    UINT id;
    BOOL found;
    const char* textUtf8;  // what the string holds afterwards
};

class LoadStringTest : public testing::TestWithParam<LoadStringRow> {};

TEST_P(LoadStringTest, TakesTheEntryThroughTheCodePage) {
    const LoadStringRow& row = GetParam();
    // Starts with text in it, so that a missing entry, which keeps the text, can be told from an
    // empty one, which clears it.
    CString text = CString::FromUtf8("önceki");
    EXPECT_EQ(text.LoadString(row.id), row.found);
    // Compared as UTF-8, so the expected texts can stand readable in the table whatever the code
    // page.
    EXPECT_EQ(text.ToUtf8(), row.textUtf8);
}

// The second row keeps the euro sign, which the code page holds, and expects one question mark for
// each of the other two characters. An entry that is empty still counts as found.
INSTANTIATE_TEST_SUITE_P(
    Resources, LoadStringTest,
    testing::Values(
        LoadStringRow{{"turkish_letters"}, IDS_TURKISH, TRUE, "Dosya açılamadı: ğüşıöç ĞÜŞİÖÇ"},
        LoadStringRow{
            {"outside_the_code_page_becomes_question_marks"}, IDS_OUTSIDE_CODE_PAGE, TRUE, "€ ? ?"},
        LoadStringRow{{"empty_entry"}, IDS_EMPTY, TRUE, ""},
        LoadStringRow{{"missing_entry_keeps_the_text"}, IDS_MISSING, FALSE, "önceki"}),
    test_support::kRowName);

TEST(Resources, LoadIconFindsTheIconGroupByIdentifier) {
    CWinApp app;
    // Set by hand, because no program entry runs here to fill it in.
    app.m_hInstance = GetModuleInstance();
    EXPECT_NE(app.LoadIcon(IDI_TEST), nullptr);
    EXPECT_EQ(app.LoadIcon(IDI_MISSING), nullptr);
}

// One way of opening a message box and the caption it must end up with.
struct MessageBoxRow : test_support::NamedRow {
    bool fromTheDialog;            // CWnd::MessageBox of the running dialog, else AfxMessageBox
    const char* captionGivenUtf8;  // null: none
    const char* captionShown;
};

class MessageBoxTest : public testing::TestWithParam<MessageBoxRow> {};

TEST_P(MessageBoxTest, ShowsTheTextWithItsCaptionUntilOk) {
    const MessageBoxRow& row = GetParam();
    const CString appName = CString::FromUtf8("Uygulama Adı");
    // Null becomes an empty string here, and the call below turns an empty string back into null.
    // The variable lives outside the lambda, so the pointer taken from it stays valid while the
    // box is open.
    const CString captionGiven =
        row.captionGivenUtf8 == nullptr ? CString() : CString::FromUtf8(row.captionGivenUtf8);
    // The application object has to exist before the box opens: its name is the caption that
    // AfxMessageBox shows.
    CWinApp app(appName);
    afx_test::CTestDlg dialog;
    ut::MessageBoxState shown;
    int answer = 0;
    const CString text = CString::FromUtf8("Değer ölçülemedi");
    RunModal(dialog, [&] {
        // Arranged first, since the call that opens the box returns only once the box has been
        // answered.
        ut::AnswerNextMessageBox(shown);
        answer = row.fromTheDialog
                     ? dialog.MessageBox(text, captionGiven.IsEmpty()
                                                   ? nullptr
                                                   : static_cast<const char*>(captionGiven))
                     : AfxMessageBox(text);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, "Değer ölçülemedi");
    EXPECT_EQ(shown.caption, row.captionShown);
}

// The first row expects the application's name, the second the title of the dialog that opens the
// box, and the third the caption it was given.
INSTANTIATE_TEST_SUITE_P(
    MessageBoxes, MessageBoxTest,
    testing::Values(
        MessageBoxRow{{"framework_box_has_the_application_name"}, false, nullptr, "Uygulama Adı"},
        MessageBoxRow{{"window_box_has_the_window_caption"}, true, nullptr, "Çerçeve Sınaması"},
        MessageBoxRow{{"window_box_with_a_caption_given"}, true, "Başlık", "Başlık"}),
    test_support::kRowName);

// The entry program (entry_probe.cpp) prints what InitInstance saw and exits with what its
// ExitInstance returns; its arguments choose InitInstance's result and that status.
struct EntryRow : test_support::NamedRow {
    // Handed to the probe as text, its first argument.
    const char* initResult;
    int exitStatus;
};

class EntryTest : public testing::TestWithParam<EntryRow> {};

TEST_P(EntryTest, InitInstanceRunsOnceThenTheStatusIsExitInstancesResult) {
    const EntryRow& row = GetParam();
    // Two arguments after the program's name, which is why the probe is expected to report an argc
    // of 3.
    const std::string command =
        std::string(AFX_ENTRY_PROBE) + " " + row.initResult + " " + std::to_string(row.exitStatus);
    // popen captures standard output only; what the probe writes to standard error is not part of
    // the comparison.
    FILE* probe = popen(command.c_str(), "r");
    ASSERT_NE(probe, nullptr);
    std::string said;
    char buffer[256];
    // Reads to the end of the output before closing, so nothing the probe prints is lost. A line
    // longer than the buffer arrives in pieces, which are simply joined.
    while (std::fgets(buffer, sizeof buffer, probe) != nullptr) {
        said += buffer;
    }
    const int status = pclose(probe);
    // The exit status has a meaning only after a normal exit, so this is asserted before the
    // status is read.
    ASSERT_TRUE(WIFEXITED(status)) << said;
    EXPECT_EQ(WEXITSTATUS(status), row.exitStatus) << said;
    // The same text for each row: InitInstance and ExitInstance each report once, whether
    // initialization returned true or false.
    EXPECT_EQ(said,
              "InitInstance: argc 3, name afx_entry_probe, instance set, the application, "
              "window system up\n"
              "ExitInstance\n");
}

// The statuses differ from row to row, so a fixed exit code could not pass them all. They must
// stay within 0 to 255, as a process hands back only eight bits.
INSTANTIATE_TEST_SUITE_P(Entry, EntryTest,
                         testing::Values(EntryRow{{"init_false"}, "false", 7},
                                         EntryRow{{"init_true"}, "true", 3},
                                         EntryRow{{"status_zero"}, "false", 0}),
                         test_support::kRowName);

}  // namespace
