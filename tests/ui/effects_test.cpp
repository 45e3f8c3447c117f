// The effect buttons on a loaded picture, as the screen shows them: each effect gives the image
// core's values; "Yenile" makes every effect start from the picture as loaded, whenever the
// dialog repaints; "Geri Al" brings the loaded picture back.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "image/effects.h"
#include "res/resource.h"
#include "tests/support/named_row.h"
#include "tests/ui/dialog_fixture.h"

namespace ui_test {
namespace {

using user::test::Key;

// One row: the user's steps on the dialog, and the same work done directly by the image core on a
// copy of the fixture.
struct EffectCase : test_support::NamedRow {
    std::vector<Step> steps;  // after "Aç"
    std::function<void(WorkImage&)> expected;
};

class Effect : public DialogTest, public testing::WithParamInterface<EffectCase> {};

// Compares the screen with the core's own output, so a row checks that the dialog passes on the
// right values, not that the core's arithmetic is right. Undo is expected even after an effect
// that leaves the pixels as they were.
TEST_P(Effect, ShowsTheCoresResultAndEnablesUndo) {
    const EffectCase& row = GetParam();
    PutFixturePicture();
    RunDialog([&] {
        Open();
        Perform(row.steps);
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter(row.expected));
        EXPECT_TRUE(StateOf(IDC_UNDO).enabled);
    });
}

// Takes slider positions rather than gamma values, so that rows can state where the sliders stand.
// An untouched slider stands at 10, which changes nothing.
void Gamma(WorkImage& image, int redPos, int greenPos, int bluePos) {
    ApplyGamma(image, GammaFromSliderPos(redPos), GammaFromSliderPos(greenPos),
               GammaFromSliderPos(bluePos));
}

// Brightness is the slider position less 100: 150 gives +50, the top end 0 gives -100 and the
// bottom end 200 gives +100. It starts at 100, so two presses of Down reach 102, an offset of 2.
// The gamma sliders start at 10 and run from 2 (Home) to 50 (End), and Right moves one step, to
// 11. The colour boxes start ticked, so clicking green and blue clears them and leaves red alone,
// which is what the three flags of ApplyBrightness repeat.
INSTANTIATE_TEST_SUITE_P(
    Rows, Effect,
    testing::Values(
        EffectCase{{"grey"}, {ClickOn(IDC_GRAY)}, ApplyGrayScale},
        EffectCase{{"gamma_at_start_changes_nothing"}, {ClickOn(IDC_GAMMA)}, [](WorkImage&) {}},
        EffectCase{{"gamma_red_dragged_to_2"},
                   {DragTo(IDC_RED_SLIDER, 20), ClickOn(IDC_GAMMA)},
                   [](WorkImage& image) { Gamma(image, 20, 10, 10); }},
        EffectCase{{"gamma_each_dragged"},
                   {DragTo(IDC_RED_SLIDER, 5), DragTo(IDC_GREEN_SLIDER, 15),
                    DragTo(IDC_BLUE_SLIDER, 50), ClickOn(IDC_GAMMA)},
                   [](WorkImage& image) { Gamma(image, 5, 15, 50); }},
        // Keys move the value as a drag does, so the effect uses what the sliders show.
        EffectCase{{"gamma_moved_by_keys"},
                   {Press(IDC_RED_SLIDER, Key::End), Press(IDC_GREEN_SLIDER, Key::Home),
                    Press(IDC_BLUE_SLIDER, Key::Right), ClickOn(IDC_GAMMA)},
                   [](WorkImage& image) { Gamma(image, 50, 2, 11); }},
        EffectCase{{"brightness_dragged_to_plus_50"},
                   {DragTo(IDC_BRIGHTNESS_SLIDER, 150), ClickOn(IDC_BRIGHTNESS)},
                   [](WorkImage& image) { ApplyBrightness(image, 50, TRUE, TRUE, TRUE); }},
        // The boxes are cleared before the drag: moving a slider must not tick them again.
        EffectCase{{"brightness_top_red_only"},
                   {ClickOn(IDC_GREEN), ClickOn(IDC_BLUE), DragTo(IDC_BRIGHTNESS_SLIDER, 0),
                    ClickOn(IDC_BRIGHTNESS)},
                   [](WorkImage& image) { ApplyBrightness(image, -100, TRUE, FALSE, FALSE); }},
        EffectCase{{"brightness_moved_by_keys"},
                   {Press(IDC_BRIGHTNESS_SLIDER, Key::Down),
                    Press(IDC_BRIGHTNESS_SLIDER, Key::Down), ClickOn(IDC_BRIGHTNESS)},
                   [](WorkImage& image) { ApplyBrightness(image, 2, TRUE, TRUE, TRUE); }},
        EffectCase{{"brightness_bottom_by_end_key_blue_only"},
                   {ClickOn(IDC_RED), ClickOn(IDC_GREEN), Press(IDC_BRIGHTNESS_SLIDER, Key::End),
                    ClickOn(IDC_BRIGHTNESS)},
                   [](WorkImage& image) { ApplyBrightness(image, 100, FALSE, FALSE, TRUE); }}),
    test_support::kRowName);

class Effects : public DialogTest {
protected:
    // Loads the fixture and sets the brightness slider to +50.
    void OpenWithPlus50() {
        // Only the slider is moved; the picture stays as loaded until the test clicks
        // IDC_BRIGHTNESS.
        Open();
        Perform(DragTo(IDC_BRIGHTNESS_SLIDER, 150));
    }
    static void Plus(WorkImage& image, int offset) {
        ApplyBrightness(image, offset, TRUE, TRUE, TRUE);
    }
};

// The expected numbers are written out instead of taken from ApplyGrayScale, so a change in the
// core's weights or rounding shows up here, though the comparisons with the core's output would
// still agree.
TEST_F(Effects, GreyScaleShowsTheTellingValues) {
    PutFixturePicture();
    RunDialog([this] {
        Open();
        Click(IDC_GRAY);
        const std::vector<COLORREF> shown = ShownFixtureArea();
        // Shown gives an empty vector when the grab is too small, so the size must be checked
        // before the indexing below.
        ASSERT_EQ(shown.size(), FixturePixels().size());
        EXPECT_EQ(shown[0], RGB(76, 76, 76));     // pure red: 76.245
        EXPECT_EQ(shown[1], RGB(149, 149, 149));  // pure green: 149.685
        EXPECT_EQ(shown[2], RGB(29, 29, 29));     // pure blue: 29.07
        EXPECT_EQ(shown[3], RGB(255, 255, 255));
        EXPECT_EQ(shown[5], RGB(22, 22, 22));  // 23 loses a step to the truncation
        EXPECT_EQ(shown[7], RGB(128, 128, 128));
    });
}

// The refresh box is ticked when the dialog opens, so no click on it is needed. Two presses of +50
// must show +50 and not +100, and grey-scale must show no trace of the brightness before it.
TEST_F(Effects, WithRefreshTickedEachEffectStartsFromTheLoadedPicture) {
    PutFixturePicture();
    RunDialog([this] {
        OpenWithPlus50();
        Click(IDC_BRIGHTNESS);
        Click(IDC_BRIGHTNESS);
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter([](WorkImage& image) { Plus(image, 50); }));
        Click(IDC_GRAY);
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter(ApplyGrayScale));
    });
}

TEST_F(Effects, WithRefreshClearedEffectsStack) {
    PutFixturePicture();
    RunDialog([this] {
        OpenWithPlus50();
        Click(IDC_REFRESH);
        Click(IDC_BRIGHTNESS);
        Click(IDC_BRIGHTNESS);
        // One pass of +100 stands for the two presses: the grey 64 should show as 164, where a
        // restart from the loaded picture would give 114.
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter([](WorkImage& image) { Plus(image, 100); }));
    });
}

TEST_F(Effects, EffectsHandledBeforeARepaintStillStartFromTheLoadedPicture) {
    PutFixturePicture();
    RunDialog([this] {
        OpenWithPlus50();
        // Two presses handled one after the other with no paint between them.
        const WPARAM pressed = MAKEWPARAM(IDC_BRIGHTNESS, BN_CLICKED);
        // SendMessageA returns when the handler is done and does not wait for a paint, unlike a
        // driven click that may let one through. If the return to the loaded picture depended on
        // painting, the second press would add up to +100.
        SendMessageA(Dialog(), WM_COMMAND, pressed, reinterpret_cast<LPARAM>(Item(IDC_BRIGHTNESS)));
        SendMessageA(Dialog(), WM_COMMAND, pressed, reinterpret_cast<LPARAM>(Item(IDC_BRIGHTNESS)));
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter([](WorkImage& image) { Plus(image, 50); }));
    });
}

TEST_F(Effects, AFullRepaintKeepsTheResultOnScreen) {
    PutFixturePicture();
    RunDialog([this] {
        Open();
        Click(IDC_GRAY);
        const std::vector<COLORREF> grey = FixtureAfter(ApplyGrayScale);
        // Two rounds, because a first repaint could still look right and yet spoil what the next
        // one draws. UpdateWindow paints at once, so the grab that follows sees the new paint.
        for (int repaint = 0; repaint < 2; ++repaint) {
            InvalidateRect(Dialog(), nullptr, TRUE);
            UpdateWindow(Dialog());
            EXPECT_EQ(ShownFixtureArea(), grey) << "repaint " << repaint;
        }
    });
}

// The box is changed between effects, and the very next effect must follow its new state, not the
// state at the previous effect.
TEST_F(Effects, GreyScaleReadsTheRefreshBoxFirst) {
    PutFixturePicture();
    RunDialog([this] {
        OpenWithPlus50();
        Click(IDC_BRIGHTNESS);
        Click(IDC_REFRESH);  // cleared: grey-scale goes on top of +50
        Click(IDC_GRAY);
        // The order matters: brightness first and grey-scale on its result, as the clicks were
        // made.
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter([](WorkImage& image) {
                      Plus(image, 50);
                      ApplyGrayScale(image);
                  }));
        Click(IDC_REFRESH);  // ticked again: grey-scale of the loaded picture
        Click(IDC_GRAY);
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter(ApplyGrayScale));
    });
}

// Two effects are stacked before the first undo, so a single undo must drop both and not just the
// last.
TEST_F(Effects, UndoBringsBackTheLoadedPictureAndStaysEnabled) {
    PutFixturePicture();
    RunDialog([this] {
        OpenWithPlus50();
        Click(IDC_REFRESH);
        Click(IDC_BRIGHTNESS);
        Click(IDC_GRAY);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), FixturePixels());
        EXPECT_TRUE(StateOf(IDC_UNDO).enabled);
        Click(IDC_UNDO);
        EXPECT_EQ(ShownFixtureArea(), FixturePixels());
        // Effects go on from the loaded picture again.
        Click(IDC_BRIGHTNESS);
        // The refresh box is still cleared, so this effect builds on the working picture. Plain
        // +50 therefore shows that undo restored that picture too, and not just the screen.
        EXPECT_EQ(ShownFixtureArea(), FixtureAfter([](WorkImage& image) { Plus(image, 50); }));
    });
}

}  // namespace
}  // namespace ui_test
