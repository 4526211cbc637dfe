/*
 * Adds check-box rules, sorting and in-place cell editing to a report list. ReportMouseHook takes
 * mouse events from the tree's viewport, commits an open edit on a press, lets the list handle the
 * event, and then compares the check state before and after to decide between MonitorCheck's
 * reaction and StartEdit. One edit control serves all cells; m_editRow and m_editCol name its cell
 * and are -1 when no edit is open. PreTranslateMessage moves or closes the edit from the keyboard,
 * and EndEdit is where text goes back into the list and the parent is told.
 */
#include "guitoolkit/lists/report_ctrl.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/wnd/control_first_filter.h"
#include "platform/ui/wnd/input_state.h"

#include <QMouseEvent>
#include <QTreeWidget>

using namespace vexa::ui;

namespace {

constexpr uint32_t kEditCenter = 0x0001;
constexpr uint32_t kEditRight = 0x0002;
constexpr uint32_t kEditNoHideSel = 0x0100;

} // namespace

// Runs the report's click rules around the list's own handling of a mouse button: the check monitor after
// every press, double click and release (the box toggles when the button comes up), and the second-click
// edit after a left press or double click.
class ReportMouseHook : public vexa::ui::ControlFirstFilter {
public:
    explicit ReportMouseHook(CReportCtrl* list) : m_list(list) {}

    bool eventFilter(QObject* obj, QEvent* ev) override {
        const QEvent::Type type = ev->type();
        // Events already on their way to the list pass through, or the filter would catch its own
        // delivery again.
        if (Delivering() || (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
                         type != QEvent::MouseButtonRelease))
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        const bool left = me->button() == Qt::LeftButton;
        const uint32_t message = MessageOf(type, me->button());
        if (message == 0)
            return false;
        NoteModifiers(me->modifiers());
        LVHITTESTINFO hit;
        // The event position is relative to the viewport, while the hit test is given a point
        // relative to the whole tree.
        const QPoint at = static_cast<QWidget*>(obj)->mapTo(m_list->Tree(), me->position().toPoint());
        hit.pt = CPoint(at.x(), at.y());
        m_list->SubItemHitTest(&hit);
        const int row = hit.iItem;
        // Check and edit state are read before EndEdit and the delivery, because both can change
        // them.
        const bool checkedBefore = m_list->GetCheck(row);
        const bool editWasVisible = m_list->IsEditVisible();
        const bool down = type != QEvent::MouseButtonRelease;
        if (down)
            m_list->EndEdit(true);
        // The row must be selected and focused before the list sees the press, since the press
        // itself may select it. The first click thus only selects a row and the next one can open
        // the edit.
        const bool wasCurrent =
            left && down && row >= 0 &&
            m_list->GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED);
        if (!DeliverToControl(obj, ev, m_list))
            return true;
        const bool reacted = m_list->MonitorCheck(row, checkedBefore, m_list->GetCheck(row), message);
        // No edit starts if the click changed a check box or if an edit was open when the button
        // went down.
        if (left && down && m_list->m_editable && !reacted && !editWasVisible && wasCurrent)
            m_list->StartEdit(row, hit.iSubItem);
        // The list has already had the event, so it is stopped here to keep it from being handled
        // twice.
        return true;
    }

private:
    // Down, up and double click are consecutive message numbers for each button: a left double
    // click is 0x201 + 2 = 0x203, WM_LBUTTONDBLCLK. Other buttons give 0, which makes the filter
    // leave the event alone.
    static uint32_t MessageOf(QEvent::Type type, Qt::MouseButton button) {
        const int kind = type == QEvent::MouseButtonPress ? 0 : (type == QEvent::MouseButtonRelease ? 1 : 2);
        switch (button) {
        case Qt::LeftButton:
            return WM_LBUTTONDOWN + static_cast<uint32_t>(kind);
        case Qt::RightButton:
            return WM_RBUTTONDOWN + static_cast<uint32_t>(kind);
        case Qt::MiddleButton:
            return WM_MBUTTONDOWN + static_cast<uint32_t>(kind);
        default:
            return 0;
        }
    }

    CReportCtrl* m_list;
};

// Only the edit object is made here; its window is created by the first StartEdit.
CReportCtrl::CReportCtrl() : m_edit(std::make_unique<CEdit>()) {}

CReportCtrl::~CReportCtrl() = default;

void CReportCtrl::OnWindowReady() {
    // The viewport becomes the hook's parent and deletes it, so the list keeps no pointer to it.
    auto* hook = new ReportMouseHook(this);
    hook->setParent(Tree()->viewport());
    Tree()->viewport()->installEventFilter(hook);
}

CImageList* CReportCtrl::SetImageList(CImageList* list) {
    return CListCtrl::SetImageList(list, LVSIL_SMALL);
}

// Builds the images in m_imageList, which must live as long as the list uses them because its
// address is handed on. A bitmap that is not found leaves an empty image list in place.
CImageList* CReportCtrl::SetImageList(uint32_t bitmapId, COLORREF mask) {
    m_imageList = CImageList();
    m_imageList.Create(16, 16, 0, 0, 4);
    const QPixmap strip = Resources::Instance().LoadBitmap(bitmapId);
    if (!strip.isNull())
        m_imageList.Add(strip.toImage(), mask);
    return CListCtrl::SetImageList(&m_imageList, LVSIL_SMALL);
}

// ---- check monitor ----

bool CReportCtrl::MonitorCheck(int row, bool before, bool after, uint32_t mouseMessage) {
    // False tells the mouse hook that no check box changed, so the click may still open an edit. A
    // click outside the rows arrives with row -1.
    if (row < 0 || row >= CListCtrl::GetItemCount() || m_checkboxStyle == CHECKBOX_NONE || before == after)
        return false;
    // The other rows are cleared only when this one becomes checked; unchecking it is allowed and
    // leaves no row checked.
    if (m_checkboxStyle == CHECKBOX_SINGLE && after) {
        for (int r = 0; r < CListCtrl::GetItemCount(); ++r)
            if (r != row && GetCheck(r))
                CListCtrl::SetCheck(r, false);
        CListCtrl::SetCheck(row, true);
    }
    // The list has already toggled the box, so the old state is written back. The parent is not
    // told, but true still keeps an edit from opening.
    if (m_checkboxStyle == CHECKBOX_READONLY) {
        CListCtrl::SetCheck(row, before);
        return true;
    }
    SetAllItemStates(LIST_STATE_SELECTED, LIST_STATE_UNSELECTED);
    SetItemStates(row, LIST_STATE_SELECTED | LIST_STATE_FOCUSED);
    SendToParent(WM_REPORTLIST_CHECK, static_cast<WPARAM>(row), static_cast<LPARAM>(mouseMessage));
    return true;
}

// ---- sorting: quicksort with Hoare partition; rows that compare equal may change order ----

void CReportCtrl::SortBlock(std::vector<int>& rows) {
    // An empty vector must not reach QuickSort, which reads a pivot at once.
    if (rows.size() > 1)
        QuickSort(rows, 0, static_cast<int>(rows.size()) - 1);
}

void CReportCtrl::QuickSort(std::vector<int>& rows, int low, int high) {
    // The pivot is copied as a row number because swaps may move it. Rows that compare as 3, 1, 2
    // have pivot 1: the first pass swaps 3 and 1, giving 1, 3, 2, and the call for the last two
    // entries finishes with 1, 2, 3.
    const int pivot = rows[static_cast<size_t>((low + high) / 2)];
    int i = low;
    int j = high;
    auto at = [&rows](int k) { return rows[static_cast<size_t>(k)]; };
    while (i <= j) {
        // Descending order swaps the two tests. Both scans stop at rows equal to the pivot, which
        // keeps them inside the range as long as Compare orders rows consistently.
        if (m_sortAscending) {
            while (Compare(at(i), pivot) < 0)
                ++i;
            while (Compare(at(j), pivot) > 0)
                --j;
        } else {
            while (Compare(at(i), pivot) > 0)
                ++i;
            while (Compare(at(j), pivot) < 0)
                --j;
        }
        if (i <= j) {
            if (i != j)
                std::swap(rows[static_cast<size_t>(i)], rows[static_cast<size_t>(j)]);
            // Both indexes move even when they met on one row; otherwise the loop would not end.
            ++i;
            --j;
        }
    }
    // The indexes have crossed, so the parts low to j and i to high do not overlap, and a row left
    // between them is already in place.
    if (low < j)
        QuickSort(rows, low, j);
    if (i < high)
        QuickSort(rows, i, high);
}

// ---- editing ----

void CReportCtrl::SetEditable(bool on) {
    // The edit must end while m_editable is still true, because IsEditVisible tests that flag and
    // EndEdit would otherwise drop the text.
    if (!on)
        EndEdit(true);
    m_editable = on;
}

bool CReportCtrl::IsEditVisible() const {
    // The answer comes from the remembered cell, not from the window. The bounds are checked again
    // because rows or columns may have gone since the edit began.
    return m_editable && m_editRow >= 0 && m_editRow < CListCtrl::GetItemCount() && m_editCol >= 0 &&
           m_editCol < GetColumnCount();
}

bool CReportCtrl::StartEdit(int row, int col) {
    if (!m_editable || row < 0 || row >= CListCtrl::GetItemCount() || col < 0 || col >= GetColumnCount())
        return false;
    // The cell is already being edited, so the text typed so far is kept.
    if (row == m_editRow && col == m_editCol)
        return true;
    EndEdit(true);
    m_editRow = row;
    m_editCol = col;
    SetAllItemStates(LIST_STATE_SELECTED, LIST_STATE_UNSELECTED);
    SetItemStates(row, LIST_STATE_SELECTED | LIST_STATE_FOCUSED);
    const int format = GetColumnFormat(col) & LVCFMT_JUSTIFYMASK;
    const int align = format == LVCFMT_CENTER ? 1 : (format == LVCFMT_RIGHT ? 2 : 0);
    // Alignment is given as a creation style, so a column aligned differently from the last one
    // needs a new edit window.
    if (align != m_editAlign && m_edit->IsWindow())
        m_edit->DestroyWindow();
    m_editAlign = align;
    if (!m_edit->IsWindow()) {
        const uint32_t style = (align == 1 ? kEditCenter : (align == 2 ? kEditRight : 0)) | WS_CHILD |
                               WS_BORDER | ES_AUTOHSCROLL | kEditNoHideSel;
        // The one-pixel size is temporary, as MoveWindow sets the real one below. On failure the
        // cell is forgotten again, so that no edit counts as open.
        if (!m_edit->Create(style, CRect(0, 0, 1, 1), this, 0)) {
            m_editRow = m_editCol = -1;
            return false;
        }
    }
    m_edit->UseParentFont();
    CRect rc;
    GetSubItemRect(row, col, LVIR_LABEL, rc);
    // In columns after the first, a cell with an image keeps 16 pixels free for it.
    if (col > 0 && GetImageList() && GetItemImage(row, col) >= 0)
        rc.left += 16;
    m_edit->MoveWindow(rc);
    m_edit->SetWindowText(GetItemText(row, col));
    m_edit->ShowWindow(SW_SHOW);
    m_edit->SetSel(0, -1);
    m_edit->SetFocus();
    return true;
}

bool CReportCtrl::EndEdit(bool commit) {
    if (!IsEditVisible()) {
        m_editRow = m_editCol = -1;
        return false;
    }
    const int row = m_editRow;
    const int col = m_editCol;
    // The cell is forgotten before the parent hears of the change, so a call to EndEdit from its
    // handler finds no open edit and cannot commit twice.
    m_editRow = m_editCol = -1;
    const std::string text = m_edit->GetWindowText();
    const bool changed = commit && text != GetItemText(row, col);
    if (changed) {
        CListCtrl::SetItemText(row, col, text);
        // The new text may break the sorted order, so the marker no longer holds.
        ClearSortMarker();
        SendToParent(WM_REPORTLIST_EDIT, static_cast<WPARAM>(row), static_cast<LPARAM>(col));
    }
    if (m_edit->IsWindow())
        m_edit->ShowWindow(SW_HIDE);
    return changed;
}

bool CReportCtrl::PreTranslateMessage(Message& msg) {
    if (msg.message != WM_KEYDOWN)
        return CReportListBase::PreTranslateMessage(msg);
    const auto key = static_cast<uint32_t>(msg.wParam);
    if (!IsEditVisible())
        return key == VK_SPACE; // the keyboard never toggles a check box
    // EndEdit resets the members, so the cell is saved first to work out the next one.
    const int row = m_editRow;
    const int col = m_editCol;
    switch (key) {
    case VK_TAB:
        EndEdit(true);
        // Tab stays in the row and wraps: with three columns, column 2 is followed by column 0.
        StartEdit(row, col + 1 < GetColumnCount() ? col + 1 : 0);
        return true;
    case VK_RETURN:
        EndEdit(true);
        return true;
    case VK_ESCAPE:
        EndEdit(false);
        return true;
    case VK_UP:
        // In the first row the edit stays open and the key goes on to normal handling; Down does
        // the same in the last row.
        if (row == 0)
            return false;
        EndEdit(true);
        StartEdit(row - 1, col);
        EnsureVisible(row - 1, false);
        return true;
    case VK_DOWN:
        if (row + 1 >= CListCtrl::GetItemCount())
            return false;
        EndEdit(true);
        StartEdit(row + 1, col);
        EnsureVisible(row + 1, false);
        return true;
    default:
        return false;
    }
}
