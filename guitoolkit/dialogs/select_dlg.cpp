/*
 * Runs a pick list whose contents, search and result are delegated to objects the caller supplies.
 * Opening fills the list, Enter in the search box looks for a row, and OK or a double click hands
 * the list to the collector before the dialog ends. The default search and collector at the end
 * read the text of one column.
 */
#include "guitoolkit/dialogs/select_dlg.h"

#include "guitoolkit/dialogs/workspace_dialog_templates.h"

using namespace vexa::ui;

const uint32_t CSelectDlg::IDD = IDD_SELECT;

CSelectDlg::CSelectDlg(FillListIntf* fill, GetSelectedIntf* get, const std::string& caption,
                       SearchIntf* search, CWnd* parent)
    : CDialog(EnsureWorkspaceDialogTemplates(IDD_SELECT), parent), m_fill(fill), m_get(get), m_search(search),
      m_caption(caption) {}

void CSelectDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Text(dx, IDC_SELECT_SEARCH, m_searchStr);
    DDX_Control(dx, IDC_SELECT_LIST, m_list);
}

bool CSelectDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_caption);
    if (m_fill) {
        // InitList comes first so that FillList can rely on the list being set up.
        m_fill->InitList(&m_list);
        m_fill->FillList(&m_list);
    }
    return true;
}

bool CSelectDlg::PreTranslateMessage(Message& msg) {
    const MessageSource* source = msg.Payload<MessageSource>();
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && source &&
        source->controlId == IDC_SELECT_SEARCH) {
        RunSearch();
        // Reporting the key as handled keeps Enter from reaching the dialog, where it would act as
        // OK.
        return true;
    }
    return CDialog::PreTranslateMessage(msg);
}

LRESULT CSelectDlg::DefWindowProc(Message& msg) {
    if (msg.message == WM_NOTIFY)
        if (const NMHDR* hdr = msg.Payload<NMHDR>();
            hdr && hdr->idFrom == IDC_SELECT_LIST && hdr->code == NM_DBLCLK) {
            OnBnClickedOk();
            return 0;
        }
    return CDialog::DefWindowProc(msg);
}

void CSelectDlg::OnBnClickedOk() {
    // The selection is collected before the dialog ends, while the list can still be read.
    if (m_get)
        m_get->GetSelected(&m_list);
    EndDialog(IDOK);
}

void CSelectDlg::RunSearch() {
    m_searchStr = GetDlgItemText(IDC_SELECT_SEARCH);
    // The fallback lives on the stack, which is enough because the search finishes within this
    // call.
    CSimpleSearch local;
    SearchIntf* search = m_search ? m_search : &local;
    search->SetSearchStr(m_searchStr);
    search->Search(&m_list, 0);
    // Emptied whatever the outcome, ready for the next search.
    m_searchStr.clear();
    SetDlgItemText(IDC_SELECT_SEARCH, "");
}

bool CSimpleSearch::Search(CListCtrl* list, int exact) {
    if (!list)
        return false;
    for (int row = 0; row < list->GetItemCount(); ++row) {
        const std::string cell = list->GetItemText(row, m_column);
        // A search for "Port 1" also finds "Port 10" unless exact is set. An empty string is
        // contained in every cell, so a non-exact search for it takes the first row. Each search
        // starts at the top.
        if (exact ? cell == m_searchStr : cell.find(m_searchStr) != std::string::npos) {
            list->SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            list->SetFocus();
            return true;
        }
    }
    return false;
}

void CSimpleGetSelected::GetSelected(CListCtrl* list) {
    // Cleared first, so a collector used twice holds only the latest selection.
    m_selected.clear();
    if (!list)
        return;
    POSITION pos = list->GetFirstSelectedItemPosition();
    // GetNextSelectedItem moves pos on, and a null pos ends the loop.
    while (pos)
        m_selected.push_back(list->GetItemText(list->GetNextSelectedItem(pos), m_column));
}
