/*
 * Answers lookups over the components of one map: devices, switch ports, analysis icons, beziers,
 * labels and links. The finders work on the store that StoreOf gives for m_map, and most hand a
 * predicate to First, which walks the component list and returns the first match or nullptr. Where
 * several components match, list order therefore decides. Deleted components are passed over
 * unless a caller sets includeDeleted. The collecting methods fill a vector instead, and some
 * finders build on others, as the label of an icon is reached through the icon's object ID. One
 * bezier overload also works out the bend, colour and label position for a bezier still to be
 * made.
 */
#include "graphics/map/map_comp_finder.h"

#include "adaptor/locator/gui_map_center.h"
#include "graphics/comp/comp_analysis_icons.h"
#include "graphics/comp/comp_base.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_icon_base.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/illust_link_bezier.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/link/propagation_link_bezier.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/page_store.h"
#include "graphics/text/comp_text_mirel.h"
#include "platform/os/path_resolve.h"

#include <algorithm>
#include <string_view>

namespace {

// The first component of the list, head to tail, of class T that passes the filters and the match.
template <class T, class Match>
T* First(CNetMap* map, bool includeDeleted, int baseType, int type, Match match) {
    for (CCompBase* c : StoreOf(*map).List()) {
        // A baseType or type of 0 or less switches that filter off. A caller that needs an exact
        // match on such a value, or that uses -1 as its own wildcard, has to test it in match.
        if (!c || (!includeDeleted && c->IsDeleted()) || (baseType > 0 && c->GetBaseType() != baseType) ||
            (type > 0 && c->GetType() != type))
            continue;
        // The cast comes after the cheap code filters. A component with the right codes but
        // another class is passed over and the walk goes on.
        if (T* t = dynamic_cast<T*>(c); t && match(*t))
            return t;
    }
    return nullptr;
}

// Turns null into an empty view, since building a string_view from a null pointer is undefined.
// Callers that compare through it treat null and "" alike: both match an empty name, and neither
// is a wildcard.
std::string_view Text(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// An icon of the base type standing for the object with that GUID.
template <class T> T* FirstIconOf(CNetMap* map, int16_t baseType, OVGuid2 guid) {
    // The GUID is compared as given, without a validity check, and deleted icons are not
    // considered.
    return First<T>(map, false, baseType, 0, [&](const T& icon) { return icon.GetObjectGuid() == guid; });
}

// find(name); failing that, when the map centre takes name for a sub-interface, find once more with the
// name of the interface it belongs to.
template <class Find> CCompSwitchPort* WithSubInterfaceRetry(const char* name, Find find) {
    // A port found under the given name wins; the map centre is asked only after a miss.
    if (CCompSwitchPort* port = find(name))
        return port;
    std::string parent;
    // The retry runs find once and does not come back here, so only one step from sub-interface to
    // parent is taken.
    return GuiMapCenter::Instance()->SwichPortisSubIf(name, parent) ? find(parent.c_str()) : nullptr;
}

// Tells whether the link joins components a and b. With directed set, a must be end 0 and b end 1.
// For a link from 7 to 9, asking for 9 and 7 succeeds only when directed is false.
bool Ends(const CCompLink& link, uint32_t a, uint32_t b, bool directed) {
    const uint32_t e0 = link.GetLinkCompID(0), e1 = link.GetLinkCompID(1);
    return (e0 == a && e1 == b) || (!directed && e0 == b && e1 == a);
}

} // namespace

CCompBase* CMapCompFinder::FindObject(uint32_t objectId, bool includeDeleted) {
    return StoreOf(*m_map).FindById(objectId, includeDeleted);
}

// Replaces the content of out with the live components of that type, in list order. Here -1 means
// every type, while 0 is compared literally, unlike the filters of First.
void CMapCompFinder::GetCompBaseByType(int16_t type, std::vector<CCompBase*>& out) const {
    out.clear();
    for (CCompBase* c : StoreOf(*m_map).List())
        if (c && !c->IsDeleted() && (type == -1 || c->GetType() == type))
            out.push_back(c);
}

// Works as GetCompBaseByType does, but compares the base type, again with -1 for all.
void CMapCompFinder::GetCompBaseByType2(int16_t baseType, std::vector<CCompBase*>& out) const {
    out.clear();
    for (CCompBase* c : StoreOf(*m_map).List())
        if (c && !c->IsDeleted() && (baseType == -1 || c->GetBaseType() == baseType))
            out.push_back(c);
}

// ---- devices and linkable objects

CCompDevice* CMapCompFinder::FindDevice(const char* name, bool includeDeleted) {
    if (!name)
        return nullptr;
    // The name is compared with ==, not with EqualNoCase as for link objects and switch ports.
    return First<CCompDevice>(m_map, includeDeleted, Code(BaseType::Device), 0,
                              [&](const CCompDevice& d) { return d.GetDevNmgrID() == name; });
}

CCompDevice* CMapCompFinder::FindDeviceComponent(uint32_t deviceId, int16_t type) {
    // The type goes to the predicate and First gets 0, so -1 can stand for any device type while
    // other values must match exactly.
    return First<CCompDevice>(m_map, false, Code(BaseType::Device), 0, [&](const CCompDevice& d) {
        return d.GetDeviceID() == deviceId && (type == -1 || d.GetType() == type);
    });
}

CCompLinkObj* CMapCompFinder::FindLinkObj(const char* name, int16_t type, bool includeDeleted) {
    if (!name)
        return nullptr;
    return First<CCompLinkObj>(m_map, includeDeleted, Code(BaseType::LinkObject), type,
                               [&](const CCompLinkObj& o) {
                                   // The type is tested again because First ignores a type of 0 or
                                   // less; with this test such a value still has to match exactly.
                                   return o.GetType() == type && vexa::os::EqualNoCase(o.GetObjName(), name);
                               });
}

CCompSwitchPort* CMapCompFinder::FindSwitchPort(const char* switchName, const char* portName) {
    if (!switchName || !portName)
        return nullptr;
    // Only the port name changes on the retry; the switch name stays the same, so the parent
    // interface is sought on the same switch.
    return WithSubInterfaceRetry(portName, [&](const char* port) {
        return First<CCompSwitchPort>(m_map, false, 0, Code(DevType::SwitchPort),
                                      [&](const CCompSwitchPort& p) {
                                          return vexa::os::EqualNoCase(p.GetSwitchName(), switchName) &&
                                                 vexa::os::EqualNoCase(p.GetPortName(), port);
                                      });
    });
}

CCompSwitchPort* CMapCompFinder::FindSwitchPort(const char* name) {
    if (!name)
        return nullptr;
    // Here the one name identifies the port by its GetDevNmgrID value, so the map centre is given
    // that whole name on a miss.
    return WithSubInterfaceRetry(name, [&](const char* portName) {
        return First<CCompSwitchPort>(
            m_map, false, 0, Code(DevType::SwitchPort),
            [&](const CCompSwitchPort& p) { return vexa::os::EqualNoCase(p.GetDevNmgrID(), portName); });
    });
}

// ---- analysis objects

CCompBus* CMapCompFinder::FindCompBus(uint32_t objectId) {
    // The store's list of buses, in list order: a drag asks this for every port it moves.
    for (CCompBase* c : StoreOf(*m_map).OfKind(ComponentStore::Kind::Bus)) {
        auto* bus = c && !c->IsDeleted() && c->GetType() == Code(CompType::Bus) ? dynamic_cast<CCompBus*>(c)
                                                                                : nullptr;
        // objectId is the ID of the component the bus hangs on, not of the bus itself. A bus
        // without a parent is skipped before its parent is read.
        if (bus && bus->GetParentComp() && bus->GetParentComp()->GetObjectID() == objectId)
            return bus;
    }
    return nullptr;
}

CCompBrell* CMapCompFinder::FindBrellComp(OVGuid2 guid) {
    return FirstIconOf<CCompBrell>(m_map, Code(BaseType::PathIcon), guid);
}

CCompProbe* CMapCompFinder::FindMonitorComp(OVGuid2 guid) {
    return FirstIconOf<CCompProbe>(m_map, Code(BaseType::Probe), guid);
}

CCompApplication* CMapCompFinder::FindApplicationComp(OVGuid2 guid) {
    return FirstIconOf<CCompApplication>(m_map, Code(BaseType::Application), guid);
}

CCompMp2mp* CMapCompFinder::FindMp2mpComp(OVGuid2 guid) {
    return FirstIconOf<CCompMp2mp>(m_map, Code(BaseType::Mp2mp), guid);
}

CCompPropagation* CMapCompFinder::FindPropagationComp(OVGuid2 guid) {
    return FirstIconOf<CCompPropagation>(m_map, Code(BaseType::Propagation), guid);
}

CCompTextMirel* CMapCompFinder::FindMirel(OVGuid2 guid) {
    // An invalid GUID finds nothing, so it cannot pick out a note box whose own GUID is equally
    // unset.
    if (!guid.IsValid())
        return nullptr;
    return First<CCompTextMirel>(m_map, false, 0, Code(CompType::NoteBox),
                                 [&](const CCompTextMirel& note) { return note.GetObjectGuid() == guid; });
}

CPathLinkBezier* CMapCompFinder::FindPathBezier(OVGuid2 objectGuid, OVGuid2 resultGuid, bool includeDeleted) {
    // An invalid GUID works as a wildcard for its half of the test. With both invalid, the first
    // path bezier in the list is returned.
    return First<CPathLinkBezier>(m_map, includeDeleted, 0, CPathLinkBezier::kType,
                                  [&](const CPathLinkBezier& p) {
                                      return (!objectGuid.IsValid() || p.GetObjectGuid() == objectGuid) &&
                                             (!resultGuid.IsValid() || p.GetResultGuid() == resultGuid);
                                  });
}

CPropagationLinkBezier* CMapCompFinder::FindPropagationLinkBezier(OVGuid2 objectGuid, OVGuid2 resultGuid,
                                                                  bool includeDeleted) {
    // Both GUIDs must be equal here; unlike in FindPathBezier, an invalid one does not widen the
    // search.
    return First<CPropagationLinkBezier>(
        m_map, includeDeleted, 0, CPropagationLinkBezier::kType, [&](const CPropagationLinkBezier& p) {
            return p.GetObjectGuid() == objectGuid && p.GetResultGuid() == resultGuid;
        });
}

CCompSymbolIcon* CMapCompFinder::FindIconComponent(const char* name, int16_t baseType, int16_t type) {
    if (!name)
        return nullptr;
    // A baseType of 0 or less lifts that filter through First, while type uses -1 as its wildcard
    // and is tested in the predicate.
    return First<CCompSymbolIcon>(m_map, false, baseType, 0, [&](const CCompSymbolIcon& icon) {
        return (type == -1 || icon.GetType() == type) && std::string_view(icon.GetObjectName()) == name;
    });
}

// Takes two searches: the icon by its GUID, then the first label whose parent is that icon. The
// result is nullptr if either is missing.
CCompLabel* CMapCompFinder::FindVeltLabel(OVGuid2 guid) {
    CCompBrell* icon = FindBrellComp(guid);
    return icon ? FindLabelOfMainComp(static_cast<int>(icon->GetObjectID())) : nullptr;
}

// ---- illustrative beziers

CIllustLinkBezier* CMapCompFinder::FindIllustrativeLinkBezier(const std::string& device0,
                                                              const std::string& device1) {
    // Device order counts: a bezier from A to B is not found when asked for B and A.
    return First<CIllustLinkBezier>(
        m_map, false, 0, CIllustLinkBezier::kType,
        [&](const CIllustLinkBezier& b) { return b.GetDevName(0) == device0 && b.GetDevName(1) == device1; });
}

CIllustLinkBezier* CMapCompFinder::FindIllustrativeLinkBezier(uint32_t exData, const std::string& exString) {
    // The devices play no part, so with equal data on several device pairs the first bezier in the
    // list is returned.
    return First<CIllustLinkBezier>(
        m_map, false, 0, CIllustLinkBezier::kType,
        [&](const CIllustLinkBezier& b) { return b.GetExData() == exData && b.GetExString() == exString; });
}

CIllustLinkBezier* CMapCompFinder::FindIllustrativeLinkBezier(const std::string& device0,
                                                              const std::string& device1, uint32_t exData,
                                                              const std::string& exString) {
    return First<CIllustLinkBezier>(m_map, false, 0, CIllustLinkBezier::kType,
                                    [&](const CIllustLinkBezier& b) {
                                        return b.GetDevName(0) == device0 && b.GetDevName(1) == device1 &&
                                               b.GetExData() == exData && b.GetExString() == exString;
                                    });
}

CIllustLinkBezier* CMapCompFinder::FindIllustrativeLinkBezier(const std::string& device0,
                                                              const std::string& device1, uint32_t exData,
                                                              const std::string& exString, int positiveCamber,
                                                              int forceNew, int& camber, unsigned long& color,
                                                              unsigned long& labelPosition) {
    // Beziers to the same device carrying the same value: a new one must stand apart from them.
    std::vector<CIllustLinkBezier*> siblings;
    // One walk does two jobs: it looks for an exact match to reuse and gathers siblings in case
    // there is none. When an existing bezier is returned, camber, color and labelPosition are left
    // untouched, so callers must read them only after a nullptr result.
    for (CCompBase* c : StoreOf(*m_map).List()) {
        auto* b = c && !c->IsDeleted() && c->GetType() == CIllustLinkBezier::kType
                      ? dynamic_cast<CIllustLinkBezier*>(c)
                      : nullptr;
        if (!b)
            continue;
        const std::string d0 = b->GetDevName(0), d1 = b->GetDevName(1);
        // A nonzero forceNew skips the reuse, and the matching bezier is then counted among the
        // siblings below.
        if (!forceNew && d0 == device0 && d1 == device1 && b->GetExData() == exData &&
            b->GetExString() == exString)
            return b;
        // device0 is not compared here, because the label positions must differ among beziers
        // coming from any device; the camber step narrows the list to device0 itself.
        if (d1 == device1 && b->GetExData() == exData)
            siblings.push_back(b);
    }

    // The first camber, stepping outward by 20, that no bezier between the same two devices bends by.
    const int sign = positiveCamber ? 1 : -1;
    // This value stands when no sibling starts at device0, and also when all 49 steps from 25 to
    // 985 are taken.
    camber = 25 * sign;
    std::vector<int> cambers;
    for (CIllustLinkBezier* b : siblings)
        if (b->GetDevName(0) == device0)
            cambers.push_back(b->GetCamber());
    // With cambers 25 and 45 in use and positiveCamber set, the result is 65. With positiveCamber
    // 0 the values tried are -25, -45 and so on, so bends to the other side do not block a step.
    if (!cambers.empty())
        for (int v = 25; v <= 985; v += 20)
            if (std::find(cambers.begin(), cambers.end(), v * sign) == cambers.end()) {
                camber = v * sign;
                break;
            }

    // The first label position that no bezier with another text uses, and a red shaded by it.
    color = 255;
    labelPosition = 1;
    std::vector<unsigned long> positions;
    // Siblings with the same text are left out, so a new bezier may share their position.
    for (CIllustLinkBezier* b : siblings)
        if (b->GetExString() != exString)
            positions.push_back(b->GetLabelPosition());
    // Without a sibling of another text, position 1 and the plain 255 stand.
    if (positions.empty())
        return nullptr;
    // Ends because the list is finite. With positions 1 and 2 taken the result is 3; a gap is
    // filled first, so 1 and 3 give 2.
    while (std::find(positions.begin(), positions.end(), labelPosition) != positions.end())
        ++labelPosition;
    const unsigned long n = labelPosition;
    // Positions 1 to 5 put 50, 100, 150, 200 or 250 in the second byte: position 3 gives 255 + 256
    // * 150 = 38655. Positions 6 to 10 put the same steps in the third byte, as 7 gives (350 + 6)
    // % 256 = 100. Beyond 10 the colour stays 255.
    if (n <= 5)
        color = 255 + 256 * ((n * 50) % 256);
    else if (n <= 10)
        color = 255 + 65536 * ((n * 50 + 6) % 256);
    // Here nullptr means that nothing was reused and the three output values describe the bezier
    // to create.
    return nullptr;
}

// ---- labels

CCompLabel* CMapCompFinder::FindLabelOfMainComp(int parentId) {
    return First<CCompLabel>(m_map, false, 0, Code(CompType::Label),
                             [&](const CCompLabel& l) { return l.GetParentCompID() == parentId; });
}

// A negative valueType accepts any value type, which makes the search equal to
// FindLabelOfMainComp.
CCompLabel* CMapCompFinder::FindLabel(int parentId, int valueType) {
    return First<CCompLabel>(m_map, false, 0, Code(CompType::Label), [&](const CCompLabel& l) {
        return l.GetParentCompID() == parentId && (valueType < 0 || l.GetValueType() == valueType);
    });
}

CCompLabel* CMapCompFinder::FindLabel(int valueType, const char* value) {
    if (!value)
        return nullptr;
    return First<CCompLabel>(m_map, false, 0, Code(CompType::Label), [&](const CCompLabel& l) {
        return l.GetValueType() == valueType && l.GetValueString() == value;
    });
}

// A null port accepts any port, while "" matches only labels with an empty port name. A negative
// valueType is no wildcard here.
CCompLabel* CMapCompFinder::FindLabel(int valueType, const char* device, const char* port) {
    if (!device)
        return nullptr;
    return First<CCompLabel>(m_map, false, Code(BaseType::Label), 0, [&](const CCompLabel& l) {
        return l.GetValueType() == valueType && l.GetDeviceName() == device &&
               (!port || l.GetPortName() == port);
    });
}

CCompLabel* CMapCompFinder::FindLabelInPos(int yPos, const char* device, const char* port) {
    if (!device)
        return nullptr;
    return First<CCompLabel>(m_map, false, Code(BaseType::Label), 0, [&](const CCompLabel& l) {
        // Labels without a port name are ruled out first, so a null port means any named port, and
        // "" finds nothing.
        return !l.GetPortName().empty() && l.GetYPosType() == yPos && l.GetDeviceName() == device &&
               (!port || l.GetPortName() == port);
    });
}

CCompLabel* CMapCompFinder::FindLabelOfPort(const char* device, const char* port, int parentId,
                                            int valueType) {
    // Null device or port is read as an empty name, not as a wildcard, so such a call finds labels
    // of that parent with that name empty.
    return First<CCompLabel>(m_map, false, 0, Code(CompType::Label), [&](const CCompLabel& l) {
        return l.GetParentCompID() == parentId && l.GetPortName() == Text(port) &&
               l.GetDeviceName() == Text(device) && (valueType < 0 || l.GetValueType() == valueType);
    });
}

// ---- links

CLinkLine* CMapCompFinder::FindLink(CCompBase* from, CCompBase* to, bool directed) {
    if (!from || !to)
        return nullptr;
    // The ends are matched by object ID, and links of every link type are considered.
    return First<CLinkLine>(m_map, false, 0, Code(CompType::LinkLine), [&](const CLinkLine& l) {
        return Ends(l, from->GetObjectID(), to->GetObjectID(), directed);
    });
}

CLinkLine* CMapCompFinder::FindLink(CCompDevice* from, CCompDevice* to, bool directed, int linkType) {
    if (!from || !to)
        return nullptr;
    return First<CLinkLine>(m_map, false, 0, Code(CompType::LinkLine), [&](const CLinkLine& l) {
        // The link type must match exactly; -1 has no special meaning in this overload, unlike in
        // the one that takes ports.
        return l.GetLinkType() == linkType && Ends(l, from->GetObjectID(), to->GetObjectID(), directed);
    });
}

CLinkLine* CMapCompFinder::FindLink(CCompDevice* from, CCompDevice* to, const char* fromPort,
                                    const char* toPort, bool directed, int linkType) {
    if (!from || !to)
        return nullptr;
    const uint32_t a = from->GetObjectID(), b = to->GetObjectID();
    return First<CLinkLine>(m_map, false, 0, Code(CompType::LinkLine), [&](const CLinkLine& l) {
        if (linkType != -1 && l.GetLinkType() != linkType)
            return false;
        const std::string p0 = l.GetPortName(0), p1 = l.GetPortName(1);
        // Each port stays tied to its device. For a link from device 10 port "1" to device 20 port
        // "2", asking for 20, 10, "2", "1" matches backward when not directed, but 20, 10, "1",
        // "2" does not.
        const bool forward =
            l.GetLinkCompID(0) == a && l.GetLinkCompID(1) == b && p0 == Text(fromPort) && p1 == Text(toPort);
        const bool backward = !directed && l.GetLinkCompID(1) == a && l.GetLinkCompID(0) == b &&
                              p1 == Text(fromPort) && p0 == Text(toPort);
        return forward || backward;
    });
}

CLinkLine* CMapCompFinder::FindLink(const char* device, const char* port, int linkType) {
    return First<CLinkLine>(m_map, false, 0, Code(CompType::LinkLine), [&](const CLinkLine& l) {
        if (l.GetLinkType() != linkType)
            return false;
        // Device and port must match at the same end; a device at one end and the port at the
        // other do not count.
        for (int end = 0; end < 2; ++end)
            if (l.GetDevName(end) == Text(device) && l.GetPortName(end) == Text(port))
                return true;
        return false;
    });
}

CCompLink* CMapCompFinder::FindLink(const char* device1, const char* device2, const char* port1,
                                    const char* port2) {
    // At least one device must be named, otherwise links with two empty device names could match.
    // One empty name is allowed and is compared as an empty name.
    if (Text(device1).empty() && Text(device2).empty())
        return nullptr;
    // Accepts the two values in either order. It is applied to devices and to ports separately, so
    // the order of the ports is not tied to that of the devices.
    auto pair = [](const std::string& x, const std::string& y, std::string_view a, std::string_view b) {
        return (x == a && y == b) || (x == b && y == a);
    };
    return First<CCompLink>(m_map, false, Code(BaseType::Link), 0, [&](const CCompLink& l) {
        return pair(l.GetDevName(0), l.GetDevName(1), Text(device1), Text(device2)) &&
               pair(l.GetPortName(0), l.GetPortName(1), Text(port1), Text(port2));
    });
}

// Adds to out without clearing it, and the returned count is the size of the whole vector,
// including entries the caller had already put there.
int CMapCompFinder::FindLink(std::vector<CLinkLine*>& out, const char* device, const char* port, int linkType,
                             bool includeDeleted) {
    for (CCompBase* c : StoreOf(*m_map).List()) {
        auto* l = dynamic_cast<CLinkLine*>(c);
        if (!l || l->GetType() != Code(CompType::LinkLine) || (!includeDeleted && l->IsDeleted()) ||
            (linkType != -1 && l->GetLinkType() != linkType))
            continue;
        for (int end = 0; end < 2; ++end)
            if (l->GetDevName(end) == Text(device) && l->GetPortName(end) == Text(port)) {
                out.push_back(l);
                // Keeps a link whose two ends both match from being added twice.
                break;
            }
    }
    return static_cast<int>(out.size());
}

CLinkLine* CMapCompFinder::FindLink(CCompBase* a, const std::string& deviceA, const std::string& portA,
                                    CCompBase* b, const std::string& deviceB, const std::string& portB) {
    std::vector<CCompBase*> links;
    GetLinks(a, b, links);
    for (CCompBase* c : links) {
        // The cast relies on GetLinks adding only CLinkLine objects; a change there to collect
        // other classes would break it. A null a or b gives an empty list and so nullptr.
        auto* l = static_cast<CLinkLine*>(c);
        const std::string d0 = l->GetDevName(0), p0 = l->GetPortName(0), d1 = l->GetDevName(1),
                          p1 = l->GetPortName(1);
        // Device and port are compared as a unit at each end, in both orientations, because
        // GetLinks ignores direction. This tells apart parallel links between the same two
        // components.
        if ((d0 == deviceA && p0 == portA && d1 == deviceB && p1 == portB) ||
            (d0 == deviceB && p0 == portB && d1 == deviceA && p1 == portA))
            return l;
    }
    return nullptr;
}

CLinkLine* CMapCompFinder::FindClusterLink(CCompLinkObj* from, CCompLinkObj* to, int direction) {
    if (!from || !to)
        return nullptr;
    const std::string a = from->GetObjName(), b = to->GetObjName();
    return First<CLinkLine>(m_map, false, 0, Code(CompType::LinkLine), [&](const CLinkLine& l) {
        // Only links of type 2 with exactly this direction value qualify.
        if (l.GetLinkType() != 2 || l.GetDirection() != direction)
            return false;
        const std::string d0 = l.GetDevName(0), d1 = l.GetDevName(1);
        // The names may be swapped only when direction is -1; for other values, from must be end 0
        // and to end 1.
        return (d0 == a && d1 == b) || (direction == -1 && d0 == b && d1 == a);
    });
}

// Collects the live link lines between a and b in either orientation. out is emptied before the
// null check, so a null argument leaves no old entries behind.
int CMapCompFinder::GetLinks(CCompBase* a, CCompBase* b, std::vector<CCompBase*>& out) const {
    out.clear();
    if (!a || !b)
        return 0;
    for (CCompBase* c : StoreOf(*m_map).List()) {
        auto* l = dynamic_cast<CLinkLine*>(c);
        if (l && !l->IsDeleted() && l->GetType() == Code(CompType::LinkLine) &&
            Ends(*l, a->GetObjectID(), b->GetObjectID(), false))
            out.push_back(l);
    }
    return static_cast<int>(out.size());
}

// Gives the names under which FindDevice looks devices up. The type is compared exactly, so -1
// does not mean all types as it does in GetCompBaseByType, and equal names are not merged.
void CMapCompFinder::GetDeviceNamesByType(int16_t type, std::vector<std::string>& out) const {
    out.clear();
    for (CCompBase* c : StoreOf(*m_map).List())
        if (auto* d = dynamic_cast<CCompDevice*>(c); d && !d->IsDeleted() && d->GetType() == type)
            out.push_back(d->GetDevNmgrID());
}
