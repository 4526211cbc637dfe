// Distances to the target and the best-first search over partial paths.
#include "networkmodel/graph/graph.h"

#include <algorithm>
#include <queue>
#include <utility>

// Every node's shortest distance to the target and every edge's cost through it. No weight is negative,
// so a heap pass settles each node once with its final distance; the values equal those of a
// label-correcting pass over the same sums. Each edge is relaxed once, when its to node settles, with
// the same sum in any order, so the pass reads the in-edges from one array grouped by to node and keeps
// the distances in an array of their own: on a large graph the linked lists and wide records would send
// nearly every step to another part of memory.
void CGraph::ComputeDistances() {
    const std::size_t nodeCount = m_nodes.size();
    struct InEdge {
        int from;
        double weight;
    };
    std::vector<int> first(nodeCount + 1, 0);
    for (const GraphEdge& e : m_edges)
        ++first[static_cast<std::size_t>(e.to) + 1];
    for (std::size_t v = 0; v < nodeCount; ++v)
        first[v + 1] += first[v];
    std::vector<InEdge> in(m_edges.size());
    {
        std::vector<int> fill(first.begin(), first.end() - 1);
        for (const GraphEdge& e : m_edges)
            in[static_cast<std::size_t>(fill[static_cast<std::size_t>(e.to)]++)] = {e.from, e.weight};
    }
    std::vector<double> distance(nodeCount);
    for (std::size_t v = 0; v < nodeCount; ++v)
        distance[v] = m_nodes[v].distanceToTarget;
    std::vector<bool> settled(nodeCount, false);

    using Item = std::pair<double, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> heap;
    distance[static_cast<std::size_t>(m_target)] = 0;
    heap.emplace(0.0, m_target);
    while (!heap.empty()) {
        const auto [d, v] = heap.top();
        heap.pop();
        if (settled[static_cast<std::size_t>(v)] || d != distance[static_cast<std::size_t>(v)])
            continue;
        settled[static_cast<std::size_t>(v)] = true;
        for (int k = first[static_cast<std::size_t>(v)]; k != first[static_cast<std::size_t>(v) + 1]; ++k) {
            const InEdge& e = in[static_cast<std::size_t>(k)];
            const double x = d + e.weight;
            if (!(GraphNode::kUnreachable > x))
                continue; // the edge keeps no cost through an unreachable sum
            if (distance[static_cast<std::size_t>(e.from)] > x) {
                distance[static_cast<std::size_t>(e.from)] = x;
                heap.emplace(x, e.from);
            }
        }
    }
    for (std::size_t v = 0; v < nodeCount; ++v)
        m_nodes[v].distanceToTarget = distance[v];
    for (GraphEdge& e : m_edges) {
        if (!settled[static_cast<std::size_t>(e.to)])
            continue;
        const double x = distance[static_cast<std::size_t>(e.to)] + e.weight;
        if (e.costToTarget > x)
            e.costToTarget = x;
    }
}

void CGraph::StartSearch() {
    FindCutPoints();
    if (!ValidNode(m_source) || !ValidNode(m_target))
        return;
    ComputeDistances();
    const int state = NewState();
    for (int n : m_avoid)
        m_states[static_cast<std::size_t>(state)].visited[static_cast<std::size_t>(n) / 32] |= 1u << (n % 32);
    Expand(state, m_source);
}

// ---- states: a pool of slots, reused once their last queue entry is gone

int CGraph::NewState() {
    int slot;
    if (!m_freeStates.empty()) {
        slot = m_freeStates.back();
        m_freeStates.pop_back();
    } else {
        slot = static_cast<int>(m_states.size());
        m_states.emplace_back();
    }
    PathSearchState& s = m_states[static_cast<std::size_t>(slot)];
    s.lastLink = -1;
    s.cost = 0;
    s.visited.assign(m_nodes.size() / 32 + 1, 0u);
    s.refCount = 0;
    s.nextWaypoint = 0;
    return slot;
}

int CGraph::CopyState(int from) {
    const int slot = NewState();
    m_states[static_cast<std::size_t>(slot)] = m_states[static_cast<std::size_t>(from)];
    return slot;
}

void CGraph::FreeState(int state) {
    m_freeStates.push_back(state);
}

bool CGraph::Visited(const PathSearchState& s, int node) const {
    return (s.visited[static_cast<std::size_t>(node) / 32] >> (node % 32)) & 1u;
}

bool CGraph::InInterval(const GraphEdge& e, int node) const {
    const int number = m_nodes[static_cast<std::size_t>(node)].dfsNumber;
    return e.low <= number && number <= e.high;
}

// Queues every edge out of node that may still lead to the target within this state's visited set.
void CGraph::Expand(int state, int node) {
    PathSearchState& s = m_states[static_cast<std::size_t>(state)];
    s.visited[static_cast<std::size_t>(node) / 32] |= 1u << (node % 32);
    if (s.nextWaypoint < m_waypoints.size() && m_waypoints[s.nextWaypoint] == node)
        ++s.nextWaypoint;
    s.refCount = 0;
    const GraphNode& x = m_nodes[static_cast<std::size_t>(node)];
    const bool hasWaypoint = s.nextWaypoint < m_waypoints.size();
    for (int i = x.firstOut; i != -1;) {
        const GraphEdge& e = m_edges[static_cast<std::size_t>(i)];
        const int edge = i;
        i = e.nextOut;
        if (!(e.costToTarget < GraphNode::kUnreachable) || Visited(s, e.to))
            continue;
        if (e.low >= x.dfsNumber &&
            !((!hasWaypoint || InInterval(e, m_waypoints[s.nextWaypoint])) && InInterval(e, m_target)))
            continue;
        m_queue.push_back({s.cost + e.costToTarget, m_queued++, state, edge});
        std::push_heap(m_queue.begin(), m_queue.end(), LaterEntry());
        ++s.refCount;
    }
    if (s.refCount == 0)
        FreeState(state);
}

int CGraph::Extend(int state, int edge) {
    if (m_states[static_cast<std::size_t>(state)].refCount > 1) {
        --m_states[static_cast<std::size_t>(state)].refCount;
        state = CopyState(state);
    }
    const GraphEdge& e = m_edges[static_cast<std::size_t>(edge)];
    PathSearchState& s = m_states[static_cast<std::size_t>(state)];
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
    for (int link = last; link != -1; link = m_links[static_cast<std::size_t>(link)].previous) {
        const GraphEdge& e = m_edges[static_cast<std::size_t>(m_links[static_cast<std::size_t>(link)].edge)];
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
