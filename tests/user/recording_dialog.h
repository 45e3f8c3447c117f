// A test dialog whose procedure records every message it receives, lets a test answer some of
// them first, and otherwise behaves as a dialog of the framework would: TRUE from
// WM_INITDIALOG, the cancel command ends the dialog with IDCANCEL, the rest goes to
// DefDlgProcA.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/user/user.h"
#include "tests/user_driver/user_driver.h"

namespace user_test {

struct Message {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // For WM_HSCROLL and WM_VSCROLL: what TBM_GETPOS said while the message was handled.
    LRESULT position;
};

// Answers a message before the recording procedure does; a value stops it there.
using Handler = std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)>;

// The end code when a test's drive leaves the dialog open.
inline constexpr INT_PTR kLeftOpen = 77;
inline constexpr LPARAM kInitParam = 0x1234;

class DialogTest : public testing::Test {
protected:
    void SetUp() override;

    // Opens the template's dialog modally, runs `drive` inside it, and ends it if the drive
    // did not. Returns the dialog's end code.
    INT_PTR Run(int templateId, std::function<void(HWND dialog)> drive, HWND owner = nullptr);

    // The messages of one kind, in the order they came.
    std::vector<Message> Received(UINT message) const;
    // The (identifier, code) of every WM_COMMAND.
    std::vector<std::pair<int, int>> Commands() const;
    // The (code, position) of every WM_HSCROLL or WM_VSCROLL.
    std::vector<std::pair<int, int>> Scrolls(UINT message) const;
    void Forget();
    // EndDialog, noted so that Run does not end the dialog again.
    void End(HWND dialog, INT_PTR result);

    void Answer(Handler handler);
};

}  // namespace user_test
