/*
 * Runs a report-style list on a QTreeWidget whose top-level items are the rows, and turns Qt's
 * signals into WM_NOTIFY messages for the owner. Signals and the cell painter build a notice and
 * pass it to SendNotice, which tries the list itself first and its parent second. Row facts such
 * as numbers, pointers, image indexes and check states live in item data roles, while column
 * formats and header images sit in vectors kept in step with the columns. The m_quiet flag mutes
 * notices while the code moves rows or widths itself. Calls made before the window exists mostly
 * answer a failure value.
 */
#include "platform/ui/wnd/list_ctrl.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/click_notice_filter.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <strings.h>

#include <algorithm>
#include <set>

namespace vexa::ui {

namespace {

// Holds a cell's image number beside the icon made from it. Qt::UserRole itself holds the number
// from SetItemData, and the roles defined further down continue from here, so every value has to
// stay distinct or one setter would overwrite another's data.
constexpr int kImageRole = Qt::UserRole + 1;

} // namespace

bool CListCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CListCtrl::CreateWidget(QWidget* parent) {
    m_tree = new QTreeWidget(parent);
    m_tree->setRootIsDecorated(false);
    m_tree->setItemsExpandable(false);
    m_tree->setColumnCount(0);
    // The style bits are read while the tree is being built, so the selection mode and the hidden
    // header follow the style given at creation.
    m_tree->setSelectionMode((GetStyle() & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::ExtendedSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Columns keep the widths they are given; the last one does not stretch over the rest.
    m_tree->header()->setStretchLastSection(false);
    // Without this Qt applies a minimum width of its own, and a column could not be shrunk to 0 to
    // hide it.
    m_tree->header()->setMinimumSectionSize(0);
    // The tree is the context object of this connection and of those below, so they end with the
    // tree. The lambdas use the list through this and rely on it living as long as the tree does.
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, [this](QTreeWidgetItem*, int) {
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, NMHDR{GetSafeHwnd(), GetDlgCtrlID(), NM_DBLCLK});
        SendNotice(m);
    });
    if (GetStyle() & LVS_NOCOLUMNHEADER)
        m_tree->setHeaderHidden(true);
    // NM_DBLCLK is not among these codes because the itemDoubleClicked connection above sends it,
    // which also means it comes only from a double click on a row.
    ClickNoticeFilter::Install(this, m_tree->viewport(),
                               ClickNoticeFilter::Codes{NM_CLICK, 0, NM_RCLICK, NM_RDBLCLK},
                               [this](Message& m) { SendNotice(m); });
    HookReportSignals();
    // Reports a selection change row by row as LVN_ITEMCHANGED, first the rows that lost the
    // selection, then those that gained it. Moving it from row 1 to row 3 sends row 1 with old
    // state LVIS_SELECTED and new state 0, then row 3 the other way round.
    QObject::connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, m_tree,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         if (m_quiet)
                             return;
                         // Whole rows are selected, so Qt lists one index for each column; the
                         // sets reduce them to one notice per row, in ascending order.
                         std::set<int> on;
                         std::set<int> off;
                         for (const QModelIndex& i : selected.indexes())
                             on.insert(i.row());
                         for (const QModelIndex& i : deselected.indexes())
                             off.insert(i.row());
                         auto notify = [&](int row, uint32_t now, uint32_t before) {
                             NMLISTVIEW nm;
                             nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), LVN_ITEMCHANGED};
                             nm.iItem = row;
                             nm.uNewState = now;
                             nm.uOldState = before;
                             Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
                             SendNotice(m);
                         };
                         // A handler may destroy the list while it deals with a notice, so the
                         // handle is looked up again before each one and the remaining rows are
                         // dropped once it is gone.
                         const WndHandle self = GetSafeHwnd();
                         for (int row : off)
                             if (CWnd::FromHandle(self))
                                 notify(row, 0, LVIS_SELECTED);
                         for (int row : on)
                             if (CWnd::FromHandle(self))
                                 notify(row, LVIS_SELECTED, 0);
                     });
    return m_tree;
}

// Replaces the whole extended style and answers the old one. Only a change of the
// LVS_EX_CHECKBOXES bit touches the rows, because ApplyCheckBoxes resets every box to unchecked;
// setting the same style again keeps the checks. Before the window exists the style is just
// stored, and InsertItem reads it for each new row.
uint32_t CListCtrl::SetExtendedStyle(uint32_t style) {
    const uint32_t old = m_exStyle;
    m_exStyle = style;
    if ((old ^ style) & LVS_EX_CHECKBOXES)
        ApplyCheckBoxes();
    if (IsWindow())
        m_tree->viewport()->update();
    return old;
}

// Qt can only add a column at the end, so this grows the tree by one and shifts labels, widths,
// cells and the per-column vectors to open a gap at col. An index out of range appends, and a
// negative width becomes 100. With widths 80 and 120, inserting at 1 with width 50 gives 80, 50,
// 120.
int CListCtrl::InsertColumn(int col, const std::string& heading, int format, int width) {
    if (!IsWindow())
        return -1;
    const int count = m_tree->columnCount();
    col = col < 0 || col > count ? count : col;
    QStringList labels;
    for (int c = 0; c < count; ++c)
        labels << m_tree->headerItem()->text(c);
    labels.insert(col, QString::fromStdString(heading));
    std::vector<int> widths;
    for (int c = 0; c < count; ++c)
        widths.push_back(m_tree->columnWidth(c));
    widths.insert(widths.begin() + col, width < 0 ? 100 : width);
    m_tree->setColumnCount(count + 1);
    // The rows' cells move right with the new column.
    for (int r = 0; r < m_tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_tree->topLevelItem(r);
        // Runs from the right so that each cell is read before it is overwritten: with three
        // columns and col 1, cell 3 takes cell 2, cell 2 takes cell 1, and cell 1 is then cleared.
        // Only text, image number and icon move; the row's number, pointer and check state stay in
        // column 0.
        for (int c = count; c > col; --c) {
            row->setText(c, row->text(c - 1));
            row->setData(c, kImageRole, row->data(c - 1, kImageRole));
            row->setIcon(c, row->icon(c - 1));
        }
        row->setText(col, QString());
        row->setData(col, kImageRole, QVariant());
        row->setIcon(col, QIcon());
    }
    // These three vectors hold one entry per column, and ApplyHeader indexes them by column
    // without a bounds check, so they must grow before it is called.
    m_colFormats.insert(m_colFormats.begin() + col, format);
    m_headerImageOf.insert(m_headerImageOf.begin() + col, -1);
    m_headerImageRight.insert(m_headerImageRight.begin() + col, false);
    m_tree->setHeaderLabels(labels);
    ApplyHeader();
    for (int c = 0; c <= count; ++c)
        m_tree->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    return col;
}

int CListCtrl::GetColumnCount() const {
    return IsWindow() ? m_tree->columnCount() : 0;
}

int CListCtrl::GetColumnWidth(int col) const {
    return IsWindow() && col >= 0 && col < m_tree->columnCount() ? m_tree->columnWidth(col) : 0;
}

// A real change of width passes through the header's sectionResized signal, so the owner gets the
// same HDN_ITEMCHANGING and HDN_ENDTRACK as for a drag, unless m_quiet is set.
bool CListCtrl::SetColumnWidth(int col, int width) {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return false;
    m_tree->setColumnWidth(col, width);
    return true;
}

// Adds a row and answers its index; an index out of range appends, so 99 in a list of three rows
// gives 3. LVN_INSERTITEM goes out once the row is in place.
int CListCtrl::InsertItem(int item, const std::string& text) {
    if (!IsWindow())
        return -1;
    const int count = m_tree->topLevelItemCount();
    item = item < 0 || item > count ? count : item;
    auto* row = new QTreeWidgetItem();
    row->setText(0, QString::fromStdString(text));
    // The box is set up before the row joins the tree, so no itemChanged signal is raised for it.
    // The missing kCheckRole value reads as false, which matches the unchecked box.
    if (m_exStyle & LVS_EX_CHECKBOXES) {
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(0, Qt::Unchecked);
    }
    {
        // The earlier value is put back instead of plain false, so an insertion made inside a
        // muted stretch does not end that stretch early.
        const bool quiet = m_quiet;
        m_quiet = true;
        m_tree->insertTopLevelItem(item, row);
        m_quiet = quiet;
    }
    if (!m_quiet) {
        NMLISTVIEW nm;
        nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), LVN_INSERTITEM};
        nm.iItem = item;
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
        SendNotice(m);
    }
    return item;
}

bool CListCtrl::SetItemText(int item, int subItem, const std::string& text) {
    if (!IsWindow() || subItem < 0 || subItem >= m_tree->columnCount())
        return false;
    QTreeWidgetItem* row = m_tree->topLevelItem(item);
    if (!row)
        return false;
    row->setText(subItem, QString::fromStdString(text));
    return true;
}

std::string CListCtrl::GetItemText(int item, int subItem) const {
    // The limit is at least 1 so that column 0 can be read even while the list has no columns; the
    // image and rectangle methods use the same limit.
    if (!IsWindow() || subItem < 0 || subItem >= std::max(1, m_tree->columnCount()))
        return {};
    const QTreeWidgetItem* row = m_tree->topLevelItem(item);
    return row ? row->text(subItem).toStdString() : std::string();
}

int CListCtrl::GetItemCount() const {
    return IsWindow() ? m_tree->topLevelItemCount() : 0;
}

// Clears the rows in one go with selection notices muted. No LVN_DELETEITEM goes out for them,
// unlike in DeleteItem, so an owner that frees its data on that notice has to do it separately
// here.
bool CListCtrl::DeleteAllItems() {
    if (!IsWindow())
        return false;
    m_quiet = true;
    m_tree->clear();
    m_quiet = false;
    return true;
}

// The number belongs to the row, not to a cell. It is what SortItems hands to the comparison and
// what LVN_DELETEITEM carries, and it is stored apart from the pointer of SetItemDataPtr. A row
// without one reads as 0, the same answer as for a missing row.
bool CListCtrl::SetItemData(int item, uint32_t data) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return false;
    row->setData(0, Qt::UserRole, QVariant::fromValue<uint>(data));
    return true;
}

uint32_t CListCtrl::GetItemData(int item) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    return row ? row->data(0, Qt::UserRole).toUInt() : 0;
}

// Changes only the states named in mask, and only selection and focus are looked at; check boxes
// change through SetCheck. With mask LVIS_SELECTED | LVIS_FOCUSED and state LVIS_SELECTED, the row
// is selected and gives up the focus if it has it.
bool CListCtrl::SetItemState(int item, uint32_t state, uint32_t mask) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return false;
    if (mask & LVIS_SELECTED)
        row->setSelected((state & LVIS_SELECTED) != 0);
    if ((mask & LVIS_FOCUSED) && ((state & LVIS_FOCUSED) || m_tree->currentItem() == row)) {
        const QModelIndex index = m_tree->indexFromItem(row);
        // Focus moves without touching the selection; taking it from another row leaves that row alone.
        m_tree->selectionModel()->setCurrentIndex((state & LVIS_FOCUSED) ? index : QModelIndex(),
                                                  QItemSelectionModel::NoUpdate);
    }
    return true;
}

uint32_t CListCtrl::GetItemState(int item, uint32_t mask) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return 0;
    uint32_t state = 0;
    if (row->isSelected())
        state |= LVIS_SELECTED;
    if (m_tree->currentItem() == row)
        state |= LVIS_FOCUSED;
    return state & mask;
}

int CListCtrl::GetSelectedCount() const {
    return IsWindow() ? static_cast<int>(m_tree->selectedItems().size()) : 0;
}

// The search includes from itself, so a caller that continues after a row passes that row plus 1.
int CListCtrl::NextSelected(int from) const {
    const int count = GetItemCount();
    for (int r = std::max(0, from); r < count; ++r)
        if (m_tree->topLevelItem(r)->isSelected())
            return r;
    return -1;
}

// A POSITION here is the row index plus 1, which leaves 0 to mean that there is no selected row.
POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    return NextSelected(0) + 1;
}

// Answers the row that pos stands for and moves pos on to the next selected one. With rows 2 and 5
// selected, pos starts at 3; the first call answers 2 and sets pos to 6, the second answers 5 and
// sets it to 0. A call with pos 0 answers -1. The next row is looked up at each call, so changing
// the selection in the loop changes what follows.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int row = static_cast<int>(pos) - 1;
    pos = row < 0 ? 0 : NextSelected(row + 1) + 1;
    return row;
}

// Measures the bare text in the list's font; cell margins, icon and check box are not included, so
// a column sized to fit needs room added for them.
int CListCtrl::GetStringWidth(const std::string& text) const {
    if (!IsWindow())
        return 0;
    return QFontMetrics(m_tree->font()).horizontalAdvance(QString::fromStdString(text));
}

// ---- images, find, hit test, selection and click notices

CImageList* CListCtrl::SetImageList(CImageList* list, int which) {
    if (which == LVSIL_STATE) {
        CImageList* old = m_stateImages;
        m_stateImages = list;
        if (IsWindow())
            m_tree->viewport()->update();
        return old;
    }
    CImageList* old = m_images;
    m_images = list;
    if (m_images && IsWindow())
        m_tree->setIconSize(QSize(m_images->GetImageSize().cx, m_images->GetImageSize().cy));
    return old;
}

// The row is inserted first, so a handler of LVN_INSERTITEM sees the text but not yet the image.
int CListCtrl::InsertItem(int item, const std::string& text, int image) {
    const int at = InsertItem(item, text);
    if (at >= 0)
        SetItemImage(at, 0, image);
    return at;
}

int CListCtrl::GetItemImage(int item) const {
    return GetItemImage(item, 0);
}

// Compares the whole text of column 0 without regard to case, and only when LVFI_STRING is set.
// The search begins after start: -1 begins at row 0, and 4 begins at row 5.
int CListCtrl::FindItem(const LVFINDINFO& info, int start) const {
    if (!IsWindow() || !(info.flags & LVFI_STRING))
        return -1;
    for (int r = std::max(0, start + 1); r < m_tree->topLevelItemCount(); ++r)
        if (strcasecmp(m_tree->topLevelItem(r)->text(0).toStdString().c_str(), info.psz.c_str()) == 0)
            return r;
    return -1;
}

bool CListCtrl::EnsureVisible(int item, bool) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return false;
    m_tree->scrollToItem(row);
    return true;
}

// pt is in the list's client coordinates, which include the header, while the tree looks rows up
// in viewport coordinates. With a header 20 pixels high, y 25 becomes 5.
int CListCtrl::HitTest(CPoint pt) const {
    if (!IsWindow())
        return -1;
    QTreeWidgetItem* row = m_tree->itemAt(m_tree->viewport()->mapFrom(m_tree, QPoint(pt.x, pt.y)));
    return row ? m_tree->indexOfTopLevelItem(row) : -1;
}

} // namespace vexa::ui

// ---- report lists: check boxes, cell images, header, sorting, custom draw, reflection

namespace vexa::ui {

namespace {

// The check state last seen by the itemChanged handler, which compares it with the current one to
// tell a real toggle from any other change to the row.
constexpr int kCheckRole = Qt::UserRole + 2;
constexpr int kPointerRole = Qt::UserRole + 3;

Qt::Alignment AlignmentOf(int format) {
    switch (format & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
        return Qt::AlignRight | Qt::AlignVCenter;
    case LVCFMT_CENTER:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

QColor ToQColor(COLORREF c) {
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

} // namespace

// Paints a cell through the custom-draw stages of its list and lays out check boxes, state images and
// column alignment as the list's settings say.
class ListCellPainter : public QStyledItemDelegate {
public:
    ListCellPainter(CListCtrl* list, QObject* parent) : QStyledItemDelegate(parent), m_list(list) {}

    // Finds the check box inside cell, in whatever coordinates cell is given, and answers an empty
    // rectangle for a cell without one. GetSubItemRect passes client coordinates and
    // SubItemHitTest viewport ones; sharing this method keeps their areas in line with where
    // PaintStateImage draws.
    QRect CheckRect(const QModelIndex& index, const QRect& cell) const {
        QStyleOptionViewItem opt;
        opt.rect = cell;
        initStyleOption(&opt, index);
        if (!(opt.features & QStyleOptionViewItem::HasCheckIndicator))
            return {};
        const QWidget* w = m_list->m_tree;
        return w->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
    }

    // Offers the cell to the owner before painting, applies the colors it answers with, paints the
    // cell unless told to skip that, and sends a second notice after it when asked. A plain answer
    // of 0 gives the default painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QPoint origin = m_list->m_tree->viewport()->pos();
        NMLVCUSTOMDRAW cd;
        cd.hdr = NMHDR{m_list->GetSafeHwnd(), m_list->GetDlgCtrlID(), NM_CUSTOMDRAW};
        cd.dwDrawStage = CDDS_ITEMPREPAINT | CDDS_SUBITEM;
        cd.iItem = index.row();
        cd.iSubItem = index.column();
        // Handlers work in client coordinates with the header included, so the cell is moved by
        // the viewport's offset. QRect's right and bottom are the last pixels inside, whereas
        // CRect's lie one past them, hence the + 1: a cell 100 wide at 0 has right() 99 and
        // becomes 0 to 100.
        const QRect r = option.rect.translated(origin);
        cd.rc = CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        const WndHandle self = m_list->GetSafeHwnd();
        Message pre(WM_NOTIFY, m_list->GetDlgCtrlID(), 0, cd);
        const LRESULT answer = m_list->SendNotice(pre);
        // The handler may have destroyed the list, and everything below reads members through
        // m_list.
        if (!CWnd::FromHandle(self))
            return;
        // The notice carries a copy of cd, so changes the handler made have to be fetched from the
        // message.
        if (const auto* got = pre.Payload<NMLVCUSTOMDRAW>())
            cd = *got;
        QStyleOptionViewItem opt = option;
        const size_t col = static_cast<size_t>(index.column());
        if (col < m_list->m_colFormats.size())
            opt.displayAlignment = AlignmentOf(m_list->m_colFormats[col]);
        // CLR_DEFAULT leaves the normal color. The highlighted text color is set too, so that the
        // owner's color also holds on a selected row.
        if (cd.clrText != CLR_DEFAULT) {
            opt.palette.setColor(QPalette::Text, ToQColor(cd.clrText));
            opt.palette.setColor(QPalette::HighlightedText, ToQColor(cd.clrText));
        }
        // Filled before the default painting so that text and icon land on top of it.
        if (cd.clrTextBk != CLR_DEFAULT)
            painter->fillRect(option.rect, ToQColor(cd.clrTextBk));
        if (!(answer & CDRF_SKIPDEFAULT)) {
            QStyledItemDelegate::paint(painter, opt, index);
            PaintStateImage(painter, opt, index);
        }
        if (answer & CDRF_NOTIFYPOSTPAINT) {
            // Save and restore keep pens, fonts and origins set by the handler from leaking into
            // the next cell. The inner block ends the CDC before the painter is restored, and
            // cd.dc points at that local object, so a handler must not keep it.
            painter->save();
            {
                // The handler draws in the list's client coordinates, header included.
                CDC dc(painter);
                dc.SetViewportOrg(-origin.x(), -origin.y());
                cd.dwDrawStage = CDDS_ITEMPOSTPAINT | CDDS_SUBITEM;
                cd.dc = &dc;
                Message post(WM_NOTIFY, m_list->GetDlgCtrlID(), 0, cd);
                m_list->SendNotice(post);
            }
            painter->restore();
        }
    }

private:
    // A list with a state image list shows its images in place of the check box.
    void PaintStateImage(QPainter* painter, const QStyleOptionViewItem& opt, const QModelIndex& index) const {
        const CImageList* states = m_list->m_stateImages;
        if (!states || index.column() != 0)
            return;
        const QRect box = CheckRect(index, opt.rect);
        if (box.isEmpty())
            return;
        const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
        const QImage image = states->GetImage(checked ? 1 : 0);
        // The box is wiped first so that the default check mark does not show through. The image
        // is then centered on the box vertically: a box from y 2 to 14 has its center at 8, so an
        // image 16 high starts at 0.
        painter->fillRect(box, opt.palette.base());
        if (!image.isNull())
            painter->drawImage(QPoint(box.left(), box.center().y() - image.height() / 2), image);
    }

    CListCtrl* m_list;
};

// Gives the list's own class the first chance through OnChildNotify, and passes the notice to the
// parent only when that does not handle it. The notice goes by reference, so callers can read back
// what a handler changed. Without a parent the answer is 0, which paint takes as default drawing
// and the resize handler as consent.
LRESULT CListCtrl::SendNotice(Message& notice) {
    LRESULT result = 0;
    const WndHandle self = GetSafeHwnd();
    if (OnChildNotify(notice, &result))
        return result;
    // OnChildNotify may have destroyed the list, in which case GetParent must not be called. A
    // list that had no handle to begin with is not taken for a destroyed one.
    if (!CWnd::FromHandle(self) && self != kNullWnd)
        return result;
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(notice) : 0;
}

// Installs the cell painter and the handlers for check boxes, header clicks and column resizing.
// The tree is the painter's parent and so deletes it. GetSubItemRect and SubItemHitTest cast the
// tree's delegate to ListCellPainter, so no other kind of delegate may be set.
void CListCtrl::HookReportSignals() {
    auto* painter = new ListCellPainter(this, m_tree);
    m_tree->setItemDelegate(painter);
    // Qt raises itemChanged for any data of a row, text and icons included, so the handler
    // compares the box with kCheckRole and goes on only when it was really toggled.
    QObject::connect(m_tree, &QTreeWidget::itemChanged, m_tree, [this](QTreeWidgetItem* row, int col) {
        if (col != 0 || !(row->flags() & Qt::ItemIsUserCheckable))
            return;
        const bool now = row->checkState(0) == Qt::Checked;
        const bool before = row->data(0, kCheckRole).toBool();
        if (now == before)
            return;
        // Stored before the m_quiet test, so that a muted change is remembered and not reported
        // later. Storing it raises itemChanged again, but that nested call finds both values equal
        // and returns.
        row->setData(0, kCheckRole, now);
        if (m_quiet)
            return;
        const int item = m_tree->indexOfTopLevelItem(row);
        const uint32_t others = GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED);
        NMLISTVIEW nm;
        nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), LVN_ITEMCHANGED};
        nm.iItem = item;
        // State image 1 means unchecked and 2 checked. Selection and focus are the same in both
        // states, so a handler that compares them sees only the box change.
        nm.uNewState = others | INDEXTOSTATEIMAGEMASK(now ? 2 : 1);
        nm.uOldState = others | INDEXTOSTATEIMAGEMASK(before ? 2 : 1);
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
        SendNotice(m);
    });
    QHeaderView* header = m_tree->header();
    header->setSectionsClickable(false);
    QObject::connect(header, &QHeaderView::sectionClicked, m_tree, [this](int col) {
        if (!HasHeaderButtons())
            return;
        NMLISTVIEW nm;
        nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), LVN_COLUMNCLICK};
        nm.iSubItem = col;
        Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
        SendNotice(m);
    });
    // A resize is offered as HDN_ITEMCHANGING (which may refuse it or change the width), then reported as
    // HDN_ENDTRACK.
    QObject::connect(header, &QHeaderView::sectionResized, m_tree, [this](int col, int oldSize, int newSize) {
        if (m_quiet)
            return;
        NMHEADER nh;
        nh.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), HDN_ITEMCHANGING};
        nh.iItem = col;
        nh.cxy = newSize;
        Message changing(WM_NOTIFY, GetDlgCtrlID(), 0, nh);
        const WndHandle self = GetSafeHwnd();
        const LRESULT refused = SendNotice(changing);
        if (!CWnd::FromHandle(self))
            return;
        const NMHEADER* asked = changing.Payload<NMHEADER>();
        // A refusal restores the old width, otherwise the handler's cxy counts. For a drag from 80
        // to 120 where the handler sets cxy to 100, the column is set to 100 and HDN_ENDTRACK
        // reports 100; a refusal puts it back to 80 and sends no HDN_ENDTRACK.
        const int width = refused ? oldSize : (asked ? asked->cxy : newSize);
        if (width != newSize) {
            // Setting the width raises sectionResized again; m_quiet keeps that nested call from
            // offering the correction to the owner once more.
            m_quiet = true;
            m_tree->header()->resizeSection(col, width);
            m_quiet = false;
        }
        if (refused)
            return;
        nh.hdr.code = HDN_ENDTRACK;
        nh.cxy = width;
        Message end(WM_NOTIFY, GetDlgCtrlID(), 0, nh);
        SendNotice(end);
    });
}

bool CListCtrl::GetCheck(int item) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    return row && row->checkState(0) == Qt::Checked;
}

// Raises itemChanged, so the owner gets LVN_ITEMCHANGED before this returns, unless the box
// already has that state or notices are muted. Fails for a row without a check box.
bool CListCtrl::SetCheck(int item, bool check) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row || !(row->flags() & Qt::ItemIsUserCheckable))
        return false;
    row->setCheckState(0, check ? Qt::Checked : Qt::Unchecked);
    return true;
}

void CListCtrl::ApplyCheckBoxes() {
    if (!IsWindow())
        return;
    const bool on = (m_exStyle & LVS_EX_CHECKBOXES) != 0;
    const bool quiet = m_quiet;
    m_quiet = true;
    for (int r = 0; r < m_tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_tree->topLevelItem(r);
        if (on) {
            row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
            row->setCheckState(0, Qt::Unchecked);
        } else {
            // With the flag gone the itemChanged handler ignores the row, so kCheckRole has to be
            // cleared by hand. Left at true, it would make the next unchecked box look like a
            // toggle when boxes are turned on again.
            row->setFlags(row->flags() & ~Qt::ItemIsUserCheckable);
            row->setData(0, Qt::CheckStateRole, QVariant());
            row->setData(0, kCheckRole, QVariant());
        }
    }
    m_quiet = quiet;
}

// LVN_DELETEITEM goes out before the row is removed, so that a handler can still read it and free
// what its number refers to.
bool CListCtrl::DeleteItem(int item) {
    if (!IsWindow() || item < 0 || item >= m_tree->topLevelItemCount())
        return false;
    NMLISTVIEW nm;
    nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), LVN_DELETEITEM};
    nm.iItem = item;
    nm.lParam = GetItemData(item);
    Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
    const WndHandle self = GetSafeHwnd();
    SendNotice(m);
    // The handler may have destroyed the list or deleted rows itself, so both are tested again
    // before the row is taken.
    if (!CWnd::FromHandle(self) || item >= m_tree->topLevelItemCount())
        return false;
    const bool quiet = m_quiet;
    m_quiet = true;
    // Taking the row out makes the caller its owner, hence the delete. Notices are muted because
    // removing a selected row changes the selection.
    delete m_tree->takeTopLevelItem(item);
    m_quiet = quiet;
    return true;
}

// The reverse of InsertColumn: Qt drops the last column, so the cells after col first move one
// place left. They go in ascending order so that each is read before it is overwritten; deleting
// column 0 of three copies 1 to 0, then 2 to 1.
bool CListCtrl::DeleteColumn(int col) {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return false;
    const int count = m_tree->columnCount();
    QStringList labels;
    std::vector<int> widths;
    for (int c = 0; c < count; ++c) {
        if (c == col)
            continue;
        labels << m_tree->headerItem()->text(c);
        widths.push_back(m_tree->columnWidth(c));
    }
    for (int r = 0; r < m_tree->topLevelItemCount(); ++r) {
        QTreeWidgetItem* row = m_tree->topLevelItem(r);
        for (int c = col; c + 1 < count; ++c) {
            row->setText(c, row->text(c + 1));
            row->setData(c, kImageRole, row->data(c + 1, kImageRole));
            row->setIcon(c, row->icon(c + 1));
        }
    }
    m_colFormats.erase(m_colFormats.begin() + col);
    m_headerImageOf.erase(m_headerImageOf.begin() + col);
    m_headerImageRight.erase(m_headerImageRight.begin() + col);
    m_quiet = true;
    m_tree->setColumnCount(count - 1);
    if (count > 1)
        m_tree->setHeaderLabels(labels);
    for (int c = 0; c < count - 1; ++c)
        m_tree->setColumnWidth(c, widths[static_cast<size_t>(c)]);
    m_quiet = false;
    ApplyHeader();
    return true;
}

int CListCtrl::GetColumnFormat(int col) const {
    return col >= 0 && col < static_cast<int>(m_colFormats.size()) ? m_colFormats[static_cast<size_t>(col)]
                                                                   : LVCFMT_LEFT;
}

std::string CListCtrl::GetHeaderText(int col) const {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return {};
    return m_tree->headerItem()->text(col).toStdString();
}

bool CListCtrl::SetHeaderText(int col, const std::string& text) {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return false;
    m_tree->headerItem()->setText(col, QString::fromStdString(text));
    return true;
}

CImageList* CListCtrl::SetHeaderImageList(CImageList* list) {
    CImageList* old = m_headerImages;
    m_headerImages = list;
    ApplyHeader();
    return old;
}

bool CListCtrl::SetHeaderImage(int col, int image, bool onRight) {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return false;
    m_headerImageOf[static_cast<size_t>(col)] = image;
    m_headerImageRight[static_cast<size_t>(col)] = onRight;
    ApplyHeader();
    return true;
}

int CListCtrl::GetHeaderImage(int col) const {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return -1;
    return m_headerImageOf[static_cast<size_t>(col)];
}

// Rebuilds alignment and icon of every header cell from the per-column vectors, where image -1
// means none. Callers have to bring those vectors to the tree's column count first.
void CListCtrl::ApplyHeader() {
    if (!IsWindow())
        return;
    QTreeWidgetItem* head = m_tree->headerItem();
    for (int c = 0; c < m_tree->columnCount(); ++c) {
        const size_t i = static_cast<size_t>(c);
        head->setTextAlignment(c, AlignmentOf(m_colFormats[i]));
        const int image = m_headerImageOf[i];
        const QImage picture = m_headerImages && image >= 0 ? m_headerImages->GetImage(image) : QImage();
        head->setIcon(c, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
    }
}

void CListCtrl::SetHeaderButtons(bool on) {
    if (IsWindow())
        m_tree->header()->setSectionsClickable(on);
}

// Also false while the header is hidden; the sectionClicked handler relies on this to decide
// whether LVN_COLUMNCLICK is sent.
bool CListCtrl::HasHeaderButtons() const {
    return IsWindow() && !m_tree->isHeaderHidden() && m_tree->header()->sectionsClickable();
}

// Draws or, with col -1, hides the arrow only. The rows keep their order until SortItems is
// called.
void CListCtrl::SetSortMarker(int col, bool ascending) {
    if (!IsWindow())
        return;
    QHeaderView* header = m_tree->header();
    header->setSortIndicatorShown(col >= 0);
    header->setSortIndicator(col, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// The section's viewport position already accounts for horizontal scrolling, so a column that
// starts at 100 in a list scrolled by 30 answers 70 plus the header's own offset.
CRect CListCtrl::GetHeaderItemRect(int col) const {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return {};
    const QHeaderView* header = m_tree->header();
    const int left = header->sectionViewportPosition(col) + header->pos().x();
    return CRect(left, header->pos().y(), left + header->sectionSize(col),
                 header->pos().y() + header->height());
}

bool CListCtrl::SetItemImage(int item, int subItem, int image) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row || subItem < 0 || subItem >= std::max(1, m_tree->columnCount()))
        return false;
    row->setData(subItem, kImageRole, image);
    ShowImage(item, subItem);
    return true;
}

// Looks the stored number up in the current image list. Without a list or a picture the icon is
// emptied, but the number stays and GetItemImage still answers it.
void CListCtrl::ShowImage(int item, int subItem) {
    QTreeWidgetItem* row = m_tree->topLevelItem(item);
    const QVariant image = row->data(subItem, kImageRole);
    const QImage picture = m_images && image.isValid() ? m_images->GetImage(image.toInt()) : QImage();
    row->setIcon(subItem, picture.isNull() ? QIcon() : QIcon(QPixmap::fromImage(picture)));
}

int CListCtrl::GetItemImage(int item, int subItem) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row || subItem < 0 || subItem >= std::max(1, m_tree->columnCount()))
        return -1;
    const QVariant image = row->data(subItem, kImageRole);
    return image.isValid() ? image.toInt() : -1;
}

CImageList* CListCtrl::GetImageList(int which) const {
    return which == LVSIL_STATE ? m_stateImages : m_images;
}

// Answers client coordinates. In column 0 icon and label start after the check box. For a cell
// from 0 to 100 with a box ending at pixel 15 and images 16 wide, LVIR_ICON is 16 to 32 and
// LVIR_LABEL 32 to 100; any other area is the whole cell, box included.
bool CListCtrl::GetSubItemRect(int item, int subItem, int area, CRect& rect) const {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row || subItem < 0 || subItem >= std::max(1, m_tree->columnCount()))
        return false;
    const QModelIndex index = m_tree->model()->index(item, subItem);
    const QRect cell = m_tree->visualRect(index).translated(m_tree->viewport()->pos());
    int left = cell.left();
    const int right = cell.right() + 1;
    if (subItem == 0 && (row->flags() & Qt::ItemIsUserCheckable)) {
        auto* painter = static_cast<ListCellPainter*>(m_tree->itemDelegate());
        const QRect box = painter->CheckRect(index, cell);
        if (!box.isEmpty())
            left = box.right() + 1;
    }
    // A cell without an image gets an icon area of width 0, so SubItemHitTest cannot report a hit
    // on an icon there.
    const int iconWidth = m_images && GetItemImage(item, subItem) >= 0 ? m_images->GetImageSize().cx : 0;
    if (area == LVIR_ICON)
        rect = CRect(left, cell.top(), left + iconWidth, cell.bottom() + 1);
    else if (area == LVIR_LABEL)
        rect = CRect(std::min(left + iconWidth, right), cell.top(), right, cell.bottom() + 1);
    else
        rect = CRect(cell.left(), cell.top(), right, cell.bottom() + 1);
    return true;
}

// Sets the "nowhere" answer first, so that every early return leaves info in a defined state. On a
// hit it fills in row, column and the part that was struck.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* info) const {
    info->iItem = -1;
    info->iSubItem = -1;
    info->flags = LVHT_NOWHERE;
    if (!IsWindow())
        return -1;
    const QPoint at = m_tree->viewport()->mapFrom(m_tree, QPoint(info->pt.x, info->pt.y));
    QTreeWidgetItem* row = m_tree->itemAt(at);
    const int col = m_tree->columnAt(at.x());
    if (!row || col < 0)
        return -1;
    info->iItem = m_tree->indexOfTopLevelItem(row);
    info->iSubItem = col;
    const QModelIndex index = m_tree->model()->index(info->iItem, col);
    const QRect cell = m_tree->visualRect(index);
    auto* painter = static_cast<ListCellPainter*>(m_tree->itemDelegate());
    const QRect box =
        col == 0 && (row->flags() & Qt::ItemIsUserCheckable) ? painter->CheckRect(index, cell) : QRect();
    CRect icon;
    GetSubItemRect(info->iItem, col, LVIR_ICON, icon);
    const CPoint client = info->pt;
    // Two coordinate systems meet here: box is in viewport coordinates and is tested with at,
    // while icon comes from GetSubItemRect in client coordinates and is tested with the original
    // point. The box is tested first, and the space to its left counts as part of it.
    if (!box.isEmpty() && at.x() <= box.right())
        info->flags = LVHT_ONITEMSTATEICON;
    else if (client.x >= icon.left && client.x < icon.right)
        info->flags = LVHT_ONITEMICON;
    else
        info->flags = LVHT_ONITEMLABEL;
    return info->iItem;
}

// Sorts by the numbers set with SetItemData, not by text or row index. The order is worked out on
// a list of item pointers first, and the tree is rebuilt from it afterwards.
bool CListCtrl::SortItems(const ListCompare& compare) {
    if (!IsWindow() || !compare)
        return false;
    const int count = m_tree->topLevelItemCount();
    QTreeWidgetItem* current = m_tree->currentItem();
    std::vector<std::pair<QTreeWidgetItem*, bool>> rows;
    for (int r = 0; r < count; ++r)
        rows.emplace_back(m_tree->topLevelItem(r), m_tree->topLevelItem(r)->isSelected());
    auto data = [](const QTreeWidgetItem* row) { return row->data(0, Qt::UserRole).toUInt(); };
    // A guarded insertion sort: a row moves before an earlier one only when that one compares above it, so
    // comparisons that answer only 1 or 0 (and ones that are not consistent) still give a stable order.
    for (size_t i = 1; i < rows.size(); ++i) {
        auto moving = rows[i];
        size_t j = i;
        while (j > 0 && compare(data(rows[j - 1].first), data(moving.first)) > 0) {
            rows[j] = rows[j - 1];
            --j;
        }
        rows[j] = moving;
    }
    m_quiet = true;
    // Taken rows are not deleted; the pointers in rows keep hold of them until they are added
    // again. Taking them out loses selection and focus, so both are restored once all rows are
    // back, with notices muted because nothing changes for the owner.
    while (m_tree->topLevelItemCount() > 0)
        m_tree->takeTopLevelItem(0);
    for (const auto& [row, selected] : rows)
        m_tree->addTopLevelItem(row);
    for (const auto& [row, selected] : rows)
        row->setSelected(selected);
    if (current)
        m_tree->selectionModel()->setCurrentIndex(m_tree->indexFromItem(current),
                                                  QItemSelectionModel::NoUpdate);
    m_quiet = false;
    return true;
}

// The pointer is stored as an integer and never freed by the list; what it points to stays the
// owner's.
bool CListCtrl::SetItemDataPtr(int item, void* data) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return false;
    row->setData(0, kPointerRole, QVariant::fromValue<quintptr>(reinterpret_cast<quintptr>(data)));
    return true;
}

void* CListCtrl::GetItemDataPtr(int item) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    return row ? reinterpret_cast<void*>(row->data(0, kPointerRole).value<quintptr>()) : nullptr;
}

QFont CListCtrl::GetListFont() const {
    return IsWindow() ? m_tree->font() : QFont();
}

void CListCtrl::RedrawItems(int, int) {
    if (IsWindow())
        m_tree->viewport()->update();
}

// ---- item records

bool CListCtrl::GetItem(LVITEM* item) const {
    if (!item || !IsWindow() || item->iItem < 0 || item->iItem >= GetItemCount() || item->iSubItem < 0 ||
        item->iSubItem >= std::max(1, GetColumnCount()))
        return false;
    if (item->mask & LVIF_TEXT)
        item->pszText = GetItemText(item->iItem, item->iSubItem);
    if (item->mask & LVIF_IMAGE)
        item->iImage = GetItemImage(item->iItem, item->iSubItem);
    if (item->mask & LVIF_PARAM)
        item->lParam = GetItemData(item->iItem);
    if (item->mask & LVIF_STATE)
        item->state = GetItemState(item->iItem, item->stateMask);
    return true;
}

bool CListCtrl::SetItem(const LVITEM* item) {
    return item && SetItem(item->iItem, item->iSubItem, item->mask, item->pszText, item->iImage, item->state,
                           item->stateMask, item->lParam);
}

bool CListCtrl::SetItem(int item, int subItem, uint32_t mask, const std::string& text, int image,
                        uint32_t state, uint32_t stateMask, uint32_t lParam) {
    if (!IsWindow() || item < 0 || item >= GetItemCount() || subItem < 0 ||
        subItem >= std::max(1, GetColumnCount()))
        return false;
    bool ok = true;
    if (mask & LVIF_TEXT)
        ok = SetItemText(item, subItem, text);
    // The setter stands before ok in this and the following lines, so that an earlier failure does
    // not keep it from running; the result is true only when every requested part succeeded.
    if (mask & LVIF_IMAGE)
        ok = SetItemImage(item, subItem, image) && ok;
    if (mask & LVIF_PARAM)
        ok = SetItemData(item, lParam) && ok;
    if (mask & LVIF_STATE)
        ok = SetItemState(item, state, stateMask) && ok;
    return ok;
}

// Only whole rows can be inserted, so iSubItem must be 0; cells of other columns are filled with
// SetItem. LVN_INSERTITEM goes out before image, number and state are set.
int CListCtrl::InsertItem(const LVITEM* item) {
    if (!item || item->iSubItem != 0)
        return -1;
    const int row = InsertItem(item->iItem, (item->mask & LVIF_TEXT) ? item->pszText : std::string());
    if (row < 0)
        return -1;
    // Uses the row InsertItem answered, since iItem may have been out of range and the row
    // appended instead.
    if (item->mask & LVIF_IMAGE)
        SetItemImage(row, 0, item->iImage);
    if (item->mask & LVIF_PARAM)
        SetItemData(row, item->lParam);
    if (item->mask & LVIF_STATE)
        SetItemState(row, item->state, item->stateMask);
    return row;
}

} // namespace vexa::ui
