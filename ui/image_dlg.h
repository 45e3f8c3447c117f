// The main dialog: loads a picture (BMP, PNG or JPEG) into the working image, shows it at the
// top left of the client area, applies the effects, undo and the non-stacking mode ("Yenile")
// on it, and saves the result.
//
// "Aç" loads the file named at start, or "4.bmp" of the working directory; when that file does
// not exist it asks for one instead. "Resim Aç..." (system menu, Ctrl+O) and a file dropped on
// the dialog load another picture at any time, in place of the current one. "Farklı Kaydet..."
// (system menu, Ctrl+S) saves what the dialog shows. A picture larger than the room the
// controls leave opens the preview window beside the dialog; "Önizleme" (system menu, F9) shows
// and hides it at any time.
//
// The dialog owns the working image and its saved copy for its whole life. A picture that
// cannot be loaded, or that would not fit in memory with its saved copy, is refused with a
// message box that says why, and everything stays as it was: without a picture "Aç" stays
// enabled for another try; a current picture stays, with its saved copy and on the screen.
#pragma once

#include <string>

#include "image/work_image.h"
#include "platform/afx/afx.h"
#include "ui/preview_wnd.h"

// What "Aç" loads when the program is given no file, from the working directory.
inline constexpr char kDefaultPictureFile[] = "4.bmp";

class CImageDlg : public CDialog {
public:
    // `pszPictureFile` is the file named at start, as the bytes the file system names it by:
    // it is loaded once the dialog shows, and "Aç" loads it. Null: none, "Aç" loads "4.bmp".
    explicit CImageDlg(CWnd* pParent = nullptr, const char* pszPictureFile = nullptr);
    ~CImageDlg() override;
    CImageDlg(const CImageDlg&) = delete;
    CImageDlg& operator=(const CImageDlg&) = delete;

protected:
    DECLARE_MESSAGE_MAP()
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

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
    afx_msg void OnOpenPicture();
    afx_msg void OnSaveAs();
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnOpenNamedPicture(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPreview();

private:
    WorkImage Image() const;
    // Fills `store` rather than the dialog's own, so that a copy that fails keeps the current one.
    void SavePixels(CObList& store);
    void RestorePixels();
    // Reads dialog data, starts again from the picture as loaded when "Yenile" is ticked, runs
    // `effect` and shows the result.
    template <typename Effect>
    void ApplyEffect(Effect effect);
    // Loads `path`, shows it at once in place of the current picture, then saves its copy, all
    // under the busy cursor; the effects are enabled once the copy is whole. Returns
    // ERROR_SUCCESS, or the loader's reason with `refusal` set to the message; a refused
    // picture changes nothing, and one refused for its copy leaves the screen as it was.
    DWORD LoadPicture(const std::string& path, CString& refusal);
    // Loads `path` as LoadPicture does and reports a refusal in a message box.
    void OpenPicture(const std::string& path);
    // Selects `bitmap` of size `info` for painting and repaints now, without the effects or
    // the copy; returns the bitmap it replaces there.
    HGDIOBJ ShowNow(HGDIOBJ bitmap, const BITMAP& info);
    // The three effect buttons; "Geri Al" is disabled either way.
    void EnableEffects(BOOL enable);
    // Makes the shown bitmap and its saved copy the current ones; the old ones are freed.
    void KeepPicture(HBITMAP picture, CObList& store);
    bool HasPicture() const;
    // Whether a picture of size `info` fits the free area: left of the "Parlaklık" controls and
    // above the "Ayarlar" ones.
    bool FitsFreeArea(const BITMAP& info) const;
    // The current picture's folder, or empty for the working directory.
    std::string PictureFolder() const;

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
    // The file "Aç" loads, then the picture shown; named at start or not.
    std::string m_strPictureFile;
    bool m_bPictureNamed;
    HACCEL m_hAccel = nullptr;
    CPreviewWnd m_preview;
};
