/*
 * Finds the next item by going down first, then climbing from the item until some level has a next
 * sibling.
 */
#include "guitoolkit/trees/tree_walk.h"

using vexa::ui::HTREEITEM;

HTREEITEM NextInPreorder(const vexa::ui::CTreeCtrl& tree, HTREEITEM item) {
    if (!item)
        return nullptr;
    if (HTREEITEM child = tree.GetChildItem(item))
        return child;
    for (HTREEITEM at = item; at; at = tree.GetParentItem(at))
        if (HTREEITEM next = tree.GetNextSiblingItem(at))
            return next;
    return nullptr;
}
