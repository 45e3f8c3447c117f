// Dialog data exchange on a running dialog: texts through the Turkish code page and check
// states, both directions, and a binding to a control the template lacks.
#include <gtest/gtest.h>

#include <string>

#include "tests/afx/test_dialog.h"
#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::Control;
using afx_test::CTestDlg;
using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;

TEST(DataExchange, TurkishTextAndCheckStatesRoundTrip) {
    CTestDlg dialog;
    dialog.m_strText = CString::FromUtf8("Işık ğüşıöç ĞÜŞİÖÇ");
    dialog.m_bCheck = 1;
    // States are copied out while the dialog runs and compared afterwards, when its controls can
    // no longer be asked.
    ut::WindowState written;
    ut::WindowState checkWritten;
    ut::WindowState rewritten;
    RunModal(dialog, [&] {
        // OnInitDialog wrote the data once already.
        written = ut::State(Control(dialog, IDC_TEXT));
        checkWritten = ut::State(Control(dialog, IDC_CHECK));
        // Turns the check from 1 to 0 in the control only; the member follows with
        // UpdateData(TRUE).
        ut::Click(Control(dialog, IDC_CHECK));
        SetWindowTextA(Control(dialog, IDC_TEXT), CString::FromUtf8("Çığ düştü"));
        dialog.UpdateData(TRUE);
        // Replaces what was just read, so the text seen next can only come from the member through
        // UpdateData(FALSE).
        dialog.m_strText = CString::FromUtf8("Şimdi İzmir");
        dialog.UpdateData(FALSE);
        rewritten = ut::State(Control(dialog, IDC_TEXT));
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(written.text, "Işık ğüşıöç ĞÜŞİÖÇ");
    EXPECT_TRUE(checkWritten.checked);
    // The 0 was read from the control after the click; writing back later does not alter the
    // member.
    EXPECT_EQ(dialog.m_bCheck, 0);
    EXPECT_EQ(rewritten.text, "Şimdi İzmir");
}

TEST(DataExchange, ReadingTakesWhatTheUserChanged) {
    CTestDlg dialog;
    dialog.m_bCheck = 0;
    ut::WindowState after;
    RunModal(dialog, [&] {
        // The box goes from 0 to 1 here and UpdateData(TRUE) stores that 1. The second click
        // clears only the control, and UpdateData(FALSE) sets it again from the member.
        ut::Click(Control(dialog, IDC_CHECK));
        dialog.UpdateData(TRUE);
        // Writing puts the member back, whatever the control shows meanwhile.
        ut::Click(Control(dialog, IDC_CHECK));
        dialog.UpdateData(FALSE);
        after = ut::State(Control(dialog, IDC_CHECK));
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(dialog.m_bCheck, 1);
    EXPECT_TRUE(after.checked);
}

struct TextLengthRow : test_support::NamedRow {
    // Length of the text without its terminating zero.
    int bytes;
};

class WindowTextLengthTest : public testing::TestWithParam<TextLengthRow> {};

// Lengths about where the reading buffer fills and doubles, in letters the code page holds
// above ASCII and below it.
TEST_P(WindowTextLengthTest, ReadsBackEveryByte) {
    std::string written;
    for (int i = 0; i < GetParam().bytes; ++i) {
        // Positions 0, 3, 6 and so on hold 0xF0, the others a lower-case letter: the text starts
        // 0xF0, b, c, 0xF0, e. No byte is zero, so the text cannot end early.
        written.push_back(i % 3 == 0 ? '\xF0' : static_cast<char>('a' + i % 26));  // 0xF0: ğ
    }
    CTestDlg dialog;
    // Not empty at first, so the row of length 0 proves that reading clears the old text.
    CString read("önceki");
    RunModal(dialog, [&] {
        CWnd* text = dialog.GetDlgItem(IDC_TEXT);
        text->SetWindowText(written.c_str());
        text->GetWindowText(read);
        dialog.EndDialog(kStillRunning);
    });
    // Built with the explicit length, so a wrong GetLength shows up as well as a wrong byte.
    EXPECT_EQ(std::string(read, static_cast<std::size_t>(read.GetLength())), written);
}

// With the terminating zero, the three middle rows take 255, 256 and 257 bytes, one on each side
// of the boundary and one on it.
INSTANTIATE_TEST_SUITE_P(DataExchange, WindowTextLengthTest,
                         testing::Values(TextLengthRow{{"Empty"}, 0},
                                         TextLengthRow{{"OneShortOfFillingTheBuffer"}, 254},
                                         TextLengthRow{{"FillsTheBuffer"}, 255},
                                         TextLengthRow{{"OneMoreThanTheBuffer"}, 256},
                                         TextLengthRow{{"SeveralDoublings"}, 5000}),
                         test_support::kRowName);

TEST(DataExchange, WithoutAWindowNothingHappens) {
    CTestDlg dialog;
    dialog.m_strText = CString::FromUtf8("kalsın");
    // The dialog was never run, so there is no control to read: the call reports failure and the
    // member keeps its text.
    EXPECT_FALSE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.m_strText.ToUtf8(), "kalsın");
}

// Binds one control that the template has and one that it lacks.
class CBadBindingDlg : public CDialog {
public:
    CBadBindingDlg() : CDialog(IDD_TEST) {}

protected:
    void DoDataExchange(CDataExchange* pDX) override {
        // A valid binding comes first, so the abort has to come from the second one. Sharing one
        // member does no harm, as only the identifiers matter here.
        DDX_Check(pDX, IDC_CHECK, m_bCheck);
        DDX_Check(pDX, IDC_NOT_IN_TEMPLATE, m_bCheck);
    }

private:
    int m_bCheck = 0;
};

TEST(DataExchangeDeathTest, ABindingToAControlTheTemplateLacksAbortsNamingIt) {
    // In this style the child process runs the test program afresh instead of going on from a bare
    // fork, which matters in a process that may have other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The pattern is matched against what the dying process writes to standard error, so the
    // message must give the number of the absent control.
    EXPECT_DEATH(
        {
            CBadBindingDlg dialog;
            RunModal(dialog, [&] { dialog.EndDialog(kStillRunning); });
        },
        "control 1199");
}

}  // namespace
