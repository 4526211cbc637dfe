/*
 * Lists walks from s to t by rising weight, repeated vertices allowed, in the manner of Eppstein's
 * algorithm: a walk is the shortest-path tree toward t plus the arcs where it leaves that tree.
 * Run first builds the tree, BuildHeaps then gives each state a heap of the off-tree arcs met
 * along its tree path, and Enumerate pops candidates from a priority queue and has WalkOf turn
 * each into vertices. The steps must keep this order, since each reads members the one before it
 * filled. Arcs, heap nodes and candidates refer to each other by vector index, which stays right
 * while the vectors grow.
 */
#include "guitoolkit/graphpath/k_shortest_paths.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace nsGraphPath {

namespace {

// The tree, the sidetracks and the lists name an arc by its index in m_arcs, so parallel arcs
// between the same two vertices stay distinct.
struct ArcRecord {
    int source = 0;
    int target = 0;
    float weight = 0;
};

// A sidetrack: an arc off the shortest-path tree and its excess over the shortest way.
struct Sidetrack {
    int arc = -1;
    float weight = 0;
};

// A node of a persistent heap: one state's best sidetrack plus the others as a binary min-heap (shared by
// every copy of the node).
struct SidetrackNode {
    // Children are indices into m_nodes, -1 for none; a child's best is never lighter than its
    // parent's.
    int left = -1;
    int right = -1;
    // The number of nodes below this one; Insert uses it to pick the smaller side.
    int descendants = 0;
    Sidetrack best;
    // The node's slice of m_others. Copies of a node point to the same slice, so it must not
    // change once the node is built.
    int othersBegin = 0;
    int othersCount = 0;
};

// Names only the last sidetrack of a walk; the earlier ones are found by following previous. A
// crossed candidate adds its sidetrack to those of the previous one, while an uncrossed one
// replaces the previous one's last sidetrack.
struct PathCandidate {
    int node = -1;
    int position = -1; // -1: the node's best sidetrack, else an index into its other sidetracks
    int previous = -1;
    bool crossed = false; // reached from the previous candidate through a cut arc's target heap
    // The sum of the sidetracks' excesses, which is what the walk costs beyond the shortest one,
    // not its total length.
    float weight = 0;
};

// A state's arcs in list order: the last added first.
struct ArcLists {
    std::vector<int> begin; // per state, into order; size states + 1
    std::vector<int> order; // arc indices

    // owner[a] is the state arc a belongs to; with newestFirst each list runs from the last arc added.
    void Build(int states, const std::vector<int>& owner, bool newestFirst) {
        // A counting sort. Counts go one slot ahead, so the running sums turn begin[u] into the
        // start of u's list: owners 0, 2, 0 over three states count as 0, 2, 0, 1 and sum to 0, 2,
        // 2, 3.
        begin.assign(size_t(states) + 1, 0);
        for (int o : owner)
            ++begin[size_t(o) + 1];
        for (size_t i = 1; i < begin.size(); ++i)
            begin[i] += begin[i - 1];
        order.assign(owner.size(), 0);
        // A moving write position per state; begin itself must stay put, as it bounds the finished
        // lists.
        std::vector<int> fill(begin.begin(), begin.end() - 1);
        for (size_t a = 0; a < owner.size(); ++a)
            order[size_t(fill[size_t(owner[a])]++)] = int(a);
        // The fill leaves each list in rising arc order, so reversing each slice puts the newest
        // arc first. This order decides which of several equal arcs wins later.
        if (newestFirst)
            for (size_t u = 0; u + 1 < begin.size(); ++u)
                std::reverse(order.begin() + begin[u], order.begin() + begin[u + 1]);
    }
};

class Search {
public:
    // Flattens the graph into m_arcs, by vertex and then by edge order, with owner running
    // parallel to it. The ends s and t are not checked here but in Run.
    Search(const TopologyGraph& graph, int s, int t) : m_s(s), m_t(t) {
        m_states = int(graph.VertexCount());
        m_arcs.reserve(graph.EdgeCount());
        std::vector<int> owner;
        owner.reserve(graph.EdgeCount());
        for (size_t u = 0; u < graph.Vertices().size(); ++u) {
            for (const TopologyEdge& e : graph.Vertices()[u].edges) {
                m_arcs.push_back(ArcRecord{int(u), e.target, float(e.weight)});
                owner.push_back(int(u));
            }
        }
        m_out.Build(m_states, owner, true);
    }

    std::vector<std::vector<int>> Run(int k) {
        std::vector<std::vector<int>> paths;
        // The shortest walk comes whatever k is; only further ones wait for k > 1.
        if (m_s < 0 || m_t < 0 || m_s >= m_states || m_t >= m_states)
            return paths;
        ShortestPathTree();
        // A start without a tree arc cannot reach the target. The target itself has no tree arc
        // either, so s == t must be let through.
        if (m_treeArc[size_t(m_s)] < 0 && m_s != m_t)
            return paths;
        paths.push_back(TreeWalk(m_s));
        if (k > 1) {
            BuildHeaps();
            Enumerate(k, paths);
        }
        // With s == t the tree walk is the single vertex s. It is dropped only after the
        // enumeration, so a k of 3 then gives at most 2 walks.
        std::vector<std::vector<int>> out;
        for (std::vector<int>& p : paths)
            if (p.size() > 1)
                out.push_back(std::move(p));
        return out;
    }

private:
    // ---- distances to the target (Dijkstra on the reversed arcs) ----
    void ShortestPathTree() {
        size_t n = size_t(m_states);
        // Reversed lists: arc u->v lands at the front of v's list, states visited in index order.
        std::vector<int> visit, owner;
        // The arcs in the order they are met, with owner holding the target of each, so that Build
        // groups them by the state they enter.
        visit.reserve(m_arcs.size());
        owner.reserve(m_arcs.size());
        for (int u = 0; u < m_states; ++u) {
            for (int i = m_out.begin[size_t(u)]; i < m_out.begin[size_t(u) + 1]; ++i) {
                visit.push_back(m_out.order[size_t(i)]);
                owner.push_back(m_arcs[size_t(m_out.order[size_t(i)])].target);
            }
        }
        ArcLists reversed;
        reversed.Build(m_states, owner, true);
        // Build filled order with positions in visit; each is exchanged here for the arc index
        // found there.
        for (int& a : reversed.order)
            a = visit[size_t(a)];

        // Infinity marks a state that has not been reached; the later isfinite tests rely on it.
        m_distance.assign(n, HUGE_VALF);
        m_treeArc.assign(n, -1);
        m_distance[size_t(m_t)] = 0;
        m_heap.clear();
        m_heapPos.assign(n, -1);
        // The target goes in first with distance 0 and the others are all infinite, so the array
        // is already a valid heap and needs no sifting.
        m_heap.push_back(m_t);
        for (int u = 0; u < m_states; ++u)
            if (u != m_t)
                m_heap.push_back(u);
        for (size_t i = 0; i < m_heap.size(); ++i)
            m_heapPos[size_t(m_heap[i])] = int(i);
        // An infinite front means that no state left in the heap can reach the target.
        while (!m_heap.empty() && std::isfinite(m_distance[size_t(m_heap.front())])) {
            int v = PopState();
            for (int i = reversed.begin[size_t(v)]; i < reversed.begin[size_t(v) + 1]; ++i) {
                int a = reversed.order[size_t(i)];
                int u = m_arcs[size_t(a)].source;
                float d = m_distance[size_t(v)] + m_arcs[size_t(a)].weight;
                // The strict test keeps the first arc found on a tie. With weights of 0 or more it
                // also never changes a state already popped, which is why tree arcs cannot close a
                // cycle.
                if (d < m_distance[size_t(u)]) {
                    m_distance[size_t(u)] = d;
                    m_treeArc[size_t(u)] = a;
                    // A popped state has position -1 and must not be sifted.
                    if (m_heapPos[size_t(u)] >= 0)
                        SiftStateUp(size_t(m_heapPos[size_t(u)]));
                }
            }
        }
    }

    bool Lighter(int a, int b) const { return m_distance[size_t(a)] < m_distance[size_t(b)]; }
    // Writes the heap slot and its reverse index together; SiftStateUp needs m_heapPos to find a
    // state whose distance fell.
    void PlaceState(size_t i, int state) {
        m_heap[i] = state;
        m_heapPos[size_t(state)] = int(i);
    }
    // Moves parents down into the hole and places the state once at the end, instead of swapping
    // at each level.
    void SiftStateUp(size_t i) {
        int state = m_heap[i];
        while (i > 0 && Lighter(state, m_heap[(i - 1) / 2])) {
            PlaceState(i, m_heap[(i - 1) / 2]);
            i = (i - 1) / 2;
        }
        PlaceState(i, state);
    }
    // Needs a non-empty heap. The last state fills the hole at the root, sinking while a child is
    // lighter; position -1 marks the returned state as settled.
    int PopState() {
        int root = m_heap.front();
        m_heapPos[size_t(root)] = -1;
        int last = m_heap.back();
        m_heap.pop_back();
        if (m_heap.empty())
            return root;
        size_t i = 0, n = m_heap.size();
        for (;;) {
            size_t c = 2 * i + 1;
            if (c >= n)
                break;
            if (c + 1 < n && Lighter(m_heap[c + 1], m_heap[c]))
                ++c;
            if (!Lighter(m_heap[c], last))
                break;
            PlaceState(i, m_heap[c]);
            i = c;
        }
        PlaceState(i, last);
        return root;
    }

    // The states of the tree path from `from` to the target, `from` first.
    std::vector<int> TreeWalk(int from) const {
        std::vector<int> walk{from};
        AppendTreeWalk(from, -1, walk);
        return walk;
    }
    // Follows tree arcs from `from` until `until` (or the target when -1), appending each state reached.
    void AppendTreeWalk(int from, int until, std::vector<int>& walk) const {
        // The caller already has `from` in its walk, so it is not appended. The loop ends at the
        // target by itself, since the target has no tree arc.
        int u = from;
        while (u != until && m_treeArc[size_t(u)] >= 0) {
            u = m_arcs[size_t(m_treeArc[size_t(u)])].target;
            walk.push_back(u);
        }
    }

    // ---- sidetrack heaps ----
    void BuildHeaps() {
        // Works in two passes: first one node for each state that has sidetracks, then a walk down
        // the tree that inserts each node into the heap inherited from the parent.
        size_t n = size_t(m_states);
        std::vector<int> stateNode(n, -1);
        for (int u = 0; u < m_states; ++u) {
            if (!std::isfinite(m_distance[size_t(u)]))
                continue;
            // The state's sidetracks in list order; the first of the least weight is the node's best.
            m_scratch.clear();
            for (int i = m_out.begin[size_t(u)]; i < m_out.begin[size_t(u) + 1]; ++i) {
                int a = m_out.order[size_t(i)];
                const ArcRecord& arc = m_arcs[size_t(a)];
                // The comparison is by arc index, so a parallel twin of the tree arc still counts
                // as a sidetrack. Arcs into states that cannot reach the target are left out, as
                // no walk could finish from there.
                if (a == m_treeArc[size_t(u)] || !std::isfinite(m_distance[size_t(arc.target)]))
                    continue;
                // The excess is the arc's weight minus what the distance falls by: from distance 5
                // to distance 3 over an arc of weight 4 it is 4 - (5 - 3) = 2. An arc as good as
                // the tree arc gives 0.
                m_scratch.push_back(
                    Sidetrack{a, arc.weight - (m_distance[size_t(u)] - m_distance[size_t(arc.target)])});
            }
            if (m_scratch.empty())
                continue;
            size_t bestAt = 0;
            for (size_t i = 1; i < m_scratch.size(); ++i)
                if (m_scratch[i].weight < m_scratch[bestAt].weight)
                    bestAt = i;
            Sidetrack best = m_scratch[bestAt];
            size_t first = m_others.size();
            for (size_t i = 0; i < m_scratch.size(); ++i)
                if (i != bestAt)
                    m_others.push_back(m_scratch[i]);
            int count = int(m_others.size() - first);
            // Sifts from the last parent back to the root; a count of 5 starts at entry 1. For a
            // count of 0 or 1 the loop does not run, which matters because SiftOthersDown takes
            // the address of the slice's first entry.
            for (int j = count / 2 - 1; j >= 0; --j)
                SiftOthersDown(first, count, j);
            SidetrackNode node;
            node.best = best;
            node.othersBegin = int(first);
            node.othersCount = count;
            stateNode[size_t(u)] = int(m_nodes.size());
            m_nodes.push_back(node);
        }

        // Walk the tree from the target: H(u) is H(parent) with u's node inserted.
        std::vector<int> childBegin(n + 1, 0), children;
        // The next state on the tree path, -1 at the target and for unreached states. The children
        // lists below are built by the same counting sort as ArcLists.
        std::vector<int> parentOf(n, -1);
        for (size_t u = 0; u < n; ++u) {
            if (m_treeArc[u] >= 0) {
                parentOf[u] = m_arcs[size_t(m_treeArc[u])].target;
                ++childBegin[size_t(parentOf[u]) + 1];
            }
        }
        for (size_t i = 1; i <= n; ++i)
            childBegin[i] += childBegin[i - 1];
        children.assign(size_t(childBegin[n]), 0);
        std::vector<int> fill(childBegin.begin(), childBegin.end() - 1);
        for (size_t u = 0; u < n; ++u)
            if (parentOf[u] >= 0)
                children[size_t(fill[size_t(parentOf[u])]++)] = int(u);

        m_heapOf.assign(n, -1);
        // An explicit stack spares deep recursion on long paths. A state is pushed only after its
        // parent's heap is set, so the inherited root is ready; states that cannot reach the
        // target are not visited and keep -1.
        std::vector<int> stack{m_t};
        while (!stack.empty()) {
            int u = stack.back();
            stack.pop_back();
            int inherited = parentOf[size_t(u)] >= 0 ? m_heapOf[size_t(parentOf[size_t(u)])] : -1;
            // A state without sidetracks of its own shares its parent's heap unchanged.
            m_heapOf[size_t(u)] =
                stateNode[size_t(u)] >= 0 ? Insert(inherited, stateNode[size_t(u)]) : inherited;
            for (int i = childBegin[size_t(u)]; i < childBegin[size_t(u) + 1]; ++i)
                stack.push_back(children[size_t(i)]);
        }
    }

    // Sinks entry j until neither child is lighter; j and its children count from the start of the
    // slice, not of m_others.
    void SiftOthersDown(size_t first, int count, int j) {
        Sidetrack* h = &m_others[first];
        for (;;) {
            int c = 2 * j + 1;
            if (c >= count)
                return;
            if (c + 1 < count && h[c + 1].weight < h[c].weight)
                ++c;
            if (!(h[c].weight < h[j].weight))
                return;
            std::swap(h[c], h[j]);
            j = c;
        }
    }

    // Persistent insertion: copies only the nodes on one way down; equal weights keep the old root on top.
    int Insert(int root, int node) {
        // An empty place takes the node as a leaf. Its links are reset because a displaced copy
        // still carries the children of its old place.
        if (root < 0) {
            m_nodes[size_t(node)].left = m_nodes[size_t(node)].right = -1;
            m_nodes[size_t(node)].descendants = 0;
            return node;
        }
        int copy = int(m_nodes.size());
        m_nodes.push_back(m_nodes[size_t(root)]);
        m_nodes[size_t(copy)].descendants += 1;
        const SidetrackNode& c = m_nodes[size_t(copy)];
        // Fills a missing child first, else takes the side with fewer descendants, the right one
        // on a tie. This keeps the depth logarithmic.
        bool goLeft = c.left < 0 || (c.right >= 0 && m_nodes[size_t(c.left)].descendants <
                                                         m_nodes[size_t(c.right)].descendants);
        int top = copy, below = node;
        // The lighter new node takes over the copy's place, and the copy travels on down. Both
        // belong to this insertion alone, so changing them leaves the heap of the tree parent as
        // it was.
        if (c.best.weight > m_nodes[size_t(node)].best.weight) {
            SidetrackNode& n = m_nodes[size_t(node)];
            n.left = c.left;
            n.right = c.right;
            n.descendants = c.descendants;
            top = node;
            below = copy;
        }
        int way = goLeft ? m_nodes[size_t(top)].left : m_nodes[size_t(top)].right;
        // The result is held in a local because the recursive call may grow m_nodes and move its
        // storage; references taken before it must not be used after it.
        int inserted = Insert(way, below);
        (goLeft ? m_nodes[size_t(top)].left : m_nodes[size_t(top)].right) = inserted;
        return top;
    }

    // ---- enumeration ----
    void Enumerate(int k, std::vector<std::vector<int>>& paths) {
        // The shortest walk is already in paths. No heap at the start means there is nowhere to
        // leave the tree, so it stays the only one.
        int start = m_heapOf[size_t(m_s)];
        if (start < 0)
            return;
        m_candidates.clear();
        m_queue.clear();
        // A pop pushes at most four candidates: two children, the first other and the crossing.
        // With the start and k - 1 pops that makes at most 4k - 3.
        m_candidates.reserve(size_t(k) * 4 + 4);
        Push(PathCandidate{start, -1, -1, false, m_nodes[size_t(start)].best.weight});
        while (!m_queue.empty() && paths.size() < size_t(k)) {
            int ci = PopCandidate();
            PathCandidate c = m_candidates[size_t(ci)];
            paths.push_back(WalkOf(ci));
            const SidetrackNode& node = m_nodes[size_t(c.node)];
            Sidetrack cut = CutOf(c);
            // The excess without the last sidetrack. A candidate of weight 5 whose cut costs 2 has
            // base 3, so replacing the cut by one that costs 4 gives 7.
            float base = c.weight - cut.weight;
            // Replaces the last sidetrack by its successors in the heap. None is lighter than the
            // one popped, so walks come out in non-decreasing weight.
            if (c.position < 0) {
                for (int child : {node.left, node.right})
                    if (child >= 0)
                        Push(PathCandidate{child, -1, ci, false, base + m_nodes[size_t(child)].best.weight});
                if (node.othersCount > 0)
                    Push(PathCandidate{c.node, 0, ci, false,
                                       base + m_others[size_t(node.othersBegin)].weight});
            } else {
                for (int j : {2 * c.position + 1, 2 * c.position + 2})
                    if (j < node.othersCount)
                        Push(PathCandidate{c.node, j, ci, false,
                                           base + m_others[size_t(node.othersBegin + j)].weight});
            }
            // Keeps the cut and adds a further sidetrack, the lightest one on the tree path from
            // the cut's target.
            int next = m_heapOf[size_t(m_arcs[size_t(cut.arc)].target)];
            if (next >= 0)
                Push(PathCandidate{next, -1, ci, true, c.weight + m_nodes[size_t(next)].best.weight});
        }
    }

    Sidetrack CutOf(const PathCandidate& c) const {
        const SidetrackNode& node = m_nodes[size_t(c.node)];
        return c.position < 0 ? node.best : m_others[size_t(node.othersBegin + c.position)];
    }

    // The walk of a candidate: tree paths joined by its sidetracks.
    std::vector<int> WalkOf(int ci) const {
        // Gathers the sidetracks from last to first. In a chain A, B uncrossed, C crossed, the
        // walk takes those of C and B; A's was replaced by B's.
        std::vector<int> sidetracks{CutOf(m_candidates[size_t(ci)]).arc};
        for (int q = ci; m_candidates[size_t(q)].previous >= 0; q = m_candidates[size_t(q)].previous)
            if (m_candidates[size_t(q)].crossed)
                sidetracks.push_back(CutOf(m_candidates[size_t(m_candidates[size_t(q)].previous)]).arc);
        std::vector<int> walk{m_s};
        int at = m_s;
        for (size_t i = sidetracks.size(); i-- > 0;) {
            const ArcRecord& arc = m_arcs[size_t(sidetracks[i])];
            // The source lies on the tree path from `at`, because the heap it came from holds only
            // sidetracks of that path.
            AppendTreeWalk(at, arc.source, walk);
            walk.push_back(arc.target);
            at = arc.target;
        }
        AppendTreeWalk(at, -1, walk);
        return walk;
    }

    bool CandidateLighter(int a, int b) const {
        return m_candidates[size_t(a)].weight < m_candidates[size_t(b)].weight;
    }
    // The queue holds indices only. Popped candidates stay in m_candidates because later ones
    // reach them through previous.
    void Push(const PathCandidate& c) {
        m_candidates.push_back(c);
        int ci = int(m_candidates.size()) - 1;
        size_t i = m_queue.size();
        m_queue.push_back(ci);
        while (i > 0 && CandidateLighter(ci, m_queue[(i - 1) / 2])) {
            m_queue[i] = m_queue[(i - 1) / 2];
            i = (i - 1) / 2;
        }
        m_queue[i] = ci;
    }
    // Needs a non-empty queue; the last index sinks from the root as in PopState, but no positions
    // are kept.
    int PopCandidate() {
        int root = m_queue.front();
        int last = m_queue.back();
        m_queue.pop_back();
        size_t n = m_queue.size();
        if (n == 0)
            return root;
        size_t i = 0;
        for (;;) {
            size_t c = 2 * i + 1;
            if (c >= n)
                break;
            if (c + 1 < n && CandidateLighter(m_queue[c + 1], m_queue[c]))
                ++c;
            if (!CandidateLighter(m_queue[c], last))
                break;
            m_queue[i] = m_queue[c];
            i = c;
        }
        m_queue[i] = last;
        return root;
    }

    int m_s;
    int m_t;
    int m_states = 0;
    std::vector<ArcRecord> m_arcs;
    ArcLists m_out;
    // Least distance from each state to m_t, not from m_s.
    std::vector<float> m_distance;
    // The first arc of each state's shortest way, -1 at the target and for states that cannot
    // reach it.
    std::vector<int> m_treeArc;
    std::vector<int> m_heap;
    std::vector<int> m_heapPos;
    std::vector<Sidetrack> m_others;
    std::vector<Sidetrack> m_scratch;
    std::vector<SidetrackNode> m_nodes;
    // Root node of each state's sidetrack heap, -1 when its tree path offers none.
    std::vector<int> m_heapOf;
    std::vector<PathCandidate> m_candidates;
    std::vector<int> m_queue;
};

} // namespace

std::vector<std::vector<int>> KShortestPaths(const TopologyGraph& graph, int k, int s, int t) {
    // The tree search needs weights of 0 or more: a negative one can close a cycle of tree arcs, which the
    // walks would follow for ever, and without one the tree it finds need not be the shortest.
    for (const TopologyVertex& v : graph.Vertices())
        for (const TopologyEdge& e : v.edges)
            if (e.weight < 0)
                return {};
    return Search(graph, s, t).Run(k);
}

} // namespace nsGraphPath
