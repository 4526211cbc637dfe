#pragma once
// The k-shortest-walks engine under GraphPathCalc: a shortest-path tree toward the target, sidetrack arcs
// with their reduced weights, persistent heaps of sidetracks shared along the tree, and enumeration of walks
// through a priority queue of path candidates. All working state lives in one call, so searches may run side
// by side.

#include "guitoolkit/graphpath/topology_graph.h"

#include <vector>

namespace nsGraphPath {

// Up to k walks (the shortest one even for k below 1) from s to t in non-decreasing total weight, each as its
// vertex sequence; the empty walk of s == t counts toward k but is left out. Arcs keep the graph's edge order
// for ties. Nothing for a graph with a negative weight, where the order of walks has no meaning.
std::vector<std::vector<int>> KShortestPaths(const TopologyGraph& graph, int k, int s, int t);

} // namespace nsGraphPath
