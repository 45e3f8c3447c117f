// Messages from real input reaching the handlers of a running dialog's message map: scroll
// notifications with their code, position and sending control, a system-menu item, and a
// command the dialog does not map going on to the application's map.
#include <gtest/gtest.h>

#include "tests/afx/test_dialog.h"
#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::Control;
using afx_test::CTestDlg;
using afx_test::kStillRunning;
using afx_test::RunModal;
using afx_test::ScrollCall;
namespace ut = user::test;

// The slider to drag, whether its notifications must arrive as vertical ones, and the position at
// which the drag ends.
struct ScrollRow : test_support::NamedRow {
    int slider;
    bool vertical;
    int target;
};

class ThumbDragTest : public testing::TestWithParam<ScrollRow> {};

TEST_P(ThumbDragTest, ReachesTheScrollHandlerWithEachPositionAndTheSlider) {
    const ScrollRow& row = GetParam();
    CTestDlg dialog;
    bool dragged = false;
    RunModal(dialog, [&] {
        dragged = ut::DragThumb(Control(dialog, row.slider), row.target);
        dialog.EndDialog(kStillRunning);
    });
    ASSERT_TRUE(dragged);
    // Stops the test here when nothing arrived, since back() below needs at least one element.
    ASSERT_FALSE(dialog.scrolls.empty());
    std::vector<UINT> tracked;
    for (const ScrollCall& call : dialog.scrolls) {
        EXPECT_EQ(call.vertical, row.vertical);
        EXPECT_TRUE(call.fromTheSlider);
        if (call.code == SB_THUMBTRACK) {
            tracked.push_back(call.position);
            // The slider must already stand at the position that the message carries when the
            // handler runs.
            EXPECT_EQ(call.sliderPosition, static_cast<int>(call.position));
        }
    }
    // The drag must report each step once and in order: for target 3 the tracked positions are
    // exactly 1, 2, 3.
    std::vector<UINT> expected;
    for (int position = 1; position <= row.target; ++position) {
        expected.push_back(static_cast<UINT>(position));
    }
    EXPECT_EQ(tracked, expected);
    EXPECT_EQ(dialog.scrolls.back().code, SB_ENDSCROLL);
}

INSTANTIATE_TEST_SUITE_P(Dispatch, ThumbDragTest,
                         testing::Values(ScrollRow{{"horizontal"}, IDC_HSLIDER, false, 3},
                                         ScrollRow{{"vertical"}, IDC_VSLIDER, true, 2}),
                         test_support::kRowName);

TEST(Dispatch, AnAppendedSystemMenuItemReachesTheSystemCommandHandler) {
    CTestDlg dialog;
    std::vector<std::string> items;
    bool chosen = false;
    RunModal(dialog, [&] {
        // The items can be read and chosen only while the system menu is open, so the key comes
        // first.
        ut::PressKey(ut::Key::AltSpace);
        items = ut::OpenMenuItems();
        chosen = ut::ChooseMenuItem("Deneme");
        dialog.EndDialog(kStillRunning);
    });
    // With fewer than two items the unsigned size() - 2 below would wrap round to a huge index.
    ASSERT_GE(items.size(), 2u);
    // The entry before the appended item has no text, as a separator has none. The item's own text
    // keeps its & mnemonic mark, though it is chosen by the name without it.
    EXPECT_EQ(items[items.size() - 2], "");
    EXPECT_EQ(items.back(), "&Deneme");
    EXPECT_TRUE(chosen);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"system menu item"});
}

// Counts the commands that reach the application, so a test can tell one arrival from none or
// several.
class CRoutingApp : public CWinApp {
public:
    int routed = 0;

protected:
    afx_msg void OnRouted() { ++routed; }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRoutingApp, CWinApp)
ON_COMMAND(IDC_ROUTED, &CRoutingApp::OnRouted)
END_MESSAGE_MAP()

TEST(Dispatch, ACommandTheDialogDoesNotMapGoesOnToTheApplication) {
    // The application is not handed to the dialog; constructing it is enough for the command to
    // find it.
    CRoutingApp app;
    CTestDlg dialog;
    RunModal(dialog, [&] {
        ut::Click(Control(dialog, IDC_ROUTED));
        // A command that the dialog does map stays with it: the log gains "action" while routed
        // remains 1.
        ut::Click(Control(dialog, IDC_ACTION));
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(app.routed, 1);
    EXPECT_EQ(dialog.log, std::vector<std::string>{"action"});
}

// The help command goes to the framework's own handler, named through the base class as a
// program's application map names it.
class CHelpApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHelpApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

TEST(Dispatch, TheHelpCommandReachesTheApplicationsHelpHandler) {
    CHelpApp app;
    CTestDlg dialog;
    ut::MessageBoxState shown;
    RunModal(dialog, [&] {
        // The answer has to be waiting before the command is sent, as SendMessage returns only
        // after the handler, message box included, is done.
        ut::AnswerNextMessageBox(shown);
        // The high word 0 and the null lParam make this look like a menu command, not a control's
        // notification.
        dialog.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, 0), 0);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_TRUE(shown.shown);
    EXPECT_EQ(shown.text, "No help is available for this program.");
}

}  // namespace
