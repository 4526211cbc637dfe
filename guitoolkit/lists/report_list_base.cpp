/*
 * Runs a report-view list whose rows, when inserted through the control, point by their list item
 * data at a block with the caller's data and per-column colours and bitmap indexes. The map
 * m_blocks owns the blocks and the list holds raw pointers, so deleting or moving a row must keep
 * the two in step, and column changes resize the vectors in the blocks. Sorting, moving and
 * swapping carry rows as RowCopy snapshots, written back through the CListCtrl versions of the
 * setters. OnChildNotify turns header clicks into sorts, paints cells from the blocks and handles
 * clicks on check boxes.
 */
#include "guitoolkit/lists/report_list_base.h"

#include "core/text/stl_helper.h"
#include "guitoolkit/lists/list_compare.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/input_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

using namespace vexa::ui;

namespace {

// Always set, and the view-type bits other than report, label editing and no-scroll always cleared.
constexpr uint32_t kForcedStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LVS_REPORT;
constexpr uint32_t kClearedStyle = 0x2203;
constexpr uint32_t kForcedExStyle = LVS_EX_FULLROWSELECT | LVS_EX_SUBITEMIMAGES;

// The clearing has to come before the OR, because LVS_REPORT (1) lies inside the cleared bits. A
// style with view type 3 becomes 0 after the mask and 1 after the OR.
uint32_t ForcedStyle(uint32_t style) {
    return (style & ~kClearedStyle) | kForcedStyle;
}

// Leading digits, 0 when there are none.
int LeadingInt(const std::string& text) {
    // Text after the digits is ignored, so "80px" gives 80; leading blanks and a sign are accepted
    // as well.
    return std::atoi(text.c_str());
}

} // namespace

// The handlers run when the messages arrive, after construction, so the virtual calls in them
// reach the subclass's overrides.
CReportListBase::CReportListBase() {
    OnMessage(WM_CREATE, [this](Message&) {
        ForceStyle();
        CListCtrl::SetExtendedStyle(GetExtendedStyle() | kForcedExStyle);
        OnWindowReady();
        return LRESULT(0);
    });
    OnMessage(WM_DESTROY, [this](Message&) {
        // The edit is dropped before the blocks and rows it refers to disappear.
        CancelEdit();
        // Blocks go before the rows, since FreeAllBlocks walks the rows to null their pointers.
        FreeAllBlocks();
        CListCtrl::DeleteAllItems();
        m_headerImageList.Remove(-1);
        return LRESULT(0);
    });
}

CReportListBase::~CReportListBase() = default;

// Removing every bit and adding the computed word replaces the whole style with the current one
// after forcing.
void CReportListBase::ForceStyle() {
    CWnd::ModifyStyle(~0u, ForcedStyle(GetStyle()));
}

bool CReportListBase::Create(CWnd* parent, uint32_t id, const CRect* rect, uint32_t style) {
    const CRect area = rect ? *rect : (parent ? parent->GetClientRect() : CRect());
    return CListCtrl::Create(ForcedStyle(style), area, parent, id);
}

// Does the same setup as the WM_CREATE handler for a window that is subclassed. Here the extended
// style handed over is just the forced set, not a merge with the current one.
void CReportListBase::PreSubclassWindow() {
    ForceStyle();
    CListCtrl::SetExtendedStyle(kForcedExStyle);
    OnWindowReady();
}

// A caller can neither take a forced bit away nor bring a cleared one in: asking to remove
// WS_VSCROLL leaves it set, for example. The flags argument is ignored and the answer is true in
// every case.
bool CReportListBase::ModifyStyle(uint32_t remove, uint32_t add, uint32_t) {
    remove = (remove & ~kForcedStyle) | kClearedStyle;
    add = (add & ~kClearedStyle) | kForcedStyle;
    CWnd::ModifyStyle(remove, add);
    return true;
}

bool CReportListBase::ModifyStyleEx(uint32_t remove, uint32_t add, uint32_t) {
    // A bit named in both remove and add ends up set, because add is applied after the removal.
    // The forced bits are taken out of the removal mask first.
    CListCtrl::SetExtendedStyle((GetExtendedStyle() & ~(remove & ~kForcedExStyle)) | add | kForcedExStyle);
    return true;
}

uint32_t CReportListBase::SetExtendedStyle(uint32_t style) {
    return CListCtrl::SetExtendedStyle(style | kForcedExStyle);
}

// Starts from the current extended style so that the other bits, check boxes among them, survive
// the change.
void CReportListBase::SetGridLines(bool on) {
    const uint32_t ex = GetExtendedStyle();
    CListCtrl::SetExtendedStyle(on ? ex | LVS_EX_GRIDLINES : ex & ~LVS_EX_GRIDLINES);
}

void CReportListBase::SetCheckboxeStyle(int style) {
    // Must be stored before ApplySingleCheck below, which reads it to decide whether the
    // single-check rule applies.
    m_checkboxStyle = style;
    CommitEdit();
    const uint32_t ex = GetExtendedStyle();
    if (style != CHECKBOX_NONE) {
        ApplySingleCheck();
        CListCtrl::SetExtendedStyle(ex | LVS_EX_CHECKBOXES);
    } else {
        CListCtrl::SetExtendedStyle(ex & ~LVS_EX_CHECKBOXES);
    }
}

void CReportListBase::ResizeToFitParent() {
    if (IsWindow() && GetParent()) {
        MoveWindow(GetParent()->GetClientRect());
        Invalidate();
    }
}

bool CReportListBase::HasColumnHeader() const {
    return IsWindow() && !(GetStyle() & LVS_NOCOLUMNHEADER);
}

// The header's button style is the sortable flag itself: IsSortable reads it back and SortItems
// refuses to run without it. Turning sorting off also removes the sort mark, while the rows keep
// their present order.
bool CReportListBase::SetSortable(bool on) {
    if (!HasColumnHeader())
        return false;
    SetHeaderButtons(on);
    if (!on)
        ClearSortMarker();
    return true;
}

bool CReportListBase::IsSortable() const {
    return HasColumnHeader() && HasHeaderButtons();
}

// ---- columns ----

bool CReportListBase::SetColumnHeader(const std::string& columns) {
    // Clearing the rows cancels an edit in progress, so its text is dropped instead of being
    // written to a row about to go.
    DeleteAllItems(LIST_STATE_ANY);
    DeleteAllColumns();
    CommitEdit();
    int made = 0;
    // "Name,120;Size,80,2;Date" makes a left-aligned column 120 wide, a right-aligned one 80 wide
    // and a left-aligned one with the default width of 100. Alignment 1 centres; any value other
    // than 1 or 2 means left.
    for (const std::string& segment : StlHelper::splitStringNoTrump(columns, ";")) {
        const std::vector<std::string> fields = StlHelper::splitStringNoTrump(segment, ",");
        if (fields.empty())
            continue;
        const int width = fields.size() > 1 ? LeadingInt(fields[1]) : 100;
        const int align = fields.size() > 2 ? LeadingInt(fields[2]) : 0;
        const int format = align == 1 ? LVCFMT_CENTER : (align == 2 ? LVCFMT_RIGHT : LVCFMT_LEFT);
        if (InsertColumn(GetColumnCount(), fields[0], format, width) >= 0)
            ++made;
    }
    return made > 0;
}

// Adds the column to the list, then opens a slot at the same position in each block's vectors, so
// that a column index keeps addressing the same cell in both. The last parameter is ignored.
int CReportListBase::InsertColumn(int index, const std::string& heading, int format, int width, int) {
    CommitEdit();
    const int col = CListCtrl::InsertColumn(index, heading, format, width);
    if (col < 0)
        return -1;
    for (const auto& [key, block] : m_blocks) {
        // Uses the position the list reported, not the one asked for, and limits it to the
        // vector's length so that a shorter vector is extended at its end.
        const auto at = [col](auto& v) { return v.begin() + std::min<ptrdiff_t>(col, ptrdiff_t(v.size())); };
        block->textColors.insert(at(block->textColors), GetSysColor(COLOR_WINDOWTEXT));
        block->backColors.insert(at(block->backColors), GetSysColor(COLOR_WINDOW));
        block->frameColors.insert(at(block->frameColors), kNoFrame);
        block->bitmaps.insert(at(block->bitmaps), -1);
    }
    return col;
}

// The blocks are touched only after the list has removed the column; on failure they still match
// the columns.
bool CReportListBase::DeleteColumn(int index) {
    CommitEdit();
    if (!CListCtrl::DeleteColumn(index))
        return false;
    for (const auto& [key, block] : m_blocks) {
        const auto drop = [index](auto& v) {
            if (index < static_cast<int>(v.size()))
                v.erase(v.begin() + index);
        };
        drop(block->textColors);
        drop(block->backColors);
        drop(block->frameColors);
        drop(block->bitmaps);
    }
    return true;
}

// Goes through DeleteColumn instead of clearing the list directly, so the block vectors shrink
// along with the columns.
bool CReportListBase::DeleteAllColumns() {
    while (GetColumnCount() > 0)
        DeleteColumn(0);
    return true;
}

bool CReportListBase::SetHeaderText(int col, const char* text) {
    if (!HasColumnHeader())
        return false;
    return CListCtrl::SetHeaderText(col, text ? text : "");
}

bool CReportListBase::SetHeaderImage(int col, int image, bool leftSide) {
    // Runs before the column check, so the default image list may be installed even when the call
    // then answers false.
    if (!GetHeaderImageList())
        CListCtrl::SetHeaderImageList(DefaultHeaderImages());
    if (!IsWindow() || col < 0 || col >= GetColumnCount())
        return false;
    // The list's own call takes the opposite flag, hence the negation.
    return CListCtrl::SetHeaderImage(col, image, !leftSide);
}

CImageList* CReportListBase::SetHeaderImageList(CImageList* list) {
    return CListCtrl::SetHeaderImageList(list);
}

CImageList* CReportListBase::SetHeaderImageList(uint32_t bitmapId, COLORREF mask) {
    // The member object is refilled in place. The header receives its address, so the list must
    // live as long as the control does.
    m_headerImageList = CImageList();
    m_headerImageList.Create(16, 16, 0, 0, 4);
    const QPixmap strip = Resources::Instance().LoadBitmap(bitmapId);
    if (!strip.isNull())
        m_headerImageList.Add(strip.toImage(), mask);
    return CListCtrl::SetHeaderImageList(&m_headerImageList);
}

// ---- rows ----

ReportItemBlock* CReportListBase::Block(int row) const {
    // Null when the row has no block; callers test for that before using the result.
    return static_cast<ReportItemBlock*>(GetItemDataPtr(row));
}

// Every vector gets one entry per present column, with system colours, no frame and no bitmap.
// Column indexes can then be used directly, and InsertColumn and DeleteColumn keep the lengths
// matching later.
void CReportListBase::AttachNewBlock(int row, uint32_t data) {
    auto block = std::make_unique<ReportItemBlock>();
    const size_t cols = static_cast<size_t>(GetColumnCount());
    block->userData = data;
    block->textColors.assign(cols, GetSysColor(COLOR_WINDOWTEXT));
    block->backColors.assign(cols, GetSysColor(COLOR_WINDOW));
    block->frameColors.assign(cols, kNoFrame);
    block->bitmaps.assign(cols, -1);
    SetItemDataPtr(row, block.get());
    // The key is the block's own address, which lets DeleteItem find the owner from the raw
    // pointer in the row. std::move is only a cast here, so get() yields the address whichever
    // argument is evaluated first.
    m_blocks.emplace(block.get(), std::move(block));
}

// The pointers in the rows are nulled before the map frees the blocks, so that no row is left
// pointing at freed memory.
void CReportListBase::FreeAllBlocks() {
    for (int r = 0; r < CListCtrl::GetItemCount(); ++r)
        SetItemDataPtr(r, nullptr);
    m_blocks.clear();
}

int CReportListBase::InsertItem(int index, const std::string& text) {
    return InsertItem(0, index, text, 0, 0, -1, 0);
}

int CReportListBase::InsertItem(int index, const std::string& text, int image) {
    return InsertItem(0, index, text, 0, 0, image, 0);
}

// The other insert forms end here. The sort mark is cleared because a new row may break the order
// it announces. The mask argument is ignored: an image below 0 or a state mask of 0 already means
// that part is absent.
int CReportListBase::InsertItem(uint32_t, int index, const std::string& text, uint32_t state,
                                uint32_t stateMask, int image, uint32_t data) {
    CommitEdit();
    ClearSortMarker();
    const int row = CListCtrl::InsertItem(index, text);
    if (row < 0)
        return -1;
    if (image >= 0)
        CListCtrl::SetItemImage(row, 0, image);
    if (stateMask)
        SetItemState(row, state, stateMask);
    AttachNewBlock(row, data);
    return row;
}

// Turns the record into the full form, replacing each part its mask does not name with the value
// for "absent". Records for a column other than 0 are refused, as only a whole row can be
// inserted.
int CReportListBase::InsertItem(const LVITEM* item) {
    if (!item || item->iSubItem != 0)
        return -1;
    const uint32_t m = item->mask;
    return InsertItem(m, item->iItem, (m & LVIF_TEXT) ? item->pszText : std::string(), item->state,
                      (m & LVIF_STATE) ? item->stateMask : 0, (m & LVIF_IMAGE) ? item->iImage : -1,
                      (m & LVIF_PARAM) ? item->lParam : 0);
}

int CReportListBase::InsertItemEx(int index, const std::string& text,
                                  const std::vector<std::string>& others) {
    const int row = InsertItem(index, text);
    if (row < 0)
        return -1;
    const int cols = GetColumnCount();
    // Texts beyond the last column are dropped: with 3 columns and 4 texts, only columns 1 and 2
    // are filled. InsertItem has already ended the edit and cleared the sort mark, so the list's
    // own setter is enough.
    for (size_t i = 0; i < others.size() && static_cast<int>(i) + 1 < cols; ++i)
        CListCtrl::SetItemText(row, static_cast<int>(i) + 1, others[i]);
    return row;
}

// An edit in the row being deleted is cancelled, and an edit in another row is committed first.
// The test for an edit row of at least 0 keeps a row argument of -1 from matching "no edit".
bool CReportListBase::DeleteItem(int row, bool selectNext) {
    // The text being typed into a row that goes has nowhere to go.
    if (EditingRow() >= 0 && EditingRow() == row)
        CancelEdit();
    else
        CommitEdit();
    if (row < 0 || row >= CListCtrl::GetItemCount())
        return false;
    if (selectNext)
        SetItemState(row + 1, LVIS_SELECTED, LVIS_SELECTED);
    // Fetched before the deletion, because afterwards this index belongs to the next row. The
    // block is freed only once the list has really dropped the row.
    ReportItemBlock* block = Block(row);
    if (!CListCtrl::DeleteItem(row))
        return false;
    m_blocks.erase(block);
    return true;
}

int CReportListBase::DeleteAllItems(uint32_t states) {
    CancelEdit();
    if (states & LIST_STATE_ANY) {
        const int count = CListCtrl::GetItemCount();
        FreeAllBlocks();
        CListCtrl::DeleteAllItems();
        return count;
    }
    int deleted = 0;
    // Runs from the bottom up so that a deletion does not shift the rows still to be examined.
    for (int r = CListCtrl::GetItemCount() - 1; r >= 0; --r)
        if (ExamItemStates(r, states) && DeleteItem(r))
            ++deleted;
    return deleted;
}

// The other SetItemText forms format their value and end here. A changed text may break the sorted
// order, so the mark goes; code that rewrites rows during a sort calls CListCtrl::SetItemText
// instead and keeps it.
bool CReportListBase::SetItemText(int row, int col, const std::string& text) {
    CommitEdit();
    ClearSortMarker();
    return CListCtrl::SetItemText(row, col, text);
}

bool CReportListBase::SetItemText(int row, int col, char value) {
    return SetItemText(row, col, std::string(1, value));
}

bool CReportListBase::SetItemText(int row, int col, int value) {
    return SetItemText(row, col, std::to_string(value));
}

bool CReportListBase::SetItemText(int row, int col, unsigned value) {
    return SetItemText(row, col, std::to_string(value));
}

bool CReportListBase::SetItemText(int row, int col, double value, int precision) {
    char text[512];
    if (precision < 0) {
        std::snprintf(text, sizeof text, "%f", value);
        std::string s = text;
        // 2.5 prints as "2.500000" and becomes "2.5"; 3 prints as "3.000000", becomes "3." and
        // then loses the point. The point also stops the stripping, so 100 stays "100".
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
        return SetItemText(row, col, s);
    }
    std::snprintf(text, sizeof text, "%.*f", precision, value);
    return SetItemText(row, col, std::string(text));
}

bool CReportListBase::SetItemText(int row, int col, const COleDateTime& date, uint32_t flags) {
    return SetItemText(row, col, listcompare::FormatDate(date, flags));
}

// Fails for a row without a block, since there is nowhere to keep the value.
bool CReportListBase::SetItemData(int row, uint32_t data) {
    ReportItemBlock* block = Block(row);
    if (!block)
        return false;
    block->userData = data;
    return true;
}

uint32_t CReportListBase::GetItemData(int row) const {
    const ReportItemBlock* block = Block(row);
    return block ? block->userData : 0;
}

bool CReportListBase::GetItem(LVITEM* item) const {
    if (!CListCtrl::GetItem(item))
        return false;
    // The list's own item data is the block pointer, so it is replaced here by the caller's value.
    if (item->mask & LVIF_PARAM)
        item->lParam = GetItemData(item->iItem);
    return true;
}

bool CReportListBase::SetItem(const LVITEM* item) {
    return item && SetItem(item->iItem, item->iSubItem, item->mask, item->pszText, item->iImage, item->state,
                           item->stateMask, item->lParam);
}

bool CReportListBase::SetItem(int row, int col, uint32_t mask, const std::string& text, int image,
                              uint32_t state, uint32_t stateMask, uint32_t data) {
    // The list's own item data keeps pointing at the row's block.
    if (!CListCtrl::SetItem(row, col, mask & ~LVIF_PARAM, text, image, state, stateMask, 0))
        return false;
    // Without LVIF_PARAM the list's success is enough; with it, the row must also have a block to
    // hold the data.
    return !(mask & LVIF_PARAM) || SetItemData(row, data);
}

// ---- colours ----

namespace {

std::vector<COLORREF>& ColorsOf(ReportItemBlock& block, int kind) {
    return kind == 0 ? block.textColors : (kind == 1 ? block.backColors : block.frameColors);
}

// -1 stands for the system colour; background and frame colours keep their low 24 bits.
COLORREF StoredColor(COLORREF color, int kind) {
    if (color == 0xFFFFFFFF)
        return GetSysColor(kind == 0 ? COLOR_WINDOWTEXT : COLOR_WINDOW);
    return kind == 0 ? color : (color & 0xFFFFFF);
}

} // namespace

// An index out of range selects the whole dimension: row 2 with column -1 colours all of row 2,
// row -1 with column 1 colours column 1 in all rows, and -1 for both colours every cell. Rows
// without a block are skipped.
void CReportListBase::SetCellColor(int kind, int row, int col, COLORREF color, bool redraw) {
    const int rows = CListCtrl::GetItemCount();
    const int cols = GetColumnCount();
    const bool rowIn = row >= 0 && row < rows;
    const bool colIn = col >= 0 && col < cols;
    const COLORREF stored = StoredColor(color, kind);
    for (int r = rowIn ? row : 0; r < (rowIn ? row + 1 : rows); ++r) {
        ReportItemBlock* block = Block(r);
        if (!block)
            continue;
        std::vector<COLORREF>& colors = ColorsOf(*block, kind);
        for (int c = colIn ? col : 0; c < (colIn ? col + 1 : cols); ++c)
            if (c < static_cast<int>(colors.size()))
                colors[static_cast<size_t>(c)] = stored;
    }
    if (redraw && IsWindow()) {
        Invalidate();
        RedrawItems(0, rows - 1);
        UpdateWindow();
    }
}

// 0xFFFFFFFF answers for a missing block or a column out of range. It equals kNoFrame, so
// DrawFrame draws nothing for such cells.
COLORREF CReportListBase::GetCellColor(int kind, int row, int col) const {
    ReportItemBlock* block = Block(row);
    if (!block || col < 0 || col >= static_cast<int>(ColorsOf(*block, kind).size()))
        return 0xFFFFFFFF;
    return ColorsOf(*block, kind)[static_cast<size_t>(col)];
}

// ---- moving ----

CReportListBase::RowCopy CReportListBase::CopyRow(int row) const {
    RowCopy copy;
    for (int c = 0; c < GetColumnCount(); ++c) {
        copy.texts.push_back(GetItemText(row, c));
        copy.images.push_back(CListCtrl::GetItemImage(row, c));
    }
    // Only the pointer is taken; m_blocks goes on owning the block while the row is rewritten
    // elsewhere.
    copy.block = Block(row);
    copy.states = GetItemStates(row);
    return copy;
}

// Calls the list's own setters so that neither the sort mark nor an edit is touched while rows are
// rewritten. The saved states hold one bit of each pair, so writing them also clears what the
// target row had before.
void CReportListBase::WriteRow(int row, const RowCopy& copy) {
    for (size_t c = 0; c < copy.texts.size(); ++c) {
        CListCtrl::SetItemText(row, static_cast<int>(c), copy.texts[c]);
        CListCtrl::SetItemImage(row, static_cast<int>(c), copy.images[c]);
    }
    SetItemDataPtr(row, copy.block);
    SetItemStates(row, copy.states);
}

int CReportListBase::MoveTo(int row, int newIndex) {
    const int count = CListCtrl::GetItemCount();
    if (row < 0 || row >= count)
        return -1;
    CommitEdit();
    // The row check above guarantees at least one row, which std::clamp needs for a valid range.
    // It also lets MoveToTop pass -1 and MoveToBottom a huge index.
    newIndex = std::clamp(newIndex, 0, count - 1);
    if (newIndex == row)
        return row;
    ClearSortMarker();
    const RowCopy copy = CopyRow(row);
    // The list's own delete and insert leave m_blocks alone, so the block outlives its row and
    // WriteRow attaches it again. The new index counts positions after the removal: moving row 1
    // to 3 among 5 rows removes it, then inserts at 3, where it stays.
    CListCtrl::DeleteItem(row);
    const int at = CListCtrl::InsertItem(newIndex, std::string());
    WriteRow(at, copy);
    return at;
}

bool CReportListBase::SwapItems(int a, int b) {
    CommitEdit();
    const int count = CListCtrl::GetItemCount();
    if (a < 0 || a >= count || b < 0 || b >= count)
        return false;
    if (a == b)
        return true;
    ClearSortMarker();
    // Both rows are saved before either is written, as the first write overwrites row a.
    const RowCopy first = CopyRow(a);
    const RowCopy second = CopyRow(b);
    WriteRow(a, second);
    WriteRow(b, first);
    return true;
}

// ---- states ----

uint32_t CReportListBase::GetItemStates(int row) const {
    // The result has exactly one bit from each pair. A selected, unchecked, focused row gives 2 +
    // 16 + 32 = 50.
    const uint32_t state = GetItemState(row, LVIS_SELECTED | LVIS_FOCUSED);
    return ((state & LVIS_SELECTED) ? LIST_STATE_SELECTED : LIST_STATE_UNSELECTED) |
           (GetCheck(row) ? LIST_STATE_CHECKED : LIST_STATE_UNCHECKED) |
           ((state & LVIS_FOCUSED) ? LIST_STATE_FOCUSED : LIST_STATE_UNFOCUSED);
}

bool CReportListBase::ExamItemStates(int row, uint32_t states) const {
    if (states == 0)
        return false;
    if (states & LIST_STATE_ANY)
        return true;
    // Every requested bit must be present: a row with 50 matches 18 (selected and unchecked) but
    // not 10 (selected and checked). A set with both halves of a pair matches no row.
    return (GetItemStates(row) & states) == states;
}

bool CReportListBase::SetItemStates(int row, uint32_t states) {
    if (states == 0)
        return false;
    // The call stands to the left of "&& ok" in each step, so later states are still applied after
    // an earlier one has failed.
    bool ok = true;
    if (states & LIST_STATE_SELECTED)
        ok = SetItemState(row, LVIS_SELECTED, LVIS_SELECTED) && ok;
    if (states & LIST_STATE_UNSELECTED)
        ok = SetItemState(row, 0, LVIS_SELECTED) && ok;
    if (states & LIST_STATE_CHECKED)
        ok = CListCtrl::SetCheck(row, true) && ok;
    if (states & LIST_STATE_UNCHECKED)
        ok = CListCtrl::SetCheck(row, false) && ok;
    if (states & LIST_STATE_FOCUSED)
        ok = SetItemState(row, LVIS_FOCUSED, LVIS_FOCUSED) && ok;
    if (states & LIST_STATE_UNFOCUSED)
        ok = SetItemState(row, 0, LVIS_FOCUSED) && ok;
    if (states & LIST_STATE_CHECKED)
        ApplySingleCheck(row);
    return ok;
}

int CReportListBase::SetAllItemStates(uint32_t match, uint32_t states) {
    if (match == 0 || states == 0)
        return 0;
    int changed = 0;
    for (int r = 0; r < CListCtrl::GetItemCount(); ++r)
        if (ExamItemStates(r, match) && SetItemStates(r, states))
            ++changed;
    // Checking rows from the top down clears only the rows below each one, so checking all rows in
    // single style would leave all of them checked. This last pass keeps the first. The returned
    // count still includes the rows unchecked here.
    if (states & LIST_STATE_CHECKED)
        ApplySingleCheck();
    return changed;
}

int CReportListBase::GetItemCount(uint32_t states) const {
    const int rows = CListCtrl::GetItemCount();
    if (states & LIST_STATE_ANY)
        return rows;
    int count = 0;
    for (int r = 0; r < rows; ++r)
        count += ExamItemStates(r, states) ? 1 : 0;
    return count;
}

// Passing the previous result as after walks through all matches; the default of -1 starts at row
// 0.
int CReportListBase::GetFirstItem(uint32_t states, int after) const {
    for (int r = std::max(0, after + 1); r < CListCtrl::GetItemCount(); ++r)
        if (ExamItemStates(r, states))
            return r;
    return -1;
}

int CReportListBase::GetLastItem(uint32_t states, int before) const {
    const int rows = CListCtrl::GetItemCount();
    // The search begins just above before: with 10 rows, 4 starts at row 3 and 50 at row 9.
    // Passing 0 finds nothing, which ends a walk that feeds each result back in; a negative value
    // starts at the last row.
    const int start = before < 0 ? rows - 1 : std::min(before, rows) - 1;
    for (int r = start; r >= 0; --r)
        if (ExamItemStates(r, states))
            return r;
    return -1;
}

// A value other than 0 or 1 changes nothing.
void CReportListBase::InvertItems(int what) {
    for (int r = 0; r < CListCtrl::GetItemCount(); ++r) {
        if (what == 0)
            SetItemState(r, GetItemState(r, LVIS_SELECTED) ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        else if (what == 1)
            CListCtrl::SetCheck(r, !GetCheck(r));
    }
}

bool CReportListBase::SetCheck(int row, bool check) {
    if (!CListCtrl::SetCheck(row, check))
        return false;
    if (check)
        ApplySingleCheck(row);
    return true;
}

void CReportListBase::ApplySingleCheck(int start) {
    if (m_checkboxStyle != CHECKBOX_SINGLE)
        return;
    const int rows = CListCtrl::GetItemCount();
    // Without a given row the topmost checked one is kept; if none is checked there is nothing to
    // do.
    if (start < 0)
        start = GetFirstItem(LIST_STATE_CHECKED);
    if (start < 0)
        return;
    for (int r = start + 1; r < rows; ++r)
        if (GetCheck(r))
            CListCtrl::SetCheck(r, false);
}

// ---- sorting ----

void CReportListBase::ClearSortMarker() {
    // With no sorted column, the next header click on any column sorts ascending.
    m_sortedColumn = -1;
    m_sortAscending = true;
    SetSortMarker(-1, true);
}

// Null switches the cutting off, and the whole list is then sorted as one block.
void CReportListBase::SetSortSeparator(const char* text) {
    if (text)
        m_separator = text;
    else
        m_separator.reset();
}

// Reads the texts from the list at the time of the call, so the rows must not be rewritten until
// SortBlock has finished ordering the indexes. The sort direction plays no part in the result.
int CReportListBase::Compare(int rowA, int rowB) const {
    return listcompare::CompareTexts(GetItemText(rowA, m_sortedColumn), GetItemText(rowB, m_sortedColumn));
}

// Each block is sorted as a list of row indexes first, and the rows are rewritten afterwards. An
// edit is committed even when the sort is then refused for a bad column or a list that is not
// sortable.
void CReportListBase::SortItems(int col, bool ascending) {
    CommitEdit();
    if (col < 0 || col >= GetColumnCount() || !IsSortable())
        return;
    m_sorting = true;
    // Set before any block is sorted, because Compare takes its column from here.
    m_sortedColumn = col;
    m_sortAscending = ascending;
    SetSortMarker(col, ascending);
    const int rows = CListCtrl::GetItemCount();
    auto sortRange = [this](int lo, int hi) {
        if (lo >= hi)
            return;
        std::vector<int> order;
        for (int r = lo; r <= hi; ++r)
            order.push_back(r);
        SortBlock(order);
        std::vector<RowCopy> copies;
        // All rows of the block are saved before the first is written, since every write
        // overwrites a row that may be needed later. With lo = 3 and order 5, 3, 4, row 3 receives
        // the old row 5, row 4 the old row 3 and row 5 the old row 4.
        for (int r : order)
            copies.push_back(CopyRow(r));
        for (int r = lo; r <= hi; ++r)
            WriteRow(r, copies[static_cast<size_t>(r - lo)]);
    };
    int lo = 0;
    for (int r = 0; r < rows; ++r) {
        // The separator row stays in place and belongs to neither block. With separators at rows 2
        // and 3 of 6, the ranges are 0 to 1, 3 to 2 (empty, skipped) and 4 to 5.
        if (m_separator && GetItemText(r, col) == *m_separator) {
            sortRange(lo, r - 1);
            lo = r + 1;
        }
    }
    sortRange(lo, rows - 1);
    // The parent handles this while m_sorting is still true, with all rows already in their final
    // places.
    SendToParent(WM_REPORTLIST_SORT, static_cast<WPARAM>(col), ascending ? 1 : 0);
    m_sorting = false;
}

void CReportListBase::SendToParent(uint32_t msg, WPARAM w, LPARAM l) {
    if (CWnd* parent = GetParent(); parent && parent->IsWindow())
        parent->SendMessage(msg, w, l);
}

// ---- notices: header clicks, custom draw, Shift-click ranges ----

bool CReportListBase::OnChildNotify(Message& notice, LRESULT* result) {
    // The header sits inside a different record depending on the notice, so the payload types are
    // tried in turn until one yields it.
    const NMHDR* hdr = nullptr;
    if (const auto* nm = notice.Payload<NMLISTVIEW>())
        hdr = &nm->hdr;
    else if (const auto* cd = notice.Payload<NMLVCUSTOMDRAW>())
        hdr = &cd->hdr;
    else
        hdr = notice.Payload<NMHDR>();
    if (notice.message != WM_NOTIFY || !hdr)
        return false;
    switch (hdr->code) {
    case LVN_COLUMNCLICK: {
        const int col = notice.Payload<NMLISTVIEW>()->iSubItem;
        // A new column starts ascending and a repeated click flips the direction: with column 2
        // sorted ascending, clicking 2 passes false, clicking it again passes true, and clicking 3
        // passes true.
        SortItems(col, col != m_sortedColumn || !m_sortAscending);
        *result = 0;
        return true;
    }
    case NM_CUSTOMDRAW: {
        NMLVCUSTOMDRAW* cd = notice.Payload<NMLVCUSTOMDRAW>();
        if (!cd)
            return false;
        // Custom draw descends only on request: these answers ask for the item stages and then,
        // for each item, the subitem stages, where the cell colours are set.
        if (cd->dwDrawStage == CDDS_PREPAINT || cd->dwDrawStage == CDDS_ITEMPREPAINT) {
            *result = CDRF_NOTIFYITEMDRAW;
            return true;
        }
        const ReportItemBlock* block = Block(cd->iItem);
        const size_t col = static_cast<size_t>(cd->iSubItem);
        if (cd->dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM)) {
            // A row without a block, or a column beyond its vectors, keeps the colours the list
            // has chosen. The answer below asks for the post-paint stage, without which
            // PostPaintCell would not run.
            if (block && col < block->textColors.size()) {
                cd->clrText = block->textColors[col];
                cd->clrTextBk = block->backColors[col];
            }
            *result = CDRF_NOTIFYSUBITEMDRAW | CDRF_NOTIFYPOSTPAINT;
            return true;
        }
        if (cd->dwDrawStage == (CDDS_ITEMPOSTPAINT | CDDS_SUBITEM)) {
            *result = PostPaintCell(*cd);
            return true;
        }
        return false;
    }
    case NM_CLICK:
        if (!(GetExtendedStyle() & LVS_EX_CHECKBOXES))
            return false;
        *result = OnCheckRangeClick();
        return true;
    default:
        return false;
    }
}

LRESULT CReportListBase::PostPaintCell(NMLVCUSTOMDRAW& cd) {
    DrawFrame(cd);
    return CDRF_DODEFAULT;
}

// Runs after the cell's default painting, so the filled box covers what was drawn in that area.
// The label rectangle is first narrowed by one pixel at the top and bottom and three at the right.
void CReportListBase::DrawFrame(NMLVCUSTOMDRAW& cd) {
    const COLORREF frame = GetItemDrawColor(cd.iItem, cd.iSubItem);
    CRect rc;
    if (!cd.dc || frame == kNoFrame || frame == 0xFFFFFFFF ||
        !GetSubItemRect(cd.iItem, cd.iSubItem, LVIR_LABEL, rc))
        return;
    rc.top += 1;
    rc.bottom -= 1;
    rc.right -= 3;
    cd.dc->FillSolidRect(rc, frame);
    cd.dc->Draw3dRect(rc, 0, 0);
}

LRESULT CReportListBase::OnCheckRangeClick() {
    // The message position is in screen coordinates, while the hit test and the cell rectangles
    // use client coordinates.
    CPoint pt = GetMessagePos();
    ScreenToClient(pt);
    LVHITTESTINFO hit;
    hit.pt = pt;
    SubItemHitTest(&hit);
    CRect bounds;
    const bool counts = hit.iItem >= 0 && (hit.flags & LVHT_ONITEMSTATEICON) &&
                        GetSubItemRect(hit.iItem, 0, LVIR_BOUNDS, bounds) && pt.x >= bounds.left + 3;
    if (!counts)
        return -1;
    // A plain click on a box only records the row as the start of a later range.
    if (!(GetKeyState(VK_SHIFT) < 0)) {
        m_checkAnchor = hit.iItem;
        return 0;
    }
    // The anchor's present check state is copied to the rows from its neighbour up to and
    // including the clicked one. With anchor 2, a Shift-click on 5 sets rows 3 to 5; with anchor
    // 5, a Shift-click on 2 sets rows 2 to 4.
    const bool check = GetCheck(m_checkAnchor);
    if (m_checkAnchor < hit.iItem)
        for (int r = m_checkAnchor + 1; r <= hit.iItem; ++r)
            SetCheck(r, check);
    else
        for (int r = hit.iItem; r < m_checkAnchor; ++r)
            SetCheck(r, check);
    // The clicked row becomes the new anchor, so a further Shift-click continues from here.
    m_checkAnchor = hit.iItem;
    return -1;
}
