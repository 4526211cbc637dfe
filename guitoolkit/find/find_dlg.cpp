/*
 * Both dialogs take their grid from the parent by a cast, and their OnInitDialog answers false
 * without one. CFindDlg only collects the text and the column choice and closes with IDOK.
 * CReplaceDlg stays open and works through the grid's own search fields: PassToGrid fills them,
 * Find runs on them, and SetSearchStart places the next search.
 */
#include "guitoolkit/find/find_dlg.h"

#include "guitoolkit/grid/grid_ctrl.h"

#include <QCheckBox>

using namespace vexa::ui;

namespace {

constexpr int kFindMax = 20;

} // namespace

// ---- find ----

CFindDlg::CFindDlg(CWnd* parent) : CDialog(IDD_GRID_FIND, parent), m_grid(dynamic_cast<CGridCtrl*>(parent)) {
    if (m_grid)
        m_bOnlyCurrentColumn = m_grid->m_bFindInColumn;
}

bool CFindDlg::OnInitDialog() {
    if (!m_grid)
        return false;
    CDialog::OnInitDialog();
    // The member is filled before UpdateData(false), which copies the members into the controls.
    m_strFind = m_grid->m_strFindText;
    UpdateData(false);
    return true;
}

void CFindDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_FIND_TEXT, m_strFind);
    DDV_MaxChars(dx, m_strFind, kFindMax);
    DDX_Check(dx, IDC_FIND_ONLY_COLUMN, m_bOnlyCurrentColumn);
}

bool CFindDlg::OnCommand(uint32_t id) {
    if (id == IDC_FIND_BUTTON) {
        // Input that fails validation keeps the dialog open, and the command still counts as
        // handled.
        if (UpdateData(true))
            EndDialog(IDOK);
        return true;
    }
    return CDialog::OnCommand(id);
}

// ---- find and replace ----

CReplaceDlg::CReplaceDlg(CWnd* parent)
    : CDialog(IDD_GRID_REPLACE, parent), m_grid(dynamic_cast<CGridCtrl*>(parent)) {}

bool CReplaceDlg::OnInitDialog() {
    if (!m_grid)
        return false;
    CDialog::OnInitDialog();
    // A text set before the dialog opens wins over the grid's last search text.
    if (m_strFind.empty())
        m_strFind = m_grid->m_strFindText;
    m_grid->m_bFindInColumn = 1;
    SetSearchStart();
    UpdateData(false);
    // The check box switches the grid's column search at once.
    if (auto* box = qobject_cast<QCheckBox*>(GetControl(IDC_FIND_ONLY_COLUMN)))
        QObject::connect(box, &QCheckBox::clicked, box,
                         [this] { m_grid->m_bFindInColumn = m_grid->m_bFindInColumn == 0 ? 1 : 0; });
    return true;
}

void CReplaceDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_REPLACE_FIND_TEXT, m_strFind);
    DDX_Text(dx, IDC_REPLACE_WITH_TEXT, m_strReplace);
    DDX_Check(dx, IDC_FIND_ONLY_COLUMN, m_bOnlyCurrentColumn);
}

void CReplaceDlg::SetSearchStart() {
    const CCellID focus = m_grid->GetFocusCell();
    // A focus row of 4 gives a start at row 5; a negative row, as without a focus cell, counts as
    // 0 and gives row 1.
    m_grid->m_nFindRow = std::max(focus.row, 0) + 1;
    m_grid->m_nFindCol = std::max(focus.col, 0);
}

bool CReplaceDlg::PassToGrid() {
    if (!UpdateData(true))
        return false;
    m_grid->m_strFindText = m_strFind;
    // The click handler only flips the grid's flag; here the state of the check box itself is
    // written before each search.
    m_grid->m_bFindInColumn = m_bOnlyCurrentColumn ? 1 : 0;
    return true;
}

bool CReplaceDlg::OnCommand(uint32_t id) {
    if (!m_grid || (id != IDC_FIND_BUTTON && id != IDC_REPLACE_BUTTON))
        return CDialog::OnCommand(id);
    if (!PassToGrid())
        return true;
    // Both buttons search first, so Replace changes the cell this search finds. A negative row or
    // column means there is nothing to replace.
    const CCellID cell = m_grid->Find();
    if (id == IDC_REPLACE_BUTTON && cell.row >= 0 && cell.col >= 0) {
        m_grid->ReplaceCellText(cell.row, cell.col, m_strFind, m_strReplace);
        m_grid->RedrawCell(cell.row, cell.col);
    }
    SetSearchStart();
    return true;
}
