/*
 * Joins a window object to its handle, dispatches the window's messages and forwards the remaining
 * calls to the window system with m_hWnd. A message enters through WindowProc, which records it in
 * the shared pointer current, tries the message maps and falls back to Default; the base handlers
 * call Default too, which passes the recorded message on. The pairing of handles and objects is
 * kept in afx::Windows(), where Attach, Detach and the FromHandle functions go. CreateEx uses a
 * CreationHook to pair the object with its window while the window is still being created.
 */
#include "platform/afx/wnd.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/afx/data_exchange.h"
#include "platform/afx/dc.h"
#include "platform/afx/menu.h"
#include "platform/afx/win_app.h"
#include "platform/afx/window_map.h"

namespace {

// The message being handled, for Default; nested messages stack up on the call stack.
const afx::Message* current = nullptr;

// Points current at one message and restores the previous one on exit, also when a handler throws.
// A handler that sends another message can therefore still call Default for its own afterwards.
class CurrentMessageScope {
public:
    explicit CurrentMessageScope(const afx::Message& message)
        : previous_(std::exchange(current, &message)) {}
    ~CurrentMessageScope() { current = previous_; }
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    const afx::Message* previous_;
};

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() {
    // Only the pairing ends here; the window itself is not destroyed.
    Detach();
}

CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
    return afx::Windows().FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
    return afx::Windows().Permanent(hWnd);
}

BOOL CWnd::Attach(HWND hWndNew) {
    return afx::Windows().Attach(*this, hWndNew);
}

HWND CWnd::Detach() {
    return afx::Windows().Detach(*this);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    afx::Message decoded{message, wParam, lParam};
    // Keeps a pointer to decoded, so decoded must be declared first and outlive it.
    const CurrentMessageScope scope(decoded);
    std::optional<CScrollBar> scrollBar;
    // A zero lParam means the window's own standard scroll bar, which has no control window to
    // wrap.
    if ((message == WM_HSCROLL || message == WM_VSCROLL) && lParam != 0) {
        // Its own object, not the control's: a slider's CSliderCtrl is no CScrollBar.
        scrollBar.emplace();
        // Set directly because Attach would refuse a control that already has a permanent object.
        scrollBar->m_hWnd = reinterpret_cast<HWND>(lParam);
        decoded.scrollBar = &*scrollBar;
    }
    LRESULT result = 0;
    if (!afx::DispatchToMap(*this, decoded, result)) {
        CWinApp* app = AfxGetApp();
        // Only a command goes on to the application's map. Any other message the window's map
        // leaves, or a command neither map takes, ends in Default.
        if (message != WM_COMMAND || app == nullptr || !afx::DispatchToMap(*app, decoded, result)) {
            result = Default();
        }
    }
    // This is the last message a window gets. Detaching comes first because PostNcDestroy may
    // delete this object; after that call only locals may be used, which is why the result is
    // already held in one.
    if (message == WM_NCDESTROY) {
        Detach();
        PostNcDestroy();
    }
    return result;
}

void CWnd::PostNcDestroy() {}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::Default() {
    // Without a recorded message there is nothing to pass on, as when a handler is called directly
    // rather than through WindowProc.
    if (current == nullptr || m_hWnd == nullptr) {
        return 0;
    }
    return defaultProcedure_(m_hWnd, current->message, current->wParam, current->lParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    int x, int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu,
                    LPVOID lpParam) {
    if (m_hWnd != nullptr) {
        return FALSE;
    }
    // Set before the window exists, because creation already sends messages, and their Default
    // would otherwise run the dialog procedure.
    defaultProcedure_ = &DefWindowProcA;
    HWND created = nullptr;
    {
        // The new window's first message takes the object from the hook and attaches it, so m_hWnd
        // is set during the call rather than from its result. The block ends the hook as soon as
        // the call returns.
        const afx::CreationHook hook(*this);
        created =
            ::CreateWindowExA(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, nWidth,
                              nHeight, hWndParent, nIDorHMenu, AfxGetInstanceHandle(), lpParam);
    }
    if (created == nullptr) {
        // A window refused in WM_CREATE has had its WM_NCDESTROY, which detached it already.
        Detach();
        // Back to the initial value, so that the object can still serve a dialog after the failed
        // attempt.
        defaultProcedure_ = &DefDlgProcA;
        return FALSE;
    }
    return TRUE;
}

BOOL CWnd::DestroyWindow() {
    return m_hWnd == nullptr ? FALSE : ::DestroyWindow(m_hWnd);
}

BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
    // Covers a null handle as well as one whose window is already gone.
    if (!IsWindow(m_hWnd)) {
        return FALSE;
    }
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

void CWnd::DoDataExchange(CDataExchange*) {}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null pWndInsertAfter becomes a null handle, which is HWND_TOP: the window goes to the top
    // of the order unless nFlags rules that out.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter == nullptr ? nullptr : pWndInsertAfter->m_hWnd, x,
                          y, cx, cy, nFlags);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CMenu* CWnd::GetSystemMenu(BOOL bRevert) const {
    return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::DragAcceptFiles(BOOL bAccept) {
    ::DragAcceptFiles(m_hWnd, bAccept);
}

CDC* CWnd::GetDC() {
    if (m_hWnd == nullptr) {
        return nullptr;
    }
    // The unique_ptr deletes the wrapper if Attach refuses the handle; after release the caller
    // owns it until ReleaseDC.
    auto dc = afx::MapOutOfMemory([] { return std::make_unique<CDC>(); });
    if (!dc->Attach(::GetDC(m_hWnd))) {
        return nullptr;
    }
    return dc.release();
}

int CWnd::ReleaseDC(CDC* pDC) {
    if (pDC == nullptr) {
        return 0;
    }
    // Detach hands back the raw handle for the window system to release. The wrapper is deleted
    // next, so pDC must come from new, as GetDC's does, and is invalid afterwards.
    const int released = ::ReleaseDC(m_hWnd, pDC->Detach());
    delete pDC;
    return released;
}

HICON CWnd::SetIcon(HICON hIcon, BOOL bBigIcon) {
    return reinterpret_cast<HICON>(
        SendMessage(WM_SETICON, bBigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(hIcon)));
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

void CWnd::GetWindowText(CString& rString) const {
    // The window counts its text's length without converting it, so the text is converted once.
    const int length = ::GetWindowTextLengthA(m_hWnd);
    std::string text;
    // One byte more than the text, for the terminator GetWindowTextA writes: a text of 5
    // characters needs a buffer of 6, and copied is then 5.
    afx::MapOutOfMemory([&] { text.resize(static_cast<std::size_t>(length) + 1); });
    const int copied = ::GetWindowTextA(m_hWnd, text.data(), length + 1);
    // The size comes from copied, not from length, so neither the terminator nor unused buffer
    // ends up in the string.
    rString = CString(text.data(), copied);
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

// Like the handlers below, it ignores its parameters: Default uses the message as WindowProc
// recorded it, so a derived handler cannot alter the default processing by passing changed
// arguments.
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}

void CWnd::OnPaint() {
    Default();
}

HCURSOR CWnd::OnQueryDragIcon() {
    return reinterpret_cast<HCURSOR>(Default());
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}

void CWnd::OnDropFiles(HDROP) {
    Default();
}

int CWnd::OnCreate(LPCREATESTRUCT) {
    // The narrowing keeps the two values that matter, 0 and -1.
    return static_cast<int>(Default());
}

void CWnd::OnDestroy() {
    Default();
}

void CWnd::OnClose() {
    Default();
}

void CWnd::OnSize(UINT, int, int) {
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}

void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}

LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // Named after what it holds, so that asking again finds the class registered.
    char name[96];
    // The style is written in hexadecimal and the handles as pointers, so a style of 11 gives a
    // name that starts with "Afx:b:". Handles are compared by value: two equal-looking brushes
    // with different handles make two classes.
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    // Callers keep pointers into these strings. A deque leaves its elements in place when one is
    // added or removed at the end; a vector could move them, and with them the characters of short
    // strings.
    static std::deque<std::string> names;
    const auto known = std::ranges::find(names, std::string_view(name));
    if (known != names.end()) {
        return known->c_str();
    }
    const std::string& stored =
        afx::MapOutOfMemory([&]() -> auto& { return names.emplace_back(name); });
    const WNDCLASSA windowClass{nClassStyle,
                                &afx::WindowProcedure,
                                0,
                                0,
                                AfxGetInstanceHandle(),
                                hIcon,
                                hCursor,
                                hbrBackground,
                                nullptr,
                                stored.c_str()};
    if (RegisterClassA(&windowClass) == 0) {
        // Without this, the next request for the same properties would find the name and return a
        // class that was never registered.
        names.pop_back();
        return nullptr;
    }
    return stored.c_str();
}
