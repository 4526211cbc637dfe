#pragma once
// An owner-drawn menu item shown in a Qt menu: a widget whose size comes from its menu's MeasureItem and
// whose every paint is its menu's DrawItem, selected while the mouse is over it. A click triggers the item's
// action and closes the whole menu chain, as choosing a stock item does.

#include "platform/ui/dlg/menu.h"

class QMenu;

namespace vexa::ui {

// Adds item of owner to menu as such a widget; the action carries the item's command id as data.
void AddOwnerDrawnAction(QMenu& menu, const CMenu& owner, const CMenu::Item& item);

} // namespace vexa::ui
