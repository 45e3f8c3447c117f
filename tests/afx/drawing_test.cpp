// The drawing wrappers on a window: a memory surface made from the window's own surface in
// OnInitDialog, and a paint handler that copies a bitmap through a CPaintDC; the pixels must
// come out exactly on the screen at their place.
#include <gtest/gtest.h>

#include "tests/afx/test_dialog.h"
#include "tests/user_driver/user_driver.h"

namespace {

using afx_test::kStillRunning;
using afx_test::RunModal;
namespace ut = user::test;

constexpr int kWidth = 9;
constexpr int kHeight = 5;
constexpr int kLeft = 6;
constexpr int kTop = 4;

COLORREF Pattern(int x, int y) {
    return RGB(static_cast<BYTE>(20 * x), static_cast<BYTE>(40 * y), 0xA5);
}

class CPaintingDlg : public CDialog {
public:
    CPaintingDlg() : CDialog(IDD_OTHER) {}

    BITMAP info{};

protected:
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        CDC* windowDC = GetDC();
        m_memDC.CreateCompatibleDC(windowDC);
        ReleaseDC(windowDC);
        m_bitmap.Attach(CreateBitmap(kWidth, kHeight, 1, 32, nullptr));
        m_bitmap.GetBitmap(&info);
        CBitmap* stock = m_memDC.SelectObject(&m_bitmap);
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                SetPixel(m_memDC, x, y, Pattern(x, y));
            }
        }
        m_memDC.SelectObject(stock);
        return TRUE;
    }

    afx_msg void OnPaint() {
        CPaintDC dc(this);
        CBitmap* previous = m_memDC.SelectObject(&m_bitmap);
        dc.BitBlt(kLeft, kTop, kWidth, kHeight, &m_memDC, 0, 0, SRCCOPY);
        m_memDC.SelectObject(previous);
    }

    DECLARE_MESSAGE_MAP()

private:
    // The surface goes before the bitmap, which is never selected into it between messages.
    CBitmap m_bitmap;
    CDC m_memDC;
};

BEGIN_MESSAGE_MAP(CPaintingDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST(Drawing, APaintHandlerPutsTheBitmapsExactPixelsAtTheirPlace) {
    CPaintingDlg dialog;
    ut::Grab grab;
    RunModal(dialog, [&] {
        grab = ut::GrabClient(dialog.m_hWnd);
        dialog.EndDialog(kStillRunning);
    });
    EXPECT_EQ(dialog.info.bmWidth, kWidth);
    EXPECT_EQ(dialog.info.bmHeight, kHeight);
    ASSERT_GT(grab.width, kLeft + kWidth);
    ASSERT_GT(grab.height, kTop + kHeight);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            wrong += grab.At(kLeft + x, kTop + y) != Pattern(x, y);
        }
    }
    EXPECT_EQ(wrong, 0);
    // Just outside the copy the dialog's background shows.
    EXPECT_EQ(grab.At(kLeft - 1, kTop), grab.At(0, 0));
    EXPECT_EQ(grab.At(kLeft + kWidth, kTop + kHeight), grab.At(0, 0));
    EXPECT_NE(grab.At(0, 0), Pattern(0, 0));
}

}  // namespace
