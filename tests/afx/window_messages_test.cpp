// What a framework window receives besides commands: messages it posts itself, files dropped
// on it (ON_WM_DROPFILES, with the base handler finishing the drop), and its system menu's
// item states through CMenu.
#include <gtest/gtest.h>

#include <string>

#include "tests/afx/test_dialog.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::Control;
using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;
using Log = std::vector<std::string>;

// Clear of the dialog manager's own messages, which start right at WM_USER.
constexpr UINT kPosted = WM_USER + 100;

// The test dialog, accepting files and posting itself a message as it starts.
class CDropDlg : public afx_test::CTestDlg {
public:
    std::vector<std::string> dropped;
    HDROP lastDrop = nullptr;
    bool visibleWhenPosted = false;

protected:
    BOOL OnInitDialog() override {
        CTestDlg::OnInitDialog();
        DragAcceptFiles();
        // Posted, not sent: it waits in the queue until the modal loop fetches it, by which time
        // the dialog should be visible. The 7 tells it from the message a test posts with 1.
        PostMessage(kPosted, 7);
        return TRUE;
    }

    afx_msg void OnDropFiles(HDROP hDropInfo) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        const UINT count = DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            // Holds 255 bytes and the terminator; a longer path would be cut.
            char name[256] = {};
            DragQueryFileA(hDropInfo, i, name, sizeof name);
            dropped.emplace_back(name);
        }
        lastDrop = hDropInfo;
        // Comes last because the base handler finishes the drop, after which the names can no
        // longer be read from the handle. `lastDrop` is kept just to check that.
        CTestDlg::OnDropFiles(hDropInfo);
    }

    afx_msg LRESULT OnPosted(WPARAM wParam, LPARAM) {
        log.push_back("posted " + std::to_string(wParam));
        visibleWhenPosted = ::IsWindowVisible(m_hWnd) != FALSE;
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDropDlg, afx_test::CTestDlg)
ON_WM_DROPFILES()
ON_MESSAGE(kPosted, &CDropDlg::OnPosted)
END_MESSAGE_MAP()

TEST(WindowMessages, APostedMessageArrivesAfterTheHandlerThatPostedIt) {
    CDropDlg dialog;
    dialog.onAction = [&] {
        EXPECT_TRUE(dialog.PostMessage(kPosted, 1));
        dialog.log.push_back("action returns");
    };
    Log logAtStart;
    RunModal(dialog, [&] {
        // A copy, as the click below adds further entries to the same log.
        logAtStart = dialog.log;
        ut::Click(Control(dialog, IDC_ACTION));
        // The click runs the handler, which merely queues its message; the queue has to be emptied
        // before the dialog ends or "posted 1" would be missing.
        ut::ProcessEvents();
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(logAtStart, Log{"posted 7"}) << "the one from OnInitDialog, once shown";
    EXPECT_TRUE(dialog.visibleWhenPosted);
    // "action returns" precedes "posted 1", which shows that PostMessage did not call the handler
    // directly.
    EXPECT_EQ(dialog.log, (Log{"posted 7", "action", "action returns", "posted 1"}));
    EXPECT_FALSE(dialog.PostMessage(kPosted)) << "no window any more";
}

TEST(WindowMessages, DroppedFilesReachOnDropFilesAndTheBaseHandlerFinishesTheDrop) {
    CDropDlg dialog;
    bool taken = false;
    RunModal(dialog, [&] {
        taken = ut::DropFiles(dialog.m_hWnd, {"/tmp/bir.png", "/tmp/iki.bmp"});
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_TRUE(taken);
    EXPECT_EQ(dialog.dropped, (Log{"/tmp/bir.png", "/tmp/iki.bmp"}));
    ASSERT_NE(dialog.lastDrop, nullptr);
    EXPECT_EQ(DragQueryFileA(dialog.lastDrop, 0xFFFFFFFF, nullptr, 0), 0u) << "finished";
}

TEST(WindowMessages, AWindowThatDidNotAskForFilesRefusesThem) {
    afx_test::CTestDlg dialog;
    bool refused = false;
    bool taken = false;
    RunModal(dialog, [&] {
        // Must run before DragAcceptFiles, as the same dialog is then asked again and takes the
        // same file.
        refused = !ut::DropFiles(dialog.m_hWnd, {"/tmp/bir.png"});
        dialog.DragAcceptFiles();
        taken = ut::DropFiles(dialog.m_hWnd, {"/tmp/bir.png"});
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_TRUE(refused);
    EXPECT_TRUE(taken) << "and leaves the drop to default processing, which finishes it";
}

TEST(WindowMessages, AGreyedSystemMenuItemIsNotChosenUntilEnabledAgain) {
    afx_test::CTestDlg dialog;
    UINT wasEnabled = 0;
    UINT wasGrayed = 0;
    UINT missing = 0;
    // This and the flag below start at the opposite of what is expected, so the test fails if the
    // callback does not run.
    bool chosenWhileGrey = true;
    bool chosenAfter = false;
    RunModal(dialog, [&] {
        CMenu* menu = dialog.GetSystemMenu(FALSE);
        // EnableMenuItem returns the state the item had before the call. This one therefore
        // reports enabled, and the call that enables it again reports grayed.
        wasEnabled = menu->EnableMenuItem(IDM_TEST, MF_BYCOMMAND | MF_GRAYED);
        ut::PressKey(ut::Key::AltSpace);
        chosenWhileGrey = ut::ChooseMenuItem("Deneme");
        // Puts away the menu that the refused choice left open, so the second Alt+Space starts
        // afresh.
        ut::PressKey(ut::Key::Escape);
        wasGrayed = menu->EnableMenuItem(IDM_TEST, MF_BYCOMMAND | MF_ENABLED);
        // No item has this identifier, and the answer for a missing item is -1, seen as 0xFFFFFFFF
        // in a UINT.
        missing = menu->EnableMenuItem(IDM_TEST + 0x10, MF_BYCOMMAND | MF_GRAYED);
        ut::PressKey(ut::Key::AltSpace);
        chosenAfter = ut::ChooseMenuItem("Deneme");
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(wasEnabled, MF_ENABLED);
    EXPECT_EQ(wasGrayed, MF_GRAYED);
    EXPECT_EQ(missing, 0xFFFFFFFFu);
    EXPECT_FALSE(chosenWhileGrey);
    EXPECT_TRUE(chosenAfter);
    // A single entry: the greyed attempt sent no command.
    EXPECT_EQ(dialog.log, Log{"system menu item"});
}

TEST(WindowMessages, AfxMessageBoxSaysWhichOfYesAndNoWasPressed) {
    afx_test::CTestDlg dialog;
    int yes = 0;
    int no = 0;
    RunModal(dialog, [&] {
        ut::MessageBoxState shown;
        // The answer has to be arranged beforehand, since AfxMessageBox blocks until a button is
        // pressed. Each arrangement serves one box, hence the second call below.
        ut::AnswerNextMessageBox(shown, IDYES);
        yes = AfxMessageBox("Kaydedilsin mi?", MB_YESNO | MB_ICONQUESTION);
        ut::AnswerNextMessageBox(shown, IDNO);
        no = AfxMessageBox("Kaydedilsin mi?", MB_YESNO | MB_ICONQUESTION);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(yes, IDYES);
    EXPECT_EQ(no, IDNO);
}

}  // namespace
