/*
 * Registers the application object as it is constructed and drives it through startup and shutdown
 * in two steps. InitApplicationObject stores the arguments and may end the program early;
 * RunApplicationObject then sets the instance handle and a fallback name before it calls
 * InitInstance and ExitInstance. The free Afx functions read the same registered pointer and allow
 * for its being null.
 */
#include "platform/afx/win_app.h"

#include <cstdio>
#include <cstring>

#include "platform/afx/failure_report.h"
#include "platform/afx/message_box.h"
#include "platform/afx/programming_error.h"
#include "platform/afx/wait_cursor.h"
#include "platform/afx/wnd.h"

namespace {

CWinApp* theApp = nullptr;

const char* FileName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash == nullptr ? path : slash + 1;
}

}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName) : m_pszAppName(lpszAppName) {
    if (theApp != nullptr) {
        afx::ProgrammingError("a second application object: a program has one CWinApp");
    }
    theApp = this;
    // The member's address is passed, not its value: RunApplicationObject may still set the name
    // later.
    afx::SetMessageBoxCaption(&m_pszAppName);
}

CWinApp::~CWinApp() {
    if (theApp == this) {
        theApp = nullptr;
        // The registered address points into this object, so it is withdrawn before the object
        // goes.
        afx::SetMessageBoxCaption(nullptr);
    }
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    return 0;
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return LoadIconA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(static_cast<WORD>(nIDResource)));
}

void CWinApp::OnHelp() {
    AfxMessageBox("No help is available for this program.", MB_ICONINFORMATION);
}

void CWinApp::BeginWaitCursor() {
    afx::BeginWaitCursor();
}

void CWinApp::EndWaitCursor() {
    afx::EndWaitCursor();
}

CWinApp* AfxGetApp() {
    return theApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return theApp != nullptr && theApp->m_hInstance != nullptr ? theApp->m_hInstance
                                                               : GetModuleInstance();
}

CWnd* AfxGetMainWnd() {
    return theApp == nullptr ? nullptr : theApp->m_pMainWnd;
}

namespace afx {

std::optional<int> InitApplicationObject(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return std::nullopt;
    }
    app->m_argc = argc;
    app->m_argv = argv;
    if (app->InitApplication()) {
        return std::nullopt;
    }
    // ExitInstance runs here although InitInstance never did, so an override cannot rely on what
    // InitInstance sets up.
    return app->ExitInstance();
}

int RunApplicationObject() {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        std::fputs("the program has no application object (a global CWinApp)\n", stderr);
        return 1;
    }
    app->m_hInstance = GetModuleInstance();
    if (app->m_pszAppName == nullptr && app->m_argc > 0) {
        // An argv[0] of "bin/tool" gives "tool", a pointer into argv rather than a copy.
        app->m_pszAppName = FileName(app->m_argv[0]);
    }
    RunReportingFailures(nullptr, [app] { app->InitInstance(); });
    // Stays 1 when ExitInstance leaves by a reported exception.
    int status = 1;
    RunReportingFailures(nullptr, [app, &status] { status = app->ExitInstance(); });
    return status;
}

HWND ModalOwner(const CWnd* parent, const CWnd* self) {
    if (parent != nullptr) {
        return parent->m_hWnd;
    }
    const CWnd* main = AfxGetMainWnd();
    // A main window that is itself being opened must not become its own owner.
    if (main == nullptr || main == self || !IsWindow(main->m_hWnd)) {
        return nullptr;
    }
    return main->m_hWnd;
}

}  // namespace afx
