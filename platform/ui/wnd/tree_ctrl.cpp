#include "platform/ui/wnd/tree_ctrl.h"

#include <QTreeWidget>

namespace vexa::ui {

bool CTreeCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CTreeCtrl::CreateWidget(QWidget* parent) {
    m_tree = new QTreeWidget(parent);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    return m_tree;
}

QTreeWidgetItem* CTreeCtrl::Item(HTREEITEM item) {
    return item == TVI_ROOT || item == TVI_LAST ? nullptr : reinterpret_cast<QTreeWidgetItem*>(item);
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, HTREEITEM parent, HTREEITEM) {
    if (!IsWindow() || !parent)
        return nullptr;
    auto* item = new QTreeWidgetItem(QStringList{QString::fromStdString(text)});
    if (parent == TVI_ROOT)
        m_tree->addTopLevelItem(item);
    else
        Item(parent)->addChild(item);
    return Handle(item);
}

std::string CTreeCtrl::GetItemText(HTREEITEM item) const {
    const QTreeWidgetItem* i = Item(item);
    return i ? i->text(0).toStdString() : std::string();
}

bool CTreeCtrl::ItemHasChildren(HTREEITEM item) const {
    return GetChildItem(item) != nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM item) const {
    if (!IsWindow() || !item)
        return nullptr;
    if (item == TVI_ROOT)
        return m_tree->topLevelItemCount() > 0 ? Handle(m_tree->topLevelItem(0)) : nullptr;
    QTreeWidgetItem* i = Item(item);
    return i && i->childCount() > 0 ? Handle(i->child(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM item) const {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return nullptr;
    if (QTreeWidgetItem* parent = i->parent()) {
        const int at = parent->indexOfChild(i);
        return at + 1 < parent->childCount() ? Handle(parent->child(at + 1)) : nullptr;
    }
    const int at = m_tree->indexOfTopLevelItem(i);
    return at >= 0 && at + 1 < m_tree->topLevelItemCount() ? Handle(m_tree->topLevelItem(at + 1)) : nullptr;
}

bool CTreeCtrl::Expand(HTREEITEM item, uint32_t code) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    switch (code) {
    case TVE_EXPAND:
        i->setExpanded(true);
        return true;
    case TVE_COLLAPSE:
        i->setExpanded(false);
        return true;
    case TVE_TOGGLE:
        i->setExpanded(!i->isExpanded());
        return true;
    default:
        return false;
    }
}

uint32_t CTreeCtrl::GetItemState(HTREEITEM item, uint32_t mask) const {
    const QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    return i && i->isExpanded() ? TVIS_EXPANDED & mask : 0;
}

} // namespace vexa::ui
