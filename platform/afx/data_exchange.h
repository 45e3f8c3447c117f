// Dialog data exchange: DoDataExchange lists a dialog's bindings, and UpdateData runs it in
// one direction (m_bSaveAndValidate TRUE: controls to members; FALSE: members to controls).
// A binding to an identifier the dialog lacks is a programming error: the message names the
// identifier on stderr and the program aborts.
#pragma once

#include "platform/afx/wnd.h"
#include "platform/afx_core/afx_string.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    // The control `nIDC` of the dialog; aborts when there is none.
    HWND PrepareCtrl(int nIDC);

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
};

// Attaches `rControl` to the control when it has no window yet (the first run); binding a
// control that another object has is a programming error too.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
// A checkbox: unchecked 0, checked 1 (writing: any nonzero value checks).
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// The control's text, Windows-1254 both ways.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
