#include "platform/ui/app/docking_pane.h"

#include "platform/ui/wnd/wnd.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QToolBar>

namespace vexa::ui {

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

CDockingPaneGroup::CDockingPaneGroup(const std::vector<CDockingPane*>& panes) {
    for (CDockingPane* pane : panes)
        if (pane && pane->Dock())
            m_docks.emplace_back(pane->Dock());
    SetOpen(false);
}

void CDockingPaneGroup::SetOpen(bool open, int width) {
    m_open = open;
    QList<QDockWidget*> shown;
    for (const auto& dock : m_docks) {
        if (!dock)
            continue;
        dock->setVisible(open);
        shown.append(dock.data());
    }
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

bool CToolBar::IsVisible() const {
    return m_bar && !m_bar->isHidden();
}

} // namespace vexa::ui
