#include "platform/ui/app/mdi_frame_wnd.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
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
    explicit SubWindowCloseFilter(CMDIChildWnd* frame) : m_frame(frame) {}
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
    m_sub = m_mdiFrame->MdiArea()->addSubWindow(GetWidget());
    if (!GetIcon(false).isNull())
        m_sub->setWindowIcon(GetIcon(false));
    m_sub->setAttribute(Qt::WA_DeleteOnClose, false);
    m_sub->installEventFilter(new SubWindowCloseFilter(this));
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
    if (!m_mdiFrame || !m_sub)
        return;
    m_mdiFrame->MdiArea()->setActiveSubWindow(m_sub);
    m_mdiFrame->SubWindowActivated(m_sub);
}

void CMDIChildWnd::ActivateFrame(int) {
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
    if (sub && m_mdiFrame && m_mdiFrame->MdiArea())
        m_mdiFrame->MdiArea()->removeSubWindow(sub);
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
    m_children.clear();
}

QWidget* CMDIFrameWnd::CreateWidget(QWidget* parent) {
    auto* mw = new QMainWindow(parent);
    m_area = new QMdiArea(mw);
    m_area->setViewMode(QMdiArea::TabbedView);
    m_area->setTabsClosable(true);
    m_area->setTabsMovable(false); // tab i stays the i-th document window
    mw->setCentralWidget(m_area);
    QObject::connect(m_area, &QMdiArea::subWindowActivated, mw,
                     [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
    return mw;
}

void CMDIFrameWnd::AddChild(std::unique_ptr<CMDIChildWnd> child) {
    if (child)
        m_children.push_back(std::move(child));
    WatchTabBar();
}

void CMDIFrameWnd::WatchTabBar() {
    // The area makes its tab bar when it needs one; watch whichever it has now.
    QTabBar* tabs = m_area ? m_area->findChild<QTabBar*>() : nullptr;
    if (!tabs || tabs == m_watchedTabs)
        return;
    m_watchedTabs = tabs;
    tabs->installEventFilter(new TabBarClickFilter(tabs, [this](int index, QPoint global) {
        const auto subs = m_area->subWindowList(QMdiArea::CreationOrder);
        QMdiSubWindow* sub = index >= 0 && index < subs.size() ? subs[index] : nullptr;
        for (const auto& c : m_children)
            if (sub && c->SubWindow() == sub)
                OnTabRightClick(c.get(), CPoint(global.x(), global.y()));
    }));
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
    if (!m_area)
        return out;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        for (const auto& c : m_children)
            if (c->SubWindow() == sub)
                out.push_back(c.get());
    return out;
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
    if (m_area)
        if (QMdiSubWindow* next = m_area->activeSubWindow())
            SubWindowActivated(next);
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

bool CMDIFrameWnd::OnCmdMsg(uint32_t id) {
    if (m_lastActive && m_lastActive->OnCmdMsg(id))
        return true;
    return CFrameWnd::OnCmdMsg(id);
}

bool CMDIFrameWnd::OnUpdateCmdMsg(CCmdUI& ui) {
    if (m_lastActive && m_lastActive->OnUpdateCmdMsg(ui))
        return true;
    return CFrameWnd::OnUpdateCmdMsg(ui);
}

} // namespace vexa::ui
