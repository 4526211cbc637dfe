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
//
// The walk reads each node's out-edges in list order (newest first) from one array, and the numbers,
// intervals and cut marks from arrays of their own, which it writes back at the end: on a large graph
// the linked lists and wide records would send nearly every step to another part of memory.
void CGraph::FindCutPoints() {
    if (!ValidNode(m_source) || m_nodes[static_cast<std::size_t>(m_source)].firstOut == -1)
        return;
    const std::size_t nodeCount = m_nodes.size();
    // Out-edges by from node: row u holds positions first[u] .. first[u + 1] - 1, newest edge first.
    std::vector<int> first(nodeCount + 1, 0);
    for (const GraphEdge& e : m_edges)
        ++first[static_cast<std::size_t>(e.from) + 1];
    for (std::size_t u = 0; u < nodeCount; ++u)
        first[u + 1] += first[u];
    std::vector<int> edgeAt(m_edges.size()), toAt(m_edges.size()), fromAt(m_edges.size());
    {
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (std::size_t i = m_edges.size(); i-- > 0;) {
            const GraphEdge& e = m_edges[i];
            const int p = fill[static_cast<std::size_t>(e.from)]++;
            edgeAt[static_cast<std::size_t>(p)] = static_cast<int>(i);
            toAt[static_cast<std::size_t>(p)] = e.to;
            fromAt[static_cast<std::size_t>(p)] = e.from;
        }
    }
    std::vector<int> low(m_edges.size()), high(m_edges.size());
    for (std::size_t p = 0; p < m_edges.size(); ++p) {
        low[p] = m_edges[static_cast<std::size_t>(edgeAt[p])].low;
        high[p] = m_edges[static_cast<std::size_t>(edgeAt[p])].high;
    }
    std::vector<int> number(nodeCount);
    std::vector<char> cut(nodeCount);
    for (std::size_t u = 0; u < nodeCount; ++u) {
        number[u] = m_nodes[u].dfsNumber;
        cut[u] = m_nodes[u].cutPoint;
    }
    auto at = [](std::vector<int>& v, int i) -> int& { return v[static_cast<std::size_t>(i)]; };
    auto hasOut = [&](int u) {
        return first[static_cast<std::size_t>(u)] != first[static_cast<std::size_t>(u) + 1];
    };

    int counter = 0;
    int cuts = 0;
    std::vector<int> stack; // positions of edges
    at(number, m_source) = counter++;
    const int sourceFirst = at(first, m_source);
    at(low, sourceFirst) = at(high, sourceFirst) = 0;
    stack.push_back(sourceFirst);

    while (!stack.empty()) {
        const int top = stack.back();
        const int v = at(toAt, top);
        const int from = at(fromAt, top);
        bool finishing = true;
        if (at(number, v) == -1) {
            at(number, v) = counter++;
            at(low, top) = at(high, top) = at(number, v);
            if (hasOut(v)) {
                stack.push_back(at(first, v));
                finishing = false;
            }
        } else if (at(number, v) > at(number, from)) {
            // A node numbered below from: take the interval of the earlier sibling edge that reached it.
            const int fromNumber = at(number, from), vNumber = at(number, v);
            for (int f = at(first, from); f != top; ++f) {
                if (at(low, f) >= fromNumber && at(low, f) <= vNumber && vNumber <= at(high, f)) {
                    at(low, top) = at(low, f);
                    at(high, top) = at(high, f);
                    break;
                }
            }
        }
        if (!finishing)
            continue;
        while (!stack.empty()) {
            const int done = stack.back();
            stack.pop_back();
            const int u = at(fromAt, done);
            if (at(low, done) == at(number, u))
                at(low, done) = at(number, at(toAt, done));
            if (!stack.empty()) {
                const int p = stack.back();
                at(low, p) = std::min(at(low, p), at(low, done));
                at(high, p) = std::max(at(high, p), at(high, done));
            }
            if (at(low, done) >= at(number, u)) {
                cut[static_cast<std::size_t>(u)] = 1;
                ++cuts;
            }
            if (done + 1 != at(first, u + 1)) {
                stack.push_back(done + 1);
                break;
            }
        }
    }
    for (std::size_t p = 0; p < m_edges.size(); ++p) {
        GraphEdge& e = m_edges[static_cast<std::size_t>(edgeAt[p])];
        e.low = low[p];
        e.high = high[p];
    }
    for (std::size_t u = 0; u < nodeCount; ++u) {
        m_nodes[u].dfsNumber = number[u];
        m_nodes[u].cutPoint = cut[u] != 0;
    }
    std::printf("cnt:%d Cut Point Number:%d\n", counter, cuts);
}
