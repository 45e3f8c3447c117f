// Every caption of the program's dialogs fits its control as the window layer builds it:
// measured in the font the captions are drawn in, against the room each control leaves. CTest
// runs this at several scales, so that a font system that draws the text otherwise when scaled
// shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/user/resources.h"
#include "res/resource.h"
#include "tests/support/named_row.h"
#include "tests/user_driver/user_driver.h"

namespace {

struct DialogRow : test_support::NamedRow {
    int id;
};

class CaptionFit : public testing::TestWithParam<DialogRow> {
protected:
    static void SetUpTestSuite() { InitCommonControls(); }
};

TEST_P(CaptionFit, EveryCaptionShowsWhole) {
    const user::DialogTemplate* dialogTemplate = user::FindDialog(GetParam().id);
    ASSERT_NE(dialogTemplate, nullptr);
    std::vector<user::test::CaptionRoom> rooms;
    user::test::OnNextModalWindow([&rooms] {
        const HWND dialog = user::test::ActiveDialog();
        rooms = user::test::MeasureCaptions(dialog);
        EndDialog(dialog, IDOK);
    });
    ASSERT_EQ(DialogBoxIndirectParamA(GetModuleInstance(), dialogTemplate, nullptr, nullptr, 0),
              IDOK);

    const auto captioned = std::ranges::count_if(
        dialogTemplate->controls,
        [](const user::ControlTemplate& control) { return !control.caption.empty(); });
    ASSERT_EQ(static_cast<long>(rooms.size()), static_cast<long>(captioned));
    for (const user::test::CaptionRoom& room : rooms) {
        SCOPED_TRACE("control " + std::to_string(room.id) + " \"" + room.text + "\"");
        EXPECT_LE(room.neededWidth, room.givenWidth);
        EXPECT_LE(room.neededHeight, room.givenHeight);
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogs, CaptionFit,
                         testing::Values(DialogRow{{"main_dialog"}, IDD_IMAGE},
                                         DialogRow{{"about_box"}, IDD_ABOUTBOX}),
                         test_support::kRowName);

}  // namespace
