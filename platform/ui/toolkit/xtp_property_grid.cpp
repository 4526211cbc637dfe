/*
 * Shows a tree of categories and items as rows in a child view. Changes to the tree, the scroll
 * position or the size go through Reposition, which flattens the expanded part into m_rows and
 * gives the items their on-screen index; item rectangles, painting and mouse hits all rest on
 * that. Between BeginUpdate and EndUpdate Reposition does nothing, so the tree can be rebuilt and
 * its expansion, selection and scroll position restored by caption path. Selection and value
 * changes are sent to the grid's parent window.
 */
#include "platform/ui/toolkit/xtp_property_grid.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/message.h"

#include <algorithm>
#include <charconv>
#include <functional>
#include <map>

namespace vexa::ui {

namespace {

constexpr int kIndentWidth = 14;

// The captions from the category down to the item, joined so that equal trees give equal paths.
std::string PathOf(const CXTPPropertyGridItem* item) {
    // Built from the item upwards, each caption put in front: Font under Text gives Text, newline,
    // Font, newline. Items with the same captions all the way up share one path.
    std::string path;
    for (; item; item = item->GetParentItem())
        path = item->GetCaption() + '\n' + path;
    return path;
}

// Visits the parent before its children and goes into collapsed items too. fn must leave the item
// alive, as its children are read afterwards.
void ForEachItem(CXTPPropertyGridItem* item, const std::function<void(CXTPPropertyGridItem*)>& fn) {
    fn(item);
    for (int i = 0; i < item->GetChildCount(); ++i)
        ForEachItem(item->GetChild(i), fn);
}

} // namespace

// ---- constraints ----

CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::AddConstraint(const std::string& text,
                                                                               uintptr_t data, int image) {
    m_items.push_back(CXTPPropertyGridItemConstraint{text, data, image});
    return &m_items.back();
}

const CXTPPropertyGridItemConstraint* CXTPPropertyGridItemConstraints::GetConstraintAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_items[static_cast<size_t>(index)] : nullptr;
}

// ---- items ----

CXTPPropertyGridItem::CXTPPropertyGridItem(const std::string& caption, const std::string& value)
    : m_caption(caption), m_value(value), m_default(value) {}

CXTPPropertyGridItem::~CXTPPropertyGridItem() {
    // The children go first, while this item is still whole; each one reports to the grid in turn,
    // so no row or selection keeps pointing at a deleted item.
    m_children.clear();
    if (m_grid)
        m_grid->ItemGone(this);
}

void CXTPPropertyGridItem::Attach(CXTPPropertyGrid* grid) {
    ForEachItem(this, [grid](CXTPPropertyGridItem* item) { item->m_grid = grid; });
}

CXTPPropertyGridItem* CXTPPropertyGridItem::AddChildItem(CXTPPropertyGridItem* child) {
    if (!child)
        return nullptr;
    child->m_parent = this;
    // Attaching covers the whole subtree, so a branch built before it has a grid gets one here.
    // The child is owned from the next line on.
    child->Attach(m_grid);
    m_children.emplace_back(child);
    if (m_grid)
        m_grid->Reposition();
    return child;
}

CXTPPropertyGridItem* CXTPPropertyGridItem::GetChild(int index) const {
    return index >= 0 && index < GetChildCount() ? m_children[static_cast<size_t>(index)].get() : nullptr;
}

// Counts the ancestors: a category has 0, its direct child 1.
int CXTPPropertyGridItem::GetIndent() const {
    int indent = 0;
    for (const CXTPPropertyGridItem* p = m_parent; p; p = p->m_parent)
        ++indent;
    return indent;
}

void CXTPPropertyGridItem::Expand() {
    m_expanded = true;
    if (m_grid)
        m_grid->Reposition();
}

void CXTPPropertyGridItem::Collapse() {
    m_expanded = false;
    if (m_grid)
        m_grid->Reposition();
}

CXTPPropertyGridView* CXTPPropertyGridItem::GetGridView() const {
    return m_grid ? &m_grid->GetGridView() : nullptr;
}

CRect CXTPPropertyGridItem::GetItemRect() const {
    // m_index is the row on screen, not in the list, and is negative for an item out of view,
    // which has an empty rectangle. With a row height of 18, index 2 covers 36 to 54.
    if (!m_grid || m_index < 0)
        return CRect();
    const int height = m_grid->GetRowHeight();
    const int width = m_grid->GetGridView().IsWindow() ? m_grid->GetGridView().GetClientRect().Width() : 0;
    return CRect(0, m_index * height, width, (m_index + 1) * height);
}

CRect CXTPPropertyGridItem::GetValueRect() const {
    CRect rc = GetItemRect();
    // The extra pixel skips the divider that DrawRows paints at the splitter position. An empty
    // rectangle is left empty.
    if (m_grid && !rc.IsRectEmpty())
        rc.left = m_grid->GetSplitterPos() + 1;
    return rc;
}

void CXTPPropertyGridItem::Select() {
    if (m_grid)
        m_grid->SetSelectedItem(this);
}

bool CXTPPropertyGridItem::IsSelected() const {
    return m_grid && m_grid->GetSelectedItem() == this;
}

void CXTPPropertyGridItem::OnValueChanged(const std::string& value) {
    // The value is stored before the notice goes out, so the receiver already reads the new one.
    SetValue(value);
    if (m_grid)
        m_grid->NotifyValueChanged(this);
}

// False tells DrawRows to write the value as text; an override that paints the value itself
// returns true.
bool CXTPPropertyGridItem::OnDrawItemValue(CDC&, CRect) {
    return false;
}

// Reposition calls this when the item enters or leaves the rows on screen. A plain item has
// nothing to do then.
void CXTPPropertyGridItem::SetVisible(bool) {}

CXTPPropertyGridItemNumber::CXTPPropertyGridItemNumber(const std::string& caption, long value, long* bind)
    : CXTPPropertyGridItem(caption), m_number(value), m_bind(bind) {
    // A bound variable wins over the value passed in, and its content also becomes the default. It
    // must outlive the item, since SetNumber writes through the pointer.
    if (m_bind)
        m_number = *m_bind;
    CXTPPropertyGridItem::SetValue(std::to_string(m_number));
    SetDefaultValue(std::to_string(m_number));
}

void CXTPPropertyGridItemNumber::SetNumber(long value) {
    m_number = value;
    if (m_bind)
        *m_bind = value;
    // The base version is named on purpose: this class's SetValue calls SetNumber, and the two
    // would recurse without end.
    CXTPPropertyGridItem::SetValue(std::to_string(value));
}

void CXTPPropertyGridItemNumber::SetValue(const std::string& value) {
    long number = 0;
    const char* end = value.data() + value.size();
    auto [ptr, ec] = std::from_chars(value.data(), end, number);
    // Leading digits are enough, so "12px" gives 12, while "abc" or a number too large for long
    // gives 0.
    SetNumber(ec == std::errc() ? number : 0);
    (void)ptr;
}

CXTPPropertyGridItemBool::CXTPPropertyGridItemBool(const std::string& caption, bool value, bool* bind)
    : CXTPPropertyGridItem(caption), m_bool(bind ? *bind : value), m_bind(bind) {
    CXTPPropertyGridItem::SetValue(m_bool ? "True" : "False");
    SetDefaultValue(GetValue());
}

void CXTPPropertyGridItemBool::SetBool(bool value) {
    m_bool = value;
    if (m_bind)
        *m_bind = value;
    CXTPPropertyGridItem::SetValue(value ? "True" : "False");
}

void CXTPPropertyGridItemBool::SetValue(const std::string& value) {
    // The match is exact: another spelling, such as "TRUE" or "yes", counts as false.
    SetBool(value == "True" || value == "true" || value == "1");
}

bool CXTPPropertyGridItemBool::OnDrawItemValue(CDC& dc, CRect rcValue) {
    if (!m_checkBox)
        return false;
    const int size = 13;
    // Centres the box in the row: for a row from 18 to 36, (18 + 36 - 13) / 2 gives 20, so it
    // covers 20 to 33.
    const int top = (rcValue.top + rcValue.bottom - size) / 2;
    dc.DrawFrameControl(CRect(rcValue.left + 2, top, rcValue.left + 2 + size, top + size), DFC_BUTTON,
                        DFCS_BUTTONCHECK | (m_bool ? DFCS_CHECKED : 0));
    return true;
}

// ---- the view ----

void CXTPPropertyGridView::OnPaint() {
    CDC dc(GetWidget());
    m_grid->DrawRows(dc);
}

void CXTPPropertyGridView::OnLButtonDown(uint32_t, CPoint pt) {
    // The row on screen plus the scroll offset gives the index in the list: y 40 at a row height
    // of 18 with top index 3 is 2 + 3 = 5.
    const int row = pt.y / m_grid->GetRowHeight() + m_grid->GetTopIndex();
    const auto& rows = m_grid->GetRows();
    if (row < 0 || row >= static_cast<int>(rows.size()))
        return;
    CXTPPropertyGridItem* item = rows[static_cast<size_t>(row)];
    item->Select();
    // A category toggles anywhere on its row, another parent item only left of its caption. At
    // indent 1 that is x below 28, the offset DrawRows uses for the caption.
    if (item->GetChildCount() > 0 && (item->IsCategory() || pt.x < (item->GetIndent() + 1) * kIndentWidth)) {
        if (item->IsExpanded())
            item->Collapse();
        else
            item->Expand();
    }
}

void CXTPPropertyGridView::OnSize(uint32_t, int, int) {
    m_grid->Reposition();
}

// ---- the grid ----

CXTPPropertyGrid::CXTPPropertyGrid() : m_view(std::make_unique<CXTPPropertyGridView>(this)) {}

CXTPPropertyGrid::~CXTPPropertyGrid() {
    // Items with windows inside the view go before the view.
    m_selected = nullptr;
    // Dying items call ItemGone, which searches this list; emptying it first leaves nothing to
    // search.
    m_rows.clear();
    m_categories.clear();
    m_view.reset();
}

bool CXTPPropertyGrid::Create(const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, WS_CHILD | WS_VISIBLE))
        return false;
    // The view is a child of the grid and sized from its client area, so the grid's window must
    // exist first.
    if (!m_view->Create(this, ViewRect(), 0, WS_CHILD | WS_VISIBLE))
        return false;
    Reposition();
    return true;
}

CRect CXTPPropertyGrid::ViewRect() const {
    CRect rc = GetClientRect();
    if (m_showHelp)
        rc.bottom = std::max(rc.top, rc.bottom - 58);
    return rc;
}

void CXTPPropertyGrid::OnSize(uint32_t, int, int) {
    if (m_view->IsWindow())
        m_view->MoveWindow(ViewRect());
    Reposition();
}

CXTPPropertyGridItem* CXTPPropertyGrid::AddCategory(const std::string& caption) {
    auto category = std::make_unique<CXTPPropertyGridItem>(caption);
    category->m_category = true;
    category->m_expanded = true;
    category->Attach(this);
    m_categories.push_back(std::move(category));
    Reposition();
    return m_categories.back().get();
}

CXTPPropertyGridItem* CXTPPropertyGrid::GetCategory(int index) const {
    return index >= 0 && index < GetCategoryCount() ? m_categories[static_cast<size_t>(index)].get() : nullptr;
}

CXTPPropertyGridItem* CXTPPropertyGrid::FindItem(uint32_t id) const {
    CXTPPropertyGridItem* found = nullptr;
    for (const auto& category : m_categories)
        ForEachItem(category.get(), [&](CXTPPropertyGridItem* item) {
            // The walk cannot stop early, so the test on found keeps the first match in tree
            // order.
            if (!found && !item->IsCategory() && item->GetID() == id)
                found = item;
        });
    return found;
}

void CXTPPropertyGrid::ResetContent() {
    m_selected = nullptr;
    m_rows.clear();
    m_categories.clear();
    Reposition();
}

void CXTPPropertyGrid::ItemGone(CXTPPropertyGridItem* item) {
    if (m_selected == item)
        m_selected = nullptr;
    m_rows.erase(std::remove(m_rows.begin(), m_rows.end(), item), m_rows.end());
}

void CXTPPropertyGrid::BeginUpdate(CXTPPropertyGridUpdateContext& context, bool reset) {
    // Only the outermost call records, so with nested pairs the outermost BeginUpdate and
    // EndUpdate must be given the same context.
    if (m_updating++ == 0) {
        context.expanded.clear();
        for (const auto& category : m_categories)
            ForEachItem(category.get(), [&](CXTPPropertyGridItem* item) {
                if (item->IsExpanded())
                    context.expanded.push_back(PathOf(item));
            });
        context.selected = m_selected ? PathOf(m_selected) : std::string();
        context.topIndex = m_topIndex;
    }
    // The reset follows the recording, which needs the old tree. Its call to Reposition has no
    // effect, as the update counter is already raised.
    if (reset)
        ResetContent();
}

void CXTPPropertyGrid::EndUpdate(CXTPPropertyGridUpdateContext& context) {
    // An EndUpdate without a matching BeginUpdate is ignored, and an inner one only lowers the
    // counter.
    if (m_updating == 0 || --m_updating > 0)
        return;
    for (const auto& category : m_categories)
        ForEachItem(category.get(), [&](CXTPPropertyGridItem* item) {
            const std::string path = PathOf(item);
            if (std::find(context.expanded.begin(), context.expanded.end(), path) != context.expanded.end())
                item->m_expanded = true;
            if (!context.selected.empty() && path == context.selected)
                m_selected = item;
        });
    m_topIndex = context.topIndex;
    Reposition();
}

void CXTPPropertyGrid::ShowHelp(bool show) {
    m_showHelp = show;
    if (m_view->IsWindow())
        m_view->MoveWindow(ViewRect());
    Reposition();
}

void CXTPPropertyGrid::SetSelectedItem(CXTPPropertyGridItem* item) {
    // Selecting the same item again sends no second notice. Null is accepted and clears the
    // selection.
    if (m_selected == item)
        return;
    m_selected = item;
    if (m_view->IsWindow())
        m_view->Invalidate();
    if (GetParent() && IsWindow()) {
        Message msg(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_SELECTION_CHANGED, 0,
                    XTPPropertyGridNotify{XTP_PGN_SELECTION_CHANGED, item});
        GetParent()->SendMessage(msg);
    }
}

void CXTPPropertyGrid::SetTopIndex(int index) {
    // Only the lower bound is applied here; Reposition limits the index to the last row.
    m_topIndex = std::max(0, index);
    Reposition();
}

int CXTPPropertyGrid::GetSplitterPos() const {
    return m_view->IsWindow() ? m_view->GetClientRect().Width() / 2 : 0;
}

void CXTPPropertyGrid::BeginWaitCursor() {
    // One cursor is held however often this is called, so a single EndWaitCursor ends it.
    if (!m_waitCursor)
        m_waitCursor = std::make_unique<CWaitCursor>();
}

void CXTPPropertyGrid::EndWaitCursor() {
    m_waitCursor.reset();
}

void CXTPPropertyGrid::Reposition() {
    if (m_updating > 0)
        return;
    m_rows.clear();
    std::function<void(CXTPPropertyGridItem*)> lay = [&](CXTPPropertyGridItem* item) {
        m_rows.push_back(item);
        if (item->IsExpanded())
            for (int i = 0; i < item->GetChildCount(); ++i)
                lay(item->GetChild(i));
    };
    for (const auto& category : m_categories)
        lay(category.get());
    // With 10 rows a top index of 12 becomes 9. The inner max gives 0 for an empty grid, since
    // clamp needs an upper bound not below the lower one.
    m_topIndex = std::clamp(m_topIndex, 0, std::max(0, static_cast<int>(m_rows.size()) - 1));

    int shown = static_cast<int>(m_rows.size());
    if (m_view->IsWindow()) {
        const int height = m_view->GetClientRect().Height();
        // Rounds up so that a partly visible last row counts: height 100 and row height 18 give
        // 117 / 18 = 6. Without a window all rows count as shown. The row height must not be 0.
        shown = (height + m_rowHeight - 1) / m_rowHeight;
    }
    std::map<CXTPPropertyGridItem*, int> newIndex;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const int onScreen = static_cast<int>(i) - m_topIndex;
        if (onScreen >= 0 && onScreen < shown)
            newIndex[m_rows[i]] = onScreen;
    }
    // Every item of the tree hears whether it entered, left or moved.
    for (const auto& category : m_categories)
        ForEachItem(category.get(), [&](CXTPPropertyGridItem* item) {
            auto it = newIndex.find(item);
            const int now = it == newIndex.end() ? -1 : it->second;
            const int before = item->m_index;
            if (now == before)
                return;
            // Stored before the calls below, so that an override asking for its rectangle gets the
            // new one.
            item->m_index = now;
            // After scrolling down by one row, the item at index 0 goes to -1 and hears
            // SetVisible(false), while one going from 3 to 2 hears OnIndexChanged. An item gets
            // one of the two calls, not both.
            if ((before < 0) != (now < 0))
                item->SetVisible(now >= 0);
            else
                item->OnIndexChanged();
        });
    if (m_view->IsWindow())
        m_view->Invalidate();
}

void CXTPPropertyGrid::DrawRows(CDC& dc) {
    const CRect client = m_view->GetClientRect();
    dc.FillSolidRect(client, GetSysColor(COLOR_WINDOW));
    const int splitter = GetSplitterPos();
    for (CXTPPropertyGridItem* item : m_rows) {
        if (!item->IsVisible())
            continue;
        const CRect row = item->GetItemRect();
        const int oldMode = dc.SetBkMode(TRANSPARENT);
        if (item->IsCategory()) {
            dc.FillSolidRect(row, GetSysColor(COLOR_BTNFACE));
            CRect text = row;
            text.left += kIndentWidth;
            dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
            dc.DrawText(item->GetCaption(), &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        } else {
            CRect caption(row.left + (item->GetIndent() + 1) * kIndentWidth, row.top, splitter, row.bottom);
            // The highlight stops at the splitter, so the value keeps its own background and its
            // text colour depends on read-only alone.
            if (item->IsSelected())
                dc.FillSolidRect(CRect(row.left, row.top, splitter, row.bottom), GetSysColor(COLOR_HIGHLIGHT));
            dc.SetTextColor(GetSysColor(item->IsSelected() ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
            dc.DrawText(item->GetCaption(), &caption, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            dc.SetTextColor(GetSysColor(item->GetReadOnly() ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
            CRect value = item->GetValueRect();
            if (!item->OnDrawItemValue(dc, value)) {
                value.left += 3;
                dc.DrawText(item->GetViewValue(), &value, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            }
            dc.FillSolidRect(CRect(splitter, row.top, splitter + 1, row.bottom), GetSysColor(COLOR_BTNFACE));
        }
        // The separator takes the last pixel line inside the row and is painted last, over the
        // backgrounds.
        dc.FillSolidRect(CRect(row.left, row.bottom - 1, row.right, row.bottom), GetSysColor(COLOR_BTNFACE));
        dc.SetBkMode(oldMode);
    }
}

void CXTPPropertyGrid::NotifyValueChanged(CXTPPropertyGridItem* item) {
    // The repaint comes before the parent check, so a grid without a parent still shows the new
    // value.
    if (m_view->IsWindow())
        m_view->Invalidate();
    if (!GetParent() || !IsWindow())
        return;
    Message msg(XTPWM_PROPERTYGRID_NOTIFY, XTP_PGN_ITEMVALUE_CHANGED, 0,
                XTPPropertyGridNotify{XTP_PGN_ITEMVALUE_CHANGED, item});
    GetParent()->SendMessage(msg);
}

} // namespace vexa::ui
