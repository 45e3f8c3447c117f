#include "ui/image_dlg.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <span>

#include "image/effects.h"
#include "image/pixel_store.h"
#include "res/resource.h"
#include "ui/about_box.h"
#include "ui/picture_report.h"
#include "ui/system_memory.h"

// The program's 8-bit texts are Windows-1254 bytes written as escapes, since the sources are
// UTF-8: "De\xF0" "er" is "Değer", split so that the 'e' does not read as one more hex digit.

namespace {

constexpr char kCaption[] = "Image Processing";

// Posted from OnInitDialog, so that the picture named at start loads once the dialog shows.
constexpr UINT WM_OPENNAMEDPICTURE = WM_APP;

constexpr char kOpenTitle[] = "Resim A\xE7";       // "Resim Aç"
constexpr char kSaveTitle[] = "Farkl\xFD Kaydet";  // "Farklı Kaydet"
constexpr char kOpenFilter[] =
    "Resimler (*.bmp;*.png;*.jpg;*.jpeg)|*.bmp;*.png;*.jpg;*.jpeg|BMP (*.bmp)|*.bmp|"
    "PNG (*.png)|*.png|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg|T\xFCm dosyalar (*)|*||";
// A name is proposed in the format of the picture shown, under that format's filter.
constexpr char kSaveFilter[] =
    "PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg||";
struct SavedFormat {
    const char* extension;
    DWORD filterIndex;  // 1-based, in kSaveFilter
};
constexpr SavedFormat kSavedFormats[] = {{".png", 1}, {".bmp", 2}, {".jpg", 3}, {".jpeg", 3}};
constexpr char kSaveExtension[] = "png";
// What a proposed name adds to the picture's own: "-düzenlenmiş", in the file system's UTF-8.
constexpr char kEditedSuffix[] = "-d\xC3\xBCzenlenmi\xC5\x9F";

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

// The memory test, asked by the loader once it knows the picture's size: the new picture and
// its copy must fit beside the current ones, which stay until the new ones are whole.
struct SizeCheck {
    const char* path;
    CString refusal;
};

BOOL ApproveSize(LONG width, LONG height, void* context) {
    auto& check = *static_cast<SizeCheck*>(context);
    check.refusal = StoreRefusal(check.path, std::int64_t{width} * height, MemoryRoomNow());
    return check.refusal.IsEmpty();
}

// The save filter of `extension`, in any case; 0 for one that is not saved.
DWORD SaveFilterIndex(std::string extension) {
    std::ranges::transform(extension, extension.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const SavedFormat& format : kSavedFormats) {
        if (extension == format.extension) {
            return format.filterIndex;
        }
    }
    return 0;
}

// "photo.jpg" -> "photo-düzenlenmiş.jpg": never the loaded file itself; a picture of a name
// with no saved extension is proposed as PNG.
std::string ProposedSaveName(const std::string& picture) {
    const std::filesystem::path name = std::filesystem::path(picture).filename();
    const std::string extension = name.extension().string();
    return name.stem().string() + kEditedSuffix +
           (SaveFilterIndex(extension) != 0 ? extension : kSavedFormats[0].extension);
}

// The controls around the free area where the picture shows whole: the "Parlaklık" ones right
// of it, the "Ayarlar" ones below it.
constexpr int kBrightnessControls[] = {IDC_RED,   IDC_GREEN,      IDC_BLUE,   IDC_BRIGHTNESS_SLIDER,
                                       IDC_VALUE, IDC_BRIGHTNESS, IDC_REFRESH};
constexpr int kSettingsControls[] = {IDC_GAMMA,      IDC_GRAY,         IDC_UNDO,
                                     IDC_RED_SLIDER, IDC_GREEN_SLIDER, IDC_BLUE_SLIDER,
                                     IDC_RED_VALUE,  IDC_GREEN_VALUE,  IDC_BLUE_VALUE};

// The least left and the least top of the controls, in the dialog's client area.
POINT TopLeftMost(const CWnd& dialog, std::span<const int> ids) {
    POINT least{std::numeric_limits<LONG>::max(), std::numeric_limits<LONG>::max()};
    for (const int id : ids) {
        RECT rect{};
        dialog.GetDlgItem(id)->GetWindowRect(&rect);
        POINT corner{rect.left, rect.top};
        dialog.ScreenToClient(&corner);
        least = {std::min(least.x, corner.x), std::min(least.y, corner.y)};
    }
    return least;
}

void AppendMenuString(CMenu& menu, UINT flags, UINT id, UINT stringId) {
    CString text;
    text.LoadString(stringId);
    menu.AppendMenu(MF_STRING | flags, id, text);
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
ON_COMMAND(IDM_OPENPICTURE, &CImageDlg::OnOpenPicture)
ON_COMMAND(IDM_SAVEAS, &CImageDlg::OnSaveAs)
ON_COMMAND(IDM_PREVIEW, &CImageDlg::OnPreview)
ON_WM_DROPFILES()
ON_MESSAGE(WM_OPENNAMEDPICTURE, &CImageDlg::OnOpenNamedPicture)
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
      m_strPictureFile(pszPictureFile != nullptr ? pszPictureFile : kDefaultPictureFile),
      m_bPictureNamed(pszPictureFile != nullptr) {}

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
        // Saving waits for a picture.
        pSysMenu->AppendMenu(MF_SEPARATOR);
        AppendMenuString(*pSysMenu, MF_ENABLED, IDM_OPENPICTURE, IDS_OPENPICTURE);
        AppendMenuString(*pSysMenu, MF_GRAYED, IDM_SAVEAS, IDS_SAVEAS);
        AppendMenuString(*pSysMenu, MF_ENABLED, IDM_PREVIEW, IDS_PREVIEW);
        CString strAboutMenu;
        strAboutMenu.LoadString(IDS_ABOUTBOX);
        if (!strAboutMenu.IsEmpty()) {
            pSysMenu->AppendMenu(MF_SEPARATOR);
            pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
        }
    }
    m_hAccel = ::LoadAcceleratorsA(AfxGetInstanceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    DragAcceptFiles(TRUE);

    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);

    CDC* pDC = GetDC();
    m_memDC.Attach(::CreateCompatibleDC(pDC->GetSafeHdc()));
    ReleaseDC(pDC);
    m_preview.Create(this, m_memDC.GetSafeHdc());

    m_sliderBrightness.SetRange(0, kBrightnessMax, FALSE);
    m_sliderBrightness.SetPos(kBrightnessMiddle);
    SetUpGammaSlider(m_sliderRed);
    SetUpGammaSlider(m_sliderGreen);
    SetUpGammaSlider(m_sliderBlue);

    m_fGammaRed = m_fGammaGreen = m_fGammaBlue = 1.0f;
    m_nBrightness = 0;

    EnableEffects(FALSE);
    if (m_bPictureNamed) {
        PostMessage(WM_OPENNAMEDPICTURE);
    }
    return TRUE;
}

BOOL CImageDlg::PreTranslateMessage(MSG* pMsg) {
    // Keys pressed in a box this dialog owns (the About box) come here too; the dialog's own
    // keys wait until the box is gone, as its buttons do.
    if (m_hAccel != nullptr && IsWindowEnabled() &&
        ::TranslateAcceleratorA(m_hWnd, m_hAccel, pMsg)) {
        return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CImageDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    switch (nID & 0xFFF0) {
        case IDM_ABOUTBOX:
            OnAbout();
            break;
        case IDM_OPENPICTURE:
            OnOpenPicture();
            break;
        case IDM_SAVEAS:
            OnSaveAs();
            break;
        case IDM_PREVIEW:
            OnPreview();
            break;
        default:
            CDialog::OnSysCommand(nID, lParam);
            break;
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
        // Only a copy of what the memory surface holds, which is the picture shown even while
        // its saved copy is being made: a repaint never changes the working image or the store.
        dc.BitBlt(0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight, &m_memDC, 0, 0, SRCCOPY);
    }
}

HCURSOR CImageDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

void CImageDlg::OnOpen() {
    CString refusal;
    const DWORD result = LoadPicture(m_strPictureFile, refusal);
    if (result == ERROR_FILE_NOT_FOUND || result == ERROR_PATH_NOT_FOUND) {
        OnOpenPicture();
    } else if (result != ERROR_SUCCESS) {
        MessageBox(refusal, kCaption, MB_OK | MB_ICONERROR);
    }
}

LRESULT CImageDlg::OnOpenNamedPicture(WPARAM /*wParam*/, LPARAM /*lParam*/) {
    OpenPicture(m_strPictureFile);
    return 0;
}

void CImageDlg::OnOpenPicture() {
    CFileDialog chooser(TRUE, nullptr, nullptr,
                        OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST, kOpenFilter,
                        this);
    const std::string folder = PictureFolder();
    chooser.m_ofn.lpstrTitle = kOpenTitle;
    chooser.m_ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    if (chooser.DoModal() == IDOK) {
        OpenPicture(static_cast<const char*>(chooser.GetPathName()));
    }
}

void CImageDlg::OnDropFiles(HDROP hDropInfo) {
    std::string path;
    if (::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0) > 0) {
        path.resize(::DragQueryFileA(hDropInfo, 0, nullptr, 0));
        ::DragQueryFileA(hDropInfo, 0, path.data(), static_cast<UINT>(path.size() + 1));
    }
    ::DragFinish(hDropInfo);
    if (!path.empty()) {
        OpenPicture(path);
    }
}

void CImageDlg::OnSaveAs() {
    if (!HasPicture()) {
        return;
    }
    const std::string folder = PictureFolder();
    const std::string name = ProposedSaveName(m_strPictureFile);
    CFileDialog chooser(FALSE, kSaveExtension, name.c_str(),
                        OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST, kSaveFilter,
                        this);
    chooser.m_ofn.lpstrTitle = kSaveTitle;
    chooser.m_ofn.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    chooser.m_ofn.nFilterIndex = SaveFilterIndex(std::filesystem::path(name).extension().string());
    if (chooser.DoModal() != IDOK) {
        return;
    }
    const CString path = chooser.GetPathName();
    CWaitCursor wait;
    if (!::SavePictureFileA(static_cast<HBITMAP>(m_bitmap.GetSafeHandle()), path)) {
        MessageBox(SaveFailureMessage(path, GetLastError()), kCaption, MB_OK | MB_ICONERROR);
    }
}

void CImageDlg::OpenPicture(const std::string& path) {
    CString refusal;
    if (LoadPicture(path, refusal) != ERROR_SUCCESS) {
        MessageBox(refusal, kCaption, MB_OK | MB_ICONERROR);
    }
}

DWORD CImageDlg::LoadPicture(const std::string& path, CString& refusal) {
    CWaitCursor wait;
    SizeCheck check{path.c_str(), {}};
    const HBITMAP picture = ::LoadPictureFileA(path.c_str(), ApproveSize, &check);
    if (picture == nullptr) {
        const DWORD reason = GetLastError();
        refusal =
            check.refusal.IsEmpty() ? LoadFailureMessage(path.c_str(), reason) : check.refusal;
        return reason;
    }
    BITMAP info{};
    GetObjectA(picture, sizeof info, &info);
    // The picture shows before its copy is made, which takes most of the time; the effects
    // and "Geri Al" wait for the copy. A refusal puts the current picture back as it was.
    const BITMAP infoBefore = m_bmInfo;
    const BOOL undoBefore = m_btnUndo.IsWindowEnabled();
    EnableEffects(FALSE);
    const HGDIOBJ shownBefore = ShowNow(picture, info);
    CObList store{10};
    try {
        SavePixels(store);
    } catch (const CMemoryException&) {
        refusal = StoreOutOfMemoryMessage(path.c_str());
    }
    if (!refusal.IsEmpty()) {
        ShowNow(shownBefore, infoBefore);
        ::DeleteObject(picture);
        EnableEffects(HasPicture() ? TRUE : FALSE);
        m_btnUndo.EnableWindow(undoBefore);
        return ERROR_NOT_ENOUGH_MEMORY;
    }
    KeepPicture(picture, store);
    m_strPictureFile = path;
    if (!FitsFreeArea(info)) {
        m_preview.Show(false);
    }
    return ERROR_SUCCESS;
}

HGDIOBJ CImageDlg::ShowNow(HGDIOBJ bitmap, const BITMAP& info) {
    // Where the old picture was, the background shows unless the new one covers it.
    InvalidateRect(&m_rcImage, TRUE);
    const HGDIOBJ previous = CDC::SelectGdiObject(m_memDC.GetSafeHdc(), bitmap);
    m_bmInfo = info;
    SetRect(&m_rcImage, 0, 0, m_bmInfo.bmWidth, m_bmInfo.bmHeight);
    InvalidateRect(&m_rcImage, TRUE);
    UpdateWindow();
    m_preview.SetPicture(m_bmInfo.bmWidth, m_bmInfo.bmHeight);
    return previous;
}

void CImageDlg::EnableEffects(BOOL enable) {
    m_btnGamma.EnableWindow(enable);
    m_btnGray.EnableWindow(enable);
    m_btnBrightness.EnableWindow(enable);
    m_btnUndo.EnableWindow(FALSE);
}

void CImageDlg::KeepPicture(HBITMAP picture, CObList& store) {
    m_bitmap.DeleteObject();
    m_bitmap.Attach(picture);
    m_pixelList.Swap(store);
    ::ReleasePixels(store);
    EnableEffects(TRUE);
    m_btnOpen.EnableWindow(FALSE);
    if (CMenu* pSysMenu = GetSystemMenu(FALSE)) {
        pSysMenu->EnableMenuItem(IDM_SAVEAS, MF_BYCOMMAND | MF_ENABLED);
    }
}

bool CImageDlg::HasPicture() const {
    return m_bitmap.GetSafeHandle() != nullptr;
}

std::string CImageDlg::PictureFolder() const {
    return std::filesystem::path(m_strPictureFile).parent_path().string();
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
    m_preview.PictureChanged();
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
    m_preview.PictureChanged();
}

void CImageDlg::OnPreview() {
    m_preview.Toggle();
}

bool CImageDlg::FitsFreeArea(const BITMAP& info) const {
    const POINT right = TopLeftMost(*this, kBrightnessControls);
    const POINT below = TopLeftMost(*this, kSettingsControls);
    return info.bmWidth <= right.x && info.bmHeight <= below.y;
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

void CImageDlg::SavePixels(CObList& store) {
    ::SavePixels(Image(), store);
}

void CImageDlg::RestorePixels() {
    WorkImage image = Image();
    ::RestorePixels(image, m_pixelList);
}
