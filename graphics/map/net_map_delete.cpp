// Deleting: the cascade that takes a deleted component's dependants with it (reporting each, so that the
// delete command can restore them), the bulk deletions through delete commands, and the deletion of
// analysis paths. Components are never removed from the list here; deleting sets their deleted flag.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_link_obj.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/cmd_observer.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/net_map_helper.h"
#include "graphics/map/page_edit_calls.h"
#include "platform/ui/wnd/scroll_view.h"

#include <set>
#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

// A bit in a device's state, set once an observer has accepted the device as a neighbour. State
// 0x03 becomes 0x83, and a device that has the bit is not reported again.
constexpr int kExtendedNeighbourMark = 0x80;

// One cascade run: the lists it appends to and the area to repaint.
class Cascade {
public:
    // The lists belong to the caller and are held by reference, so nested runs append to the same
    // two lists. They must outlive the cascade.
    Cascade(CNetMap& map, vexa::ui::CWnd* wnd, std::vector<CCompBase*>& deleted,
            std::vector<CCompDevice*>& affected)
        : m_map(map), m_wnd(wnd), m_repaints(dynamic_cast<vexa::ui::CScrollView*>(wnd) != nullptr),
          m_deleted(deleted), m_affected(affected) {}

    // Reports and flags one component, without looking at its dependants. A component that may
    // have some needs Run first. Nothing here tests whether it is already deleted, so callers do
    // that to keep it from being listed twice.
    void Mark(CCompBase* comp) {
        m_deleted.push_back(comp);
        comp->SetDeleted(1);
        comp->SetSelected(0);
        AddArea(comp);
    }
    // Only a scroll view is repainted: without one, no extent is measured.
    void AddArea(CCompBase* comp) {
        if (m_repaints)
            m_area |= comp->GetRealRect(m_map.GetActiveZoom());
    }
    void Repaint() { NetMapHelper::InvalidateInView(m_wnd, m_area); }
    // Enters CompDeleted again, which builds a cascade of its own on the same lists, with its own
    // repaint area. The observer is not passed on, so neighbours found in a nested run are listed
    // but do not get the extended neighbour mark.
    void Run(CCompBase* comp) { m_map.CompDeleted(comp, m_wnd, m_deleted, m_affected, nullptr); }

    // The labels (live) with the device and port names of the link's ends that hang on the link: those of
    // the first end named, then those of the second (when two ends are named).
    void DeletePortLabels(CCompLink* link, int end) { DeletePortLabels(link, &end, 1); }
    void DeletePortLabels(CCompLink* link, const int* ends, int count) {
        // The link's labels are looked up once for its ends.
        std::vector<CCompLabel*> labels;
        // Collected into a local list, since the loop below changes the labels' state while
        // walking them.
        m_map.GetCompRelation()->GetLabelByParentComp(link, labels, false);
        const uint32_t id = link->GetObjectID();
        for (int i = 0; i < count; ++i) {
            const std::string& device = link->GetDevNameRef(ends[i]);
            const std::string& port = link->GetPortNameRef(ends[i]);
            CRect area;
            for (CCompLabel* label : labels) {
                // Device name, port name and parent id must all agree, because the link's other
                // labels share the same parent. A label taken for the first end fails the deleted
                // test for the second, so it is listed once even if both ends carry the same
                // names.
                if (label->IsDeleted() || label->GetDeviceName() != device || label->GetPortName() != port ||
                    static_cast<uint32_t>(label->GetParentCompID()) != id)
                    continue;
                // Done by hand instead of through Mark, so that the extent goes into this end's
                // own area, which is repainted at once, and not into the area of the whole run.
                m_deleted.push_back(label);
                label->SetDeleted(1);
                label->SetSelected(0);
                if (m_repaints)
                    area |= label->GetRealRect(m_map.GetActiveZoom());
            }
            NetMapHelper::InvalidateInView(m_wnd, area);
        }
    }

    // Cascade and mark every live label hanging on the component in the relation index.
    void TakeLabelsOf(CCompBase* comp) {
        std::vector<CCompBase*> labels;
        m_map.GetCompRelation()->GetLabelByParentComp(comp, labels, false);
        for (CCompBase* label : labels) {
            if (label->IsDeleted())
                continue;
            // The label's dependants are taken before the label itself, so they precede it in the
            // deleted list.
            Run(label);
            Mark(label);
        }
    }
    // The live labels whose parent id is the component's.
    void MarkLabelsById(CCompBase* comp) {
        // Searches the whole page by parent id instead of asking the relation index, so its cost
        // grows with the number of components on the page.
        for (CCompBase* c : m_map.GetComponentList())
            if (c->GetType() == Code(CompType::Label) && !c->IsDeleted())
                if (auto* label = dynamic_cast<CCompLabel*>(c);
                    label && static_cast<uint32_t>(label->GetParentCompID()) == comp->GetObjectID())
                    Mark(label);
    }

    void DeviceDeleted(CCompDevice* device, ICmdObserver* observer);
    void ClusterDeleted(CCompLinkObj* cluster);
    void SiteDeleted(CCompBase* site);

private:
    void BusOfDeviceDeleted(CCompBus* bus, CCompDevice* device);
    void LinkOfDeviceDeleted(CCompLink* link, CCompDevice* device, ICmdObserver* observer);

    CNetMap& m_map;
    vexa::ui::CWnd* m_wnd;
    bool m_repaints;
    std::vector<CCompBase*>& m_deleted;
    std::vector<CCompDevice*>& m_affected;
    CRect m_area;
};

// Takes what hangs on the device, but not the device itself, which the caller marks. Labels and
// illustrative links are matched by name, links by object id.
void Cascade::DeviceDeleted(CCompDevice* device, ICmdObserver* observer) {
    // A device without this id gets no cascade at all: its links and labels stay as they are.
    const std::string name = device->GetDevNmgrID();
    if (name.empty())
        return;
    if (auto* sw = device->GetType() == CCompSwitch::kType ? dynamic_cast<CCompSwitch*>(device) : nullptr) {
        for (CCompSwitchPort* port : sw->GetPorts()) {
            if (port->IsDeleted())
                continue;
            // Each port is cascaded before it is flagged, so the labels that go with it come first
            // in the deleted list.
            Run(port);
            m_deleted.push_back(port);
            port->SetSelected(0);
            port->SetDeleted(1);
        }
    }
    const uint32_t id = device->GetObjectID();
    // Whatever the walk over the page could take: the device's labels and links from the relation index,
    // and every bus, illustrative link and note box. Visited in list order, each tested as the walk would.
    std::vector<CCompBase*> candidates;
    m_map.GetCompRelation()->GetLabelByParentComp(device, candidates, true);
    m_map.GetCompRelation()->GetLinksAttachedTo(device, candidates);
    ComponentStore& store = m_map.GetStore();
    for (ComponentStore::Kind kind :
         {ComponentStore::Kind::Bus, ComponentStore::Kind::Illustrative, ComponentStore::Kind::NoteBox}) {
        // These kinds are taken whole from the page, related to the device or not. The loop below
        // decides what applies to each.
        const std::vector<CCompBase*>& rare = store.OfKind(kind);
        candidates.insert(candidates.end(), rare.begin(), rare.end());
    }
    // The candidates come from several sources one after another. Sorting restores page order,
    // which also fixes the order in which the dependants are reported.
    store.SortByOrder(candidates);
    for (CCompBase* comp : candidates) {
        // An earlier step may have taken this one already: deleting a hosted bus, for example,
        // also deletes the links glued to it. Testing the flag at this point, and not while
        // gathering, keeps it from being listed twice.
        if (comp->IsDeleted())
            continue;
        const int16_t type = comp->GetType();
        if (type == Code(CompType::Label)) {
            auto* label = dynamic_cast<CCompLabel*>(comp);
            // The name alone is not enough, since a label naming this device may hang on another
            // component, such as a port label on a link.
            if (label && label->GetDeviceName() == name &&
                static_cast<uint32_t>(label->GetParentCompID()) == id)
                Mark(label);
        } else if (type == Code(CompType::Bus)) {
            if (auto* bus = dynamic_cast<CCompBus*>(comp))
                BusOfDeviceDeleted(bus, device);
        } else if (IsLinkLineOrFlash(comp->GetType())) {
            auto* link = dynamic_cast<CCompLink*>(comp);
            if (link && (link->GetLinkCompID(0) == id || link->GetLinkCompID(1) == id))
                LinkOfDeviceDeleted(link, device, observer);
        } else if (type == Code(CompType::IllustLink)) {
            auto* link = dynamic_cast<CCompLink*>(comp);
            if (link && (link->GetDevName(0) == name || link->GetDevName(1) == name))
                Mark(link);
        } else if (type == Code(CompType::NoteBox)) {
            // A note box is not deleted with the device. Its extent is only added to the area to
            // repaint.
            AddArea(comp);
        }
    }
    Repaint();
}

// Three outcomes: a bus hosted by the device goes with it, together with the components glued to
// it; a bus that reports no glued devices goes with its labels; any other bus stays and just has
// this device's glue point reset.
void Cascade::BusOfDeviceDeleted(CCompBus* bus, CCompDevice* device) {
    const uint32_t id = device->GetObjectID();
    // The parent may be known by pointer or by id, and either is enough.
    const bool hosted = bus->GetParentComp() == device || static_cast<uint32_t>(bus->GetParentCompID()) == id;
    if (hosted) {
        Mark(bus);
        for (int line = 0; line < bus->GetGluePointNumber(); ++line) {
            // Looked up without deleted components, so one that this cascade has already taken is
            // passed over.
            CCompBase* glued = m_map.FindComponentByID(bus->GetLinkCompID(line), false);
            if (!glued)
                continue;
            Run(glued);
            Mark(glued);
        }
        TakeLabelsOf(bus);
        return;
    }
    std::vector<std::string> names;
    std::vector<int> types;
    bus->GetGlueDevices(names, types);
    if (names.empty()) {
        Mark(bus);
        TakeLabelsOf(bus);
    } else if (const int line = bus->GetIndex(id); line != -1) {
        bus->ResetGluePoint(line, m_map.GetActiveZoom());
    }
}

// Takes the link with the port labels of both ends, then reports the device at the far end if the
// loss of the link concerns it.
void Cascade::LinkOfDeviceDeleted(CCompLink* link, CCompDevice* device, ICmdObserver* observer) {
    Mark(link);
    DeletePortLabels(link, 0);
    DeletePortLabels(link, 1);
    // Neighbours are not reported on a layer 2 page. The link and its labels are already gone by
    // then.
    if (m_map.GetNetMapType() == Code(PageType::Layer2))
        return;
    // For device 12 and a link from 12 to 30, end 0 is the device itself, so end 1 is looked up
    // and gives 30. For a link from 30 to 12 it is end 0.
    const int other = link->GetLinkCompID(0) == device->GetObjectID() ? 1 : 0;
    CCompBase* at = m_map.FindComponentByID(link->GetLinkCompID(other), false);
    auto* neighbour = IsBaseType(at, BaseType::Device) ? dynamic_cast<CCompDevice*>(at) : nullptr;
    if (!neighbour || !IsNeighbourReporter(neighbour->GetType()) ||
        (neighbour->GetState() & kExtendedNeighbourMark))
        return;
    // Listed whether or not an observer is there, but marked only if the observer accepts it. An
    // unmarked neighbour joined by two links is therefore listed twice.
    m_affected.push_back(neighbour);
    if (observer && observer->AcceptDevice(neighbour))
        neighbour->SetState(neighbour->GetState() | kExtendedNeighbourMark);
}

// Walks the whole page list. As with a device, an empty name ends it before anything is taken, and
// the cluster itself is left for the caller to mark.
void Cascade::ClusterDeleted(CCompLinkObj* cluster) {
    const std::string name = cluster->GetObjName();
    if (name.empty())
        return;
    const uint32_t id = cluster->GetObjectID();
    for (CCompBase* comp : m_map.GetComponentList()) {
        if (comp->IsDeleted())
            continue;
        if (auto* label =
                comp->GetType() == Code(CompType::Label) ? dynamic_cast<CCompLabel*>(comp) : nullptr) {
            const auto parent = static_cast<uint32_t>(label->GetParentCompID());
            // A label with the cluster's name counts if it hangs on the cluster or has no parent
            // (id 0). For cluster 8, labels with parent 0 or 8 go, and one with parent 15 stays.
            if (label->GetDeviceName() == name && (parent == 0 || parent == id))
                Mark(label);
        } else if (auto* link =
                       IsLinkLineOrFlash(comp->GetType()) ? dynamic_cast<CCompLink*>(comp) : nullptr) {
            // The port labels taken are those of the end opposite the cluster: end 1 when the
            // cluster is at end 0, and the reverse below.
            if (link->GetLinkCompID(0) == id) {
                Mark(link);
                DeletePortLabels(link, 1);
            } else if (link->GetLinkCompID(1) == id) {
                Mark(link);
                DeletePortLabels(link, 0);
            }
        }
    }
    Repaint();
}

void Cascade::SiteDeleted(CCompBase* site) {
    // A set holds each link once, even if the index names it for both of its ends, so no link is
    // reported twice.
    std::set<CCompBase*> links;
    m_map.GetCompRelation()->GetLinkLineByDevice(site, links, false);
    for (CCompBase* link : links) {
        std::vector<CCompBase*> labels;
        m_map.GetCompRelation()->GetLabelByParentComp(link, labels, false);
        for (CCompBase* label : labels)
            if (!label->IsDeleted())
                Mark(label);
        // Marked after its labels, which therefore come before it in the deleted list.
        Mark(link);
    }
    Repaint();
}

} // namespace

// Takes the dependants of a component by its base type. The component itself is neither flagged
// nor listed here: the caller does that, as Run followed by Mark shows. Both lists are appended
// to, not cleared, so one pair can collect several deletions.
void CNetMap::CompDeleted(CCompBase* comp, vexa::ui::CWnd* wnd, std::vector<CCompBase*>& deleted,
                          std::vector<CCompDevice*>& affected, ICmdObserver* observer) {
    NoteChange();
    if (!comp)
        return;
    Cascade cascade(*this, wnd, deleted, affected);
    const int16_t base = comp->GetBaseType();
    const int16_t type = comp->GetType();
    if (base == Code(BaseType::Device)) {
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            cascade.DeviceDeleted(device, observer);
    } else if (base == Code(BaseType::Text)) {
        const uint32_t id = comp->GetObjectID();
        // For a text, just the plain link lines attached to it by object id are taken. Labels and
        // other link types are not looked at.
        for (CCompBase* c : m_components)
            if (auto* link = c->GetType() == Code(CompType::LinkLine) && !c->IsDeleted()
                                 ? dynamic_cast<CCompLink*>(c)
                                 : nullptr)
                if (link->GetLinkCompID(0) == id || link->GetLinkCompID(1) == id)
                    cascade.Mark(link);
        cascade.Repaint();
    } else if (CodeIn(base, BaseType::PathIcon, BaseType::Probe, BaseType::Application, BaseType::Propagation,
                      BaseType::Mp2mp, BaseType::Bus)) {
        cascade.MarkLabelsById(comp);
    } else if (base == Code(BaseType::Link)) {
        if (auto* link = dynamic_cast<CCompLink*>(comp)) {
            // Both ends go in one call so that the link's labels are looked up once.
            static constexpr int kBothEnds[2] = {0, 1};
            cascade.DeletePortLabels(link, kBothEnds, 2);
        }
    } else if (type == Code(CompType::Cluster)) {
        if (auto* cluster = dynamic_cast<CCompLinkObj*>(comp))
            cascade.ClusterDeleted(cluster);
    } else if (base == Code(BaseType::LinkObject) && type == Code(CompType::Site)) {
        cascade.SiteDeleted(comp);
    }
}

void CNetMap::DeleteWithCommand(CCompBase* comp, CXCmdMultiple* group) {
    page_edit::DeleteWithCommand(*this, comp, group);
}

// Zero or a negative number means no restriction: base type 0 with type 7 takes each live
// component of type 7, whatever its base. The count leaves out those already deleted when the walk
// reaches them, for instance as dependants of an earlier one.
int CNetMap::ClearComp(int baseType, int type, CXCmdMultiple* group) {
    int count = 0;
    auto wanted = [&](CCompBase* comp, int16_t compBase, int16_t compType) {
        return comp && (baseType <= 0 || compBase == baseType) && (type <= 0 || compType == type);
    };
    auto visit = [&](CCompBase* comp) {
        if (comp->IsDeleted())
            return;
        DeleteWithCommand(comp, group);
        ++count;
    };
    // A copy: deleting through commands must not change what the walk visits.
    const std::vector<CCompBase*> comps = GetComponentArray();
    // The array may hold null entries. Their types are passed as 0, and the first test in wanted
    // turns them down.
    for (CCompBase* comp : comps)
        if (wanted(comp, comp ? comp->GetBaseType() : 0, comp ? comp->GetType() : 0))
            visit(comp);
    if (count)
        SetModified(true);
    return count;
}

int CNetMap::ClearLinkLines(int linkType, CXCmdMultiple* group) {
    // A copy: the walk must not see the page's list of them gathered again.
    const std::vector<CCompBase*> candidates = GetLinkLines(linkType);
    int count = 0;
    // As a walk over the page would meet them: a link deleted meanwhile is passed over.
    for (CCompBase* link : candidates) {
        if (link->IsDeleted())
            continue;
        DeleteWithCommand(link, group);
        ++count;
    }
    // The page is marked once after the walk, and not at all when no link was live.
    if (count)
        SetModified(true);
    return count;
}

// Sets the flag directly, without a delete command and without marking the page modified, in
// contrast to DeletePathBezierByGuid. Both the object and the path type must match.
void CNetMap::DeletePathBezier(OVGuid2 objectId, int pathType) {
    for (CCompBase* comp : m_components)
        if (comp->GetType() == Code(CompType::PathOverlay) && !comp->IsDeleted())
            if (auto* path = dynamic_cast<CPathLinkBezier*>(comp);
                path && path->GetPathType() == pathType && path->GetObjectGuid() == objectId)
                path->SetDeleted(1);
}

// Matches on the result's guid, so the paths of one result go together whatever their object or
// type, each through a delete command in the given group.
void CNetMap::DeletePathBezierByGuid(OVGuid2 resultId, CXCmdMultiple* group) {
    bool any = false;
    for (CCompBase* comp : m_components)
        if (comp->GetType() == Code(CompType::PathOverlay) && !comp->IsDeleted())
            if (auto* path = dynamic_cast<CPathLinkBezier*>(comp);
                path && path->GetResultGuid() == resultId) {
                DeleteWithCommand(path, group);
                any = true;
            }
    if (any)
        SetModified(true);
}
