#include "platform/afx/message_box.h"

#include "platform/afx/win_app.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    const CWinApp* app = AfxGetApp();
    return MessageBoxA(nullptr, lpszText, app == nullptr ? nullptr : app->m_pszAppName, nType);
}
