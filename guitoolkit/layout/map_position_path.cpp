// Path insertion: the path devices not on the map are placed between their placed neighbours along the path
// or continue it outward at its ends; of five random iterations the one with the fewest crossings wins.

#include "guitoolkit/layout/map_position_algorithm.h"

#include "guitoolkit/layout/layout_random.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

using vexa::ui::CPoint;

namespace {

constexpr int kPathIterations = 5;

CComplex At(const MapPA_Node& n) {
    return CComplex(n.x, n.y);
}

// A difference of positions takes 33 bits, so the square takes 128: a node billions of pixels away must not
// wrap round to a near one.
__int128 SquaredDistance(CPoint a, CPoint b) {
    __int128 dx = __int128(a.x) - b.x, dy = __int128(a.y) - b.y;
    return dx * dx + dy * dy;
}

// The map's nodes filed by square cells at least the spacing wide, so counting the nodes within the spacing
// of a candidate reads the 3 x 3 cells around it instead of the whole map. Counts equal a full scan's.
class NodeGrid {
public:
    // The cell side is the spacing rounded up, 80 for 6400; the loop makes up for a square root
    // that came out low. At least 1 avoids dividing by zero. Points are copied, so nodes moved
    // later would be counted at their old places.
    NodeGrid(const std::vector<MapPA_Node>& nodes, int64_t spacingSquared)
        : m_nodes(&nodes), m_spacingSquared(spacingSquared) {
        m_cell = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(std::sqrt(double(spacingSquared)))));
        while (m_cell * m_cell < spacingSquared)
            ++m_cell;
        m_cells.reserve(nodes.size());
        for (const MapPA_Node& n : nodes)
            m_cells[Key(Cell(n.x), Cell(n.y))].emplace_back(n.x, n.y);
    }
    // Whether the grid answers for these nodes at this spacing.
    bool Serves(const std::vector<MapPA_Node>& nodes, int64_t spacingSquared) const {
        // Identity is by address, so an equal copy of the nodes is not served. A larger spacing is
        // refused because nodes within it could lie outside the 3 x 3 cells.
        return &nodes == m_nodes && spacingSquared <= m_spacingSquared;
    }

    // With cells of 80, a candidate at x = 85 is in cell 1 and cells 0 to 2 cover 0 to 239, while
    // nodes nearer than 80 lie between 6 and 164. A node exactly at the spacing is not counted.
    int Near(CPoint c, int64_t spacingSquared) const {
        int n = 0;
        const int64_t cx = Cell(c.x), cy = Cell(c.y);
        for (int64_t x = cx - 1; x <= cx + 1; ++x)
            for (int64_t y = cy - 1; y <= cy + 1; ++y) {
                const auto it = m_cells.find(Key(x, y));
                if (it == m_cells.end())
                    continue;
                for (CPoint p : it->second)
                    n += SquaredDistance(p, c) < spacingSquared;
            }
        return n;
    }

private:
    // Rounds down where C++ division rounds toward zero, so cells have equal width on both sides
    // of 0: with cells of 80, -1 falls in cell -1 and -81 in cell -2.
    int64_t Cell(int32_t v) const {
        const int64_t q = int64_t(v) / m_cell;
        return int64_t(v) % m_cell < 0 ? q - 1 : q;
    }
    // Column in the upper half, row in the lower; the mask keeps the sign bits of a negative row
    // out of the column's half.
    static uint64_t Key(int64_t x, int64_t y) { return (uint64_t(x) << 32) ^ (uint64_t(y) & 0xFFFFFFFFu); }

    const std::vector<MapPA_Node>* m_nodes;
    int64_t m_spacingSquared;
    int64_t m_cell = 1;
    std::unordered_map<uint64_t, std::vector<CPoint>> m_cells;
};

// The grid of the map a path is being inserted into, while the insertion runs on this thread.
thread_local const NodeGrid* t_existingGrid = nullptr;

// Publishes a grid for as long as the object lives. The destructor runs on each return path of
// InsertPath, so the thread's pointer never outlasts the grid, and an enclosing scope gets its own
// grid back. Copying is barred because the pointer refers to the member inside this very object.
class ExistingGridScope {
public:
    ExistingGridScope(const std::vector<MapPA_Node>& existing, int64_t spacingSquared)
        : m_grid(existing, spacingSquared), m_previous(t_existingGrid) {
        t_existingGrid = &m_grid;
    }
    ~ExistingGridScope() { t_existingGrid = m_previous; }
    ExistingGridScope(const ExistingGridScope&) = delete;
    ExistingGridScope& operator=(const ExistingGridScope&) = delete;

private:
    NodeGrid m_grid;
    const NodeGrid* m_previous;
};

} // namespace

// Found nodes take the map's coordinates, from the first match if an id repeats there. Markers
// line up with the path index by index, and the result counts path entries, so a device occurring
// twice counts twice.
int CMapPositionAlgorithm::JudgeInsert(const Nodes& existing, Nodes& path, std::vector<int>& markers) {
    markers.clear();
    int found = 0;
    for (MapPA_Node& p : path) {
        auto e =
            std::find_if(existing.begin(), existing.end(), [&](const MapPA_Node& n) { return n.id == p.id; });
        if (e != existing.end()) {
            p.x = e->x;
            p.y = e->y;
            markers.push_back(0);
            ++found;
        } else {
            markers.push_back(1);
        }
    }
    return found;
}

int CMapPositionAlgorithm::InsertPath(std::vector<MapPA_Node> existing, std::vector<MapPA_Node>& path,
                                      std::vector<int>& markers, std::vector<MapPA_Link> links) {
    int found = JudgeInsert(existing, path, markers);
    // Also true for an empty path, which makes path.back() below valid. It is checked before any
    // renumbering, so nothing has to be reverted.
    if (size_t(found) == path.size())
        return 0;
    std::vector<int32_t> oldIds;
    if (ChangeID(existing, path, links, oldIds) != 0)
        return -1;
    // The map's nodes stay where they are from here on; only the path's move.
    const ExistingGridScope grid(existing, m_spacingSquared);

    std::vector<CPoint> best;
    int bestCross = 0;
    for (int iteration = 0; iteration < kPathIterations; ++iteration) {
        // The placing steps clear markers as they go. Without a fresh copy, the second iteration
        // would find every node placed and draw nothing new.
        std::vector<int> work = markers;
        // Gaps are filled before the ends because InsertFront takes its direction from the two
        // nearest placed nodes. With markers 1 0 1 0, the node at index 2 is placed first, and the
        // path then runs on from it through index 1 to index 0.
        if (found >= 2 && InsertMiddle(existing, path, work) < 0)
            return -6;
        // With nothing on the map to start from, the last node is dropped at random and
        // InsertFront grows the rest backwards from it, which leaves nothing for InsertBack.
        if (found == 0) {
            CPoint p;
            RandomPosition(existing, p);
            path.back().x = p.x;
            path.back().y = p.y;
            work.back() = 0;
        }
        if (InsertFront(existing, path, work) < 0)
            return -4;
        if (found >= 1 && InsertBack(existing, path, work) < 0)
            return -5;
        int cross = NumOfCross(existing, path, links);
        if (cross < 0)
            return -3;
        // The first iteration is always kept, so best is filled before it is read; later ones must
        // be strictly better, so a tie keeps the earlier layout.
        if (iteration == 0 || cross < bestCross) {
            bestCross = cross;
            best.clear();
            for (const MapPA_Node& p : path)
                best.emplace_back(p.x, p.y);
        }
    }
    // The path still holds the last iteration's positions, not necessarily the best ones.
    for (size_t i = 0; i < path.size(); ++i) {
        path[i].x = best[i].x;
        path[i].y = best[i].y;
    }
    return RevertID(path, oldIds) == 0 ? 0 : -2;
}

// Walks from the first placed node to the start of the path, each new node continuing the line of
// the two after it. Returns how many nodes ended up with conflicts, which the callers accept, or a
// negative code.
int CMapPositionAlgorithm::InsertFront(const Nodes& existing, Nodes& path, std::vector<int>& markers) {
    auto firstPlaced = std::find(markers.begin(), markers.end(), 0);
    if (firstPlaced == markers.end())
        return -3;
    size_t f = size_t(firstPlaced - markers.begin());
    if (f == 0)
        return 0;
    CComplex back;
    // With no placed node next to the first placed one there is no direction to continue, so a
    // random one is made from a point one pixel away. The size test must come first to keep the
    // marker access in range.
    if (f + 1 >= path.size() || markers[f + 1] != 0)
        back = At(path[f]) + CComplex::Polar(1, layout_random::U() * kLayoutTwoPi);
    else
        back = At(path[f + 1]);
    int unclean = 0;
    for (size_t k = f; k-- > 0;) {
        if (k + 1 < f)
            back = At(path[k + 2]);
        CPoint p;
        int r = GetSidePosition(existing, path, back, At(path[k + 1]), p);
        if (r == -1)
            return -1;
        markers[k] = 0;
        path[k].x = p.x;
        path[k].y = p.y;
        unclean += r > 0 ? 1 : 0;
    }
    return unclean;
}

// Reversing turns the tail into a front. Path and markers turn together to stay aligned, and both
// are turned back even when placing failed.
int CMapPositionAlgorithm::InsertBack(const Nodes& existing, Nodes& path, std::vector<int>& markers) {
    std::reverse(path.begin(), path.end());
    std::reverse(markers.begin(), markers.end());
    int r = InsertFront(existing, path, markers);
    std::reverse(path.begin(), path.end());
    std::reverse(markers.begin(), markers.end());
    return r;
}

// Fills each gap between placed nodes from its left end, one node per turn. Nodes after the last
// placed one are left to InsertBack.
int CMapPositionAlgorithm::InsertMiddle(const Nodes& existing, Nodes& path, std::vector<int>& markers) {
    auto firstPlaced = std::find(markers.begin(), markers.end(), 0);
    if (firstPlaced == markers.end())
        return -3;
    size_t k = size_t(firstPlaced - markers.begin());
    for (;;) {
        size_t j = k + 1;
        while (j < path.size() && markers[j] != 0)
            ++j;
        if (j >= path.size())
            return 0;
        size_t r = j - k;
        if (r > 1) {
            CComplex a = At(path[k]), b = At(path[j]);
            // Pulling b in to 2/r of the way puts the midpoint one even step from a. For a gap of
            // 4 steps over 400 pixels, b moves to 200 and the new node aims at 100; the next turn
            // divides what remains into 3.
            if (r > 2)
                b = a + (b - a) * CComplex(2.0 / double(r), 0);
            CPoint p;
            if (GetMiddlePosition(existing, path, a, b, p) < 0)
                return -1;
            path[k + 1].x = p.x;
            path[k + 1].y = p.y;
            markers[k + 1] = 0;
            k = k + 1;
        } else {
            k = j;
        }
    }
}

namespace {

// Existing and path nodes within the spacing of the candidate.
int Conflicts(const std::vector<MapPA_Node>& existing, const std::vector<MapPA_Node>& path, CPoint c,
              int64_t spacingSquared) {
    int n = 0;
    // The grid covers only the map's nodes; path nodes move between draws and are always scanned.
    // The plain scan gives the same count when no grid fits.
    if (t_existingGrid && t_existingGrid->Serves(existing, spacingSquared))
        n = t_existingGrid->Near(c, spacingSquared);
    else
        for (const MapPA_Node& e : existing)
            n += SquaredDistance(CPoint(e.x, e.y), c) < spacingSquared;
    for (const MapPA_Node& p : path)
        n += SquaredDistance(CPoint(p.x, p.y), c) < spacingSquared;
    return n;
}

} // namespace

namespace {

// Draws candidates until one has no conflict or the attempts run out; the first with the fewest conflicts
// is kept (raised to the minimum corner). -1 when no candidate was inside the bounds.
template <class Draw>
int LeastConflictCandidate(const std::vector<MapPA_Node>& existing, const std::vector<MapPA_Node>& path,
                           int attempts, CPoint minimum, int64_t spacingSquared, Draw draw, CPoint& out) {
    // -1 stands for no candidate yet, which differs from 0, the conflict-free result that ends the
    // loop. Candidates beyond the left or top bound are skipped but still use up an attempt.
    int least = -1;
    for (int attempt = 0; attempt < attempts && least != 0; ++attempt) {
        CPoint cand = draw();
        if (cand.x < minimum.x || cand.y < minimum.y)
            continue;
        int c = Conflicts(existing, path, cand, spacingSquared);
        if (least < 0 || c < least) {
            least = c;
            out = cand;
        }
    }
    if (least >= 0)
        out = CPoint(std::max(out.x, minimum.x), std::max(out.y, minimum.y));
    return least;
}

} // namespace

// Continues the line from back through anchor. The distance is the spacing plus an exponential
// tail, and the turn, up to 180 degrees either way, favours straight on: draws of 0.5 give about
// 94 pixels and 23 degrees.
int CMapPositionAlgorithm::GetSidePosition(const Nodes& existing, const Nodes& path, CComplex back,
                                           CComplex anchor, CPoint& out) {
    CComplex d = (anchor - back).Unit();
    auto draw = [&] {
        double g = m_spacing + m_distanceSpread * -std::log(1 - layout_random::UBelowOne());
        double l = (1 - std::pow(1 - layout_random::U(), 0.2)) * kLayoutPi;
        if (layout_random::U() <= 0.5)
            l = -l;
        return TruncateToPoint(anchor + d * CComplex::Polar(g, l));
    };
    return LeastConflictCandidate(existing, path, m_attempts, CPoint(m_nodeHalfWidth, m_nodeHalfHeight),
                                  m_spacingSquared, draw, out);
}

// Aims beside the midpoint of a and b, on either side. When they are close, extra is the sideways
// offset that puts a node at the full spacing from both: 96 apart gives half 48 and extra 64,
// hence a distance of 80. The angle then strays up to 90 degrees from the perpendicular.
int CMapPositionAlgorithm::GetMiddlePosition(const Nodes& existing, const Nodes& path, CComplex a, CComplex b,
                                             CPoint& out) {
    CComplex h = (b - a) * CComplex(0.5, 0);
    CComplex p = (h * CComplex(0, 1)).Unit();
    double half = h.Modulus();
    double extra = half < m_spacing ? std::sqrt(double(m_spacingSquared) - half * half) : 0;
    auto draw = [&] {
        double g = m_distanceSpread * -std::log(1 - layout_random::UBelowOne()) + extra;
        if (layout_random::U() <= 0.5)
            g = -g;
        double l = (1 - std::pow(1 - layout_random::U(), 0.2)) * kLayoutHalfPi;
        if (layout_random::U() <= 0.5)
            l = -l;
        return TruncateToPoint(a + h + p * CComplex::Polar(g, l));
    };
    return LeastConflictCandidate(existing, path, m_attempts, CPoint(m_nodeHalfWidth, m_nodeHalfHeight),
                                  m_spacingSquared, draw, out);
}

int CMapPositionAlgorithm::RandomPosition(const Nodes& existing, CPoint& out) {
    int box = 4 * m_spacing;
    if (existing.empty()) {
        out.x = TruncateToInt(m_nodeHalfWidth + layout_random::U() * box);
        out.y = TruncateToInt(m_nodeHalfHeight + layout_random::U() * box);
        return 0;
    }
    int32_t left = std::numeric_limits<int32_t>::max(), top = left;
    int32_t right = std::numeric_limits<int32_t>::min(), bottom = right;
    for (const MapPA_Node& e : existing) {
        left = std::min(left, e.x), right = std::max(right, e.x);
        top = std::min(top, e.y), bottom = std::max(bottom, e.y);
    }
    int32_t widen = 2 * m_spacing;
    // The map's bounds grow by two spacings, but not past the minimum corner on the left and top;
    // the width is taken after that clipping. Nodes from x = 100 to 500 give a left edge of 20,
    // not -60, and a width of 640.
    double l = std::max<double>(double(left) - widen, m_nodeHalfWidth);
    double t = std::max<double>(double(top) - widen, m_nodeHalfHeight);
    double w = double(right) + widen - l, h = double(bottom) + widen - t;
    auto draw = [&]() {
        // x is drawn in a statement of its own because C++ does not fix the order in which
        // arguments are evaluated; this way x always takes the earlier random number.
        double x = l + layout_random::U() * w;
        return CPoint(TruncateToInt(x), TruncateToInt(t + layout_random::U() * h));
    };
    // The first draw is always stored, so out is set even if no free spot turns up; further draws
    // replace it only with fewer conflicts.
    out = draw();
    int least = JudgeMinDistance(existing, out, m_spacing);
    for (int attempt = 0; attempt < m_attempts && least > 0; ++attempt) {
        CPoint p = draw();
        int c = JudgeMinDistance(existing, p, m_spacing);
        if (c < least) {
            least = c;
            out = p;
        }
    }
    return least;
}

// Counts the nodes closer than distance, given here unsquared. Working in double keeps differences
// of far-apart coordinates from overflowing.
int CMapPositionAlgorithm::JudgeMinDistance(const Nodes& nodes, CPoint point, double distance) {
    int n = 0;
    for (const MapPA_Node& e : nodes) {
        double dx = double(e.x) - point.x, dy = double(e.y) - point.y;
        n += dx * dx + dy * dy < distance * distance;
    }
    return n;
}

int CMapPositionAlgorithm::NumOfCross(const Nodes& existing, const Nodes& path, const Links& links) const {
    int nodes = NumOfVectorAndMapcomponentCross(existing, path, links);
    int vectors = NumOfVectorAndVectorCross(existing, path, links);
    // A failed count must not enter the sum: -1 added to 3 real crossings would pass for 2.
    return nodes < 0 || vectors < 0 ? -1 : nodes + vectors;
}
