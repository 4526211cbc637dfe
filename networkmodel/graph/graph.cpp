#include "networkmodel/graph/graph.h"

#include <algorithm>
#include <utility>

std::unique_ptr<IGraph> IGraph::CreateInstance(int nodeCount, int source, int target, std::list<int> avoid,
                                               std::list<int> waypoints) {
    return std::make_unique<CGraph>(nodeCount, source, target, avoid, waypoints);
}

CGraph::CGraph(int nodeCount, int source, int target, const std::list<int>& avoid,
               const std::list<int>& waypoints)
    : m_nodeCount(std::max(nodeCount, 0)), m_distance(At(m_nodeCount), GraphNode::kUnreachable),
      m_dfsNumber(At(m_nodeCount), -1), m_cutPoint(At(m_nodeCount), 0), m_source(source), m_target(target) {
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
    m_edges.push_back({from, to, weight, value});
}

void CGraph::Dump(std::FILE* out) {
    std::fprintf(out, "%d,%d,%d\n", m_source, m_target, m_nodeCount);
    std::vector<int> byFrom(m_edges.size());
    const std::vector<int> first =
        GroupEdges([](const GraphEdge& e) { return e.from; },
                   [&](int at, int edge, const GraphEdge&) { byFrom[At(at)] = edge; });
    for (int u = 0; u < m_nodeCount; ++u)
        for (int k = first[At(u)]; k != first[At(u) + 1]; ++k) {
            const GraphEdge& e = m_edges[At(byFrom[At(k)])];
            std::fprintf(out, "%d,%d,%e\n", u, e.to, e.weight);
        }
}

GraphNode CGraph::GetNode(int node) const {
    GraphNode n;
    n.distanceToTarget = m_distance[At(node)];
    n.cutPoint = m_cutPoint[At(node)] != 0;
    n.dfsNumber = m_dfsNumber[At(node)];
    return n;
}

GraphEdgeMarks CGraph::GetEdgeMarks(int edge) const {
    const GraphEdge& e = m_edges[At(edge)];
    GraphEdgeMarks marks;
    marks.costToTarget = CostToTarget(e);
    if (!m_outFirst.empty())
        for (int k = RowBegin(e.from); k != RowEnd(e.from); ++k)
            if (m_out[At(k)].edge == edge) {
                marks.low = m_out[At(k)].low;
                marks.high = m_out[At(k)].high;
            }
    return marks;
}

// Lays out the rows of out-edges. Edges added since the last layout go to the fronts of their rows, as
// the newest; the others keep the intervals they were given.
void CGraph::GroupOutEdges() {
    std::vector<OutEdge> out(m_edges.size());
    std::vector<int> first = GroupEdges([](const GraphEdge& e) { return e.from; },
                                        [&](int at, int edge, const GraphEdge& e) {
                                            out[At(at)] = {e.to, edge, -1, -1};
                                        });
    if (!m_outFirst.empty())
        for (int u = 0; u < m_nodeCount; ++u) {
            const int shift = first[At(u) + 1] - RowEnd(u);
            for (int k = RowBegin(u); k != RowEnd(u); ++k) {
                out[At(k + shift)].low = m_out[At(k)].low;
                out[At(k + shift)].high = m_out[At(k)].high;
            }
        }
    m_outFirst = std::move(first);
    m_out = std::move(out);
}

// A depth-first walk over out-edges from the source with a stack of row positions. An edge's interval
// covers the DFS numbers reachable through it; an edge whose interval starts at or after its from node's
// number cannot get back above it, so the from node is a cut point (counted once per such edge).
void CGraph::FindCutPoints() {
    if (m_out.size() != m_edges.size() || m_outFirst.empty())
        GroupOutEdges();
    if (!ValidNode(m_source) || RowBegin(m_source) == RowEnd(m_source))
        return;
    auto num = [this](int u) -> int& { return m_dfsNumber[At(u)]; };
    struct Frame {
        int at; // the edge's row position
        int from;
    };

    int counter = 0;
    int cuts = 0;
    // At most one frame per node: a node's next out-edge replaces its finished one.
    std::vector<Frame> stack;
    stack.reserve(At(m_nodeCount));
    num(m_source) = counter++;
    m_out[At(RowBegin(m_source))].low = m_out[At(RowBegin(m_source))].high = 0;
    stack.push_back({RowBegin(m_source), m_source});

    while (!stack.empty()) {
        const Frame top = stack.back();
        OutEdge& e = m_out[At(top.at)];
        const int v = e.to;
        bool finishing = true;
        if (num(v) == -1) {
            num(v) = counter++;
            e.low = e.high = num(v);
            if (RowBegin(v) != RowEnd(v)) {
                stack.push_back({RowBegin(v), v});
                finishing = false;
            }
        } else if (num(v) > num(top.from)) {
            // A node numbered below from: take the interval of the earlier sibling edge that reached it.
            const int fromNumber = num(top.from), vNumber = num(v);
            for (int f = RowBegin(top.from); f != top.at; ++f) {
                const OutEdge& sibling = m_out[At(f)];
                if (sibling.low >= fromNumber && sibling.low <= vNumber && vNumber <= sibling.high) {
                    e.low = sibling.low;
                    e.high = sibling.high;
                    break;
                }
            }
        }
        if (!finishing)
            continue;
        while (!stack.empty()) {
            const Frame done = stack.back();
            stack.pop_back();
            OutEdge& d = m_out[At(done.at)];
            const int u = done.from;
            if (d.low == num(u))
                d.low = num(d.to);
            if (!stack.empty()) {
                OutEdge& p = m_out[At(stack.back().at)];
                p.low = std::min(p.low, d.low);
                p.high = std::max(p.high, d.high);
            }
            if (d.low >= num(u)) {
                m_cutPoint[At(u)] = 1;
                ++cuts;
            }
            if (done.at + 1 != RowEnd(u)) {
                stack.push_back({done.at + 1, u});
                break;
            }
        }
    }
    std::printf("cnt:%d Cut Point Number:%d\n", counter, cuts);
}
