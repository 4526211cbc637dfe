/*
 * Asks for a map note's title and stays open until the name is accepted or the dialog is
 * cancelled. The caller sets a starting name before running it; OnInitDialog shows that name and
 * OnOK checks the typed one. The callback decides whether a title is taken, so this code needs no
 * knowledge of map pages.
 */
#include "mapviewer/notes/dlg_map_note_name.h"

#include "core/text/stl_helper.h"
#include "platform/ui/app/resources.h"

#include <QString>

#include <algorithm>
#include <utility>

using namespace vexa::ui;

void CDlgMapNoteName::RegisterTemplate() {
    Resources& res = Resources::Instance();
    if (res.FindDialog(IDD))
        return;
    using K = DialogControlKind;
    res.AddDialog(IDD,
                  DialogTemplate{"",
                                 true,
                                 CSize(300, 110),
                                 {DialogControl{K::Static, 0, "Enter Name:", CRect(12, 12, 288, 30)},
                                  DialogControl{K::Edit, IDC_NAME, "", CRect(12, 34, 288, 56)},
                                  DialogControl{K::DefButton, IDOK, "OK", CRect(116, 72, 196, 96)},
                                  DialogControl{K::Button, IDCANCEL, "Cancel", CRect(208, 72, 288, 96)}}});
}

CDlgMapNoteName::CDlgMapNoteName(TitleTaken titleTaken, int mode, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_titleTaken(std::move(titleTaken)), m_mode(mode) {}

bool CDlgMapNoteName::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_mode == 0 ? "New Map Note" : "Rename Map Note");
    // The limit is for typing: a longer name read from a page is shown whole, so OK on it is no rename.
    LimitText(IDC_NAME, std::max<int>(kMaxNameLength, QString::fromStdString(m_name).size()));
    SetDlgItemText(IDC_NAME, m_name);
    return true;
}

void CDlgMapNoteName::OnOK() {
    if (!IsWindow())
        return;
    // m_name is overwritten even when the new name is then refused, so callers should read GetName
    // only after the dialog ended with IDOK.
    m_previous = m_name;
    m_name = StlHelper::trump(GetDlgItemText(IDC_NAME));
    const char* refusal = nullptr;
    // The first failing test picks the message. Unchanged comes before taken, because a note's own
    // title is normally in the page's list and would otherwise be reported as existing.
    if (m_name.empty())
        refusal = "The name of map note can not be empty.";
    else if (m_mode == 1 && m_name == m_previous)
        refusal = "Please change the name of map note.";
    else if (m_titleTaken && m_titleTaken(m_name))
        refusal = "The name of map note exist, please enter an other name.";
    if (!refusal) {
        EndDialog(IDOK);
        return;
    }
    AfxMessageBox(refusal, MB_OK | MB_ICONSTOP);
    SelectAllText(IDC_NAME);
}
