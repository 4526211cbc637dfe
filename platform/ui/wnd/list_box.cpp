/*
 * A list box over a QListWidget, which holds the entries, their texts and the selection. The
 * caller's data and the measured heights are stored on the items themselves. Inserting into a
 * variable-height list asks MeasureItem for the new entry's height; later the view asks the
 * delegate for sizes and painting, and the delegate turns to GetItemHeight and DrawItem when the
 * list is owner-drawn. The list exists only while the window does, so the methods check for it
 * before use.
 */
#include "platform/ui/wnd/list_box.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace vexa::ui {

namespace {

// Values kept under these roles move with their item when others are inserted or removed, and go
// when it is deleted.
constexpr int kDataRole = Qt::UserRole + 1;
constexpr int kHeightRole = Qt::UserRole + 2;

} // namespace

// Hands the painting and sizing of an owner-drawn list box's entries to the list box.
class ListBoxEntryPainter : public QStyledItemDelegate {
public:
    ListBoxEntryPainter(CListBox* box, QObject* parent) : QStyledItemDelegate(parent), m_box(box) {}

    // The widest entry makes the width the view scrolls across, so a set extent is every entry's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = m_box->OwnerDraw() ? QSize(option.rect.width(), m_box->GetItemHeight(index.row()))
                                        : QStyledItemDelegate::sizeHint(option, index);
        if (m_box->m_horizontalExtent > 0)
            size.setWidth(m_box->m_horizontalExtent);
        return size;
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (!m_box->OwnerDraw()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The owner draws in the list box's client coordinates.
        const QPoint origin = m_box->List()->viewport()->pos();
        painter->save();
        {
            // The inner block ends the context before the painter is restored, so its end still
            // falls between save and restore.
            CDC dc(painter);
            // The painter works in viewport coordinates. With the viewport at (1, 1), an entry at
            // (0, 20) is described to the owner as (1, 21), and this shift brings the drawing back
            // to (0, 20).
            dc.SetViewportOrg(-origin.x(), -origin.y());
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_LISTBOX;
            draw.CtlID = m_box->GetDlgCtrlID();
            draw.itemID = static_cast<uint32_t>(index.row());
            draw.itemAction = ODA_DRAWENTIRE;
            if (option.state & QStyle::State_Selected)
                draw.itemState |= ODS_SELECTED;
            // The view may mark an entry as focused while the list lacks the keyboard focus, so
            // both are required.
            if ((option.state & QStyle::State_HasFocus) && m_box->List()->hasFocus())
                draw.itemState |= ODS_FOCUS;
            draw.hwndItem = m_box;
            draw.hDC = &dc;
            const QRect r = option.rect.translated(origin);
            draw.rcItem = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
            draw.itemData = m_box->GetItemData(index.row());
            // The record and its context live on this stack frame; DrawItem must not keep pointers
            // to them.
            m_box->DrawItem(&draw);
        }
        painter->restore();
    }

private:
    CListBox* m_box;
};

CListBox::~CListBox() {
    // Called while the object is still a whole CListBox; from a base destructor, virtual calls
    // would no longer reach this class.
    ReleaseWindow();
}

bool CListBox::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CListBox::CreateWidget(QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // Entries may differ in height, so the view must not apply the first one's size to the rest.
    list->setUniformItemSizes(false);
    // The view does not own its delegate; making the list its parent has it deleted along with the
    // list.
    list->setItemDelegate(new ListBoxEntryPainter(this, list));
    return list;
}

QListWidget* CListBox::List() const {
    return qobject_cast<QListWidget*>(GetWidget());
}

bool CListBox::OwnerDraw() const {
    return (GetStyle() & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}

int CListBox::AddString(const std::string& text) {
    return InsertString(-1, text);
}

// An index of -1 or one equal to the count appends: with 3 entries both return 3, while 4 gives
// LB_ERR.
int CListBox::InsertString(int index, const std::string& text) {
    QListWidget* list = List();
    if (!list || index < -1 || index > list->count())
        return LB_ERR;
    const int at = index < 0 ? list->count() : index;
    list->insertItem(at, QString::fromStdString(text));
    if (GetStyle() & LBS_OWNERDRAWVARIABLE)
        Measure(at);
    return at;
}

void CListBox::Measure(int index) {
    MEASUREITEMSTRUCT measure;
    measure.CtlType = ODT_LISTBOX;
    measure.CtlID = GetDlgCtrlID();
    measure.itemID = static_cast<uint32_t>(index);
    measure.itemWidth = static_cast<uint32_t>(std::max(0, GetClientRect().Width()));
    // The common height is the starting value, so a MeasureItem that leaves it alone keeps it.
    measure.itemHeight = static_cast<uint32_t>(m_itemHeight);
    // For an entry just inserted this is 0, as the caller can set its data only after InsertString
    // returns.
    measure.itemData = GetItemData(index);
    const WndHandle self = GetSafeHwnd();
    MeasureItem(&measure);
    // MeasureItem may have destroyed the window; its handle is checked before the list is used
    // again.
    if (!CWnd::FromHandle(self))
        return;
    // Looked up afresh, as MeasureItem may have changed the list. A height of 300 is stored as
    // 255, the limit SetItemHeight also keeps.
    if (QListWidgetItem* item = List()->item(index))
        item->setData(kHeightRole, static_cast<int>(std::min<uint32_t>(measure.itemHeight, 255)));
}

int CListBox::DeleteString(int index) {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return LB_ERR;
    // takeItem removes the entry and hands over its ownership, so it must be deleted here.
    delete list->takeItem(index);
    return list->count();
}

void CListBox::ResetContent() {
    if (QListWidget* list = List())
        list->clear();
}

int CListBox::GetCount() const {
    return List() ? List()->count() : 0;
}

std::string CListBox::GetText(int index) const {
    const QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    // A wrong index gives an empty string, the same as an entry without text.
    return item ? item->text().toStdString() : std::string();
}

int CListBox::SetItemData(int index, uintptr_t data) {
    QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    if (!item)
        return LB_ERR;
    item->setData(kDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

uintptr_t CListBox::GetItemData(int index) const {
    const QListWidgetItem* item = List() ? List()->item(index) : nullptr;
    // Data that was never set reads as 0, as does a wrong index.
    return item ? static_cast<uintptr_t>(item->data(kDataRole).toULongLong()) : 0;
}

int CListBox::GetCurSel() const {
    QListWidget* list = List();
    if (!list)
        return LB_ERR;
    // Asks for the selection, not the current row, because clearSelection in SetCurSel leaves the
    // current row in place.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? LB_ERR : list->row(selected.front());
}

int CListBox::SetCurSel(int index) {
    QListWidget* list = List();
    if (!list)
        return LB_ERR;
    // Both cases clear the selection, but only -1 counts as success: with 3 entries, 5 also clears
    // it and returns LB_ERR.
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        return index == -1 ? 0 : LB_ERR;
    }
    list->setCurrentRow(index);
    return index;
}

int CListBox::GetItemRect(int index, CRect* rect) const {
    QListWidget* list = List();
    if (!list || !rect || index < 0 || index >= list->count())
        return LB_ERR;
    // Entries above this one give its top; the layout of the view may not have run yet.
    const QPoint origin = list->viewport()->pos();
    int top = 0;
    for (int i = 0; i < index; ++i)
        top += GetItemHeight(i);
    // A usable rectangle from the view replaces the sum and takes scrolling into account. Without
    // one, heights of 20 and 30 put entry 2 at 50.
    const QRect shown = list->visualItemRect(list->item(index));
    if (shown.isValid() && !shown.isEmpty())
        top = shown.top();
    const int width = list->viewport()->width();
    *rect = CRect(origin.x(), origin.y() + top, origin.x() + width, origin.y() + top + GetItemHeight(index));
    return 0;
}

// A negative extent becomes 0, which leaves the width to the normal size hint. The new layout
// makes the view ask for sizes again.
void CListBox::SetHorizontalExtent(int cx) {
    m_horizontalExtent = std::max(0, cx);
    if (QListWidget* list = List())
        list->doItemsLayout();
}

int CListBox::GetItemHeight(int index) const {
    if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
        const QListWidgetItem* item = List() ? List()->item(index) : nullptr;
        if (!item)
            return LB_ERR;
        const QVariant height = item->data(kHeightRole);
        // An entry without a height of its own uses the common one.
        return height.isValid() ? height.toInt() : m_itemHeight;
    }
    return m_itemHeight;
}

int CListBox::SetItemHeight(int index, int height) {
    if (height < 0 || height > 255)
        return LB_ERR;
    // A variable-height list changes just this entry; otherwise the height applies to the whole
    // list and index is not checked.
    if (GetStyle() & LBS_OWNERDRAWVARIABLE) {
        QListWidgetItem* item = List() ? List()->item(index) : nullptr;
        if (!item)
            return LB_ERR;
        item->setData(kHeightRole, height);
    } else {
        m_itemHeight = height;
    }
    if (QListWidget* list = List())
        list->doItemsLayout();
    return 0;
}

} // namespace vexa::ui
