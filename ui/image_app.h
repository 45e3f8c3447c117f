// The application object: runs the main dialog modally and ends the program when it closes.
// The program's one instance lives in the executable (the_app.cpp), so that tests can make
// their own.
#pragma once

#include "platform/afx/afx.h"
#include "ui/command_line.h"

class CImageApp : public CWinApp {
public:
    CImageApp();

    // Reads the command line; answers --help, --version and a wrong command line itself and
    // returns FALSE, so that the program ends before any window opens.
    BOOL InitApplication() override;
    // Runs the dialog to its end; always FALSE, so the program ends without a loop of its own.
    BOOL InitInstance() override;
    int ExitInstance() override;  // the command line's exit status, else 0

    DECLARE_MESSAGE_MAP()

private:
    CommandLine m_commandLine;
    int m_nExitStatus = 0;
};
