// The dialog the framework tests run: a CDialog of the test template with a handler for a
// button, both scroll messages and the system menu, and data bound to its controls. It logs
// what its handlers see, and a test adds what a handler does beyond that.
// CKeyedDlg adds the test accelerator table to it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/afx/afx.h"
#include "tests/afx/framework_test_resource.h"

namespace afx_test {

// What one scroll handler call received.
struct ScrollCall {
    bool vertical;
    UINT code;
    UINT position;
    bool fromTheSlider;  // the scroll bar given stands for the sending slider
    int sliderPosition;  // TBM_GETPOS of that slider during the handler
};

class CTestDlg : public CDialog {
public:
    explicit CTestDlg(CWnd* pParent = nullptr) : CDialog(IDD_TEST, pParent) {}

    std::vector<std::string> log;
    std::vector<ScrollCall> scrolls;
    std::function<void()> onAction;  // runs inside the "Eylem" handler

    CString m_strText;
    int m_bCheck = 0;
    CButton m_btnAction;
    CSliderCtrl m_sliderHorizontal;
    CSliderCtrl m_sliderVertical;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnAction();
    afx_msg void OnThrow();
    afx_msg void OnEnd();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    DECLARE_MESSAGE_MAP()

private:
    void LogScroll(CSliderCtrl& slider, UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
};

// Translates the test table (Ctrl+O) as a program's dialog does; logs each key it is asked
// about (but Ctrl and Shift) by its window's identifier, and counts the table's command.
class CKeyedDlg : public CTestDlg {
public:
    using CTestDlg::CTestDlg;

    std::vector<int> asked;  // GetDlgCtrlID of the key's window: 0 for a dialog
    int keyed = 0;
    bool throwOnKey = false;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;

    afx_msg void OnKeyed() { ++keyed; }

    DECLARE_MESSAGE_MAP()

private:
    HACCEL m_hAccel = nullptr;
};

// The small second template, with the framework's own handling only.
class COtherDlg : public CDialog {
public:
    explicit COtherDlg(CWnd* pParent = nullptr) : CDialog(IDD_OTHER, pParent) {}
};

// Opens `dialog` modally and runs `inside` once it shows; returns DoModal's result. `inside`
// must end the dialog.
INT_PTR RunModal(CDialog& dialog, std::function<void()> inside);

HWND Control(const CWnd& dialog, int id);

// A result no handler gives: the test ended a dialog that was still running.
inline constexpr int kStillRunning = 77;

}  // namespace afx_test
