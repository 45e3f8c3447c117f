// The About box: the program's credit text and an "OK" button, opened modally from the main
// dialog's "Hakkında" button and from its system menu.
#pragma once

#include "platform/afx/afx.h"

class CAboutBox : public CDialog {
public:
    CAboutBox();
    ~CAboutBox() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

private:
    CString m_strText;
};
