/*
 * Connects window messages to a PreviewView and paints the result from a surface owned elsewhere.
 * Mouse, key and size handlers change the view state and invalidate; OnPaint then asks the view
 * for its two rectangles, fills the bands around the picture and stretches the source into place.
 * Show and Hide also keep the check marks in both system menus in step. Create must come first,
 * since it stores the owner, the source surface and the background brush that the other methods
 * use.
 */
#include "ui/preview_wnd.h"

#include <algorithm>

#include "res/resource.h"

namespace {

constexpr char kTitle[] = "\xD6nizleme";  // "Önizleme", Windows-1254
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW;

// Room for the title and a picture to sit in, when the picture is small or there is none.
constexpr preview::Extent kSmallestClient{240, 180};

struct KeyScroll {
    UINT key;
    preview::Scroll scroll;
};
// Each key appears once, so a key press scrolls at most once in OnKeyDown.
constexpr KeyScroll kKeyScrolls[] = {
    {VK_LEFT, preview::Scroll::Left},    {VK_RIGHT, preview::Scroll::Right},
    {VK_UP, preview::Scroll::Up},        {VK_DOWN, preview::Scroll::Down},
    {VK_PRIOR, preview::Scroll::PageUp}, {VK_NEXT, preview::Scroll::PageDown},
    {VK_HOME, preview::Scroll::Home},    {VK_END, preview::Scroll::End},
};

int WidthOf(const RECT& rect) {
    return rect.right - rect.left;
}
int HeightOf(const RECT& rect) {
    return rect.bottom - rect.top;
}

}  // namespace

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_LBUTTONDBLCLK()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_WM_CLOSE()
ON_WM_SYSCOMMAND()
END_MESSAGE_MAP()

CPreviewWnd::~CPreviewWnd() {
    // Done here, while m_view and the other members that the message handlers use still exist.
    DestroyWindow();
}

BOOL CPreviewWnd::Create(CWnd* pOwner, HDC source) {
    // A system colour brush belongs to the system and must not be deleted. CS_DBLCLKS below is
    // needed for double-click messages to arrive at all.
    m_hBackground = ::GetSysColorBrush(COLOR_BTNFACE);
    LPCSTR windowClass = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW,
                                             ::LoadCursorA(nullptr, IDC_ARROW), m_hBackground);
    m_hOwner = pOwner->GetSafeHwnd();
    m_hSource = source;
    if (!CreateEx(0, windowClass, kTitle, kStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                  kSmallestClient.width, kSmallestClient.height, m_hOwner, nullptr)) {
        return FALSE;
    }
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString text;
        text.LoadString(IDS_PREVIEW);
        pSysMenu->AppendMenu(MF_SEPARATOR);
        pSysMenu->AppendMenu(MF_STRING, IDM_PREVIEW, text);
    }
    return TRUE;
}

void CPreviewWnd::SetPicture(int width, int height) {
    m_view.SetPicture({width, height});
    // A window already on screen keeps its size and place; the flag waits until Show next opens it
    // from hidden.
    m_bPlace = true;
    Invalidate(FALSE);
    UpdateWindow();
}

void CPreviewWnd::PictureChanged() {
    // The view is left alone, so zoom and pan survive a change made in place.
    Invalidate(FALSE);
}

void CPreviewWnd::Show(bool activate) {
    if (m_hWnd == nullptr) {
        return;
    }
    // Placing comes before showing, so the window does not appear in one spot and then jump.
    if (!IsWindowVisible() && m_bPlace) {
        PlaceBesideOwner();
        m_bPlace = false;
    }
    ShowWindow(activate ? SW_SHOW : SW_SHOWNOACTIVATE);
    CheckMenus(true);
}

void CPreviewWnd::Hide() {
    if (m_hWnd == nullptr) {
        return;
    }
    // Escape can arrive in the middle of a drag; without the release a hidden window would keep
    // the mouse.
    if (m_bDragging) {
        ::ReleaseCapture();
        m_bDragging = false;
    }
    ShowWindow(SW_HIDE);
    CheckMenus(false);
}

void CPreviewWnd::Toggle() {
    if (IsWindowVisible()) {
        Hide();
    } else {
        Show(true);
    }
}

void CPreviewWnd::PlaceBesideOwner() {
    RECT work{};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // A work area of 1920 x 1040 gives a room of 1280 x 693; a 4000 x 3000 picture then opens at
    // one fifth, 800 x 600.
    const preview::Extent room{WidthOf(work) * 2 / 3, HeightOf(work) * 2 / 3};
    const preview::Extent first = preview::FirstSize(m_view.Picture(), room);
    // Starts as a client rectangle; AdjustWindowRectEx grows it by borders and title, moving its
    // left and top off 0, so only its width and height are used afterwards.
    RECT frame{0, 0, std::max(first.width, kSmallestClient.width),
               std::max(first.height, kSmallestClient.height)};
    ::AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
    RECT owner{};
    ::GetWindowRect(m_hOwner, &owner);
    const preview::Placement place =
        preview::PlaceBeside(owner, {WidthOf(frame), HeightOf(frame)}, work);
    // PlaceBeside moves the owner sideways only, so comparing the left edges is enough.
    if (place.owner.left != owner.left) {
        ::SetWindowPos(m_hOwner, nullptr, place.owner.left, place.owner.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const RECT& window = place.window;
    MoveWindow(window.left, window.top, WidthOf(window), HeightOf(window), TRUE);
}

void CPreviewWnd::CheckMenus(bool shown) {
    for (const HWND hWnd : {m_hOwner, m_hWnd}) {
        if (CMenu* pSysMenu = CWnd::FromHandle(hWnd)->GetSystemMenu(FALSE)) {
            pSysMenu->CheckMenuItem(IDM_PREVIEW,
                                    MF_BYCOMMAND | (shown ? MF_CHECKED : MF_UNCHECKED));
        }
    }
}

void CPreviewWnd::OnPaint() {
    // Built even when there is nothing to show, since it validates the window; otherwise WM_PAINT
    // would keep coming.
    CPaintDC dc(this);
    const RECT shown = m_view.Destination();
    FillAround(dc.GetSafeHdc(), shown);
    if (WidthOf(shown) > 0) {
        const RECT source = m_view.Source();
        ::SetStretchBltMode(dc.GetSafeHdc(), HALFTONE);
        ::StretchBlt(dc.GetSafeHdc(), shown.left, shown.top, WidthOf(shown), HeightOf(shown),
                     m_hSource, source.left, source.top, WidthOf(source), HeightOf(source),
                     SRCCOPY);
    }
}

void CPreviewWnd::FillAround(HDC hDC, const RECT& picture) const {
    RECT client{};
    GetClientRect(&client);
    if (WidthOf(picture) <= 0) {
        ::FillRect(hDC, &client, m_hBackground);
        return;
    }
    // The top and bottom bands take the full width and the side bands only the picture's height,
    // so no pixel is filled twice. A picture at 100 to 700 across the full height of an 800 x 600
    // client leaves just two bands, 0 to 100 and 700 to 800.
    const RECT bands[] = {
        {client.left, client.top, client.right, picture.top},
        {client.left, picture.bottom, client.right, client.bottom},
        {client.left, picture.top, picture.left, picture.bottom},
        {picture.right, picture.top, client.right, picture.bottom},
    };
    for (const RECT& band : bands) {
        if (band.left < band.right && band.top < band.bottom) {
            ::FillRect(hDC, &band, m_hBackground);
        }
    }
}

BOOL CPreviewWnd::OnEraseBkgnd(CDC* /*pDC*/) {
    // The paint fills around the picture only, so that the picture never flickers.
    return TRUE;
}

void CPreviewWnd::OnSize(UINT /*nType*/, int cx, int cy) {
    // Minimising reports 0 x 0. The view then shows nothing, but a panned origin stays within the
    // wider range and is still there on restore.
    m_view.SetClient({cx, cy});
    Invalidate(FALSE);
}

// Windows sends this in place of the second button-down message, so the second press does not
// start a drag.
void CPreviewWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
    m_view.ToggleZoom(point.x, point.y);
    Invalidate(FALSE);
}

void CPreviewWnd::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
    if (m_view.IsActualSize()) {
        // Capture keeps the moves and the button release coming when the pointer leaves the
        // window.
        SetCapture();
        m_bDragging = true;
        m_ptDrag = point;
    }
}

void CPreviewWnd::OnLButtonUp(UINT /*nFlags*/, CPoint /*point*/) {
    if (m_bDragging) {
        m_bDragging = false;
        ::ReleaseCapture();
    }
}

void CPreviewWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bDragging || (nFlags & MK_LBUTTON) == 0) {
        return;
    }
    if (m_view.Drag(point.x - m_ptDrag.x, point.y - m_ptDrag.y)) {
        Invalidate(FALSE);
    }
    // Updated even when the view is stopped at an edge, so that turning back moves the picture at
    // once instead of first undoing the overshoot.
    m_ptDrag = point;
}

void CPreviewWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
    if (nChar == VK_ESCAPE) {
        Hide();
        return;
    }
    for (const KeyScroll& keyScroll : kKeyScrolls) {
        if (keyScroll.key == nChar && m_view.Apply(keyScroll.scroll)) {
            Invalidate(FALSE);
        }
    }
}

void CPreviewWnd::OnClose() {
    // The default handling would destroy the window; hiding keeps its view state and place for the
    // next Show.
    Hide();
}

// Windows uses the low four bits of a system command itself, so they are masked off before
// comparing, and IDM_PREVIEW must have them clear to match. Other commands go to the base class,
// which keeps moving, sizing and closing at work.
void CPreviewWnd::OnSysCommand(UINT nID, LPARAM lParam) {
    // The entry shows only while the window does, so choosing it always hides it.
    if ((nID & 0xFFF0) == IDM_PREVIEW) {
        Hide();
        return;
    }
    CWnd::OnSysCommand(nID, lParam);
}
