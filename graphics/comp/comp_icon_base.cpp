/*
 * Fits an icon's page rectangle to the shape of its symbol, and renames an object together with
 * its label on the page.
 */
#include "graphics/comp/comp_icon_base.h"

#include "graphics/comp/component_page.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/symbol/symbol.h"

using vexa::ui::CRect;

CCompIconBase::CCompIconBase(int16_t type, int16_t baseType)
    : CCompSymbolIcon(type, baseType, false, AdjustRule::KeepSizeAboveOne) {}

void CCompIconBase::Resize(CRect r, CSymbol* symbol) {
    r.NormalizeRect();
    if (symbol) {
        const int size = symbol->GetDefaultSize();
        const double w0 = symbol->GetOriginWidth(), h0 = symbol->GetOriginHeight();
        // With default size 40, a symbol of 80 by 40 gives 40 by 20. A square one takes the else
        // branch; without a symbol the normalised rectangle stays.
        if (w0 > h0)
            r = CRect(r.left, r.top, r.left + size, TruncateToInt(r.top + h0 * size / w0));
        else
            r = CRect(r.left, r.top, TruncateToInt(r.left + w0 * size / h0), r.top + size);
    }
    SetNormalRect(r);
    SetSymbol(symbol);
}

void CCompIconBase::Update(const char* name, CNetMap* map, vexa::ui::CScrollView* view) {
    SetObjectName(name);
    if (map)
        component_page::ShowNameOnMainLabel(*map, *this, GetObjectName(), view);
}
