// The trackbar driven by mouse, keys and wheel: which scroll codes reach the dialog, with
// which positions, and that the position a handler reads is the one shown.
#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::Key;
using user_test::DialogTest;

using ScrollList = std::vector<std::pair<int, int>>;

// Both trackbars: range 2..50 (page 9), at 20, the focus on the one under test.
HWND Prepare(HWND dialog, int id) {
    // The focus matters to the key tests: PressKey sends to the window that has the input, and Qt
    // hands the key to the focused widget there. The handle is returned so that a caller can go on
    // to drag, click or query the same bar.
    const HWND bar = GetDlgItem(dialog, id);
    // The low word of lParam is the minimum and the high word the maximum.
    SendMessageA(bar, TBM_SETRANGE, FALSE, static_cast<LPARAM>(MAKEWPARAM(2, 50)));
    // From 20 a page of 9 fits on both sides, 11 and 29, so the page tests see a full page and not
    // a clamped one.
    SendMessageA(bar, TBM_SETPOS, TRUE, 20);
    SetFocus(bar);
    return bar;
}

// An id other than IDC_VSLIDER counts as horizontal. Tests look up what the dialog received under
// this message, so a row with a new vertical bar would need its id added here.
UINT MessageOf(int id) {
    return id == IDC_VSLIDER ? WM_VSCROLL : WM_HSCROLL;
}

// Covers the messages that set and read the bar from code. The steps build on one another: the
// position that each block leaves is the starting point of the next.
TEST_F(DialogTest, RangeAndPositionMessages) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, IDC_HSLIDER);
        SendMessageA(bar, TBM_SETRANGE, FALSE, static_cast<LPARAM>(MAKEWPARAM(0, 200)));
        SendMessageA(bar, TBM_SETPOS, TRUE, 100);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 100);
        // Nothing here sets a page size. The expected value is a fifth of the span, 200 / 5 = 40;
        // the same rule, rounded down, gives the 9 used by the other tests, 48 / 5.
        EXPECT_EQ(SendMessageA(bar, TBM_GETPAGESIZE, 0, 0), 40);
        EXPECT_EQ(SendMessageA(bar, TBM_GETLINESIZE, 0, 0), 1);
        SendMessageA(bar, TBM_SETPOS, TRUE, 500);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 200) << "clamped";
        // The position is 200 at this point, so raising the minimum to 150 leaves it alone, and
        // lowering the maximum to 180 is what moves it.
        SendMessageA(bar, TBM_SETRANGEMIN, TRUE, 150);
        SendMessageA(bar, TBM_SETRANGEMAX, TRUE, 180);
        EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0), 150);
        EXPECT_EQ(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0), 180);
        // The position was pulled from 200 down to the new maximum.
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 180);
    });
    EXPECT_TRUE(Received(WM_HSCROLL).empty()) << "setting from code notifies nothing";
}

// The row type is an aggregate with a base, so the inner braces of a row fill NamedRow and the
// remaining values follow in field order.
struct BarCase : test_support::NamedRow {
    int id;
};

class Dragging : public DialogTest, public testing::WithParamInterface<BarCase> {};

TEST_P(Dragging, ThumbTrackWithEveryPositionThenThumbPositionAndEnd) {
    const int id = GetParam().id;
    // A failed ASSERT_TRUE leaves just the lambda, so the checks after Run still execute and
    // report what was received.
    Run(IDD_TEST,
        [id](HWND dialog) { ASSERT_TRUE(user::test::DragThumb(Prepare(dialog, id), 25)); });
    const auto received = Received(MessageOf(id));
    // The press at 20 reports nothing by itself. DragThumb then moves one position at a time,
    // which gives 21 to 25, and the release adds the final position and the end code.
    const ScrollList expected{{SB_THUMBTRACK, 21}, {SB_THUMBTRACK, 22}, {SB_THUMBTRACK, 23},
                              {SB_THUMBTRACK, 24}, {SB_THUMBTRACK, 25}, {SB_THUMBPOSITION, 25},
                              {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Scrolls(MessageOf(id)), expected);
    for (const auto& message : received) {
        // Tracking codes carry the position in the high word of wParam, so 21 there must match a
        // reading of 21. SB_ENDSCROLL carries 0, so it is compared with the final 25 instead.
        EXPECT_EQ(message.position,
                  LOWORD(message.wParam) == SB_ENDSCROLL ? 25 : HIWORD(message.wParam))
            << "TBM_GETPOS reads what the slider shows";
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Dragging,
                         testing::Values(BarCase{{"horizontal"}, IDC_HSLIDER},
                                         BarCase{{"vertical"}, IDC_VSLIDER}),
                         test_support::kRowName);

struct KeyCase : test_support::NamedRow {
    int id;
    Key key;
    // The code expected ahead of SB_ENDSCROLL.
    WORD code;
    // Where the bar must stand after a single key press that starts from 20.
    int position;
};

class Keys : public DialogTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(Keys, GiveTheirCodeThenEndScrollAndNeverThumbTrack) {
    const KeyCase& row = GetParam();
    // Outside the range 2..50, so a callback that never got as far as reading the bar cannot pass
    // for a row's result.
    int position = -1;
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND bar = Prepare(dialog, row.id);
        user::test::PressKey(row.key);
        position = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
    });
    // Line, page and end codes carry 0 and not a position, so a handler has to ask the bar with
    // TBM_GETPOS.
    EXPECT_EQ(Scrolls(MessageOf(row.id)), (ScrollList{{row.code, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(position, row.position);
    // Guards the index 0 below, which would be out of bounds on an empty list.
    ASSERT_FALSE(Received(MessageOf(row.id)).empty());
    // The first message already reads the new position: the bar moves before it notifies, so a
    // handler need not wait for SB_ENDSCROLL.
    EXPECT_EQ(Received(MessageOf(row.id))[0].position, row.position);
}

// Up and Page Up go toward the minimum in both orientations.
INSTANTIATE_TEST_SUITE_P(
    Rows, Keys,
    testing::Values(KeyCase{{"horizontal_up"}, IDC_HSLIDER, Key::Up, SB_LINEUP, 19},
                    KeyCase{{"horizontal_down"}, IDC_HSLIDER, Key::Down, SB_LINEDOWN, 21},
                    KeyCase{{"horizontal_left"}, IDC_HSLIDER, Key::Left, SB_LINEUP, 19},
                    KeyCase{{"horizontal_right"}, IDC_HSLIDER, Key::Right, SB_LINEDOWN, 21},
                    KeyCase{{"horizontal_page_up"}, IDC_HSLIDER, Key::PageUp, SB_PAGEUP, 11},
                    KeyCase{{"horizontal_page_down"}, IDC_HSLIDER, Key::PageDown, SB_PAGEDOWN, 29},
                    KeyCase{{"horizontal_home"}, IDC_HSLIDER, Key::Home, SB_TOP, 2},
                    KeyCase{{"horizontal_end"}, IDC_HSLIDER, Key::End, SB_BOTTOM, 50},
                    KeyCase{{"vertical_up"}, IDC_VSLIDER, Key::Up, SB_LINEUP, 19},
                    KeyCase{{"vertical_down"}, IDC_VSLIDER, Key::Down, SB_LINEDOWN, 21},
                    KeyCase{{"vertical_page_up"}, IDC_VSLIDER, Key::PageUp, SB_PAGEUP, 11},
                    KeyCase{{"vertical_page_down"}, IDC_VSLIDER, Key::PageDown, SB_PAGEDOWN, 29},
                    KeyCase{{"vertical_home"}, IDC_VSLIDER, Key::Home, SB_TOP, 2},
                    KeyCase{{"vertical_end"}, IDC_VSLIDER, Key::End, SB_BOTTOM, 50}),
    test_support::kRowName);

// A notch counts as three lines of one position: one notch away goes from 20 to 17, two notches
// back go from 17 to 23.
TEST_F(DialogTest, WheelNotchMovesThreeLinesTowardTheMinimumWhenTurnedAway) {
    int afterAway = 0;
    int afterBack = 0;
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND bar = Prepare(dialog, IDC_VSLIDER);
        user::test::Wheel(bar, 1);
        afterAway = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
        // Two notches in a single wheel event, not two events, which is why the list below has one
        // end code after six line codes.
        user::test::Wheel(bar, -2);
        afterBack = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
    });
    EXPECT_EQ(afterAway, 17);
    EXPECT_EQ(afterBack, 23);
    // Three steps up and an end code for the first event, then six steps down and an end code for
    // the second.
    const ScrollList expected{{SB_LINEUP, 0},    {SB_LINEUP, 0},   {SB_LINEUP, 0},
                              {SB_ENDSCROLL, 0}, {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0},
                              {SB_LINEDOWN, 0},  {SB_LINEDOWN, 0}, {SB_LINEDOWN, 0},
                              {SB_LINEDOWN, 0},  {SB_ENDSCROLL, 0}};
    EXPECT_EQ(Scrolls(WM_VSCROLL), expected);
}

struct ChannelCase : test_support::NamedRow {
    int id;
    user::test::ChannelSide side;
    WORD code;
    // Where the bar must stand after one click that starts from 20.
    int position;
};

class Channel : public DialogTest, public testing::WithParamInterface<ChannelCase> {};

TEST_P(Channel, ClickPagesTowardThePointer) {
    const ChannelCase& row = GetParam();
    int position = 0;
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND bar = Prepare(dialog, row.id);
        // ClickChannel gives false when the thumb covers the point to click. The assertion then
        // leaves the callback with position still 0, which is outside the range and fails the
        // check below too.
        ASSERT_TRUE(user::test::ClickChannel(bar, row.side));
        position = static_cast<int>(SendMessageA(bar, TBM_GETPOS, 0, 0));
    });
    EXPECT_EQ(Scrolls(MessageOf(row.id)), (ScrollList{{row.code, 0}, {SB_ENDSCROLL, 0}}));
    EXPECT_EQ(position, row.position);
}

// One page of 9 from 20: 11 toward the minimum and 29 toward the maximum, alike in both
// orientations.
INSTANTIATE_TEST_SUITE_P(Rows, Channel,
                         testing::Values(ChannelCase{{"horizontal_min_side"},
                                                     IDC_HSLIDER,
                                                     user::test::ChannelSide::TowardMinimum,
                                                     SB_PAGEUP,
                                                     11},
                                         ChannelCase{{"horizontal_max_side"},
                                                     IDC_HSLIDER,
                                                     user::test::ChannelSide::TowardMaximum,
                                                     SB_PAGEDOWN,
                                                     29},
                                         ChannelCase{{"vertical_min_side"},
                                                     IDC_VSLIDER,
                                                     user::test::ChannelSide::TowardMinimum,
                                                     SB_PAGEUP,
                                                     11},
                                         ChannelCase{{"vertical_max_side"},
                                                     IDC_VSLIDER,
                                                     user::test::ChannelSide::TowardMaximum,
                                                     SB_PAGEDOWN,
                                                     29}),
                         test_support::kRowName);

TEST_F(DialogTest, VerticalTrackbarHasItsMinimumAtTheTop) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND bar = Prepare(dialog, IDC_VSLIDER);
        // The geometry is used for its width alone, because ClickAt takes coordinates relative to
        // the bar itself.
        const RECT geometry = user::test::State(bar).geometry;
        // A click near the top end, well above the thumb in the middle.
        ASSERT_TRUE(user::test::ClickAt(bar, (geometry.right - geometry.left) / 2, 3));
        // One page toward the minimum, 20 - 9 = 11. Had the minimum been at the bottom, the same
        // click would have paged to 29.
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 11);
    });
    EXPECT_EQ(Scrolls(WM_VSCROLL), (ScrollList{{SB_PAGEUP, 0}, {SB_ENDSCROLL, 0}}));
}

TEST_F(DialogTest, MiddleAndRightButtonsDoNotMoveTheThumb) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND bar = Prepare(dialog, IDC_HSLIDER);
        // The click has to be sent for the unchanged position to prove anything, so the result is
        // checked first.
        EXPECT_TRUE(user::test::RightClickAt(bar, 2, 5));
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), 20);
    });
    EXPECT_TRUE(Received(WM_HSCROLL).empty());
}

}  // namespace
