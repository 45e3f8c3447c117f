// Wrappers of the dialog controls the program drives: attach one to its control with
// DDX_Control (or Attach). Each call is a message to the control, so it does nothing without
// a window.
#pragma once

#include "platform/afx/wnd.h"

class CButton : public CWnd {
public:
    int GetCheck() const;  // BST_UNCHECKED or BST_CHECKED
    void SetCheck(int nCheck);
};

// A trackbar. Positions are clamped to the range by the control.
class CSliderCtrl : public CWnd {
public:
    void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE);
    void SetRangeMin(int nMin, BOOL bRedraw = FALSE);
    void SetRangeMax(int nMax, BOOL bRedraw = FALSE);
    int GetRangeMin() const;
    int GetRangeMax() const;
    void GetRange(int& nMin, int& nMax) const;
    int GetPos() const;
    void SetPos(int nPos);  // redraws
    int GetLineSize() const;
    int SetLineSize(int nSize);  // returns the previous size
    int GetPageSize() const;
    int SetPageSize(int nSize);  // returns the previous size
};
