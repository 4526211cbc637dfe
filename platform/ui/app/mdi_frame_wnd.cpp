#include "platform/ui/app/mdi_frame_wnd.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QSplitter>
#include <QTabBar>
#include <QTimer>

#include <algorithm>

namespace vexa::ui {
namespace {

// Deletes an object at the next turn of the event loop, after the handler that asked has returned.
template <class T> void DeleteLater(std::unique_ptr<T> p) {
    if (!p)
        return;
    if (!QCoreApplication::instance())
        return;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [raw = p.release()] { delete raw; }, Qt::QueuedConnection);
}

// Turns the close button of a document window into WM_CLOSE for its frame.
class SubWindowCloseFilter : public QObject {
public:
    SubWindowCloseFilter(QObject* parent, CMDIChildWnd* frame) : QObject(parent), m_frame(frame) {}
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() != QEvent::Close)
            return false;
        ev->ignore();
        m_frame->SendMessage(WM_CLOSE);
        return true;
    }

private:
    CMDIChildWnd* m_frame;
};

// Reports right button presses on the document tabs with the tab's index.
class TabBarClickFilter : public QObject {
public:
    TabBarClickFilter(QObject* parent, std::function<void(int, QPoint)> onRight)
        : QObject(parent), m_onRight(std::move(onRight)) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        auto* bar = qobject_cast<QTabBar*>(obj);
        if (!bar || ev->type() != QEvent::MouseButtonPress)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() != Qt::RightButton)
            return false;
        const int index = bar->tabAt(me->position().toPoint());
        if (index < 0)
            return false;
        m_onRight(index, me->globalPosition().toPoint());
        return true;
    }

private:
    std::function<void(int, QPoint)> m_onRight;
};

} // namespace

// ---- CMDIChildWnd ----------------------------------------------------------------------------------------

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() {
    m_ownedViews.clear();
    ReleaseWindow();
    delete m_sub.data();
}

bool CMDIChildWnd::LoadFrame(uint32_t resourceId, uint32_t style, CWnd* parent, CCreateContext* context) {
    m_mdiFrame = dynamic_cast<CMDIFrameWnd*>(parent);
    if (!m_mdiFrame || !m_mdiFrame->MdiArea())
        return false;
    // Made as a hidden top-level window, then taken into the tab area.
    if (!Create(nullptr, CRect(0, 0, 1000, 660), 0, style & ~(WS_CHILD | WS_VISIBLE)))
        return false;
    SetParent(parent);
    const std::string title = Resources::Instance().LoadString(resourceId);
    SetTitle(title.substr(0, title.find('\n')));
    if (context && !OnCreateClient(context)) {
        m_ownedViews.clear();
        DestroyWindow();
        return false;
    }
    m_sub = m_mdiFrame->AreaForNewWindow(this)->addSubWindow(GetWidget());
    if (!GetIcon(false).isNull())
        m_sub->setWindowIcon(GetIcon(false));
    m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_sub->installEventFilter(new SubWindowCloseFilter(m_sub, this));
    // The tab area shows its windows maximized: open at that size, not at a placeholder one resized later.
    if (m_sub->mdiArea()->viewMode() == QMdiArea::TabbedView) {
        // Given the area's size first: a window shown without a size is first fitted to its contents' size
        // hint, a whole pass over the frame's layout that maximizing then throws away.
        m_sub->resize(m_sub->mdiArea()->viewport()->size());
        m_sub->showMaximized();
    } else
        m_sub->show();
    return true;
}

CDocument* CMDIChildWnd::GetActiveDocument() const {
    if (GetActiveView())
        return GetActiveView()->GetDocument();
    for (const auto& v : m_ownedViews)
        if (v->GetDocument())
            return v->GetDocument();
    return nullptr;
}

QIcon CMDIChildWnd::SetIcon(const QIcon& icon, bool bigIcon) {
    QIcon previous = CFrameWnd::SetIcon(icon, bigIcon);
    if (m_sub)
        m_sub->setWindowIcon(icon);
    return previous;
}

void CMDIChildWnd::MDIActivate() {
    if (!m_mdiFrame || !m_sub || !m_sub->mdiArea())
        return;
    m_sub->mdiArea()->setActiveSubWindow(m_sub);
    m_mdiFrame->SubWindowActivated(m_sub);
}

void CMDIChildWnd::ActivateFrame(int) {
    // The frame is made hidden; its window shows inside the tab area with its first activation.
    if (!IsWindowVisible())
        ShowWindow(SW_SHOW);
    MDIActivate();
}

void CMDIChildWnd::OnMDIActivate(bool activate, CWnd*, CWnd*) {
    if (CView* v = GetActiveView())
        v->OnActivateView(activate, activate ? v : nullptr, activate ? nullptr : v);
}

LRESULT CMDIChildWnd::DefWindowProc(Message& msg) {
    if (msg.message == WM_MDIACTIVATE) {
        CWnd* activated = CWnd::FromHandle(static_cast<WndHandle>(msg.lParam));
        CWnd* deactivated = CWnd::FromHandle(static_cast<WndHandle>(msg.wParam));
        OnMDIActivate(activated == this, activated, deactivated);
        return 0;
    }
    return CFrameWnd::DefWindowProc(msg);
}

void CMDIChildWnd::OnClose() {
    CDocument* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    bool last = doc != nullptr;
    if (doc)
        for (CView* v : doc->GetViews())
            if (v->GetParentFrame() != this)
                last = false;
    if (last)
        doc->OnCloseDocument(); // closes this frame too
    else
        DestroyFrame();
}

void CMDIChildWnd::DestroyFrame() {
    for (const auto& v : m_ownedViews)
        if (CDocument* d = v->GetDocument())
            d->RemoveView(v.get());
    SetActiveView(nullptr, false);
    QMdiSubWindow* sub = m_sub.data();
    m_sub = nullptr;
    if (sub && sub->mdiArea())
        sub->mdiArea()->removeSubWindow(sub);
    DestroyWindow();
    if (sub) {
        sub->hide();
        sub->deleteLater();
    }
    if (m_mdiFrame)
        m_mdiFrame->ChildGone(this); // may delete this later; nothing follows here
}

// ---- CMDIFrameWnd ----------------------------------------------------------------------------------------

CMDIFrameWnd::CMDIFrameWnd() = default;

CMDIFrameWnd::~CMDIFrameWnd() {
    m_lastActive = nullptr;
    // Deleting a window makes its tab area activate the next one; the frame going hears that no more.
    for (const QPointer<QMdiArea>& area : m_groups)
        if (area)
            QObject::disconnect(area, &QMdiArea::subWindowActivated, area, nullptr);
    m_children.clear();
}

QWidget* CMDIFrameWnd::CreateWidget(QWidget* parent) {
    auto* mw = new QMainWindow(parent);
    m_area = MakeTabArea(mw);
    m_groups = {m_area};
    mw->setCentralWidget(m_area);
    return mw;
}

QMdiArea* CMDIFrameWnd::MakeTabArea(QWidget* parent) {
    auto* area = new QMdiArea(parent);
    area->setViewMode(QMdiArea::TabbedView);
    area->setTabsClosable(true);
    area->setTabsMovable(false); // tab i stays the i-th document window of its group
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this, area](QMdiSubWindow* sub) {
        // Every group keeps an active window of its own and reports it again whenever it is shown or the
        // frame activated: another group's window becomes the frame's active one only by the user's click
        // (the program activates windows through MDIActivate).
        if (sub && m_groups.size() > 1 && m_lastActive && AreaOf(m_lastActive) != area &&
            QGuiApplication::mouseButtons() == Qt::NoButton)
            return;
        SubWindowActivated(sub);
    });
    return area;
}

void CMDIFrameWnd::AddChild(std::unique_ptr<CMDIChildWnd> child) {
    if (child)
        m_children.push_back(std::move(child));
    WatchTabBar();
}

void CMDIFrameWnd::WatchTabBar() {
    // An area makes its tab bar when it needs one; watch whichever each has now.
    for (const QPointer<QMdiArea>& group : m_groups) {
        QMdiArea* area = group.data();
        QTabBar* tabs = area ? area->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (!tabs || std::find(m_watchedTabs.begin(), m_watchedTabs.end(), tabs) != m_watchedTabs.end())
            continue;
        m_watchedTabs.erase(std::remove(m_watchedTabs.begin(), m_watchedTabs.end(), nullptr),
                            m_watchedTabs.end());
        m_watchedTabs.emplace_back(tabs);
        tabs->installEventFilter(new TabBarClickFilter(tabs, [this, area](int index, QPoint global) {
            const auto subs = area->subWindowList(QMdiArea::CreationOrder);
            QMdiSubWindow* sub = index >= 0 && index < subs.size() ? subs[index] : nullptr;
            CMDIChildWnd* child = nullptr;
            for (const auto& c : m_children)
                if (sub && c->SubWindow() == sub)
                    child = c.get();
            // The menu may close windows, which leaves the list of children: it runs after the search.
            if (child)
                OnTabRightClick(child, CPoint(global.x(), global.y()));
        }));
    }
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const {
    return m_lastActive;
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child) {
    if (child)
        child->MDIActivate();
}

std::vector<CMDIChildWnd*> CMDIFrameWnd::GetChildFrames() const {
    std::vector<CMDIChildWnd*> out;
    for (const QPointer<QMdiArea>& area : m_groups) {
        if (!area)
            continue;
        for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder))
            for (const auto& c : m_children)
                if (c->SubWindow() == sub)
                    out.push_back(c.get());
    }
    return out;
}

// ---- tab groups

int CMDIFrameWnd::GetTabGroupCount() const {
    return static_cast<int>(m_groups.size());
}

QMdiArea* CMDIFrameWnd::AreaOf(const CMDIChildWnd* child) const {
    return child && child->SubWindow() ? child->SubWindow()->mdiArea() : nullptr;
}

int CMDIFrameWnd::GetTabGroup(const CMDIChildWnd* child) const {
    QMdiArea* area = AreaOf(child);
    for (size_t i = 0; area && i < m_groups.size(); ++i)
        if (m_groups[i] == area)
            return static_cast<int>(i);
    return -1;
}

int CMDIFrameWnd::TabGroupForNewWindow(const CMDIChildWnd*) const {
    return std::max(0, GetTabGroup(m_lastActive));
}

QMdiArea* CMDIFrameWnd::AreaForNewWindow(const CMDIChildWnd* child) const {
    const int group = TabGroupForNewWindow(child);
    if (group > 0 && static_cast<size_t>(group) < m_groups.size() && m_groups[group])
        return m_groups[group];
    return m_area;
}

void CMDIFrameWnd::MoveSubWindow(CMDIChildWnd* child, QMdiArea* to) {
    QMdiSubWindow* sub = child->SubWindow();
    sub->mdiArea()->removeSubWindow(sub);
    to->addSubWindow(sub);
    sub->show();
    WatchTabBar();
    child->MDIActivate();
    DropEmptyGroups();
}

bool CMDIFrameWnd::MoveToTabGroup(CMDIChildWnd* child, int group) {
    QMdiArea* from = AreaOf(child);
    if (!from || group < 0 || static_cast<size_t>(group) >= m_groups.size() || !m_groups[group] ||
        m_groups[group] == from)
        return false;
    MoveSubWindow(child, m_groups[group]);
    return true;
}

bool CMDIFrameWnd::MoveToNewTabGroup(CMDIChildWnd* child, bool below) {
    QMdiArea* from = AreaOf(child);
    QMainWindow* mw = MainWindow();
    if (!from || !mw || from->subWindowList().size() < 2)
        return false;
    const Qt::Orientation orientation = below ? Qt::Vertical : Qt::Horizontal;
    if (m_groups.size() > 1 && m_groupSplitter && m_groupSplitter->orientation() != orientation)
        return false;
    if (!m_groupSplitter) {
        // The first group moves from the frame's centre into the splitter that holds the groups.
        mw->takeCentralWidget();
        m_groupSplitter = new QSplitter(orientation, mw);
        m_groupSplitter->setChildrenCollapsible(false);
        m_groupSplitter->addWidget(m_area);
        m_area->show();
        mw->setCentralWidget(m_groupSplitter);
    }
    m_groupSplitter->setOrientation(orientation);
    QMdiArea* area = MakeTabArea(m_groupSplitter);
    m_groupSplitter->addWidget(area);
    area->show();
    m_groups.emplace_back(area);
    // The groups share the room equally.
    m_groupSplitter->setSizes(QList<int>(m_groupSplitter->count(), 1000));
    MoveSubWindow(child, area);
    return true;
}

void CMDIFrameWnd::DropEmptyGroups() {
    for (size_t i = 0; i < m_groups.size() && m_groups.size() > 1;) {
        QMdiArea* area = m_groups[i];
        if (area && !area->subWindowList().isEmpty()) {
            ++i;
            continue;
        }
        m_groups.erase(m_groups.begin() + static_cast<std::ptrdiff_t>(i));
        if (area) {
            area->hide();
            area->deleteLater();
        }
    }
    m_area = m_groups.front();
}

bool CMDIFrameWnd::TabGroupCommandEnabled(uint32_t id) const {
    const int group = GetTabGroup(m_lastActive);
    if (group < 0)
        return false;
    switch (id) {
    case ID_TAB_GROUP_NEW_BELOW:
    case ID_TAB_GROUP_NEW_BESIDE: {
        const Qt::Orientation orientation = id == ID_TAB_GROUP_NEW_BELOW ? Qt::Vertical : Qt::Horizontal;
        return m_groups[group]->subWindowList().size() > 1 &&
               (m_groups.size() < 2 || (m_groupSplitter && m_groupSplitter->orientation() == orientation));
    }
    case ID_TAB_GROUP_MOVE_NEXT:
        return static_cast<size_t>(group) + 1 < m_groups.size();
    case ID_TAB_GROUP_MOVE_PREVIOUS:
        return group > 0;
    default:
        return false;
    }
}

CDocument* CMDIFrameWnd::GetActiveDocument() const {
    return m_lastActive ? m_lastActive->GetActiveDocument() : CFrameWnd::GetActiveDocument();
}

void CMDIFrameWnd::SubWindowActivated(QMdiSubWindow* sub) {
    if (!sub)
        return;
    CMDIChildWnd* now = nullptr;
    for (const auto& c : m_children)
        if (c->SubWindow() == sub)
            now = c.get();
    if (!now) // a frame still being made: it is not a child yet
        for (const auto& c : m_children)
            if (!c->SubWindow())
                now = c.get();
    if (!now || now == m_lastActive)
        return;
    CMDIChildWnd* old = m_lastActive;
    m_lastActive = now;
    const auto w = static_cast<WPARAM>(old ? old->GetSafeHwnd() : kNullWnd);
    const auto l = static_cast<LPARAM>(now->GetSafeHwnd());
    if (old)
        old->SendMessage(WM_MDIACTIVATE, w, l);
    now->SendMessage(WM_MDIACTIVATE, w, l);
}

void CMDIFrameWnd::ChildGone(CMDIChildWnd* child) {
    if (m_lastActive == child)
        m_lastActive = nullptr;
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    std::unique_ptr<CMDIChildWnd> gone = std::move(*it);
    m_children.erase(it);
    DeleteLater(std::move(gone));
    DropEmptyGroups();
    // The current tab of a group takes the closed window's place: active, and filling its group's area.
    // (The area reports no active window while the application is inactive, and removing a tab can leave
    // the next window restored to a small frame of its own.)
    for (const QPointer<QMdiArea>& area : m_groups)
        if (QMdiSubWindow* next = area ? area->currentSubWindow() : nullptr) {
            FillTab(next);
            area->setActiveSubWindow(next);
            SubWindowActivated(next);
            break;
        }
}

void CMDIFrameWnd::FillTab(QMdiSubWindow* sub) {
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area || area->viewMode() != QMdiArea::TabbedView || sub->isMaximized())
        return;
    sub->showMaximized();
}

bool CMDIFrameWnd::CloseAllChildren() {
    for (CMDIChildWnd* c : GetChildFrames()) {
        c->SendMessage(WM_CLOSE);
        const auto frames = GetChildFrames();
        if (std::find(frames.begin(), frames.end(), c) != frames.end())
            return false;
    }
    return true;
}

void CMDIFrameWnd::OnClose() {
    if (!CloseAllChildren())
        return;
    CFrameWnd::OnClose();
}

namespace {
bool IsTabGroupCommand(uint32_t id) {
    return id >= CMDIFrameWnd::ID_TAB_GROUP_NEW_BELOW && id <= CMDIFrameWnd::ID_TAB_GROUP_MOVE_PREVIOUS;
}
} // namespace

bool CMDIFrameWnd::OnCmdMsg(uint32_t id) {
    if (m_tabGroupsEnabled && IsTabGroupCommand(id)) {
        if (CMDIChildWnd* active = m_lastActive; active && TabGroupCommandEnabled(id)) {
            const int group = GetTabGroup(active);
            if (id == ID_TAB_GROUP_NEW_BELOW || id == ID_TAB_GROUP_NEW_BESIDE)
                MoveToNewTabGroup(active, id == ID_TAB_GROUP_NEW_BELOW);
            else
                MoveToTabGroup(active, id == ID_TAB_GROUP_MOVE_NEXT ? group + 1 : group - 1);
        }
        return true;
    }
    if (m_lastActive && m_lastActive->OnCmdMsg(id))
        return true;
    return CFrameWnd::OnCmdMsg(id);
}

bool CMDIFrameWnd::OnUpdateCmdMsg(CCmdUI& ui) {
    if (m_tabGroupsEnabled && IsTabGroupCommand(ui.m_nID)) {
        ui.Enable(TabGroupCommandEnabled(ui.m_nID));
        return true;
    }
    if (m_lastActive && m_lastActive->OnUpdateCmdMsg(ui))
        return true;
    return CFrameWnd::OnUpdateCmdMsg(ui);
}

} // namespace vexa::ui
