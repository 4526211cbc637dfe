/*
 * Turns a drawn path link into a new RoutingPath whose hops are read off the drawing.
 * BuildPathFromLink copies the link's own fields and then branches on the type: a layer-2 path
 * goes through CollectL2PathNodes and BuildL2Hops, anything else through BuildSubPathHops and
 * BuildHopsFromDevices. The layer-2 branch stores a finished hop twice, in l2Hops and through
 * addHop; BypassWanClouds then edits l2Hops only and needs the complete list, so it runs last.
 * Helpers such as DeviceNameOf and LineBetween turn missing components into empty names and null
 * pointers, which lets the builders go on without error handling.
 */
#include "mapviewer/tracer/path_rebuilder.h"

#include "core/catalog/device_factory.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_symbol_base.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/link_line.h"
#include "graphics/link/path_link_bezier.h"
#include "graphics/map/map_comp_finder.h"

#include <algorithm>
#include <set>

namespace {

// A null component, one without the device interface and one whose name pointer is null all give
// "", because building a std::string from a null pointer is undefined.
std::string DeviceNameOf(CCompBase* comp) {
    auto* device = dynamic_cast<IGraphicDevice*>(comp);
    const char* name = device ? device->GetDeviceName() : nullptr;
    return name ? name : "";
}

// A port address as drawn may carry a mask length ("10.0.0.1/24"); the address is what counts.
IpAddress ParseAddress(std::string text) {
    const std::size_t slash = text.find('/');
    if (slash != std::string::npos)
        text.resize(slash);
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return IpAddress(text);
}

CLinkLine* LineBetween(CMapCompFinder* finder, CCompBase* a, CCompBase* b) {
    auto* da = dynamic_cast<CCompDevice*>(a);
    auto* db = dynamic_cast<CCompDevice*>(b);
    return finder && da && db ? finder->FindLink(da, db, false, 0) : nullptr;
}

// A component that is not at end 0 is taken to be at end 1, so the line must be non-null and
// really touch comp.
int EndOf(const CLinkLine* line, const CCompBase* comp) {
    return line->GetLinkCompID(0) == comp->GetObjectID() ? 0 : 1;
}

// Null has two meanings that BuildL2Hops keeps apart: the component is not typed as a port, or it
// is typed as one but has another class. The second case makes it drop the hop.
CCompSwitchPort* AsPort(CCompBase* comp) {
    return comp && IsType(comp, CompType::SwitchPort) ? dynamic_cast<CCompSwitchPort*>(comp) : nullptr;
}

// The name a hop gives a node it goes to: a port stands for its switch.
std::string TargetNameOf(CCompBase* comp) {
    if (CCompSwitchPort* port = AsPort(comp))
        return port->GetSwitchName();
    return DeviceNameOf(comp);
}

// The hop device type of a port's switch: its symbol's type when the parent is a switch with a symbol.
int PortSwitchType(CCompSwitchPort* port) {
    CCompBase* parent = port->GetParentComp();
    auto* sw = parent && IsType(parent, CompType::Switch) ? dynamic_cast<CCompSymbolBase*>(parent) : nullptr;
    return sw && sw->GetSymbol() ? PathRebuilder::HopDeviceType(sw) : Code(DevType::Unclassified);
}

// The node is the one the hop leads to and nInEnd is that node's own end, so the address is the
// neighbour's. Without a line the hop's address stays as it was.
void NextHopFromInLink(RoutingHop& hop, const L2PathNode& node) {
    if (node.pInLink)
        hop.nextHopIp = ParseAddress(node.pInLink->GetPortIP(node.nInEnd));
}

} // namespace

int PathRebuilder::HopDeviceType(CCompBase* comp) {
    auto* symbolic = dynamic_cast<CCompSymbolBase*>(comp);
    if (!symbolic || !symbolic->GetSymbol())
        return Code(DevType::Unclassified);
    return OVDeviceFactory::Instance()->GetDeviceTypeBySymbolID(static_cast<int>(symbolic->GetSymbolID()));
}

RoutingPath* PathRebuilder::BuildPathFromLink(CMapCompFinder* finder, CLinkBezier* link) {
    if (!link || !IsType(link, CompType::PathOverlay))
        return nullptr;
    auto* pathLink = dynamic_cast<CPathLinkBezier*>(link);
    if (!pathLink)
        return nullptr;
    auto* path = new RoutingPath(OVGuid2(0));
    path->id = pathLink->GetResultGuid();
    path->setSrcIp(pathLink->GetSource());
    path->setDestIp(pathLink->GetDestination());
    path->type = pathLink->GetPathType();
    path->isPathComplete = pathLink->IsCompleted();
    if (path->type == PATH_TYPE_L2) {
        BuildL2Hops(finder, pathLink, *path);
        BypassWanClouds(path->l2Hops, finder);
    } else {
        BuildSubPathHops(*path, finder, pathLink);
    }
    return path;
}

void PathRebuilder::BuildSubPathHops(RoutingPath& path, CMapCompFinder* finder, CPathLinkBezier* link) {
    std::vector<std::vector<CCompDevice*>> subPaths;
    link->GetSubPathDevice(subPaths);
    if (subPaths.empty())
        return;
    // Fewer than two devices in the first sub path give no hops; the later sub paths are then left
    // out too, and the path keeps no start device.
    const RoutingHopList first = BuildHopsFromDevices(finder, subPaths.front());
    if (first.empty())
        return;
    path.startDevice = first.front().curDevice;
    path.addHops(first);
    for (std::size_t i = 1; i < subPaths.size(); ++i)
        path.addHops(BuildHopsFromDevices(finder, subPaths[i]));
}

RoutingHopList PathRebuilder::BuildHopsFromDevices(CMapCompFinder* finder,
                                                   const std::vector<CCompDevice*>& devices) {
    RoutingHopList hops;
    // Devices A, B, C give the hops A to B and B to C; C gets none of its own. A null entry loses
    // both pairs it belongs to: A, null, C gives no hop at all.
    for (std::size_t i = 1; i < devices.size(); ++i) {
        CCompDevice* previous = devices[i - 1];
        CCompDevice* current = devices[i];
        if (!previous || !current)
            continue;
        RoutingHop hop;
        hop.curDevice = DeviceNameOf(previous);
        hop.type = HopDeviceType(previous);
        hop.nextDevice = DeviceNameOf(current);
        if (CLinkLine* line = LineBetween(finder, previous, current)) {
            // The interface is read at the previous device's end and the next-hop address at the
            // opposite one: with the previous device at end 0, port name 0 and address 1.
            const int end = line->GetDevName(0) == hop.curDevice ? 0 : 1;
            hop.outIntf = line->GetPortName(end);
            hop.nextHopIp = ParseAddress(line->GetPortIP(1 - end));
        } else if (IpAddress::isValidIpAddressForHost(hop.nextDevice)) {
            hop.nextHopIp = ParseAddress(hop.nextDevice);
        }
        hops.push_back(std::move(hop));
    }
    return hops;
}

std::vector<L2PathNode> PathRebuilder::CollectL2PathNodes(CMapCompFinder* finder, CPathLinkBezier* link) {
    std::vector<L2PathNode> nodes;
    if (!finder || !link)
        return nodes;
    for (unsigned i = 0; i < link->GetLinkCompCount(); ++i) {
        CCompBase* comp = finder->FindObject(link->GetLinkCompID(static_cast<int>(i)), false);
        if (comp && IsBaseType(comp, BaseType::Device))
            nodes.push_back(L2PathNode{comp});
    }
    // Neighbours are linked only once the list is complete, so a component skipped above does not
    // separate the devices around it. An end index means something only beside a non-null line;
    // otherwise it stays 0.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        L2PathNode& node = nodes[i];
        if (i > 0 && (node.pInLink = LineBetween(finder, nodes[i - 1].pComp, node.pComp)))
            node.nInEnd = EndOf(node.pInLink, node.pComp);
        if (i + 1 < nodes.size() && (node.pOutLink = LineBetween(finder, node.pComp, nodes[i + 1].pComp)))
            node.nOutEnd = EndOf(node.pOutLink, node.pComp);
    }
    return nodes;
}

void PathRebuilder::BuildL2Hops(CMapCompFinder* finder, CPathLinkBezier* link, RoutingPath& path) {
    const std::vector<L2PathNode> nodes = CollectL2PathNodes(finder, link);
    if (nodes.empty())
        return;
    path.startDevice = DeviceNameOf(nodes.front().pComp);
    const auto finish = [&path](const RoutingHop& hop) {
        path.l2Hops.push_back(hop);
        path.addHop(hop);
    };
    std::size_t i = 0;
    while (i < nodes.size()) {
        const L2PathNode& node = nodes[i];
        const L2PathNode* next = i + 1 < nodes.size() ? &nodes[i + 1] : nullptr;
        RoutingHop hop;
        std::size_t step = 1;
        bool drop = false;
        if (!IsType(node.pComp, CompType::SwitchPort)) {
            hop.curDevice = DeviceNameOf(node.pComp);
            hop.type = HopDeviceType(node.pComp);
            if (next) {
                hop.nextDevice = TargetNameOf(next->pComp);
                NextHopFromInLink(hop, *next);
            }
            if (node.pOutLink)
                hop.outIntf = node.pOutLink->GetPortName(node.nOutEnd);
        } else if (CCompSwitchPort* port = AsPort(node.pComp)) {
            hop.curDevice = port->GetSwitchName();
            hop.type = PortSwitchType(port);
            // The text "NULL" marks a missing incoming line. The merge of two ports below tests
            // for it and puts the port's own name there.
            hop.inIntf = node.pInLink ? node.pInLink->GetPortName(node.nInEnd) : "NULL";
            if (next && IsType(next->pComp, CompType::SwitchPort)) {
                CCompSwitchPort* nextPort = AsPort(next->pComp);
                drop = nextPort == nullptr;
                if (nextPort) {
                    hop.nextDevice = nextPort->GetSwitchName();
                    if (hop.nextDevice == hop.curDevice) {
                        // Both ports on one switch: one hop through the switch.
                        if (hop.inIntf == "NULL")
                            hop.inIntf = port->GetPortName();
                        // The name set above is the hop's own switch and would point the hop at
                        // itself. It is filled again only when a node follows the pair.
                        hop.nextDevice.clear();
                        if (i + 2 < nodes.size()) {
                            const L2PathNode& after = nodes[i + 2];
                            if (IsType(after.pComp, CompType::SwitchPort) && !AsPort(after.pComp)) {
                                drop = true;
                            } else {
                                hop.nextDevice = TargetNameOf(after.pComp);
                                hop.outIntf = nextPort->GetPortName();
                                NextHopFromInLink(hop, after);
                                // The second port is used up by this hop. R1, port a and port b of
                                // SW1, R2 are visited at i = 0, 1 and 3 and give R1 to SW1, SW1 to
                                // R2, and R2 with no next device.
                                step = 2;
                            }
                        }
                    }
                }
            } else if (next) {
                hop.nextDevice = DeviceNameOf(next->pComp);
                NextHopFromInLink(hop, *next);
                hop.outIntf = port->GetPortName();
            }
        } else {
            drop = true;
        }
        if (!drop)
            finish(hop);
        i += step;
    }
}

void PathRebuilder::BypassWanClouds(RoutingHopList& l2Hops, CMapCompFinder* finder) {
    // A cloud can be jumped only with a hop before and after it, and the loop visits just those
    // inner hops. The size test also keeps std::next off the end of an empty list.
    if (!finder || l2Hops.size() < 3)
        return;
    std::set<std::string> clouds;
    auto previous = l2Hops.begin();
    for (auto it = std::next(l2Hops.begin()); std::next(it) != l2Hops.end(); previous = it++) {
        CCompDevice* comp = finder->FindDevice(it->curDevice.c_str(), false);
        if (!comp || !IsType(comp, DevType::WanCloud))
            continue;
        // For A to cloud, cloud to B, and B, the first hop becomes A to B with the cloud's
        // next-hop type and address; its outgoing interface remains A's own.
        previous->nextDevice = it->nextDevice;
        previous->nextHopType = it->nextHopType;
        previous->nextHopIp = it->nextHopIp;
        clouds.insert(it->curDevice);
    }
    // Removal waits until the walk is over, because previous still points at a cloud's hop in the
    // step after it.
    l2Hops.remove_if([&clouds](const RoutingHop& hop) { return clouds.count(hop.curDevice) != 0; });
}
