// The application object: runs the main dialog modally and ends the program when it closes.
// The program's one instance lives in the executable (the_app.cpp), so that tests can make
// their own.
#pragma once

#include "platform/afx/afx.h"

class CImageApp : public CWinApp {
public:
    CImageApp();

    // Runs the dialog to its end; always FALSE, so the program ends without a loop of its own.
    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};
