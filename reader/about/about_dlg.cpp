#include "reader/about/about_dlg.h"

#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/wnd/messages.h"
#include "reader/about/product_string.h"
#include "reader/splash/splash_wnd.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QWidget>

#include <sys/stat.h>

using namespace vexa::ui;

namespace {

const CRect kBannerRect(0, 0, CAboutDlg::kBannerWidth, CAboutDlg::kBannerHeight);
// The part of the splash picture the banner shows: its mark and the product's name, whole.
const CPoint kBannerSource(10, 36);
// The layout below the banner.
constexpr int kTop = CAboutDlg::kBannerHeight - 84;
// With kTop at 150 - 84 = 66 this runs from 244 to 260 vertically; its right edge at 28 stays
// clear of the rights line, which starts at 30 on the same row.
const CRect kCopyrightRect(16, 178 + kTop, 28, 194 + kTop);
const CRect kLinkRect(16, 200 + kTop, 300, 218 + kTop);

CRect Below(int left, int top, int right, int bottom) {
    return CRect(left, top + kTop, right, bottom + kTop);
}

} // namespace

void CAboutDlg::RegisterTemplate() {
    Resources& res = Resources::Instance();
    // Every construction comes through here, so a layout that is already present is kept.
    if (res.FindDialog(IDD))
        return;
    using K = DialogControlKind;
    res.AddDialog(IDD, DialogTemplate{"About Vexa Reader",
                                      true,
                                      CSize(400, 250 + kTop),
                                      {DialogControl{K::Static, 0, "Vexa Reader", Below(16, 94, 384, 112)},
                                       DialogControl{K::Edit, IDC_VERSION, "", Below(16, 116, 384, 138)},
                                       DialogControl{K::Edit, IDC_BUILD_DATE, "", Below(16, 144, 384, 166)},
                                       DialogControl{K::Static, 0, "Orvant. All rights reserved.",
                                                     Below(30, 178, 384, 196)},
                                       DialogControl{K::Edit, IDC_PRODUCT_ID, "", Below(16, 222, 290, 244)},
                                       DialogControl{K::DefButton, IDOK, "OK", Below(304, 216, 384, 242)}}});
}

// The comma expression registers the layout before the base class receives IDD; a call in the
// constructor body would come after CDialog was built.
CAboutDlg::CAboutDlg(CWnd* parent, std::string programFile)
    : CDialog((RegisterTemplate(), IDD), parent), m_programFile(std::move(programFile)) {}

std::string CAboutDlg::FormatBuildDate(std::time_t modified) {
    std::tm local{};
    if (!localtime_r(&modified, &local))
        return {};
    char buffer[128];
    // strftime returns 0 when the text does not fit, which also gives an empty string. With
    // English month names, 5 March 2024 gives "Version 1.0 March 05 2024".
    const size_t n = std::strftime(buffer, sizeof buffer, "Version 1.0 %B %d %Y", &local);
    return std::string(buffer, n);
}

// An unreadable file gives nullopt, while a time that cannot be formatted still gives a value,
// holding an empty string.
std::optional<std::string> CAboutDlg::BuildDateOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FormatBuildDate(st.st_mtime);
}

bool CAboutDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // The banner, the copyright mark and the web link are windows of their own over the layout.
    const uint32_t splashId =
        CSplashWnd::BitmapIdForRunModel(OVEnvironment::Instance()->GetCurrentVersionShow().GetRunModel());
    // Cuts 400 by 150 pixels starting at (10, 36). If the picture does not load, the banner window
    // is still created, without a bitmap.
    if (const QPixmap banner = Resources::Instance().LoadBitmap(splashId); !banner.isNull())
        m_banner.SetBitmap(CBitmap(banner.toImage().copy(kBannerSource.x, kBannerSource.y,
                                                         kBannerRect.Width(), kBannerRect.Height())));
    m_banner.Create(this, kBannerRect, IDC_BANNER, WS_CHILD | WS_VISIBLE);
    m_copyright.SetText("\xC2\xA9");
    m_copyright.Create(this, kCopyrightRect, IDC_COPYRIGHT, WS_CHILD | WS_VISIBLE);
    const std::string web = CGlobalSet::Instance()->GetOnlineUrl();
    m_link.Create(this, kLinkRect, IDC_WEB_LINK, WS_CHILD | WS_VISIBLE);
    m_link.SetURL(web.empty() ? kDefaultWebAddress : web);

    for (uint32_t id : {IDC_VERSION, IDC_BUILD_DATE, IDC_PRODUCT_ID})
        if (auto* edit = qobject_cast<QLineEdit*>(GetControl(id)))
            edit->setReadOnly(true);
    // Only the close box closes the box.
    if (QWidget* ok = GetControl(IDOK))
        ok->setGeometry(0, 0, 0, 0);
    if (QWidget* product = GetControl(IDC_PRODUCT_ID))
        product->hide();

    SetDlgItemText(IDC_PRODUCT_ID, "  Product ID: " + GetProductString());
    SetDlgItemText(IDC_VERSION, OVEnvironment::Instance()->GetCurrentVersionShow().GetRunModelFullStr());
    const std::string program =
        m_programFile.empty() ? QCoreApplication::applicationFilePath().toStdString() : m_programFile;
    // Without a date the edit keeps the template's empty text.
    if (const std::optional<std::string> date = BuildDateOf(program))
        SetDlgItemText(IDC_BUILD_DATE, *date);
    return true;
}
