// The preview window "Önizleme": an ordinary top-level window owned by the main dialog, which
// shows the dialog's picture whole, fitted to its client area and centred, never beyond 100 %;
// a double click shows it at 100 % with the clicked point kept under the pointer, where a drag
// with the left button and the arrow keys, Page Up/Down and Home/End pan it, and another
// double click fits it again. Closing it, Escape or the entry "Önizleme" of its own system menu
// hides it; F9 reaches the owner's keys.
//
// It only reads the surface it is given (the dialog's memory surface, with the picture the
// dialog shows): it never changes the picture, its saved copy or what is saved. Calls before
// Create, or after Create failed, do nothing.
#pragma once

#include "platform/afx/afx.h"
#include "ui/preview_view.h"

class CPreviewWnd : public CWnd {
public:
    CPreviewWnd() = default;
    ~CPreviewWnd() override;

    // Makes the window, hidden, owned by `pOwner`, drawing from `source`, which must stay
    // while the window does. FALSE when the window system refuses.
    BOOL Create(CWnd* pOwner, HDC source);

    // The source now holds a new picture of this size (0 x 0: none), shown fitted at once.
    void SetPicture(int width, int height);
    // The picture changed in place (an effect, "Geri Al"): it shows with the owner's next paint.
    void PictureChanged();

    // Shows the window; when it opens for a new picture or for the first time, at its first
    // size (a client area of the picture at the largest whole fraction of 100 % within two
    // thirds of the work area, at least 240 x 180) beside the owner, otherwise where it was.
    // The entry IDM_PREVIEW of the owner's system menu and of its own is checked while it
    // shows. Opening by itself it
    // leaves the keyboard where it is; asked for (`activate`) it takes it.
    void Show(bool activate);
    void Hide();
    void Toggle();

protected:
    DECLARE_MESSAGE_MAP()
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);

private:
    // Sizes the window for the picture and puts it beside its owner.
    void PlaceBesideOwner();
    void CheckMenus(bool shown);
    // Fills the client area around the picture with the window's background.
    void FillAround(HDC hDC, const RECT& picture) const;

    preview::PreviewView m_view;
    HWND m_hOwner = nullptr;
    HDC m_hSource = nullptr;
    HBRUSH m_hBackground = nullptr;
    // Set by a new picture: the next Show sizes and places the window for it.
    bool m_bPlace = true;
    bool m_bDragging = false;
    CPoint m_ptDrag;
};
