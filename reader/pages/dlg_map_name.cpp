/*
 * Runs the dialog that asks for a page's new name. The template is built in code, the edit field
 * starts with the current name, and OK closes the dialog only once the typed name passes both the
 * name check and the check for files on disk.
 */
#include "reader/pages/dlg_map_name.h"

#include "graphics/map/page_document.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/message_box.h"
#include "reader/pages/page_names.h"

using namespace vexa::ui;

void CDlgMapName::RegisterTemplate() {
    Resources& res = Resources::Instance();
    // Later dialogs find the template already registered and leave it alone.
    if (res.FindDialog(IDD))
        return;
    using K = DialogControlKind;
    res.AddDialog(IDD, DialogTemplate{"Map",
                                      true,
                                      CSize(300, 110),
                                      {DialogControl{K::Static, 0, "Page Name:", CRect(12, 14, 90, 32)},
                                       DialogControl{K::Edit, IDC_NAME, "", CRect(96, 12, 288, 34)},
                                       DialogControl{K::DefButton, IDOK, "OK", CRect(116, 72, 196, 96)},
                                       DialogControl{K::Button, IDCANCEL, "Cancel", CRect(208, 72, 288, 96)}}});
}

// The comma expression registers the template before the base class receives its id.
CDlgMapName::CDlgMapName(CNetMap* map, INetMapMediator* host, const std::string& name, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_pNetMap(map), m_pHost(host), m_name(name) {}

bool CDlgMapName::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText("Rename Page");
    LimitText(IDC_NAME, kMaxNameLength);
    SetDlgItemText(IDC_NAME, m_name);
    return true;
}

void CDlgMapName::OnOK() {
    if (!IsWindow())
        return;
    // m_name takes the typed text even when it is refused, so the next attempt is compared with
    // that text: after a refused "B", the reference is "B". GetName() is therefore the accepted
    // name only after IDOK.
    m_reference = m_name;
    m_name = GetDlgItemText(IDC_NAME);
    std::vector<std::string> names;
    if (m_pHost) {
        std::vector<CNetMap*> maps;
        m_pHost->GetAllMaps(maps);
        for (CNetMap* map : maps)
            names.push_back(PageDocument(*map).GetName());
    }
    std::string refusal = vexa::reader::CheckPageName(m_name, m_reference, names);
    // A file beside the page that is no page of the package holds its name as well.
    if (refusal.empty() && m_pNetMap &&
        vexa::reader::PageFileTaken(PageDocument(*m_pNetMap).GetFullName(), m_name))
        refusal = vexa::reader::kPageNameTaken;
    if (refusal.empty()) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(refusal, MB_OK | MB_ICONSTOP);
    SelectAllText(IDC_NAME);
    if (CWnd* edit = GetDlgItem(IDC_NAME))
        edit->SetFocus();
}
