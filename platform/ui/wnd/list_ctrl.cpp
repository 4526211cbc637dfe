#include "platform/ui/wnd/list_ctrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTreeWidget>

namespace vexa::ui {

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

} // namespace vexa::ui
