// CWnd: the framework's object for one window. A window handle has at most one permanent
// object (Attach, DDX_Control, a dialog while it runs), and every message for the window
// reaches that object through the framework's one window procedure: its message map first,
// then default processing (Default). Calls on an object without a window do nothing and
// return 0, FALSE or null. The object never destroys its window; the dialog that owns the
// window does, and the objects of the windows that went with it are detached then.
//
// CScrollBar is the control type scroll handlers receive; the framework hands them a
// wrapper of the sending control that lives for the one message.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/afx/cmd_target.h"
#include "platform/afx/message_map.h"
#include "platform/afx/point.h"
#include "platform/afx_core/afx_string.h"
#include "platform/user/styles.h"
#include "platform/user/user.h"

class CDataExchange;
class CDC;
class CMenu;

using LPCREATESTRUCT = CREATESTRUCTA*;

class CWnd : public CCmdTarget {
public:
    HWND m_hWnd = nullptr;

    CWnd();
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    // The permanent object of the window, or else a temporary one that lives until the
    // window is gone; null for a null handle.
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // The permanent object only; null when there is none.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);

    // Makes this the window's permanent object. FALSE when this object has a window already,
    // the handle is null, or the window has another permanent object.
    [[nodiscard]] BOOL Attach(HWND hWndNew);
    HWND Detach();
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }

    // Runs DoDataExchange once over all bindings: TRUE reads the controls into the members,
    // FALSE writes the members into the controls. FALSE without a window.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // A top-level window of `lpszClassName`, which AfxRegisterWndClass registered (its procedure
    // is the framework's), with this object as its permanent one from WM_CREATE on, so that
    // its map sees WM_CREATE and every later message; `hWndParent` is the owner, as
    // CreateWindowExA takes it. FALSE when this object has a window already or the window
    // system refuses (OnCreate returning -1 too). The window stays until DestroyWindow, or until
    // its owner goes; then WM_NCDESTROY detaches this object and calls PostNcDestroy.
    [[nodiscard]] BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                                DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                                HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL DestroyWindow();                             // FALSE without a window, or for a dialog
    virtual void DoDataExchange(CDataExchange* pDX);  // base: no bindings

    BOOL EnableWindow(BOOL bEnable = TRUE);  // TRUE when the window was disabled before
    BOOL IsWindowEnabled() const;
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow();
    BOOL IsIconic() const;
    BOOL IsWindowVisible() const;
    BOOL ShowWindow(int nCmdShow);  // whether it was visible before
    void GetClientRect(LPRECT lpRect) const;
    void GetWindowRect(LPRECT lpRect) const;  // the frame, on the screen
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void ScreenToClient(LPPOINT lpPoint) const;
    void ClientToScreen(LPPOINT lpPoint) const;
    CWnd* SetCapture();                        // the window that had the capture, as FromHandle
    CMenu* GetSystemMenu(BOOL bRevert) const;  // a wrapper that lives as long as the menu
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Queued: the message arrives once the current one has been handled, unless the window is
    // gone by then. FALSE without a window.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Files dropped on the window then arrive as WM_DROPFILES (ON_WM_DROPFILES).
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // A temporary surface of the window; give it back with ReleaseDC, which deletes it.
    [[nodiscard]] CDC* GetDC();
    int ReleaseDC(CDC* pDC);
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);  // returns the previous icon
    CWnd* GetDlgItem(int nID) const;            // as FromHandle; null when there is none
    int GetDlgCtrlID() const;
    CWnd* GetParent() const;
    CWnd* SetFocus();  // returns the window that had the focus
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    // A modal message box over this window; a null caption takes the window's.
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = nullptr, UINT nType = MB_OK);

    // The default processing of the message being handled: DefWindowProcA for a window that
    // CreateEx made, DefDlgProcA otherwise; 0 outside one.
    LRESULT Default();

    // The dispatch of one message of this window: its message map, where a command nothing
    // in the map takes goes on to the application's map, then Default.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);

    // A key press (WM_KEYDOWN, WM_SYSKEYDOWN) that the modal loop of a running dialog sees for
    // this window or one below it (a control of this dialog, a dialog this one owns), before
    // the window gets it; TRUE consumes the key. Base: FALSE. An override typically hands it
    // to TranslateAcceleratorA.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    // After the window's last message, with this object detached from it. Base: nothing; a
    // class whose objects are made with new for their window deletes this here.
    virtual void PostNcDestroy();

    // Handlers with default behaviour: each calls Default().
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // Default finishes the drop; a handler that does not call it calls DragFinish itself.
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);  // 0 goes on, -1 refuses the window
    afx_msg void OnDestroy();
    afx_msg void OnClose();  // Default destroys the window
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);  // TRUE when the background is done
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    DECLARE_MESSAGE_MAP()

private:
    WNDPROC defaultProcedure_ = &DefDlgProcA;
};

class CScrollBar : public CWnd {};

// The name of a window class with the framework's procedure and these properties, registered
// the first time it is asked for; the same properties give the same name. The name lives as
// long as the program. Null when the window system refuses the class.
[[nodiscard]] LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                          HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);
