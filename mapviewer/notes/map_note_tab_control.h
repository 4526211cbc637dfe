#pragma once
// The tab strip of the note window: one tab per note, captioned with the note's title, each showing its
// note page window. A right click on the strip is reported to the parent as WM_NOTIFY with NM_RCLICK.

#include "platform/ui/wnd/wnd.h"

#include <QPointer>

#include <string>

class QTabWidget;

class CMapNoteTabControl : public vexa::ui::CWnd {
public:
    CMapNoteTabControl();
    ~CMapNoteTabControl() override;

    bool Create(uint32_t style, const vexa::ui::CRect& rect, vexa::ui::CWnd* parent, uint32_t id);

    // Puts the page window (which moves into the strip's page area) under a new tab; returns its index.
    int InsertItem(int index, const std::string& caption, vexa::ui::CWnd* page);
    // Takes the tab away; its page window is left to its owner.
    bool DeleteItem(int index);
    int GetItemCount() const;
    vexa::ui::CWnd* GetItemWnd(int index) const;
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& caption);
    // -1 when there is no tab.
    int GetCurSel() const;
    void SetCurSel(int index);

protected:
    QWidget* CreateWidget(QWidget* parent) override;

private:
    QPointer<QTabWidget> m_tabs;
};
