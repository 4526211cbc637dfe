// The page operations that labels call, and those it forwards to its relation index.
#include "graphics/comp/comp_relation_index.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"

bool CNetMap::IsGreaterThanZoomTH(const CCompLabel* label, double zoom) {
    if (!label)
        return false;
    const int percent = static_cast<int>((zoom + 0.005) * 100);
    return percent >=
           GetPortLabelCtrl()->GetPortLabelZoomThresh(static_cast<unsigned>(label->GetValueType()));
}

CLinkLine* CNetMap::GetLinkLineOfLabel(const CCompLabel* label, bool* atStart) {
    if (!label || label->GetDeviceName().empty())
        return nullptr;
    CCompBase* found = GetComponentByID(static_cast<uint32_t>(label->GetParentCompID()));
    auto* link =
        found && found->GetType() == 59 && !found->IsDeleted() ? dynamic_cast<CLinkLine*>(found) : nullptr;
    if (!link || !atStart)
        return link;
    for (int end = 0; end < 2; ++end) {
        if (label->GetDeviceName() == link->GetDevName(end) &&
            label->GetPortName() == link->GetPortName(end)) {
            *atStart = end == 0;
            return link;
        }
    }
    return nullptr;
}

int CNetMap::IsDeviceInfoChanged(const std::string& deviceName) const {
    const auto found = m_compareCategories.find(deviceName);
    return found != m_compareCategories.end() && found->second.count("Device Data") ? 1 : 0;
}

void CNetMap::BuildCompRelationship(const std::set<CDrawObject*>* objects) {
    m_compRelation->BuildRelation(objects);
}

void CNetMap::MoveLabel(CCompBase* comp, vexa::ui::CWnd* wnd, int dx, int dy, bool skipSelected,
                        bool ownOffset, int ox, int oy) {
    m_compRelation->MoveLabel(comp, wnd, dx, dy, skipSelected, ownOffset, ox, oy);
}

void CNetMap::MoveLabelOfLink(CLinkLine* link, vexa::ui::CWnd* wnd, int end, int dx, int dy, double zoom,
                              bool invalidatePolygons) {
    m_compRelation->MoveLabelOfLink(link, wnd, end, dx, dy, zoom, invalidatePolygons);
}

void CNetMap::FollowMainComp(CCompBase* main, double zoom, vexa::ui::CWnd* wnd, bool invalidatePolygons) {
    m_compRelation->FollowMainComp(main, zoom, wnd, invalidatePolygons);
}

vexa::ui::CRect CNetMap::OffsetLinkPoint(CCompBase* comp, vexa::ui::CSize delta, double zoom) {
    return m_compRelation->OffsetLinkPoint(comp, delta, zoom);
}
