#include "platform/ui/wnd/list_ctrl.h"

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/click_notice_filter.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPixmap>
#include <QTreeWidget>

#include <strings.h>

#include <set>

namespace vexa::ui {

namespace {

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
    m_tree->setSelectionMode((GetStyle() & LVS_SINGLESEL) ? QAbstractItemView::SingleSelection
                                                           : QAbstractItemView::ExtendedSelection);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    QObject::connect(m_tree, &QTreeWidget::itemDoubleClicked, m_tree, [this](QTreeWidgetItem*, int) {
        if (CWnd* parent = GetParent()) {
            Message m(WM_NOTIFY, GetDlgCtrlID(), 0, NMHDR{GetSafeHwnd(), GetDlgCtrlID(), NM_DBLCLK});
            parent->SendMessage(m);
        }
    });
    if (GetStyle() & LVS_NOCOLUMNHEADER)
        m_tree->setHeaderHidden(true);
    ClickNoticeFilter::Install(this, m_tree->viewport(),
                               ClickNoticeFilter::Codes{NM_CLICK, 0, NM_RCLICK, NM_RDBLCLK});
    QObject::connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, m_tree,
                     [this](const QItemSelection& selected, const QItemSelection& deselected) {
                         CWnd* parent = GetParent();
                         if (!parent)
                             return;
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
                             parent->SendMessage(m);
                         };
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

uint32_t CListCtrl::SetExtendedStyle(uint32_t style) {
    const uint32_t old = m_exStyle;
    m_exStyle = style;
    return old;
}

int CListCtrl::InsertColumn(int col, const std::string& heading, int, int width) {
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
        for (int c = count; c > col; --c)
            row->setText(c, row->text(c - 1));
        row->setText(col, QString());
    }
    m_tree->setHeaderLabels(labels);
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

bool CListCtrl::SetColumnWidth(int col, int width) {
    if (!IsWindow() || col < 0 || col >= m_tree->columnCount())
        return false;
    m_tree->setColumnWidth(col, width);
    return true;
}

int CListCtrl::InsertItem(int item, const std::string& text) {
    if (!IsWindow())
        return -1;
    const int count = m_tree->topLevelItemCount();
    item = item < 0 || item > count ? count : item;
    auto* row = new QTreeWidgetItem();
    row->setText(0, QString::fromStdString(text));
    m_tree->insertTopLevelItem(item, row);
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
    if (!IsWindow() || subItem < 0 || subItem >= std::max(1, m_tree->columnCount()))
        return {};
    const QTreeWidgetItem* row = m_tree->topLevelItem(item);
    return row ? row->text(subItem).toStdString() : std::string();
}

int CListCtrl::GetItemCount() const {
    return IsWindow() ? m_tree->topLevelItemCount() : 0;
}

bool CListCtrl::DeleteAllItems() {
    if (!IsWindow())
        return false;
    m_tree->clear();
    return true;
}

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

bool CListCtrl::SetItemState(int item, uint32_t state, uint32_t mask) {
    QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    if (!row)
        return false;
    if (mask & LVIS_SELECTED)
        row->setSelected((state & LVIS_SELECTED) != 0);
    if (mask & LVIS_FOCUSED) {
        const QModelIndex index = m_tree->indexFromItem(row);
        // Focus moves without touching the selection.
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

int CListCtrl::NextSelected(int from) const {
    const int count = GetItemCount();
    for (int r = std::max(0, from); r < count; ++r)
        if (m_tree->topLevelItem(r)->isSelected())
            return r;
    return -1;
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
    return NextSelected(0) + 1;
}

int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
    const int row = static_cast<int>(pos) - 1;
    pos = row < 0 ? 0 : NextSelected(row + 1) + 1;
    return row;
}

int CListCtrl::GetStringWidth(const std::string& text) const {
    if (!IsWindow())
        return 0;
    return QFontMetrics(m_tree->font()).horizontalAdvance(QString::fromStdString(text));
}

// ---- images, find, hit test, selection and click notices

CImageList* CListCtrl::SetImageList(CImageList* list, int) {
    CImageList* old = m_images;
    m_images = list;
    if (m_images && IsWindow())
        m_tree->setIconSize(QSize(m_images->GetImageSize().cx, m_images->GetImageSize().cy));
    return old;
}

int CListCtrl::InsertItem(int item, const std::string& text, int image) {
    const int at = InsertItem(item, text);
    if (QTreeWidgetItem* row = at >= 0 ? m_tree->topLevelItem(at) : nullptr) {
        row->setData(0, kImageRole, image);
        const QImage picture = m_images ? m_images->GetImage(image) : QImage();
        if (!picture.isNull())
            row->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    }
    return at;
}

int CListCtrl::GetItemImage(int item) const {
    const QTreeWidgetItem* row = IsWindow() ? m_tree->topLevelItem(item) : nullptr;
    return row ? row->data(0, kImageRole).toInt() : -1;
}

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

int CListCtrl::HitTest(CPoint pt) const {
    if (!IsWindow())
        return -1;
    QTreeWidgetItem* row = m_tree->itemAt(m_tree->viewport()->mapFrom(m_tree, QPoint(pt.x, pt.y)));
    return row ? m_tree->indexOfTopLevelItem(row) : -1;
}

} // namespace vexa::ui
