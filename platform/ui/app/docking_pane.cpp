#include "platform/ui/app/docking_pane.h"

#include "platform/ui/wnd/wnd.h"

#include <QDockWidget>
#include <QToolBar>

namespace vexa::ui {

std::string DockingPane::GetTitle() const {
    return m_dock ? m_dock->windowTitle().toStdString() : "";
}

void DockingPane::SetTitle(const std::string& title) {
    if (m_dock)
        m_dock->setWindowTitle(QString::fromStdString(title));
}

void DockingPane::Attach(Wnd* wnd) {
    m_child = wnd;
    if (m_dock && wnd && wnd->GetWidget())
        m_dock->setWidget(wnd->GetWidget());
}

bool DockingPane::IsClosed() const {
    return !m_dock || m_dock->isHidden();
}

bool DockingPane::IsFloating() const {
    return m_dock && m_dock->isFloating();
}

bool ToolBar::IsVisible() const {
    return m_bar && !m_bar->isHidden();
}

} // namespace vexa::ui
