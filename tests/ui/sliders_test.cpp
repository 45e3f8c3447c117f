// The sliders and their value texts: every way of moving a slider (a drag, the keys, the
// wheel, a click in the channel) moves its value and text with it, and moving one never
// changes a checkbox the user has set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "image/effects.h"
#include "res/resource.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"

namespace ui_test {
namespace {

using user::test::ChannelSide;
using user::test::Key;

constexpr int kGammaSliders[] = {IDC_RED_SLIDER, IDC_GREEN_SLIDER, IDC_BLUE_SLIDER};
constexpr int kGammaLabels[] = {IDC_RED_VALUE, IDC_GREEN_VALUE, IDC_BLUE_VALUE};

std::string GammaLabel(int position) {
    return FormatGamma(GammaFromSliderPos(position)).ToUtf8();
}

// Wherever a wheel notch, a page or a click takes the thumb, as long as it moves.
constexpr int kMoved = -1;

struct SliderCase : test_support::NamedRow {
    Step move;
    int position;       // where the slider ends, or kMoved
    std::string label;  // its text there; empty: the one the position gives
};

class Slider : public DialogTest, public testing::WithParamInterface<SliderCase> {};

TEST_P(Slider, MovesItsValueTextWithIt) {
    const SliderCase& row = GetParam();
    RunDialog([&] {
        const int start = SliderPos(row.move.id);
        Perform(row.move);
        const int position = SliderPos(row.move.id);
        if (row.position != kMoved) {
            EXPECT_EQ(position, row.position);
        } else {
            EXPECT_NE(position, start);
        }
        // Every gamma text follows its own slider, and the brightness text its slider.
        for (std::size_t i = 0; i < std::size(kGammaSliders); ++i) {
            EXPECT_EQ(StateOf(kGammaLabels[i]).text, GammaLabel(SliderPos(kGammaSliders[i])));
        }
        EXPECT_EQ(StateOf(IDC_VALUE).text, BrightnessLabel(SliderPos(IDC_BRIGHTNESS_SLIDER) - 100));
        if (!row.label.empty()) {
            const int label = row.move.id == IDC_BRIGHTNESS_SLIDER ? IDC_VALUE
                              : row.move.id == IDC_RED_SLIDER      ? IDC_RED_VALUE
                              : row.move.id == IDC_GREEN_SLIDER    ? IDC_GREEN_VALUE
                                                                   : IDC_BLUE_VALUE;
            EXPECT_EQ(StateOf(label).text, row.label);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Slider,
    testing::Values(
        // The brightness slider has its minimum at the top: -100 there.
        SliderCase{
            {"brightness_dragged_to_the_top"}, DragTo(IDC_BRIGHTNESS_SLIDER, 0), 0, "Değer -100"},
        SliderCase{{"brightness_dragged_to_the_bottom"},
                   DragTo(IDC_BRIGHTNESS_SLIDER, 200),
                   200,
                   "Değer 100"},
        SliderCase{
            {"brightness_dragged_up_a_little"}, DragTo(IDC_BRIGHTNESS_SLIDER, 73), 73, "Değer -27"},
        SliderCase{
            {"brightness_key_down"}, Press(IDC_BRIGHTNESS_SLIDER, Key::Down), 101, "Değer 1"},
        SliderCase{{"brightness_key_up"}, Press(IDC_BRIGHTNESS_SLIDER, Key::Up), 99, "Değer -1"},
        SliderCase{
            {"brightness_key_end"}, Press(IDC_BRIGHTNESS_SLIDER, Key::End), 200, "Değer 100"},
        SliderCase{
            {"brightness_key_page_up"}, Press(IDC_BRIGHTNESS_SLIDER, Key::PageUp), kMoved, ""},
        SliderCase{{"brightness_wheel"}, WheelOn(IDC_BRIGHTNESS_SLIDER, 1), kMoved, ""},
        SliderCase{{"brightness_channel_click"},
                   ClickChannelOf(IDC_BRIGHTNESS_SLIDER, ChannelSide::TowardMaximum),
                   kMoved,
                   ""},
        SliderCase{{"red_dragged_to_20"}, DragTo(IDC_RED_SLIDER, 20), 20, "2.0"},
        SliderCase{{"green_dragged_to_the_minimum"}, DragTo(IDC_GREEN_SLIDER, 2), 2, "0.2"},
        SliderCase{{"blue_dragged_to_the_maximum"}, DragTo(IDC_BLUE_SLIDER, 50), 50, "5.0"},
        SliderCase{{"red_key_right"}, Press(IDC_RED_SLIDER, Key::Right), 11, "1.1"},
        SliderCase{{"green_key_left"}, Press(IDC_GREEN_SLIDER, Key::Left), 9, "0.9"},
        SliderCase{{"blue_key_home"}, Press(IDC_BLUE_SLIDER, Key::Home), 2, "0.2"},
        SliderCase{{"red_key_page_down"}, Press(IDC_RED_SLIDER, Key::PageDown), kMoved, ""},
        SliderCase{{"green_wheel"}, WheelOn(IDC_GREEN_SLIDER, -1), kMoved, ""},
        SliderCase{{"blue_channel_click"},
                   ClickChannelOf(IDC_BLUE_SLIDER, ChannelSide::TowardMinimum),
                   kMoved,
                   ""}),
    test_support::kRowName);

// A slider moved after the user cleared "Mavi" and "Yenile" leaves both cleared.
struct KeepChecksCase : test_support::NamedRow {
    Step move;
};

class KeepChecks : public DialogTest, public testing::WithParamInterface<KeepChecksCase> {};

TEST_P(KeepChecks, MovingASliderKeepsTheUsersChecks) {
    RunDialog([this] {
        Click(IDC_BLUE);
        Click(IDC_REFRESH);
        Perform(GetParam().move);
        EXPECT_FALSE(StateOf(IDC_BLUE).checked);
        EXPECT_FALSE(StateOf(IDC_REFRESH).checked);
        EXPECT_TRUE(StateOf(IDC_RED).checked);
        EXPECT_TRUE(StateOf(IDC_GREEN).checked);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Rows, KeepChecks,
    testing::Values(KeepChecksCase{{"brightness_drag"}, DragTo(IDC_BRIGHTNESS_SLIDER, 40)},
                    KeepChecksCase{{"brightness_key"}, Press(IDC_BRIGHTNESS_SLIDER, Key::Down)},
                    KeepChecksCase{{"red_drag"}, DragTo(IDC_RED_SLIDER, 30)},
                    KeepChecksCase{{"green_key"}, Press(IDC_GREEN_SLIDER, Key::Right)},
                    KeepChecksCase{{"blue_wheel"}, WheelOn(IDC_BLUE_SLIDER, 1)}),
    test_support::kRowName);

}  // namespace
}  // namespace ui_test
