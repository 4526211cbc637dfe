/*
 * Builds the adjacency lists; a vertex's number is its index in m_vertices.
 */
#include "guitoolkit/graphpath/topology_graph.h"

#include <algorithm>

namespace nsGraphPath {

int TopologyGraph::AddVertex(const std::string& name) {
    m_vertices.push_back(TopologyVertex{name, {}});
    return int(m_vertices.size()) - 1;
}

void TopologyGraph::AddEdge(int from, int to, int weight) {
    // A negative end drops the edge uncounted, so m_edgeCount matches the edges stored.
    if (from < 0 || to < 0)
        return;
    size_t needed = size_t(std::max(from, to)) + 1;
    if (m_vertices.size() < needed)
        m_vertices.resize(needed);
    m_vertices[size_t(from)].edges.push_back(TopologyEdge{to, weight, {}});
    ++m_edgeCount;
}

} // namespace nsGraphPath
