#include "graphics/comp/comp_icon_base.h"

#include "graphics/geometry/int_convert.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"
#include "platform/ui/wnd/scroll_view.h"

using vexa::ui::CRect;

CCompIconBase::CCompIconBase(int16_t type, int16_t baseType)
    : CCompSymbolIcon(type, baseType, false, AdjustRule::KeepSizeAboveOne) {}

void CCompIconBase::Resize(CRect r, CSymbol* symbol) {
    r.NormalizeRect();
    if (symbol) {
        const int size = symbol->GetDefaultSize();
        const double w0 = symbol->GetOriginWidth(), h0 = symbol->GetOriginHeight();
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
    if (!map)
        return;
    CCompLabel* label = map->GetMapCompFinder()->FindLabelOfMainComp(static_cast<int>(GetObjectID()));
    if (!label)
        return;
    const vexa::ui::CPoint scroll = view ? view->GetScrollPosition() : vexa::ui::CPoint();
    auto area = [&] {
        CRect r = label->GetRealRect(map->GetActiveZoom());
        r.InflateRect(20, 20);
        r.OffsetRect(-scroll.x, -scroll.y);
        return r;
    };
    const CRect before = area();
    label->SetValueString(GetObjectName());
    label->SetValueAlias(GetObjectName());
    label->AdjustSize(view, true);
    const CRect after = area();
    map->SetModified(true);
    if (view) {
        const CRect both = before | after;
        view->InvalidateRect(&both, false);
    }
}

void ClearComponetList(CComponentList& list) {
    while (!list.empty()) {
        CCompBase* comp = list.front();
        list.pop_front();
        delete comp;
    }
}
