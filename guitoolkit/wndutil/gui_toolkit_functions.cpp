/*
 * Adjusts list columns, window opacity and tree expansion, and looks up controls by caption. The
 * list overloads build on one another: the row form calls the cell form for each column, which
 * passes the cell's text to the form that measures and widens.
 */
#include "guitoolkit/wndutil/gui_toolkit_functions.h"

#include "platform/ui/toolkit/xtp_tool_bar.h"
#include "platform/ui/wnd/list_ctrl.h"

#include <algorithm>
#include <cstring>

using namespace vexa::ui;

void EnsureListColStringVisible(CListCtrl& list, int column, const char* text) {
    if (column < 0 || column >= list.GetColumnCount() || !text)
        return;
    const int needed = list.GetStringWidth(text) + (column == 0 ? 30 : 15);
    if (list.GetColumnWidth(column) < needed)
        list.SetColumnWidth(column, needed);
}

void EnsureListColStringVisible(CListCtrl& list, int column, int row) {
    EnsureListColStringVisible(list, column, list.GetItemText(row, column).c_str());
}

void EnsureListColStringVisible(CListCtrl& list, int row) {
    for (int column = 0; column < list.GetColumnCount(); ++column)
        EnsureListColStringVisible(list, column, row);
}

void SetWindowAlpha(WndHandle window, unsigned alpha) {
    if (CWnd* wnd = CWnd::FromHandle(window))
        wnd->SetWindowOpacity(static_cast<uint8_t>(std::min(alpha, 255u)));
}

// Depth counts the item's own level: 1 opens only the item, 2 its children as well. TVI_ROOT is
// not expanded but still uses up a level, so depth 1 from the root opens nothing.
void ExpendTreeControl(CTreeCtrl* tree, HTREEITEM item, int depth) {
    if (!tree || !item || depth <= 0)
        return;
    if (item != TVI_ROOT)
        tree->Expand(item, TVE_EXPAND);
    if (!tree->ItemHasChildren(item) || depth < 2)
        return;
    for (HTREEITEM child = tree->GetChildItem(item); child; child = tree->GetNextSiblingItem(child))
        ExpendTreeControl(tree, child, depth - 1);
}

CXTPControl* GuiToolkitFunctions::FindXTPControlFromText(const Controls* controls, const char* caption) {
    if (!controls || !caption)
        return nullptr;
    // Slots may hold null pointers and are skipped; the vector keeps ownership of the control
    // returned.
    for (const auto& control : *controls)
        if (control && control->GetCaption() == caption)
            return control.get();
    return nullptr;
}
