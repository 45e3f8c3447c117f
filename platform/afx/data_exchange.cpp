/*
 * Moves values between a dialog's controls and its members. The DDX functions find their control
 * through PrepareCtrl; m_bSaveAndValidate then picks the direction for checks and text, while
 * DDX_Control only attaches and ignores it.
 */
#include "platform/afx/data_exchange.h"

#include "platform/afx/programming_error.h"

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
    const HWND control = GetDlgItem(m_pDlgWnd->m_hWnd, nIDC);
    if (control == nullptr) {
        CString caption;
        m_pDlgWnd->GetWindowText(caption);
        afx::ProgrammingError("data exchange binds control %d, which dialog \"%s\" does not have",
                              nIDC, caption.ToUtf8().c_str());
    }
    return control;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    // UpdateData repeats the bindings in both directions, so a wrapper attached by an earlier run
    // has to pass through here without a second Attach, whose refusal would abort.
    if (rControl.m_hWnd != nullptr) {
        return;
    }
    if (!rControl.Attach(pDX->PrepareCtrl(nIDC))) {
        afx::ProgrammingError("DDX_Control binds control %d, which another object has already",
                              nIDC);
    }
}

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
    const HWND control = pDX->PrepareCtrl(nIDC);
    if (pDX->m_bSaveAndValidate) {
        // Any state other than BST_CHECKED, such as BST_INDETERMINATE, reads as 0.
        value = SendMessageA(control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    } else {
        SendMessageA(control, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
    }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
    CWnd* control = CWnd::FromHandle(pDX->PrepareCtrl(nIDC));
    if (pDX->m_bSaveAndValidate) {
        control->GetWindowText(value);
    } else {
        control->SetWindowText(value);
    }
}
