// Page operations that serve mouse creation.
#include "graphics/comp/comp_icon_base.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/net_map.h"
#include "graphics/map/page_edit_calls.h"
#include "graphics/shape/comp_simple.h"
#include "graphics/symbol/symbol.h"

using vexa::ui::CRect;

// Creates a component through CreateComponent, sets it up and puts it on the page with
// AddCreatedComponent. A shape's rectangle arrives at the active zoom and is converted to normal
// size first. The shape object is taken over in either case: handed to the component, or deleted
// when the type is refused.
CCompSimple* CNetMap::AddSimpComponent(int16_t type, CRect rect, CDrawBase* shape) {
    auto* comp = dynamic_cast<CCompSimple*>(CreateComponent(type));
    if (!comp || !IsSimpleShapeType(type)) {
        delete comp;
        delete shape;
        return nullptr;
    }
    rect.NormalizeRect();
    ConvertToNormal(&rect, m_activeZoom);
    comp->SetNormalRect(rect);
    comp->SetDrawBase(shape);
    AddCreatedComponent(comp, true, false);
    return comp;
}

CCompIconBase* CNetMap::AddIconComponent(CRect rect, CSymbol* symbol, CMapEditCtrl* edit, const char* name,
                                         OVGuid2 id) {
    if (!edit || !symbol)
        return nullptr;
    auto* icon = dynamic_cast<CCompIconBase*>(CreateComponent(static_cast<int16_t>(symbol->GetType())));
    if (!icon)
        return nullptr;
    icon->Resize(rect, symbol);
    // The icon joins the page before its label is asked for below.
    AddCreatedComponent(icon, true, true);
    icon->SetObjectName(name);
    icon->SetObjectGuid(id);
    page_edit::InvalidRect(*edit, rect);
    bool created = false;
    if (CCompLabel* label = ShowObjectLabel(icon, name ? name : "", created)) {
        // A label that was already there keeps its size; a new one is fitted to its text.
        if (created)
            label->AdjustSize(m_parentWnd, true);
        page_edit::InvalidRect(*edit, label->GetNormalRect(m_activeZoom, false));
    }
    return icon;
}
