#pragma once
// Small helpers for list, tree and tool-bar controls and window opacity.

#include "platform/ui/wnd/tree_ctrl.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
class CListCtrl;
class CXTPControl;
} // namespace vexa::ui

// Widens the column (never narrows it) so text fits: its string width plus 30 pixels in column 0, 15 in
// the others. Nothing for a column the list does not have.
void EnsureListColStringVisible(vexa::ui::CListCtrl& list, int column, const char* text);
// The same for the text of the cell.
void EnsureListColStringVisible(vexa::ui::CListCtrl& list, int column, int row);
// The same for every cell of the row.
void EnsureListColStringVisible(vexa::ui::CListCtrl& list, int row);

// The opacity of a top-level window, the alpha clamped to 255.
void SetWindowAlpha(vexa::ui::WndHandle window, unsigned alpha);

// Expands the item (unless it is the root) and, while depth is at least 2, its children to depth - 1 levels;
// nothing for a null tree or item or a depth below 1.
void ExpendTreeControl(vexa::ui::CTreeCtrl* tree, vexa::ui::HTREEITEM item, int depth);

class GuiToolkitFunctions {
public:
    using Controls = std::vector<std::unique_ptr<vexa::ui::CXTPControl>>;
    // The first control whose caption equals the text exactly; null for null controls or no match.
    static vexa::ui::CXTPControl* FindXTPControlFromText(const Controls* controls, const char* caption);
};
