// CWinApp: the application object. The program defines exactly one, as a global; the
// framework's main (library afx_main) fills m_argc and m_argv and calls InitApplication, then
// starts the window system, fills m_hInstance, and calls InitInstance once on the GUI thread.
// An InitApplication that returns FALSE ends the program there, with ExitInstance's result as
// its exit status and no window system started. Whatever InitInstance returns,
// the program then ends (this layer has no windows that outlive a modal loop, so there is no
// further message loop), with ExitInstance's result as its exit status. A framework exception
// that escapes InitInstance is reported in a message box first. A second application object
// is a programming error (stderr and abort).
#pragma once

#include <optional>

#include "platform/afx/afx_types.h"
#include "platform/afx/cmd_target.h"
#include "platform/afx/message_map.h"
#include "platform/user/user.h"

class CWnd;

// The framework's help command.
inline constexpr UINT ID_HELP = 0xE146;

class CWinApp : public CCmdTarget {
public:
    // A null name takes the program file's name.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    LPCTSTR m_pszAppName = nullptr;
    int m_argc = 0;
    char** m_argv = nullptr;

    virtual BOOL InitApplication();  // base: TRUE; no window can be made yet
    virtual BOOL InitInstance();     // base: TRUE
    virtual int ExitInstance();      // base: 0, the exit status

    HICON LoadIcon(UINT nIDResource) const;  // null when the resources have no such icon

    // There is no help file here: says so in a message box.
    afx_msg void OnHelp();

    void BeginWaitCursor();
    void EndWaitCursor();

    DECLARE_MESSAGE_MAP()
};

CWinApp* AfxGetApp();  // null before the application object exists
HINSTANCE AfxGetInstanceHandle();
CWnd* AfxGetMainWnd();

namespace afx {

// What main runs before the window system: InitApplication. Returns the exit status when the
// program ends there; nullopt to go on (also when there is no application object, which
// RunApplicationObject reports).
std::optional<int> InitApplicationObject(int argc, char** argv);

// What main runs inside the window system: the application's start and end as above, with
// the arguments InitApplicationObject stored. Returns the exit status; 1 with a message on
// stderr when there is no application object.
int RunApplicationObject();

// The owner of a modal window the framework opens: `parent`'s window when there is a parent,
// else the main window's unless the main window is `self` or has no window; null otherwise.
HWND ModalOwner(const CWnd* parent, const CWnd* self = nullptr);

}  // namespace afx
