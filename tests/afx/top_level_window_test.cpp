// A top-level window of the framework (CWnd::CreateEx on a class of AfxRegisterWndClass), owned
// by a running dialog, driven by real input: its message map's entries for creation, size,
// the mouse, keys, closing and erasing, the dialog's accelerators reached from it, and its end
// with the dialog or on its own, PostNcDestroy last.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/afx/test_dialog.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::CTestDlg;
using afx_test::RunModal;
using Log = std::vector<std::string>;
namespace ut = user::test;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

std::string Point(const char* what, CPoint point) {
    return std::string(what) + " " + std::to_string(point.x) + " " + std::to_string(point.y);
}

// Logs what its map receives, as the program's preview does: it captures the mouse while the
// left button is held and hides when asked to close.
class CTestFrame : public CWnd {
public:
    Log log;
    bool refuseCreate = false;

    // Passing the owner where a parent goes makes an overlapped window owned, not a child: it has
    // its own place on the screen but is destroyed with its owner. The title byte 0xD6 is a
    // capital O with umlaut in Windows-1254.
    BOOL Create(HWND hOwner) {
        LPCTSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                                  ::GetSysColorBrush(COLOR_BTNFACE));
        return CreateEx(0, windowClass, "\xD6nizleme", WS_OVERLAPPEDWINDOW, 20, 20, kWidth, kHeight,
                        hOwner, nullptr);
    }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct) {
        log.push_back(std::string("create ") + lpCreateStruct->lpszName);
        // Returning -1 makes CreateEx fail. The entry is logged first, so a refused creation still
        // shows up in the log.
        return refuseCreate ? -1 : CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) {
        log.push_back("size " + std::to_string(nType) + " " + std::to_string(cx) + " " +
                      std::to_string(cy));
    }
    afx_msg void OnLButtonDown(UINT, CPoint point) {
        log.push_back(Point("down", point));
        // With the capture held, moves outside the client area still come here, with coordinates
        // that may be negative.
        SetCapture();
    }
    afx_msg void OnLButtonUp(UINT, CPoint point) {
        log.push_back(Point("up", point));
        ::ReleaseCapture();
    }
    afx_msg void OnLButtonDblClk(UINT, CPoint point) { log.push_back(Point("double", point)); }
    afx_msg void OnMouseMove(UINT nFlags, CPoint point) {
        // Moves without the button are left out, so the pointer's way to a starting point does not
        // disturb the expected log.
        if (nFlags & MK_LBUTTON) {
            log.push_back(Point("drag", point));
        }
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT) {
        log.push_back("key " + std::to_string(nChar) + " " + std::to_string(nRepCnt));
    }
    afx_msg void OnClose() {
        log.push_back("close");
        // The base handler is not called, since default processing of WM_CLOSE would destroy the
        // window.
        ShowWindow(SW_HIDE);
    }
    afx_msg BOOL OnEraseBkgnd(CDC* pDC) {
        log.push_back(pDC->GetSafeHdc() != nullptr ? "erase" : "erase without a surface");
        return CWnd::OnEraseBkgnd(pDC);
    }
    afx_msg void OnDestroy() { log.push_back("destroy"); }
    void PostNcDestroy() override {
        // The handle must be detached by now; the two texts let a test tell whether it was.
        log.push_back(m_hWnd == nullptr ? "after the last message" : "still attached");
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTestFrame, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CLOSE()
ON_WM_ERASEBKGND()
ON_WM_DESTROY()
END_MESSAGE_MAP()

using afx_test::CKeyedDlg;

// The client area a frame of kWidth x kHeight leaves, while `dialog` shows.
std::string ExpectedSize() {
    // Adjusting an empty rectangle leaves just the frame's margins, with left and top negative.
    // With margins of -4, -23, 4 and 4, for example, the client area would be 160 - 8 = 152 by 120
    // - 27 = 93. The 0 in the text is SIZE_RESTORED.
    RECT margins{0, 0, 0, 0};
    ::AdjustWindowRectEx(&margins, WS_OVERLAPPEDWINDOW, FALSE, 0);
    return "size 0 " + std::to_string(kWidth - (margins.right - margins.left)) + " " +
           std::to_string(kHeight - (margins.bottom - margins.top));
}

TEST(TopLevelWindow, CreatedOwnedByTheDialogItGoesWithIt) {
    CKeyedDlg dialog;
    CTestFrame frame;
    HWND window = nullptr;
    RunModal(dialog, [&] {
        ASSERT_TRUE(frame.Create(dialog.m_hWnd));
        // Kept apart because the frame's own m_hWnd is null once the window is gone.
        window = frame.m_hWnd;
        EXPECT_EQ(CWnd::FromHandlePermanent(window), &frame);
        EXPECT_EQ(frame.log, (Log{"create \xD6nizleme", ExpectedSize()}));
        EXPECT_EQ(::GetWindow(window, GW_OWNER), dialog.m_hWnd);
        // The refused second call must leave the first window attached, as the checks after the
        // loop rely on it.
        EXPECT_FALSE(frame.Create(dialog.m_hWnd)) << "it has a window already";
        dialog.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(frame.m_hWnd, nullptr);
    EXPECT_FALSE(IsWindow(window));
    // Guards the iterator arithmetic below, which needs two entries. Just the last two are
    // compared, so messages logged in between do not matter.
    ASSERT_GE(frame.log.size(), 2U);
    EXPECT_EQ(Log(frame.log.end() - 2, frame.log.end()),
              (Log{"destroy", "after the last message"}));
}

TEST(TopLevelWindow, TheSameClassPropertiesGiveTheSameClass) {
    LPCTSTR first = AfxRegisterWndClass(CS_DBLCLKS);
    ASSERT_NE(first, nullptr);
    // Compares pointers, not text: equal properties must give back the very same name. The next
    // check compares text, since a different style needs a different class.
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS), first);
    EXPECT_STRNE(AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW), first);
}

TEST(TopLevelWindow, RefusedInOnCreateItHasNoWindow) {
    CTestFrame frame;
    frame.refuseCreate = true;
    EXPECT_FALSE(frame.Create(nullptr));
    EXPECT_EQ(frame.m_hWnd, nullptr);
    // No size entry appears, because creation stops before WM_SIZE, yet the window is still torn
    // down in the usual order.
    EXPECT_EQ(frame.log, (Log{"create \xD6nizleme", "destroy", "after the last message"}));
}

TEST(TopLevelWindow, DestroyWindowEndsItAndLetsTheObjectGoInPostNcDestroy) {
    // As a window made with new deletes itself; the sanitizers watch that nothing touches it
    // after.
    class CSelfDeleting : public CWnd {
    public:
        // The flag belongs to the test, so it can be read after the object has deleted itself.
        explicit CSelfDeleting(bool& deleted) : deleted_(deleted) {}
        ~CSelfDeleting() override { deleted_ = true; }

    protected:
        void PostNcDestroy() override { delete this; }

    private:
        bool& deleted_;
    };
    bool deleted = false;
    auto* frame = new CSelfDeleting(deleted);
    ASSERT_TRUE(frame->CreateEx(0, AfxRegisterWndClass(0), "", WS_OVERLAPPEDWINDOW, 0, 0, 50, 40,
                                nullptr, nullptr));
    // After DestroyWindow `frame` dangles, so the handle is saved here and the later checks use
    // just `window` and `deleted`.
    const HWND window = frame->m_hWnd;
    ASSERT_TRUE(frame->DestroyWindow());
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(window));
}

TEST(TopLevelWindow, ItsMapTakesTheMouseKeysAndClosingAndTheDialogItsAccelerators) {
    CKeyedDlg dialog;
    CTestFrame frame;
    RunModal(dialog, [&] {
        ASSERT_TRUE(frame.Create(dialog.m_hWnd));
        frame.ShowWindow(SW_SHOW);
        ut::GrabClient(frame.m_hWnd);
        EXPECT_NE(std::ranges::find(frame.log, "erase"), frame.log.end());

        // Drops what creating, showing and painting logged, so the next comparison is exact. Each
        // step below starts the same way.
        frame.log.clear();
        ASSERT_TRUE(ut::DoubleClickAt(frame.m_hWnd, 30, 40));
        // The second press arrives as a double click because the class has CS_DBLCLKS; without
        // that style it would be another "down".
        EXPECT_EQ(frame.log, (Log{"down 30 40", "up 30 40", "double 30 40", "up 30 40"}));

        frame.log.clear();
        // Three steps from x = 50 to x = -10 are 20 pixels each: 30, 10, -10. The last lies left
        // of the client area and arrives thanks to the capture taken on the press.
        ASSERT_TRUE(ut::Drag(frame.m_hWnd, POINT{50, 50}, POINT{-10, 50}, 3));
        EXPECT_EQ(frame.log,
                  (Log{"down 50 50", "drag 30 50", "drag 10 50", "drag -10 50", "up -10 50"}));

        frame.log.clear();
        ASSERT_TRUE(ut::PressKeyIn(frame.m_hWnd, ut::Key::End));
        ASSERT_TRUE(ut::PressKeyChordIn(frame.m_hWnd, 'O', ut::kControl));
        EXPECT_EQ(dialog.keyed, 1) << "the owner's accelerator";
        // Ctrl itself is no accelerator and reaches the frame, while the O is consumed by the
        // dialog's table and leaves no entry.
        EXPECT_EQ(frame.log, (Log{"key " + std::to_string(VK_END) + " 1",
                                  "key " + std::to_string(VK_CONTROL) + " 1"}))
            << "Ctrl+O goes no further than the owner's table";

        frame.log.clear();
        ASSERT_TRUE(ut::CloseWindow(frame.m_hWnd));
        EXPECT_EQ(frame.log, Log{"close"});
        EXPECT_TRUE(IsWindow(frame.m_hWnd)) << "the map took WM_CLOSE: hidden, not destroyed";
        EXPECT_FALSE(frame.IsWindowVisible());
        dialog.EndDialog(IDCANCEL);
    });
    // Hiding did not end the window; the end of its owner did.
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

}  // namespace
