#pragma once

#include "platform/ui/wnd/tree_ctrl.h"

// The item after item in a depth-first walk of the whole tree (its first child, else the next sibling of it
// or of its nearest ancestor that has one); null after the last item or for a null item.
vexa::ui::HTREEITEM NextInPreorder(const vexa::ui::CTreeCtrl& tree, vexa::ui::HTREEITEM item);
