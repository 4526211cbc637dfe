/*
 * Wraps a QTabWidget as a toolkit window whose tabs show page windows owned by someone else.
 * CreateWidget sets m_tabs, a QPointer that is null before that and again once Qt destroys the
 * widget; the item methods therefore check it, directly or through GetItemCount, and do nothing or
 * return a neutral value. Removing a tab never destroys its page.
 */
#include "mapviewer/notes/map_note_tab_control.h"

#include "platform/ui/app/excel_tab_ctrl.h"

#include <QContextMenuEvent>
#include <QTabBar>
#include <QTabWidget>

using namespace vexa::ui;

CMapNoteTabControl::CMapNoteTabControl() = default;

CMapNoteTabControl::~CMapNoteTabControl() {
    // The pages belong to the note window: they leave the strip before its widget goes.
    while (m_tabs && m_tabs->count() > 0) {
        QWidget* page = m_tabs->widget(0);
        // removeTab leaves the page a child inside the strip, so without clearing the parent Qt
        // would delete it together with the strip's widget. Index 0 is taken each time because the
        // remaining tabs move down.
        m_tabs->removeTab(0);
        if (page)
            page->setParent(nullptr);
    }
    ReleaseWindow();
}

bool CMapNoteTabControl::Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id) {
    return CWnd::Create(parent, rect, id, style | WS_CHILD);
}

QWidget* CMapNoteTabControl::CreateWidget(QWidget* parent) {
    auto* tabs = new QTabWidget(parent);
    tabs->setDocumentMode(true);
    tabs->setUsesScrollButtons(true);
    m_tabs = tabs;
    tabs->tabBar()->setContextMenuPolicy(Qt::CustomContextMenu);
    // With tabs as the context object, Qt drops this connection when the widget is destroyed.
    QObject::connect(tabs->tabBar(), &QWidget::customContextMenuRequested, tabs, [this](const QPoint& at) {
        CWnd* parentWnd = GetParent();
        if (!parentWnd || !m_tabs)
            return;
        // The signal gives a point relative to the tab bar, but the notification carries screen
        // coordinates.
        const QPoint global = m_tabs->tabBar()->mapToGlobal(at);
        TabNotify notify;
        notify.hwndFrom = GetSafeHwnd();
        notify.idFrom = GetDlgCtrlID();
        notify.code = NM_RCLICK;
        notify.screenPoint = CPoint(global.x(), global.y());
        Message msg(WM_NOTIFY, GetDlgCtrlID(), 0, notify);
        parentWnd->SendMessage(msg);
    });
    return tabs;
}

int CMapNoteTabControl::InsertItem(int index, const std::string& caption, CWnd* page) {
    if (!m_tabs || !page || !page->GetWidget())
        return -1;
    // Out-of-range positions move to the nearest end: with 3 tabs, 9 becomes 3 and appends, while
    // -1 becomes 0 and inserts at the front. A caller that wants to append must pass the count.
    index = std::clamp(index, 0, GetItemCount());
    return m_tabs->insertTab(index, page->GetWidget(), QString::fromStdString(caption));
}

bool CMapNoteTabControl::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return false;
    QWidget* page = m_tabs->widget(index);
    m_tabs->removeTab(index);
    // The page is still a child widget of the strip, so it is hidden here; its owner remains the
    // one to destroy it.
    if (page)
        page->hide();
    return true;
}

int CMapNoteTabControl::GetItemCount() const {
    return m_tabs ? m_tabs->count() : 0;
}

CWnd* CMapNoteTabControl::GetItemWnd(int index) const {
    return index >= 0 && index < GetItemCount() ? CWnd::FromWidget(m_tabs->widget(index)) : nullptr;
}

std::string CMapNoteTabControl::GetItemText(int index) const {
    return index >= 0 && index < GetItemCount() ? m_tabs->tabText(index).toStdString() : std::string();
}

void CMapNoteTabControl::SetItemText(int index, const std::string& caption) {
    if (index >= 0 && index < GetItemCount())
        m_tabs->setTabText(index, QString::fromStdString(caption));
}

int CMapNoteTabControl::GetCurSel() const {
    return m_tabs && m_tabs->count() > 0 ? m_tabs->currentIndex() : -1;
}

void CMapNoteTabControl::SetCurSel(int index) {
    if (index >= 0 && index < GetItemCount())
        m_tabs->setCurrentIndex(index);
}
