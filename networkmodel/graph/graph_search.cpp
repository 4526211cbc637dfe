// Distances to the target and the best-first search over partial paths.
#include "networkmodel/graph/graph.h"

#include <algorithm>
#include <queue>
#include <utility>

double CGraph::CostToTarget(const GraphEdge& e) const {
    const double x = m_distance[At(e.to)] + e.weight;
    return x < GraphNode::kUnreachable ? x : GraphNode::kUnreachable;
}

// Every node's shortest distance to the target; an edge's cost to it follows from its to node's. No weight
// is negative, so a heap pass settles each node once with its final distance; the values equal those of
// a label-correcting pass over the same sums. Each edge is relaxed once, when its to node settles, with
// the same sum in any order, so the pass reads the in-edges grouped by to node.
void CGraph::ComputeDistances() {
    struct InEdge {
        int from;
        double weight;
    };
    std::vector<InEdge> in(m_edges.size());
    const std::vector<int> first = GroupEdges([](const GraphEdge& e) { return e.to; },
                                              [&](int at, int, const GraphEdge& e) {
                                                  in[At(at)] = {e.from, e.weight};
                                              });

    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    m_distance[At(m_target)] = 0;
    heap.emplace(0.0, m_target);
    while (!heap.empty()) {
        const auto [d, v] = heap.top();
        heap.pop();
        // A node is queued again each time its distance falls; only its last entry counts.
        if (d != m_distance[At(v)])
            continue;
        for (int k = first[At(v)]; k != first[At(v) + 1]; ++k) {
            const InEdge& e = in[At(k)];
            const double x = d + e.weight;
            if (!(GraphNode::kUnreachable > x))
                continue; // an unreachable sum is no distance
            if (m_distance[At(e.from)] > x) {
                m_distance[At(e.from)] = x;
                heap.emplace(x, e.from);
            }
        }
    }
}

void CGraph::StartSearch() {
    FindCutPoints();
    if (!ValidNode(m_source) || !ValidNode(m_target))
        return;
    ComputeDistances();
    const int state = NewState();
    for (int n : m_avoid)
        m_states[At(state)].visited[At(n) / 32] |= 1u << (n % 32);
    Expand(state, m_source);
}

// ---- states: a pool of slots, reused once their last queue entry is gone

int CGraph::TakeSlot() {
    if (m_freeStates.empty()) {
        m_states.emplace_back();
        return static_cast<int>(m_states.size()) - 1;
    }
    const int slot = m_freeStates.back();
    m_freeStates.pop_back();
    return slot;
}

int CGraph::NewState() {
    const int slot = TakeSlot();
    PathSearchState& s = m_states[At(slot)];
    s.lastLink = -1;
    s.cost = 0;
    s.visited.assign(At(m_nodeCount) / 32 + 1, 0u);
    s.refCount = 0;
    s.nextWaypoint = 0;
    return slot;
}

// The copy overwrites every field, so the slot is not cleared first.
int CGraph::CopyState(int from) {
    const int slot = TakeSlot();
    m_states[At(slot)] = m_states[At(from)];
    return slot;
}

void CGraph::FreeState(int state) {
    m_freeStates.push_back(state);
}

bool CGraph::Visited(const PathSearchState& s, int node) const {
    return (s.visited[At(node) / 32] >> (node % 32)) & 1u;
}

bool CGraph::InInterval(const OutEdge& e, int node) const {
    const int number = m_dfsNumber[At(node)];
    return e.low <= number && number <= e.high;
}

// Queues every edge out of node that may still lead to the target within this state's visited set.
void CGraph::Expand(int state, int node) {
    PathSearchState& s = m_states[At(state)];
    s.visited[At(node) / 32] |= 1u << (node % 32);
    if (s.nextWaypoint < m_waypoints.size() && m_waypoints[s.nextWaypoint] == node)
        ++s.nextWaypoint;
    s.refCount = 0;
    const int number = m_dfsNumber[At(node)];
    const bool hasWaypoint = s.nextWaypoint < m_waypoints.size();
    for (int k = RowBegin(node); k != RowEnd(node); ++k) {
        const OutEdge& e = m_out[At(k)];
        const double costToTarget = CostToTarget(m_edges[At(e.edge)]);
        if (!(costToTarget < GraphNode::kUnreachable) || Visited(s, e.to))
            continue;
        if (e.low >= number &&
            !((!hasWaypoint || InInterval(e, m_waypoints[s.nextWaypoint])) && InInterval(e, m_target)))
            continue;
        m_queue.push_back({s.cost + costToTarget, m_queued++, state, e.edge});
        std::push_heap(m_queue.begin(), m_queue.end(), LaterEntry());
        ++s.refCount;
    }
    if (s.refCount == 0)
        FreeState(state);
}

int CGraph::Extend(int state, int edge) {
    if (m_states[At(state)].refCount > 1) {
        --m_states[At(state)].refCount;
        state = CopyState(state);
    }
    const GraphEdge& e = m_edges[At(edge)];
    PathSearchState& s = m_states[At(state)];
    const int link = static_cast<int>(m_links.size());
    m_links.push_back({edge, s.lastLink});
    s.lastLink = link;
    s.cost += e.weight;
    if (e.to != m_target) {
        Expand(state, e.to);
        return -1;
    }
    FreeState(state);
    return link;
}

bool CGraph::GetNextPath(std::list<int>& values, double& cost, bool& flag) {
    flag = false;
    int last = -1;
    while (last == -1) {
        if (m_queue.empty() || m_links.size() > kMaxLinks)
            return false;
        std::pop_heap(m_queue.begin(), m_queue.end(), LaterEntry());
        const QueueEntry entry = m_queue.back();
        m_queue.pop_back();
        last = Extend(entry.state, entry.edge);
    }
    values.clear();
    cost = 0;
    for (int link = last; link != -1; link = m_links[At(link)].previous) {
        const GraphEdge& e = m_edges[At(m_links[At(link)].edge)];
        values.push_front(e.value);
        cost += e.weight;
    }
    return true;
}

bool CGraph::GetNextPath(std::list<int>& values, double& cost) {
    bool flag = false;
    return GetNextPath(values, cost, flag);
}

bool CGraph::IsSearchDone() {
    return m_queue.empty();
}
