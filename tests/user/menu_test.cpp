// The system menu the layer shows itself, and message boxes.
#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::Key;
using user::test::OpenMenuItems;
using user::test::PressKey;
using user::test::State;
using user_test::DialogTest;

using Items = std::vector<std::string>;

// The tests change the dialog's system menu through Win32 calls while it is closed, then open it
// and compare what it shows and which WM_SYSCOMMAND a choice sends. The standard menu has three
// entries, Move, a separator and Close, so appended items start at index 3. The rest is about
// message boxes: MessageBoxA does not return until the box is answered, so the answer has to be
// arranged before the call, with AnswerNextMessageBox or OnNextModalWindow. Texts go in as
// Windows-1254 bytes and are compared with the plain Turkish text.
constexpr UINT kAboutCommand = 0x0010;

// The ASSERT macros need a function returning void, and a failure leaves just this helper: the
// calling test goes on.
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
        // A separator reads as an empty string, and the ampersands are kept. ChooseMenuItem below
        // is given the label without its ampersand.
        EXPECT_EQ(OpenMenuItems(), (Items{"&Move", "", "&Close\tAlt+F4", "", "&Hakkında..."}));
        ASSERT_TRUE(user::test::ChooseMenuItem("Hakkında..."));
        const auto commands = Received(WM_SYSCOMMAND);
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].wParam, kAboutCommand);
        EXPECT_TRUE(OpenMenuItems().empty()) << "the menu closed";
        EXPECT_TRUE(IsWindow(dialog));
    });
}

// Ids of system menu items are multiples of 16, because Windows uses the low four bits of
// WM_SYSCOMMAND's wParam itself. They also stay below 0xF000, where its own commands such as
// SC_CLOSE begin.
constexpr UINT kSaveCommand = 0x0020;
constexpr UINT kPreviewCommand = 0x0030;
// What EnableMenuItem says the item was.
constexpr BOOL kWasEnabled = MF_ENABLED;
// Also what an item made unavailable with MF_DISABLED reports, as the last check of
// UnavailableItemTest expects for both of its flags.
constexpr BOOL kWasGrayed = MF_GRAYED;

// "Resim &Kaydet\tCtrl+S", greyed, and "&Önizleme", checked, in Windows-1254.
void AppendSaveAndPreview(HWND dialog, UINT unavailable) {
    const HMENU menu = GetSystemMenu(dialog, FALSE);
    // The flag may also be MF_ENABLED, which is 0 and leaves a plain item. The tab divides the
    // label from the key text, which the menu reports separately.
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | unavailable, kSaveCommand, "Resim &Kaydet\tCtrl+S"));
    ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, kPreviewCommand, "&\xD6nizleme"));
}

// The parameter is the flag that makes the item unavailable; both flags must behave alike.
class UnavailableItemTest : public DialogTest, public testing::WithParamInterface<UINT> {};

TEST_P(UnavailableItemTest, ShowsGreyWithItsKeyTextAndIsNotChosenUntilEnabled) {
    Run(IDD_TEST, [this](HWND dialog) {
        AppendSaveAndPreview(dialog, GetParam());
        ASSERT_TRUE(PressKey(Key::AltSpace));
        const std::vector<user::test::MenuItemState> items = user::test::OpenMenuItemStates();
        // Three standard entries and two appended ones: 0 is Move, 1 the separator, 2 Close, 3 the
        // unavailable item and 4 the checked one.
        ASSERT_EQ(items.size(), 5u);
        EXPECT_EQ(items[2].keyText, "Alt+F4");
        EXPECT_EQ(items[3].text, "Resim &Kaydet");
        EXPECT_EQ(items[3].keyText, "Ctrl+S");
        EXPECT_FALSE(items[3].enabled);
        EXPECT_FALSE(items[3].checked);
        EXPECT_TRUE(items[2].enabled);
        EXPECT_FALSE(user::test::ChooseMenuItem("Resim Kaydet"));
        EXPECT_FALSE(OpenMenuItems().empty()) << "a click on a grey item leaves the menu open";
        // The refused choice left the menu open, so it is closed here before the item is changed
        // and the menu opened afresh.
        PressKey(Key::Escape);
        EXPECT_TRUE(Received(WM_SYSCOMMAND).empty());

        const HMENU menu = GetSystemMenu(dialog, FALSE);
        // EnableMenuItem returns the state from before the call, so this both enables the item and
        // proves that it was unavailable.
        EXPECT_EQ(EnableMenuItem(menu, kSaveCommand, MF_BYCOMMAND | MF_ENABLED), kWasGrayed);
        PressKey(Key::AltSpace);
        EXPECT_TRUE(user::test::OpenMenuItemStates()[3].enabled);
        EXPECT_TRUE(user::test::ChooseMenuItem("Resim Kaydet"));
        ASSERT_EQ(Received(WM_SYSCOMMAND).size(), 1u);
        EXPECT_EQ(Received(WM_SYSCOMMAND)[0].wParam, kSaveCommand);
        // The first call finds the item enabled and makes it unavailable again; the second changes
        // nothing and reads that state back.
        EXPECT_EQ(EnableMenuItem(menu, kSaveCommand, MF_BYCOMMAND | GetParam()), kWasEnabled);
        EXPECT_EQ(EnableMenuItem(menu, kSaveCommand, MF_BYCOMMAND | GetParam()), kWasGrayed);
    });
}

INSTANTIATE_TEST_SUITE_P(Menu, UnavailableItemTest, testing::Values(MF_GRAYED, MF_DISABLED),
                         [](const auto& info) {
                             // Names each test after its flag, as a bare number would say little
                             // in the results.
                             return std::string(info.param == MF_GRAYED ? "grayed" : "disabled");
                         });

TEST_F(DialogTest, ACheckMarkChangesOnlyWhenTheProgramSetsIt) {
    Run(IDD_TEST, [this](HWND dialog) {
        // Nothing is greyed here. The item at index 3 starts without a mark and gets one near the
        // end.
        AppendSaveAndPreview(dialog, MF_ENABLED);
        const HMENU menu = GetSystemMenu(dialog, FALSE);
        PressKey(Key::AltSpace);
        EXPECT_TRUE(user::test::OpenMenuItemStates()[4].checked);
        ASSERT_TRUE(user::test::ChooseMenuItem("Önizleme"));
        ASSERT_EQ(Received(WM_SYSCOMMAND).size(), 1u);
        EXPECT_EQ(Received(WM_SYSCOMMAND)[0].wParam, kPreviewCommand);
        // The returned MF_CHECKED is the state before the call: choosing the item had left its
        // mark alone. The call then clears it.
        EXPECT_EQ(CheckMenuItem(menu, kPreviewCommand, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
        PressKey(Key::AltSpace);
        const std::vector<user::test::MenuItemState> items = user::test::OpenMenuItemStates();
        EXPECT_FALSE(items[4].checked) << "the choice did not turn the mark back on";
        EXPECT_TRUE(user::test::ChooseMenuItem("Önizleme"));
        // The item has been chosen once more since its mark was cleared, and the old state is
        // still MF_UNCHECKED, so a choice does not toggle it in either direction.
        EXPECT_EQ(CheckMenuItem(menu, kPreviewCommand, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
        EXPECT_EQ(CheckMenuItem(menu, kSaveCommand, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
        PressKey(Key::AltSpace);
        EXPECT_TRUE(user::test::OpenMenuItemStates()[3].checked);
        EXPECT_TRUE(user::test::OpenMenuItemStates()[4].checked);
        PressKey(Key::Escape);
    });
}

TEST_F(DialogTest, ItemStateCallsFailOnAMissingItemOrAStaleMenu) {
    Run(IDD_TEST, [](HWND dialog) {
        const HMENU menu = GetSystemMenu(dialog, FALSE);
        // No item has the id 0x0040, and the answer to that is -1, which cannot be mistaken for a
        // state such as MF_ENABLED, 0.
        EXPECT_EQ(EnableMenuItem(menu, 0x0040, MF_BYCOMMAND | MF_GRAYED), -1);
        // CheckMenuItem returns an unsigned DWORD, so its -1 has to be compared as 0xFFFFFFFF.
        EXPECT_EQ(CheckMenuItem(menu, 0x0040, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(-1));
        EXPECT_EQ(EnableMenuItem(menu, SC_CLOSE, 0x0400), -1) << "MF_BYPOSITION";
        // A made-up handle, to be refused like the null one below.
        EXPECT_EQ(EnableMenuItem(reinterpret_cast<HMENU>(0x40), SC_CLOSE, MF_GRAYED), -1);
        EXPECT_EQ(CheckMenuItem(nullptr, SC_CLOSE, MF_CHECKED), static_cast<DWORD>(-1));
        PressKey(Key::AltSpace);
        // None of the failed calls may have left a trace on the real items. Separators have no
        // text and are exempt from the check for being enabled.
        for (const user::test::MenuItemState& item : user::test::OpenMenuItemStates()) {
            EXPECT_TRUE(item.text.empty() || item.enabled) << item.text;
            EXPECT_FALSE(item.checked) << item.text;
        }
        PressKey(Key::Escape);
    });
}

TEST_F(DialogTest, RightClickInTheFreeAreaOpensTheMenuAndOnAControlDoesNot) {
    Run(IDD_TEST, [](HWND dialog) {
        const RECT button = State(GetDlgItem(dialog, IDOK)).geometry;
        // Five pixels in from the corner is well on the OK button.
        ASSERT_TRUE(user::test::RightClickAt(dialog, button.left + 5, button.top + 5));
        EXPECT_TRUE(OpenMenuItems().empty());
        // Over a static text and inside a group box is free area too: they let the mouse by.
        const RECT label = State(GetDlgItem(dialog, IDC_LABEL)).geometry;
        // Two pixels inside the label's corner, so the click falls within the static text's
        // rectangle.
        ASSERT_TRUE(user::test::RightClickAt(dialog, label.left + 2, label.top + 2));
        EXPECT_EQ(OpenMenuItems().size(), 3u);
        PressKey(Key::Escape);
        EXPECT_TRUE(OpenMenuItems().empty());
        ASSERT_TRUE(user::test::RightClickAt(dialog, 100, 50));
        EXPECT_EQ(OpenMenuItems().size(), 3u);
        PressKey(Key::Escape);
    });
    // The recorded messages outlive the dialog, so one check after Run covers both times the menu
    // was opened.
    EXPECT_TRUE(Received(WM_SYSCOMMAND).empty()) << "Escape on the menu closes only the menu";
}

TEST_F(DialogTest, RevertPutsBackTheStandardItems) {
    Run(IDD_TEST, [](HWND dialog) {
        AppendAbout(dialog);
        // With TRUE the call resets the menu and returns null instead of a handle, so the next use
        // has to ask for the menu again with FALSE.
        EXPECT_EQ(GetSystemMenu(dialog, TRUE), nullptr);
        PressKey(Key::AltSpace);
        EXPECT_EQ(OpenMenuItems(), (Items{"&Move", "", "&Close\tAlt+F4"}));
        PressKey(Key::Escape);
        EXPECT_FALSE(AppendMenuA(GetSystemMenu(dialog, FALSE), 0x0010, 7, "x")) << "MF_POPUP";
        // A null menu and a handle that GetSystemMenu never gave are both refused with FALSE.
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
        // Lets pending events run, so that the geometry read next includes the whole move.
        user::test::ProcessEvents();
        const RECT after = State(dialog).geometry;
        // Each arrow key moves the dialog by 8 pixels: two to the right make 16, one down makes 8.
        // Enter then ends the move.
        EXPECT_EQ(after.left - before.left, 16);
        EXPECT_EQ(after.top - before.top, 8);
        // Had the dialog received that Enter, its default button would have sent a command.
        EXPECT_TRUE(Received(WM_COMMAND).empty()) << "the keys went to the move, not the dialog";
    });
}

TEST_F(DialogTest, MessageBoxShowsTextAndTheOwnersCaptionAndReturnsOk) {
    int result = 0;
    user::test::MessageBoxState shown;
    // The box is opened inside the handler, so its result is passed out by reference. The null
    // caption makes it take the owner's.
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
        // This must come before the click: the click does not return until the box it opens has
        // been answered.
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
            // The state is copied before Enter closes the box, as there is nothing left to read
            // afterwards.
            shown = user::test::ActiveMessageBox();
            user::test::PressKey(Key::Enter);
        });
        // A hex escape takes in every hex digit that follows it. It ends properly here because l
        // and k are none; a following a to f would need the literal split.
        EXPECT_EQ(MessageBoxA(nullptr, "Metin", "Ba\xFEl\xFDk", MB_OK), IDOK);
    });
    EXPECT_EQ(shown.text, "Metin");
    EXPECT_EQ(shown.caption, "Başlık");
    EXPECT_FALSE(user::test::ActiveMessageBox().shown);
}

struct YesNoRow : test_support::NamedRow {
    // Runs while the box is open and returns whether the answer could be given. Being a plain
    // function pointer, it takes lambdas without captures.
    bool (*answer)();
    int result;
};

class YesNoBoxTest : public DialogTest, public testing::WithParamInterface<YesNoRow> {};

TEST_P(YesNoBoxTest, ShowsYesAndNoOverItsDisabledOwnerAndSaysWhichWasGiven) {
    int result = 0;
    user::test::MessageBoxState shown;
    // Starts as the opposite of what is expected, like `answered`, so the test fails if the hook
    // never runs.
    bool ownerEnabledDuring = true;
    bool answered = false;
    Run(IDD_TEST, [&](HWND dialog) {
        user::test::OnNextModalWindow([&] {
            shown = user::test::ActiveMessageBox();
            // Has to be read inside the hook: the owner is enabled again by the time MessageBoxA
            // returns.
            ownerEnabledDuring = IsWindowEnabled(dialog) != FALSE;
            answered = GetParam().answer();
        });
        // "Değiştirilsin mi?" in Windows-1254.
        result =
            MessageBoxA(dialog, "De\xF0i\xFEtirilsin mi?", nullptr, MB_YESNO | MB_ICONQUESTION);
        EXPECT_TRUE(IsWindowEnabled(dialog));
    });
    EXPECT_TRUE(answered);
    EXPECT_EQ(shown.text, "Değiştirilsin mi?");
    EXPECT_EQ(shown.buttons, (std::vector<int>{IDYES, IDNO}));
    EXPECT_FALSE(ownerEnabledDuring);
    EXPECT_EQ(result, GetParam().result);
}

// A box with just Yes and No has no Cancel to report, so Escape and closing both come back as
// IDNO.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, YesNoBoxTest,
    testing::Values(
        YesNoRow{{"yes"}, [] { return user::test::PressMessageBoxButton(IDYES); }, IDYES},
        YesNoRow{{"no"}, [] { return user::test::PressMessageBoxButton(IDNO); }, IDNO},
        YesNoRow{{"enter_gives_the_default_yes"}, [] { return PressKey(Key::Enter); }, IDYES},
        YesNoRow{{"escape"}, [] { return PressKey(Key::Escape); }, IDNO},
        YesNoRow{{"closing"}, [] { return user::test::CloseMessageBox(); }, IDNO}),
    test_support::kRowName);

TEST_F(DialogTest, AnOkBoxHasNoYesButtonToPress) {
    user::test::MessageBoxState shown;
    // The two flags start opposite to the expected results, so a hook that is never called cannot
    // pass.
    bool pressedYes = true;
    bool pressedOk = false;
    Run(IDD_TEST, [&](HWND dialog) {
        user::test::OnNextModalWindow([&] {
            shown = user::test::ActiveMessageBox();
            // Tried first on purpose of order: a refused press leaves the box open, and the press
            // of OK after it is what lets MessageBoxA return.
            pressedYes = user::test::PressMessageBoxButton(IDYES);
            pressedOk = user::test::PressMessageBoxButton(IDOK);
        });
        EXPECT_EQ(MessageBoxA(dialog, "Metin", nullptr, MB_OK), IDOK);
    });
    EXPECT_EQ(shown.buttons, std::vector<int>{IDOK});
    EXPECT_FALSE(pressedYes);
    EXPECT_TRUE(pressedOk);
}

}  // namespace
