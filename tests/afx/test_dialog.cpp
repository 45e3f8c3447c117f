/*
 * Supplies the dialogs that framework tests open and the helper that opens them. Input reaches the
 * handlers through the message maps, and they append to `log` and `scrolls` for the test to
 * compare. RunModal hands over the test's callback before it enters DoModal, so the test body runs
 * inside the modal loop. CKeyedDlg sees messages earlier, in PreTranslateMessage, where it tries
 * its accelerator table before the base class has its turn.
 */
#include "tests/afx/test_dialog.h"

#include "tests/user_driver/user_driver.h"

namespace afx_test {

BEGIN_MESSAGE_MAP(CTestDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_BN_CLICKED(IDC_ACTION, &CTestDlg::OnAction)
ON_BN_CLICKED(IDC_THROW, &CTestDlg::OnThrow)
ON_BN_CLICKED(IDC_END, &CTestDlg::OnEnd)
ON_WM_HSCROLL()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

void CTestDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_ACTION, m_btnAction);
    DDX_Control(pDX, IDC_HSLIDER, m_sliderHorizontal);
    DDX_Control(pDX, IDC_VSLIDER, m_sliderVertical);
    DDX_Text(pDX, IDC_TEXT, m_strText);
    DDX_Check(pDX, IDC_CHECK, m_bCheck);
}

BOOL CTestDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (CMenu* menu = GetSystemMenu(FALSE)) {
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, IDM_TEST, "&Deneme");
    }
    m_sliderHorizontal.SetRange(0, 10);
    m_sliderHorizontal.SetPos(0);
    m_sliderVertical.SetRange(0, 10);
    m_sliderVertical.SetPos(0);
    return TRUE;
}

void CTestDlg::OnAction() {
    log.push_back("action");
    if (onAction) {
        onAction();
    }
}

void CTestDlg::OnThrow() {
    log.push_back("throw");
    AfxThrowMemoryException();
}

void CTestDlg::OnEnd() {
    EndDialog(42);
    // The window stays until this handler returns, so all of this still reaches it.
    m_strText = "sonra";
    // FALSE copies members to controls through DoDataExchange, so this works only while the
    // controls exist.
    UpdateData(FALSE);
    log.push_back(GetDlgItem(IDC_TEXT) != nullptr ? "end, controls there" : "end");
}

void CTestDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // Windows uses the low four bits of a system command itself, so they are masked off first:
    // 0xF063 becomes 0xF060. IDM_TEST must have those bits clear to match.
    if ((nID & 0xFFF0) == IDM_TEST) {
        log.push_back("system menu item");
        return;
    }
    CDialog::OnSysCommand(nID, lParam);
}

void CTestDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    LogScroll(m_sliderHorizontal, nSBCode, nPos, pScrollBar);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CTestDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    LogScroll(m_sliderVertical, nSBCode, nPos, pScrollBar);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

void CTestDlg::LogScroll(CSliderCtrl& slider, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // The address tells which slider it is, so callers must pass the member itself.
    scrolls.push_back({&slider == &m_sliderVertical, nSBCode, nPos,
                       pScrollBar != nullptr && pScrollBar->GetSafeHwnd() == slider.m_hWnd,
                       slider.GetPos()});
}

INT_PTR RunModal(CDialog& dialog, std::function<void()> inside) {
    InitCommonControls();  // as a program's InitInstance does first
    // Registered first, because DoModal does not return until the dialog has ended.
    user::test::OnNextModalWindow(std::move(inside));
    return dialog.DoModal();
}

HWND Control(const CWnd& dialog, int id) {
    return GetDlgItem(dialog.m_hWnd, id);
}

BEGIN_MESSAGE_MAP(CKeyedDlg, CTestDlg)
ON_COMMAND(IDM_KEYED, &CKeyedDlg::OnKeyed)
END_MESSAGE_MAP()

BOOL CKeyedDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->wParam != VK_CONTROL && pMsg->wParam != VK_SHIFT) {
        // Recorded before the throw below, so a test that throws still finds the key here.
        asked.push_back(::GetDlgCtrlID(pMsg->hwnd));
    }
    if (throwOnKey) {
        AfxThrowMemoryException();
    }
    // The table is loaded in OnInitDialog; until then the handle is null. The command goes to
    // m_hWnd whichever window the key was meant for.
    if (m_hAccel != nullptr && TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg)) {
        return TRUE;
    }
    return CTestDlg::PreTranslateMessage(pMsg);
}

BOOL CKeyedDlg::OnInitDialog() {
    CTestDlg::OnInitDialog();
    m_hAccel = LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_KEYS));
    return TRUE;
}

}  // namespace afx_test
