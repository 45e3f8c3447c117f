// Keys through PreTranslateMessage, driven by real key presses: a dialog that translates its
// accelerator table gets Ctrl+O as a command whichever control has the focus, the keys its
// table does not name still reach the controls and the dialog, and the walk goes on to the
// owner of a nested dialog.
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

using afx_test::CKeyedDlg;

struct FocusRow : test_support::NamedRow {
    // Identifier of the control that holds the focus when Ctrl+O is pressed.
    int control;
};

class CtrlOTest : public testing::TestWithParam<FocusRow> {};

// The lambda acts as the user while the dialog runs. It has to end the dialog itself, because
// Ctrl+O does not close it.
TEST_P(CtrlOTest, RunsTheCommandHandlerAndGoesNoFurther) {
    CKeyedDlg dialog;
    RunModal(dialog, [&] {
        SetFocus(Control(dialog, GetParam().control));
        ut::PressKey(ut::Key::CtrlO);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(dialog.keyed, 1);
    // Exactly one entry: the key was offered once, and for the control that had the focus.
    EXPECT_EQ(dialog.asked, std::vector<int>{GetParam().control}) << "asked for the control";
}

INSTANTIATE_TEST_SUITE_P(Focus, CtrlOTest,
                         testing::Values(FocusRow{{"push_button"}, IDC_ACTION},
                                         FocusRow{{"check_box"}, IDC_CHECK},
                                         FocusRow{{"slider"}, IDC_HSLIDER}),
                         test_support::kRowName);

TEST(PreTranslateMessage, KeysTheTableDoesNotNameReachTheControlsAndTheDialog) {
    CKeyedDlg dialog;
    // A position the slider is not expected to report, so a read that never happened cannot pass
    // for the right answer.
    int sliderAfterRight = -1;
    const INT_PTR result = RunModal(dialog, [&] {
        SetFocus(Control(dialog, IDC_HSLIDER));
        ut::PressKey(ut::Key::Right);
        sliderAfterRight = dialog.m_sliderHorizontal.GetPos();
        // The same letter as the accelerator with one more modifier, which must not match the
        // table's entry.
        ut::PressKeyChord('O', ut::kControl | ut::kShift);
        SetFocus(Control(dialog, IDC_CHECK));
        ut::PressKey(ut::Key::Space);
        // Enter closes the dialog, so this lambda needs no EndDialog and the result is IDOK.
        ut::PressKey(ut::Key::Enter);
    });
    EXPECT_EQ(result, IDOK) << "Enter pressed the default button";
    EXPECT_EQ(sliderAfterRight, 1);
    EXPECT_FALSE(dialog.scrolls.empty());
    EXPECT_EQ(dialog.m_bCheck, 1) << "Space checked the box; OK read it";
    EXPECT_EQ(dialog.keyed, 0) << "Ctrl+Shift+O is not Ctrl+O";
    // One entry for each key in the order pressed: Right and Ctrl+Shift+O on the slider, then
    // Space and Enter on the check box.
    EXPECT_EQ(dialog.asked, (std::vector<int>{IDC_HSLIDER, IDC_HSLIDER, IDC_CHECK, IDC_CHECK}));
}

// A dialog that only logs the keys it is asked about, and takes none.
class CNestedDlg : public afx_test::COtherDlg {
public:
    using COtherDlg::COtherDlg;

    // Must be set before the dialog runs, as PreTranslateMessage uses it without a check. The list
    // belongs to the test.
    std::vector<std::string>* order = nullptr;

    BOOL PreTranslateMessage(MSG* pMsg) override {
        // Looks at the letter alone, so the Escape that closes the dialog leaves no entry.
        if (pMsg->wParam == 'O') {
            order->push_back("nested");
        }
        // FALSE leaves the key unhandled, which lets it go on to the owner.
        return FALSE;
    }
};

TEST(PreTranslateMessage, AKeyInANestedDialogGoesOnToItsOwnerAndTheOwnerKeepsItsKeys) {
    CKeyedDlg dialog;
    std::vector<std::string> order;
    INT_PTR nestedResult = 0;
    // Runs when IDC_ACTION is clicked, so the nested dialog opens while its owner's own modal loop
    // is active.
    dialog.onAction = [&] {
        CNestedDlg nested(&dialog);
        nested.order = &order;
        nestedResult = RunModal(nested, [&] {
            ut::PressKey(ut::Key::CtrlO);
            // Written after the key was handled: a count of 1 shows that the owner ran its command
            // while the nested dialog was still open.
            order.push_back(dialog.keyed == 1 ? "owner" : "not the owner");
            ut::PressKey(ut::Key::Escape);
        });
    };
    RunModal(dialog, [&] {
        ut::Click(Control(dialog, IDC_ACTION));
        // Pressed once the nested dialog is gone. It raises the owner's count from 1 to 2 and adds
        // nothing to the order, which stays at two entries.
        ut::PressKey(ut::Key::CtrlO);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(order, (std::vector<std::string>{"nested", "owner"}));
    EXPECT_EQ(nestedResult, IDCANCEL) << "Escape still ends the nested dialog";
    EXPECT_EQ(dialog.keyed, 2) << "the hook outlives the nested dialog";
}

TEST(PreTranslateMessage, AFrameworkExceptionIsReportedAndTheKeyConsumed) {
    CKeyedDlg dialog;
    dialog.throwOnKey = true;
    ut::MessageBoxState shown;
    bool running = false;
    // Neither checked nor unchecked, so the final comparison needs a real answer from the control.
    LRESULT check = -1;
    const INT_PTR result = RunModal(dialog, [&] {
        // Has to be arranged before the key press, since the message box appears while that key is
        // being handled.
        ut::AnswerNextMessageBox(shown);
        SetFocus(Control(dialog, IDC_CHECK));
        ut::PressKey(ut::Key::Space);
        running = ut::ActiveDialog() == dialog.m_hWnd;
        // Asked while the dialog still runs, because the control is needed to answer.
        check = SendMessageA(Control(dialog, IDC_CHECK), BM_GETCHECK, 0, 0);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(result, kStillRunning);
    EXPECT_TRUE(running);
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, "Out of memory.");
    // Space would have checked the box had it reached the control, so an unchecked box shows that
    // the key was consumed.
    EXPECT_EQ(check, BST_UNCHECKED) << "the key went no further";
}

}  // namespace
