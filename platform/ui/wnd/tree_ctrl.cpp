/*
 * Runs a tree control on a QTreeWidget: a handle is the address of a QTreeWidgetItem, and user
 * data, image indices and stored state bits live in data roles of column 0. CreateWidget settles
 * one of two input modes. By default the stock view handles the mouse and a click filter reports
 * to the control. In routed mode a filter turns viewport mouse events into window messages, whose
 * handlers hit-test the point and go through SelectItemBy and ExpandBy; these ask the owner by
 * notice, make the change and then report it. The direct calls Expand, SetItemState and
 * EnsureVisible change the widget without a tree notice.
 */
#include "platform/ui/wnd/tree_ctrl.h"

#include "platform/ui/gdi/image_list.h"
#include "platform/ui/wnd/click_notice_filter.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/key_tables.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace vexa::ui {

namespace {

// Data roles of column 0. A role that was never set reads as 0, so an item inserted by text alone
// reports image 0 and user data 0.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
constexpr int kSelImageRole = Qt::UserRole + 2;
// State image index and drop highlight (TVIS_STATEIMAGEMASK | TVIS_DROPHILITED).
constexpr int kStateRole = Qt::UserRole + 3;
// Only these bits are kept in kStateRole. Expanded, selected and focused are read from the widget
// on demand, so they cannot disagree with what it shows.
constexpr uint32_t kStoredStates = TVIS_STATEIMAGEMASK | TVIS_DROPHILITED;

// Mouse input on a routed tree's viewport becomes the tree's messages, in the tree's client coordinates.
class RoutedMouseFilter : public QObject {
public:
    // The viewport is the QObject parent and deletes the filter with itself; the tree pointer is
    // borrowed.
    RoutedMouseFilter(CWnd* tree, QWidget* viewport) : QObject(viewport), m_tree(tree) {}

    // Installed on both the tree widget and its viewport, and obj tells them apart: the widget
    // matters for focus alone, the viewport for the mouse. Returning true ends the event here, so
    // the stock view does not select or expand on its own next to the control's handlers.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        uint32_t msg = 0;
        const QEvent::Type type = ev->type();
        if (type == QEvent::FocusIn && obj == m_tree->GetWidget()) {
            // Focus alone does not make the first item the caret, as the stock view would.
            static_cast<QAbstractScrollArea*>(obj)->viewport()->update();
            return true;
        }
        // The remaining events of the tree widget itself, key presses among them, take their
        // normal course.
        if (obj == m_tree->GetWidget())
            return false;
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease &&
            type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
            return false;
        // The cast relies on the type test above, which lets just the four mouse event types
        // through.
        auto* me = static_cast<QMouseEvent*>(ev);
        switch (type) {
        case QEvent::MouseButtonPress:
            msg = me->button() == Qt::LeftButton ? WM_LBUTTONDOWN
                  : me->button() == Qt::RightButton ? WM_RBUTTONDOWN
                                                    : 0;
            break;
        case QEvent::MouseButtonRelease:
            msg = me->button() == Qt::LeftButton ? WM_LBUTTONUP : me->button() == Qt::RightButton ? WM_RBUTTONUP : 0;
            break;
        case QEvent::MouseButtonDblClick:
            // Qt delivers the second press of a double click as this event, so a handler sees one
            // WM_LBUTTONDOWN and then WM_LBUTTONDBLCLK, not two downs.
            msg = me->button() == Qt::LeftButton ? WM_LBUTTONDBLCLK : 0;
            break;
        case QEvent::MouseMove:
            msg = WM_MOUSEMOVE;
            break;
        default:
            return false;
        }
        // A button without a message, such as the middle one, is still consumed; passed on, it
        // would reach the stock view's own selection handling.
        if (msg == 0)
            return true;
        // Recorded before the dispatch, so that a handler run by WindowProc finds the buttons,
        // modifiers and position of this very event.
        NoteInputState(me->buttons(), me->modifiers());
        NoteMousePos(me->globalPosition().toPoint());
        // Event positions are relative to the viewport, while client coordinates here are those of
        // the tree widget. With the viewport at (1, 1) inside the widget, (10, 20) becomes (11,
        // 21). HitTest maps the other way.
        const QPoint p = static_cast<QWidget*>(obj)->mapTo(m_tree->GetWidget(), me->position().toPoint());
        const CPoint pt(p.x(), p.y());
        Message m(msg, MouseFlagsFromQt(me->buttons(), me->modifiers()), MAKELPARAM(pt.x, pt.y), pt);
        m_tree->WindowProc(m);
        return true;
    }

private:
    CWnd* m_tree;
};

} // namespace

bool CTreeCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

// Builds the widget and fixes the input mode for its lifetime. RoutesInput is virtual, so its
// answer is kept in m_routed and the other methods test that instead of asking again.
QWidget* CTreeCtrl::CreateWidget(QWidget* parent) {
    m_tree = new QTreeWidget(parent);
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_routed = RoutesInput();
    if (m_routed) {
        // Lets several items show as selected at once, as SetItemState allows; the caret is the
        // widget's current item and is tracked apart from the selection.
        m_tree->setSelectionMode(QAbstractItemView::MultiSelection);
        // Without tracking, Qt reports moves only while a button is held, and WM_MOUSEMOVE would
        // be missing for plain hovering.
        m_tree->setMouseTracking(true);
        m_tree->viewport()->setMouseTracking(true);
        // One filter object serves both widgets: the viewport receives the mouse events, the tree
        // widget the focus event.
        auto* filter = new RoutedMouseFilter(this, m_tree->viewport());
        m_tree->viewport()->installEventFilter(filter);
        m_tree->installEventFilter(filter);
    } else {
        ClickNoticeFilter::Install(this, m_tree->viewport(),
                                   ClickNoticeFilter::Codes{NM_CLICK, NM_DBLCLK, NM_RCLICK, 0});
    }
    return m_tree;
}

// Turns a handle back into its item. The two marker handles are not addresses and must not be
// dereferenced, so they become null like the null handle; a method that gives TVI_ROOT a meaning
// has to test the handle itself. A handle is valid only as long as its item lives.
QTreeWidgetItem* CTreeCtrl::Item(HTREEITEM item) {
    return item == TVI_ROOT || item == TVI_LAST ? nullptr : reinterpret_cast<QTreeWidgetItem*>(item);
}

// The position argument is unnamed and unused: the new item becomes the last child whatever is
// passed. The tree or the parent item takes ownership of it.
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
    // Tested before Item(), which would turn the root marker into null and lose the difference
    // between the root and no item.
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
    // A top-level item has no parent item, so its position comes from the tree itself.
    const int at = m_tree->indexOfTopLevelItem(i);
    return at >= 0 && at + 1 < m_tree->topLevelItemCount() ? Handle(m_tree->topLevelItem(at + 1)) : nullptr;
}

// Changes the widget directly and sends no notice; ExpandBy wraps it for user actions. The result
// says that the code was known and the item real, not that anything changed.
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

// Joins the stored bits with the live ones and then cuts to the mask. A selected, expanded item
// with state index 2 that is not the caret gives 0x2000 | 0x0020 | 0x0002 = 0x2022; mask 0xF000
// leaves 0x2000.
uint32_t CTreeCtrl::GetItemState(HTREEITEM item, uint32_t mask) const {
    const QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return 0;
    uint32_t state = i->data(0, kStateRole).toUInt() & kStoredStates;
    if (i->isExpanded())
        state |= TVIS_EXPANDED;
    if (i->isSelected())
        state |= TVIS_SELECTED;
    if (m_tree->currentItem() == i)
        state |= TVIS_FOCUSED;
    return state & mask;
}

// ---- images, item data, selection, hit test and click notices

CImageList* CTreeCtrl::SetImageList(CImageList* list, int which) {
    if (which == TVSIL_STATE)
        return SetStateImageList(list);
    CImageList* old = m_images;
    m_images = list;
    if (m_images && IsWindow()) {
        // With a state list each item's icon is a composite drawn from both lists, so setting the
        // same state list again recomputes the icon size and redraws every item.
        if (m_stateImages)
            SetStateImageList(m_stateImages);
        else
            m_tree->setIconSize(QSize(m_images->GetImageSize().cx, m_images->GetImageSize().cy));
    }
    return old;
}

CImageList* CTreeCtrl::GetImageList(int which) const {
    return which == TVSIL_STATE ? m_stateImages : m_images;
}

HTREEITEM CTreeCtrl::InsertItem(const std::string& text, int image, int selectedImage, HTREEITEM parent,
                                HTREEITEM after) {
    HTREEITEM h = InsertItem(text, parent, after);
    // Item() gives null for a failed insertion, which skips the block. The indices are stored
    // first because RefreshIcon reads the image index back from its role.
    if (QTreeWidgetItem* i = Item(h)) {
        i->setData(0, kImageRole, image);
        i->setData(0, kSelImageRole, selectedImage);
        RefreshIcon(i);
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
    // Stored as a 64-bit value, so a pointer-sized integer survives the round trip through
    // QVariant.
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

// Deletes every item, so all handles given out before are dangling afterwards. No deletion notice
// is sent from here.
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
    // Walks the whole tree, collapsed branches included, so the cost grows with the number of
    // items.
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        ++count;
    return count;
}

bool CTreeCtrl::SelectItem(HTREEITEM item) {
    if (!IsWindow())
        return false;
    // In routed mode a call from code goes the same way as a user's move: the notices are sent,
    // and a veto makes this return false.
    if (m_routed)
        return SelectItemBy(item, TVC_UNKNOWN);
    QTreeWidgetItem* i = Item(item);
    // Null and TVI_ROOT both arrive here as null and clear the selection as well as the current
    // item.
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
    // In routed mode the caret is the answer even if SetItemState has taken its highlight away.
    // The stock view can hold a current item that is not selected, so there the highlight is
    // required too.
    if (m_routed)
        return Handle(current);
    return current && current->isSelected() ? Handle(current) : nullptr;
}

bool CTreeCtrl::EnsureVisible(HTREEITEM item) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    // A row under a collapsed ancestor has no place to scroll to, so the whole chain is opened
    // first. These expansions send no notices and cannot be vetoed.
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
    // An item hidden under a collapsed parent has an empty visual rectangle; mapping its corner
    // would yield a meaningless position.
    if (r.isEmpty())
        return {};
    const QPoint tl = m_tree->viewport()->mapTo(m_tree, r.topLeft());
    return CRect(tl.x(), tl.y(), tl.x() + r.width(), tl.y() + r.height());
}

// ---- item states, walks, hit flags and notices

bool CTreeCtrl::SetItemState(HTREEITEM item, uint32_t state, uint32_t mask) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    // Highlights or clears this one item without moving the caret and without TVN_SELCHANGING or
    // TVN_SELCHANGED.
    if (mask & TVIS_SELECTED)
        i->setSelected((state & TVIS_SELECTED) != 0);
    if (mask & kStoredStates) {
        const uint32_t old = i->data(0, kStateRole).toUInt();
        // Replaces only the stored bits named by mask. With old 0x1008, state 0x2000 and mask
        // 0xF000, 0x0008 is kept and 0x2000 added, giving 0x2008: the state index changes and the
        // drop highlight stays.
        const uint32_t now = (old & ~(mask & kStoredStates)) | (state & mask & kStoredStates);
        if (now != old) {
            i->setData(0, kStateRole, now);
            // Only the state index is part of the drawn icon; a change of the drop highlight alone
            // needs no new composite.
            if ((now ^ old) & TVIS_STATEIMAGEMASK)
                RefreshIcon(i);
        }
    }
    return true;
}

bool CTreeCtrl::GetItem(TVITEM* item) const {
    QTreeWidgetItem* i = IsWindow() && item ? Item(item->hItem) : nullptr;
    if (!i)
        return false;
    // A stateMask of 0 counts as a request for all states. Fields whose mask bit is not set are
    // left as the caller had them.
    if (item->mask & TVIF_STATE)
        item->state = GetItemState(item->hItem, item->stateMask ? item->stateMask : 0xFFFFFFFFu);
    if (item->mask & TVIF_PARAM)
        item->lParam = static_cast<intptr_t>(GetItemData(item->hItem));
    if (item->mask & TVIF_IMAGE)
        item->iImage = i->data(0, kImageRole).toInt();
    if (item->mask & TVIF_SELECTEDIMAGE)
        item->iSelectedImage = i->data(0, kSelImageRole).toInt();
    return true;
}

// Sizes the icon area for both images side by side, with the taller one's height: a 16x16 state
// image and a 20x20 icon need 36x20. Every item is then redrawn, as a state list coming or going
// switches between composite and plain icons.
CImageList* CTreeCtrl::SetStateImageList(CImageList* list) {
    CImageList* old = m_stateImages;
    m_stateImages = list;
    if (IsWindow()) {
        m_tree->setIconSize(QSize(StateImageWidth() + IconWidth(),
                                  std::max(m_images ? m_images->GetImageSize().cy : 0,
                                           m_stateImages ? m_stateImages->GetImageSize().cy : 0)));
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            RefreshIcon(*it);
    }
    return old;
}

int CTreeCtrl::StateImageWidth() const {
    return m_stateImages ? m_stateImages->GetImageSize().cx : 0;
}

int CTreeCtrl::IconWidth() const {
    return m_images ? m_images->GetImageSize().cx : 0;
}

// The item's decoration: its state image (when it has an index and there is a state list) left of its icon.
void CTreeCtrl::RefreshIcon(QTreeWidgetItem* item) const {
    const QImage icon = m_images ? m_images->GetImage(item->data(0, kImageRole).toInt()) : QImage();
    if (!m_stateImages) {
        item->setIcon(0, icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon)));
        return;
    }
    // The index sits in bits 12-15, so 0x2000 gives 2 and asks for list image 2. Index 0 means no
    // state image, so image 0 of the state list is never drawn.
    const int index = static_cast<int>((item->data(0, kStateRole).toUInt() & TVIS_STATEIMAGEMASK) >> 12);
    const QImage state = index > 0 ? m_stateImages->GetImage(index) : QImage();
    // The state image's width is reserved even for an item without a state index, which keeps the
    // icons of all items in one column. ItemParts counts on the same layout.
    const int w = StateImageWidth() + IconWidth();
    const int h = std::max(m_stateImages->GetImageSize().cy, m_images ? m_images->GetImageSize().cy : 0);
    if (w <= 0 || h <= 0)
        return;
    QPixmap composite(w, h);
    composite.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the pixmap is handed to the icon; a pixmap
        // should not be copied while it is being painted on.
        QPainter p(&composite);
        if (!state.isNull())
            p.drawImage(0, 0, state);
        if (!icon.isNull())
            p.drawImage(StateImageWidth(), 0, icon);
    }
    item->setIcon(0, QIcon(composite));
}

namespace {

// True if every ancestor is expanded. The item's own expansion does not matter, nor does whether
// its row is scrolled into view.
bool ShownAt(const QTreeWidgetItem* item) {
    for (const QTreeWidgetItem* p = item->parent(); p; p = p->parent())
        if (!p->isExpanded())
            return false;
    return true;
}

QTreeWidgetItem* NextSibling(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (QTreeWidgetItem* parent = item->parent()) {
        const int at = parent->indexOfChild(item);
        return at + 1 < parent->childCount() ? parent->child(at + 1) : nullptr;
    }
    const int at = tree->indexOfTopLevelItem(item);
    return at >= 0 && at + 1 < tree->topLevelItemCount() ? tree->topLevelItem(at + 1) : nullptr;
}

QTreeWidgetItem* PrevSibling(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (QTreeWidgetItem* parent = item->parent()) {
        const int at = parent->indexOfChild(item);
        return at > 0 ? parent->child(at - 1) : nullptr;
    }
    const int at = tree->indexOfTopLevelItem(item);
    return at > 0 ? tree->topLevelItem(at - 1) : nullptr;
}

// One step down the rows: into the first child of an open item, otherwise to the next sibling of
// the item or of its nearest ancestor that has one. With A open over A1 and A2, followed by B, the
// walk is A, A1, A2, B, null.
QTreeWidgetItem* NextShown(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (item->isExpanded() && item->childCount() > 0)
        return item->child(0);
    for (QTreeWidgetItem* at = item; at; at = at->parent())
        if (QTreeWidgetItem* next = NextSibling(tree, at))
            return next;
    return nullptr;
}

// The bottom row of an item's open subtree, found by following last children; a closed or
// childless item is its own answer.
QTreeWidgetItem* LastShownUnder(QTreeWidgetItem* item) {
    while (item->isExpanded() && item->childCount() > 0)
        item = item->child(item->childCount() - 1);
    return item;
}

} // namespace

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM item, uint32_t code) const {
    if (!IsWindow())
        return nullptr;
    QTreeWidgetItem* i = Item(item);
    // These codes do not depend on the item, so they are answered before a null item is turned
    // away.
    switch (code) {
    case TVGN_ROOT:
        return GetRootItem();
    case TVGN_CARET:
        return Handle(m_tree->currentItem());
    // Takes the row at the viewport's top left corner, and the first top-level item when no row is
    // found there.
    case TVGN_FIRSTVISIBLE: {
        QTreeWidgetItem* top = m_tree->itemAt(QPoint(0, 0));
        return Handle(top ? top : (m_tree->topLevelItemCount() > 0 ? m_tree->topLevelItem(0) : nullptr));
    }
    // The last row that expansion allows, which may well be scrolled out of view. VK_END uses it
    // to reach the end of the tree.
    case TVGN_LASTVISIBLE: {
        const int n = m_tree->topLevelItemCount();
        return n > 0 ? Handle(LastShownUnder(m_tree->topLevelItem(n - 1))) : nullptr;
    }
    // The highlight is an ordinary state bit and not tracked separately, so the tree is searched;
    // if several items carry it, the first in tree order is returned.
    case TVGN_DROPHILITE:
        for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
            if ((*it)->data(0, kStateRole).toUInt() & TVIS_DROPHILITED)
                return Handle(*it);
        return nullptr;
    default:
        break;
    }
    if (!i)
        return code == TVGN_CHILD && item == TVI_ROOT ? GetRootItem() : nullptr;
    switch (code) {
    case TVGN_NEXT:
        return Handle(NextSibling(m_tree, i));
    case TVGN_PREVIOUS:
        return Handle(PrevSibling(m_tree, i));
    case TVGN_PARENT:
        return Handle(i->parent());
    case TVGN_CHILD:
        return i->childCount() > 0 ? Handle(i->child(0)) : nullptr;
    case TVGN_NEXTVISIBLE:
        // An item inside a collapsed branch has no row, hence no neighbouring row either.
        return ShownAt(i) ? Handle(NextShown(m_tree, i)) : nullptr;
    case TVGN_PREVIOUSVISIBLE:
        if (!ShownAt(i))
            return nullptr;
        // The row above is the bottom of the previous sibling's open subtree, or the parent for a
        // first child. With A open over A1 and A2, followed by B, the row before B is A2 and the
        // one before A1 is A.
        if (QTreeWidgetItem* prev = PrevSibling(m_tree, i))
            return Handle(LastShownUnder(prev));
        return Handle(i->parent());
    default:
        return nullptr;
    }
}

unsigned CTreeCtrl::GetVisibleCount() const {
    if (!IsWindow())
        return 0;
    // Takes the first item's height for every row, or an estimate from the font in an empty tree,
    // which also keeps the divisor above zero. A 205 pixel viewport with 20 pixel rows gives 10;
    // the cut-off row is dropped.
    int row = m_tree->topLevelItemCount() > 0 ? m_tree->visualItemRect(m_tree->topLevelItem(0)).height() : 0;
    if (row <= 0)
        row = m_tree->fontMetrics().height() + 2;
    return static_cast<unsigned>(m_tree->viewport()->height() / row);
}

// Works out where a row's zones begin, following the layout RefreshIcon draws. With the item
// starting at x 40, a margin of 3, both images 16 wide and a text of 50, the state image starts at
// 43, the icon at 59 and the label at 78, ending at 78 + 50 + 2 * 3 = 134. False when the item has
// no visible rectangle; parts is then untouched.
bool CTreeCtrl::ItemParts(QTreeWidgetItem* item, Parts& parts) const {
    const QRect r = m_tree->visualItemRect(item);
    if (r.isEmpty())
        return false;
    const QPoint tl = m_tree->viewport()->mapTo(m_tree, r.topLeft());
    const int margin = m_tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_tree) + 1;
    const QPoint rowLeft = m_tree->viewport()->mapTo(m_tree, QPoint(0, r.top()));
    parts.row = CRect(rowLeft.x(), tl.y(), rowLeft.x() + m_tree->viewport()->width(), tl.y() + r.height());
    parts.stateLeft = tl.x() + margin;
    const bool hasState =
        m_stateImages && (item->data(0, kStateRole).toUInt() & TVIS_STATEIMAGEMASK) != 0;
    parts.iconLeft = parts.stateLeft + (m_stateImages ? StateImageWidth() : 0);
    const bool decorated = !item->icon(0).isNull();
    const int iconRight = parts.iconLeft + (decorated ? IconWidth() : 0);
    parts.labelLeft = decorated || hasState ? iconRight + margin : parts.stateLeft;
    // With neither icon nor state image the label moves up to the first position, so the zones
    // before it are empty and HitTestEx cannot report them.
    if (!decorated && !hasState)
        parts.iconLeft = parts.stateLeft;
    parts.labelRight = parts.labelLeft + m_tree->fontMetrics().horizontalAdvance(item->text(0)) + 2 * margin;
    return true;
}

// Unlike the overload that returns a rectangle, which starts behind the indentation, this one
// spans the full viewport width. On failure *rect is not written.
bool CTreeCtrl::GetItemRect(HTREEITEM item, CRect* rect, bool textOnly) const {
    QTreeWidgetItem* i = IsWindow() && rect ? Item(item) : nullptr;
    Parts parts;
    if (!i || !ItemParts(i, parts))
        return false;
    *rect = parts.row;
    if (textOnly) {
        rect->left = parts.labelLeft;
        rect->right = parts.labelRight;
    }
    return true;
}

CRect CTreeCtrl::GetStateIconRect(HTREEITEM item) const {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    Parts parts;
    if (!i || !m_stateImages || (GetItemState(item, TVIS_STATEIMAGEMASK) == 0) || !ItemParts(i, parts))
        return {};
    const int h = m_stateImages->GetImageSize().cy;
    // Centres the image in the row: a row at 40 of height 22 with a 16 pixel image puts the top at
    // 40 + 3 = 43.
    const int top = parts.row.top + (parts.row.Height() - h) / 2;
    return CRect(parts.stateLeft, top, parts.stateLeft + StateImageWidth(), top + h);
}

// Refines HitTest by comparing x with the edges from ItemParts, from left to right, so each test
// may assume that the earlier edges are passed. The indentation step directly before the item is
// the button if it has children: with an indentation of 20 and stateLeft 43, x 23 to 42 hits the
// button and smaller x the indent.
HTREEITEM CTreeCtrl::HitTestEx(CPoint pt, uint32_t* flags) const {
    uint32_t where = TVHT_NOWHERE;
    HTREEITEM item = HitTest(pt, nullptr);
    Parts parts;
    if (item && ItemParts(Item(item), parts)) {
        const bool hasState = m_stateImages && GetItemState(item, TVIS_STATEIMAGEMASK) != 0;
        if (pt.x < parts.stateLeft)
            where = Item(item)->childCount() > 0 && pt.x >= parts.stateLeft - m_tree->indentation()
                        ? TVHT_ONITEMBUTTON
                        : TVHT_ONITEMINDENT;
        else if (hasState && pt.x < parts.stateLeft + StateImageWidth())
            where = TVHT_ONITEMSTATEICON;
        else if (pt.x < parts.labelLeft)
            where = TVHT_ONITEMICON;
        else if (pt.x < parts.labelRight)
            where = TVHT_ONITEMLABEL;
        else
            where = TVHT_ONITEMRIGHT;
    } else {
        item = nullptr;
    }
    if (flags)
        *flags = where;
    return item;
}

bool CTreeCtrl::DeleteItem(HTREEITEM item) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    // Deleting the item takes it out of the tree and destroys its children as well, so handles to
    // any of them dangle from here on.
    delete i;
    return true;
}

bool CTreeCtrl::SetItemText(HTREEITEM item, const std::string& text) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    i->setText(0, QString::fromStdString(text));
    return true;
}

bool CTreeCtrl::SetItemForeground(HTREEITEM item, COLORREF colour, bool set) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i)
        return false;
    // Removing the role, rather than setting some default colour, lets the palette decide the text
    // colour again.
    if (set)
        i->setForeground(0, QBrush(QColor(GetRValue(colour), GetGValue(colour), GetBValue(colour))));
    else
        i->setData(0, Qt::ForegroundRole, QVariant());
    return true;
}

void CTreeCtrl::SetRedraw(bool redraw) {
    if (IsWindow())
        m_tree->setUpdatesEnabled(redraw);
}

// The handle is taken first because OnChildNotify may destroy this window; looking it up
// afterwards shows whether members may still be used. A window gone by then answers 0, the same as
// no veto, so callers that go on have to check for themselves.
LRESULT CTreeCtrl::SendNotice(Message& notice) {
    LRESULT result = 0;
    const WndHandle self = GetSafeHwnd();
    if (OnChildNotify(notice, &result))
        return result;
    if (!CWnd::FromHandle(self))
        return 0;
    if (CWnd* owner = GetOwner())
        return owner->SendMessage(notice);
    return 0;
}

LRESULT CTreeCtrl::Notify(uint32_t code, HTREEITEM item, uint32_t action, HTREEITEM old) {
    NMTREEVIEW nm;
    nm.hdr = NMHDR{GetSafeHwnd(), GetDlgCtrlID(), code};
    nm.action = action;
    // Leaves the TVITEM at its zero defaults for a null handle, so a receiver sees a null hItem
    // when there is no old or new item.
    auto fill = [this](TVITEM& tv, HTREEITEM h) {
        if (!h)
            return;
        tv.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
        tv.hItem = h;
        tv.state = GetItemState(h, 0xFFFFFFFFu);
        tv.lParam = static_cast<intptr_t>(GetItemData(h));
    };
    fill(nm.itemNew, item);
    fill(nm.itemOld, old);
    Message m(WM_NOTIFY, GetDlgCtrlID(), 0, nm);
    return SendNotice(m);
}

LRESULT CTreeCtrl::DefWindowProc(Message& msg) {
    if (msg.message == WM_SETREDRAW) {
        SetRedraw(msg.wParam != 0);
        return 0;
    }
    return CWnd::DefWindowProc(msg);
}

// Moves the caret in a fixed order: ask, unselect the old item, move, select and show the new one,
// report. Null or TVI_ROOT as item removes the caret. False means no window, a veto, or a window
// destroyed while the question was out.
bool CTreeCtrl::SelectItemBy(HTREEITEM item, uint32_t action) {
    if (!IsWindow())
        return false;
    QTreeWidgetItem* now = Item(item);
    QTreeWidgetItem* old = m_tree->currentItem();
    // The caret does not move, so no notice is sent; the item is only highlighted again in case
    // SetItemState had cleared it.
    if (now == old) {
        if (now)
            now->setSelected(true);
        return true;
    }
    const WndHandle self = GetSafeHwnd();
    if (Notify(TVN_SELCHANGING, item, action, Handle(old)) != 0 || !CWnd::FromHandle(self))
        return false;
    // Only the old caret loses its highlight; other items selected through SetItemState keep
    // theirs.
    if (old)
        old->setSelected(false);
    // NoUpdate moves the current item and leaves the selection alone, since the statements around
    // it set that explicitly.
    m_tree->selectionModel()->setCurrentIndex(now ? m_tree->indexFromItem(now) : QModelIndex(),
                                              QItemSelectionModel::NoUpdate);
    if (now) {
        now->setSelected(true);
        EnsureVisible(item);
    }
    Notify(TVN_SELCHANGED, item, action, Handle(old));
    return true;
}

bool CTreeCtrl::ExpandBy(HTREEITEM item, uint32_t code) {
    QTreeWidgetItem* i = IsWindow() ? Item(item) : nullptr;
    if (!i || i->childCount() == 0)
        return false;
    // A toggle is resolved to the concrete direction first, so both notices tell the receiver
    // whether the item opens or closes.
    const uint32_t action = code == TVE_TOGGLE ? (i->isExpanded() ? TVE_COLLAPSE : TVE_EXPAND) : code;
    // Already in the wanted state: no notices, and false. OnKeyDown builds on this false to move
    // the caret instead.
    if ((action == TVE_EXPAND) == i->isExpanded())
        return false;
    const WndHandle self = GetSafeHwnd();
    if (Notify(TVN_ITEMEXPANDING, item, action) != 0 || !CWnd::FromHandle(self))
        return false;
    Expand(item, action);
    Notify(TVN_ITEMEXPANDED, item, action);
    return true;
}

void CTreeCtrl::OnLButtonDown(uint32_t, CPoint pt) {
    if (!m_routed)
        return;
    uint32_t where = 0;
    HTREEITEM item = HitTestEx(pt, &where);
    // Focus is taken even if the press hits no item. The focus event is stopped by the filter, so
    // it does not choose a caret ahead of the selection below.
    SetFocus();
    if (!item)
        return;
    // TVHT_ONITEM (0x46) is the union of the icon, label and state image bits, so a press on any
    // of these or to the right of the label selects; one on the indent does nothing.
    if (where & TVHT_ONITEMBUTTON)
        ExpandBy(item, TVE_TOGGLE);
    else if (where & (TVHT_ONITEM | TVHT_ONITEMRIGHT))
        SelectItemBy(item, TVC_BYMOUSE);
}

void CTreeCtrl::OnLButtonDblClk(uint32_t, CPoint pt) {
    if (!m_routed)
        return;
    uint32_t where = 0;
    HTREEITEM item = HitTestEx(pt, &where);
    // The button is left out: the first press of the pair has already toggled there, and toggling
    // again would undo it.
    if (item && (where & (TVHT_ONITEM | TVHT_ONITEMRIGHT)))
        ExpandBy(item, TVE_TOGGLE);
}

void CTreeCtrl::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    if (!m_routed || !IsWindow())
        return;
    HTREEITEM caret = GetSelectedItem();
    HTREEITEM to = nullptr;
    // A page is one row less than fits, so a row of context remains: 10 rows give steps of 9. The
    // lower bound of 1 keeps the keys working in a tiny window.
    const unsigned page = std::max(1u, GetVisibleCount() > 1 ? GetVisibleCount() - 1 : 1u);
    switch (vk) {
    case VK_UP:
        to = caret ? GetPrevVisibleItem(caret) : GetRootItem();
        break;
    case VK_DOWN:
        to = caret ? GetNextVisibleItem(caret) : GetRootItem();
        break;
    case VK_HOME:
        to = GetRootItem();
        break;
    case VK_END:
        to = GetNextItem(nullptr, TVGN_LASTVISIBLE);
        break;
    case VK_PRIOR:
    case VK_NEXT:
        // Goes row by row and stops at the last row that exists, so paging past either end lands
        // on the first or last item.
        to = caret ? caret : GetRootItem();
        for (unsigned n = 0; to && n < page; ++n) {
            HTREEITEM step = vk == VK_PRIOR ? GetPrevVisibleItem(to) : GetNextVisibleItem(to);
            if (!step)
                break;
            to = step;
        }
        break;
    case VK_LEFT:
        // Left closes an open item; if there is nothing to close, it goes to the parent, which is
        // null at the top level and leaves the caret in place.
        if (caret && !ExpandBy(caret, TVE_COLLAPSE))
            to = GetParentItem(caret);
        break;
    case VK_RIGHT:
        // Right opens a closed item; on one that is already open it goes to the first child, and
        // on a childless item nothing happens.
        if (caret && !ExpandBy(caret, TVE_EXPAND))
            to = GetChildItem(caret);
        break;
    default:
        return;
    }
    if (to)
        SelectItemBy(to, TVC_BYKEYBOARD);
}

} // namespace vexa::ui
