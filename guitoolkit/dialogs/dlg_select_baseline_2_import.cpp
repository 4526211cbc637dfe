/*
 * Shows a root folder above a three-column list and keeps the item data of the row selected when
 * OK is pressed, so the caller reads it after the dialog has ended.
 */
#include "guitoolkit/dialogs/dlg_select_baseline_2_import.h"

#include "guitoolkit/dialogs/workspace_dialog_templates.h"

using namespace vexa::ui;

CDlgSelectBaseline2Import::CDlgSelectBaseline2Import(CWnd* parent, const char* rootFolder)
    : CDialog(EnsureWorkspaceDialogTemplates(IDD_IMPORT_WORKSPACE), parent),
      m_rootFolder(rootFolder ? rootFolder : "") {}

void CDlgSelectBaseline2Import::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, IDC_WORKSPACE_LIST, m_list);
}

bool CDlgSelectBaseline2Import::OnInitDialog() {
    CDialog::OnInitDialog();
    // One trailing separator is dropped for display, so "/share/" shows as "/share". The size test
    // keeps a bare "/" from becoming empty.
    if (m_rootFolder.size() > 1 && (m_rootFolder.back() == '/' || m_rootFolder.back() == '\\'))
        m_rootFolder.pop_back();
    SetDlgItemText(IDC_WORKSPACE_ROOT, m_rootFolder);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    m_list.InsertColumn(1, "ID", LVCFMT_LEFT, 60);
    m_list.InsertColumn(2, "Description", LVCFMT_LEFT, 200);
    FillList();
    return true;
}

void CDlgSelectBaseline2Import::FillList() {
    if (m_rootFolder.find_first_not_of(" \t") == std::string::npos)
        return;
    // No rule yet turns an entry of the root folder into a row (name, id, description, item data), so
    // nothing is listed.
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
}

void CDlgSelectBaseline2Import::OnOK() {
    // A null position means no row is selected. The result then keeps its initial 0 and the dialog
    // still ends with IDOK.
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos)
        m_selectedData = m_list.GetItemData(m_list.GetNextSelectedItem(pos));
    EndDialog(IDOK);
}
