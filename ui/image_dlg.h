// The main dialog: loads "4.bmp" into the working image, shows it at the top left of the
// client area, and applies the effects, undo and the non-stacking mode ("Yenile") on it.
//
// The dialog owns the working image and its saved copy for its whole life. A picture that
// cannot be loaded, or whose saved copy would not fit in memory, is refused with a message box
// that says why; the dialog then stays without a picture and "Aç" stays enabled for another try.
#pragma once

#include <string>

#include "image/work_image.h"
#include "platform/afx/afx.h"

// What "Aç" loads when the program is given no file, from the working directory.
inline constexpr char kDefaultPictureFile[] = "4.bmp";

class CImageDlg : public CDialog {
public:
    // `pszPictureFile` is the file "Aç" loads, as the bytes the file system names it by.
    explicit CImageDlg(CWnd* pParent = nullptr, const char* pszPictureFile = kDefaultPictureFile);
    ~CImageDlg() override;
    CImageDlg(const CImageDlg&) = delete;
    CImageDlg& operator=(const CImageDlg&) = delete;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;

    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnOpen();
    afx_msg void OnGrayScale();
    afx_msg void OnGamma();
    afx_msg void OnUndo();
    afx_msg void OnAbout();
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnBrightness();
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

private:
    WorkImage Image() const;
    void SavePixels();
    void RestorePixels();
    // Reads dialog data, starts again from the picture as loaded when "Yenile" is ticked, runs
    // `effect` and shows the result.
    template <typename Effect>
    void ApplyEffect(Effect effect);
    // Loads the picture and saves its copy, under the busy cursor. Returns why the picture was
    // refused, or an empty text; a refused picture leaves the dialog as before the load.
    CString LoadPicture();
    // Gives the loaded bitmap back and empties the working image; `surfaceBitmap` is what the
    // memory surface held before the picture.
    void DropPicture(HGDIOBJ surfaceBitmap);

    HICON m_hIcon;
    CBitmap m_bitmap;
    CDC m_memDC;
    BITMAP m_bmInfo{};
    CObList m_pixelList{10};
    CButton m_btnGamma;
    CButton m_btnUndo;
    CButton m_btnGray;
    CSliderCtrl m_sliderBrightness;
    CString m_strBrightness;
    int m_nBrightness = 0;
    float m_fGammaRed = 1.0f;
    float m_fGammaGreen = 1.0f;
    float m_fGammaBlue = 1.0f;
    CButton m_btnBrightness;
    BOOL m_bRed = TRUE;
    BOOL m_bGreen = TRUE;
    BOOL m_bBlue = TRUE;
    CButton m_btnOpen;
    BOOL m_bRefresh = TRUE;
    RECT m_rcImage{};
    CSliderCtrl m_sliderRed;
    CSliderCtrl m_sliderGreen;
    CSliderCtrl m_sliderBlue;
    CString m_strGammaRed;
    CString m_strGammaGreen;
    CString m_strGammaBlue;
    // The file "Aç" loads, from the command line.
    std::string m_strPictureFile;
};
