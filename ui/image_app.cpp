/*
 * Settles the command line first: an answer on stdout or stderr fixes the exit status and stops
 * the start there; otherwise InitInstance runs the dialog modally, with the status left at 0.
 */
#include "ui/image_app.h"

#include "ui/image_dlg.h"

BEGIN_MESSAGE_MAP(CImageApp, CWinApp)
ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CImageApp::CImageApp() = default;

BOOL CImageApp::InitApplication() {
    m_commandLine = ParseCommandLine(m_argc, m_argv);
    if (const std::optional<int> status = AnswerCommandLine(m_commandLine, stdout, stderr)) {
        m_nExitStatus = *status;
        return FALSE;
    }
    return TRUE;
}

BOOL CImageApp::InitInstance() {
    InitCommonControls();
    CWinApp::InitInstance();

    const std::string& named = m_commandLine.pictureFile;
    // Null, not an empty string, tells the dialog that no file was named.
    CImageDlg dlg(nullptr, named.empty() ? nullptr : named.c_str());
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // The dialog ends with this scope: no pointer to it may outlive it.
    m_pMainWnd = nullptr;
    return FALSE;
}

int CImageApp::ExitInstance() {
    return m_nExitStatus;
}
