#include "platform/afx/message_box.h"

#include "platform/afx/win_app.h"

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    return MessageBoxA(nullptr, lpszText, afx::MessageBoxCaption(), nType);
}
