/*
 * Draws a bool item's value text next to its check box and builds such items ready for use.
 */
#include "guitoolkit/propgrid/xtp_property_grid_item_bool_text.h"

#include "platform/ui/gdi/dc.h"

using namespace vexa::ui;

bool CXTPPropertyGridItemBoolText::OnDrawItemValue(CDC& dc, CRect rcValue) {
    CRect text = rcValue;
    // The shift equals the cell height: an 18-pixel-high cell moves the text 18 pixels right,
    // clear of a square at the left.
    text.OffsetRect(rcValue.Height(), 0);
    dc.DrawText(GetViewValue(), &text, DT_SINGLELINE | DT_NOPREFIX);
    return CXTPPropertyGridItemBool::OnDrawItemValue(dc, rcValue);
}

CXTPPropertyGridItemBoolText* CreateBoolTextItem(uint32_t id, const std::string& caption, bool value,
                                                 bool readOnly) {
    auto* item = new CXTPPropertyGridItemBoolText(caption, value, nullptr);
    item->SetID(id);
    item->SetReadOnly(readOnly);
    item->SetCheckBoxStyle(true);
    return item;
}
