// Top-level windows of a registered class: their life beside a dialog that owns them, their
// size and frame, painting, the mouse (double clicks, a drag with and without the capture), the
// keys and the system menu, driven by real input events.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/named_row.h"
#include "tests/user/fixtures/test_ids.h"
#include "tests/user/recording_dialog.h"

namespace {

using user::test::Key;
using user::test::State;
using user_test::DialogTest;

// Window classes compare by name without case, so these two differ in more than case. Tests pick
// one of them through Create's className to choose whether double clicks are reported.
constexpr char kDoubleClicks[] = "TestFrame";
constexpr char kSingleClicks[] = "TestFrameSingle";
// The outer size handed to CreateWindowExA, frame included. The client area that WM_SIZE reports
// is smaller by the margins.
constexpr int kWidth = 200;
constexpr int kHeight = 150;

// One call of the window procedure, stored as it came in. The handle is kept as a plain value, so
// entries can still be matched to their window after it has been destroyed.
struct FrameMessage {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// Global because a window procedure is a free function with no way to reach the fixture. Entries
// stand in the order of arrival, over the windows of both classes, and tests clear it midway to
// look at one step alone.
std::vector<FrameMessage> frameLog;
// Answers a message before the default processing; a value stops it there.
std::function<std::optional<LRESULT>(HWND, UINT, WPARAM, LPARAM)> frameAnswer;

// The message is logged before it is answered, so one that frameAnswer stops is still seen.
// Logging on entry also keeps nested messages in sending order: the default processing of
// WM_SYSCOMMAND leads to WM_CLOSE and that to WM_DESTROY, and the log lists them that way round
// although the first call returns last.
LRESULT FrameProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    frameLog.push_back({window, message, wParam, lParam});
    if (frameAnswer) {
        if (const auto result = frameAnswer(window, message, wParam, lParam)) {
            return *result;
        }
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// Classes outlive a single test, and registering a name again fails with
// ERROR_CLASS_ALREADY_EXISTS. The static makes the registration run once per process and keeps its
// result, so later tests check the same outcome.
void RegisterTestClasses() {
    static const bool registered = [] {
        WNDCLASSA doubleClicks{CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                               FrameProcedure,
                               0,
                               0,
                               GetModuleInstance(),
                               nullptr,
                               LoadCursorA(nullptr, IDC_ARROW),
                               GetSysColorBrush(COLOR_BTNFACE),
                               nullptr,
                               kDoubleClicks};
        // The copy shares the procedure, cursor, brush and instance. Clearing the style drops
        // CS_DBLCLKS along with the two redraw flags.
        WNDCLASSA singleClicks = doubleClicks;
        singleClicks.style = 0;
        singleClicks.lpszClassName = kSingleClicks;
        return RegisterClassA(&doubleClicks) != 0 && RegisterClassA(&singleClicks) != 0;
    }();
    ASSERT_TRUE(registered);
}

class TopLevelTest : public DialogTest {
protected:
    // The log and the answer are globals and would otherwise leak from one test into the next.
    // Resetting the answer matters most: the tests' lambdas capture locals by reference, which are
    // gone once their test has returned.
    void SetUp() override {
        DialogTest::SetUp();
        RegisterTestClasses();
        frameLog.clear();
        frameAnswer = nullptr;
    }

    // The style has no WS_VISIBLE, so the window starts hidden and a test shows it when it is
    // ready. The title is in a single-byte code page, where D6 is Ö; the escape ends at the n,
    // which is no hex digit.
    static HWND Create(HWND owner, const char* className = kDoubleClicks,
                       DWORD style = WS_OVERLAPPEDWINDOW) {
        return CreateWindowExA(0, className, "\xD6nizleme", style, 40, 30, kWidth, kHeight, owner,
                               nullptr, GetModuleInstance(), nullptr);
    }

    // Compares handle values and never asks the window itself, so it also works for a window that
    // is already destroyed.
    static std::vector<UINT> Messages(HWND window) {
        std::vector<UINT> messages;
        for (const FrameMessage& logged : frameLog) {
            if (logged.window == window) {
                messages.push_back(logged.message);
            }
        }
        return messages;
    }

    // Takes the message from whichever test window received it. Tests with two windows have to
    // look at the window field as well.
    static std::vector<FrameMessage> Logged(UINT message) {
        std::vector<FrameMessage> found;
        std::ranges::copy_if(
            frameLog, std::back_inserter(found),
            [message](const FrameMessage& logged) { return logged.message == message; });
        return found;
    }

    // The mouse messages, without moves.
    static std::vector<UINT> Clicks() {
        // The range works because WM_LBUTTONDOWN, WM_LBUTTONUP and WM_LBUTTONDBLCLK are
        // consecutive numbers. WM_MOUSEMOVE lies just below them and the right button's messages
        // just above, so both are left out.
        std::vector<UINT> clicks;
        for (const FrameMessage& logged : frameLog) {
            if (logged.message >= WM_LBUTTONDOWN && logged.message <= WM_LBUTTONDBLCLK) {
                clicks.push_back(logged.message);
            }
        }
        return clicks;
    }
};

// Each error code is read right after the call that sets it, since a later call may replace it.
TEST_F(TopLevelTest, RegisteringRefusesWhatItCannotKeep) {
    WNDCLASSA again{0,       FrameProcedure, 0,       0,       nullptr,
                    nullptr, nullptr,        nullptr, nullptr, "testframe"};
    EXPECT_EQ(RegisterClassA(&again), 0) << "names compare without case";
    EXPECT_EQ(GetLastError(), ERROR_CLASS_ALREADY_EXISTS);
    // The row gets a new name too, so that the missing procedure is the one reason left for the
    // refusal and not the name that is already taken.
    WNDCLASSA noProcedure = again;
    noProcedure.lpfnWndProc = nullptr;
    noProcedure.lpszClassName = "NoProcedure";
    EXPECT_EQ(RegisterClassA(&noProcedure), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(RegisterClassA(nullptr), 0);

    EXPECT_EQ(Create(nullptr, "NoSuchClass"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_CANNOT_FIND_WND_CLASS);
    // A child window needs a parent, and here there is none.
    EXPECT_EQ(Create(nullptr, kDoubleClicks, WS_CHILD), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    // An arbitrary number that stands for an owner that is no window.
    EXPECT_EQ(Create(reinterpret_cast<HWND>(0x1234)), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    // The refusals come before a window exists, so the procedure has not been called, not even
    // with WM_CREATE.
    EXPECT_TRUE(frameLog.empty());
}

// The frame a client area of nothing has: the margins the window manager adds.
RECT Margins() {
    // Around an empty rectangle the left and top margins come out as zero or negative, the right
    // and bottom ones as zero or positive. The frame's whole width is therefore right - left:
    // margins of 4 on both sides give -4 and 4, so 8, and a window 200 wide has a client area of
    // 192.
    RECT margins{0, 0, 0, 0};
    AdjustWindowRectEx(&margins, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return margins;
}

TEST_F(TopLevelTest, LivesFromCreateToItsLastMessage) {
    int marker = 0;
    const RECT margins = Margins();
    // Called directly and not through Create, because the test passes a creation parameter and
    // looks for its address in the CREATESTRUCTA of WM_CREATE.
    const HWND frame = CreateWindowExA(0, kDoubleClicks, "\xD6nizleme", WS_OVERLAPPEDWINDOW, 40, 30,
                                       kWidth, kHeight, nullptr, nullptr, nullptr, &marker);
    ASSERT_NE(frame, nullptr);
    ASSERT_GE(frameLog.size(), 2U);
    EXPECT_EQ(frameLog[0].message, WM_CREATE);
    const auto* create = reinterpret_cast<const CREATESTRUCTA*>(frameLog[0].lParam);
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(frameLog[1].message, WM_SIZE);
    EXPECT_EQ(frameLog[1].wParam, SIZE_RESTORED);
    // WM_SIZE carries the client size, width in the low word and height in the high word, so the
    // frame is taken off the outer size.
    EXPECT_EQ(frameLog[1].lParam, MAKELPARAM(kWidth - (margins.right - margins.left),
                                             kHeight - (margins.bottom - margins.top)));
    EXPECT_EQ(create->lpCreateParams, &marker);
    EXPECT_EQ(create->cx, kWidth);
    // The title went in as single-byte text and is read back from the window as UTF-8.
    EXPECT_EQ(State(frame).text, "Önizleme");
    EXPECT_FALSE(IsWindowVisible(frame));

    // ShowWindow returns whether the window was visible before, not whether the call worked. The
    // first call therefore answers FALSE although it shows the window, and the hiding call answers
    // TRUE.
    EXPECT_FALSE(ShowWindow(frame, SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_TRUE(ShowWindow(frame, SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(frame));
    const auto shown = Logged(WM_SHOWWINDOW);
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_EQ(shown[0].wParam, WPARAM{TRUE});
    EXPECT_EQ(shown[1].wParam, WPARAM{FALSE});
    EXPECT_FALSE(ShowWindow(frame, 99)) << "an unknown command";

    // Drops what creating and showing have logged, so that the exact list below holds the messages
    // of the destruction alone.
    frameLog.clear();
    EXPECT_TRUE(DestroyWindow(frame));
    EXPECT_EQ(Messages(frame), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));
    EXPECT_FALSE(IsWindow(frame));
    // The handle is stale from here on, and calls with it have to fail quietly.
    EXPECT_FALSE(DestroyWindow(frame));
    EXPECT_FALSE(ShowWindow(frame, SW_SHOW));
}

TEST_F(TopLevelTest, ADefaultSizeIsHalfTheWorkArea) {
    const RECT margins = Margins();
    const RECT work = user::test::WorkArea();
    // With CW_USEDEFAULT as the width the height is ignored, so its 0 does not make a flat window.
    // Half the work area is the outer size: with a work area 1000 wide and 8 of frame, the client
    // width is 500 - 8 = 492.
    const HWND frame =
        CreateWindowExA(0, kDoubleClicks, "", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    const auto sizes = Logged(WM_SIZE);
    ASSERT_EQ(sizes.size(), 1U);
    EXPECT_EQ(LOWORD(static_cast<UINT_PTR>(sizes[0].lParam)),
              (work.right - work.left) / 2 - (margins.right - margins.left));
    EXPECT_EQ(HIWORD(static_cast<UINT_PTR>(sizes[0].lParam)),
              (work.bottom - work.top) / 2 - (margins.bottom - margins.top));
    DestroyWindow(frame);
}

TEST_F(TopLevelTest, RefusedInCreateItIsDestroyedAndNoWindowComesBack) {
    // A result of -1 from WM_CREATE refuses the window. The other messages return no value and go
    // on to the default processing.
    frameAnswer = [](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        return message == WM_CREATE ? std::optional<LRESULT>(-1) : std::nullopt;
    };
    EXPECT_EQ(Create(nullptr), nullptr);
    ASSERT_FALSE(frameLog.empty());
    // Create returned null, so the log is the one place to learn the handle the window had for a
    // moment.
    EXPECT_FALSE(IsWindow(frameLog[0].window));
    // No WM_SIZE stands in the list: the refusal takes effect before the first size is reported.
    EXPECT_EQ(Messages(frameLog[0].window),
              (std::vector<UINT>{WM_CREATE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(TopLevelTest, ClosingDestroysItFromInsideItsOwnEvent) {
    const HWND frame = Create(nullptr);
    // FALSE is the expected answer here, since the window was hidden before this call.
    ASSERT_TRUE(ShowWindow(frame, SW_SHOWNA) == FALSE);
    ASSERT_TRUE(user::test::CloseWindow(frame));
    user::test::ProcessEvents();
    EXPECT_FALSE(IsWindow(frame));
    const std::vector<UINT> messages = Messages(frame);
    // Showing the window may log further messages first, so the test looks at the last four. They
    // form one chain of default processing: the system command sends WM_CLOSE, and WM_CLOSE
    // destroys the window while its own event is still being handled.
    const std::vector<UINT> tail(messages.end() - 4, messages.end());
    EXPECT_EQ(tail, (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
}

TEST_F(TopLevelTest, AnOwnedWindowStaysBesideItsDialogAndGoesFirst) {
    // The flags start with the values that fail the test, so a WM_DESTROY that does not arrive is
    // noticed too. The handle is declared out here because the dialog's answer reads it by
    // reference, long after the lambda was made.
    HWND frame = nullptr;
    bool frameGoneAtDialogDestroy = false;
    bool visibleAtItsDestroy = true;
    // Answer watches the dialog's messages and frameAnswer those of the owned window. Together
    // they show the order: when the dialog gets its WM_DESTROY, the handle must already be dead.
    Answer([&](HWND, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            frameGoneAtDialogDestroy = !IsWindow(frame);
        }
        return std::nullopt;
    });
    frameAnswer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_DESTROY) {
            visibleAtItsDestroy = IsWindowVisible(window) != FALSE;
        }
        return std::nullopt;
    };
    Run(IDD_TEST, [&](HWND dialog) {
        frame = Create(dialog);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(GetWindow(frame, GW_OWNER), dialog);
        EXPECT_EQ(GetParent(frame), nullptr) << "an overlapped window's parent is none";
        ShowWindow(frame, SW_SHOWNOACTIVATE);
        user::test::ProcessEvents();
        EXPECT_TRUE(IsWindowVisible(frame));
        // The modal dialog leaves the window it owns its input.
        EXPECT_TRUE(user::test::ClickAt(frame, 10, 10));
        EXPECT_EQ(Clicks(), (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));
    });
    // The test does not destroy the window itself. It has gone with the dialog that owns it.
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_TRUE(frameGoneAtDialogDestroy);
    EXPECT_FALSE(visibleAtItsDestroy);
    EXPECT_EQ(Messages(frame).back(), WM_NCDESTROY);
}

// Marked transient for its owner, the window manager keeps the window above the dialog, also
// once the dialog is clicked, and out of the task bar; a window owned by none is marked for none.
// Either keeps an overlapped window's frame.
TEST_F(TopLevelTest, AnOwnedWindowIsMarkedTransientForItsOwnerOnly) {
    Run(IDD_TEST, [&](HWND dialog) {
        // One window with an owner and one without, shown side by side, so that a mark given to
        // both or to neither fails one of the two checks.
        const HWND owned = Create(dialog);
        const HWND alone = Create(nullptr);
        ShowWindow(alone, SW_SHOWNA);
        ShowWindow(owned, SW_SHOWNOACTIVATE);
        user::test::ProcessEvents();
        EXPECT_EQ(user::test::TransientFor(owned), dialog);
        EXPECT_EQ(user::test::TransientFor(alone), nullptr);
        for (const HWND frame : {owned, alone}) {
            const user::test::WindowState state = State(frame);
            EXPECT_TRUE(state.resizable);
            EXPECT_TRUE(state.minimizeBox);
            EXPECT_TRUE(state.maximizeBox);
        }
        // No owner takes this window down, so the test has to. The owned one goes with the dialog.
        DestroyWindow(alone);
    });
}

TEST_F(TopLevelTest, SizeAndPlaceFollowTheFrame) {
    const HWND frame = Create(nullptr);
    ShowWindow(frame, SW_SHOWNA);
    user::test::ProcessEvents();
    const RECT margins = Margins();
    RECT rect{};
    frameLog.clear();
    // ResizeWindow sets the client size, so WM_SIZE reports 320 by 240 unchanged. MoveWindow below
    // takes the outer size and the margins come off.
    ASSERT_TRUE(user::test::ResizeWindow(frame, 320, 240));
    ASSERT_FALSE(Logged(WM_SIZE).empty());
    // A resize may be reported in more than one step, so the last size is the one that counts.
    EXPECT_EQ(Logged(WM_SIZE).back().lParam, MAKELPARAM(320, 240));
    RECT client{};
    GetClientRect(frame, &client);
    EXPECT_EQ(client.right, 320);
    EXPECT_EQ(client.bottom, 240);

    ASSERT_TRUE(MoveWindow(frame, 100, 90, 250, 180, TRUE));
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.bottom, 90 + 180);
    EXPECT_EQ(rect.right, 100 + 250);
    EXPECT_EQ(Logged(WM_SIZE).back().lParam, MAKELPARAM(250 - (margins.right - margins.left),
                                                        180 - (margins.bottom - margins.top)));
    // SWP_NOSIZE makes the two zeros for the size meaningless, and the width stays at the 250 set
    // before.
    ASSERT_TRUE(SetWindowPos(frame, nullptr, 5, 6, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
    GetWindowRect(frame, &rect);
    EXPECT_EQ(rect.left, 5);
    EXPECT_EQ(rect.right - rect.left, 250);
    EXPECT_FALSE(SetWindowPos(frame, nullptr, 0, 0, 0, 0, 0x0040)) << "a flag it does not know";

    // The client area starts inside the frame. The left margin is zero or negative, so subtracting
    // it moves right: with a margin of -4 the client x of 3 lies at 5 + 4 + 3 = 12 on the screen.
    // Going back must give the starting point again.
    POINT point{3, 4};
    ASSERT_TRUE(ClientToScreen(frame, &point));
    EXPECT_EQ(point.x, 5 - margins.left + 3);
    ASSERT_TRUE(ScreenToClient(frame, &point));
    EXPECT_EQ(point.y, 4);
    DestroyWindow(frame);
}

TEST_F(TopLevelTest, TheWorkAreaIsThePrimaryScreensAvailablePart) {
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    const RECT expected = user::test::WorkArea();
    EXPECT_EQ(work.left, expected.left);
    EXPECT_EQ(work.right, expected.right);
    EXPECT_EQ(work.bottom, expected.bottom);
    // Two empty rectangles would pass the comparisons above, so the width is checked on its own.
    EXPECT_GT(work.right - work.left, 0);
    EXPECT_FALSE(SystemParametersInfoA(SPI_GETWORKAREA, 0, nullptr, 0));
    EXPECT_FALSE(SystemParametersInfoA(0x0031, 0, &work, 0));
}

TEST_F(TopLevelTest, PaintsAsADialogDoesAndErasesWithItsClassBrush) {
    // The source picture has the window colour throughout except for one odd pixel at its top
    // left. The bitmap must be selected into the DC before anything is drawn, as it is what the DC
    // draws on.
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(20, 10, 1, 32, nullptr);
    SelectObject(memory, bitmap);
    const RECT all{0, 0, 20, 10};
    ASSERT_TRUE(FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW)));
    SetPixel(memory, 0, 0, RGB(200, 10, 30));
    EXPECT_EQ(FillRect(memory, &all, nullptr), 0);
    EXPECT_EQ(GetSysColorBrush(999), nullptr);

    // Off for the first grab, so that WM_PAINT gets the default processing and what is seen is the
    // class brush alone.
    bool painting = false;
    frameAnswer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT || !painting) {
            return std::nullopt;
        }
        // BeginPaint erases the invalid part with the class brush, which is why the pixels outside
        // the picture and the band keep the face colour. The pair also marks the area as painted;
        // without it WM_PAINT would be asked for again.
        PAINTSTRUCT paint{};
        HDC surface = BeginPaint(window, &paint);
        BitBlt(surface, 50, 40, 20, 10, memory, 0, 0, SRCCOPY);
        const RECT band{0, 100, kWidth, 110};
        FillRect(surface, &band, GetSysColorBrush(COLOR_WINDOW));
        EndPaint(window, &paint);
        return 0;
    };
    const HWND frame = Create(nullptr);
    ShowWindow(frame, SW_SHOWNA);
    const user::test::Grab erased = user::test::GrabClient(frame);
    ASSERT_EQ(erased.width, kWidth);
    EXPECT_EQ(erased.At(5, 5), GetSysColor(COLOR_BTNFACE) & 0x00FFFFFF) << "the class's brush";

    painting = true;
    // TRUE asks for the background to be erased as well. UpdateWindow then has the window painted
    // at once, without waiting for the event loop.
    ASSERT_TRUE(InvalidateRect(frame, nullptr, TRUE));
    ASSERT_TRUE(UpdateWindow(frame));
    const user::test::Grab shown = user::test::GrabClient(frame);
    // The picture's corner lands at 50, 40, so the odd pixel is there and its right neighbour has
    // the window colour. Row 105 lies in the band from 100 to 110, and the point 5, 5 lies in
    // neither.
    EXPECT_EQ(shown.At(50, 40), RGB(200, 10, 30));
    EXPECT_EQ(shown.At(51, 40), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(shown.At(5, 105), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(shown.At(5, 5), GetSysColor(COLOR_BTNFACE));
    // The window goes first, since its answer paints from the memory DC. The DC goes before the
    // bitmap, because a bitmap still selected into a DC cannot be deleted.
    DestroyWindow(frame);
    DeleteDC(memory);
    DeleteObject(bitmap);
}

// A double click is down, up, then in place of the second press a double click only for a
// class that asks for them.
struct DoubleClick : test_support::NamedRow {
    const char* className;
    // The expected button messages in order, without moves.
    std::vector<UINT> clicks;
};

class DoubleClicks : public TopLevelTest, public testing::WithParamInterface<DoubleClick> {};

TEST_P(DoubleClicks, ComeAsThePlatformSendsThem) {
    const HWND frame = Create(nullptr, GetParam().className);
    ShowWindow(frame, SW_SHOWNA);
    ASSERT_TRUE(user::test::DoubleClickAt(frame, 30, 20));
    EXPECT_EQ(Clicks(), GetParam().clicks);
    const auto downs = Logged(WM_LBUTTONDOWN);
    ASSERT_FALSE(downs.empty());
    // The state in wParam includes the button that has just gone down and no other key or button.
    // The position is in client coordinates, not those of the screen.
    EXPECT_EQ(downs[0].wParam, MK_LBUTTON);
    EXPECT_EQ(downs[0].lParam, MAKELPARAM(30, 20));
    DestroyWindow(frame);
}

// The rows differ in the third message alone: the second press arrives as WM_LBUTTONDBLCLK or as
// another WM_LBUTTONDOWN. The release after it is the same for both.
INSTANTIATE_TEST_SUITE_P(
    Classes, DoubleClicks,
    testing::Values(DoubleClick{{"with_CS_DBLCLKS"},
                                kDoubleClicks,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}},
                    DoubleClick{{"without"},
                                kSingleClicks,
                                {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}}),
    test_support::kRowName);

// A drag that leaves the window: with the capture its moves still arrive, in client coordinates
// that go negative; without, only those over the window do.
class CapturedDrag : public TopLevelTest, public testing::WithParamInterface<bool> {};

TEST_P(CapturedDrag, ReachesTheWindowOutsideOnlyWithTheCapture) {
    const bool capture = GetParam();
    HWND capturedDuring = nullptr;
    // The capture is taken at the press and given back at the release, as a program would do it.
    // GetCapture is asked during the moves, because after the drag there is nothing left to see.
    frameAnswer = [&](HWND window, UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message == WM_LBUTTONDOWN && capture) {
            SetCapture(window);
        } else if (message == WM_MOUSEMOVE) {
            capturedDuring = GetCapture();
        } else if (message == WM_LBUTTONUP && capture) {
            ReleaseCapture();
        }
        return std::nullopt;
    };
    const HWND frame = Create(nullptr);
    ShowWindow(frame, SW_SHOWNA);
    // The drag ends 20 to the left of the client area, at the same height.
    ASSERT_TRUE(user::test::Drag(frame, POINT{100, 50}, POINT{-20, 50}, 6));
    const auto moves = Logged(WM_MOUSEMOVE);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves.back().wParam & MK_LBUTTON, MK_LBUTTON);
    // GET_X_LPARAM keeps the sign. LOWORD would turn -20 into 65516, and the check for a negative
    // position could not work.
    const int lastX = GET_X_LPARAM(moves.back().lParam);
    if (capture) {
        EXPECT_EQ(lastX, -20);
        EXPECT_EQ(capturedDuring, frame);
        EXPECT_EQ(Clicks().back(), WM_LBUTTONUP) << "the release outside too";
    } else {
        // Without the capture, the last move the window hears of is one that was still over it.
        EXPECT_GE(lastX, 0);
        EXPECT_EQ(capturedDuring, nullptr);
    }
    // Holds in both cases: either the release gave the capture back or none was taken.
    EXPECT_EQ(GetCapture(), nullptr);
    DestroyWindow(frame);
}

INSTANTIATE_TEST_SUITE_P(Capture, CapturedDrag, testing::Bool(),
                         [](const auto& info) { return info.param ? "captured" : "not_captured"; });

// The keys a picture window pans with reach its procedure, and the message filter sees them
// for it first.
struct KeyRow : test_support::NamedRow {
    Key key;
    WPARAM virtualKey;
};

class FrameKeys : public TopLevelTest, public testing::WithParamInterface<KeyRow> {};

// A hook procedure gets no pointer of the caller's, so the messages it sees are collected in a
// global.
std::vector<MSG> filtered;

// For this hook lParam points to the MSG about to be handled. It is copied, as the pointer is good
// for the length of the call only. Returning 0 lets the message go on to its window; another value
// would stop it here.
LRESULT RecordingFilter(int, WPARAM, LPARAM lParam) {
    filtered.push_back(*reinterpret_cast<const MSG*>(lParam));
    return 0;
}

TEST_P(FrameKeys, ReachTheFocusedWindowThroughTheFilter) {
    // The fixture's SetUp does not know this list, so the rows of the suite clear it themselves.
    filtered.clear();
    // The filter is called from the modal dialog's message loop. That is why the window under test
    // is made and typed into inside Run, although the dialog plays no other part.
    const HHOOK hook = SetWindowsHookExA(WH_MSGFILTER, RecordingFilter, nullptr, 0);
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND frame = Create(dialog);
        ShowWindow(frame, SW_SHOW);
        user::test::ProcessEvents();
        // SW_SHOW activates the window, unlike the variants used above, and the key goes where the
        // focus is.
        EXPECT_EQ(GetFocus(), frame);
        ASSERT_TRUE(user::test::PressKeyIn(frame, GetParam().key));
        const auto keys = Logged(WM_KEYDOWN);
        ASSERT_EQ(keys.size(), 1U);
        EXPECT_EQ(keys[0].wParam, GetParam().virtualKey);
        EXPECT_EQ(LOWORD(static_cast<UINT_PTR>(keys[0].lParam)), 1) << "the repeat count";
        // One key press gives one filtered message, addressed to the owned window and not to the
        // dialog whose loop called the filter.
        ASSERT_EQ(filtered.size(), 1U);
        EXPECT_EQ(filtered[0].hwnd, frame);
    });
    // Left in place, the hook would go on filtering in the tests that follow.
    UnhookWindowsHookEx(hook);
}

INSTANTIATE_TEST_SUITE_P(Keys, FrameKeys,
                         testing::Values(KeyRow{{"left"}, Key::Left, VK_LEFT},
                                         KeyRow{{"page_down"}, Key::PageDown, VK_NEXT},
                                         KeyRow{{"home"}, Key::Home, VK_HOME},
                                         KeyRow{{"escape"}, Key::Escape, VK_ESCAPE}),
                         test_support::kRowName);

// ---- The system menu ----------------------------------------------------------------------

constexpr UINT kPreviewCommand = 0x0040;

enum class Opening { RightClick, AltSpace };
struct OpeningRow : test_support::NamedRow {
    Opening way;
};

// A window made with WS_SYSMENU has the system menu a dialog has, opened in it the ways a
// dialog's is, while the dialog that owns it runs modal.
class FrameMenu : public TopLevelTest, public testing::WithParamInterface<OpeningRow> {
protected:
    // True means that the input was delivered, not that a menu appeared.
    // NoneOpensWithoutWS_SYSMENU relies on the difference.
    static bool OpenMenu(HWND frame) {
        return GetParam().way == Opening::RightClick ? user::test::RightClickAt(frame, 10, 10)
                                                     : user::test::PressKeyIn(frame, Key::AltSpace);
    }
};

TEST_P(FrameMenu, AnAppendedItemArrivesAsTheWindowsSystemCommand) {
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND frame = Create(dialog);
        ShowWindow(frame, SW_SHOW);
        // FALSE asks for the window's menu to be changed; TRUE would put the default one back.
        const HMENU menu = GetSystemMenu(frame, FALSE);
        ASSERT_NE(menu, nullptr);
        EXPECT_NE(menu, GetSystemMenu(dialog, FALSE)) << "a menu of its own";
        ASSERT_TRUE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr));
        // The tab parts the item's text from the key shown beside it, and the ampersand marks the
        // mnemonic. The id lies below 0xF000, where the predefined system commands begin, and its
        // low four bits are zero, as the system uses those itself.
        ASSERT_TRUE(AppendMenuA(menu, MF_STRING | MF_CHECKED, kPreviewCommand, "&\xD6nizleme\tF9"));

        ASSERT_TRUE(OpenMenu(frame));
        const std::vector<user::test::MenuItemState> items = user::test::OpenMenuItemStates();
        // Three items were there before, so the separator becomes items[3] and the appended item
        // items[4].
        ASSERT_EQ(items.size(), 5U);
        EXPECT_EQ(items[0].text, "&Move");
        EXPECT_EQ(items[2].text, "&Close");
        EXPECT_EQ(items[4].text, "&Önizleme");
        EXPECT_EQ(items[4].keyText, "F9");
        EXPECT_TRUE(items[4].checked);
        ASSERT_TRUE(user::test::ChooseMenuItem("Önizleme"));
        const auto commands = Logged(WM_SYSCOMMAND);
        // Exactly one: opening the menu is not itself reported as a system command.
        ASSERT_EQ(commands.size(), 1U);
        EXPECT_EQ(commands[0].window, frame);
        EXPECT_EQ(commands[0].wParam, kPreviewCommand);
        EXPECT_TRUE(Received(WM_SYSCOMMAND).empty()) << "the dialog gets none";

        // CheckMenuItem returns the state from before the call, which proves that choosing the
        // item did not toggle it. The same call removes the mark, and the menu opened next must
        // show that.
        EXPECT_EQ(CheckMenuItem(menu, kPreviewCommand, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED)
            << "choosing leaves the mark to the program";
        ASSERT_TRUE(OpenMenu(frame));
        const std::vector<user::test::MenuItemState> again = user::test::OpenMenuItemStates();
        ASSERT_EQ(again.size(), 5U);
        EXPECT_FALSE(again[4].checked);
        // Escape closes the open menu and nothing more; the window under it stays.
        user::test::PressKey(Key::Escape);
        EXPECT_TRUE(user::test::OpenMenuItems().empty());
        EXPECT_TRUE(IsWindow(frame));
    });
}

TEST_P(FrameMenu, NoneOpensWithoutWS_SYSMENU) {
    Run(IDD_TEST, [&](HWND dialog) {
        // The style keeps the caption and the sizing border, so a missing menu can be put down to
        // WS_SYSMENU and not to a missing frame.
        const HWND frame =
            Create(dialog, kDoubleClicks, WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME);
        ShowWindow(frame, SW_SHOW);
        EXPECT_EQ(GetSystemMenu(frame, FALSE), nullptr);
        ASSERT_TRUE(OpenMenu(frame));
        EXPECT_TRUE(user::test::OpenMenuItems().empty());
        EXPECT_TRUE(Logged(WM_SYSCOMMAND).empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, FrameMenu,
                         testing::Values(OpeningRow{{"right_click"}, Opening::RightClick},
                                         OpeningRow{{"alt_space"}, Opening::AltSpace}),
                         test_support::kRowName);

// Close in its menu and Alt+F4 reach the window as SC_CLOSE, which closes it; its menu goes with
// it.
enum class Closing { MenuItem, AltF4 };
struct ClosingRow : test_support::NamedRow {
    Closing way;
};

class FrameClosing : public TopLevelTest, public testing::WithParamInterface<ClosingRow> {};

TEST_P(FrameClosing, ClosesItAsItsCloseButtonDoes) {
    Run(IDD_TEST, [&](HWND dialog) {
        const HWND frame = Create(dialog);
        ShowWindow(frame, SW_SHOW);
        // Taken while the window lives, to have a handle that is known to become stale when it
        // closes.
        const HMENU menu = GetSystemMenu(frame, FALSE);
        ASSERT_NE(menu, nullptr);
        if (GetParam().way == Closing::MenuItem) {
            ASSERT_TRUE(user::test::RightClickAt(frame, 10, 10));
            ASSERT_TRUE(user::test::ChooseMenuItem("Close"));
        } else {
            ASSERT_TRUE(user::test::PressKeyIn(frame, Key::AltF4));
        }
        user::test::ProcessEvents();
        EXPECT_FALSE(IsWindow(frame));
        const std::vector<UINT> messages = Messages(frame);
        ASSERT_GE(messages.size(), 4U);
        // Whatever was logged while the menu was in use is skipped. The size check above makes
        // stepping back four entries valid.
        EXPECT_EQ(std::vector<UINT>(messages.end() - 4, messages.end()),
                  (std::vector<UINT>{WM_SYSCOMMAND, WM_CLOSE, WM_DESTROY, WM_NCDESTROY}));
        EXPECT_EQ(Logged(WM_SYSCOMMAND).back().wParam, SC_CLOSE);
        EXPECT_EQ(GetSystemMenu(frame, FALSE), nullptr);
        EXPECT_FALSE(AppendMenuA(menu, MF_SEPARATOR, 0, nullptr)) << "a stale menu is refused";
        // Closing an owned window leaves its owner running; ownership works in the other direction
        // alone.
        EXPECT_TRUE(IsWindow(dialog));
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, FrameClosing,
                         testing::Values(ClosingRow{{"menu_item"}, Closing::MenuItem},
                                         ClosingRow{{"alt_f4"}, Closing::AltF4}),
                         test_support::kRowName);

TEST_F(TopLevelTest, F9InTheOwnedWindowIsTheDialogsAccelerator) {
    const HACCEL table = LoadAcceleratorsA(GetModuleInstance(), MAKEINTRESOURCEA(IDR_KEYS));
    ASSERT_NE(table, nullptr);
    // The hook has to be a lambda without captures to convert to a plain function pointer, and
    // static locals can be used without capturing them. The table is assigned in a statement of
    // its own, because a static's initialiser runs just once even if the test is repeated.
    static HWND owner = nullptr;
    static HACCEL keys = nullptr;
    keys = table;
    const HHOOK hook = SetWindowsHookExA(
        WH_MSGFILTER,
        [](int, WPARAM, LPARAM lParam) -> LRESULT {
            // A key in the table is sent as a command to the dialog, whichever window it was typed
            // in. The result is then nonzero, which tells the loop that the message is used up.
            return TranslateAcceleratorA(owner, keys, reinterpret_cast<const MSG*>(lParam));
        },
        nullptr, 0);
    Run(IDD_TEST, [&](HWND dialog) {
        owner = dialog;
        const HWND frame = Create(dialog);
        ShowWindow(frame, SW_SHOW);
        ASSERT_TRUE(user::test::PressKeyIn(frame, Key::F9));
        // The counterpart to F9: this key is expected to pass the table, which shows that the
        // window does receive keys and that F9 was held back on purpose.
        ASSERT_TRUE(user::test::PressKeyIn(frame, Key::Right));
        EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{IDM_F9, ACCELERATOR_COMMAND}}));
        const auto keysDown = Logged(WM_KEYDOWN);
        ASSERT_EQ(keysDown.size(), 1U) << "F9 goes no further than the table";
        EXPECT_EQ(keysDown[0].wParam, WPARAM{VK_RIGHT});
    });
    // The hook refers to a dialog that has ended by now, so it must not outlive the test.
    UnhookWindowsHookEx(hook);
}

}  // namespace
