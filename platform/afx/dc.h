// Drawing-surface wrappers. A CDC owns the surface attached to it and deletes it on
// destruction; CPaintDC begins painting a window on construction and ends it on destruction,
// and the window's surface is not its to delete. Calls without a surface fail as the drawing
// layer's calls do on a null handle.
#pragma once

#include "platform/afx/afx_types.h"
#include "platform/afx_core/object.h"
#include "platform/gdi/gdi.h"
#include "platform/user/user.h"

class CBitmap;
class CWnd;

class CDC : public CObject {
public:
    HDC m_hDC = nullptr;

    CDC();
    ~CDC() override;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    BOOL Attach(HDC hDC);  // FALSE for a null handle or when this wrapper holds one already
    HDC Detach();
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }

    // A memory surface compatible with `pDC`'s (null: the screen), attached to this wrapper.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    HGDIOBJ SelectObject(HGDIOBJ hObject);    // the object replaced, or null on failure
    CBitmap* SelectObject(CBitmap* pBitmap);  // the bitmap replaced, as CBitmap::FromHandle
    static HGDIOBJ PASCAL SelectGdiObject(HDC hDC, HGDIOBJ hObject);

    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc,
                DWORD dwRop);
    BOOL DrawIcon(int x, int y, HICON hIcon);
};

// Only while the window handles WM_PAINT.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;

    PAINTSTRUCT m_ps{};

protected:
    HWND m_hWnd;
};
