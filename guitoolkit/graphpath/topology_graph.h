#pragma once
// The adjacency-list graph the path search is given: vertices numbered in the order they are added, each with
// its name; directed edges with an integer weight and a text the search leaves empty.

#include <string>
#include <vector>

namespace nsGraphPath {

struct TopologyEdge {
    int target = 0;
    int weight = 1;
    std::string text;
};

struct TopologyVertex {
    std::string name;
    std::vector<TopologyEdge> edges; // out-edges in the order they were added
};

class TopologyGraph {
public:
    // Answers the new vertex's number.
    int AddVertex(const std::string& name);
    // An end beyond the vertex list extends the list with unnamed vertices.
    void AddEdge(int from, int to, int weight);

    const std::vector<TopologyVertex>& Vertices() const { return m_vertices; }
    size_t VertexCount() const { return m_vertices.size(); }
    size_t EdgeCount() const { return m_edgeCount; }

private:
    std::vector<TopologyVertex> m_vertices;
    size_t m_edgeCount = 0;
};

} // namespace nsGraphPath
