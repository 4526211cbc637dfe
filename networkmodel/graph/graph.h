#pragma once
// A directed graph over numbered nodes with non-negative edge weights, one source and one target, that
// hands out the simple paths from the source to the target one by one in order of increasing cost. Each
// edge carries a caller's value (typically a link id); a path is the list of its edges' values.
//
// Use: IGraph::CreateInstance, AddEdge for every edge, StartSearch once, then GetNextPath until it answers
// false. Before searching, a depth-first walk from the source numbers the nodes, gives each edge an
// interval of those numbers and marks cut points; the intervals prune the search. Nodes to avoid never
// appear on a path; waypoints shape which branches are tried. Paths share their common beginnings, and
// the search stops for good once more than kMaxLinks path steps have been made.
//
// Every walk uses explicit stacks and queues, so a long chain costs no call depth.

#include <cstdint>
#include <cstdio>
#include <deque>
#include <list>
#include <memory>
#include <vector>

class IGraph {
public:
    virtual ~IGraph() = default;

    // Nodes 0..nodeCount-1; indices given here and to AddEdge are expected in that range (others are
    // ignored).
    static std::unique_ptr<IGraph> CreateInstance(int nodeCount, int source, int target, std::list<int> avoid,
                                                  std::list<int> waypoints);

    // An edge of negative weight is not added.
    virtual void AddEdge(int from, int to, double weight, int value) = 0;
    // Cut points, distances to the target, then the first step from the source. Once per graph.
    virtual void StartSearch() = 0;
    // The next cheapest path's edge values, source side first, and its cost; false, outputs untouched,
    // when no path is left or the step limit was passed. flag is always cleared.
    virtual bool GetNextPath(std::list<int>& values, double& cost, bool& flag) = 0;
    virtual bool GetNextPath(std::list<int>& values, double& cost) = 0;
    virtual bool IsSearchDone() = 0;
    // "source,target,count", then "from,to,weight" for every out-edge by node, newest edge first.
    virtual void Dump(std::FILE* out) = 0;
    // Numbers the nodes from the source and marks cut points; traces its counts on standard output.
    virtual void FindCutPoints() = 0;
};

// What the walks found for one node.
struct GraphNode {
    static constexpr double kUnreachable = 1e100;

    double distanceToTarget = kUnreachable;
    bool cutPoint = false;
    int dfsNumber = -1;
};

// One edge as it was added.
struct GraphEdge {
    int from = 0;
    int to = 0;
    double weight = 0;
    int value = 0;
};

// What the walks found for one edge: the weight plus the to node's distance, or kUnreachable when the edge
// does not lead to the target, and the interval of DFS numbers the cut-point walk gave it.
struct GraphEdgeMarks {
    double costToTarget = GraphNode::kUnreachable;
    int low = -1;
    int high = -1;
};

class CGraph final : public IGraph {
public:
    static constexpr std::size_t kMaxLinks = 10000;

    CGraph(int nodeCount, int source, int target, const std::list<int>& avoid,
           const std::list<int>& waypoints);
    ~CGraph() override;

    void AddEdge(int from, int to, double weight, int value) override;
    void StartSearch() override;
    bool GetNextPath(std::list<int>& values, double& cost, bool& flag) override;
    bool GetNextPath(std::list<int>& values, double& cost) override;
    bool IsSearchDone() override;
    void Dump(std::FILE* out) override;
    void FindCutPoints() override;

    // What the walks computed, for inspection. Edges are numbered in the order they were added; a refused
    // edge takes no number.
    GraphNode GetNode(int node) const;
    GraphEdgeMarks GetEdgeMarks(int edge) const;
    std::size_t GetEdgeCount() const { return m_edges.size(); }
    std::size_t GetLinkCount() const { return m_links.size(); }

private:
    // An edge in its from node's row of out-edges, with the interval the cut-point walk gives it.
    struct OutEdge {
        int to;
        int edge;
        int low;
        int high;
    };
    // One step of a path: its edge and the step before it, both indices, -1 at the source.
    struct PathLink {
        int edge;
        int previous;
    };
    // One partial path, shared by every queue entry that may extend it.
    struct PathSearchState {
        int lastLink = -1;
        double cost = 0;
        std::vector<uint32_t> visited; // one bit per node
        int refCount = 0;
        std::size_t nextWaypoint = 0;
    };
    struct QueueEntry {
        double key;
        uint64_t order; // equal keys leave in the order they came
        int state;
        int edge;
    };
    struct LaterEntry {
        bool operator()(const QueueEntry& a, const QueueEntry& b) const {
            return a.key != b.key ? a.key > b.key : a.order > b.order;
        }
    };

    bool ValidNode(int index) const { return index >= 0 && index < m_nodeCount; }
    std::size_t At(int node) const { return static_cast<std::size_t>(node); }
    int RowBegin(int node) const { return m_outFirst[At(node)]; }
    int RowEnd(int node) const { return m_outFirst[At(node) + 1]; }
    // Groups the edges by node(edge): answers the row starts, row u running from first[u] up to
    // first[u + 1], after put(position, edge index, edge) was called for every edge so that each row runs
    // from the newest edge to the oldest.
    template <class Node, class Put> std::vector<int> GroupEdges(Node node, Put put) const;
    void GroupOutEdges();
    double CostToTarget(const GraphEdge& e) const;
    void ComputeDistances();
    // A free slot of the state pool, its old contents left as they were.
    int TakeSlot();
    int NewState();
    int CopyState(int from);
    void FreeState(int state);
    bool Visited(const PathSearchState& s, int node) const;
    void Expand(int state, int node);
    // The finished path's last link when the extension reached the target, else -1.
    int Extend(int state, int edge);
    bool InInterval(const OutEdge& e, int node) const;

    int m_nodeCount;
    // By node.
    std::vector<double> m_distance;
    std::vector<int> m_dfsNumber;
    std::vector<char> m_cutPoint;
    // Blocks, not one array: a large graph neither copies its edges nor holds twice their memory while it
    // grows.
    std::deque<GraphEdge> m_edges;
    // The out-edges grouped by from node, each row newest edge first: row u is m_out[m_outFirst[u]] up to
    // m_out[m_outFirst[u + 1]]. Laid out by the cut-point walk, for it and the search.
    std::vector<int> m_outFirst;
    std::vector<OutEdge> m_out;
    int m_source;
    int m_target;
    std::vector<int> m_avoid;
    std::vector<int> m_waypoints;
    std::vector<PathLink> m_links;
    std::vector<PathSearchState> m_states;
    std::vector<int> m_freeStates;
    std::vector<QueueEntry> m_queue; // a binary heap under LaterEntry
    uint64_t m_queued = 0;
};

template <class Node, class Put> std::vector<int> CGraph::GroupEdges(Node node, Put put) const {
    // Count each row's edges at its node, sum them up to each row's end, then place the edges oldest first
    // from the ends down: every row end becomes its row's start.
    std::vector<int> first(At(m_nodeCount) + 1, 0);
    for (const GraphEdge& e : m_edges)
        ++first[At(node(e))];
    for (std::size_t u = 1; u < first.size(); ++u)
        first[u] += first[u - 1];
    int index = 0;
    for (const GraphEdge& e : m_edges)
        put(--first[At(node(e))], index++, e);
    return first;
}
