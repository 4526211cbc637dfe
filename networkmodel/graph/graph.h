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

struct GraphNode {
    static constexpr double kUnreachable = 1e100;

    int index = 0;
    int firstOut = -1; // newest out-edge; edges are indices into the graph's edge array
    int firstIn = -1;  // newest in-edge
    double distanceToTarget = kUnreachable;
    bool cutPoint = false;
    int dfsNumber = -1;
};

struct GraphEdge {
    int from = 0;
    int to = 0;
    int nextOut = -1; // the from node's next older out-edge
    int nextIn = -1;  // the to node's next older in-edge
    double weight = 0;
    int value = 0;
    // The weight plus the to node's distance, or kUnreachable when the edge does not lead to the target.
    double costToTarget = GraphNode::kUnreachable;
    int low = -1; // interval of DFS numbers, set by FindCutPoints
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

    // What the walks computed, for inspection.
    const std::vector<GraphNode>& GetNodes() const { return m_nodes; }
    const std::deque<GraphEdge>& GetEdges() const { return m_edges; }
    std::size_t GetLinkCount() const { return m_links.size(); }

private:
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

    bool ValidNode(int index) const { return index >= 0 && index < static_cast<int>(m_nodes.size()); }
    void ComputeDistances();
    int NewState();
    int CopyState(int from);
    void FreeState(int state);
    bool Visited(const PathSearchState& s, int node) const;
    void Expand(int state, int node);
    // The finished path's last link when the extension reached the target, else -1.
    int Extend(int state, int edge);
    bool InInterval(const GraphEdge& e, int node) const;

    std::vector<GraphNode> m_nodes;
    // Blocks, not one array: a large graph neither copies its edges nor holds twice their memory while it
    // grows.
    std::deque<GraphEdge> m_edges;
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
