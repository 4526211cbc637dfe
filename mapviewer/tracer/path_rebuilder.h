#pragma once
// Rebuilds the stored path a path link draws when the link carries none: identifier, end points, type and
// completion from the link's fields, hops from what is drawn. A layer-3 path takes its hops from the
// link's sub paths of devices and the link lines between them; a layer-2 path (type 7) walks the link's
// devices, switches and ports, merging two ports of one switch into one hop, and then lets the hop before
// a WAN cloud jump over it in its layer-2 hop list. Missing components, lines or addresses leave fields
// empty; nothing is reported. Components, lines and devices are looked up through the page's component
// finder; a null finder finds nothing. The builder keeps no state.

#include "networkmodel/path/routing_path.h"

#include <vector>

class CCompBase;
class CCompDevice;
class CLinkBezier;
class CLinkLine;
class CMapCompFinder;
class CPathLinkBezier;

// One device of a layer-2 path with the link lines drawn to its neighbours on the path.
struct L2PathNode {
    CCompBase* pComp = nullptr;    // a device, switch or switch port of the page
    CLinkLine* pInLink = nullptr;  // from the previous node's component; null when none is drawn
    int nInEnd = 0;                // the end of pInLink this component sits at
    CLinkLine* pOutLink = nullptr; // to the next node's component; null when none is drawn
    int nOutEnd = 0;               // the end of pOutLink this component sits at
};

class PathRebuilder {
public:
    // A new path (the caller owns it) for a path link of type 62; null for anything else.
    static RoutingPath* BuildPathFromLink(CMapCompFinder* finder, CLinkBezier* link);

    // Hops of the link's sub paths in order; the first sub path's first device starts the path.
    static void BuildSubPathHops(RoutingPath& path, CMapCompFinder* finder, CPathLinkBezier* link);
    // One hop per pair of consecutive devices, with interface and next-hop address from the line
    // between them (or from the next device's name when that is a host address).
    static RoutingHopList BuildHopsFromDevices(CMapCompFinder* finder,
                                               const std::vector<CCompDevice*>& devices);
    static std::vector<L2PathNode> CollectL2PathNodes(CMapCompFinder* finder, CPathLinkBezier* link);
    static void BuildL2Hops(CMapCompFinder* finder, CPathLinkBezier* link, RoutingPath& path);
    // Lets the hop before each WAN cloud of the list take the cloud's next device and removes the cloud's
    // hops from the list (the path's own hop collection keeps them).
    static void BypassWanClouds(RoutingHopList& l2Hops, CMapCompFinder* finder);

    // The hop device type of a component: 1021 without a symbol, else the catalog's type of its symbol.
    static int HopDeviceType(CCompBase* comp);
};
