// Dialogs built from templates: where the window and its controls go, their styles, texts,
// and what happens with a template that cannot be built or a handle whose window is gone.
#include <cstdlib>

#include "platform/user/resources.h"
#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::State;
using user_test::DialogTest;

// DejaVu Sans 8 pt gives base units 7 x 13: x * 7 / 4 and y * 13 / 8, each edge rounded.
struct PlaceCase : test_support::NamedRow {
    // The control to look up, paired with the edges it must have.
    int id;
    // Edges in the order left, top, right, bottom, not an origin and a size: {443, 11, 530, 37} is
    // a box 87 wide and 26 high.
    RECT pixels;
};

// Takes the row through WithParamInterface, because DialogTest already brings in testing::Test and
// TestWithParam would bring in a second copy.
class Placement : public DialogTest, public testing::WithParamInterface<PlaceCase> {};

// Opens the dialog once per row and compares the four edges one by one, so a failure names the
// edge that was rounded wrongly.
TEST_P(Placement, ControlSitsWhereItsRectangleSays) {
    const PlaceCase& row = GetParam();
    Run(IDD_TEST, [&row](HWND dialog) {
        const RECT geometry = State(GetDlgItem(dialog, row.id)).geometry;
        EXPECT_EQ(geometry.left, row.pixels.left);
        EXPECT_EQ(geometry.top, row.pixels.top);
        EXPECT_EQ(geometry.right, row.pixels.right);
        EXPECT_EQ(geometry.bottom, row.pixels.bottom);
    });
}

// Each row's name holds its template rectangle as x, y, width, height. The group box 8, 186, 197,
// 86 gives left 8 * 7 / 4 = 14, top 302.25, cut to 302, right 205 * 7 / 4 = 358.75, raised to 359,
// and bottom 272 * 13 / 8 = 442. The right and bottom edges come from the sums 8 + 197 and 186 +
// 86, not from a scaled width or height.
INSTANTIATE_TEST_SUITE_P(
    Rows, Placement,
    testing::Values(PlaceCase{{"default_button_253_7_50_16"}, IDOK, {443, 11, 530, 37}},
                    PlaceCase{{"group_box_8_186_197_86"}, IDC_GROUP, {14, 302, 359, 442}},
                    PlaceCase{
                        {"vertical_trackbar_272_95_16_71"}, IDC_VSLIDER, {476, 154, 504, 270}},
                    PlaceCase{{"static_123_206_20_10"}, IDC_TEXT, {215, 335, 250, 351}}),
    test_support::kRowName);

TEST_F(DialogTest, ClientAreaHasTheTemplateSizeAndMapDialogRectAgrees) {
    Run(IDD_TEST, [](HWND dialog) {
        RECT client{};
        ASSERT_TRUE(GetClientRect(dialog, &client));
        // A template of 311 x 279 units gives 544.25 and 453.375, rounded to 544 and 453. The size
        // is that of the client area; the frame and title come on top of it.
        EXPECT_EQ(client.right, 544);
        EXPECT_EQ(client.bottom, 453);
        // MapDialogRect works in place on edges, so the button 253, 7, 50, 16 is passed as 303 and
        // 23 on its far sides. The bottom becomes 23 * 13 / 8 = 37.375, so 37, the same edge the
        // placement row expects.
        RECT units{253, 7, 303, 23};
        ASSERT_TRUE(MapDialogRect(dialog, &units));
        EXPECT_EQ(units.left, 443);
        EXPECT_EQ(units.bottom, 37);
    });
}

TEST_F(DialogTest, FixedFrameWithoutMinimiseOrMaximiseUnlessAsked) {
    Run(IDD_TEST, [](HWND dialog) {
        const auto state = State(dialog);
        EXPECT_FALSE(state.resizable);
        EXPECT_FALSE(state.minimizeBox);
        EXPECT_FALSE(state.maximizeBox);
        EXPECT_EQ(state.text, "Deneme");
    });
    // The opposite case: a sizing frame and a minimise box but no maximise box, which shows that
    // each of the three is taken from the template separately.
    Run(IDD_PLACED, [](HWND dialog) {
        const auto state = State(dialog);
        EXPECT_TRUE(state.resizable) << "WS_THICKFRAME";
        EXPECT_TRUE(state.minimizeBox);
        EXPECT_FALSE(state.maximizeBox);
    });
}

TEST_F(DialogTest, TemplateAtTheOriginIsCentredOnTheScreen) {
    Run(IDD_TEST, [](HWND dialog) {
        const RECT area = user::test::WorkArea();
        const RECT window = State(dialog).geometry;
        // One pixel of slack, because both halves are integer divisions and an odd amount of free
        // space cannot be split evenly.
        EXPECT_NEAR((window.left + window.right) / 2, (area.left + area.right) / 2, 1);
        EXPECT_NEAR((window.top + window.bottom) / 2, (area.top + area.bottom) / 2, 1);
    });
}

TEST_F(DialogTest, TemplateElsewhereIsPlacedInDialogUnits) {
    Run(IDD_PLACED, [](HWND dialog) {
        const RECT area = user::test::WorkArea();
        const RECT window = State(dialog).geometry;
        // Measured from the work area's corner, so a panel at the screen's edge does not shift the
        // result. 35 and 26 are what 20 and 16 dialog units come to: 20 * 7 / 4 and 16 * 13 / 8.
        EXPECT_EQ(window.left - area.left, 35);
        EXPECT_EQ(window.top - area.top, 26);
    });
}

TEST_F(DialogTest, OwnedDialogIsCentredOnItsOwnerAndModalToIt) {
    // Starts as true, so the test also fails if the inner dialog never runs its callback.
    bool ownerEnabledDuring = true;
    INT_PTR inner = 0;
    // The owner is placed off the screen's centre, so centring on it is not centring on that.
    Run(IDD_PLACED, [&](HWND dialog) {
        // Taken before the inner Run, which does not return until the owned dialog has closed.
        const RECT owner = State(dialog).geometry;
        inner = Run(
            IDD_OWNED,
            [&](HWND owned) {
                const RECT window = State(owned).geometry;
                EXPECT_NEAR((window.left + window.right) / 2, (owner.left + owner.right) / 2, 1);
                EXPECT_NEAR((window.top + window.bottom) / 2, (owner.top + owner.bottom) / 2, 1);
                EXPECT_EQ(GetParent(owned), dialog);
                // Has to be read while the owned dialog is open: the owner is enabled again by the
                // time the inner Run returns.
                ownerEnabledDuring = IsWindowEnabled(dialog) != FALSE;
                // A click on the owner is blocked while the owned box is open.
                EXPECT_TRUE(user::test::Click(GetDlgItem(dialog, IDOK)));
                // Escape closes the owned dialog with IDCANCEL, which the inner Run hands back and
                // the test checks at the end.
                user::test::PressKey(user::test::Key::Escape);
            },
            dialog);
        EXPECT_TRUE(IsWindowEnabled(dialog));
    });
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(inner, IDCANCEL);
    // The click above reports success even though it is blocked, so the proof lies here: no IDOK
    // command may have been recorded.
    for (const auto& [id, code] : Commands()) {
        EXPECT_NE(id, IDOK) << "the owner took a click while the owned box was open";
    }
}

TEST_F(DialogTest, InitDialogGetsTheParameterAndTheFirstTabStop) {
    Run(IDD_TEST, [this](HWND dialog) {
        // The message has arrived before this callback runs. Its wParam is the control about to
        // get the focus and its lParam the value given when the dialog was created.
        const auto init = Received(WM_INITDIALOG);
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0].lParam, user_test::kInitParam);
        EXPECT_EQ(reinterpret_cast<HWND>(init[0].wParam), GetDlgItem(dialog, IDOK));
        EXPECT_EQ(GetFocus(), GetDlgItem(dialog, IDOK)) << "TRUE focuses the first tab stop";
    });
}

TEST_F(DialogTest, StylesOfTheControls) {
    Run(IDD_TEST, [](HWND dialog) {
        EXPECT_FALSE(State(GetDlgItem(dialog, IDC_DISABLED)).enabled);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_DISABLED)));
        EXPECT_FALSE(State(GetDlgItem(dialog, IDC_HIDDEN)).visible);
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(dialog, IDC_HIDDEN)));
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(dialog, IDC_OTHER)));
        EXPECT_TRUE(State(GetDlgItem(dialog, IDOK)).isDefault);
        EXPECT_FALSE(State(GetDlgItem(dialog, IDCANCEL)).isDefault);
        EXPECT_EQ(GetDlgCtrlID(GetDlgItem(dialog, IDC_CHECK)), IDC_CHECK);
        EXPECT_EQ(GetParent(GetDlgItem(dialog, IDC_CHECK)), dialog);
        // An id that no control carries gives a null handle, not some other control.
        EXPECT_EQ(GetDlgItem(dialog, 4242), nullptr);
    });
}

// "Değer ğüşıöçĞÜŞİÖÇ" in Windows-1254.
constexpr char kTurkish[] =
    "De\xF0"
    "er \xF0\xFC\xFE\xFD\xF6\xE7\xD0\xDC\xDE\xDD\xD6\xC7";
// The same text as State reports it: the fixture's view is UTF-8, while the A functions take and
// return code page bytes.
constexpr char kTurkishUtf8[] = "Değer ğüşıöçĞÜŞİÖÇ";

TEST_F(DialogTest, TurkishTextRoundTripsThroughTheCodePage) {
    Run(IDD_TEST, [](HWND dialog) {
        for (const int id : {IDC_TEXT, IDC_CHECK, IDOK}) {
            const HWND control = GetDlgItem(dialog, id);
            ASSERT_TRUE(SetWindowTextA(control, kTurkish));
            EXPECT_EQ(State(control).text, kTurkishUtf8) << "shown as Unicode, control " << id;
            char buffer[64] = {};
            // Counted in code page bytes without the NUL: five for the first word, one space and
            // twelve letters make 18. The UTF-8 form is longer, so a count taken from it would
            // fail here.
            EXPECT_EQ(GetWindowTextA(control, buffer, sizeof buffer), 18);
            EXPECT_STREQ(buffer, kTurkish);
            EXPECT_EQ(GetWindowTextLengthA(control), 18);
            char small[6] = {};
            // Six bytes hold five characters and the NUL, which is exactly the first word.
            EXPECT_EQ(GetWindowTextA(control, small, sizeof small), 5) << "cut to the buffer";
            // The literal is split because a hex escape takes in every hex digit that follows, and
            // the "e" would become part of it.
            EXPECT_STREQ(small,
                         "De\xF0"
                         "er");
        }
        ASSERT_TRUE(SetWindowTextA(dialog, kTurkish));
        EXPECT_EQ(State(dialog).text, kTurkishUtf8);
    });
}

TEST_F(DialogTest, TemplateTextsComeFromUtf16) {
    Run(IDD_TEST, [](HWND dialog) {
        EXPECT_EQ(State(GetDlgItem(dialog, IDCANCEL)).text, "Çıkış");
        char buffer[16] = {};
        GetWindowTextA(GetDlgItem(dialog, IDCANCEL), buffer, sizeof buffer);
        EXPECT_STREQ(buffer, "\xC7\xFDk\xFD\xFE");
    });
}

TEST_F(DialogTest, DialogsThatCannotBeBuiltReturnMinusOne) {
    EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), nullptr, nullptr, nullptr, 0), -1);
    // Here the template is found, but it names a control class that does not exist, so the whole
    // dialog fails rather than opening without that control.
    EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), user::FindDialog(IDD_UNKNOWN_CLASS),
                                      nullptr, nullptr, 0),
              -1);
    EXPECT_TRUE(Received(WM_INITDIALOG).empty());
}

TEST_F(DialogTest, HandlesOfAGoneDialogFailSafely) {
    HWND dialog = nullptr;
    HWND button = nullptr;
    EXPECT_EQ(Run(IDD_TEST,
                  [&](HWND running) {
                      dialog = running;
                      button = GetDlgItem(running, IDOK);
                      // Ends the dialog from inside its own callback; the 5 comes back as the
                      // result of Run. Both handles are kept so that they can be tried once their
                      // windows are gone.
                      End(running, 5);
                  }),
              5);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(SendMessageA(button, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_FALSE(SetWindowTextA(button, "x"));
    EXPECT_EQ(GetDlgItem(dialog, IDOK), nullptr);
    EXPECT_FALSE(EndDialog(dialog, 1));
    EXPECT_FALSE(InvalidateRect(dialog, nullptr, TRUE));
    EXPECT_EQ(GetSystemMenu(dialog, FALSE), nullptr);
    EXPECT_FALSE(State(dialog).exists);
    ASSERT_FALSE(Received(WM_DESTROY).empty());
}

TEST_F(DialogTest, EndDialogDuringInitDialogNeverShowsTheWindow) {
    // Static because the procedure is a plain function pointer, so its lambda cannot capture a
    // local.
    static bool shown;
    // Set to true first, so the test passes only if WM_DESTROY arrived and found the window
    // hidden.
    shown = true;
    const WNDPROC endAtOnce = [](HWND dialog, UINT message, WPARAM wParam,
                                 LPARAM lParam) -> LRESULT {
        if (message == WM_INITDIALOG) {
            EndDialog(dialog, 9);
            return TRUE;
        }
        if (message == WM_DESTROY) {
            // WM_DESTROY is the last good moment to ask, as the handle still names a window here.
            shown = IsWindowVisible(dialog) != FALSE;
        }
        return DefDlgProcA(dialog, message, wParam, lParam);
    };
    EXPECT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), user::FindDialog(IDD_TEST), nullptr,
                                      endAtOnce, 0),
              9);
    EXPECT_FALSE(shown);
}

}  // namespace
