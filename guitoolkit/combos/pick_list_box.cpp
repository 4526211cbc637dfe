/*
 * Wraps a Qt list widget as a toolkit window. ViewportRelay turns mouse events on the viewport
 * into window messages for its owner; the handlers here hand them to DefaultKeyDown and
 * DefaultLButtonDown, and both of those end in SetCurSel. The widget itself holds the entries and
 * the selection, so nothing is cached, and the accessors answer -1, 0 or an empty value while
 * there is no widget.
 */
#include "guitoolkit/combos/pick_list_box.h"

#include "platform/ui/wnd/messages.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>

#include <algorithm>

namespace ui = vexa::ui;

// The rows sit on the list's viewport: its presses, double clicks and moves become the window's messages,
// in the list's own coordinates, instead of the stock list's handling.
class CPickListBox::ViewportRelay : public QObject {
public:
    explicit ViewportRelay(CPickListBox& owner) : m_owner(owner) {}

    // Returning true ends the event here, so the stock list does not select on its own; false lets
    // the viewport have it. A right press leaves msg at 0 and goes through to Qt.
    bool eventFilter(QObject*, QEvent* ev) override {
        uint32_t msg = 0;
        switch (ev->type()) {
        case QEvent::MouseButtonPress:
            msg = static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton ? ui::WM_LBUTTONDOWN : 0;
            break;
        case QEvent::MouseButtonDblClick:
            msg = static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton ? ui::WM_LBUTTONDBLCLK : 0;
            break;
        case QEvent::MouseMove:
            msg = ui::WM_MOUSEMOVE;
            break;
        case QEvent::MouseButtonRelease:
            return true;
        default:
            return false;
        }
        QListWidget* list = m_owner.List();
        if (!msg || !list)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        const QPoint p = list->viewport()->mapTo(list, me->position().toPoint());
        const ui::CPoint pt(p.x(), p.y());
        ui::Message m(msg, 0, ui::MAKELPARAM(pt.x, pt.y), pt);
        m_owner.SendMessage(m);
        return true;
    }

private:
    CPickListBox& m_owner;
};

CPickListBox::CPickListBox() = default;

CPickListBox::~CPickListBox() {
    // Released in this body because m_relay, the filter on the viewport, is destroyed only after
    // it.
    ReleaseWindow();
}

bool CPickListBox::Create(uint32_t style, const ui::CRect& rect, ui::CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style);
}

QWidget* CPickListBox::CreateWidget(QWidget* parent) {
    auto* list = new QListWidget(parent);
    if (!(GetStyle() & ui::WS_CHILD)) {
        list->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        list->setAttribute(Qt::WA_ShowWithoutActivating);
    }
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setFocusPolicy(Qt::StrongFocus);
    list->setMouseTracking(true);
    // Without tracking, Qt reports moves only while a button is held, and a derived list could not
    // follow the pointer.
    list->viewport()->setMouseTracking(true);
    m_relay = std::make_unique<ViewportRelay>(*this);
    list->viewport()->installEventFilter(m_relay.get());
    return list;
}

QListWidget* CPickListBox::List() const {
    return qobject_cast<QListWidget*>(GetWidget());
}

int CPickListBox::AddString(const std::string& text) {
    QListWidget* list = List();
    if (!list)
        return -1;
    const QString t = QString::fromStdString(text);
    int at = list->count();
    if (GetStyle() & kSorted) {
        at = 0;
        // Stops at the first entry that sorts after the text, so equal texts keep their order of
        // arrival: adding "AB" to "Ab", "b" gives index 1.
        while (at < list->count() && QString::compare(list->item(at)->text(), t, Qt::CaseInsensitive) <= 0)
            ++at;
    }
    list->insertItem(at, t);
    return at;
}

void CPickListBox::ResetContent() {
    if (List())
        List()->clear();
}

int CPickListBox::GetCount() const {
    return List() ? List()->count() : 0;
}

std::string CPickListBox::GetText(int index) const {
    if (!List() || index < 0 || index >= List()->count())
        return {};
    return List()->item(index)->text().toStdString();
}

int CPickListBox::GetCurSel() const {
    QListWidget* list = List();
    if (!list)
        return -1;
    // The selection is asked, not the current row, because Qt can have a current row that is not
    // selected.
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->row(selected.first());
}

int CPickListBox::SetCurSel(int index) {
    QListWidget* list = List();
    if (!list)
        return -1;
    if (index < 0 || index >= list->count()) {
        list->clearSelection();
        // Clearing the selection leaves Qt's current row in place, so that is dropped as well.
        list->setCurrentRow(-1, QItemSelectionModel::Clear);
        return -1;
    }
    list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    list->scrollToItem(list->item(index));
    return index;
}

int CPickListBox::GetItemHeight(int) const {
    QListWidget* list = List();
    if (!list)
        return 0;
    // Qt answers -1 when there is no row to measure; the font height then stands in.
    const int h = list->sizeHintForRow(0);
    return h > 0 ? h : list->fontMetrics().height();
}

int CPickListBox::ItemFromPoint(ui::CPoint pt) const {
    QListWidget* list = List();
    if (!list)
        return -1;
    const QPoint p = list->viewport()->mapFrom(list, QPoint(pt.x, pt.y));
    // The frame and the scroll bars lie outside the viewport, so a point on them hits no entry.
    if (!list->viewport()->rect().contains(p))
        return -1;
    QListWidgetItem* item = list->itemAt(p);
    return item ? list->row(item) : -1;
}

ui::CRect CPickListBox::GetItemRect(int index) const {
    QListWidget* list = List();
    if (!list || index < 0 || index >= list->count())
        return {};
    QRect r = list->visualItemRect(list->item(index));
    r.moveTopLeft(list->viewport()->mapTo(list, r.topLeft()));
    // QRect's right and bottom name the last pixel inside, CRect's the one after: left 0 and width
    // 100 give right() 99 and a right edge of 100.
    return ui::CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1);
}

void CPickListBox::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    DefaultKeyDown(vk);
}

void CPickListBox::OnLButtonDown(uint32_t, ui::CPoint pt) {
    DefaultLButtonDown(pt);
}

void CPickListBox::DefaultKeyDown(uint32_t vk) {
    const int count = GetCount();
    if (count == 0)
        return;
    const int sel = GetCurSel();
    // One row less than fits, so a row stays in view across a page: a viewport of 100 with rows of
    // 20 gives 4. With ten entries, Page Up from 7 then lands on 3 and Page Down on 9. The inner
    // max keeps a zero row height out of the division.
    int page = 1;
    if (QListWidget* list = List())
        page = std::max(1, list->viewport()->height() / std::max(1, GetItemHeight(0)) - 1);
    int next = sel;
    switch (vk) {
    case ui::VK_UP:
        next = sel <= 0 ? 0 : sel - 1;
        break;
    case ui::VK_DOWN:
        next = sel < 0 ? 0 : std::min(count - 1, sel + 1);
        break;
    case ui::VK_HOME:
        next = 0;
        break;
    case ui::VK_END:
        next = count - 1;
        break;
    case ui::VK_PRIOR:
        next = std::max(0, sel - page);
        break;
    case ui::VK_NEXT:
        next = std::min(count - 1, std::max(0, sel) + page);
        break;
    default:
        return;
    }
    SetCurSel(next);
}

void CPickListBox::DefaultLButtonDown(ui::CPoint pt) {
    const int index = ItemFromPoint(pt);
    if (index >= 0)
        SetCurSel(index);
}
