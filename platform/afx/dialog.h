// CDialog: a modal dialog built from a compiled template of the program's resources.
//
// DoModal builds the window and its controls, runs OnInitDialog (whose base writes the dialog
// data for the first time), and handles messages until EndDialog; it returns EndDialog's
// code, or -1 when the template is missing (stderr names it) or the window system cannot
// build the dialog. The dialog is owned by its parent, or else by the application's main
// window, and is modal to its owner. Its own map sends IDOK to OnOK and IDCANCEL to OnCancel,
// so Escape, the close button and the system menu's Close end it with IDCANCEL unless a
// derived map takes IDCANCEL. While it runs, each key press goes to PreTranslateMessage first
// (platform/afx/message_filter_hook.h).
#pragma once

#include "platform/afx/wnd.h"

class CDialog : public CWnd {
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    virtual INT_PTR DoModal();
    virtual BOOL OnInitDialog();  // base: UpdateData(FALSE); TRUE focuses the first tab stop
    void EndDialog(int nResult);  // the dialog ends once the current message returns

protected:
    virtual void OnOK();      // UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();  // EndDialog(IDCANCEL)

    DECLARE_MESSAGE_MAP()

private:
    LRESULT HandleInitDialog(WPARAM wParam, LPARAM lParam);

    UINT templateId_;
    CWnd* parent_;
};
