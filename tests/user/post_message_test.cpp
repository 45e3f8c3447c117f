// Posted messages: queued behind the message being handled, delivered inside the modal loop,
// and dropped when their dialog ends or goes before they arrive.
#include <string>

#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user_test::DialogTest;

// Each test opens a dialog through Run, posts a message from the dialog, from a handler installed
// with Answer or from the drive, and checks when or whether it arrives. The handlers return no
// value for messages they only observe, so those go on to the default handling. What arrived is
// read from Received, from captured locals or from the control's own state. ProcessEvents marks
// the points by which queued messages must have been delivered.
constexpr UINT kPosted = WM_USER + 100;
constexpr UINT kSent = WM_USER + 50;

TEST_F(DialogTest, AMessagePostedFromInitDialogArrivesOnceTheDialogShows) {
    bool visibleOnArrival = false;
    Answer([&](HWND dialog, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_INITDIALOG) {
            EXPECT_TRUE(PostMessageA(dialog, kPosted, 5, 6));
            EXPECT_FALSE(IsWindowVisible(dialog));
        } else if (message == kPosted) {
            visibleOnArrival = IsWindowVisible(dialog) != FALSE;
        }
        return std::nullopt;
    });
    std::size_t arrivedBeforeTheDrive = 0;
    // The count is taken as the drive begins, which shows that the message was delivered before
    // the drive ran and without a call to ProcessEvents.
    Run(IDD_TEST, [&](HWND) { arrivedBeforeTheDrive = Received(kPosted).size(); });
    ASSERT_EQ(arrivedBeforeTheDrive, 1u);
    EXPECT_TRUE(visibleOnArrival);
    EXPECT_EQ(Received(kPosted)[0].wParam, 5u);
    EXPECT_EQ(Received(kPosted)[0].lParam, 6);
}

TEST_F(DialogTest, AMessagePostedFromAHandlerArrivesAfterTheHandlerReturns) {
    std::vector<std::string> order;
    Answer([&order](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_OTHER) {
            order.push_back("click");
            PostMessageA(dialog, kPosted, 1, 0);
            PostMessageA(dialog, kPosted, 2, 0);
            // A sent message runs the procedure inside this call, so it overtakes the two already
            // posted: "sent" is noted before "handler returns".
            SendMessageA(dialog, kSent, 0, 0);
            order.push_back("handler returns");
            return 0;
        }
        if (message == kSent) {
            order.push_back("sent");
        } else if (message == kPosted) {
            order.push_back("posted " + std::to_string(wParam));
        }
        return std::nullopt;
    });
    Run(IDD_TEST, [&](HWND dialog) {
        ASSERT_TRUE(user::test::Click(GetDlgItem(dialog, IDC_OTHER)));
        // Without this the drive could return, and Run end the dialog, while both posted messages
        // are still queued.
        user::test::ProcessEvents();
    });
    EXPECT_EQ(order, (std::vector<std::string>{"click", "sent", "handler returns", "posted 1",
                                               "posted 2"}));
}

TEST_F(DialogTest, AMessagePostedToAControlReachesItsOwnHandling) {
    Run(IDD_TEST, [](HWND dialog) {
        const HWND box = GetDlgItem(dialog, IDC_CHECK);
        ASSERT_TRUE(PostMessageA(box, BM_SETCHECK, BST_CHECKED, 0));
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_UNCHECKED) << "not yet";
        user::test::ProcessEvents();
        EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
    });
}

TEST_F(DialogTest, ADialogThatEndsBeforeItsPostedMessageArrivesNeverGetsIt) {
    Answer([this](HWND dialog, UINT message, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_COMMAND && LOWORD(wParam) == IDC_OTHER) {
            PostMessageA(dialog, kPosted, 0, 0);
            // End notes the dialog as ended, so Run does not end it again with kLeftOpen and the
            // result stays IDOK.
            End(dialog, IDOK);
            return 0;
        }
        return std::nullopt;
    });
    HWND gone = nullptr;
    const INT_PTR result = Run(IDD_TEST, [&](HWND dialog) {
        gone = dialog;
        user::test::Click(GetDlgItem(dialog, IDC_OTHER));
    });
    // Gives a message left in the queue a chance to arrive, so that the empty record below means
    // it was dropped.
    user::test::ProcessEvents();
    EXPECT_EQ(result, IDOK);
    EXPECT_FALSE(IsWindow(gone));
    EXPECT_TRUE(Received(kPosted).empty());
    EXPECT_FALSE(PostMessageA(gone, kPosted, 0, 0));
    EXPECT_FALSE(PostMessageA(nullptr, kPosted, 0, 0));
    user::test::ProcessEvents();
    EXPECT_TRUE(Received(kPosted).empty());
}

}  // namespace
