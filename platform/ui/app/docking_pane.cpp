#include "platform/ui/app/docking_pane.h"

#include "platform/ui/wnd/wnd.h"

#include <QDockWidget>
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

bool CToolBar::IsVisible() const {
    return m_bar && !m_bar->isHidden();
}

} // namespace vexa::ui
