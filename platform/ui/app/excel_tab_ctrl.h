#pragma once
// Page tabs of a document window: the pages above, and below them a strip of tabs beside a horizontal
// scroll bar. The bar mirrors the hidden horizontal bar control of the current page (a CScrollView), so a
// page keeps its own scroll state while the strip shows one bar for all. The tab strip reports clicks to
// the owner: a right click as WM_NOTIFY with NM_RCLICK and the cursor in screen coordinates.

#include "platform/ui/wnd/notify.h"
#include "platform/ui/wnd/scroll_bar.h"
#include "platform/ui/wnd/wnd.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class QTabBar;
class QStackedWidget;

namespace vexa::ui {

// The payload of WM_NOTIFY from the tab strip.
struct TabNotify {
    WndHandle hwndFrom = kNullWnd;
    uint32_t idFrom = 0;
    uint32_t code = 0;
    CPoint screenPoint;
};

class CExcelTabCtrl : public CWnd {
public:
    CExcelTabCtrl();
    ~CExcelTabCtrl() override;

    bool Create(uint32_t style, const CRect& rect, CWnd* parent, uint32_t id);

    // Adds a tab for a page window (which becomes a child of the page area); returns its index.
    int InsertItem(int index, const std::string& text, CWnd* page);
    bool DeleteItem(int index);
    void DeleteAllItems();
    int GetItemCount() const;
    CWnd* GetItemWnd(int index) const;
    std::string GetItemText(int index) const;
    void SetItemText(int index, const std::string& text);
    int GetCurSel() const;
    // Shows the page of the tab and hides the others; returns the previous tab (-1 when none).
    int SetCurSel(int index);
    // The tab under a point in this control's client coordinates, or -1.
    int HitTest(CPoint clientPt) const;

    // The share of the strip's width given to the tabs, in percent; the scroll bar takes the rest.
    void SetGripperPosition(int percent, bool redraw = true);
    int GetGripperPosition() const { return m_gripper; }

    // Copies the current page's horizontal bar into the visible bar (after the page scrolled in code).
    void SyncScrollBar();
    QScrollBar* ScrollBar() const { return m_bar.data(); }

protected:
    QWidget* CreateWidget(QWidget* parent) override;
    // A tab was clicked with the left button (after the strip made it current).
    virtual void OnTabClicked(int index);
    // A right click on the strip; the default notifies the owner.
    virtual void OnTabRightClick(CPoint screenPt);

private:
    void Rebind();
    void Relayout();
    // Tells the strip's layout that the tab bar's size may have changed.
    void StripChanged();

    struct Item {
        std::string text;
        WndHandle page; // a page destroyed before its tab reads as null
    };
    std::vector<Item> m_items;
    QPointer<QTabBar> m_tabs;
    QPointer<QStackedWidget> m_pages;
    QPointer<QScrollBar> m_bar;
    QPointer<QWidget> m_strip;
    std::unique_ptr<ScrollBarMirror> m_mirror;
    int m_gripper = 50;
};

} // namespace vexa::ui
