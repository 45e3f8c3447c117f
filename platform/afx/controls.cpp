/*
 * Turns calls on checkbox and trackbar wrappers into messages to the attached window, and casts
 * the replies to int. Nothing is cached here, so the control's own state is the only copy.
 * SetRange and GetRange are built from the calls for a single end.
 */
#include "platform/afx/controls.h"

int CButton::GetCheck() const {
    return static_cast<int>(SendMessageA(m_hWnd, BM_GETCHECK, 0, 0));
}

void CButton::SetCheck(int nCheck) {
    SendMessageA(m_hWnd, BM_SETCHECK, static_cast<WPARAM>(nCheck), 0);
}

void CSliderCtrl::SetRange(int nMin, int nMax, BOOL bRedraw) {
    // Two messages rather than TBM_SETRANGE, whose packed 16-bit halves would cut the ends.
    SetRangeMin(nMin, FALSE);
    // Only this second message carries bRedraw, so a requested repaint happens once, with both
    // ends in place.
    SetRangeMax(nMax, bRedraw);
}

void CSliderCtrl::SetRangeMin(int nMin, BOOL bRedraw) {
    // The range messages take the redraw flag in wParam and the limit in lParam, which leaves the
    // limit its full int width.
    SendMessageA(m_hWnd, TBM_SETRANGEMIN, static_cast<WPARAM>(bRedraw), nMin);
}

void CSliderCtrl::SetRangeMax(int nMax, BOOL bRedraw) {
    SendMessageA(m_hWnd, TBM_SETRANGEMAX, static_cast<WPARAM>(bRedraw), nMax);
}

int CSliderCtrl::GetRangeMin() const {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0));
}

int CSliderCtrl::GetRangeMax() const {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0));
}

void CSliderCtrl::GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
}

int CSliderCtrl::GetPos() const {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_GETPOS, 0, 0));
}

void CSliderCtrl::SetPos(int nPos) {
    SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nPos);
}

int CSliderCtrl::GetLineSize() const {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0));
}

int CSliderCtrl::SetLineSize(int nSize) {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, nSize));
}

int CSliderCtrl::GetPageSize() const {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0));
}

int CSliderCtrl::SetPageSize(int nSize) {
    return static_cast<int>(SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, nSize));
}
