/*
 * Adds typed column sorting, Shift-click check ranges, column width limits and a keyword search to
 * a list. A header click reaches OnChildNotify and then SortColumn, where a temporary sorter swaps
 * the rows' item data for record numbers, sorts, and puts the data back when it is destroyed. The
 * search keeps its keyword and last hit between calls, so repeated calls step through the matches.
 * Check clicks share m_checkAnchor, the row from which the next range starts.
 */
#include "guitoolkit/lists/list_ctrl_ext.h"

#include "core/text/utf8.h"
#include "guitoolkit/lists/list_compare.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>

#include <cstdlib>

using namespace vexa::ui;

namespace {

constexpr uint32_t kVkF3 = 0x72;
constexpr int kMinWidth = 39;
constexpr size_t kKeywordMax = 64;
constexpr size_t kDialogKeywordMax = 63;

// Reads the field from a CEdit, a plain QLineEdit or the window text, in that order, and gives ""
// when it is missing. FindByText and ResetFind both use the shortened result, so an overlong entry
// does not look changed when they compare it.
std::string DialogText(CWnd* dialog, uint32_t editId) {
    CWnd* item = dialog ? dialog->GetDlgItem(editId) : nullptr;
    if (!item)
        return {};
    std::string text;
    if (auto* edit = dynamic_cast<CEdit*>(item))
        text = edit->GetWindowText();
    else if (auto* line = qobject_cast<QLineEdit*>(item->GetWidget()))
        text = line->text().toStdString();
    else
        text = item->GetWindowText();
    return std::string(vexa::text::Utf8Prefix(text, kDialogKeywordMax));
}

// A null dialog or a missing button is ignored, which lets FindByText call this for an F3 search
// that has no dialog.
void SetButtonText(CWnd* dialog, uint32_t buttonId, const char* text) {
    CWnd* item = dialog ? dialog->GetDlgItem(buttonId) : nullptr;
    if (!item)
        return;
    if (auto* button = qobject_cast<QAbstractButton*>(item->GetWidget()))
        button->setText(QString::fromUtf8(text));
    else
        item->SetWindowText(text);
}

} // namespace

// ---- the sorter ----

CListCtrlExtSort::CListCtrlExtSort(CListCtrl* list, int column, tagListCtrlSortType type)
    : m_type(type), m_list(list) {
    if (!m_list || m_type == LISTSORT_NONE)
        return;
    const int rows = m_list->GetItemCount();
    // The sort callback receives only the item data of two rows, so that data is replaced by the
    // record's number from 1 up: row 0 gets key 1, row 1 key 2. The caller's value waits in
    // rec.data, and until the sorter is destroyed GetItemData returns keys.
    for (int r = 0; r < rows; ++r) {
        Record rec;
        rec.data = m_list->GetItemData(r);
        rec.text = m_list->GetItemText(r, column);
        // atoll reads the leading number and ignores the rest: "12 KB" gives 12 and "abc" gives 0.
        rec.number = std::atoll(rec.text.c_str());
        rec.date = listcompare::ParseDate(rec.text);
        m_records.push_back(std::move(rec));
        m_list->SetItemData(r, static_cast<uint32_t>(r + 1));
    }
}

CListCtrlExtSort::~CListCtrlExtSort() {
    if (!m_list || m_type == LISTSORT_NONE)
        return;
    // The keys have moved with their rows, so looking up the key gives back the right value
    // wherever the row now stands.
    for (int r = 0; r < m_list->GetItemCount(); ++r)
        if (const Record* rec = RecordOf(m_list->GetItemData(r)))
            m_list->SetItemData(r, rec->data);
    m_list = nullptr;
}

// Key 1 is m_records[0]; key 0 and keys past the end give null, which the comparisons treat as
// equal.
const CListCtrlExtSort::Record* CListCtrlExtSort::RecordOf(uint32_t key) const {
    return key >= 1 && key <= m_records.size() ? &m_records[key - 1] : nullptr;
}

void CListCtrlExtSort::SortItems(bool ascending) {
    if (!m_list || m_type == LISTSORT_NONE)
        return;
    const tagListCtrlSortType type = m_type;
    m_list->SortItems([this, type, ascending](uint32_t a, uint32_t b) {
        const Record* ra = RecordOf(a);
        const Record* rb = RecordOf(b);
        if (type == LISTSORT_NUMBER)
            return CompareNumber(ra, rb, ascending);
        if (type == LISTSORT_DATE)
            return CompareDate(ra, rb, ascending);
        // A type that is neither number nor date sorts as text.
        return CompareText(ra, rb, ascending);
    });
}

int CListCtrlExtSort::CompareText(const Record* a, const Record* b, bool ascending) {
    if (!a || !b)
        return 0;
    const int c = listcompare::CompareNoCase(a->text, b->text);
    return ascending ? c : -c;
}

int CListCtrlExtSort::CompareNumber(const Record* a, const Record* b, bool ascending) {
    if (!a || !b)
        return 0;
    return ascending ? (a->number > b->number ? 1 : 0) : (a->number < b->number ? 1 : 0);
}

int CListCtrlExtSort::CompareDate(const Record* a, const Record* b, bool ascending) {
    if (!a || !b || a->date.GetStatus() != COleDateTime::valid || b->date.GetStatus() != COleDateTime::valid)
        return 0;
    return ascending ? (b->date < a->date ? 1 : 0) : (a->date < b->date ? 1 : 0);
}

// ---- the list ----

CListCtrlExt::CListCtrlExt() {
    OnMessage(WM_CREATE, [this](Message&) {
        SetHeaderButtons(true);
        return LRESULT(0);
    });
    OnMessage(WM_KEYDOWN, [this](Message& m) {
        // The list handles the key first, which may close the window; hence the IsWindow test
        // before searching.
        const LRESULT result = DefWindowProc(m);
        if (m.wParam == kVkF3 && IsWindow())
            FindByText(nullptr, 0, 0);
        return result;
    });
}

void CListCtrlExt::SetColType(int col, tagListCtrlSortType type) {
    if (col >= 0 && col < 31)
        m_types[static_cast<size_t>(col)] = type;
}

// A column outside 0 to 31 counts as text.
tagListCtrlSortType CListCtrlExt::GetColType(int col) const {
    return col >= 0 && col < 32 ? m_types[static_cast<size_t>(col)] : LISTSORT_TEXT;
}

void CListCtrlExt::Checkall() {
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
        for (int r = 0; r < GetItemCount(); ++r)
            SetCheck(r, true);
}

void CListCtrlExt::Uncheckall() {
    if (GetExtendedStyle() & LVS_EX_CHECKBOXES)
        for (int r = 0; r < GetItemCount(); ++r)
            SetCheck(r, false);
}

void CListCtrlExt::CheckShiftAll(int row) {
    // The anchor's own state is copied to the rows between it and the clicked one. With the anchor
    // at 2, a click on 5 sets rows 3 to 5 and a click on 0 sets rows 0 and 1; the clicked row then
    // becomes the anchor.
    const bool check = GetCheck(m_checkAnchor);
    if (m_checkAnchor < row)
        for (int r = m_checkAnchor + 1; r <= row; ++r)
            SetCheck(r, check);
    else
        for (int r = row; r < m_checkAnchor; ++r)
            SetCheck(r, check);
    m_checkAnchor = row;
}

int CListCtrlExt::GetImageIndex(int row) const {
    if (row < 0 || row >= GetItemCount())
        return 0;
    return GetItemImage(row, 0);
}

int CListCtrlExt::InsertItemEx(int index, const std::string& text, const std::vector<std::string>& others) {
    const int row = InsertItem(index, text);
    if (row < 0)
        return -1;
    // The texts fill the columns from 1 on and surplus ones are dropped: with three columns, the
    // third and later entries of others are not used.
    for (size_t i = 0; i < others.size() && static_cast<int>(i) + 1 < GetColumnCount(); ++i)
        SetItemText(row, static_cast<int>(i) + 1, others[i]);
    return row;
}

// ---- sorting and column widths ----

void CListCtrlExt::SortColumn(int col) {
    // The sorter must live until the end of the method, since its destructor restores the item
    // data.
    CListCtrlExtSort sorter(this, col, GetColType(col));
    int& direction = m_directions[static_cast<size_t>(col)];
    // The direction is kept per column and flips before sorting: 0 becomes 1, ascending, and the
    // next click turns it back to 0, descending. The index is not checked here, so callers must
    // pass a column from 0 to 31.
    direction = direction ? 0 : 1;
    sorter.SortItems(direction == 1);
}

bool CListCtrlExt::OnChildNotify(Message& notice, LRESULT* result) {
    if (notice.message != WM_NOTIFY)
        return false;
    if (auto* nh = notice.Payload<NMHEADER>(); nh && nh->hdr.code == HDN_ITEMCHANGING) {
        // Tested before the minimum width, which would otherwise refuse the zero width that hides
        // these columns.
        if (nh->iItem >= m_hideFrom) {
            nh->cxy = 0;
            return false;
        }
        // Answering 1 to HDN_ITEMCHANGING refuses the change: a width of 38 is turned down, 39
        // passes.
        if (nh->cxy < kMinWidth) {
            *result = 1;
            return true;
        }
        return false;
    }
    if (auto* nm = notice.Payload<NMLISTVIEW>(); nm && nm->hdr.code == LVN_COLUMNCLICK) {
        if (nm->iSubItem >= 0 && nm->iSubItem < 32)
            SortColumn(nm->iSubItem);
        return false;
    }
    if (auto* hdr = notice.Payload<NMHDR>(); hdr && (hdr->code == NM_CLICK || hdr->code == NM_RCLICK)) {
        *result = OnCheckClick();
        return true;
    }
    return false;
}

LRESULT CListCtrlExt::OnCheckClick() {
    if (!(GetExtendedStyle() & LVS_EX_CHECKBOXES))
        return 0;
    // The position of the message is in screen coordinates, while the hit test needs client ones.
    CPoint pt = GetMessagePos();
    ScreenToClient(pt);
    LVHITTESTINFO hit;
    hit.pt = pt;
    SubItemHitTest(&hit);
    if (hit.iItem < 0 || !(hit.flags & LVHT_ONITEMSTATEICON))
        return 0;
    // GetKeyState sets the high bit while the key is down, which makes the result negative.
    if (GetKeyState(VK_SHIFT) < 0) {
        CheckShiftAll(hit.iItem);
        return -1;
    }
    // A plain click on a check box sets the start of the next Shift range; clicks elsewhere in the
    // row leave it alone.
    m_checkAnchor = hit.iItem;
    return 0;
}

// ---- keyword search ----

void CListCtrlExt::SetKeyword(const char* text) {
    m_lastFound = -1;
    m_findCompleted = false;
    m_keyword = text ? std::string(vexa::text::Utf8Prefix(text, kKeywordMax)) : std::string();
}

void CListCtrlExt::ResetFind(CWnd* dialog, uint32_t editId, uint32_t buttonId) {
    // The same text leaves the search where it stands. A changed one clears the keyword, so the
    // next FindByText reads the field again and starts at row 0.
    if (!dialog || DialogText(dialog, editId) == m_keyword)
        return;
    m_lastFound = -1;
    m_keyword.clear();
    SetButtonText(dialog, buttonId, "Find");
}

bool CListCtrlExt::FindByText(CWnd* dialog, uint32_t editId, uint32_t buttonId) {
    // Kept aside because m_lastFound is overwritten before the messages are chosen.
    const int lastFound = m_lastFound;
    POSITION pos = GetFirstSelectedItemPosition();
    const int selected = pos ? GetNextSelectedItem(pos) : -1;
    if (m_keyword.empty()) {
        // Without a dialog there is nowhere to read a keyword from, so F3 before a first search
        // ends silently.
        if (!dialog) {
            m_findCompleted = true;
            return false;
        }
        m_keyword = DialogText(dialog, editId);
        if (m_keyword.empty()) {
            MessageBox("Please enter the keyword to search.", {}, MB_OK, dialog);
            return false;
        }
        m_findCompleted = false;
        SetButtonText(dialog, buttonId, "Find Next");
    }
    int found = -1;
    for (int r = lastFound + 1; r < GetItemCount(); ++r)
        if (listcompare::BeginsWithNoCase(GetItemText(r, 0), m_keyword)) {
            found = r;
            break;
        }
    // A failed search stores -1, so the next one begins at the top. With matches in rows 2 and 7,
    // successive calls find 2, then 7, then report the end, then find 2 again.
    m_lastFound = found;
    if (found < 0) {
        std::string message = "The Corrin has finished searching.";
        // No earlier hit means the search started at row 0 and the whole list has no match, which
        // gets its own message.
        if (lastFound == -1) {
            message = "The search item is not found.";
            SetButtonText(dialog, buttonId, "Find");
        }
        m_findCompleted = true;
        MessageBox(message, {}, MB_OK, dialog);
        return false;
    }
    // The old selection is cleared first, as in a list with multiple selection it would stay
    // beside the new hit.
    if (selected >= 0)
        SetItemState(selected, 0, LVIS_SELECTED | LVIS_FOCUSED);
    EnsureVisible(found, false);
    SetItemState(found, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetFocus();
    return true;
}
