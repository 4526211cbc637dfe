#include "platform/ui/wnd/tree_ctrl.h"

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/click_notice_filter.h"

#include <QPixmap>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace vexa::ui {

namespace {

constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;

} // namespace

bool CTreeCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CTreeCtrl::CreateWidget(QWidget* parent) {
    m_tree = new QTreeWidget(parent);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    ClickNoticeFilter::Install(this, m_tree->viewport(),
                               ClickNoticeFilter::Codes{NM_CLICK, NM_DBLCLK, NM_RCLICK, 0});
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

// ---- images, item data, selection, hit test and click notices

CImageList* CTreeCtrl::SetImageList(CImageList* list, int) {
    CImageList* old = m_images;
    m_images = list;
    if (m_images && IsWindow())
        m_tree->setIconSize(QSize(m_images->GetImageSize().cx, m_images->GetImageSize().cy));
    return old;
}

CImageList* CTreeCtrl::GetImageList(int) const {
    return m_images;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    HTREEITEM h = InsertItem(text, parent, after);
    if (QTreeWidgetItem* i = Item(h)) {
        i->setData(0, kImageRole, image);
        i->setData(0, kSelImageRole, selectedImage);
        const QImage picture = m_images ? m_images->GetImage(image) : QImage();
        if (!picture.isNull())
            i->setIcon(0, QIcon(QPixmap::fromImage(picture)));
    }
    return h;
}

bool CTreeCtrl::GetItemImage(HTREEITEM item, int& image, int& selectedImage) const {
    const QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    image = i->data(0, kImageRole).toInt();
    selectedImage = i->data(0, kSelImageRole).toInt();
    return true;
}

bool CTreeCtrl::SetItemData(HTREEITEM item, uintptr_t data) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    i->setData(0, kDataRole, QVariant::fromValue<qulonglong>(data));
    return true;
}

uintptr_t CTreeCtrl::GetItemData(HTREEITEM item) const {
    const QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    return i ? static_cast<uintptr_t>(i->data(0, kDataRole).toULongLong()) : 0;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM item) const {
    const QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    return i ? Handle(i->parent()) : nullptr;
}

bool CTreeCtrl::DeleteAllItems() {
    if (!IsWindow())
        return false;
    m_tree->clear();
    return true;
}

unsigned CTreeCtrl::GetCount() const {
    if (!IsWindow())
        return 0;
    unsigned count = 0;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        ++count;
    return count;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
    if (!IsWindow())
        return false;
    QTreeWidgetItem* i = Item(item);
    if (!i) {
        m_tree->clearSelection();
        m_tree->setCurrentItem(nullptr);
        return true;
    }
    m_tree->setCurrentItem(i);
    return true;
}

HTREEITEM CTreeCtrl::GetSelectedItem() const {
    if (!IsWindow())
        return nullptr;
    QTreeWidgetItem* current = m_tree->currentItem();
    return current && current->isSelected() ? Handle(current) : nullptr;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    for (QTreeWidgetItem* p = i->parent(); p; p = p->parent())
        p->setExpanded(true);
    m_tree->scrollToItem(i);
    return true;
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, uint32_t* flags) const {
    QTreeWidgetItem* i = nullptr;
    if (IsWindow())
        i = m_tree->itemAt(m_tree->viewport()->mapFrom(m_tree, QPoint(pt.x, pt.y)));
    if (flags)
        *flags = i ? TVHT_ONITEM : TVHT_NOWHERE;
    return Handle(i);
}

CRect CTreeCtrl::GetItemRect(HTREEITEM item) const {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return {};
    const QRect r = m_tree->visualItemRect(i);
    if (r.isEmpty())
        return {};
    const QPoint tl = m_tree->viewport()->mapTo(m_tree, r.topLeft());
    return CRect(tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height());
}

} // namespace vexa::ui
