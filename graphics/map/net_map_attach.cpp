// Gluing: after a drag, which component a link or bus end now touches; and the linkable points the view
// marks while an end is dragged. Every test snaps within 6 units on both axes.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/kinds.h"
#include "graphics/link/comp_link.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"

#include <algorithm>
#include <vector>

using vexa::ui::CPoint;

namespace {

// Passed to the IsGluePoint tests of devices and link objects. LinkableOfMainComp goes through
// IsNearGluePoint, which is not given this value, so a change here does not reach that test by
// itself.
constexpr int kGlueTolerance = 6;

// The glue index of a device or a link object that accepts the point (snapping it); -1 when it does not,
// -2 for any other component.
int GlueIndexOf(CCompBase* comp, CPoint& point, double zoom) {
    // The base type is a quick filter before the cast. If the cast fails nonetheless, the code
    // falls through to -2, and callers treat both negative results as a refusal.
    if (comp->GetBaseType() == Code(BaseType::Device))
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            return device->IsGluePoint(point, zoom, kGlueTolerance);
    if (comp->GetBaseType() == Code(BaseType::LinkObject))
        if (auto* obj = dynamic_cast<CCompLinkObj*>(comp))
            return obj->IsGluePoint(point, zoom, kGlueTolerance);
    return -2;
}

// The first device or link object of the page that accepts the point, with the glue index; null when none.
CCompBase* FirstAccepting(CNetMap& map, CPoint& point, double zoom, int& index) {
    for (CCompBase* comp : map.GetComponentList()) {
        if (comp->IsDeleted()) // kept in the list for undo, it takes no ends
            continue;
        // Each candidate gets a fresh copy, so a test that fails cannot shift the point for the
        // next one; the caller's point changes on success alone. Where components overlap, the
        // earlier one in the list wins. After a null result index holds no useful value.
        CPoint snapped = point;
        index = GlueIndexOf(comp, snapped, zoom);
        if (index >= 0) {
            point = snapped;
            return comp;
        }
    }
    return nullptr;
}

std::vector<CPoint> GluePointsOf(CCompLink& link, double zoom) {
    // The buffer has room for at least two points even if the link reports fewer. When the link
    // cannot supply its points the vector comes back empty, and the callers' loops then do
    // nothing.
    std::vector<CPoint> points(static_cast<size_t>(std::max(link.GetGluePointNumber(), 2)));
    if (!link.GetGluePoints(points.data(), zoom))
        points.clear();
    return points;
}

} // namespace

void CNetMap::CompVertexMoved(CCompBase* comp) {
    // The drag is over, so the marks go away whatever kind of component was moved, and also for
    // null.
    m_linkablePoints.clear();
    if (auto* link =
            comp && comp->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(comp) : nullptr)
        ComputeLinkOfLinkComp(link, m_activeZoom);
}

void CNetMap::GetBusLineByHost(CCompBase* comp, std::vector<CCompBus*>& buses, std::vector<int>& indexes) {
    m_compRelation->GetBusLineByHost(comp, buses, indexes);
}

void CNetMap::ComputeLinkOfLinkComp(CCompLink* link, double zoom) {
    if (!link)
        return;
    std::vector<CPoint> points = GluePointsOf(*link, zoom);
    // Only the first two glue points are treated as ends; further points are left alone. The size
    // test covers the empty vector.
    for (size_t i = 0; i < points.size() && i < 2; ++i) {
        const int end = static_cast<int>(i);
        int index = -1;
        CCompBase* at = FirstAccepting(*this, points[i], zoom, index);
        // A device is refused when the link has no vertex (-1) for this end, while a link object
        // is still accepted. No second candidate is tried after a refusal, and an end that touches
        // nothing keeps the component it had.
        if (!at || (at->GetBaseType() == Code(BaseType::Device) && link->GetLinkVertex(end) == -1))
            continue;
        // The link and the relation index are updated together so that they name the same
        // component. Then the end is moved to points[i], which FirstAccepting has already snapped
        // to the glue point.
        link->SetLinkComp(end, at->GetObjectID(), index);
        m_compRelation->AttachLinkEnd(link, at, end);
        link->SetGluePoint(end, points[i], zoom);
    }
}

void CNetMap::ComputeLinkOfMainComp(CCompBase* comp, double zoom) {
    if (!comp ||
        (comp->GetBaseType() != Code(BaseType::Device) && comp->GetBaseType() != Code(BaseType::LinkObject)))
        return;
    for (CCompBase* c : m_components) {
        auto* link = c->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(c) : nullptr;
        // The reverse case, where the component moved and the links stayed: links with both ends
        // taken are passed over.
        if (!link || link->IsFullLinked())
            continue;
        std::vector<CPoint> points = GluePointsOf(*link, zoom);
        for (size_t i = 0; i < points.size() && i < 2; ++i) {
            const int end = static_cast<int>(i);
            // An end that already belongs to a component is not taken over, even if the moved
            // component now lies on top of it.
            if (!CCompLink::IsFreeId(link->GetLinkCompID(end)))
                continue;
            // This may move points[i] onto the component's glue point, and that position is what
            // the end is set to below.
            const int index = GlueIndexOf(comp, points[i], zoom);
            if (index < 0)
                continue;
            link->SetLinkComp(end, comp->GetObjectID(), index);
            m_compRelation->AttachLinkEnd(link, comp, end);
            link->SetGluePoint(end, points[i], zoom);
        }
    }
}

void CNetMap::ComputeLinkOfBus(CCompBus* bus, double zoom) {
    if (!bus)
        return;
    for (int i = 0; i < bus->GetGluePointNumber(); ++i) {
        CPoint point = bus->GetGluePoint(i, zoom);
        // The end is released before the search, so one dragged away from its component stays free
        // when nothing accepts it. The position was read beforehand and is the one tested.
        bus->SetLinkComp(i, 0, -1);
        int index = -1;
        if (CCompBase* at = FirstAccepting(*this, point, zoom, index)) {
            bus->SetLinkComp(i, at->GetObjectID(), index);
            bus->SetGluePoint(i, point, zoom);
        }
    }
}

void CNetMap::LinkableOfLinkComp(CCompLink* link, double zoom) {
    m_linkablePoints.clear();
    if (!link)
        return;
    for (CPoint point : GluePointsOf(*link, zoom)) {
        int index = -1;
        // The marked point is the snapped one, the place where the end would land on release, not
        // the current position of the end.
        if (FirstAccepting(*this, point, zoom, index))
            m_linkablePoints.push_back(point);
    }
}

void CNetMap::LinkableOfMainComp(CCompBase* comp, double zoom) {
    m_linkablePoints.clear();
    std::vector<CPoint> gluePoints;
    // Null and other kinds of component match neither branch, so gluePoints stays empty and no
    // marks are set.
    if (auto* device = comp && comp->GetBaseType() == Code(BaseType::Device)
                           ? dynamic_cast<CCompDevice*>(comp)
                           : nullptr) {
        for (int i = 0; i < device->GetGluePointNumber(); ++i)
            gluePoints.push_back(device->GetGluePoint(i, zoom));
    } else if (auto* obj = comp && comp->GetBaseType() == Code(BaseType::LinkObject)
                               ? dynamic_cast<CCompLinkObj*>(comp)
                               : nullptr) {
        for (int i = 0; i < obj->GetGluePointNumber(); ++i) {
            const CGluePoint p = obj->GetGluePoint(i, zoom);
            gluePoints.emplace_back(p.x, p.y);
        }
    }
    for (const CPoint& glue : gluePoints)
        for (CCompBase* c : m_components) {
            auto* link = c->GetBaseType() == Code(BaseType::Link) ? dynamic_cast<CCompLink*>(c) : nullptr;
            CPoint point = glue;
            // The test runs on a copy, while the mark is placed on the component's own glue point.
            // A glue point close to several open links is added once for each of them.
            if (link && !link->IsFullLinked() && link->IsNearGluePoint(point, zoom))
                m_linkablePoints.push_back(glue);
        }
}

void CNetMap::LinkableOfBus(CCompBus* bus, double zoom) {
    m_linkablePoints.clear();
    // The hit glue point is the one being dragged; a negative value means none is held, and then
    // no mark is shown. The other points of the bus are not tested.
    if (!bus || bus->GetHitGluePoint() < 0)
        return;
    CPoint point = bus->GetGluePoint(bus->GetHitGluePoint(), zoom);
    int index = -1;
    if (FirstAccepting(*this, point, zoom, index))
        m_linkablePoints.push_back(point);
}
