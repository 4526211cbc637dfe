/*
 * Lets the user pick one of four update choices and keeps the pick in the global settings. The
 * page registers its own dialog template before its base class is built, loads the stored option
 * into m_nUpdateOption as the dialog opens, and writes it back on OK. In between, the data
 * exchange ties that number to the radio buttons, 0 being the first.
 */
#include "reader/center/check_update_page.h"

#include "core/settings/global_set.h"
#include "guitoolkit/dialogs/dlg_internet_option.h"
#include "guitoolkit/dialogs/property_sheet_4_font.h"
#include "platform/ui/app/resources.h"

using namespace vexa::ui;

void CCheckUpdatePage::RegisterTemplate() {
    Resources& res = Resources::Instance();
    // Every page built comes through here, so an IDD that is already registered is left as it is.
    if (res.FindDialog(IDD))
        return;
    using K = DialogControlKind;
    res.AddDialog(
        IDD,
        DialogTemplate{"Check Update",
                       true,
                       CSize(460, 220),
                       {DialogControl{K::Group, 0, "Choose how Orvant can install updates", CRect(8, 8, 452, 150)},
                        DialogControl{K::Radio, 7036, "Install updates automatically", CRect(20, 30, 440, 50)},
                        DialogControl{K::Radio, 7037, "Download updates but let me choose whether to install them",
                                      CRect(20, 58, 440, 78)},
                        DialogControl{K::Radio, 7038,
                                      "Check for updates but let me choose whether to download and install them "
                                      "(recommended)",
                                      CRect(20, 86, 440, 106)},
                        DialogControl{K::Radio, 7039, "Never check for updates (not recommended)",
                                      CRect(20, 114, 440, 134)},
                        DialogControl{K::Static, 6768, "Internet proxy setting:", CRect(12, 168, 200, 188)},
                        DialogControl{K::Button, IDC_PROXY, "...", CRect(210, 164, 250, 190)}}});
}

// The comma operator registers the template before the base class receives IDD.
CCheckUpdatePage::CCheckUpdatePage() : CPropertyPage((RegisterTemplate(), IDD)) {
    m_caption = "Check Update";
    OnCommandId(IDC_PROXY, [] {
        CDlgInternetOption dlg(nullptr);
        dlg.DoModal();
    });
}

namespace {

// The choices the page has buttons for: 0 to 3.
constexpr int kUpdateOptions = 4;

} // namespace

bool CCheckUpdatePage::OnInitDialog() {
    const int option = CGlobalSet::Instance()->GetCheckUpdateOption();
    // A negative stored option means nothing was chosen yet: -1 becomes 1, which selects button
    // 7037. This is settled before the base class initialises the dialog.
    m_nUpdateOption = option < 0 ? 1 : option;
    return CPropertyPage::OnInitDialog();
}

void CCheckUpdatePage::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, IDC_FIRST_OPTION, m_nUpdateOption);
}

bool CCheckUpdatePage::OnApply() {
    if (m_nUpdateOption < 0 || m_nUpdateOption >= kUpdateOptions)
        return true; // no choice made: the stored one stays
    CGlobalSet::Instance()->SetCheckUpdateOption(m_nUpdateOption);
    return true;
}

void ShowUpdateOptions(CWnd* parent) {
    CPropertySheet4Font sheet("", parent);
    sheet.SetTemplateFont("MS Shell Dlg 2", 8);
    sheet.m_dwFlags |= PSH_NOAPPLYNOW;
    sheet.SetTitle("Options");
    // The sheet gets only the page's address, so the page has to live until DoModal returns.
    CCheckUpdatePage page;
    sheet.AddPage(&page);
    sheet.DoModal();
}
