// The message filter hook and accelerator tables, driven by real key presses: what the hook
// sees of each key, that a key it consumes goes no further, and which chords a table turns
// into commands.
#include <stdexcept>

#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::kAlt;
using user::test::kControl;
using user::test::Key;
using user::test::kNoModifier;
using user::test::kShift;
using user::test::PressKey;
using user::test::PressKeyChord;
using user_test::DialogTest;

using CommandList = std::vector<std::pair<int, int>>;

// A key as the hook saw it, with what GetKeyState said meanwhile.
struct SeenKey {
    // The reason code Windows passes to a message filter; keys pressed in a dialog are expected
    // with MSGF_DIALOGBOX.
    int code;
    // Held by value, so that a test can examine it after the hook has returned.
    MSG message;
    bool control;
    bool shift;
    bool alt;
};

// A hook procedure is a plain function with no room for a caller's own data, so it shares this
// list and answerKey with the tests as globals. MessageFilterTest::SetUp resets both, which keeps
// one test's keys and answers out of the next.
std::vector<SeenKey> seen;
// What the hook answers for a key; null answers 0.
std::function<LRESULT(const MSG&)> answerKey;

bool IsModifierKey(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU;
}

// Records the key first and only then asks answerKey, so a key that is consumed, or whose answer
// throws, is still in the list. A nonzero result consumes the key; 0 lets it go on to the dialog.
LRESULT RecordingHook(int code, WPARAM, LPARAM lParam) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    // GetKeyState sets the high bit of its SHORT while a key is down, which makes the value
    // negative. The low bit is the toggle state, so testing for nonzero would also take a released
    // key for a pressed one.
    seen.push_back({code, message, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_SHIFT) < 0,
                    GetKeyState(VK_MENU) < 0});
    return answerKey ? answerKey(message) : 0;
}

// Has RecordingHook installed for the whole of each test. The answer is chosen in the test body,
// normally before Run, and the hook then records every key pressed while the dialog is up.
class MessageFilterTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        seen.clear();
        answerKey = nullptr;
        hook_ = SetWindowsHookExA(WH_MSGFILTER, RecordingHook, GetModuleInstance(), 0);
        ASSERT_NE(hook_, nullptr);
    }

    // Unhooking must succeed, so a test on this fixture must not replace or remove the hook
    // itself.
    void TearDown() override { EXPECT_TRUE(UnhookWindowsHookEx(hook_)); }

    // The keys seen, without the presses of the modifier keys themselves.
    static std::vector<SeenKey> Keys() {
        // Ctrl+O puts two entries in seen, VK_CONTROL and 'O'; only the 'O' is returned. Tests
        // that care about the modifier presses read seen directly.
        std::vector<SeenKey> keys;
        for (const SeenKey& key : seen) {
            if (!IsModifierKey(key.message.wParam)) {
                keys.push_back(key);
            }
        }
        return keys;
    }

    // The table every key goes through, translated for the dialog.
    static void TranslateWith(HACCEL table) {
        // The table is captured by value because the lambda outlives this call. The dialog is
        // looked up at each key, since callers set the answer before Run has created one. The
        // translation's result is the hook's answer: 1 for a key turned into a command, which
        // consumes it, and 0 for any other, which goes on.
        answerKey = [table](const MSG& message) {
            return TranslateAcceleratorA(user::test::ActiveDialog(), table, &message);
        };
    }

private:
    HHOOK hook_ = nullptr;
};

struct FocusCase : test_support::NamedRow {
    int control;  // 0: the dialog itself, with no control focused
};

class KeyOnAControl : public MessageFilterTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(KeyOnAControl, ReachesTheHookOnceForTheFocusedWindowWithItsModifiers) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND focused =
            GetParam().control == 0 ? dialog : GetDlgItem(dialog, GetParam().control);
        // A disabled window cannot take the keyboard focus, so with these controls disabled it
        // stays on the dialog itself.
        if (GetParam().control == 0) {
            for (const int id : {IDOK, IDCANCEL, IDC_OTHER, IDC_VSLIDER, IDC_CHECK, IDC_HSLIDER}) {
                EnableWindow(GetDlgItem(dialog, id), FALSE);
            }
        }
        SetFocus(focused);
        ASSERT_TRUE(PressKey(Key::CtrlO));
        // Stops the test here when nothing was seen, as the next line indexes the list.
        ASSERT_EQ(Keys().size(), 1u) << "once, though the control leaves the key to the dialog";
        const SeenKey key = Keys()[0];
        EXPECT_EQ(key.code, MSGF_DIALOGBOX);
        EXPECT_EQ(key.message.hwnd, focused);
        // Ctrl alone leaves it an ordinary key press; only Alt turns it into WM_SYSKEYDOWN. The
        // wParam is a virtual key, which for a letter is its capital, whether or not Shift is
        // held.
        EXPECT_EQ(key.message.message, WM_KEYDOWN);
        EXPECT_EQ(key.message.wParam, 'O');
        EXPECT_TRUE(key.control);
        EXPECT_FALSE(key.shift);
        EXPECT_FALSE(key.alt);
    });
}

INSTANTIATE_TEST_SUITE_P(Focus, KeyOnAControl,
                         testing::Values(FocusCase{{"push_button"}, IDC_OTHER},
                                         FocusCase{{"default_button"}, IDOK},
                                         FocusCase{{"check_box"}, IDC_CHECK},
                                         FocusCase{{"horizontal_slider"}, IDC_HSLIDER},
                                         FocusCase{{"vertical_slider"}, IDC_VSLIDER},
                                         FocusCase{{"no_control"}, 0}),
                         test_support::kRowName);

TEST_F(MessageFilterTest, AltMakesASystemKeyAndEveryModifierKeyIsSeenPressed) {
    Run(IDD_TEST, [](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_CHECK));
        ASSERT_TRUE(PressKeyChord('P', kAlt | kShift));
        ASSERT_EQ(Keys().size(), 1u);
        EXPECT_EQ(Keys()[0].message.message, WM_SYSKEYDOWN);
        EXPECT_TRUE(Keys()[0].alt);
        EXPECT_TRUE(Keys()[0].shift);
        EXPECT_FALSE(Keys()[0].control);
        // Counts seen, not Keys(), because the presses of Shift and Alt are themselves under test,
        // along with their order.
        ASSERT_EQ(seen.size(), 3u) << "Shift, Alt, then P";
        EXPECT_EQ(seen[0].message.wParam, VK_SHIFT);
        EXPECT_EQ(seen[1].message.wParam, VK_MENU);
        EXPECT_EQ(seen[1].message.message, WM_SYSKEYDOWN);
    });
}

TEST_F(MessageFilterTest, EveryKeyTheLayerKnowsArrivesAsItsOwnVirtualKey) {
    answerKey = [](const MSG&) { return 1; };  // so that no key acts on the dialog
    Run(IDD_TEST, [](HWND) {
        int known = 0;
        // Tries each code from 1 to 0xFE and skips those PressKeyChord refuses. The list is
        // emptied before each press, so exactly one entry must follow.
        for (WORD key = 1; key < 0xFF; ++key) {
            seen.clear();
            if (!PressKeyChord(key, kNoModifier)) {
                continue;
            }
            ++known;
            ASSERT_EQ(seen.size(), 1u) << "virtual key " << key;
            EXPECT_EQ(seen[0].message.wParam, key);
        }
        // Letters, digits and every key virtual_keys.h names: F1 to F12 and 19 others.
        EXPECT_EQ(known, 26 + 10 + 12 + 19);
    });
}

TEST_F(MessageFilterTest, AConsumedKeyReachesNeitherTheDialogNorTheControl) {
    // The comparison converts to 1 for these four keys and to 0 for the rest.
    answerKey = [](const MSG& message) {
        return message.wParam == VK_RETURN || message.wParam == VK_ESCAPE ||
               message.wParam == VK_RIGHT || message.wParam == VK_SPACE;
    };
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, IDC_HSLIDER);
        SetFocus(bar);
        const LRESULT before = SendMessageA(bar, TBM_GETPOS, 0, 0);
        PressKey(Key::Right);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), before);
        PressKey(Key::Enter);
        PressKey(Key::Escape);
        SetFocus(GetDlgItem(dialog, IDC_CHECK));
        PressKey(Key::Space);
        EXPECT_FALSE(user::test::State(GetDlgItem(dialog, IDC_CHECK)).checked);
        // Neither IDOK from Enter nor IDCANCEL from Escape was sent.
        EXPECT_EQ(Commands(), CommandList{});
        // Only the release reaches the trackbar, as the platform's key-up does.
        for (const auto& [code, position] : Scrolls(WM_HSCROLL)) {
            EXPECT_EQ(code, SB_ENDSCROLL);
        }
        // Right, Enter, Escape and Space: consuming a key does not keep it from being recorded.
        EXPECT_EQ(Keys().size(), 4u);
    });
}

TEST_F(MessageFilterTest, AKeyLeftByTheHookWorksAsBefore) {
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, IDC_HSLIDER);
        SetFocus(bar);
        const LRESULT before = SendMessageA(bar, TBM_GETPOS, 0, 0);
        PressKey(Key::Right);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), before + 1);
        PressKey(Key::Enter);
        // Enter clicks the default button although the trackbar has the focus.
        EXPECT_EQ(Commands(), (CommandList{{IDOK, BN_CLICKED}}));
        EXPECT_EQ(Keys().size(), 2u);
    });
}

TEST_F(MessageFilterTest, AHookThatThrowsLeavesTheDialogRunning) {
    answerKey = [](const MSG& message) -> LRESULT {
        if (message.wParam == VK_F9) {
            throw std::runtime_error("hook failed");
        }
        return 0;
    };
    // The exception must not come out of PressKey, and the dialog must still answer Escape
    // afterwards, which is what makes Run return IDCANCEL.
    EXPECT_EQ(Run(IDD_TEST,
                  [](HWND dialog) {
                      PressKey(Key::F9);
                      EXPECT_TRUE(IsWindow(dialog));
                      PressKey(Key::Escape);
                  }),
              IDCANCEL);
    // F9 counts too, because the hook records a key before it asks for the answer that throws.
    EXPECT_EQ(Keys().size(), 2u);
}

// A plain TEST, because the fixture would already have a hook installed and would expect to remove
// it at the end.
TEST(MessageFilterHookTest, OneHookAtATimeEachUnhookedOnce) {
    // WH_MSGFILTER is -1, so this asks for hook type 2, WH_KEYBOARD.
    EXPECT_EQ(SetWindowsHookExA(WH_MSGFILTER + 3, RecordingHook, GetModuleInstance(), 0), nullptr)
        << "only the message filter";
    EXPECT_EQ(SetWindowsHookExA(WH_MSGFILTER, nullptr, GetModuleInstance(), 0), nullptr);
    const HHOOK first = SetWindowsHookExA(WH_MSGFILTER, RecordingHook, GetModuleInstance(), 0);
    // Installing the second hook replaces the first rather than chaining to it, so the first
    // handle is no longer valid below.
    const HHOOK second = SetWindowsHookExA(WH_MSGFILTER, RecordingHook, GetModuleInstance(), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(UnhookWindowsHookEx(first)) << "replaced already";
    EXPECT_TRUE(UnhookWindowsHookEx(second));
    EXPECT_FALSE(UnhookWindowsHookEx(second));
    EXPECT_FALSE(UnhookWindowsHookEx(nullptr));
    MSG message{nullptr, WM_KEYDOWN, 'O', 0};
    // With no chain there is no next hook to call, and the result is 0.
    EXPECT_EQ(CallNextHookEx(second, MSGF_DIALOGBOX, 0, reinterpret_cast<LPARAM>(&message)), 0);
}

TEST(LoadAcceleratorsTest, FindsTheScriptsTableByIdentifierOnly) {
    const HINSTANCE instance = GetModuleInstance();
    EXPECT_NE(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDR_KEYS)), nullptr);
    EXPECT_EQ(LoadAcceleratorsA(instance, MAKEINTRESOURCEA(IDD_TEST)), nullptr)
        << "a dialog's identifier";
    EXPECT_EQ(LoadAcceleratorsA(instance, "IDR_KEYS"), nullptr) << "no table has a name";
    EXPECT_EQ(LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(IDR_KEYS)), nullptr);
}

// Since 0 stands for no command, a row cannot expect a command whose identifier is 0.
struct ChordCase : test_support::NamedRow {
    WORD key;
    unsigned modifiers;
    int command;  // 0: none
};

class Chord : public MessageFilterTest, public testing::WithParamInterface<ChordCase> {};

TEST_P(Chord, GivesTheCommandOfTheEntryWithExactlyItsModifiers) {
    TranslateWith(LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(IDR_KEYS)));
    Run(IDD_TEST, [this](HWND dialog) {
        SetFocus(GetDlgItem(dialog, IDC_CHECK));
        ASSERT_TRUE(PressKeyChord(GetParam().key, GetParam().modifiers));
        if (GetParam().command == 0) {
            EXPECT_EQ(Commands(), CommandList{});
            return;
        }
        // The second value is the notification code, which tells an accelerator's command from a
        // button's BN_CLICKED. Comparing the whole list also shows that the chord gave one command
        // only.
        EXPECT_EQ(Commands(), (CommandList{{GetParam().command, ACCELERATOR_COMMAND}}));
        EXPECT_EQ(Received(WM_COMMAND)[0].lParam, 0) << "no control sends it";
        EXPECT_FALSE(user::test::State(GetDlgItem(dialog, IDC_CHECK)).checked);
    });
}

// The first four rows each match an entry; the other six have a modifier too many, too few or
// different. For example, Ctrl+Alt+O includes all of Ctrl+O but must not give IDM_CTRL_O.
INSTANTIATE_TEST_SUITE_P(
    Table, Chord,
    testing::Values(ChordCase{{"ctrl_o"}, 'O', kControl, IDM_CTRL_O},
                    ChordCase{{"ctrl_shift_o"}, 'O', kControl | kShift, IDM_CTRL_SHIFT_O},
                    ChordCase{{"f9"}, VK_F9, kNoModifier, IDM_F9},
                    ChordCase{{"alt_p"}, 'P', kAlt, IDM_ALT_P},
                    ChordCase{{"o_alone"}, 'O', kNoModifier, 0},
                    ChordCase{{"ctrl_alt_o"}, 'O', kControl | kAlt, 0},
                    ChordCase{{"shift_o"}, 'O', kShift, 0},
                    ChordCase{{"ctrl_f9"}, VK_F9, kControl, 0},
                    ChordCase{{"ctrl_alt_p"}, 'P', kControl | kAlt, 0},
                    ChordCase{{"ctrl_p"}, 'P', kControl, 0}),
    test_support::kRowName);

TEST_F(MessageFilterTest, ATranslatedKeyIsConsumedAndOtherKeysGoOn) {
    TranslateWith(LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(IDR_KEYS)));
    Run(IDD_TEST, [this](HWND dialog) {
        const HWND bar = GetDlgItem(dialog, IDC_HSLIDER);
        SetFocus(bar);
        const LRESULT before = SendMessageA(bar, TBM_GETPOS, 0, 0);
        PressKey(Key::F9);
        PressKey(Key::Right);
        EXPECT_EQ(SendMessageA(bar, TBM_GETPOS, 0, 0), before + 1);
        PressKey(Key::Enter);
        // F9 became a command and went no further, while Right still moved the slider by one and
        // Enter still clicked the default button.
        EXPECT_EQ(Commands(), (CommandList{{IDM_F9, ACCELERATOR_COMMAND}, {IDOK, BN_CLICKED}}));
    });
}

// Calls the translation directly, with no hook installed. Each refused call changes one argument
// of the call that succeeds at the end, so that argument alone accounts for the refusal.
TEST_F(DialogTest, TranslateRefusesWhatIsNoKeyPressOfItsTable) {
    const HACCEL table = LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(IDR_KEYS));
    Run(IDD_TEST, [this, table](HWND dialog) {
        const MSG f9{dialog, WM_KEYDOWN, VK_F9, 0};
        // WM_KEYDOWN + 1 is WM_KEYUP, the release of the same key.
        MSG released{dialog, WM_KEYDOWN + 1, VK_F9, 0};
        // A resource identifier cast to a handle, and below it the address of an unrelated object:
        // neither was returned by LoadAcceleratorsA, so both must give 0.
        const HACCEL notATable = reinterpret_cast<HACCEL>(static_cast<UINT_PTR>(IDD_TEST));
        EXPECT_EQ(TranslateAcceleratorA(dialog, nullptr, &f9), 0);
        EXPECT_EQ(TranslateAcceleratorA(dialog, notATable, &f9), 0);
        EXPECT_EQ(TranslateAcceleratorA(dialog, reinterpret_cast<HACCEL>(&released), &f9), 0);
        EXPECT_EQ(TranslateAcceleratorA(dialog, table, nullptr), 0);
        EXPECT_EQ(TranslateAcceleratorA(dialog, table, &released), 0);
        EXPECT_EQ(TranslateAcceleratorA(nullptr, table, &f9), 0);
        // Checked before the successful call, while the list must still be empty.
        EXPECT_EQ(Commands(), CommandList{});
        // A message the program makes itself translates as a key press does.
        EXPECT_EQ(TranslateAcceleratorA(dialog, table, &f9), 1);
        EXPECT_EQ(Commands(), (CommandList{{IDM_F9, ACCELERATOR_COMMAND}}));
    });
}

}  // namespace
