// Modal dialogs end to end: how they end, what they return, and what survives a handler that
// ends the dialog or throws.
#include <gtest/gtest.h>

#include "tests/afx/test_dialog.h"
#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::Control;
using afx_test::CTestDlg;
using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;

// The lambda runs while the dialog is up and ends it with kStillRunning. Getting that value back
// shows that the click before it had not already ended the dialog with another result.
TEST(DoModal, AClickReachesItsHandlerAndTheDialogRunsOn) {
    CTestDlg dialog;
    bool runningAfterClick = false;
    const INT_PTR result = RunModal(dialog, [&] {
        ut::Click(Control(dialog, IDC_ACTION));
        // Must be read before EndDialog, while the dialog is still meant to be the active one.
        runningAfterClick = ut::ActiveDialog() == dialog.m_hWnd;
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(result, kStillRunning);
    EXPECT_TRUE(runningAfterClick);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"action"});
}

// DoModal is called directly, since no window ever opens in which a callback could run. The
// message on stderr has to contain the identifier, 299, so that the reader can tell which template
// was not found.
TEST(DoModal, AMissingTemplateReturnsMinusOneAndSaysWhich) {
    CDialog dialog(IDD_MISSING);
    testing::internal::CaptureStderr();
    const INT_PTR result = dialog.DoModal();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    EXPECT_NE(said.find(std::to_string(IDD_MISSING)), std::string::npos) << said;
    EXPECT_EQ(dialog.m_hWnd, nullptr);
}

// The lambda does not call EndDialog, so the click on IDOK has to end the dialog by itself.
// m_bCheck is read only after the run, so the 1 must have been copied from the check box into the
// member on the way out.
TEST(DoModal, OkReadsTheDataAndEndsWithIdok) {
    CTestDlg dialog;
    const INT_PTR result = RunModal(dialog, [&] {
        ut::Click(Control(dialog, IDC_CHECK));
        ut::Click(Control(dialog, IDOK));
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_bCheck, 1);
}

// One way for a user to cancel. The function gets the dialog's window and returns whether the
// input could be delivered; the keyboard rows ignore the window because PressKey takes none.
struct CancelRow : test_support::NamedRow {
    bool (*cancel)(HWND dialog);
};

class DefaultCancelTest : public testing::TestWithParam<CancelRow> {};

// Nothing but the input under test ends the dialog here. The empty log shows that none of the test
// dialog's logging handlers ran on the way.
TEST_P(DefaultCancelTest, EndsTheDialogWithIdcancel) {
    CTestDlg dialog;
    bool sent = false;
    const INT_PTR result = RunModal(dialog, [&] { sent = GetParam().cancel(dialog.m_hWnd); });
    EXPECT_TRUE(sent);
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_TRUE(dialog.log.empty());
}

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// CancelRow.
INSTANTIATE_TEST_SUITE_P(
    DoModal, DefaultCancelTest,
    testing::Values(CancelRow{{"escape"}, [](HWND) { return ut::PressKey(ut::Key::Escape); }},
                    CancelRow{{"close_button"},
                              [](HWND dialog) { return ut::CloseWindow(dialog); }},
                    CancelRow{{"alt_f4"}, [](HWND) { return ut::PressKey(ut::Key::AltF4); }},
                    CancelRow{{"cancel_button"},
                              [](HWND dialog) { return ut::Click(GetDlgItem(dialog, IDCANCEL)); }}),
    test_support::kRowName);

// The 42 can only come from the handler of IDC_END, as the lambda does nothing after the click.
TEST(DoModal, AHandlerThatEndsTheDialogFinishesSafely) {
    CTestDlg dialog;
    const INT_PTR result = RunModal(dialog, [&] { ut::Click(Control(dialog, IDC_END)); });
    EXPECT_EQ(result, 42);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"end, controls there"});
    EXPECT_EQ(dialog.m_strText, "sonra");
    // The objects of the windows that went are detached.
    EXPECT_EQ(dialog.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_btnAction.m_hWnd, nullptr);
    EXPECT_EQ(dialog.m_sliderHorizontal.m_hWnd, nullptr);
}

TEST(DoModal, TheSameObjectRunsAgainWithItsControlsBoundAnew) {
    CTestDlg dialog;
    // The log is not cleared between the runs, so the two clicks must leave two entries in it.
    for (int run = 0; run < 2; ++run) {
        bool bound = false;
        RunModal(dialog, [&] {
            // The member is compared with the button looked up in this run's window, so a binding
            // left over from the first run does not pass.
            bound = dialog.m_btnAction.m_hWnd == Control(dialog, IDC_ACTION);
            ut::Click(Control(dialog, IDC_ACTION));
            dialog.EndDialog(kStillRunning);
        });
        EXPECT_TRUE(bound) << "run " << run;
    }
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"action", "action"}));
}

TEST(DoModal, AFrameworkExceptionInAHandlerIsReportedAndTheDialogRunsOn) {
    CTestDlg dialog;
    ut::MessageBoxState report;
    bool runningAfterReport = false;
    const INT_PTR result = RunModal(dialog, [&] {
        // Queued before the click, because the message box opens while the click is being handled
        // and needs its answer there.
        ut::AnswerNextMessageBox(report);
        ut::Click(Control(dialog, IDC_THROW));
        runningAfterReport = ut::State(dialog.m_hWnd).visible;
        // A second click after the report shows that messages still reach their handlers, not
        // merely that the window is still visible.
        ut::Click(Control(dialog, IDC_ACTION));
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_TRUE(report.shown);
    EXPECT_EQ(report.text, "Out of memory.");
    EXPECT_TRUE(runningAfterReport);
    EXPECT_EQ(result, kStillRunning);
    EXPECT_EQ(dialog.log, (std::vector<std::string>{"throw", "action"}));
}

// A dialog opened from a handler of another is modal to its owner: its parent, or the
// application's main window when it names none.
TEST(DoModal, ADialogIsOwnedByItsParentOrElseTheMainWindow) {
    CWinApp app;
    CTestDlg main;
    app.m_pMainWnd = &main;
    HWND mainWindow = nullptr;
    HWND otherWindow = nullptr;
    HWND ownerWithoutParent = nullptr;
    HWND ownerWithParent = nullptr;
    // Runs inside the click on IDC_ACTION below, so three modal loops end up nested: main, other
    // and owned. `other` names no parent and must fall back to app.m_pMainWnd, while `owned` names
    // `other`.
    main.onAction = [&] {
        afx_test::COtherDlg other;
        RunModal(other, [&] {
            otherWindow = other.m_hWnd;
            // For an owned top-level window GetParent returns the owner.
            ownerWithoutParent = GetParent(otherWindow);
            afx_test::COtherDlg owned(&other);
            RunModal(owned, [&] {
                ownerWithParent = GetParent(owned.m_hWnd);
                // Escape ends the innermost dialog, here `owned`; the one after the nested
                // RunModal then ends `other`.
                ut::PressKey(ut::Key::Escape);
            });
            ut::PressKey(ut::Key::Escape);
        });
    };
    RunModal(main, [&] {
        mainWindow = main.m_hWnd;
        ut::Click(Control(main, IDC_ACTION));
        main.EndDialog(kStillRunning);
    });
    // Without these checks two null handles would compare equal below and the test would pass with
    // no window ever made.
    ASSERT_NE(mainWindow, nullptr);
    ASSERT_NE(otherWindow, nullptr);
    EXPECT_EQ(ownerWithoutParent, mainWindow);
    EXPECT_EQ(ownerWithParent, otherWindow);
    // `main` is destroyed before `app`, being declared after it, so the pointer is cleared while
    // it still points to a live object.
    app.m_pMainWnd = nullptr;
}

}  // namespace
