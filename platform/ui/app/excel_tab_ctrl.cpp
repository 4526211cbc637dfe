/*
 * Shows one of several pages above a strip that holds the tabs and a horizontal scroll bar.
 * m_items, the tab bar and the page stack are changed together, with the tab bar's signals blocked
 * while tabs are added, removed or selected in code. SetCurSel is therefore what brings the page
 * into line with the tab, and it ends in Rebind, which ties the strip's scroll bar to that of the
 * page in view. Clicks arrive through an event filter that selects the tab before calling the
 * click hook.
 */
#include "platform/ui/app/excel_tab_ctrl.h"

#include "platform/ui/wnd/scroll_view.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vexa::ui {
namespace {

// Reports clicks on the tab strip to its control.
class StripFilter : public QObject {
public:
    StripFilter(QObject* parent, std::function<void(int)> left, std::function<void(QPoint)> right)
        : QObject(parent), m_left(std::move(left)), m_right(std::move(right)) {}
    // Returning true keeps the press from the tab bar, so left and right presses are handled here
    // alone. A left press beside the tabs is swallowed without a report, a right press leaves the
    // selection as it is, and other buttons pass through.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        auto* bar = qobject_cast<QTabBar*>(obj);
        if (!bar || ev->type() != QEvent::MouseButtonPress)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() == Qt::RightButton) {
            m_right(me->globalPosition().toPoint());
            return true;
        }
        if (me->button() == Qt::LeftButton) {
            const int index = bar->tabAt(me->position().toPoint());
            if (index >= 0) {
                bar->setCurrentIndex(index);
                m_left(index);
            }
            return true;
        }
        return false;
    }

private:
    std::function<void(int)> m_left;
    std::function<void(QPoint)> m_right;
};

// The tab's label for a text: a '&' is shown as it is, never taken for a mnemonic (which would also make a
// key that selects the tab behind the control's back).
QString TabLabel(const std::string& text) {
    // "R&D" goes to the tab bar as "R&&D" and shows as "R&D"; m_items keeps the plain text.
    return QString::fromStdString(text).replace('&', QStringLiteral("&&"));
}

} // namespace

CExcelTabCtrl::CExcelTabCtrl() = default;

CExcelTabCtrl::~CExcelTabCtrl() {
    // The mirror was built on the strip's bar and the page's, so it goes before the other members.
    m_mirror.reset();
}

bool CExcelTabCtrl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CExcelTabCtrl::CreateWidget(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName("excelTabs");
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_pages = new QStackedWidget(w);
    // The pages take all spare height; the strip, added with stretch 0, keeps the height it asks
    // for.
    column->addWidget(m_pages, 1);
    m_strip = new QWidget(w);
    auto* row = new QHBoxLayout(m_strip);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    m_tabs = new QTabBar(m_strip);
    m_tabs->setShape(QTabBar::TriangularSouth);
    m_tabs->setExpanding(false);
    m_tabs->setUsesScrollButtons(true);
    m_bar = new QScrollBar(Qt::Horizontal, m_strip);
    row->addWidget(m_tabs);
    row->addWidget(m_bar);
    column->addWidget(m_strip, 0);
    // The filter is a child of the tab bar and goes with it. Its callbacks hold this, so the
    // control must be alive whenever the bar gets a press.
    m_tabs->installEventFilter(new StripFilter(
        m_tabs,
        [this](int index) {
            SetCurSel(index);
            OnTabClicked(index);
        },
        [this](QPoint g) { OnTabRightClick(CPoint(g.x(), g.y())); }));
    // Applies a gripper position that was set before the widget existed.
    Relayout();
    return w;
}

// Needs m_tabs; the item methods call it inside their own check.
void CExcelTabCtrl::StripChanged() {
    // A tab bar changed before its window shows may lay its tabs out at once (a hit test does) and then
    // never tell the strip its new height when shown: the strip would stay as high as with no tabs.
    m_tabs->updateGeometry();
}

void CExcelTabCtrl::Relayout() {
    if (!m_strip)
        return;
    auto* row = static_cast<QHBoxLayout*>(m_strip->layout());
    // The two stretches share the row: a gripper of 60 gives the tabs 60 parts and the scroll bar
    // 40.
    row->setStretch(0, m_gripper);
    row->setStretch(1, 100 - m_gripper);
}

void CExcelTabCtrl::SetGripperPosition(int percent, bool) {
    // Neither part gets a stretch of 0: 0 becomes 1 and 120 becomes 99.
    m_gripper = std::clamp(percent, 1, 99);
    Relayout();
}

int CExcelTabCtrl::InsertItem(int index, const std::string& text, CWnd* page) {
    // An index out of range is pulled in, not refused: 9 with three items appends at 3. The caller
    // gets the index really used.
    index = std::clamp(index, 0, GetItemCount());
    m_items.insert(m_items.begin() + index, Item{text, page ? page->GetSafeHwnd() : kNullWnd});
    if (page && page->GetWidget() && m_pages)
        m_pages->insertWidget(index, page->GetWidget());
    if (m_tabs) {
        // The tab bar selects its first tab by itself; blocked, that goes unreported, and the
        // SetCurSel below brings up the page and the scroll bar.
        const QSignalBlocker block(m_tabs.data());
        m_tabs->insertTab(index, TabLabel(text));
        StripChanged();
    }
    if (GetItemCount() == 1)
        SetCurSel(0);
    return index;
}

bool CExcelTabCtrl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    // Read before removeTab, which shifts the tab bar's own index. With tab 2 of 0 to 3 in view,
    // deleting 0 selects 1, deleting 3 keeps 2, and deleting 2 selects the new 2; if 2 was the
    // last tab, 1 is selected.
    const int current = GetCurSel();
    CWnd* page = CWnd::FromHandle(m_items[index].page);
    m_items.erase(m_items.begin() + index);
    // removeWidget only takes the page out of the stack; it does not delete it.
    if (page && page->GetWidget() && m_pages)
        m_pages->removeWidget(page->GetWidget());
    if (m_tabs) {
        const QSignalBlocker block(m_tabs.data());
        m_tabs->removeTab(index);
        StripChanged();
    }
    // The tab in view stays so when another one goes; in place of the one in view comes the one after it.
    if (GetItemCount() > 0)
        SetCurSel(index == current || current < 0 ? std::min(index, GetItemCount() - 1)
                                                  : current - (index < current ? 1 : 0));
    else
        Rebind();
    return true;
}

void CExcelTabCtrl::DeleteAllItems() {
    // Going from the end, no remaining item changes its index. The last DeleteItem calls Rebind,
    // which disables the scroll bar.
    while (GetItemCount() > 0)
        DeleteItem(GetItemCount() - 1);
}

int CExcelTabCtrl::GetItemCount() const {
    return static_cast<int>(m_items.size());
}

CWnd* CExcelTabCtrl::GetItemWnd(int index) const {
    // The -1 that GetCurSel gives for no selection yields null, so Rebind can pass it on
    // unchecked.
    return index >= 0 && index < GetItemCount() ? CWnd::FromHandle(m_items[index].page) : nullptr;
}

std::string CExcelTabCtrl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_items[index].text : std::string();
}

void CExcelTabCtrl::SetItemText(int index, const std::string& text) {
    if (index < 0 || index >= GetItemCount())
        return;
    m_items[index].text = text;
    if (m_tabs) {
        m_tabs->setTabText(index, TabLabel(text));
        StripChanged();
    }
}

int CExcelTabCtrl::GetCurSel() const {
    if (!m_tabs || GetItemCount() == 0)
        return -1;
    // The tab bar alone holds the selection; there is no second copy to keep in step.
    return m_tabs->currentIndex();
}

// Returns the earlier selection even when the index is refused, so the result does not tell
// whether the tab changed.
int CExcelTabCtrl::SetCurSel(int index) {
    const int old = GetCurSel();
    if (index < 0 || index >= GetItemCount() || !m_tabs)
        return old;
    {
        const QSignalBlocker block(m_tabs.data());
        m_tabs->setCurrentIndex(index);
    }
    if (CWnd* page = CWnd::FromHandle(m_items[index].page); page && page->GetWidget() && m_pages)
        m_pages->setCurrentWidget(page->GetWidget());
    Rebind();
    return old;
}

int CExcelTabCtrl::HitTest(CPoint pt) const {
    if (!m_tabs || !GetWidget())
        return -1;
    // pt is relative to the whole control, while tabAt expects the tab bar's coordinates; a point
    // beside the tabs gives -1.
    const QPoint local = m_tabs->mapFrom(GetWidget(), QPoint(pt.x, pt.y));
    return m_tabs->tabAt(local);
}

void CExcelTabCtrl::Rebind() {
    // Dropped first, so the old mirror is gone before a new one takes the same bar.
    m_mirror.reset();
    auto* view = dynamic_cast<CScrollView*>(GetItemWnd(GetCurSel()));
    CScrollBar* ctrl = view ? view->GetScrollBarCtrl(SB_HORZ) : nullptr;
    if (m_bar) {
        m_bar->setEnabled(ctrl != nullptr);
        if (ctrl)
            m_mirror = std::make_unique<ScrollBarMirror>(m_bar.data(), ctrl, view);
        else
            m_bar->setRange(0, 0);
    }
}

void CExcelTabCtrl::SyncScrollBar() {
    if (m_mirror)
        m_mirror->Sync();
}

// Does nothing here. The filter's callback calls it after SetCurSel, also when the clicked tab was
// already in view.
void CExcelTabCtrl::OnTabClicked(int) {}

void CExcelTabCtrl::OnTabRightClick(CPoint screenPt) {
    CWnd* owner = GetParent();
    if (!owner)
        return;
    TabNotify n{GetSafeHwnd(), GetDlgCtrlID(), NM_RCLICK, screenPt};
    // The message carries only the low 16 bits of the id, so 0x12345 is sent as 0x2345; n holds it
    // whole.
    Message m(WM_NOTIFY, GetDlgCtrlID() & 0xFFFF, 0, n);
    owner->SendMessage(m);
}

} // namespace vexa::ui
