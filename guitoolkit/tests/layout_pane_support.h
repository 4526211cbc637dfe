#pragma once
// Small pane topologies: nodes in a list, links listed on both of their nodes.

#include "guitoolkit/layout/map_position_algorithm.h"

#include <string>

namespace layout_test {

inline MapPA_NodePos AddPaneNode(MapPA_NodeList& nodes, const std::string& name, uint8_t kind) {
    MapPA_Node n;
    n.name = name;
    n.kind = kind;
    nodes.push_back(n);
    return std::prev(nodes.end());
}

// One interface on a toward b.
inline void AddInterface(MapPA_NodePos a, MapPA_NodePos b, const std::string& name,
                         const std::string& address) {
    a->interfaces.push_back(MapPA_NodeInterface{name, address, b});
}

inline void LinkBothWays(MapPA_NodePos a, MapPA_NodePos b) {
    AddInterface(a, b, "to-" + b->name, "10.0.0.1/24");
    AddInterface(b, a, "to-" + a->name, "10.0.0.2/24");
}

} // namespace layout_test

// Reaches the pane geometry of the engine.
struct MapPositionAlgorithmAccess {
    static double InsertMultiPartNeighbour(CMapPositionAlgorithm& engine, MapPA_NodePos centre,
                                           MapPA_NodePos hub, double radius, double angle, double part) {
        return engine.InsertMultiPartNeighbour(centre, hub, radius, angle, part);
    }
};
