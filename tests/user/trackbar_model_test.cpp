/*
 * Drives the trackbar's model without a window, checking how keys become actions and how actions
 * become positions and scroll codes. Tables of rows cover the single steps, starting from a shared
 * range of 2 to 50, while the plain tests cover the rules between the settings. What they have in
 * common is that a position stays within the range, and that line and page sizes do not fall below
 * one.
 */
#include <gtest/gtest.h>

#include <climits>

#include "platform/user/trackbar_model.h"
#include "tests/support/named_row.h"

namespace {

using user::TrackbarAction;
using user::TrackbarKey;
using user::TrackbarModel;

// The range is set first, because a position is pulled into whatever range is in force when it is
// set.
TrackbarModel Gamma() {
    TrackbarModel model;
    model.SetRange(2, 50);
    model.SetPosition(10);
    return model;
}

struct ActionCase : test_support::NamedRow {
    int start;
    TrackbarAction action;
    // The scroll code that Apply returns. It is the same whether or not the position could move,
    // as the rows at the two ends show.
    WORD code;
    int expected;
};

class ActionRows : public testing::TestWithParam<ActionCase> {};

// Range 2..50: line 1, page 48 / 5 = 9.
TEST_P(ActionRows, MovesAndReportsItsCode) {
    const ActionCase& row = GetParam();
    TrackbarModel model = Gamma();
    // Replaces the 10 that Gamma starts with.
    model.SetPosition(row.start);
    EXPECT_EQ(model.Apply(row.action), row.code);
    EXPECT_EQ(model.Position(), row.expected);
}

// With the page of 9, 20 goes up to 11 and down to 29. Near the ends the step is cut short: 5 - 9
// = -4 becomes 2, and 45 + 9 = 54 becomes 50.
INSTANTIATE_TEST_SUITE_P(
    Rows, ActionRows,
    testing::Values(ActionCase{{"line_up"}, 10, TrackbarAction::LineUp, SB_LINEUP, 9},
                    ActionCase{{"line_down"}, 10, TrackbarAction::LineDown, SB_LINEDOWN, 11},
                    ActionCase{{"page_up"}, 20, TrackbarAction::PageUp, SB_PAGEUP, 11},
                    ActionCase{{"page_down"}, 20, TrackbarAction::PageDown, SB_PAGEDOWN, 29},
                    ActionCase{{"top"}, 20, TrackbarAction::Top, SB_TOP, 2},
                    ActionCase{{"bottom"}, 20, TrackbarAction::Bottom, SB_BOTTOM, 50},
                    ActionCase{{"line_up_at_minimum"}, 2, TrackbarAction::LineUp, SB_LINEUP, 2},
                    ActionCase{{"page_up_clamps"}, 5, TrackbarAction::PageUp, SB_PAGEUP, 2},
                    ActionCase{{"page_down_clamps"}, 45, TrackbarAction::PageDown, SB_PAGEDOWN, 50},
                    ActionCase{
                        {"line_down_at_maximum"}, 50, TrackbarAction::LineDown, SB_LINEDOWN, 50}),
    test_support::kRowName);

// Several keys may share an action, so the table lists them by key.
struct KeyCase : test_support::NamedRow {
    TrackbarKey key;
    TrackbarAction action;
};

class KeyRows : public testing::TestWithParam<KeyCase> {};

// The same in both orientations: Up and Page Up go toward the minimum.
TEST_P(KeyRows, MapsToTheAction) {
    EXPECT_EQ(user::ActionForKey(GetParam().key), GetParam().action);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeyRows,
    testing::Values(KeyCase{{"left"}, TrackbarKey::Left, TrackbarAction::LineUp},
                    KeyCase{{"up"}, TrackbarKey::Up, TrackbarAction::LineUp},
                    KeyCase{{"right"}, TrackbarKey::Right, TrackbarAction::LineDown},
                    KeyCase{{"down"}, TrackbarKey::Down, TrackbarAction::LineDown},
                    KeyCase{{"page_up"}, TrackbarKey::PageUp, TrackbarAction::PageUp},
                    KeyCase{{"page_down"}, TrackbarKey::PageDown, TrackbarAction::PageDown},
                    KeyCase{{"home"}, TrackbarKey::Home, TrackbarAction::Top},
                    KeyCase{{"end"}, TrackbarKey::End, TrackbarAction::Bottom}),
    test_support::kRowName);

TEST(TrackbarModel, PageIsAFifthOfTheRangeUntilSet) {
    TrackbarModel model;
    model.SetRange(0, 200);
    EXPECT_EQ(model.PageSize(), 40);
    model.SetRange(2, 50);
    EXPECT_EQ(model.PageSize(), 9);
    // 3 / 5 is 0 in whole numbers, and a page of 0 would not move at all.
    model.SetRange(0, 3);
    EXPECT_EQ(model.PageSize(), 1) << "never below one";
    // The setter returns the size from before, here the computed 1.
    EXPECT_EQ(model.SetPageSize(7), 1);
    model.SetRange(0, 200);
    EXPECT_EQ(model.PageSize(), 7) << "a page size set stays";
}

TEST(TrackbarModel, PositionStaysInTheRange) {
    TrackbarModel model = Gamma();
    model.SetPosition(100);
    EXPECT_EQ(model.Position(), 50);
    model.SetPosition(-5);
    EXPECT_EQ(model.Position(), 2);
    model.SetPosition(30);
    // The range is now 2 to 20, so the 30 becomes 20. The minimum of 25 then passes the maximum
    // and takes both the maximum and the position up with it.
    model.SetMaximum(20);
    EXPECT_EQ(model.Position(), 20) << "a narrower range pulls the position in";
    model.SetMinimum(25);
    EXPECT_EQ(model.Maximum(), 25) << "a maximum below the minimum rises to it";
    EXPECT_EQ(model.Position(), 25);
}

TEST(TrackbarModel, LineSizeIsOneAndAtLeastOne) {
    TrackbarModel model = Gamma();
    EXPECT_EQ(model.LineSize(), 1);
    // The 1 returned is the old size; the next line shows that the 0 was stored as 1.
    EXPECT_EQ(model.SetLineSize(0), 1);
    EXPECT_EQ(model.LineSize(), 1);
    model.SetLineSize(5);
    EXPECT_EQ(model.Apply(TrackbarAction::LineDown), SB_LINEDOWN);
    EXPECT_EQ(model.Position(), 15);
}

TEST(TrackbarModel, StepsNearTheEndsOfIntDoNotOverflow) {
    TrackbarModel model;
    // The width of this range does not fit an int, and neither does INT_MAX - 1 plus a page of
    // INT_MAX. The step must end at the limit and not wrap round to the other end.
    model.SetRange(INT_MIN, INT_MAX);
    model.SetPosition(INT_MAX - 1);
    model.SetPageSize(INT_MAX);
    model.Apply(TrackbarAction::PageDown);
    EXPECT_EQ(model.Position(), INT_MAX);
    model.SetPosition(INT_MIN + 1);
    model.Apply(TrackbarAction::PageUp);
    EXPECT_EQ(model.Position(), INT_MIN);
    model.SetPageSize(-3);
    EXPECT_EQ(model.PageSize(), 1);
}

}  // namespace
