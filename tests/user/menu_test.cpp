// The system menu the layer shows itself, and message boxes.
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::Key;
using user::test::OpenMenuItems;
using user::test::PressKey;
using user::test::State;
using user_test::DialogTest;

using Items = std::vector<std::string>;

constexpr UINT kAboutCommand = 0x0010;

void AppendAbout(HWND dialog) {
    const HMENU menu = GetSystemMenu(dialog, FALSE);
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
    // "&Hakkında..." in Windows-1254.
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING, kAboutCommand, "&Hakk\xFDnda..."));
}

TEST_F(DialogTest, AppendedItemArrivesAsItsSystemCommand) {
    Run(IDD_TEST, [this](HWND dialog) {
        AppendAbout(dialog);
        ASSERT_TRUE(PressKey(Key::AltSpace));
        EXPECT_EQ(OpenMenuItems(), (Items{"&Move", "", "&Close\tAlt+F4", "", "&Hakkında..."}));
        ASSERT_TRUE(user::test::ChooseMenuItem("Hakkında..."));
        const auto commands = Received(WM_SYSCOMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, kAboutCommand);
        EXPECT_TRUE(OpenMenuItems().empty()) << "the menu closed";
        EXPECT_TRUE(IsWindow(dialog));
    });
}

TEST_F(DialogTest, RightClickInTheFreeAreaOpensTheMenuAndOnAControlDoesNot) {
    Run(IDD_TEST, [](HWND dialog) {
        const RECT button = State(GetDlgItem(dialog, IDOK)).geometry;
        ASSERT_TRUE(user::test::RightClickAt(dialog, button.left + 5, button.top + 5));
        EXPECT_TRUE(OpenMenuItems().empty());
        // Over a static text and inside a group box is free area too: they let the mouse by.
        const RECT label = State(GetDlgItem(dialog, IDC_LABEL)).geometry;
        ASSERT_TRUE(user::test::RightClickAt(dialog, label.left + 2, label.top + 2));
        EXPECT_EQ(OpenMenuItems().size(), 3u);
        PressKey(Key::Escape);
        EXPECT_TRUE(OpenMenuItems().empty());
        ASSERT_TRUE(user::test::RightClickAt(dialog, 100, 50));
        EXPECT_EQ(OpenMenuItems().size(), 3u);
        PressKey(Key::Escape);
    });
    EXPECT_TRUE(Received(WM_SYSCOMMAND).empty()) << "Escape on the menu closes only the menu";
}

TEST_F(DialogTest, RevertPutsBackTheStandardItems) {
    Run(IDD_TEST, [](HWND dialog) {
        AppendAbout(dialog);
        EXPECT_EQ(GetSystemMenu(dialog, TRUE), nullptr);
        PressKey(Key::AltSpace);
        EXPECT_EQ(OpenMenuItems(), (Items{"&Move", "", "&Close\tAlt+F4"}));
        PressKey(Key::Escape);
        EXPECT_FALSE(AppendMenuA(GetSystemMenu(dialog, FALSE), 0x0001, 7, "x")) << "MF_GRAYED";
        EXPECT_FALSE(AppendMenuA(nullptr, MF_STRING, 7, "x"));
        EXPECT_FALSE(AppendMenuA(reinterpret_cast<HMENU>(0x40), MF_STRING, 7, "x"));
    });
}

TEST_F(DialogTest, MoveFollowsTheKeysWithoutAWindowManager) {
    Run(IDD_TEST, [this](HWND dialog) {
        const RECT before = State(dialog).geometry;
        PressKey(Key::AltSpace);
        ASSERT_TRUE(user::test::ChooseMenuItem("Move"));
        ASSERT_EQ(Received(WM_SYSCOMMAND).size(), 1u);
        EXPECT_EQ(Received(WM_SYSCOMMAND)[0].wParam, SC_MOVE);
        PressKey(Key::Right);
        PressKey(Key::Right);
        PressKey(Key::Down);
        PressKey(Key::Enter);
        user::test::ProcessEvents();
        const RECT after = State(dialog).geometry;
        EXPECT_EQ(after.left - before.left, 16);
        EXPECT_EQ(after.top - before.top, 8);
        EXPECT_TRUE(Received(WM_COMMAND).empty()) << "the keys went to the move, not the dialog";
    });
}

TEST_F(DialogTest, MessageBoxShowsTextAndTheOwnersCaptionAndReturnsOk) {
    int result = 0;
    user::test::MessageBoxState shown;
    Answer([&result](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_OTHER) {
            // "Dosya açılamadı" in Windows-1254.
            result = MessageBoxA(dialog, "Dosya a\xE7\xFDlamad\xFD", nullptr, MB_OK | MB_ICONERROR);
            return 0;
        }
        return std::nullopt;
    });
    bool pressed = false;
    Run(IDD_TEST, [&shown, &pressed](HWND dialog) {
        user::test::AnswerNextMessageBox(shown, &pressed);
        user::test::Click(GetDlgItem(dialog, IDC_OTHER));
        EXPECT_FALSE(user::test::ActiveMessageBox().shown);
    });
    EXPECT_TRUE(shown.shown);
    EXPECT_TRUE(pressed);
    EXPECT_EQ(shown.text, "Dosya açılamadı");
    EXPECT_EQ(shown.caption, "Deneme");
    EXPECT_EQ(result, IDOK);
}

TEST_F(DialogTest, MessageBoxWithoutOwnerTakesTheActiveWindowAndItsOwnCaption) {
    user::test::MessageBoxState shown;
    Run(IDD_TEST, [&shown](HWND) {
        user::test::OnNextModalWindow([&shown] {
            shown = user::test::ActiveMessageBox();
            user::test::PressKey(Key::Enter);
        });
        EXPECT_EQ(MessageBoxA(nullptr, "Metin", "Ba\xFEl\xFDk", MB_OK), IDOK);
    });
    EXPECT_EQ(shown.text, "Metin");
    EXPECT_EQ(shown.caption, "Başlık");
    EXPECT_FALSE(user::test::ActiveMessageBox().shown);
}

}  // namespace
