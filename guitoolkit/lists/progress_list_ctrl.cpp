/*
 * Keeps one child progress bar per row by reacting to the list's own notices: an inserted row gets
 * a bar, a deleted row takes its bar along, and a finished column drag repositions the bars. The
 * bars are held in m_bars, where the index is the row, so deleting a row shifts the later bars
 * down by one. Ids come from a running counter and do not change when the index does.
 */
#include "guitoolkit/lists/progress_list_ctrl.h"

using namespace vexa::ui;

namespace {

constexpr uint32_t kCreatedCode = 16;

} // namespace

CProgressListCtrl::CProgressListCtrl() = default;

CProgressListCtrl::~CProgressListCtrl() = default;

CProgressCtrl* CProgressListCtrl::GetProgressCtrlByItem(int row) const {
    return row >= 0 && row < static_cast<int>(m_bars.size()) ? m_bars[static_cast<size_t>(row)].get()
                                                             : nullptr;
}

// The id stays with a bar for life, so it still finds the bar after rows above it have gone, when
// its row number has changed.
CProgressCtrl* CProgressListCtrl::GetProgressCtrlByID(uint32_t id) const {
    for (const auto& bar : m_bars)
        if (bar->GetDlgCtrlID() == id)
            return bar.get();
    return nullptr;
}

bool CProgressListCtrl::OnChildNotify(Message& notice, LRESULT* result) {
    if (notice.message != WM_NOTIFY)
        return false;
    if (const auto* nm = notice.Payload<NMLISTVIEW>()) {
        if (nm->hdr.code == LVN_INSERTITEM) {
            // Without a bar column the notice still counts as handled, but no bar is made.
            if (m_column >= 0)
                OnRowInserted(nm->iItem);
            *result = 0;
            return true;
        }
        if (nm->hdr.code == LVN_DELETEITEM) {
            OnRowDeleting(nm->iItem);
            *result = 0;
            return true;
        }
    }
    if (const auto* nh = notice.Payload<NMHEADER>(); nh && nh->hdr.code == HDN_ENDTRACK) {
        // Dragging the bar column changes the bars' width; dragging the column just before it
        // moves them. With bars in column 2, these are columns 2 and 1.
        if (m_column >= 0 && (nh->iItem == m_column || nh->iItem == m_column - 1))
            OnColumnTracked(nh->iItem);
        *result = 0;
        return true;
    }
    return false;
}

void CProgressListCtrl::OnRowInserted(int row) {
    CRect rc;
    GetSubItemRect(row, m_column, LVIR_LABEL, rc);
    auto bar = std::make_unique<CProgressCtrl>();
    // The counter advances only after a successful creation, so a failed one does not use up an
    // id.
    const uint32_t id = m_nextId;
    if (!bar->Create(WS_CHILD | WS_VISIBLE | PBS_SMOOTH, rc, this, id))
        return;
    CProgressCtrl* made = bar.get();
    m_bars.push_back(std::move(bar));
    // The bar is already stored, so the parent can look it up while handling this message. The id
    // fills the low word and the code the high word: id 100 with code 16 gives 0x00100064.
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, static_cast<WPARAM>((id & 0xFFFF) | (kCreatedCode << 16)),
                            static_cast<LPARAM>(made->GetSafeHwnd()));
    ++m_nextId;
}

void CProgressListCtrl::OnRowDeleting(int row) {
    if (row < 0 || row >= static_cast<int>(m_bars.size()) || !m_bars[static_cast<size_t>(row)]->IsWindow())
        return;
    // The window goes before its owning object is erased. Erasing index 1 of three bars makes the
    // former bar 2 the new bar 1.
    m_bars[static_cast<size_t>(row)]->DestroyWindow();
    m_bars.erase(m_bars.begin() + row);
    // The row is still there, so the cell of row k now is where row k + 1 (the owner of bar k) will stand.
    for (size_t k = static_cast<size_t>(row); k < m_bars.size(); ++k) {
        CRect rc;
        if (GetSubItemRect(static_cast<int>(k), m_column, LVIR_LABEL, rc))
            m_bars[k]->MoveWindow(rc);
    }
}

void CProgressListCtrl::OnColumnTracked(int col) {
    const CRect header = GetHeaderItemRect(col);
    for (const auto& bar : m_bars) {
        if (!bar->IsWindow())
            continue;
        // The bar's present rectangle is brought into client coordinates so that its top and
        // bottom are kept while left and right are replaced.
        CRect rc = bar->GetWindowRect();
        ScreenToClient(rc);
        if (col == m_column) {
            rc.left = header.left;
            rc.right = header.right;
        } else {
            // The width is saved before left changes: a bar 100 wide next to a header ending at
            // 150 goes to 150 through 250.
            const int width = rc.Width();
            rc.left = header.right;
            rc.right = rc.left + width;
        }
        bar->MoveWindow(rc);
    }
    Invalidate();
    UpdateWindow();
}
