/*
 * Shows message boxes whose caption is read through a registered pointer at each call.
 */
#include "platform/afx/message_box.h"

namespace {

// The variable pointed to must outlive its registration.
const LPCTSTR* captionSource = nullptr;

}  // namespace

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT) {
    return MessageBoxA(nullptr, lpszText, afx::MessageBoxCaption(), nType);
}

namespace afx {

LPCTSTR MessageBoxCaption() {
    return captionSource == nullptr ? nullptr : *captionSource;
}

void SetMessageBoxCaption(const LPCTSTR* appName) {
    captionSource = appName;
}

}  // namespace afx
