// The About box, from its button and from the system menu, and the ways the dialog ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "res/resource.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"
#include "ui/image_app.h"

namespace ui_test {
namespace {

using user::test::Key;

// How a user gets to the system menu or the About box. The system command comes with its low
// four bits set: the window system keeps them, and the dialog must look past them.
enum class Way { Button, AltSpace, RightClick, SystemCommandWithLowBits };

struct AboutCase : test_support::NamedRow {
    Way way;
};

class About : public DialogTest, public testing::WithParamInterface<AboutCase> {
protected:
    // A failed ASSERT leaves only this helper and not the test that called it, so the caller
    // checks the number of menu items before it reads them.
    void OpenSystemMenu(Way way) {
        if (way == Way::AltSpace) {
            ASSERT_TRUE(user::test::PressKey(Key::AltSpace));
        } else {
            // Every way but Alt+Space ends up here, so callers pass only the two ways that go
            // through the menu.
            ASSERT_TRUE(user::test::RightClickAt(Dialog(), 100, 100));
        }
    }
};

TEST_P(About, OpensTheBoxWithItsCaptionAndCreditText) {
    const Way way = GetParam().way;
    RunDialog([&] {
        std::string caption;
        std::string text;
        // Starts as true, the value the test rejects, so that a box that never opens cannot pass
        // as one that disabled its owner.
        bool ownerEnabled = true;
        // The step is registered before anything opens the box. The box is modal: the call that
        // opens it returns only after the box has closed, so the step that presses OK must already
        // be waiting.
        user::test::OnNextModalWindow([&] {
            const HWND box = user::test::ActiveDialog();
            caption = user::test::State(box).text;
            text = user::test::State(GetDlgItem(box, IDC_VALUE)).text;
            ownerEnabled = user::test::State(Dialog()).enabled;
            // The texts and the owner's state are copied out before this click, because the box is
            // gone afterwards.
            user::test::Click(GetDlgItem(box, IDOK));
        });
        if (way == Way::Button) {
            Click(IDC_ABOUT);
        } else if (way == Way::SystemCommandWithLowBits) {
            ::SendMessageA(Dialog(), WM_SYSCOMMAND, IDM_ABOUTBOX | 0x3, 0);
        } else {
            OpenSystemMenu(way);
            const std::vector<std::string> items = user::test::OpenMenuItems();
            // The size is unsigned, so with fewer than two items items.size() - 2 would wrap round
            // to a huge index.
            ASSERT_GE(items.size(), 2u);
            EXPECT_EQ(items[items.size() - 2], "");
            EXPECT_EQ(items.back(), "&About Renkor...");
            // The entry is chosen by its text without the ampersand, which only marks the access
            // key.
            ASSERT_TRUE(user::test::ChooseMenuItem("About Renkor..."));
        }
        // By now the box has closed, and these checks read what the modal step stored.
        EXPECT_EQ(caption, "Hakkynda");
        EXPECT_EQ(text, "Renkor 1.0\n\n\tResim işleme: gri ölçek, gama ve parlaklık.");
        EXPECT_FALSE(ownerEnabled) << "the main dialog waits while the box is open";
        EXPECT_TRUE(user::test::State(Dialog()).visible);
    });
}

// The row's name ends the test's name, as in
// Rows/About.OpensTheBoxWithItsCaptionAndCreditText/button. GoogleTest takes only letters, digits
// and underscores there, and no name twice.
INSTANTIATE_TEST_SUITE_P(Rows, About,
                         testing::Values(AboutCase{{"button"}, Way::Button},
                                         AboutCase{{"system_menu_by_alt_space"}, Way::AltSpace},
                                         AboutCase{{"system_menu_by_right_click"}, Way::RightClick},
                                         AboutCase{{"system_command_with_low_bits_set"},
                                                   Way::SystemCommandWithLowBits}),
                         test_support::kRowName);

// Every way to end the dialog is the cancel command.
enum class Exit { ExitButton, Escape, CloseButton, AltF4, SystemMenuClose };

struct EndCase : test_support::NamedRow {
    Exit exit;
};

class End : public DialogTest, public testing::WithParamInterface<EndCase> {};

TEST_P(End, EndsTheDialogWithCancel) {
    const Exit how = GetParam().exit;
    // The body ends the dialog itself, which Ending::ByBody tells RunDialog, and the value that
    // comes back is the one the dialog ended with.
    const INT_PTR result = RunDialog(
        [&] {
            // There is no default case: a value added to Exit needs a case here and a row below,
            // or it goes untested.
            switch (how) {
                case Exit::ExitButton:
                    Click(IDCANCEL);
                    break;
                case Exit::Escape:
                    EXPECT_TRUE(user::test::PressKey(Key::Escape));
                    break;
                case Exit::CloseButton:
                    EXPECT_TRUE(user::test::CloseWindow(Dialog()));
                    break;
                case Exit::AltF4:
                    EXPECT_TRUE(user::test::PressKey(Key::AltF4));
                    break;
                case Exit::SystemMenuClose:
                    // The system menu has to be open before an entry can be chosen from it.
                    EXPECT_TRUE(user::test::PressKey(Key::AltSpace));
                    EXPECT_TRUE(user::test::ChooseMenuItem("Close"));
                    break;
            }
        },
        Ending::ByBody);
    EXPECT_EQ(result, IDCANCEL);
}

INSTANTIATE_TEST_SUITE_P(Rows, End,
                         testing::Values(EndCase{{"exit_button"}, Exit::ExitButton},
                                         EndCase{{"escape"}, Exit::Escape},
                                         EndCase{{"close_button"}, Exit::CloseButton},
                                         EndCase{{"alt_f4"}, Exit::AltF4},
                                         EndCase{{"system_menu_close"}, Exit::SystemMenuClose}),
                         test_support::kRowName);

class Application : public DialogTest {};

// Calls InitInstance directly to see its result. In MFC, false tells the framework to leave
// without running the application's message loop, which is right for a program whose modal dialog
// has already come and gone.
TEST_F(Application, RunsTheDialogToItsEndAndAsksForNoLoopOfItsOwn) {
    // AfxGetApp returns the base type, and the static_cast is not checked at run time: it relies
    // on the application object being a CImageApp.
    auto& app = static_cast<CImageApp&>(*AfxGetApp());
    bool shown = false;
    // The dialog runs inside InitInstance, so the step that cancels it is registered first;
    // without it the call would have nothing to end it.
    user::test::OnNextModalWindow([&shown] {
        const HWND dialog = user::test::ActiveDialog();
        // Compares the caption as well, so shown stays false if some other window comes up first.
        shown = user::test::State(dialog).text == "Image Processing";
        user::test::Click(GetDlgItem(dialog, IDCANCEL));
    });
    EXPECT_FALSE(app.InitInstance());
    EXPECT_TRUE(shown);
    EXPECT_EQ(app.m_pMainWnd, nullptr) << "no pointer to the dialog outlives it";
    EXPECT_EQ(app.ExitInstance(), 0);
}

}  // namespace
}  // namespace ui_test
