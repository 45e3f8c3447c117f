// Clicks, the dialog's keys and the ways a dialog closes, driven by real input events.
#include <stdexcept>

#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::Key;
using user::test::PressKey;
using user::test::State;
using user_test::DialogTest;

using CommandList = std::vector<std::pair<int, int>>;

// The tests open IDD_TEST through Run, whose callback drives the dialog with real clicks and keys,
// and then look at the messages the fixture recorded. Received gives the raw messages of one kind,
// Commands the WM_COMMAND ones as pairs of control id and notification code. Both keep growing
// until Forget empties them, so a test with two steps calls it in between. Answer installs a
// handler whose value replaces default processing, while std::nullopt lets that go on. Run returns
// the dialog's result, which the closing tests compare.
TEST_F(DialogTest, ClickReachesTheHandlerThroughAGroupBoxCreatedAfterTheButton) {
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND button = GetDlgItem(dialog, IDC_OTHER);
        ASSERT_TRUE(user::test::Click(button));
        const auto commands = Received(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u);
        // The low word of wParam is the control id and the high word the notification; lParam is
        // the button's own handle, which the pairs from Commands leave out.
        EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDC_OTHER, BN_CLICKED));
        EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), button);
        EXPECT_TRUE(State(button).focused) << "a click focuses a push button";
    });
}

TEST_F(DialogTest, ClicksOnADisabledButtonOrAStaticTextSendNothing) {
    Run(IDD_TEST, [this](HWND dialog) {
        user::test::Click(GetDlgItem(dialog, IDC_DISABLED));
        user::test::Click(GetDlgItem(dialog, IDC_LABEL));
        // One check covers both clicks: a command from either would make the list non-empty.
        EXPECT_EQ(Commands(), CommandList{});
    });
}

TEST_F(DialogTest, AutoCheckboxTogglesAndTellsTheDialog) {
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND box = GetDlgItem(dialog, IDC_CHECK);
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
        user::test::Click(box);
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
        EXPECT_TRUE(State(box).checked);
        // The state changes twice, once by the click and once by this message, yet the list below
        // holds a single entry: the one from the click.
        SendMessageA(box, BM_SETCHECK, BST_UNCHECKED, 0);
        EXPECT_FALSE(State(box).checked);
        EXPECT_EQ(Commands(), (CommandList{{IDC_CHECK, BN_CLICKED}}))
            << "BM_SETCHECK sends nothing";
    });
}

TEST_F(DialogTest, EnterPressesTheEnabledDefaultButtonAndNothingWhenItIsDisabled) {
    Run(IDD_TEST, [this](HWND dialog) {
        // The focus has to be on something other than a push button, since a focused push button
        // takes over as the default and Enter would press that one.
        SetFocus(GetDlgItem(dialog, IDC_CHECK));
        PressKey(Key::Enter);
        EXPECT_EQ(Commands(), (CommandList{{IDOK, BN_CLICKED}}));
        // Without this the IDOK command of the first Enter would still be in the list checked
        // after the second.
        Forget();
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
        PressKey(Key::Enter);
        EXPECT_EQ(Commands(), CommandList{});
        EXPECT_TRUE(State(GetDlgItem(dialog, IDC_CHECK)).focused);
        EXPECT_FALSE(State(GetDlgItem(dialog, IDC_CHECK)).checked) << "Enter is no click here";
    });
}

TEST_F(DialogTest, FocusedPushButtonActsAsTheDefaultWhileItHasTheFocus) {
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND other = GetDlgItem(dialog, IDC_OTHER);
        const HWND ok = GetDlgItem(dialog, IDOK);
        SetFocus(other);
        EXPECT_TRUE(State(other).isDefault);
        EXPECT_FALSE(State(ok).isDefault);
        PressKey(Key::Enter);
        EXPECT_EQ(Commands(), (CommandList{{IDC_OTHER, BN_CLICKED}}));
        // A check box is no push button, so it cannot be the default itself and the role returns
        // to IDOK.
        SetFocus(GetDlgItem(dialog, IDC_CHECK));
        EXPECT_TRUE(State(ok).isDefault) << "the template's default is back";
        EXPECT_FALSE(State(other).isDefault);
    });
}

// The keypad's Enter is Enter wherever the focus is: the default button, or the focused push
// button acting as the default.
struct KeypadEnterCase : test_support::NamedRow {
    // The control given the focus before the key is pressed.
    int focused;
    // The button expected to send the one command: the focused one if it is a push button,
    // otherwise IDOK.
    int clicked;
};

class KeypadEnter : public DialogTest, public testing::WithParamInterface<KeypadEnterCase> {};

TEST_P(KeypadEnter, ActsAsEnter) {
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND focused = GetDlgItem(dialog, GetParam().focused);
        SetFocus(focused);
        ASSERT_TRUE(State(focused).focused);
        PressKey(Key::KeypadEnter);
        EXPECT_EQ(Commands(), (CommandList{{GetParam().clicked, BN_CLICKED}}));
        // This holds for the IDOK and IDCANCEL rows too: the dialog is still visible right after
        // the command, while the callback runs.
        EXPECT_TRUE(State(dialog).visible);
    });
}

INSTANTIATE_TEST_SUITE_P(Rows, KeypadEnter,
                         testing::Values(KeypadEnterCase{{"check_box"}, IDC_CHECK, IDOK},
                                         KeypadEnterCase{{"horizontal_slider"}, IDC_HSLIDER, IDOK},
                                         KeypadEnterCase{{"vertical_slider"}, IDC_VSLIDER, IDOK},
                                         KeypadEnterCase{{"default_button"}, IDOK, IDOK},
                                         KeypadEnterCase{
                                             {"other_push_button"}, IDC_OTHER, IDC_OTHER},
                                         KeypadEnterCase{{"cancel_button"}, IDCANCEL, IDCANCEL}),
                         test_support::kRowName);

// A button that disables itself keeps the focus, so a second Enter does nothing; Qt alone
// would move the focus on to the next button and press that.
TEST_F(DialogTest, ButtonThatDisablesItselfKeepsTheFocus) {
    // The handler answers the IDOK command itself with 0, so default processing does not see it
    // and the dialog stays open for the second Enter.
    Answer([](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
            return 0;
        }
        return std::nullopt;
    });
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND ok = GetDlgItem(dialog, IDOK);
        // The test sets no focus of its own and relies on the dialog opening with it on IDOK.
        ASSERT_TRUE(State(ok).focused);
        PressKey(Key::Enter);
        EXPECT_FALSE(State(ok).enabled);
        EXPECT_EQ(GetFocus(), ok);
        EXPECT_FALSE(State(GetDlgItem(dialog, IDCANCEL)).focused);
        PressKey(Key::Enter);
        // The single entry is from the first Enter; the second went to a disabled button.
        EXPECT_EQ(Commands(), (CommandList{{IDOK, BN_CLICKED}}));
        EXPECT_TRUE(IsWindow(dialog));
    });
}

TEST_F(DialogTest, SpaceClicksTheFocusedButton) {
    Run(IDD_TEST, [this](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_OTHER));
        PressKey(Key::Space);
        EXPECT_EQ(Commands(), (CommandList{{IDC_OTHER, BN_CLICKED}}));
    });
}

TEST_F(DialogTest, TabOrderIsTemplateOrderOverTheTabStops) {
    Run(IDD_TEST, [](HWND dialog) {
        // The static text, the group box, the disabled and the hidden button take no focus.
        const int order[] = {IDOK, IDCANCEL, IDC_OTHER, IDC_VSLIDER, IDC_CHECK, IDC_HSLIDER, IDOK};
        ASSERT_EQ(GetFocus(), GetDlgItem(dialog, IDOK));
        // Index 0 is where the focus starts, so the first Tab is compared with order[1]. The sixth
        // reaches order[6], IDOK again, which shows that the order wraps.
        for (std::size_t i = 1; i < std::size(order); ++i) {
            PressKey(Key::Tab);
            EXPECT_EQ(GetDlgCtrlID(GetFocus()), order[i]) << "after " << i << " tabs";
        }
        // The focus is back on IDOK here, so one step backwards wraps the other way, to the last
        // tab stop.
        PressKey(Key::ShiftTab);
        EXPECT_EQ(GetDlgCtrlID(GetFocus()), IDC_HSLIDER);
    });
}

struct CloseCase : test_support::NamedRow {
    // Handed to Run as its callback, so it acts on the open dialog and must lead to its end, or
    // Run would not return IDCANCEL.
    std::function<void(HWND dialog)> close;
    // True where the close passes through WM_SYSCOMMAND and WM_CLOSE before the cancel command;
    // false where the command comes without a WM_SYSCOMMAND.
    bool throughSystemCommand;
};

class Closing : public DialogTest, public testing::WithParamInterface<CloseCase> {};

TEST_P(Closing, EndsTheDialogWithCancel) {
    const CloseCase& row = GetParam();
    EXPECT_EQ(Run(IDD_TEST, row.close), IDCANCEL);
    // Whatever the way, the dialog procedure sees exactly one cancel command, so a program can do
    // its cleaning up in that one place.
    EXPECT_EQ(Commands(), (CommandList{{IDCANCEL, BN_CLICKED}}));
    const auto system = Received(WM_SYSCOMMAND);
    if (row.throughSystemCommand) {
        ASSERT_EQ(system.size(), 1u);
        // Windows keeps the low four bits of this wParam for itself, so they are masked off before
        // the comparison: 0xF063 would count as 0xF060, SC_CLOSE.
        EXPECT_EQ(system[0].wParam & 0xFFF0, SC_CLOSE);
        EXPECT_EQ(Received(WM_CLOSE).size(), 1u);
    } else {
        EXPECT_TRUE(system.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Closing,
    testing::Values(
        CloseCase{{"escape"}, [](HWND) { PressKey(Key::Escape); }, false},
        CloseCase{{"cancel_button"},
                  [](HWND dialog) { user::test::Click(GetDlgItem(dialog, IDCANCEL)); },
                  false},
        CloseCase{{"close_button"}, [](HWND dialog) { user::test::CloseWindow(dialog); }, true},
        CloseCase{{"alt_f4"}, [](HWND) { PressKey(Key::AltF4); }, true},
        CloseCase{{"system_menu_close"},
                  [](HWND) {
                      // The menu must be open before an item can be chosen from it.
                      PressKey(Key::AltSpace);
                      user::test::ChooseMenuItem("Close");
                  },
                  true}),
    test_support::kRowName);

TEST_F(DialogTest, EscapeSendsCancelWithTheCancelButtonEvenWhenDisabled) {
    Run(IDD_TEST, [this](HWND dialog) {
        EnableWindow(GetDlgItem(dialog, IDCANCEL), FALSE);
        // Swallowing WM_COMMAND keeps Escape's cancel from ending the dialog, which the rest of
        // the test still needs.
        Answer([](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
            return message == WM_COMMAND ? std::optional<LRESULT>(0) : std::nullopt;
        });
        PressKey(Key::Escape);
        const auto commands = Received(WM_COMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, MAKEWPARAM(IDCANCEL, BN_CLICKED));
        EXPECT_EQ(reinterpret_cast<HWND>(commands[0].lParam), GetDlgItem(dialog, IDCANCEL));
        // Drops the command from Escape, so that the checks below see what the close button alone
        // caused.
        Forget();
        // The close button does not cancel through a disabled Cancel button.
        user::test::CloseWindow(dialog);
        EXPECT_EQ(Received(WM_CLOSE).size(), 1u);
        EXPECT_EQ(Commands(), CommandList{});
    });
}

TEST_F(DialogTest, ExceptionFromAHandlerLeavesTheDialogRunning) {
    Answer([](HWND, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_OTHER) {
            // Thrown while the click is being delivered. Both clicks below throw, and the second
            // one shows that the first did no lasting harm to the message handling.
            throw std::bad_alloc();
        }
        return std::nullopt;
    });
    EXPECT_EQ(Run(IDD_TEST,
                  [this](HWND dialog) {
                      user::test::Click(GetDlgItem(dialog, IDC_OTHER));
                      EXPECT_TRUE(IsWindow(dialog));
                      EXPECT_TRUE(State(dialog).visible);
                      user::test::Click(GetDlgItem(dialog, IDC_OTHER));
                      EXPECT_EQ(Received(WM_COMMAND).size(), 2u) << "the next click still arrives";
                      // The handler lets IDCANCEL through to default processing, so the dialog
                      // still ends in the normal way.
                      PressKey(Key::Escape);
                  }),
              IDCANCEL);
}

}  // namespace
