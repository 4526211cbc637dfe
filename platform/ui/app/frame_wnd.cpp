#include "platform/ui/app/frame_wnd.h"

#include "platform/ui/app/document.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"
#include "platform/ui/app/win_app.h"

#include <QAction>
#include <QCoreApplication>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace vexa::ui {
namespace {

Qt::DockWidgetArea AreaOf(DockPosition where) {
    switch (where) {
    case DockPosition::Left:
        return Qt::LeftDockWidgetArea;
    case DockPosition::Right:
        return Qt::RightDockWidgetArea;
    case DockPosition::Top:
        return Qt::TopDockWidgetArea;
    default:
        return Qt::BottomDockWidgetArea;
    }
}

Qt::ToolBarArea ToolBarAreaOf(DockPosition where) {
    switch (where) {
    case DockPosition::Left:
        return Qt::LeftToolBarArea;
    case DockPosition::Right:
        return Qt::RightToolBarArea;
    case DockPosition::Bottom:
        return Qt::BottomToolBarArea;
    default:
        return Qt::TopToolBarArea;
    }
}

// "Prompt\nTip": the part after the first line end, trimmed.
std::string TipOf(const std::string& s) {
    const size_t nl = s.find('\n');
    std::string tip = nl == std::string::npos ? s : s.substr(nl + 1);
    const size_t nl2 = tip.find('\n');
    if (nl2 != std::string::npos)
        tip = tip.substr(0, nl2);
    const size_t b = tip.find_first_not_of(' ');
    const size_t e = tip.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : tip.substr(b, e - b + 1);
}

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
    explicit SubWindowCloseFilter(MDIChildWnd* frame) : m_frame(frame) {}
    bool eventFilter(QObject*, QEvent* ev) override {
        if (ev->type() != QEvent::Close)
            return false;
        ev->ignore();
        m_frame->SendMessage(WM_CLOSE);
        return true;
    }

private:
    MDIChildWnd* m_frame;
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

// ---- FrameWnd -------------------------------------------------------------------------------------------

FrameWnd::FrameWnd() = default;

FrameWnd::~FrameWnd() {
    // Docks going with the widget may show a tab of their group; nobody is left to hear it.
    for (const auto& pane : m_panes)
        if (pane->Dock())
            QObject::disconnect(pane->Dock(), &QDockWidget::visibilityChanged, nullptr, nullptr);
    // Views are children of the frame's widget; they go first, while the frame is still whole.
    m_activeView = nullptr;
    m_ownedViews.clear();
    ReleaseWindow();
}

QWidget* FrameWnd::CreateWidget(QWidget* parent) {
    return new QMainWindow(parent);
}

QMainWindow* FrameWnd::MainWindow() const {
    return qobject_cast<QMainWindow*>(GetWidget());
}

bool FrameWnd::LoadFrame(uint32_t resourceId, uint32_t style, Wnd* parent, CreateContext* context) {
    if (!Create(parent, CRect(0, 0, 1000, 700), 0, style & ~WS_CHILD))
        return false;
    const std::string title = Resources::Instance().LoadString(resourceId);
    SetTitle(title.substr(0, title.find('\n')));
    if (auto menu = Resources::Instance().LoadMenu(resourceId))
        SetMenu(*menu);
    for (const auto& [keys, command] : Resources::Instance().LoadAccelerators(resourceId)) {
        QAction* a = GetAction(command);
        a->setShortcut(QKeySequence(QString::fromStdString(keys)));
        a->setShortcutContext(Qt::WindowShortcut);
        GetWidget()->addAction(a);
    }
    if (context && !OnCreateClient(context)) {
        DestroyWindow();
        return false;
    }
    // Toolbar states follow the update handlers while the program idles.
    auto* idle = new QTimer(GetWidget());
    QObject::connect(idle, &QTimer::timeout, GetWidget(), [this] { UpdateCommandUI(); });
    idle->start(300);
    return true;
}

bool FrameWnd::OnCreateClient(CreateContext* context) {
    if (!context->m_makeView)
        return true;
    std::unique_ptr<View> view = context->m_makeView();
    if (!view)
        return false;
    // The view knows its document already while it is created.
    if (context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(view.get());
    if (!view->Create(this, CRect(0, 0, 100, 100), AFX_IDW_PANE_FIRST, WS_CHILD | WS_VISIBLE)) {
        if (context->m_pCurrentDoc)
            context->m_pCurrentDoc->RemoveView(view.get());
        return false;
    }
    SetCentralWindow(view.get());
    m_activeView = view.get();
    m_ownedViews.push_back(std::move(view));
    return true;
}

void FrameWnd::SetCentralWindow(Wnd* wnd) {
    if (MainWindow() && wnd && wnd->GetWidget())
        MainWindow()->setCentralWidget(wnd->GetWidget());
}

void FrameWnd::InitialUpdateViews() {
    for (const auto& v : m_ownedViews)
        v->SendMessage(WM_INITIALUPDATE);
}

void FrameWnd::InitialUpdateFrame(Document* doc, bool makeVisible) {
    InitialUpdateViews();
    if (doc)
        SetTitle(doc->GetTitle());
    if (!m_activeView && !m_ownedViews.empty())
        SetActiveView(m_ownedViews.front().get(), false);
    if (makeVisible)
        ActivateFrame();
}

void FrameWnd::ActivateFrame(int showCmd) {
    ShowWindow(showCmd < 0 ? SW_SHOW : showCmd);
    if (MainWindow()) {
        MainWindow()->raise();
        MainWindow()->activateWindow();
    }
}

void FrameWnd::SetActiveView(View* view, bool notify) {
    View* old = m_activeView;
    m_activeView = view;
    if (!notify || old == view)
        return;
    if (old)
        old->OnActivateView(false, view, old);
    if (view)
        view->OnActivateView(true, view, old);
}

Document* FrameWnd::GetActiveDocument() const {
    return m_activeView ? m_activeView->GetDocument() : nullptr;
}

QAction* FrameWnd::GetAction(uint32_t id) {
    if (auto it = m_actions.find(id); it != m_actions.end() && it->second)
        return it->second.data();
    auto* a = new QAction(GetWidget());
    BindAction(a, id);
    const std::string s = Resources::Instance().LoadString(id);
    if (!s.empty())
        a->setToolTip(QString::fromStdString(TipOf(s)));
    if (auto icon = m_commandIcons.find(id); icon != m_commandIcons.end())
        a->setIcon(icon->second);
    m_actions[id] = a;
    return a;
}

void FrameWnd::BindAction(QAction* action, uint32_t id) {
    action->setData(QVariant::fromValue<uint>(id));
    QObject::connect(action, &QAction::triggered, action, [this, id] {
        SendMessage(WM_COMMAND, id, 0);
        UpdateCommandUI();
    });
}

void FrameWnd::SetCommandIcon(uint32_t commandId, uint32_t iconId) {
    SetCommandQIcon(commandId, Resources::Instance().LoadIcon(iconId));
}

void FrameWnd::SetCommandQIcon(uint32_t commandId, const QIcon& icon) {
    m_commandIcons[commandId] = icon;
    if (auto it = m_actions.find(commandId); it != m_actions.end() && it->second)
        it->second->setIcon(icon);
}

void FrameWnd::SetCommandIconStrip(uint32_t bitmapId, const std::vector<uint32_t>& commands, int size) {
    const QPixmap strip = Resources::Instance().LoadBitmap(bitmapId);
    for (size_t i = 0; i < commands.size(); ++i) {
        const int x = static_cast<int>(i) * size;
        if (strip.isNull() || x + size > strip.width())
            break;
        SetCommandQIcon(commands[i], QIcon(strip.copy(x, 0, size, size)));
    }
}

QIcon FrameWnd::GetCommandIcon(uint32_t commandId) const {
    auto it = m_commandIcons.find(commandId);
    return it == m_commandIcons.end() ? QIcon() : it->second;
}

void FrameWnd::SetMenu(const Menu& menu) {
    m_menu = menu;
    QMainWindow* mw = MainWindow();
    if (!mw)
        return;
    QMenuBar* bar = mw->menuBar();
    bar->clear();
    std::function<void(QMenu*, const Menu&)> fill = [&](QMenu* qm, const Menu& m) {
        QObject::connect(qm, &QMenu::aboutToShow, qm, [this] { UpdateCommandUI(); });
        for (const Menu::Item& it : m.Items()) {
            if (it.separator) {
                qm->addSeparator();
            } else if (it.popup) {
                fill(qm->addMenu(QString::fromStdString(it.text)), *it.popup);
            } else {
                QAction* a = GetAction(it.id);
                a->setText(QString::fromStdString(it.text));
                qm->addAction(a);
            }
        }
    };
    for (const Menu::Item& it : menu.Items()) {
        if (it.popup)
            fill(bar->addMenu(QString::fromStdString(it.text)), *it.popup);
        else if (!it.separator) {
            QAction* a = GetAction(it.id);
            a->setText(QString::fromStdString(it.text));
            bar->addAction(a);
        }
    }
}

ToolBar* FrameWnd::AddToolBar(uint32_t id, const std::string& title, const std::vector<uint32_t>& commands,
                              DockPosition where) {
    QMainWindow* mw = MainWindow();
    if (!mw)
        return nullptr;
    auto* qbar = new QToolBar(QString::fromStdString(title), mw);
    qbar->setObjectName(QString::fromStdString(title));
    mw->addToolBar(ToolBarAreaOf(where), qbar);
    qbar->show(); // also when the frame is already on screen
    auto bar = std::make_unique<ToolBar>(id, qbar);
    for (uint32_t cmd : commands) {
        if (cmd == 0) {
            qbar->addSeparator();
        } else {
            QAction* a = GetAction(cmd);
            if (a->text().isEmpty())
                a->setText(a->toolTip());
            qbar->addAction(a);
        }
    }
    bar->m_commands = commands;
    m_toolBars.push_back(std::move(bar));
    return m_toolBars.back().get();
}

ToolBar* FrameWnd::FindToolBar(uint32_t id) const {
    for (const auto& b : m_toolBars)
        if (b->GetID() == id)
            return b.get();
    return nullptr;
}

void FrameWnd::ShowControlBar(ToolBar* bar, bool show) {
    if (bar && bar->Bar())
        bar->Bar()->setVisible(show);
}

void FrameWnd::SetButtonCaption(uint32_t commandId, const std::string& caption, bool withIcon) {
    QAction* a = GetAction(commandId);
    a->setIconText(QString::fromStdString(caption));
    for (const auto& bar : m_toolBars) {
        if (!bar->Bar())
            continue;
        if (auto* button = qobject_cast<QToolButton*>(bar->Bar()->widgetForAction(a)))
            button->setToolButtonStyle(withIcon ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
    }
}

void FrameWnd::UpdateCommandUI() {
    for (auto& [id, action] : m_actions) {
        if (!action)
            continue;
        CmdUI ui(id);
        const bool handled = OnUpdateCmdMsg(ui);
        action->setEnabled(handled && ui.IsEnabled());
        if (ui.IsChecked() || action->isCheckable()) {
            action->setCheckable(true);
            action->setChecked(ui.IsChecked());
        }
        if (ui.HasText())
            action->setText(QString::fromStdString(ui.GetText()));
    }
}

DockingPane* FrameWnd::CreatePane(uint32_t id, const std::string& title, DockPosition where,
                                  const CRect& rect) {
    QMainWindow* mw = MainWindow();
    if (!mw)
        return nullptr;
    auto* dock = new QDockWidget(QString::fromStdString(title), mw);
    dock->setObjectName(QString("pane%1").arg(id));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    mw->addDockWidget(AreaOf(where), dock);
    if (rect.Width() > 0 && (where == DockPosition::Left || where == DockPosition::Right))
        mw->resizeDocks({dock}, {rect.Width()}, Qt::Horizontal);
    if (rect.Height() > 0 && (where == DockPosition::Top || where == DockPosition::Bottom))
        mw->resizeDocks({dock}, {rect.Height()}, Qt::Vertical);
    m_panes.push_back(std::make_unique<DockingPane>(id, dock));
    // The user picking the pane's tab in its group activates it as ShowPane does.
    QObject::connect(dock, &QDockWidget::visibilityChanged, dock, [this, id](bool visible) {
        if (!visible || m_showingPane)
            return;
        if (DockingPane* pane = FindPane(id))
            OnPaneActivated(*pane);
    });
    return m_panes.back().get();
}

DockingPane* FrameWnd::FindPane(uint32_t id) const {
    for (const auto& p : m_panes)
        if (p->GetID() == id)
            return p.get();
    return nullptr;
}

void FrameWnd::AttachPane(DockingPane* pane, DockingPane* target) {
    if (MainWindow() && pane && target && pane->Dock() && target->Dock())
        MainWindow()->tabifyDockWidget(target->Dock(), pane->Dock());
}

void FrameWnd::ShowPane(uint32_t id) {
    DockingPane* pane = FindPane(id);
    if (!pane || !pane->Dock())
        return;
    if (!pane->GetChild())
        OnPaneShowing(*pane);
    m_showingPane = true;
    pane->Dock()->show();
    pane->Dock()->raise();
    m_showingPane = false;
    OnPaneActivated(*pane);
}

void FrameWnd::ClosePane(uint32_t id) {
    if (DockingPane* pane = FindPane(id); pane && pane->Dock())
        pane->Dock()->hide();
}

void FrameWnd::FloatPane(uint32_t id, const CRect& r) {
    DockingPane* pane = FindPane(id);
    if (!pane || !pane->Dock())
        return;
    if (!pane->GetChild())
        OnPaneShowing(*pane);
    pane->Dock()->setFloating(true);
    pane->Dock()->setGeometry(r.left, r.top, r.Width(), r.Height());
    pane->Dock()->show();
}

bool FrameWnd::OnCmdMsg(uint32_t id) {
    if (m_activeView && m_activeView->OnCmdMsg(id))
        return true;
    if (Document* doc = GetActiveDocument(); doc && doc->OnCmdMsg(id))
        return true;
    if (CmdTarget::OnCmdMsg(id))
        return true;
    // Top-level frames end at the application.
    if (!dynamic_cast<MDIChildWnd*>(this))
        if (WinApp* app = WinApp::Get())
            return app->OnCmdMsg(id);
    return false;
}

bool FrameWnd::OnUpdateCmdMsg(CmdUI& ui) {
    if (m_activeView && m_activeView->OnUpdateCmdMsg(ui))
        return true;
    if (Document* doc = GetActiveDocument(); doc && doc->OnUpdateCmdMsg(ui))
        return true;
    if (CmdTarget::OnUpdateCmdMsg(ui))
        return true;
    if (!dynamic_cast<MDIChildWnd*>(this))
        if (WinApp* app = WinApp::Get())
            return app->OnUpdateCmdMsg(ui);
    return false;
}

bool FrameWnd::OnCommand(uint32_t id) {
    return OnCmdMsg(id);
}

void FrameWnd::OnClose() {
    WinApp* app = WinApp::Get();
    if (app && app->m_pMainWnd == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
    }
    DestroyWindow();
    if (app && app->m_pMainWnd == this && QCoreApplication::instance())
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

// ---- MDIChildWnd ----------------------------------------------------------------------------------------

MDIChildWnd::MDIChildWnd() = default;

MDIChildWnd::~MDIChildWnd() {
    m_ownedViews.clear();
    ReleaseWindow();
    delete m_sub.data();
}

bool MDIChildWnd::LoadFrame(uint32_t resourceId, uint32_t style, Wnd* parent, CreateContext* context) {
    m_mdiFrame = dynamic_cast<MDIFrameWnd*>(parent);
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

Document* MDIChildWnd::GetActiveDocument() const {
    if (GetActiveView())
        return GetActiveView()->GetDocument();
    for (const auto& v : m_ownedViews)
        if (v->GetDocument())
            return v->GetDocument();
    return nullptr;
}

QIcon MDIChildWnd::SetIcon(const QIcon& icon, bool bigIcon) {
    QIcon previous = FrameWnd::SetIcon(icon, bigIcon);
    if (m_sub)
        m_sub->setWindowIcon(icon);
    return previous;
}

void MDIChildWnd::MDIActivate() {
    if (!m_mdiFrame || !m_sub)
        return;
    m_mdiFrame->MdiArea()->setActiveSubWindow(m_sub);
    m_mdiFrame->SubWindowActivated(m_sub);
}

void MDIChildWnd::ActivateFrame(int) {
    MDIActivate();
}

void MDIChildWnd::OnMDIActivate(bool activate, Wnd*, Wnd*) {
    if (View* v = GetActiveView())
        v->OnActivateView(activate, activate ? v : nullptr, activate ? nullptr : v);
}

LRESULT MDIChildWnd::DefWindowProc(Message& msg) {
    if (msg.message == WM_MDIACTIVATE) {
        Wnd* activated = Wnd::FromHandle(static_cast<WndHandle>(msg.lParam));
        Wnd* deactivated = Wnd::FromHandle(static_cast<WndHandle>(msg.wParam));
        OnMDIActivate(activated == this, activated, deactivated);
        return 0;
    }
    return FrameWnd::DefWindowProc(msg);
}

void MDIChildWnd::OnClose() {
    Document* doc = GetActiveDocument();
    if (doc && !doc->CanCloseFrame(this))
        return;
    bool last = doc != nullptr;
    if (doc)
        for (View* v : doc->GetViews())
            if (v->GetParentFrame() != this)
                last = false;
    if (last)
        doc->OnCloseDocument(); // closes this frame too
    else
        DestroyFrame();
}

void MDIChildWnd::DestroyFrame() {
    for (const auto& v : m_ownedViews)
        if (Document* d = v->GetDocument())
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

// ---- MDIFrameWnd ----------------------------------------------------------------------------------------

MDIFrameWnd::MDIFrameWnd() = default;

MDIFrameWnd::~MDIFrameWnd() {
    m_lastActive = nullptr;
    m_children.clear();
}

QWidget* MDIFrameWnd::CreateWidget(QWidget* parent) {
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

void MDIFrameWnd::AddChild(std::unique_ptr<MDIChildWnd> child) {
    if (child)
        m_children.push_back(std::move(child));
    WatchTabBar();
}

void MDIFrameWnd::WatchTabBar() {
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

MDIChildWnd* MDIFrameWnd::MDIGetActive() const {
    return m_lastActive;
}

void MDIFrameWnd::MDIActivate(MDIChildWnd* child) {
    if (child)
        child->MDIActivate();
}

std::vector<MDIChildWnd*> MDIFrameWnd::GetChildFrames() const {
    std::vector<MDIChildWnd*> out;
    if (!m_area)
        return out;
    for (QMdiSubWindow* sub : m_area->subWindowList(QMdiArea::CreationOrder))
        for (const auto& c : m_children)
            if (c->SubWindow() == sub)
                out.push_back(c.get());
    return out;
}

Document* MDIFrameWnd::GetActiveDocument() const {
    return m_lastActive ? m_lastActive->GetActiveDocument() : FrameWnd::GetActiveDocument();
}

void MDIFrameWnd::SubWindowActivated(QMdiSubWindow* sub) {
    if (!sub)
        return;
    MDIChildWnd* now = nullptr;
    for (const auto& c : m_children)
        if (c->SubWindow() == sub)
            now = c.get();
    if (!now) // a frame still being made: it is not a child yet
        for (const auto& c : m_children)
            if (!c->SubWindow())
                now = c.get();
    if (!now || now == m_lastActive)
        return;
    MDIChildWnd* old = m_lastActive;
    m_lastActive = now;
    const auto w = static_cast<WPARAM>(old ? old->GetSafeHwnd() : kNullWnd);
    const auto l = static_cast<LPARAM>(now->GetSafeHwnd());
    if (old)
        old->SendMessage(WM_MDIACTIVATE, w, l);
    now->SendMessage(WM_MDIACTIVATE, w, l);
}

void MDIFrameWnd::ChildGone(MDIChildWnd* child) {
    if (m_lastActive == child)
        m_lastActive = nullptr;
    auto it =
        std::find_if(m_children.begin(), m_children.end(), [&](const auto& c) { return c.get() == child; });
    if (it == m_children.end())
        return;
    std::unique_ptr<MDIChildWnd> gone = std::move(*it);
    m_children.erase(it);
    DeleteLater(std::move(gone));
    if (m_area)
        if (QMdiSubWindow* next = m_area->activeSubWindow())
            SubWindowActivated(next);
}

bool MDIFrameWnd::CloseAllChildren() {
    for (MDIChildWnd* c : GetChildFrames()) {
        c->SendMessage(WM_CLOSE);
        const auto frames = GetChildFrames();
        if (std::find(frames.begin(), frames.end(), c) != frames.end())
            return false;
    }
    return true;
}

void MDIFrameWnd::OnClose() {
    if (!CloseAllChildren())
        return;
    FrameWnd::OnClose();
}

bool MDIFrameWnd::OnCmdMsg(uint32_t id) {
    if (m_lastActive && m_lastActive->OnCmdMsg(id))
        return true;
    return FrameWnd::OnCmdMsg(id);
}

bool MDIFrameWnd::OnUpdateCmdMsg(CmdUI& ui) {
    if (m_lastActive && m_lastActive->OnUpdateCmdMsg(ui))
        return true;
    return FrameWnd::OnUpdateCmdMsg(ui);
}

} // namespace vexa::ui
