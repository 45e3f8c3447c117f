/*
 * Forwards drawing calls to the surface held in m_hDC and manages that surface's lifetime.
 * Whatever m_hDC holds at destruction is deleted, so a surface that must outlive its wrapper has
 * to be detached first. CPaintDC depends on this order.
 */
#include "platform/afx/dc.h"

#include <utility>

#include "platform/afx/gdi_object.h"
#include "platform/afx/wnd.h"

CDC::CDC() = default;

CDC::~CDC() {
    DeleteDC();
}

BOOL CDC::Attach(HDC hDC) {
    if (hDC == nullptr || m_hDC != nullptr) {
        return FALSE;
    }
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    return std::exchange(m_hDC, nullptr);
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    // Checked before creating: Attach would refuse the new surface and nothing would be left to
    // delete it.
    if (m_hDC != nullptr) {
        return FALSE;
    }
    return Attach(::CreateCompatibleDC(pDC == nullptr ? nullptr : pDC->m_hDC));
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr) {
        return FALSE;
    }
    // Detach empties the wrapper first, so it lets go of the handle even if the deletion fails.
    return ::DeleteDC(Detach());
}

HGDIOBJ CDC::SelectObject(HGDIOBJ hObject) {
    return ::SelectObject(m_hDC, hObject);
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap) {
    // A surface only ever holds bitmaps, so what comes back is one.
    const HGDIOBJ previous =
        ::SelectObject(m_hDC, pBitmap == nullptr ? nullptr : pBitmap->m_hObject);
    // A failed selection gives null, which passes through the cast and FromHandle as null.
    return CBitmap::FromHandle(dynamic_cast<HBITMAP>(previous));
}

HGDIOBJ PASCAL CDC::SelectGdiObject(HDC hDC, HGDIOBJ hObject) {
    return ::SelectObject(hDC, hObject);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                 DWORD dwRop) {
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC == nullptr ? nullptr : pSrcDC->m_hDC, xSrc,
                    ySrc, dwRop);
}

BOOL CDC::DrawIcon(int x, int y, HICON hIcon) {
    return ::DrawIcon(m_hDC, x, y, hIcon);
}

CPaintDC::CPaintDC(CWnd* pWnd) : m_hWnd(pWnd == nullptr ? nullptr : pWnd->m_hWnd) {
    if (m_hWnd != nullptr) {
        Attach(BeginPaint(m_hWnd, &m_ps));
    }
}

CPaintDC::~CPaintDC() {
    if (m_hDC != nullptr) {
        EndPaint(m_hWnd, &m_ps);
        // Without this the base destructor would call DeleteDC on the window's surface.
        Detach();
    }
}
