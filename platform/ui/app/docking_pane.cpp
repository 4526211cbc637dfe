#include "platform/ui/app/docking_pane.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QToolBar>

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

} // namespace

std::string CDockingPane::GetTitle() const {
    return m_dock ? m_dock->windowTitle().toStdString() : "";
}

void CDockingPane::SetTitle(const std::string& title) {
    if (m_dock)
        m_dock->setWindowTitle(QString::fromStdString(title));
}

void CDockingPane::Attach(CWnd* wnd) {
    m_child = wnd;
    if (m_dock && wnd && wnd->GetWidget())
        m_dock->setWidget(wnd->GetWidget());
}

bool CDockingPane::IsClosed() const {
    return !m_dock || m_dock->isHidden();
}

bool CDockingPane::IsFloating() const {
    return m_dock && m_dock->isFloating();
}

// ---- CDockingPaneGroup

CDockingPaneGroup::CDockingPaneGroup(const std::vector<CDockingPane*>& panes, bool tabbed) {
    for (CDockingPane* pane : panes)
        if (pane && pane->Dock())
            m_docks.emplace_back(pane->Dock());
    m_tabPending = tabbed && m_docks.size() > 1;
    SetOpen(false);
}

void CDockingPaneGroup::SetOpen(bool open, int width) {
    m_open = open;
    if (open && m_tabPending) {
        m_tabPending = false;
        QDockWidget* first = m_docks.front().data();
        if (auto* mw = first ? qobject_cast<QMainWindow*>(first->parentWidget()) : nullptr)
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
    if (auto* mw = qobject_cast<QMainWindow*>(shown.front()->parentWidget()))
        mw->resizeDocks({shown.front()}, {width}, Qt::Horizontal);
}

CRect CDockingPaneGroup::HandleRect(int width, int height) {
    const int left = width < 0 ? width : 0;
    const int right = width < 0 ? 0 : width;
    return CRect(left, height / 2 - 25, right, height / 2 + 25);
}

bool CDockingPaneGroup::CreateSplitterBar(SplitterPaint paint, int width) {
    if (m_docks.empty() || !m_docks.front() || m_splitterDock)
        return false;
    QDockWidget* first = m_docks.front().data();
    auto* mw = qobject_cast<QMainWindow*>(first->parentWidget());
    if (!mw)
        return false;
    auto* dock = new QDockWidget(mw);
    dock->setObjectName(QStringLiteral("paneGroupSplitter"));
    dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
    dock->setTitleBarWidget(new QWidget(dock));
    auto* bar = new PaneGroupSplitter(this, std::move(paint), width);
    dock->setWidget(bar);
    // A new column of the panes' area, on the side towards the view (the panes are tabbed together, so
    // splitting one of them would make the bar a tab).
    mw->addDockWidget(mw->dockWidgetArea(first), dock, Qt::Horizontal);
    ShowWithParent(dock);
    m_splitterDock = dock;
    m_splitter = bar;
    return true;
}

bool CToolBar::IsVisible() const {
    return m_bar && !m_bar->isHidden();
}

} // namespace vexa::ui
