/*
 * Shows a menu item in a Qt menu through a widget that leaves its look to the owning CMenu.
 * AddOwnerDrawnAction wraps the item in a widget action; the widget asks the CMenu for its size
 * once when built, then for a drawing at every paint. Hovering only triggers repaints, and a mouse
 * release fires the action and closes the menus above it.
 */
#include "platform/ui/dlg/owner_drawn_menu_item.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QWidget>
#include <QWidgetAction>

namespace vexa::ui {

namespace {

class OwnerDrawnItemWidget : public QWidget {
public:
    // The item's fields are copied, so the item may go away afterwards, but the CMenu is held by
    // reference and must outlive the widget.
    OwnerDrawnItemWidget(QWidgetAction* action, CMenu& owner, const CMenu::Item& item, QWidget* parent)
        : QWidget(parent), m_action(action), m_owner(owner), m_id(item.id), m_data(item.data),
          m_grayed(item.grayed), m_checked(item.checked) {
        setMouseTracking(true);
        setAttribute(Qt::WA_Hover);
        MEASUREITEMSTRUCT mis;
        mis.CtlType = ODT_MENU;
        mis.itemID = m_id;
        mis.itemData = m_data;
        m_owner.MeasureItem(&mis);
        setFixedSize(static_cast<int>(mis.itemWidth), static_cast<int>(mis.itemHeight));
    }

protected:
    bool event(QEvent* ev) override {
        if (ev->type() == QEvent::HoverEnter || ev->type() == QEvent::HoverLeave)
            update();
        return QWidget::event(ev);
    }

    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        DRAWITEMSTRUCT dis;
        dis.CtlType = ODT_MENU;
        dis.itemID = m_id;
        dis.itemAction = ODA_DRAWENTIRE;
        // A checked item under the mouse gives ODS_SELECTED | ODS_CHECKED; a grayed one is never
        // selected.
        dis.itemState = (underMouse() && !m_grayed ? ODS_SELECTED : 0) |
                        (m_grayed ? ODS_GRAYED | ODS_DISABLED : 0) | (m_checked ? ODS_CHECKED : 0);
        dis.hDC = &dc;
        dis.rcItem = CRect(0, 0, width(), height());
        dis.itemData = m_data;
        m_owner.DrawItem(&dis);
    }

    void mouseReleaseEvent(QMouseEvent* ev) override {
        // Accepted before the checks, so a release on a grayed item does not travel on to the
        // parent menu.
        ev->accept();
        if (m_grayed || !rect().contains(ev->position().toPoint()))
            return;
        m_action->trigger();
        // The walk goes on past the first QMenu, so a submenu parented to its outer menu closes
        // that one too.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* menu = qobject_cast<QMenu*>(w))
                menu->hide();
    }

private:
    QWidgetAction* m_action;
    CMenu& m_owner;
    uint32_t m_id;
    uintptr_t m_data;
    bool m_grayed;
    bool m_checked;
};

} // namespace

void AddOwnerDrawnAction(QMenu& menu, const CMenu& owner, const CMenu::Item& item) {
    // The menu owns the action and the action owns its default widget, so both go with the menu.
    auto* action = new QWidgetAction(&menu);
    action->setData(QVariant::fromValue<uint>(item.id));
    action->setEnabled(!item.grayed);
    // Measuring and drawing leave the items as they are; the menu's own code decides what they touch.
    action->setDefaultWidget(new OwnerDrawnItemWidget(action, const_cast<CMenu&>(owner), item, &menu));
    menu.addAction(action);
}

} // namespace vexa::ui
