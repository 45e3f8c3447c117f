/*
 * Runs a modal dialog from template lookup to teardown. WM_INITDIALOG reaches the virtual
 * OnInitDialog through HandleInitDialog; OnOK and OnCancel finish through EndDialog, whose code
 * comes back to DoModal as the result of DialogBoxIndirectParamA.
 */
#include "platform/afx/dialog.h"

#include <cstdio>

#include "platform/afx/message_filter_hook.h"
#include "platform/afx/win_app.h"
#include "platform/afx/window_map.h"
#include "platform/user/resources.h"

BEGIN_MESSAGE_MAP(CDialog, CWnd)
ON_MESSAGE(WM_INITDIALOG, &CDialog::HandleInitDialog)
ON_COMMAND(IDOK, &CDialog::OnOK)
ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd)
    : templateId_(nIDTemplate), parent_(pParentWnd) {}

INT_PTR CDialog::DoModal() {
    const user::DialogTemplate* dialogTemplate = user::FindDialog(static_cast<int>(templateId_));
    if (dialogTemplate == nullptr) {
        std::fprintf(stderr, "CDialog::DoModal: the program's resources have no dialog %u\n",
                     templateId_);
        return -1;
    }
    // One object stands for one window, so a nested DoModal on it is refused before anything is
    // created.
    if (m_hWnd != nullptr) {
        std::fprintf(stderr, "CDialog::DoModal: dialog %u is running already\n", templateId_);
        return -1;
    }
    INT_PTR result = -1;
    {
        // Both hooks must be in place before the window is built, and the block ends them before
        // the dialog's handle is detached below.
        const afx::CreationHook hook(*this);
        const afx::MessageFilterHook filter;
        result = DialogBoxIndirectParamA(AfxGetInstanceHandle(), dialogTemplate,
                                         afx::ModalOwner(parent_, this), &afx::WindowProcedure, 0);
    }
    // Detach clears m_hWnd, without which the next DoModal on this object would be refused as
    // still running.
    afx::ForgetWindowsOf(Detach());
    return result;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::EndDialog(int nResult) {
    ::EndDialog(m_hWnd, nResult);
}

void CDialog::OnOK() {
    // When the exchange fails the dialog stays open.
    if (!UpdateData(TRUE)) {
        return;
    }
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

LRESULT CDialog::HandleInitDialog(WPARAM, LPARAM) {
    return OnInitDialog();
}
