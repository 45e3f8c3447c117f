#include "ui/image_dlg.h"

#include "image/effects.h"
#include "image/pixel_store.h"
#include "res/resource.h"
#include "ui/about_box.h"
#include "ui/load_report.h"
#include "ui/system_memory.h"

// The program's 8-bit texts are Windows-1254 bytes written as escapes, since the sources are
// UTF-8: "De\xF0" "er" is "Değer", split so that the 'e' does not read as one more hex digit.

namespace {

constexpr char kCaption[] = "Image Processing";

// The brightness slider runs 0..200; its middle is offset 0.
constexpr int kBrightnessMiddle = 100;
constexpr int kBrightnessMax = 200;
constexpr int kGammaMinPos = 2;
constexpr int kGammaMaxPos = 50;
constexpr int kGammaOnePos = 10;

void SetUpGammaSlider(CSliderCtrl& slider) {
    slider.SetRange(kGammaMinPos, kGammaMaxPos, FALSE);
    slider.SetPos(kGammaOnePos);
}

void TakeGamma(const CSliderCtrl& slider, float& gamma, CString& label) {
    gamma = GammaFromSliderPos(slider.GetPos());
    label = FormatGamma(gamma);
}

}  // namespace

BEGIN_MESSAGE_MAP(CImageDlg, CDialog)
ON_WM_SYSCOMMAND()
ON_WM_PAINT()
ON_WM_QUERYDRAGICON()
ON_BN_CLICKED(IDOK, &CImageDlg::OnOpen)
ON_BN_CLICKED(IDC_GRAY, &CImageDlg::OnGrayScale)
ON_BN_CLICKED(IDC_GAMMA, &CImageDlg::OnGamma)
ON_BN_CLICKED(IDC_UNDO, &CImageDlg::OnUndo)
ON_BN_CLICKED(IDC_ABOUT, &CImageDlg::OnAbout)
ON_WM_VSCROLL()
ON_BN_CLICKED(IDC_BRIGHTNESS, &CImageDlg::OnBrightness)
ON_WM_HSCROLL()
END_MESSAGE_MAP()

CImageDlg::CImageDlg(CWnd* pParent, const char* pszPictureFile)
    : CDialog(IDD_IMAGE, pParent),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_strBrightness(
          "De\xF0"
          "er 0"),
      m_strGammaRed("1.0"),
      m_strGammaGreen("1.0"),
      m_strGammaBlue("1.0"),
      m_strPictureFile(pszPictureFile) {}

CImageDlg::~CImageDlg() {
    ::ReleasePixels(m_pixelList);
}

void CImageDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GAMMA, m_btnGamma);
    DDX_Control(pDX, IDC_UNDO, m_btnUndo);
    DDX_Control(pDX, IDC_GRAY, m_btnGray);
    DDX_Control(pDX, IDC_BRIGHTNESS_SLIDER, m_sliderBrightness);
    DDX_Text(pDX, IDC_VALUE, m_strBrightness);
    DDX_Control(pDX, IDC_BRIGHTNESS, m_btnBrightness);
    DDX_Check(pDX, IDC_RED, m_bRed);
    DDX_Check(pDX, IDC_GREEN, m_bGreen);
    DDX_Check(pDX, IDC_BLUE, m_bBlue);
    DDX_Control(pDX, IDOK, m_btnOpen);
    DDX_Check(pDX, IDC_REFRESH, m_bRefresh);
    DDX_Control(pDX, IDC_RED_SLIDER, m_sliderRed);
    DDX_Control(pDX, IDC_GREEN_SLIDER, m_sliderGreen);
    DDX_Control(pDX, IDC_BLUE_SLIDER, m_sliderBlue);
    DDX_Text(pDX, IDC_RED_VALUE, m_strGammaRed);
    DDX_Text(pDX, IDC_GREEN_VALUE, m_strGammaGreen);
    DDX_Text(pDX, IDC_BLUE_VALUE, m_strGammaBlue);
}

BOOL CImageDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CDC* pDC = GetDC();
    m_memDC.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
    ReleaseDC(pDC);

    m_sliderBrightness.SetRange(0, kBrightnessMax, FALSE);
    m_sliderBrightness.SetPos(kBrightnessMiddle);
    SetUpGammaSlider(m_sliderRed);
    SetUpGammaSlider(m_sliderGreen);
    SetUpGammaSlider(m_sliderBlue);

    m_fGammaRed = m_fGammaGreen = m_fGammaBlue = 1.0f;
    m_nBrightness = 0;

    m_btnGamma.EnableWindow(FALSE);
    m_btnUndo.EnableWindow(FALSE);
    m_btnGray.EnableWindow(FALSE);
    m_btnBrightness.EnableWindow(FALSE);
    return TRUE;
}

void CImageDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        OnAbout();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

void CImageDlg::OnPaint() {
    CPaintDC dc(this);
    if (IsIconic()) {
        SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
        const int cxIcon = GetSystemMetrics(SM_CXICON);
        const int cyIcon = GetSystemMetrics(SM_CYICON);
        RECT rect;
        GetClientRect(&rect);
        const int x = (rect.right - rect.left - cxIcon + 1) / 2;
        const int y = (rect.bottom - rect.top - cyIcon + 1) / 2;
        dc.DrawIcon(x, y, m_hIcon);
    } else {
        // Only a copy: the non-stacking mode restores the loaded picture in the effect
        // handlers, so a repaint never changes what the working image holds.
        CDC::SelectGdiObject(m_memDC.GetSafeHdc(), m_bitmap.GetSafeHandle());
        dc.BitBlt(0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight, &m_memDC, 0, 0, SRCCOPY);
    }
}

HCURSOR CImageDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CImageDlg::OnOpen() {
    const CString refusal = LoadPicture();
    if (!refusal.IsEmpty()) {
        MessageBox(refusal, kCaption, MB_OK | MB_ICONERROR);
        return;
    }
    m_btnGamma.EnableWindow(TRUE);
    m_btnGray.EnableWindow(TRUE);
    m_btnBrightness.EnableWindow(TRUE);
    m_btnOpen.EnableWindow(FALSE);
}

CString CImageDlg::LoadPicture() {
    CWaitCursor wait;
    const auto picture =
        static_cast<HBITMAP>(LoadImageA(AfxGetApp()->m_hInstance, m_strPictureFile.c_str(),
                                        IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
    if (picture == nullptr) {
        return LoadFailureMessage(m_strPictureFile.c_str(), GetLastError());
    }
    m_bitmap.Attach(picture);
    GetObjectA(m_bitmap.GetSafeHandle(), sizeof m_bmInfo, &m_bmInfo);
    SetRect(&m_rcImage, 0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight);
    InvalidateRect(&m_rcImage, TRUE);
    const HGDIOBJ surfaceBitmap =
        CDC::SelectGdiObject(m_memDC.GetSafeHdc(), m_bitmap.GetSafeHandle());

    CString refusal =
        StoreRefusal(m_strPictureFile.c_str(), Image().PixelCount(), AvailableMemoryBytes());
    if (refusal.IsEmpty()) {
        try {
            SavePixels();
            return refusal;
        } catch (const CMemoryException&) {
            refusal = StoreOutOfMemoryMessage(m_strPictureFile.c_str());
        }
    }
    DropPicture(surfaceBitmap);
    return refusal;
}

void CImageDlg::DropPicture(HGDIOBJ surfaceBitmap) {
    // The bitmap cannot be deleted while it is selected.
    CDC::SelectGdiObject(m_memDC.GetSafeHdc(), surfaceBitmap);
    m_bitmap.DeleteObject();
    m_bmInfo = BITMAP{};
    SetRect(&m_rcImage, 0, 0, 0, 0);
}

template <typename Effect>
void CImageDlg::ApplyEffect(Effect effect) {
    UpdateData(TRUE);
    // Non-stacking: every effect starts from the picture as loaded, whenever it was painted.
    if (m_bRefresh) {
        RestorePixels();
    }
    WorkImage image = Image();
    effect(image);
    InvalidateRect(&m_rcImage, FALSE);
    m_btnUndo.EnableWindow(TRUE);
}

void CImageDlg::OnGrayScale() {
    ApplyEffect(ApplyGrayScale);
}

void CImageDlg::OnGamma() {
    ApplyEffect(
        [this](WorkImage& image) { ApplyGamma(image, m_fGammaRed, m_fGammaGreen, m_fGammaBlue); });
}

void CImageDlg::OnBrightness() {
    ApplyEffect([this](WorkImage& image) {
        ApplyBrightness(image, m_nBrightness, m_bRed, m_bGreen, m_bBlue);
    });
}

void CImageDlg::OnUndo() {
    RestorePixels();
    InvalidateRect(&m_rcImage, FALSE);
}

void CImageDlg::OnAbout() {
    CAboutBox dlgAbout;
    dlgAbout.DoModal();
}

// Both scroll handlers act on every scroll code, so that keys, the wheel and clicks in the
// channel change the value as a drag does, and read dialog data before writing it back, so
// that a checkbox the user changed keeps its state.

void CImageDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    UpdateData(TRUE);
    TakeGamma(m_sliderRed, m_fGammaRed, m_strGammaRed);
    TakeGamma(m_sliderGreen, m_fGammaGreen, m_strGammaGreen);
    TakeGamma(m_sliderBlue, m_fGammaBlue, m_strGammaBlue);
    UpdateData(FALSE);
    CDialog::OnHScroll(nSBCode, nPos, pScrollBar);
}

void CImageDlg::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    UpdateData(TRUE);
    m_nBrightness = m_sliderBrightness.GetPos() - kBrightnessMiddle;
    m_strBrightness.Format(
        "De\xF0"
        "er %d",
        m_nBrightness);
    UpdateData(FALSE);
    CDialog::OnVScroll(nSBCode, nPos, pScrollBar);
}

WorkImage CImageDlg::Image() const {
    return WorkImage(m_memDC.GetSafeHdc(), m_bmInfo);
}

void CImageDlg::SavePixels() {
    ::SavePixels(Image(), m_pixelList);
}

void CImageDlg::RestorePixels() {
    WorkImage image = Image();
    ::RestorePixels(image, m_pixelList);
}
