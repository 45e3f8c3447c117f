#include "ui/image_app.h"

#include "ui/image_dlg.h"

BEGIN_MESSAGE_MAP(CImageApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CImageApp::CImageApp() = default;

BOOL CImageApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();

    CImageDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog ends with this scope: no pointer to it may outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}
