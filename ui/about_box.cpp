#include "ui/about_box.h"

#include "res/resource.h"

namespace {

// Two parts, apart by two line feeds and a tab: "Renkor 1.0" and "Resim işleme: gri ölçek,
// gama ve parlaklık." Windows-1254 bytes written as escapes, since the sources are UTF-8.
constexpr char kCreditText[] =
    "Renkor 1.0\n\n\tResim i\xFEleme: gri \xF6l\xE7"
    "ek, gama ve parlakl\xFDk.";

}  // namespace

CAboutBox::CAboutBox() : CDialog(IDD_ABOUTBOX) {}

CAboutBox::~CAboutBox() = default;

void CAboutBox::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_VALUE, m_strText);
}

BOOL CAboutBox::OnInitDialog() {
    CDialog::OnInitDialog();
    m_strText = kCreditText;
    UpdateData(FALSE);
    return TRUE;
}
