/*
 * Links, buses, labels, site members and text boxes are filed under the component they depend on,
 * so that a moved component can take them along without a search of the page. BuildRelation hands
 * the page's components to AddComponent, which resolves the ids they hold through the page's
 * finder; the queries then read the entries by key. A move comes in through FollowMainComp, which
 * sets link ends on glue points, passes link lines to MoveLabelOfLink and then deals with the
 * buses. The index holds bare pointers, so Clear has to run no later than the indexed components
 * are destroyed.
 */
#include "graphics/map/comp_relation_index.h"

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/comp/component_page.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/text/comp_text_ex.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::CWnd;

namespace {

constexpr float kPi = 3.1415926f;
constexpr float kHalfPi = 1.5707963f;

bool Wanted(const CCompBase* comp, bool withDeleted) {
    return withDeleted || !comp->IsDeleted();
}

// Whether the link's end still names the component it is filed under: an end dragged onto another component
// leaves its entry under the one it left, which the index keeps until it is built again.
bool StillAttached(const CCompRelation::LINK_INFO& entry, const CCompBase* comp) {
    return entry.link && comp && entry.link->GetLinkCompID(entry.end) == comp->GetObjectID();
}

// Appends the related components wanted to out, in the chain's order.
template <class Range, class T> void AppendWanted(const Range& related, std::vector<T*>& out, bool withDeleted) {
    for (auto* comp : related)
        if (Wanted(comp, withDeleted))
            out.push_back(comp);
}

// Where a link end tied to glue point vertex of comp lies at zoom 1: linkable objects and devices answer
// their glue points; any other component its centre.
CPoint GluePointAtOne(CCompBase* comp, int vertex) {
    // A link object hands back a CGluePoint, of which only the coordinates are taken. If the cast
    // fails, the device test and then the centre still apply.
    if (IsBaseType(comp, BaseType::LinkObject)) {
        if (auto* obj = dynamic_cast<CCompLinkObj*>(comp)) {
            const CGluePoint g = obj->GetGluePoint(vertex, 1.0);
            return CPoint(g.x, g.y);
        }
    }
    if (auto* device = dynamic_cast<CCompDevice*>(comp))
        return device->GetGluePoint(vertex, 1.0);
    return comp->GetNormalRect(1.0).CenterPoint();
}

// The proxy ping direction of a label along an angle at the link's first end (reversed at the second).
int PingDirection(float angle, bool firstEnd) {
    // Both quarter turns count as forward. An angle of 0 gives 1 at the first end and 2 at the
    // second; an angle of 3.0 gives 2 and 1.
    const bool forward = angle >= -kHalfPi && angle <= kHalfPi;
    return forward == firstEnd ? 1 : 2;
}

} // namespace

// ---- building

void CCompRelation::Clear() {
    m_labels.clear();
    m_links.clear();
    m_compsByLink.clear();
    m_siteGroups.clear();
    m_busesByParent.clear();
    m_busesBySub.clear();
    m_texts.clear();
}

// A set should hold components that are not indexed yet: links, labels, buses and texts go in
// without a duplicate check, so a second pass over the same link would file its ends twice and
// FollowMainComp would handle them twice.
void CCompRelation::BuildRelation(const std::set<CDrawObject*>* objects) {
    if (!m_map)
        return;
    if (!objects)
        Clear();
    component_page::ForEachComponent(*m_map, [this, objects](CCompBase* comp) {
        if (comp && (!objects || objects->count(comp)))
            AddComponent(comp);
    });
    BuildL2Relation(objects);
}

// The ports are handed to the switch itself and not filed in the index, so Clear does not take
// them back. OffsetLinkPoint reaches them through GetPorts.
void CCompRelation::BuildL2Relation(const std::set<CDrawObject*>* objects) {
    CMapCompFinder* finder = FinderOf(*m_map);
    component_page::ForEachComponent(*m_map, [finder, objects](CCompBase* comp) {
        if (!comp || !IsType(comp, CompType::SwitchPort) || (objects && !objects->count(comp)))
            return;
        auto* port = dynamic_cast<CCompSwitchPort*>(comp);
        CCompBase* parent =
            port ? finder->FindObject(static_cast<uint32_t>(port->GetParentCompID()), false) : nullptr;
        if (parent && IsType(parent, CompType::Switch))
            if (auto* sw = dynamic_cast<CCompSwitch*>(parent))
                sw->AddPort(port);
    });
}

void CCompRelation::AddComponent(CCompBase* comp) {
    CMapCompFinder* finder = FinderOf(*m_map);
    if (IsBaseType(comp, BaseType::Link)) {
        auto* link = dynamic_cast<CCompLink*>(comp);
        if (!link)
            return;
        // The ends are filed one by one, so a link with both ends on one component gets two
        // entries there, with end 0 and end 1. An end whose id finds no component is skipped.
        for (int end = 0; end < link->GetGluePointNumber(); ++end) {
            if (CCompBase* linked = finder->FindObject(link->GetLinkCompID(end), false))
                AddLinkCompRelation(link, linked, end);
        }
        return;
    }
    if (IsBaseType(comp, BaseType::Device)) {
        auto* device = dynamic_cast<CCompDevice*>(comp);
        CCompBase* site = device ? finder->FindObject(device->GetParentObjectID(), false) : nullptr;
        if (site && IsType(site, CompType::Site))
            AddSiteGroupDeviceRelation(device, site);
        return;
    }
    switch (comp->GetType()) {
    case Code(CompType::Label):
        if (auto* label = dynamic_cast<CCompLabel*>(comp))
            AddLabelRelation(label,
                             finder->FindObject(static_cast<uint32_t>(label->GetParentCompID()), false));
        break;
    case Code(CompType::Bus):
        if (auto* bus = dynamic_cast<CCompBus*>(comp))
            AddBus(bus);
        break;

    case Code(CompType::TextBox):
    case Code(CompType::NoteBox):
        AddCompText(comp);
        break;

    default:
        break;
    }
}

void CCompRelation::AddBus(CCompBus* bus) {
    CMapCompFinder* finder = FinderOf(*m_map);
    CCompBase* parent = finder->FindObject(static_cast<uint32_t>(bus->GetParentCompID()), false);
    AddBusRelation(bus, parent);
    if (parent)
        bus->SetParentComp(parent);
    // Ids that find nothing arrive as null and are dropped by AddBusRelationFromSub. A component
    // named by two connection points is filed twice, so FollowAsBusMember visits the bus twice for
    // it.
    for (int i = 0; i < bus->GetGluePointNumber(); ++i)
        AddBusRelationFromSub(bus, finder->FindObject(bus->GetLinkCompID(i), false));
}

void CCompRelation::AddBusRelation(CCompBase* bus, CCompBase* parent) {
    if (bus && parent)
        m_busesByParent.Add(parent, bus);
}

void CCompRelation::AddBusRelationFromSub(CCompBase* bus, CCompBase* sub) {
    if (bus && sub)
        m_busesBySub.Add(sub, bus);
}

void CCompRelation::AddLabelRelation(CCompLabel* label, CCompBase* main) {
    if (label && main)
        m_labels.Add(main, label);
}

void CCompRelation::AddLinkCompRelation(CCompLink* link, CCompBase* comp, int end) {
    if (!link || !comp)
        return;
    // Both directions have to be filed together: FollowMainComp reads links by component,
    // GetDevicesByLinkLine reads components by link.
    m_links.Add(comp, LINK_INFO{link, end});
    m_compsByLink.Add(link, comp);
}

void CCompRelation::AttachLinkEnd(CCompLink* link, CCompBase* comp, int end) {
    if (!link || !comp)
        return;
    // Link and end are both compared, because the other end of the same link may be filed under
    // comp too. The entry under the former component stays; FollowMainComp passes over it through
    // StillAttached.
    for (const LINK_INFO entry : m_links.Of(comp))
        if (entry.link == link && entry.end == end)
            return;
    AddLinkCompRelation(link, comp, end);
}

void CCompRelation::AddSiteGroupDeviceRelation(CCompDevice* device, CCompBase* site) {
    if (!device || !site)
        return;
    std::vector<CCompDevice*>& members = m_siteGroups[site];
    if (std::find(members.begin(), members.end(), device) == members.end())
        members.push_back(device);
}

// ---- queries

void CCompRelation::GetLabelByParentComp(CCompBase* main, std::vector<CCompBase*>& out,
                                         bool withDeleted) const {
    AppendWanted(m_labels.Of(main), out, withDeleted);
}

void CCompRelation::GetLabelByParentComp(CCompBase* main, std::vector<CCompLabel*>& out,
                                         bool withDeleted) const {
    AppendWanted(m_labels.Of(main), out, withDeleted);
}

void CCompRelation::GetLinkLineByDevice(CCompBase* comp, std::set<CCompBase*>& out, bool withDeleted) const {
    // The set swallows repeats: a link line with both ends on comp has two entries here but comes
    // out once.
    for (const LINK_INFO entry : m_links.Of(comp)) {
        CCompLink* link = entry.link;
        if (IsType(link, CompType::LinkLine) && Wanted(link, withDeleted))
            out.insert(link);
    }
}

void CCompRelation::GetDevicesByLinkLine(CCompBase* link, std::set<CCompBase*>& out, bool withDeleted) const {
    for (CCompBase* related : m_compsByLink.Of(link)) {
        if (Wanted(related, withDeleted))
            out.insert(related);
    }
}

void CCompRelation::GetBusByParentComp(CCompBase* parent, std::vector<CCompBase*>& out,
                                       bool withDeleted) const {
    AppendWanted(m_busesByParent.Of(parent), out, withDeleted);
}

void CCompRelation::GetBusLineByHost(CCompBase* comp, std::vector<CCompBus*>& buses,
                                     std::vector<int>& indexes) const {
    for (CCompBase* related : m_busesBySub.Of(comp)) {
        auto* bus = dynamic_cast<CCompBus*>(related);
        if (!bus || bus->IsDeleted())
            continue;
        buses.push_back(bus);
        indexes.push_back(bus->GetIndex(comp->GetObjectID()));
    }
}

void CCompRelation::GetDevicesByGroupSite(CCompBase* site, std::vector<CCompDevice*>& out,
                                          bool withDeleted) const {
    if (!site || !IsType(site, CompType::Site))
        return;
    const auto found = m_siteGroups.find(site);
    if (found == m_siteGroups.end())
        return;
    for (CCompDevice* device : found->second) {
        if (Wanted(device, withDeleted))
            out.push_back(device);
    }
}

void CCompRelation::FindRelation(CCompBase* comp, std::vector<LINK_INFO>& out) const {
    if (!comp || comp->IsDeleted())
        return;
    // Only comp itself is tested for deletion. Deleted links are passed on, so the receiver has to
    // check them.
    for (const LINK_INFO entry : m_links.Of(comp))
        out.push_back(entry);
}

void CCompRelation::GetLinksAttachedTo(CCompBase* comp, std::vector<CCompBase*>& out) const {
    for (const LINK_INFO entry : m_links.Of(comp))
        out.push_back(entry.link);
}

// ---- moving dependants

CRect CCompRelation::OffsetLinkPoint(CCompBase* comp, CSize delta, double zoom) {
    CRect area;
    if (!comp)
        return area;
    // What points at the ports of a switch moves with the switch, so the method calls itself for
    // them. A port is not a switch, which ends the recursion after one level.
    if (IsType(comp, CompType::Switch))
        if (auto* sw = dynamic_cast<CCompSwitch*>(comp))
            for (CCompSwitchPort* port : sw->GetPorts())
                if (!port->IsDeleted())
                    area |= OffsetLinkPoint(port, delta, zoom);

    // Only a device supplies a name to match. For a label, as passed by MoveLabel, the name stays
    // empty and no text box moves; the test for an empty name also keeps boxes that point at
    // nothing from matching.
    std::string name;
    if (IsBaseType(comp, BaseType::Device))
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            name = device->GetDevNmgrID();
    for (CCompBase* text : m_texts) {
        if (text->IsDeleted())
            continue;
        if (IsType(text, CompType::TextBox)) {
            auto* box = dynamic_cast<CCompTextEx*>(text);
            if (!box || name.empty() || box->GetDevLinkTo() != name)
                continue;
            box->OffsetLinkPoint(delta.cx, delta.cy, zoom);
        }
        // Reached by matching text boxes, already shifted, and by note boxes, which are not moved
        // here but still add their rectangle to the repaint area.
        area |= text->GetRealRect(zoom);
    }
    return area;
}

void CCompRelation::AddCompText(CCompBase* comp) {
    if (comp && IsDeviceTextType(comp->GetType()))
        m_texts.push_back(comp);
}

void CCompRelation::GetMirelsByDevice(const std::string& deviceName, std::vector<CCompBase*>& out) const {
    out.clear();
    if (!m_map || !FinderOf(*m_map) || !FinderOf(*m_map)->FindDevice(deviceName.c_str()))
        return;
    for (CCompBase* text : m_texts)
        if (auto* note = IsType(text, CompType::NoteBox) ? dynamic_cast<CCompTextMirel*>(text) : nullptr;
            note && note->GetAllDevice().contains(deviceName))
            out.push_back(note);
}

void CCompRelation::MoveLabel(CCompBase* main, CWnd* wnd, int dx, int dy, bool skipSelected, bool ownOffset,
                              int ox, int oy) {
    if (!m_map)
        return;
    const double zoom = component_page::GetActiveZoom(*m_map);
    CRect area;
    for (CCompBase* related : m_labels.Of(main)) {
        auto* label = dynamic_cast<CCompLabel*>(related);
        if (!label || (skipSelected && label->IsSelected()))
            continue;
        // The bounds are marked invalid before the rectangle is read, and the read comes before
        // the offset, so that old is the place the label leaves.
        label->GetBoundRect().SetValidFlag(false);
        CRect old = label->GetRealRect(zoom);
        area |= old;
        if (ownOffset)
            label->OnOffset(ox, oy, 1.0);
        else
            label->OnOffset(dx, dy, zoom);
        // The repaint area takes in both places: a label from 10 to 50 across with dx 5 gives 10
        // to 55. The screen delta serves in both modes, since ox and oy are page units.
        old.OffsetRect(dx, dy);
        area |= old;
        area |= OffsetLinkPoint(label, CSize(dx, dy), zoom);
    }
    NetMapHelper::InvalidateInView(wnd, area);
}

void CCompRelation::MoveLabelOfLink(CLinkLine* link, CWnd* wnd, int end, int dx, int dy, double zoom,
                                    bool invalidatePolygons) {
    if (!link || !m_map)
        return;
    if (!wnd)
        wnd = component_page::GetParentWnd(*m_map);
    CPoint glue[2];
    link->GetGluePoints(glue, 1.0);
    const double pageZoom = component_page::GetActiveZoom(*m_map);
    const bool intelligent = component_page::IsIntelligentZoom(*m_map);
    // Index of the point before the last: 3 for a line of five points, 0 for a straight one of
    // two. The lower bound keeps the index from going negative on a shorter line.
    const int lastButOne = std::max(0, link->GetPointNumber() - 2);
    CRect area;
    for (CCompBase* related : m_labels.Of(link)) {
        auto* label = dynamic_cast<CCompLabel*>(related);
        if (!label)
            continue;
        // A label without a port name is placed only on links of type 1 or 4, and even there isAt
        // has to match it to an end.
        if (label->GetPortName().empty() && link->GetLinkType() != 1 && link->GetLinkType() != 4)
            continue;
        const CPoint oldCentre = label->GetNormalRect(1.0).CenterPoint();
        // Port and device must both agree, since two devices can have ports of the same name. If
        // both ends match, the first wins because it is tested first.
        const auto isAt = [&](int e) {
            return label->GetPortName() == link->GetPortName(e) &&
                   label->GetDeviceName() == link->GetDevName(e);
        };
        if (isAt(0)) {
            const CPoint next = link->GetPoint(1);
            const float angle = GetLineAngle(glue[0], next);
            label->CalcRect(wnd, glue[0], angle, label->GetYPosType(),
                            static_cast<float>(GetDistanceOfTwoPt(glue[0], next)), label->GetXOffset());
            if (label->GetValueType() == 13)
                label->SetProxyPingDirection(PingDirection(angle, true));
        } else if (isAt(1)) {
            // The last segment is measured toward the glue point, so half a turn is added for
            // CalcRect to make the angle run from the end back into the link, as at the first end.
            // PingDirection takes the unturned angle and does the reversal through its second
            // argument.
            const CPoint previous = link->GetPoint(lastButOne);
            const float angle = GetLineAngle(previous, glue[1]);
            label->CalcRect(wnd, glue[1], angle + kPi, label->GetYPosType(),
                            static_cast<float>(GetDistanceOfTwoPt(previous, glue[1])), label->GetXOffset());
            if (label->GetValueType() == 13)
                label->SetProxyPingDirection(PingDirection(angle, false));
        } else {
            continue;
        }
        // IntelliMoveLabel is told which end moved, so with end -1 the label takes the plain path
        // even under intelligent zoom.
        if (intelligent && end != -1) {
            label->IntelliMoveLabel(false, end, dx, dy, zoom, label->GetRadian());
        } else {
            label->GetBoundRect().SetValidFlag(false);
            // Read after CalcRect and with the bounds marked invalid, so the difference from
            // oldCentre is the label's travel: from (100, 50) to (130, 40) it is (30, -10).
            const CPoint newCentre = label->GetNormalRect(1.0).CenterPoint();
            area |=
                OffsetLinkPoint(label, CSize(newCentre.x - oldCentre.x, newCentre.y - oldCentre.y), pageZoom);
        }
        if (invalidatePolygons)
            label->GetBoundRect().SetValidFlag(false);
    }
    if (wnd)
        wnd->InvalidateRect(&area, false);
}

void CCompRelation::FollowMainComp(CCompBase* main, double zoom, CWnd* wnd, bool invalidatePolygons) {
    if (!main)
        return;
    bool linksHandled = false;
    for (const LINK_INFO entry : m_links.Of(main)) {
        if (!StillAttached(entry, main))
            continue;
        CCompLink* link = entry.link;
        const int end = entry.end;
        const CPoint p = GluePointAtOne(main, link->GetLinkVertex(end));
        auto* line = IsType(link, CompType::LinkLine) ? dynamic_cast<CLinkLine*>(link) : nullptr;
        CPoint old[2];
        if (line) {
            // The old glue points must be read before SetGluePoint changes them, or the delta
            // handed to MoveLabelOfLink would come out as zero.
            line->GetGluePoints(old, 1.0);
            line->SyncDoubleOffset(main->GetDoubleOffsetX(), main->GetDoubleOffsetY());
        }
        link->SetGluePoint(end, p, 1.0);
        if (line && !line->IsDeleted()) {
            const CPoint was = old[end == 0 ? 0 : 1];
            MoveLabelOfLink(line, wnd, end, p.x - was.x, p.y - was.y, zoom, invalidatePolygons);
        }
        linksHandled = true;
    }
    FollowAsBusHost(main, zoom, wnd);
    FollowAsBusMember(main, zoom, wnd, invalidatePolygons);

    // A switch port's own bus is found by the page rather than the index.
    if (IsType(main, CompType::SwitchPort) && m_map)
        if (CCompBus* bus = FinderOf(*m_map)->FindCompBus(main->GetObjectID()))
            PlaceBusLabels(bus, wnd, invalidatePolygons);

    if (linksHandled && wnd)
        wnd->Invalidate(true);
}

void CCompRelation::FollowAsBusHost(CCompBase* main, double zoom, CWnd* wnd) {
    for (CCompBase* related : m_busesByParent.Of(main)) {
        auto* bus = dynamic_cast<CCompBus*>(related);
        if (!bus || bus->IsDeleted())
            continue;
        // The bus is shifted as a whole by what separates its start from the host's centre: centre
        // (120, 80) and start (100, 90) give (20, -10). If the two already agree, the delta is
        // zero and members and labels stay put.
        const CPoint centre = main->GetNormalRect(zoom).CenterPoint();
        const CPoint start = bus->GetNormalStart(zoom);
        const int dx = centre.x - start.x, dy = centre.y - start.y;
        bus->OnOffset(dx, dy, zoom);
        for (int i = 0; i < bus->GetGluePointNumber(); ++i) {
            // Without a page no member is found, and that also guards the use of m_map below.
            CCompBase* member = m_map ? FinderOf(*m_map)->FindObject(bus->GetLinkCompID(i), false) : nullptr;
            if (!member)
                continue;
            member->OnOffset(dx, dy, zoom);
            component_page::MoveLabel(*m_map, member, wnd, dx, dy, false, false, 0, 0);
        }
        for (CCompBase* label : m_labels.Of(bus))
            label->OnOffset(dx, dy, zoom);
    }
}

void CCompRelation::FollowAsBusMember(CCompBase* main, double zoom, CWnd* wnd, bool invalidatePolygons) {
    for (CCompBase* related : m_busesBySub.Of(main)) {
        auto* bus = dynamic_cast<CCompBus*>(related);
        if (!bus || bus->IsDeleted())
            continue;
        // An index of -1 means the bus does not list main now, although it is filed under it. The
        // connection point is then left alone, but the labels are still laid out anew.
        const int index = bus->GetIndex(main->GetObjectID());
        if (index >= 0)
            bus->SetGluePoint(index, main->GetNormalRect(zoom).CenterPoint(), zoom);
        PlaceBusLabels(bus, wnd, invalidatePolygons);
    }
}

void CCompRelation::PlaceBusLabels(CCompBus* bus, CWnd* wnd, bool invalidatePolygons) {
    // The bus's labels lie along its line, from its start toward its end.
    std::vector<CPoint> points;
    CPoint a, b;
    bus->GetPointArray(points, a, b, 1.0);
    const float angle = GetLineAngle(a, b);
    for (CCompBase* label : m_labels.Of(bus)) {
        auto* busLabel = dynamic_cast<CCompLabel*>(label);
        if (!busLabel)
            continue;
        busLabel->CalcRect(wnd, a, angle, busLabel->GetYPosType(),
                           static_cast<float>(GetDistanceOfTwoPt(a, b)), busLabel->GetXOffset());
        if (busLabel->GetValueType() == 13)
            busLabel->SetProxyPingDirection(PingDirection(angle, true));
        if (invalidatePolygons)
            busLabel->GetBoundRect().SetValidFlag(false);
    }
}
