/*
 * Run opens a modal dialog on RecordingProcedure, which notes each message, offers it to the
 * test's answer and otherwise handles it by default. The procedure is a plain function without
 * access to the fixture, so the record, the answer and the set of ended dialogs live at file
 * scope. SetUp therefore clears the record and the answer, which would otherwise carry over from
 * the test before.
 */
#include "tests/user/recording_dialog.h"

#include <set>

#include "platform/user/resources.h"

namespace user_test {

namespace {

std::vector<Message> received;
Handler answer;
// The dialogs ended by the procedure or by End: the drive of an outer dialog must not end it
// when a nested one ended.
std::set<HWND> ended;

LRESULT RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT position = -1;
    if (message == WM_HSCROLL || message == WM_VSCROLL) {
        position = SendMessageA(reinterpret_cast<HWND>(lParam), TBM_GETPOS, 0, 0);
    }
    // Noted before the answer runs, so answered messages are recorded too, and messages sent from
    // within the answer follow the one that caused them.
    received.push_back({window, message, wParam, lParam, position});
    if (answer) {
        // This tests whether there is a value, not what it is, so an answer of 0 also stops the
        // message here.
        if (const auto result = answer(window, message, wParam, lParam)) {
            return *result;
        }
    }
    switch (message) {
        case WM_INITDIALOG:
            return TRUE;
        case WM_COMMAND:
            if (LOWORD(wParam) == IDCANCEL) {
                ended.insert(window);
                EndDialog(window, IDCANCEL);
            }
            return 0;
        default:
            return DefDlgProcA(window, message, wParam, lParam);
    }
}

}  // namespace

void DialogTest::SetUp() {
    InitCommonControls();
    Forget();
    answer = nullptr;
}

INT_PTR DialogTest::Run(int templateId, std::function<void(HWND dialog)> drive, HWND owner) {
    // Set up first because DialogBoxIndirectParamA does not return until the dialog has ended.
    user::test::OnNextModalWindow([drive = std::move(drive)] {
        const HWND dialog = user::test::ActiveDialog();
        drive(dialog);
        // EndDialog does not destroy the window at once, so IsWindow alone could let a second end
        // code replace the first.
        if (IsWindow(dialog) && !ended.contains(dialog)) {
            EndDialog(dialog, kLeftOpen);
        }
    });
    return DialogBoxIndirectParamA(GetModuleInstance(), user::FindDialog(templateId), owner,
                                   RecordingProcedure, kInitParam);
}

std::vector<Message> DialogTest::Received(UINT message) const {
    std::vector<Message> result;
    for (const Message& each : received) {
        if (each.message == message) {
            result.push_back(each);
        }
    }
    return result;
}

std::vector<std::pair<int, int>> DialogTest::Commands() const {
    std::vector<std::pair<int, int>> result;
    for (const Message& each : Received(WM_COMMAND)) {
        // The cast keeps the sign: a low word of 0xFFFF comes out as -1, not 65535.
        result.emplace_back(static_cast<short>(LOWORD(each.wParam)), HIWORD(each.wParam));
    }
    return result;
}

std::vector<std::pair<int, int>> DialogTest::Scrolls(UINT message) const {
    std::vector<std::pair<int, int>> result;
    for (const Message& each : Received(message)) {
        result.emplace_back(LOWORD(each.wParam), HIWORD(each.wParam));
    }
    return result;
}

void DialogTest::End(HWND dialog, INT_PTR result) {
    ended.insert(dialog);
    EndDialog(dialog, result);
}

void DialogTest::Forget() {
    received.clear();
}

void DialogTest::Answer(Handler handler) {
    answer = std::move(handler);
}

}  // namespace user_test
