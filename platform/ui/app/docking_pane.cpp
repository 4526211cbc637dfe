#include "platform/ui/app/docking_pane.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>
#include <utility>

namespace vexa::ui {

namespace {

// The splitter bar of a pane group: painted by its owner, toggling the group on a press in its handle.
class PaneGroupSplitter : public QWidget {
public:
    PaneGroupSplitter(CDockingPaneGroup* group, CDockingPaneGroup::SplitterPaint paint, int width)
        : m_group(group), m_paint(std::move(paint)) {
        setMinimumSize(width, 50);
        setMaximumWidth(width);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        const CRect client(0, 0, width(), height());
        if (m_paint)
            m_paint(dc, client, m_group->IsOpen());
        else
            dc.FillSolidRect(client, GetSysColor(COLOR_BTNFACE));
    }
    void mousePressEvent(QMouseEvent* event) override {
        const QPoint at = event->position().toPoint();
        if (event->button() == Qt::LeftButton &&
            CDockingPaneGroup::HandleRect(width(), height()).PtInRect(CPoint(at.x(), at.y())))
            m_group->ClickHandle();
        event->accept();
    }

private:
    CDockingPaneGroup* m_group;
    CDockingPaneGroup::SplitterPaint m_paint;
};

// Keeps an open group's dock at its width. A hidden window keeps no dock sizes, and a window made narrow (a
// document window behind another tab) squeezes the dock, which keeps the squeezed width when the window
// grows again: whenever the window shows or grows, the dock gets back the width it had. A width the user
// drags the dock to becomes the one kept.
class DockWidthKeeper : public QObject {
public:
    DockWidthKeeper(QMainWindow* host, const QList<QDockWidget*>& docks, std::function<bool()> open)
        : QObject(host), m_host(host), m_hostObject(host), m_open(std::move(open)),
          m_hostWidth(host->width()) {
        host->installEventFilter(this);
        for (QDockWidget* dock : docks) {
            m_docks.emplace_back(dock);
            m_dockObjects.push_back(dock);
            dock->installEventFilter(this);
        }
    }
    void Keep(int width) {
        m_width = width;
        Restore();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the two events matter; the others come also while the window is being taken apart.
        if (event->type() != QEvent::Show && event->type() != QEvent::Resize)
            return false;
        if (watched == m_hostObject) {
            const bool grew = event->type() == QEvent::Show || m_host->width() > m_hostWidth;
            m_hostWidth = m_host->width();
            m_widestHost = std::max(m_widestHost, m_hostWidth);
            // The dock's own resizes until then follow the window, not the user.
            m_followingHost = true;
            if (!m_posted) {
                m_posted = true;
                QTimer::singleShot(0, this, [this, grew] {
                    m_posted = false;
                    m_followingHost = false;
                    if (grew)
                        Restore();
                });
            }
        } else if (event->type() == QEvent::Resize && !m_followingHost && !m_restoring && m_open() &&
                   m_host && m_host->width() >= m_widestHost &&
                   std::find(m_dockObjects.begin(), m_dockObjects.end(), watched) != m_dockObjects.end()) {
            if (QDockWidget* dock = Shown(); dock && dock == watched)
                m_width = dock->width();
        }
        return false;
    }

private:
    // The group's dock on top (the others are tabs behind it, shown but covered).
    QDockWidget* Shown() const {
        for (const QPointer<QDockWidget>& dock : m_docks)
            if (dock && dock->isVisible() && !dock->visibleRegion().isEmpty())
                return dock.data();
        return nullptr;
    }
    void Restore() {
        if (!m_host || !m_host->isVisible() || !m_open())
            return;
        // Every tab of the group: the one on top may change without a resize.
        QList<QDockWidget*> narrow;
        for (const QPointer<QDockWidget>& dock : m_docks)
            if (dock && dock->isVisible() && dock->width() < m_width - 2)
                narrow.append(dock.data());
        if (narrow.isEmpty())
            return;
        m_restoring = true;
        m_host->resizeDocks(narrow, QList<int>(narrow.size(), m_width), Qt::Horizontal);
        m_restoring = false;
    }

    QPointer<QMainWindow> m_host;
    std::vector<QPointer<QDockWidget>> m_docks;
    // Compared with, never used: the watched objects as Qt names them.
    const QObject* m_hostObject;
    std::vector<const QObject*> m_dockObjects;
    std::function<bool()> m_open;
    int m_hostWidth;
    // A dock resized while its window is narrower than it has been is squeezed, not dragged by the user.
    int m_widestHost = 0;
    int m_width = 0;
    bool m_posted = false;
    bool m_followingHost = false;
    bool m_restoring = false;
};

} // namespace

Qt::DockWidgetArea DockAreaOf(DockPosition where) {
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

std::string CDockingPane::GetTitle() const {
    return m_dock ? m_dock->windowTitle().toStdString() : m_title;
}

void CDockingPane::SetTitle(const std::string& title) {
    m_title = title;
    if (m_dock)
        m_dock->setWindowTitle(QString::fromStdString(title));
}

void CDockingPane::Attach(CWnd* wnd) {
    m_child = wnd;
    QWidget* widget = wnd ? wnd->GetWidget() : nullptr;
    if (m_dock && widget) {
        m_dock->setWidget(widget);
    } else if (widget && m_make) {
        m_childWaiting = !widget->isHidden();
        widget->hide();
    }
}

QDockWidget* CDockingPane::Dock() {
    if (m_dock || !m_make)
        return m_dock.data();
    const DockMaker make = std::exchange(m_make, nullptr);
    m_dock = make(*this);
    QWidget* widget = m_child ? m_child->GetWidget() : nullptr;
    if (m_dock && widget) {
        m_dock->setWidget(widget);
        if (std::exchange(m_childWaiting, false))
            widget->show();
    }
    return m_dock.data();
}

bool CDockingPane::IsClosed() const {
    return !m_dock || m_dock->isHidden();
}

bool CDockingPane::IsFloating() const {
    return m_dock && m_dock->isFloating();
}

// ---- CDockingPaneGroup

CDockingPaneGroup::CDockingPaneGroup(const std::vector<CDockingPane*>& panes, bool tabbed)
    : m_tabbed(tabbed) {
    for (CDockingPane* pane : panes)
        if (pane && pane->Dock())
            m_docks.emplace_back(pane->Dock());
    m_tabPending = tabbed && m_docks.size() > 1;
    SetOpen(false);
}

CDockingPaneGroup::CDockingPaneGroup(QMainWindow* host, DockPosition where, PaneMaker make, bool tabbed)
    : m_host(host), m_where(where), m_make(std::move(make)), m_tabbed(tabbed) {}

bool CDockingPaneGroup::MakePanes() {
    if (!m_make)
        return !m_docks.empty();
    const PaneMaker make = std::exchange(m_make, nullptr);
    QMainWindow* mw = Host();
    // The bar leaves the area while the panes join it, and comes back on their view side.
    QDockWidget* bar = mw ? m_splitterDock.data() : nullptr;
    if (bar)
        mw->removeDockWidget(bar);
    for (CDockingPane* pane : make())
        if (pane && pane->Dock()) {
            pane->Dock()->hide();
            m_docks.emplace_back(pane->Dock());
        }
    m_tabPending = m_tabbed && m_docks.size() > 1;
    if (bar)
        PlaceBar(mw, bar);
    return !m_docks.empty();
}

QMainWindow* CDockingPaneGroup::Host() const {
    QDockWidget* first = m_docks.empty() ? nullptr : m_docks.front().data();
    return first ? qobject_cast<QMainWindow*>(first->parentWidget()) : m_host.data();
}

void CDockingPaneGroup::PlaceBar(QMainWindow* mw, QDockWidget* bar) const {
    // A new column of the panes' area, on the side towards the view (the panes are tabbed together, so
    // splitting one of them would make the bar a tab).
    QDockWidget* first = m_docks.empty() ? nullptr : m_docks.front().data();
    mw->addDockWidget(first ? mw->dockWidgetArea(first) : DockAreaOf(m_where), bar, Qt::Horizontal);
    ShowWithParent(bar);
}

void CDockingPaneGroup::SetOpen(bool open, int width) {
    m_open = open;
    if (open)
        MakePanes();
    if (open && m_tabPending) {
        m_tabPending = false;
        QDockWidget* first = m_docks.front().data();
        if (QMainWindow* mw = first ? Host() : nullptr)
            for (size_t i = 1; i < m_docks.size(); ++i)
                if (m_docks[i])
                    mw->tabifyDockWidget(first, m_docks[i].data());
    }
    QList<QDockWidget*> shown;
    for (const auto& dock : m_docks) {
        if (!dock)
            continue;
        dock->setVisible(open);
        shown.append(dock.data());
    }
    if (m_splitter)
        m_splitter->update();
    if (!open || shown.isEmpty())
        return;
    auto* mw = qobject_cast<QMainWindow*>(shown.front()->parentWidget());
    if (!mw)
        return;
    mw->resizeDocks({shown.front()}, {width}, Qt::Horizontal);
    auto* keeper = static_cast<DockWidthKeeper*>(m_widthKeeper.data());
    if (!keeper) {
        keeper = new DockWidthKeeper(mw, shown, [this] { return m_open; });
        m_widthKeeper = keeper;
    }
    keeper->Keep(width);
}

CRect CDockingPaneGroup::HandleRect(int width, int height) {
    const int left = width < 0 ? width : 0;
    const int right = width < 0 ? 0 : width;
    return CRect(left, height / 2 - 25, right, height / 2 + 25);
}

bool CDockingPaneGroup::CreateSplitterBar(SplitterPaint paint, int width) {
    if (m_splitterDock)
        return false;
    QMainWindow* mw = Host();
    if (!mw)
        return false;
    auto* dock = new QDockWidget(mw);
    dock->setObjectName(QStringLiteral("paneGroupSplitter"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    auto* bar = new PaneGroupSplitter(this, std::move(paint), width);
    dock->setWidget(bar);
    PlaceBar(mw, dock);
    m_splitterDock = dock;
    m_splitter = bar;
    return true;
}

bool CToolBar::IsVisible() const {
    return m_bar && !m_bar->isHidden();
}

} // namespace vexa::ui
