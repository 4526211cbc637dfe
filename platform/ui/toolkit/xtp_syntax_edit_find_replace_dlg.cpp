/*
 * Moves the search settings between the dialog's controls and its fields and turns button presses
 * into calls on the editor last given to ShowDialog. DoDataExchange is the one mapping for both
 * directions: UpdateData(true) reads the controls, UpdateData(false) fills them. The search itself
 * works from the fields alone, so a handler has to read the controls first. The editor is held as
 * a plain pointer and has to live as long as the dialog may use it.
 */
#include "platform/ui/toolkit/xtp_syntax_edit_find_replace_dlg.h"

#include "platform/ui/toolkit/xtp_syntax_edit_ctrl.h"

#include <QString>
#include <QWidget>

namespace vexa::ui {

namespace {
// Labels nobody addresses.
constexpr uint32_t kNoId = 0xFFFF;
} // namespace

CXTPSyntaxEditFindReplaceDlg::CXTPSyntaxEditFindReplaceDlg(CWnd* parent) : CDialog(0, parent) {
    using K = DialogControlKind;
    AddControl({K::Static, kNoId, "Fi&nd what:", CRect(8, 12, 90, 30)});
    AddControl({K::Edit, IDC_FR_FIND_TEXT, "", CRect(92, 10, 300, 32)});
    AddControl({K::Static, kNoId, "Re&place with:", CRect(8, 42, 90, 60)});
    AddControl({K::Edit, IDC_FR_REPLACE_TEXT, "", CRect(92, 40, 300, 62)});
    AddControl({K::CheckBox, IDC_FR_MATCH_WORD, "Match &whole word only", CRect(8, 76, 200, 96)});
    AddControl({K::CheckBox, IDC_FR_MATCH_CASE, "Match &case", CRect(8, 100, 200, 120)});
    // Up comes directly before Down because DDX_Radio stores the position within the group: 0 for
    // Up, 1 for Down.
    AddControl({K::Radio, IDC_FR_UP, "&Up", CRect(210, 76, 260, 96)});
    AddControl({K::Radio, IDC_FR_DOWN, "&Down", CRect(210, 100, 270, 120)});
    AddControl({K::DefButton, IDC_FR_FIND_NEXT, "&Find Next", CRect(312, 10, 400, 34)});
    AddControl({K::Button, IDC_FR_REPLACE, "&Replace", CRect(312, 40, 400, 64)});
    AddControl({K::Button, IDC_FR_REPLACE_ALL, "Replace &All", CRect(312, 70, 400, 94)});
    AddControl({K::Button, static_cast<uint32_t>(IDCANCEL), "Cancel", CRect(312, 100, 400, 124)});
    OnCommandId(IDC_FR_FIND_NEXT, [this] {
        // FindNext does not read the controls itself, while Replace and ReplaceAll do.
        UpdateData(true);
        FindNext();
    });
    OnCommandId(IDC_FR_REPLACE, [this] { Replace(); });
    OnCommandId(IDC_FR_REPLACE_ALL, [this] { ReplaceAll(); });
}

void CXTPSyntaxEditFindReplaceDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FR_FIND_TEXT, m_csFindText);
    DDX_Text(dx, IDC_FR_REPLACE_TEXT, m_csReplaceText);
    DDX_Check(dx, IDC_FR_MATCH_WORD, m_bMatchWholeWord);
    DDX_Check(dx, IDC_FR_MATCH_CASE, m_bMatchCase);
    DDX_Radio(dx, IDC_FR_UP, m_nSearchDirection);
}

bool CXTPSyntaxEditFindReplaceDlg::ShowDialog(CXTPSyntaxEditCtrl* edit, bool replace) {
    m_edit = edit;
    m_replace = replace;
    if (!IsWindow() && !CreateModeless())
        return false;
    SetWindowText(replace ? "Replace" : "Find");
    for (uint32_t id : {IDC_FR_REPLACE_TEXT, IDC_FR_REPLACE, IDC_FR_REPLACE_ALL})
        if (QWidget* w = GetControl(id))
            w->setVisible(replace);
    // Text typed since the last UpdateData(true) is overwritten here by the stored fields.
    UpdateData(false);
    ShowWindow(SW_SHOW);
    return true;
}

bool CXTPSyntaxEditFindReplaceDlg::FindNext() {
    if (!m_edit || m_csFindText.empty())
        return false;
    const bool down = m_nSearchDirection != 0;
    // The second search runs only when the first finds nothing; going down, it starts again at the
    // first row.
    return m_edit->Find(m_csFindText, m_bMatchWholeWord != 0, m_bMatchCase != 0, down) ||
           m_edit->FindFromEdge(m_csFindText, m_bMatchWholeWord != 0, m_bMatchCase != 0, down);
}

void CXTPSyntaxEditFindReplaceDlg::Replace() {
    UpdateData(true);
    if (!m_edit)
        return;
    // The hit found last is replaced; then the next one is selected.
    const std::string selected = m_edit->GetSelectionText();
    const bool same = m_bMatchCase ? selected == m_csFindText
                                   : QString::fromStdString(selected).compare(
                                         QString::fromStdString(m_csFindText), Qt::CaseInsensitive) == 0;
    // With match case off, a selected "Foo" equals "foo" and is replaced; with it on, the
    // selection stays and only the search moves on.
    if (!selected.empty() && same)
        m_edit->ReplaceSel(m_csReplaceText);
    FindNext();
}

void CXTPSyntaxEditFindReplaceDlg::ReplaceAll() {
    UpdateData(true);
    if (m_edit)
        m_edit->ReplaceAll(m_csFindText, m_csReplaceText, m_bMatchWholeWord != 0, m_bMatchCase != 0);
}

} // namespace vexa::ui
