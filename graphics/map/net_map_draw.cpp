// Painting a page: the drawing part runs the passes (page_drawing.cpp); here are how the store files a
// component for the passes' spatial index and the visibility rules.

#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_device.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/map/zoom_threshold_memo.h"
#include "platform/ui/gdi/dc.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

// The port-label kind whose zoom threshold governs rich-text boxes.
constexpr unsigned kRichTextKind = 40;

} // namespace

void CNetMap::OnDraw(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                     bool aerialView) {
    m_impl->drawing.OnDraw(dc, zoom, mode, selectedOnly, fillBackground, aerialView);
}

void CNetMap::OnDrawGroupSite(CDC* dc, double zoom, short mode, bool selectedOnly, bool fillBackground,
                              bool aerialView) {
    m_impl->drawing.OnDrawGroupSite(dc, zoom, mode, selectedOnly, fillBackground, aerialView);
}

// ---- the spatial index of the passes

ComponentFiling CNetMap::FileForIndex(CCompBase* comp) {
    ComponentFiling filing;
    const int16_t type = comp->GetType();
    const int16_t base = comp->GetBaseType();
    // A link is filed under the ids its two ends are tied to, wherever its place.
    if (base == Code(BaseType::Link))
        if (auto* link = dynamic_cast<CCompLink*>(comp); link && link->GetLinkCompCount() >= 2) {
            filing.hasEnds = true;
            filing.ends[0] = link->GetLinkCompID(0);
            filing.ends[1] = link->GetLinkCompID(1);
        }
    // Filed in the cells are the kinds whose extent depends only on what they tell the store of (their own
    // rectangle, angle, kinds and fields whose setters tell it) and on the page settings that file everything
    // again: labels, devices of the plain class, link lines and flash links. Their codes go first, so that
    // the class is asked only of components that carry one of them; one that carries another code (copied
    // from another kind) is kept aside, which every query meets.
    // Buses, tables, note boxes and sites are met by every query whatever their place.
    if (CodeIn(type, CompType::Bus, CompType::Table, CompType::NoteBox, CompType::Site))
        return filing;
    const bool labelCode = type == Code(CompType::Label);
    const bool deviceCode = base == Code(BaseType::Device);
    const bool lineCode = type == Code(CompType::LinkLine);
    const bool flashCode = type == Code(CompType::FlashLink);
    if (!labelCode && !deviceCode && !lineCode && !flashCode)
        return filing;
    const std::type_info& kind = typeid(*comp);
    if (labelCode && kind == typeid(CCompLabel)) {
        auto* label = static_cast<CCompLabel*>(comp);
        filing.hasParent = true;
        filing.parentId = label->GetParentCompID();
        CNetMap* page = label->GetNetMap();
        if (page && page != this)
            return filing; // measured by another page's settings
        filing.extent = label->GetRealRect(1.0);
        filing.exact = true;
        // The placement box holds the real rectangle too.
        filing.rect = PageLabels::LabelPlacementBox(label, 1.0);
        // Zoomed in on an intelligent page, a label under an icon keeps its gap to the icon's extent: it
        // lies between the two, so the box holds the icon's too, which must be one the index files.
        if (page && m_intelligentZoom && label->IsUnderIconLabel()) {
            CCompBase* main = GetComponentByID(static_cast<uint32_t>(label->GetParentCompID()));
            if (main && main != label && main->GetType() != Code(DevType::L2Switch)) {
                if (typeid(*main) != typeid(CCompDevice) ||
                    static_cast<CCompDevice*>(main)->GetIconSizeLevel() != 1)
                    return filing;
                filing.rect |= main->GetRealRect(1.0);
                filing.followsParent = true;
            }
        }
    } else if (deviceCode && kind == typeid(CCompDevice)) {
        // Small and large icons take their size from a setting.
        if (static_cast<CCompDevice*>(comp)->GetIconSizeLevel() != 1)
            return filing;
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
    } else if (lineCode && kind == typeid(CLinkLine)) {
        // A link is hit up to its line's thickness beside it.
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
        const int thick = std::max<int>(static_cast<CLinkLine*>(comp)->GetLineThick(), 0);
        filing.rect = WidenedRect(filing.rect, thick);
    } else if (flashCode && kind == typeid(CLinkFlash)) {
        // Its rectangle and radian make its extent, and it tells of both.
        filing.extent = filing.rect = comp->GetRealRect(1.0);
        filing.exact = true;
    } else {
        return filing;
    }
    filing.aside = false;
    return filing;
}

bool CNetMap::IsComponentVisiable(CCompBase* comp) {
    if (!comp || comp->IsDeleted())
        return false;
    if (comp->IsAlwaysVisible())
        return true;
    const int16_t type = comp->GetType();
    if (type == Code(CompType::Label) && !IsGreaterThanZoomTH(dynamic_cast<CCompLabel*>(comp), m_activeZoom))
        return false;
    if ((type == Code(CompType::RichText) || comp->GetBaseType() == Code(BaseType::Link)) &&
        ZoomPercent(m_activeZoom) < ZoomThresholdMemo::Threshold(*this, kRichTextKind)) {
        bool richText = type == Code(CompType::RichText);
        if (!richText) {
            if (auto* link = dynamic_cast<CCompLink*>(comp))
                for (unsigned end = 0; end < link->GetLinkCompCount() && end < 2 && !richText; ++end) {
                    CCompBase* at = FindComponentByID(link->GetLinkCompID(static_cast<int>(end)), false);
                    richText = at && at->GetType() == Code(CompType::RichText);
                }
        }
        if (richText)
            return false;
    }
    if (type == Code(CompType::Table)) {
        const bool shown = m_activeZoom >= 0.5 && m_activeZoom <= 1.5;
        if (!shown)
            comp->SetDrawnState(false);
        return shown;
    }
    if (m_monitoring && comp->GetBaseType() == Code(BaseType::Link) && type == Code(CompType::LinkLine) &&
        dynamic_cast<CLinkLine*>(comp) && dynamic_cast<CLinkLine*>(comp)->GetLinkType() == 1)
        return false;
    return comp->IsVisible() && IsLayerVisiable(comp->GetLayerID());
}

bool CNetMap::IsLayerVisiable(uint32_t layerId) {
    if (layerId == 0)
        return true;
    const CLayer* layer = FindLayer(layerId);
    return !layer || layer->IsVisiable(m_activeZoom);
}

void CNetMap::InvalidDrawnState() {
    NoteChange();
    for (CCompBase* comp : m_components)
        if (comp && comp->GetType() == Code(CompType::Label) && !comp->IsDeleted() && comp->IsVisible() &&
            !comp->GetParentComp())
            comp->SetDrawnState(false);
}

void CNetMap::DrawGrid(CDC* dc, double zoom) {
    m_impl->drawing.DrawGrid(dc, zoom);
}

void CNetMap::DrawLinkablePoints(CDC* dc) {
    m_impl->drawing.DrawLinkablePoints(dc);
}
