#include "networkmodel/graph/graph.h"

#include <algorithm>

std::unique_ptr<IGraph> IGraph::CreateInstance(int nodeCount, int source, int target, std::list<int> avoid,
                                               std::list<int> waypoints) {
    return std::make_unique<CGraph>(nodeCount, source, target, avoid, waypoints);
}

CGraph::CGraph(int nodeCount, int source, int target, const std::list<int>& avoid,
               const std::list<int>& waypoints)
    : m_nodes(static_cast<std::size_t>(std::max(nodeCount, 0))), m_source(source), m_target(target) {
    for (std::size_t i = 0; i < m_nodes.size(); ++i)
        m_nodes[i].index = static_cast<int>(i);
    for (int n : avoid)
        if (ValidNode(n))
            m_avoid.push_back(n);
    for (int n : waypoints)
        if (ValidNode(n))
            m_waypoints.push_back(n);
}

CGraph::~CGraph() = default;

void CGraph::AddEdge(int from, int to, double weight, int value) {
    if (!(weight >= 0) || !ValidNode(from) || !ValidNode(to))
        return;
    GraphEdge e;
    e.from = from;
    e.to = to;
    e.weight = weight;
    e.value = value;
    e.nextOut = m_nodes[static_cast<std::size_t>(from)].firstOut;
    e.nextIn = m_nodes[static_cast<std::size_t>(to)].firstIn;
    const int index = static_cast<int>(m_edges.size());
    m_edges.push_back(e);
    m_nodes[static_cast<std::size_t>(from)].firstOut = index;
    m_nodes[static_cast<std::size_t>(to)].firstIn = index;
}

void CGraph::Dump(std::FILE* out) {
    std::fprintf(out, "%d,%d,%d\n", m_source, m_target, static_cast<int>(m_nodes.size()));
    for (const GraphNode& node : m_nodes)
        for (int e = node.firstOut; e != -1; e = m_edges[static_cast<std::size_t>(e)].nextOut)
            std::fprintf(out, "%d,%d,%e\n", node.index, m_edges[static_cast<std::size_t>(e)].to,
                         m_edges[static_cast<std::size_t>(e)].weight);
}

// A depth-first walk over out-edges from the source with a stack of edges. An edge's interval covers
// the DFS numbers reachable through it; an edge whose interval starts at or after its from node's
// number cannot get back above it, so the from node is a cut point (counted once per such edge).
void CGraph::FindCutPoints() {
    if (!ValidNode(m_source))
        return;
    auto node = [this](int i) -> GraphNode& { return m_nodes[static_cast<std::size_t>(i)]; };
    auto edge = [this](int i) -> GraphEdge& { return m_edges[static_cast<std::size_t>(i)]; };

    GraphNode& source = node(m_source);
    if (source.firstOut == -1)
        return;
    int counter = 0;
    int cuts = 0;
    std::vector<int> stack;
    source.dfsNumber = counter++;
    edge(source.firstOut).low = edge(source.firstOut).high = 0;
    stack.push_back(source.firstOut);

    while (!stack.empty()) {
        const int top = stack.back();
        GraphEdge& e = edge(top);
        GraphNode& v = node(e.to);
        const GraphNode& from = node(e.from);
        bool finishing = true;
        if (v.dfsNumber == -1) {
            v.dfsNumber = counter++;
            e.low = e.high = v.dfsNumber;
            if (v.firstOut != -1) {
                stack.push_back(v.firstOut);
                finishing = false;
            }
        } else if (v.dfsNumber > from.dfsNumber) {
            // A node numbered below from: take the interval of the earlier sibling edge that reached it.
            for (int f = from.firstOut; f != -1 && f != top; f = edge(f).nextOut) {
                const GraphEdge& sibling = edge(f);
                if (sibling.low >= from.dfsNumber && sibling.low <= v.dfsNumber &&
                    v.dfsNumber <= sibling.high) {
                    e.low = sibling.low;
                    e.high = sibling.high;
                    break;
                }
            }
        }
        if (!finishing)
            continue;
        while (!stack.empty()) {
            const int done = stack.back();
            stack.pop_back();
            GraphEdge& d = edge(done);
            GraphNode& u = node(d.from);
            if (d.low == u.dfsNumber)
                d.low = node(d.to).dfsNumber;
            if (!stack.empty()) {
                GraphEdge& p = edge(stack.back());
                p.low = std::min(p.low, d.low);
                p.high = std::max(p.high, d.high);
            }
            if (d.low >= u.dfsNumber) {
                u.cutPoint = true;
                ++cuts;
            }
            if (d.nextOut != -1) {
                stack.push_back(d.nextOut);
                break;
            }
        }
    }
    std::printf("cnt:%d Cut Point Number:%d\n", counter, cuts);
}
