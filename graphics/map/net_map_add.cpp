// Adding components and links to the page: each operation builds the component, gives it its geometry,
// colours and end data, registers its ends with the relation index and inserts it; duplicates are refused
// silently (null).

#include "adaptor/locator/gui_map_center.h"
#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/port_link_routing.h"
#include "graphics/link/link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/map/net_map_impl.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/symbol/symbol.h"
#include "platform/os/path_resolve.h"
#include "platform/ui/wnd/scroll_view.h"

#include <algorithm>

using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// AddLink picks between these in order: the thin colour or 0 for a plain link, the trunk colour
// instead when an end is a trunk port, and finally the port-channel colour over either of them.
constexpr COLORREF kThinColour = 0xE17D05;
constexpr COLORREF kTrunkColour = 0xFF;
constexpr COLORREF kPortChannelColour = 0xFF0000;
constexpr COLORREF kPeeringColour = 0xFF00FF;
constexpr COLORREF kClusterColour = 0xC800C8;
// The style new curves take: thickness, dash style, line and fill colour.
constexpr int kCurveThick = 1;
constexpr int kCurveStyle = 0;
constexpr COLORREF kCurveLineColour = 0xC80000;
constexpr COLORREF kCurveFillColour = 0xFFFFFF;

CPoint CentreOf(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The centre glue point at zoom 1.0 of a device or a link object; the centre of any other component.
CPoint CentreGluePoint(CCompBase* comp) {
    // Index -1 asks for the centre point instead of a numbered glue point. InsertLink stores the
    // same -1 as the glue index, so a link drawn from here is not tied to a particular glue point
    // of its component.
    if (auto* device = dynamic_cast<CCompDevice*>(comp))
        return device->GetGluePoint(-1, 1.0);
    if (auto* obj = dynamic_cast<CCompLinkObj*>(comp)) {
        const CGluePoint p = obj->GetGluePoint(-1, 1.0);
        return CPoint(p.x, p.y);
    }
    return CentreOf(comp->GetNormalRect(1.0, false));
}

// A link object's first glue point at zoom 1.0, or its centre without glue points.
CPoint FirstGluePoint(CCompLinkObj* obj) {
    const CGluePoint p = obj->GetGluePoint(obj->GetGluePointNumber() > 0 ? 0 : -1, 1.0);
    return CPoint(p.x, p.y);
}

// Inflates the normalised rectangle so that it takes the symbol's proportions at its default size.
void FitToSymbol(CRect& rect, const CSymbol& symbol) {
    // Width() and Height() are used as sizes below, so a rectangle dragged right to left or bottom
    // to top must be normalised first, or its negative extent would distort the deltas.
    rect.NormalizeRect();
    const double w0 = symbol.GetOriginWidth(), h0 = symbol.GetOriginHeight();
    const int size = symbol.GetDefaultSize();
    int dx = 0, dy = 0;
    // The longer side of the symbol gets the default size and the shorter one is scaled to match.
    // For an 80 x 40 symbol of default size 32 and an empty rectangle, dx = 33 / 2 = 16 and dy =
    // (16 + 1) * 0.5 cut to 8, which gives 32 x 16 around the same centre. The + 1 makes up for
    // what halving cuts off.
    if (w0 > h0) {
        dx = (size - rect.Width() + 1) / 2;
        dy = TruncateToInt((h0 * size / w0 - rect.Height() + 1) * 0.5);
    } else if (h0 > 0) {
        // Square and upright symbols come here. The h0 > 0 test keeps the division valid; a symbol
        // of zero width and height leaves both deltas at 0 and the rectangle at its normalised
        // size.
        dx = TruncateToInt((w0 * size / h0 - rect.Width() + 1) * 0.5);
        dy = (size - rect.Height() + 1) / 2;
    }
    // The deltas apply to both sides, which is why they are halves of the missing size. They are
    // negative when the rectangle is larger than the symbol needs, and then it shrinks about its
    // centre.
    rect.InflateRect(dx, dy);
}

// A link line of the type and look between the centre glue points of a and b, its ends named.
CLinkLine* NewLink(int type, int thick, COLORREF colour, int style, CCompBase* a, const std::string& nameA,
                   CCompBase* b, const std::string& nameB) {
    // The link returned here is not yet on the page or in the relation index; the caller finishes
    // the ports and look and then passes it to InsertLink. Both components are dereferenced
    // unchecked, so callers test them for null first.
    auto* link = new CLinkLine(type);
    link->SetLineThick(static_cast<int16_t>(thick));
    link->SetLineColor(colour);
    link->SetLineStyle(static_cast<int16_t>(style));
    const CPoint ends[2] = {CentreGluePoint(a), CentreGluePoint(b)};
    link->SetTwoPoint(ends);
    link->SetDevName(0, nameA.c_str());
    link->SetDevName(1, nameB.c_str());
    return link;
}

// Shared tail of the symbol-sized Add methods. The rectangle comes by value, so fitting it leaves
// the caller's copy alone, and geometry and symbol are set before the component is inserted.
// Without a symbol the rectangle keeps the size it was given.
template <class Comp> Comp* AddSymbolSized(CNetMap& map, Comp* comp, CRect rect, CSymbol* symbol) {
    if (symbol)
        FitToSymbol(rect, *symbol);
    else
        rect.NormalizeRect();
    comp->SetNormalRect(rect);
    comp->SetSymbol(symbol);
    map.AddCreatedComponent(comp, true, true);
    return comp;
}

int16_t SymbolType(const CSymbol* symbol) {
    // A component created without a symbol takes the router type, so the constructors get a usable
    // type code even for null.
    return symbol ? static_cast<int16_t>(symbol->GetType()) : Code(DevType::Router);
}

} // namespace

// ---- symbol-sized components

CCompDevice* CNetMap::AddDeviceComponent(CRect rect, CSymbol* symbol) {
    // On a layer 2 page a switch symbol yields a CCompSwitch instead of a plain device, and the
    // helper chooses where it goes. The null test on the symbol must stay ahead of GetType().
    if (m_netMapType == Code(PageType::Layer2) && symbol && IsLayer2SwitchSymbol(symbol->GetType())) {
        CPoint centre = CentreOf(rect);
        const CPoint place = NetMapHelper::GetAppropriatePosSwitch(centre, this);
        // Moves the rectangle by the distance between the wanted and the chosen centre, keeping
        // its size. With centre (100, 100) and place (140, 100) it shifts by 40 in x. The later
        // fit to the symbol works about the centre, so the chosen place survives it.
        rect.OffsetRect(place.x - centre.x, place.y - centre.y);
        return AddSymbolSized(*this, new CCompSwitch(), rect, symbol);
    }
    return AddSymbolSized(*this, new CCompDevice(SymbolType(symbol)), rect, symbol);
}

CCompBase* CNetMap::AddBrellComponent(CRect rect, CSymbol* symbol) {
    return AddSymbolSized(*this, new CCompBrell(SymbolType(symbol)), rect, symbol);
}

CCompBase* CNetMap::AddProbeComponent(CRect rect, CSymbol* symbol) {
    return AddSymbolSized(*this, new CCompProbe(SymbolType(symbol)), rect, symbol);
}

CCompBase* CNetMap::AddApplicationComponent(CRect rect, CSymbol* symbol) {
    return AddSymbolSized(*this, new CCompApplication(SymbolType(symbol)), rect, symbol);
}

CCompCurve* CNetMap::AddCompCurve(std::vector<CPoint>& points, bool closed) {
    // The closing point may be dropped below, so the work is done on a copy and the caller's
    // vector stays as it was.
    std::vector<CPoint> copy = points;
    auto* curve = new CCompCurve(CRect());
    curve->SetClosed(closed);
    if (closed) {
        // A closed curve joins its last point to its first, so a last point drawn within 15 units
        // of the start would add a tiny extra segment. With (0, 0), (100, 0), (100, 100), (5, 5)
        // the last one is about 7 away and is dropped. The size test comes first: it protects
        // front() and back() on an empty vector and leaves at least two points.
        if (copy.size() > 2 && GetDistanceOfTwoPt(copy.front(), copy.back()) < 15)
            copy.pop_back();
        curve->SetFillColor(kCurveFillColour);
        curve->SetFill(1);
    }
    curve->SetLineColor(kCurveLineColour);
    curve->SetLineThick(kCurveThick);
    curve->SetLineStyle(kCurveStyle);
    curve->SetPointArray(copy);
    AddCreatedComponent(curve, true, false);
    return curve;
}

CLinkBezier* CNetMap::AddLinkBezier(const std::vector<CCompBase*>& comps, int type) {
    if (comps.empty())
        return nullptr;
    // AddNewComponent creates the curve from the type code, so the cast decides whether that type
    // is a Bezier link at all; for another kind the result is null. Points, ends and names are
    // filled in after this call, unlike the line links, which are completed before InsertLink.
    auto* bezier = dynamic_cast<CLinkBezier*>(AddNewComponent(static_cast<int16_t>(type), CRect(), false));
    if (!bezier)
        return nullptr;
    std::vector<CPoint> points;
    // One curve point per component, at the centre of its real rectangle at zoom 1.0. The order of
    // comps is the order along the curve, and the entries must not be null.
    for (CCompBase* comp : comps)
        points.push_back(CentreOf(comp->GetRealRect(1.0)));
    bezier->SetPointArray(points);
    for (size_t i = 0; i < comps.size(); ++i) {
        // The position in comps serves as the end number both in the link and in the relation
        // index, so the two must use the same i. A Bezier link can therefore have end numbers
        // above 1.
        bezier->SetLinkComp(static_cast<int>(i), comps[i]->GetObjectID(), -1);
        m_compRelation->AddLinkCompRelation(bezier, comps[i], static_cast<int>(i));
    }
    // Only the two outer components give the link its device names; those in between are known by
    // their ids alone.
    bezier->SetDevName(0, comps.front()->GetName().c_str());
    bezier->SetDevName(1, comps.back()->GetName().c_str());
    return bezier;
}

CLinkBezier* CNetMap::AddLinkBezier(const std::vector<CCompDevice*>& devices, int type) {
    // The range constructor converts each device pointer to its base, since a vector of derived
    // pointers does not convert to a vector of base pointers by itself.
    return AddLinkBezier(std::vector<CCompBase*>(devices.begin(), devices.end()), type);
}

// ---- links

void CNetMap::InsertLink(CCompLink* link, CCompBase* a, CCompBase* b, bool append) {
    // Common last step of the line links. Each end is recorded twice, as an object id in the link
    // and as an entry in the relation index, and both must name the same component for the same
    // end number. This happens before the link is inserted, so it enters the page with its ends
    // known. Neither component may be null.
    link->SetLinkComp(0, a->GetObjectID(), -1);
    link->SetLinkComp(1, b->GetObjectID(), -1);
    m_compRelation->AddLinkCompRelation(link, a, 0);
    m_compRelation->AddLinkCompRelation(link, b, 1);
    AddCreatedComponent(link, true, append);
}

CLinkLine* CNetMap::AddLinkLine(CCompBase* a, CCompBase* b) {
    // A link already found between the two components blocks a new one, whatever its port names,
    // because this method takes none. AddLink compares ports as well and so allows parallel links.
    if (!a || !b || m_impl->queries.Finder()->FindLink(a, b, false))
        return nullptr;
    auto* link = new CLinkLine(0);
    // The ends are the centres of the normal rectangles, even for devices and link objects, which
    // NewLink would ask for their centre glue point.
    const CPoint ends[2] = {CentreOf(a->GetNormalRect(1.0, false)), CentreOf(b->GetNormalRect(1.0, false))};
    link->SetTwoPoint(ends);
    link->SetLineStyle(0);
    link->SetLineColor(kThinColour);
    InsertLink(link, a, b, false);
    return link;
}

void CNetMap::AddLinkLines(std::vector<CCompBase*> sources, CCompBase* target, std::vector<CLinkLine*>* out) {
    // AddLinkLine returns null for a null component or an existing link, so such sources are
    // skipped and out receives just the links created now. out may be null when the caller does
    // not need them.
    for (CCompBase* source : sources)
        if (CLinkLine* link = AddLinkLine(source, target); link && out)
            out->push_back(link);
}

CLinkLine* CNetMap::AddLink(CCompDevice* a, CCompDevice* b, const char* portA, const char* portB,
                            bool directed, vexa::ui::CWnd*, int lineStyle, bool thin) {
    if (!a || !b || a == b)
        return nullptr;
    // Missing port names are searched for as empty strings, so the same devices can be linked
    // again through other ports. Further down a null port is simply not set on the link.
    if (m_impl->queries.Finder()->FindLink(a, b, portA ? portA : "", portB ? portB : "", directed, -1))
        return nullptr;
    auto* portEndA = a->GetType() == CCompSwitchPort::kType ? dynamic_cast<CCompSwitchPort*>(a) : nullptr;
    auto* portEndB = b->GetType() == CCompSwitchPort::kType ? dynamic_cast<CCompSwitchPort*>(b) : nullptr;
    // One trunk port at either end is enough to make the whole link a trunk.
    const bool trunk = (portEndA && portEndA->IsTrunk()) || (portEndB && portEndB->IsTrunk());
    // The caller's request and the type of either end each suffice for a thin link; passing false
    // does not force a thick one.
    thin = thin || IsThinLinkEnd(a->GetType()) || IsThinLinkEnd(b->GetType());
    std::vector<CCompBase*> existing;
    // Collected before the new link is inserted, so the list holds the earlier links between the
    // pair and not the one being made.
    m_impl->queries.Finder()->GetLinks(a, b, existing);

    auto* link = new CLinkLine(0);
    SetPortLinkPoints(a, b, link);
    if (m_netMapType == Code(PageType::Layer3)) {
        // Types 1, 4 and 5 do not count here: 1 and 4 are the types AddBgpLink and AddIPLSALink
        // create, and 5 is a link already bent aside. If the pair has just a type 1 link, the new
        // link stays type 0 and straight; if it has a type 0 link, the new one becomes type 5 and
        // gets an adjust point computed from the existing links, so that they do not lie on top of
        // each other.
        const bool straightOnes = std::any_of(existing.begin(), existing.end(), [](CCompBase* c) {
            const int type = static_cast<CLinkLine*>(c)->GetLinkType();
            return type != 1 && type != 4 && type != 5;
        });
        if (straightOnes) {
            link->SetLinkType(5);
            link->AutoSetAdjustPoint(existing, m_activeZoom);
        }
    }
    link->SetLineThick(thin ? 1 : 2);
    // Trunk wins over thin: its colour and thickness 3 replace what was chosen above. On a layer 2
    // page the thickness is set once more at the end.
    if (trunk) {
        link->SetTrunkPortLink(true);
        link->SetLineColor(kTrunkColour);
        link->SetLineThick(3);
    } else {
        link->SetLineColor(thin ? kThinColour : 0);
    }
    link->SetLineStyle(static_cast<int16_t>(lineStyle));
    link->SetDevName(0, a->GetDevNmgrID().c_str());
    link->SetDevName(1, b->GetDevNmgrID().c_str());
    if (portA)
        link->SetPortName(0, portA);
    if (portB)
        link->SetPortName(1, portB);
    InsertLink(link, a, b, false);
    // Background colour and style controller go to links with no switch port at either end; a
    // single port end is enough to leave them out. Both steps come after the link has been
    // inserted.
    if (!portEndA && !portEndB) {
        ApplyLinkLineBkColor(link);
        AttachLinkStyleCtrler(link);
    }
    if (portEndA && portEndB) {
        GuiMapCenter* centre = GuiMapCenter::Instance();
        // Both port names must be channel ports, and a null name is tested as an empty string.
        // This runs after the trunk colouring, so a trunk that is also a port channel ends up in
        // the port-channel colour.
        if (centre->IsChannelPort(portA ? portA : "") && centre->IsChannelPort(portB ? portB : "")) {
            link->SetPChannelPortLink(true);
            link->SetLineColor(kPortChannelColour);
        }
    }
    // Must stay last, as it replaces the thickness set earlier and needs the port-channel flag set
    // just above. A trunk goes from 3 to 2 here, and a plain link from 2 to 1.
    if (m_netMapType == Code(PageType::Layer2))
        link->SetLineThick(trunk || link->IsPChannelPortLink() ? 2 : 1);
    return link;
}

CLinkLine* CNetMap::AddLinkDeviceOrSite(CCompBase* a, const char* devA, const char* portA, CCompBase* b,
                                        const char* devB, const char* portB, vexa::ui::CWnd*, int lineStyle) {
    if (!a || !b || a == b)
        return nullptr;
    std::vector<CCompBase*> existing;
    m_impl->queries.Finder()->GetLinks(a, b, existing);
    // A null argument means "not given" and matches whatever the existing link holds, whereas an
    // empty string matches just an empty name.
    auto matches = [](const char* given, const std::string& held) { return !given || held == given; };
    for (CCompBase* comp : existing) {
        auto* old = static_cast<CCompLink*>(comp);
        // The existing link may have been drawn from the other side, so both orientations are
        // tried. With a link R1/e0 to R2/e1, a call giving R2/e1 first and R1/e0 second matches
        // when first is 1. With all four names null, one existing link between the pair is enough
        // to refuse.
        for (int first = 0; first < 2; ++first) {
            const int second = 1 - first;
            if (matches(devA, old->GetDevName(first)) && matches(portA, old->GetPortName(first)) &&
                matches(devB, old->GetDevName(second)) && matches(portB, old->GetPortName(second)))
                return nullptr;
        }
    }
    CLinkLine* link = NewLink(0, 2, 0, lineStyle, a, devA ? devA : "", b, devB ? devB : "");
    // Here an existing link of whatever type makes the new one type 5, while AddLink ignores types
    // 1, 4 and 5 when it decides.
    if (m_netMapType == Code(PageType::Layer3) && !existing.empty()) {
        link->SetLinkType(5);
        link->AutoSetAdjustPoint(existing, m_activeZoom);
    }
    // The thin look requires both ends to be devices and at least one of them to be a thin type. A
    // link to a site or another kind of component keeps thickness 2 and colour 0.
    if (a->GetBaseType() == Code(BaseType::Device) && b->GetBaseType() == Code(BaseType::Device) &&
        (IsThinLinkEnd(a->GetType()) || IsThinLinkEnd(b->GetType()))) {
        link->SetLineThick(1);
        link->SetLineColor(kThinColour);
    }
    if (portA)
        link->SetPortName(0, portA);
    if (portB)
        link->SetPortName(1, portB);
    InsertLink(link, a, b, false);
    ApplyLinkLineBkColor(link);
    AttachLinkStyleCtrler(link);
    return link;
}

CLinkLine* CNetMap::AddDeviceAndClusterLink(CCompBase* a, CCompBase* b, vexa::ui::CWnd*, int lineStyle) {
    if (!a || !b || a == b || m_impl->queries.Finder()->FindLink(a, b, false))
        return nullptr;
    // Devices and link objects keep their names in different members. For another kind of
    // component the name stays empty and the link is still made. This uses the device name, where
    // AddLink uses GetDevNmgrID().
    auto nameOf = [](CCompBase* comp) -> std::string {
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            return device->GetDeviceName();
        if (auto* obj = dynamic_cast<CCompLinkObj*>(comp))
            return obj->GetObjName();
        return {};
    };
    CLinkLine* link = NewLink(0, 2, 0, lineStyle, a, nameOf(a), b, nameOf(b));
    InsertLink(link, a, b, false);
    return link;
}

CLinkLine* CNetMap::AddClusterLink(CCompLinkObj* a, CCompLinkObj* b, const char* portA, const char* portB,
                                   int direction, vexa::ui::CWnd*, int lineStyle) {
    if (!a || !b || a == b)
        return nullptr;
    // Direction 0 from a to b is the same link as direction 1 from b to a, so the second search
    // swaps the ends and flips the direction. Without it, drawing the link from the other side
    // would create a duplicate. A direction other than 0 flips to 0.
    const int reverse = direction == 0 ? 1 : 0;
    if (m_impl->queries.Finder()->FindClusterLink(a, b, direction) ||
        m_impl->queries.Finder()->FindClusterLink(b, a, reverse))
        return nullptr;
    auto* link = new CLinkLine(2);
    link->SetLineThick(3);
    link->SetLineStyle(static_cast<int16_t>(lineStyle));
    link->SetLineColor(kClusterColour);
    // The line runs between first glue points and not centres, which is why NewLink is not used
    // here.
    const CPoint ends[2] = {FirstGluePoint(a), FirstGluePoint(b)};
    link->SetTwoPoint(ends);
    link->SetDevName(0, a->GetObjName().c_str());
    link->SetDevName(1, b->GetObjName().c_str());
    if (portA)
        link->SetPortName(0, portA);
    if (portB)
        link->SetPortName(1, portB);
    link->SetDirection(direction);
    InsertLink(link, a, b, false);
    return link;
}

CLinkLine* CNetMap::AddBgpLink(CCompDevice* a, CCompDevice* b) {
    if (!a || !b || a == b)
        return nullptr;
    // An existing type 1 link is handed back instead of null, so a non-null result does not mean
    // that a link was created.
    if (CLinkLine* existing = m_impl->queries.Finder()->FindLink(a, b, false, 1))
        return existing;
    CLinkLine* link = NewLink(1, 2, kPeeringColour, 2, a, a->GetDevNmgrID(), b, b->GetDevNmgrID());
    std::vector<CCompBase*> existing;
    m_impl->queries.Finder()->GetLinks(a, b, existing);
    // Called even when the pair has no other link. The list was read before InsertLink, so the new
    // link is not among its own neighbours.
    link->AutoSetAdjustPoint(existing, m_activeZoom);
    SetModified(true);
    InsertLink(link, a, b, false);
    return link;
}

CLinkLine* CNetMap::AddIPLSALink(CCompDevice* a, CCompDevice* b) {
    // An existing type 4 link gives null here, where AddBgpLink would return the link it found.
    // The new link gets no adjust point and keeps the straight line between the centres.
    if (!a || !b || a == b || m_impl->queries.Finder()->FindLink(a, b, true, 4))
        return nullptr;
    CLinkLine* link = NewLink(4, 2, kPeeringColour, 2, a, a->GetDevNmgrID(), b, b->GetDevNmgrID());
    InsertLink(link, a, b, false);
    return link;
}

CCompBus* CNetMap::AddBusLink(CCompBase* host, int n, bool& created) {
    created = false;
    if (!host)
        return nullptr;
    std::vector<CCompBase*> hosted;
    m_compRelation->GetBusByParentComp(host, hosted, false);
    // A host has one bus: if the relation index already knows one, that bus is returned, n is
    // ignored and created stays false. Callers must read created to tell a new bus from an old
    // one.
    if (!hosted.empty())
        return static_cast<CCompBus*>(hosted.front());
    auto* bus = new CCompBus();
    bus->SetInitData(n);
    const CPoint centre = CentreOf(host->GetRealRect(1.0));
    const int length = CCompBus::GetSpace(n);
    auto* port = dynamic_cast<CCompSwitchPort*>(host);
    // A switch port tells which way its bus leaves; other hosts use side 1. From a centre of (100,
    // 100) and a length of 40, side 0 ends at (100, 60), side 1 at (100, 140), side 2 at (140,
    // 100) and other values at (60, 100).
    const int side = port ? port->IsAlignTopOrLeft() : 1;
    const CPoint end = side == 0   ? CPoint(centre.x, centre.y - length)
                       : side == 1 ? CPoint(centre.x, centre.y + length)
                       : side == 2 ? CPoint(centre.x + length, centre.y)
                                   : CPoint(centre.x - length, centre.y);
    bus->SetTwoPoint(centre, end);
    // The bus keeps both the pointer and the id of its host, and the two must agree. The relation
    // index learns of the pair after the bus is inserted, which is what lets the next call for
    // this host find it.
    bus->SetParentComp(host);
    bus->SetParentCompID(static_cast<int>(host->GetObjectID()));
    AddCreatedComponent(bus, true, false);
    m_compRelation->AddBusRelation(bus, host);
    created = true;
    return bus;
}

void CNetMap::AddLinkCompRelation(CCompLink* link, CCompBase* comp, int end) {
    m_compRelation->AddLinkCompRelation(link, comp, end);
}

// ---- after undo or redo, blinking, connections

void CNetMap::CompAdded(CCompBase* comp, vexa::ui::CWnd* wnd) {
    NoteChange();
    // The note boxes are repainted only in a scroll view; without one the walk over the page is skipped,
    // which keeps undoing many deletions linear.
    if (dynamic_cast<vexa::ui::CScrollView*>(wnd)) {
        CRect notes;
        // The rectangles are united at the active zoom, so one invalidation covers the note boxes
        // that are not deleted.
        for (CCompBase* c : m_components)
            if (c->GetType() == Code(CompType::NoteBox) && !c->IsDeleted())
                notes |= c->GetRealRect(m_activeZoom);
        NetMapHelper::InvalidateInView(wnd, notes);
    }
    // The end system is tested first, so it takes this path even if its base type is Device and
    // the bus handling below is then skipped.
    if (comp && comp->GetType() == Code(DevType::EndSystem)) {
        FollowMainComp(comp, m_activeZoom, wnd, false);
    } else if (comp && comp->GetBaseType() == Code(BaseType::Device)) {
        // Its deletion left its connection points at the buses' starts: they go back onto it.
        std::vector<CCompBus*> buses;
        std::vector<int> indexes;
        // The two vectors run in parallel: indexes[i] is the connection point of buses[i] that
        // belongs to this device. A negative index names no point and is passed over.
        m_compRelation->GetBusLineByHost(comp, buses, indexes);
        // The centre is taken at the active zoom because SetGluePoint below is told the same zoom;
        // mixing two zooms would put the point elsewhere.
        const CPoint centre = comp->GetNormalRect(m_activeZoom).CenterPoint();
        for (size_t i = 0; i < buses.size(); ++i)
            if (indexes[i] >= 0)
                buses[i]->SetGluePoint(indexes[i], centre, m_activeZoom);
    }
}

int CNetMap::HiliteInterface(const char* device, const char* port) {
    // Must come first: the return value is the length of the blink list, so links still blinking
    // from an earlier call would be counted as well.
    NoBlink();
    const std::string dev = device ? device : "", portName = port ? port : "";
    for (CCompBase* comp : m_components) {
        // Deleted components remain in the list, so they are filtered out here along with
        // everything that is not a link.
        auto* link = comp->GetBaseType() == Code(BaseType::Link) && !comp->IsDeleted()
                         ? dynamic_cast<CCompLink*>(comp)
                         : nullptr;
        if (!link)
            continue;
        const bool atStart = vexa::os::EqualNoCase(link->GetDevName(0), dev) &&
                             vexa::os::EqualNoCase(link->GetPortName(0), portName);
        if (atStart || (link->GetDevName(1) == dev && link->GetPortName(1) == portName))
            AddBlink(link);
    }
    return static_cast<int>(m_impl->drawing.blinkList.size());
}

bool CNetMap::GetConnectIf(CCompBase* device, int peerId, std::string& devName, std::string& portName) {
    // Cleared up front, so a false result leaves both strings empty and not with values from an
    // earlier call.
    devName.clear();
    portName.clear();
    std::vector<CCompRelation::LINK_INFO> ends;
    m_compRelation->FindRelation(device, ends);
    for (const CCompRelation::LINK_INFO& info : ends) {
        // info.end is the device's own end, so on a two-ended line the peer sits at the other
        // number: 0 gives 1 and 1 gives 0.
        const int other = 1 - info.end;
        // The type test comes first, so the computed end number is looked up on link lines alone.
        // The first line whose other end carries peerId decides the result; further parallel links
        // are not looked at.
        if (info.link->GetType() != CLinkLine::kType ||
            info.link->GetLinkCompID(other) != static_cast<uint32_t>(peerId))
            continue;
        devName = info.link->GetDevName(other);
        portName = info.link->GetPortName(other);
        return true;
    }
    return false;
}

int CNetMap::GetConnectIfs(CCompBase* device, std::vector<std::pair<std::string, std::string>>& out) {
    out.clear();
    std::vector<CCompRelation::LINK_INFO> ends;
    m_compRelation->FindRelation(device, ends);
    for (const CCompRelation::LINK_INFO& info : ends) {
        if (info.link->GetType() != CLinkLine::kType || info.link->IsDeleted())
            continue;
        const int other = 1 - info.end;
        std::string dev = info.link->GetDevName(other), port = info.link->GetPortName(other);
        // An interface is reported when both its device and port name are known, so a link made
        // without port names is left out and the count can be lower than the number of links. The
        // strings are tested before they are moved.
        if (!dev.empty() && !port.empty())
            out.emplace_back(std::move(dev), std::move(port));
    }
    return static_cast<int>(out.size());
}
