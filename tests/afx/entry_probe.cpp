// A program on the framework's own main: `afx_entry_probe true|false STATUS`. InitInstance
// prints what the entry set up and returns the first argument; ExitInstance returns STATUS.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/afx/afx.h"

namespace {

class CProbeApp : public CWinApp {
public:
    BOOL InitInstance() override {
        std::printf("InitInstance: argc %d, name %s, instance %s, %s, window system %s\n", m_argc,
                    m_pszAppName, m_hInstance == GetModuleInstance() ? "set" : "not set",
                    AfxGetApp() == this ? "the application" : "another application",
                    GetSystemMetrics(SM_CXICON) > 0 ? "up" : "down");
        return m_argc > 1 && std::strcmp(m_argv[1], "true") == 0;
    }

    int ExitInstance() override {
        std::printf("ExitInstance\n");
        return m_argc > 2 ? std::atoi(m_argv[2]) : -1;
    }
};

CProbeApp theApp;

}  // namespace
