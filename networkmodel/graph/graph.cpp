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
// The walk reads each node's out-edges in list order (newest first) from one array, with each edge's
// interval beside it, and the numbers and cut marks from arrays of their own; it writes them all back at
// the end. On a large graph the linked lists and wide records would send nearly every step to another
// part of memory.
void CGraph::FindCutPoints() {
    if (!ValidNode(m_source) || m_nodes[static_cast<std::size_t>(m_source)].firstOut == -1)
        return;
    const std::size_t nodeCount = m_nodes.size();
    // Out-edges by from node: row u holds positions first[u] .. first[u + 1] - 1, newest edge first. What the
    // walk reads and writes of an edge sits together at its position.
    struct Step {
        int to;
        int from;
        int low;
        int high;
    };
    std::vector<int> first(nodeCount + 1, 0);
    for (const GraphEdge& e : m_edges)
        ++first[static_cast<std::size_t>(e.from) + 1];
    for (std::size_t u = 0; u < nodeCount; ++u)
        first[u + 1] += first[u];
    std::vector<Step> steps(m_edges.size());
    std::vector<int> fill(first.begin(), first.end() - 1);
    for (auto e = m_edges.rbegin(); e != m_edges.rend(); ++e)
        steps[static_cast<std::size_t>(fill[static_cast<std::size_t>(e->from)]++)] = {e->to, e->from, e->low,
                                                                                      e->high};
    std::vector<int> number(nodeCount);
    std::vector<char> cut(nodeCount);
    for (std::size_t u = 0; u < nodeCount; ++u) {
        number[u] = m_nodes[u].dfsNumber;
        cut[u] = m_nodes[u].cutPoint;
    }
    auto step = [&steps](int p) -> Step& { return steps[static_cast<std::size_t>(p)]; };
    auto num = [&number](int u) -> int& { return number[static_cast<std::size_t>(u)]; };
    auto rowStart = [&first](int u) { return first[static_cast<std::size_t>(u)]; };
    auto rowEnd = [&first](int u) { return first[static_cast<std::size_t>(u) + 1]; };

    int counter = 0;
    int cuts = 0;
    std::vector<int> stack; // positions of edges
    num(m_source) = counter++;
    step(rowStart(m_source)).low = step(rowStart(m_source)).high = 0;
    stack.push_back(rowStart(m_source));

    while (!stack.empty()) {
        const int top = stack.back();
        Step& e = step(top);
        const int v = e.to;
        bool finishing = true;
        if (num(v) == -1) {
            num(v) = counter++;
            e.low = e.high = num(v);
            if (rowStart(v) != rowEnd(v)) {
                stack.push_back(rowStart(v));
                finishing = false;
            }
        } else if (num(v) > num(e.from)) {
            // A node numbered below from: take the interval of the earlier sibling edge that reached it.
            const int fromNumber = num(e.from), vNumber = num(v);
            for (int f = rowStart(e.from); f != top; ++f) {
                const Step& sibling = step(f);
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
            const int done = stack.back();
            stack.pop_back();
            Step& d = step(done);
            const int u = d.from;
            if (d.low == num(u))
                d.low = num(d.to);
            if (!stack.empty()) {
                Step& p = step(stack.back());
                p.low = std::min(p.low, d.low);
                p.high = std::max(p.high, d.high);
            }
            if (d.low >= num(u)) {
                cut[static_cast<std::size_t>(u)] = 1;
                ++cuts;
            }
            if (done + 1 != rowEnd(u)) {
                stack.push_back(done + 1);
                break;
            }
        }
    }
    // Back to the edges, in the order the rows were filled.
    std::copy(first.begin(), first.end() - 1, fill.begin());
    for (auto e = m_edges.rbegin(); e != m_edges.rend(); ++e) {
        const Step& done = step(fill[static_cast<std::size_t>(e->from)]++);
        e->low = done.low;
        e->high = done.high;
    }
    for (std::size_t u = 0; u < nodeCount; ++u) {
        m_nodes[u].dfsNumber = number[u];
        m_nodes[u].cutPoint = cut[u] != 0;
    }
    std::printf("cnt:%d Cut Point Number:%d\n", counter, cuts);
}
