/*
 * Gives positions to the unmatched nodes of a path by drawing random candidates and refusing those
 * too close to something. Both entry points match names first, then hand the nodes to one
 * Placement run, which uses toPlace as its working mark of what already has a position. The list
 * form fills the gaps between placed nodes first and adds a single loose node at either end
 * afterwards; the vector form fixes both ends first and then fills everything between. At the end
 * the flags from the matching are written back, so a caller can still tell newly placed nodes from
 * matched ones.
 */
#include "guitoolkit/layout/map_arithmetic.h"

#include "guitoolkit/layout/complex.h"
#include "guitoolkit/layout/layout_random.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CPoint;
using vexa::ui::CSize;

PathNode& PathNode::operator=(const PathNode& o) {
    if (this != &o) {
        name = o.name;
        index = o.index;
        toPlace = o.toPlace;
        x = o.x;
        y = o.y;
    }
    return *this;
}

void freenodelist(ExistNode* head) {
    while (head) {
        // The link is read before the delete, since the node holding it is gone afterwards.
        ExistNode* next = head->next;
        delete head;
        head = next;
    }
}

void freenodelist(PathNode* head) {
    while (head) {
        PathNode* next = head->next;
        delete head;
        head = next;
    }
}

namespace {

// Compared with a strict less-than, so exactly 100 pixels is far enough: an offset of (60, 80)
// gives 3600 + 6400 = 10000 and passes.
constexpr int64_t kTooCloseSquared = 10000; // nearer than 100 pixels
constexpr int32_t kMinX = 20;
constexpr int32_t kMinY = 15;

// Differences of positions take 33 bits, so their squares and products take 128: a node billions of pixels
// away must not wrap round to a near one. Exact, as the tests against the thresholds need.
using Wide = __int128;

Wide SquaredDistance(CPoint a, CPoint b) {
    Wide dx = Wide(a.x) - b.x;
    Wide dy = Wide(a.y) - b.y;
    return dx * dx + dy * dy;
}

int Sign(Wide v) {
    return (v > 0) - (v < 0);
}

// The sign tells on which side of the line a-b the point c lies, and 0 means on the line. For a =
// (0, 0), b = (10, 0), c = (5, 5) it is -5 * 0 - 10 * 5 = -50.
Wide Orientation(CPoint a, CPoint b, CPoint c) {
    return (Wide(c.x) - b.x) * (Wide(b.y) - a.y) - (Wide(b.x) - a.x) * (Wide(c.y) - b.y);
}

// Decides whether p lies on segment a-b only once p is known to be on its line; the callers test
// for orientation 0 first.
bool InBox(CPoint p, CPoint a, CPoint b) {
    return p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x) && p.y >= std::min(a.y, b.y) &&
           p.y <= std::max(a.y, b.y);
}

// A proper crossing has the ends of each segment on opposite sides of the other. Failing that, an
// end lying on the other segment counts too, so segments that merely share an end point intersect.
bool SegmentsIntersect(CPoint p, CPoint q, CPoint r, CPoint s) {
    int o1 = Sign(Orientation(r, s, p)), o2 = Sign(Orientation(r, s, q));
    int o3 = Sign(Orientation(p, q, r)), o4 = Sign(Orientation(p, q, s));
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true;
    return (o1 == 0 && InBox(p, r, s)) || (o2 == 0 && InBox(q, r, s)) || (o3 == 0 && InBox(r, p, q)) ||
           (o4 == 0 && InBox(s, p, q));
}

// One placement run over the path (as pointers, so the list and vector forms share it).
class Placement {
public:
    Placement(std::vector<CPoint> existing, std::vector<PathNode*> path, double spread,
              unsigned long maxAttempts, bool vectorForm)
        : m_existing(std::move(existing)), m_path(std::move(path)), m_spread(spread),
          m_maxAttempts(maxAttempts), m_vectorForm(vectorForm) {}

    CPoint Pos(size_t i) const { return {m_path[i]->x, m_path[i]->y}; }
    void SetPos(size_t i, CPoint p) {
        m_path[i]->x = p.x;
        m_path[i]->y = p.y;
    }
    bool Placed(size_t i) const { return m_path[i]->toPlace == 0; }

    bool NearExisting(CPoint c) const {
        return std::any_of(m_existing.begin(), m_existing.end(),
                           [&](CPoint e) { return SquaredDistance(c, e) < kTooCloseSquared; });
    }
    // Nodes still waiting for a place are passed over, because the matching left them at (0, 0)
    // and they would block that corner.
    bool NearPlacedPathNode(CPoint c, size_t first, size_t last) const {
        for (size_t i = first; i < last; ++i)
            if (Placed(i) && SquaredDistance(c, Pos(i)) < kTooCloseSquared)
                return true;
        return false;
    }

    // Segment a-b against every segment between consecutive placed path nodes whose start is not in skip.
    bool CrossesPath(CPoint a, CPoint b, size_t first, size_t last, long skipFrom) const {
        for (size_t j = first; j + 1 < last; ++j) {
            // Signed, because the caller passes -1 for the first node. The skipped segments
            // include those sharing an end with a-b, which would otherwise count as touching and
            // refuse every candidate.
            long sj = long(j);
            if (sj >= skipFrom && sj <= skipFrom + 2)
                continue;
            if (Placed(j) && Placed(j + 1) && SegmentsIntersect(a, b, Pos(j), Pos(j + 1)))
                return true;
        }
        return false;
    }

    // Places node a + 1 between node a and node b, against the gap left, within path nodes [first, last).
    void PlaceInterior(size_t a, size_t b, size_t first, size_t last) {
        CComplex from(Pos(a));
        // One even share of the way to b: from (100, 100) to (400, 100) with b - a = 3 the step is
        // (100, 0), so the candidates scatter around (200, 100).
        CComplex step = (CComplex(Pos(b)) - from) / CComplex(double(b - a), 0);
        double stepLen = step.Modulus();
        unsigned long counted = 0, dropped = 0;
        CPoint cand;
        for (;;) {
            // An exponential distance with mean m_spread. The logarithm of 0 has to be kept out:
            // the vector form adds 1e-9, which caps the distance at about 20.7 spreads, while the
            // list form draws again.
            double g = m_vectorForm ? -std::log(1 + 1e-9 - layout_random::U()) * m_spread
                                    : -std::log(1 - layout_random::UBelowOne()) * m_spread;
            // With a short step the sideways offset has to supply the distance from node a: for a
            // step of 60 it adds 80, and a candidate square to the path is then sqrt(60^2 + 80^2)
            // = 100 away.
            if (stepLen < 100)
                g += std::sqrt(10000 - stepLen * stepLen);
            // The angle leaves the perpendicular by l, which favours small values: a draw of 0.75
            // gives (1 - 0.5) * 90 = 45 degrees. The two coin throws choose the side of the path
            // and whether to lean forward or back; the product with the unit step turns the result
            // into the path's direction.
            double l = (1 - std::sqrt(1 - layout_random::U())) * kLayoutHalfPi;
            bool firstPair = layout_random::U() < 0.5;
            bool firstMember = layout_random::U() < 0.5;
            double angle = firstPair ? (firstMember ? kLayoutHalfPi + l : -kLayoutHalfPi - l)
                                     : (firstMember ? kLayoutHalfPi - l : l - kLayoutHalfPi);
            cand = TruncateToPoint(from + step + CComplex::Polar(g, angle) * step.Unit());
            // Out-of-bounds draws are free, up to as many as the counted ones, so a node pinned to the
            // canvas edge cannot loop for ever; past that they count, but never give the place.
            const bool outside = cand.x < kMinX || cand.y < kMinY;
            if (outside && dropped++ < std::max(m_maxAttempts, 1000ul))
                continue;
            // Tested after the draw, so cand holds a drawn point when the loop ends, even for a
            // limit of 0.
            if (++counted > m_maxAttempts)
                break;
            if (outside || NearExisting(cand) || NearPlacedPathNode(cand, first, last))
                continue;
            if (m_vectorForm) {
                // Both links the candidate would create are tested, the one from node a and the
                // one to node a + 2. The second exists only if that node already has a place, that
                // is, at the last node of a run.
                long i = long(a);
                if (CrossesPath(Pos(a), cand, first, last, i - 1))
                    continue;
                if (a + 2 < last && Placed(a + 2) && CrossesPath(cand, Pos(a + 2), first, last, i))
                    continue;
            }
            SetPos(a + 1, cand);
            m_path[a + 1]->toPlace = 0;
            return;
        }
        // With the attempts used up the last draw is taken as it is, only pushed inside the top
        // and left margins; it may be near another node or cross the path.
        SetPos(a + 1, CPoint(std::max(cand.x, kMinX), std::max(cand.y, kMinY)));
        m_path[a + 1]->toPlace = 0;
    }

    // Fills every run of unplaced nodes in [first, last) whose both neighbours are placed.
    void PlaceRuns(size_t first, size_t last) {
        // Each placed node becomes the left neighbour of the next. With nodes 0 and 3 placed, node
        // 1 goes a third of the way from 0 to 3, then node 2 halfway from the new node 1 to 3.
        for (size_t i = first; i + 2 < last; ++i) {
            if (Placed(i + 1) || !Placed(i))
                continue;
            size_t b = i + 2;
            while (b < last && !Placed(b))
                ++b;
            // No placed node follows, so the rest of the run has no right neighbour to aim at.
            if (b >= last)
                return;
            PlaceInterior(i, b, first, last);
        }
    }

    // List form: an end node beyond `anchor`, continuing the direction from `behind` to it.
    void PlaceEnd(size_t node, size_t anchor, size_t behind, bool head, size_t first, size_t last) {
        CComplex a(Pos(anchor));
        CComplex dir = (a - CComplex(Pos(behind))).Unit();
        // At least one attempt, so that cand is a drawn point when the fallback below uses it.
        unsigned long attempts = std::max(m_maxAttempts, 1ul);
        CPoint cand;
        for (unsigned long n = 0; n < attempts; ++n) {
            double g = 100 - m_spread * std::log(1 - layout_random::UBelowOne());
            // The fifth root keeps the end node close to the straight continuation: a draw of 0.5
            // gives 1 - 0.871 = 0.129 of pi, about 23 degrees. Only extreme draws turn it back.
            double l = (1 - std::pow(1 - layout_random::U(), 0.2)) * kLayoutPi;
            bool firstChoice = layout_random::U() < 0.5;
            double angle = firstChoice ? l : (head ? kLayoutTwoPi - l : -l);
            cand = TruncateToPoint(a + CComplex::Polar(g, angle) * dir);
            if (cand.x < kMinX || cand.y < kMinY || NearExisting(cand))
                continue;
            bool nearList = false;
            // No test for Placed is needed: the interior runs are filled before this is called, so
            // the nodes in the range have positions.
            for (size_t i = first; i < last && !nearList; ++i)
                nearList = i != node && SquaredDistance(cand, Pos(i)) < kTooCloseSquared;
            if (!nearList) {
                SetPos(node, cand);
                return;
            }
        }
        SetPos(node, CPoint(std::max(cand.x, kMinX), std::max(cand.y, kMinY)));
    }

    // Vector form: an end node drawn around ref within the frame of the canvas.
    void PlaceFramed(size_t node, CPoint ref, CSize canvas, bool first) {
        vexa::ui::CRect frame(20, 20, canvas.cx - 20, canvas.cy - 20);
        CPoint centre(canvas.cx / 2, canvas.cy / 2);
        CPoint cand;
        for (unsigned long count = 1;; ++count) {
            float a = float(0.4 * layout_random::U() - 0.2);
            float b = float(0.4 * layout_random::U() - 0.2);
            cand = CPoint(TruncateToInt(double(float(ref.x) + float(canvas.cx) * a)),
                          TruncateToInt(double(float(ref.y) + float(canvas.cy) * b)));
            // Past the limit the draw is clamped and accepted without the distance tests. The
            // inner max keeps the upper bound from falling below 20 on a tiny canvas, which clamp
            // does not allow.
            if (count > m_maxAttempts) {
                cand.x = std::clamp(cand.x, 20, std::max(20, canvas.cx - 20));
                cand.y = std::clamp(cand.y, 20, std::max(20, canvas.cy - 20));
                break;
            }
            if (!frame.PtInRect(cand) || NearExisting(cand))
                continue;
            // A first node exactly on the centre would leave MapArithmetic1 no direction from it
            // to the centre when it aims the last node. The last node has to keep its distance
            // from node 0 instead.
            if (first ? cand == centre : SquaredDistance(cand, Pos(0)) < kTooCloseSquared)
                continue;
            break;
        }
        SetPos(node, cand);
        m_path[node]->toPlace = 0;
    }

    size_t Size() const { return m_path.size(); }

private:
    std::vector<CPoint> m_existing;
    std::vector<PathNode*> m_path;
    double m_spread;
    unsigned long m_maxAttempts;
    bool m_vectorForm;
};

// Matching by exact name; answers the flags as they stand after it.
template <class Existing>
std::vector<uint8_t> Match(const std::vector<PathNode*>& path, const Existing& existing) {
    // A copy is needed because placing clears toPlace. Where several existing nodes carry the same
    // name, the first one gives the position.
    std::vector<uint8_t> flags;
    flags.reserve(path.size());
    for (PathNode* p : path) {
        p->toPlace = 1;
        p->x = p->y = 0;
        for (const ExistNode* e : existing) {
            if (e->name == p->name) {
                p->x = e->x;
                p->y = e->y;
                p->toPlace = 0;
                break;
            }
        }
        flags.push_back(p->toPlace);
    }
    return flags;
}

void WriteBack(const std::vector<PathNode*>& path, const std::vector<uint8_t>& flags) {
    for (size_t i = 0; i < path.size(); ++i)
        path[i]->toPlace = flags[i];
}

std::vector<CPoint> Positions(const std::vector<const ExistNode*>& existing) {
    std::vector<CPoint> out;
    out.reserve(existing.size());
    for (const ExistNode* e : existing)
        out.emplace_back(e->x, e->y);
    return out;
}

} // namespace

bool MapArithmetic(ExistNode* existing, PathNode* path, double spread, unsigned long maxAttempts) {
    std::vector<PathNode*> nodes;
    for (PathNode* p = path; p; p = p->next)
        nodes.push_back(p);
    if (nodes.size() < 2)
        return false;
    std::vector<const ExistNode*> known;
    for (const ExistNode* e = existing; e; e = e->next)
        known.push_back(e);
    layout_random::SeedFromClock();
    std::vector<uint8_t> flags = Match(nodes, known);

    size_t n = nodes.size();
    bool headAside = false, tailAside = false;
    // At most one node may be loose at each end, since PlaceEnd needs two placed neighbours for
    // its direction. For five nodes with only 1 and 4 to 3 apart matched, node 0 is set aside, 2
    // and 3 are filled in between, and node 0 then continues the line from 2 through 1.
    if (flags[0]) {
        if (flags[1] || n == 2)
            return false;
        headAside = true;
    }
    size_t firstPlaced = headAside ? 1 : 0;
    if (firstPlaced + 1 == n - 1 && flags[n - 1])
        return false;
    if (flags[n - 1]) {
        if (flags[n - 2])
            return false;
        tailAside = true;
    }
    size_t first = headAside ? 1 : 0;
    size_t last = tailAside ? n - 1 : n;

    Placement place(Positions(known), nodes, spread, maxAttempts, false);
    place.PlaceRuns(first, last);
    if (headAside) {
        place.PlaceEnd(0, first, first + 1, true, first, last);
        // The range now includes the head, so the tail placed next keeps its distance from it as
        // well.
        first = 0;
    }
    if (tailAside) {
        place.PlaceEnd(n - 1, n - 2, n - 3, false, first, last);
        last = n;
    }
    WriteBack(nodes, flags);
    return true;
}

bool MapArithmetic1(const std::vector<ExistNode>& existing, std::vector<PathNode>& path, CSize canvas,
                    double spread, unsigned long maxAttempts) {
    size_t n = path.size();
    if (n < 2)
        return false;
    std::vector<PathNode*> nodes;
    for (PathNode& p : path)
        nodes.push_back(&p);
    std::vector<const ExistNode*> known;
    for (const ExistNode& e : existing)
        known.push_back(&e);
    layout_random::SeedFromClock();
    std::vector<uint8_t> flags = Match(nodes, known);

    Placement place(Positions(known), nodes, spread, maxAttempts, true);
    if (!place.Placed(0)) {
        // Without a matched node the first one is drawn around a fifth of the canvas width and
        // height; otherwise around the first matched node.
        CPoint ref(TruncateToInt(0.2 * canvas.cx), TruncateToInt(0.2 * canvas.cy));
        for (size_t i = 1; i < n; ++i) {
            if (place.Placed(i)) {
                ref = place.Pos(i);
                break;
            }
        }
        place.PlaceFramed(0, ref, canvas, true);
    }
    if (!place.Placed(n - 1)) {
        CPoint centre(canvas.cx / 2, canvas.cy / 2);
        CComplex origin(place.Pos(0));
        // Aims from node 0 towards the centre, 60 pixels for each path node: five nodes give about
        // 300. A matched node replaces this, and as the loop runs to the end, the last one counts.
        CPoint ref = TruncateToPoint(origin + (CComplex(centre) - origin).Unit() *
                                                  CComplex(100.0 * n * 0.6000000238418579, 0));
        for (size_t i = 1; i < n; ++i)
            if (place.Placed(i))
                ref = place.Pos(i);
        place.PlaceFramed(n - 1, ref, canvas, false);
    }
    // Both ends have places by now, so each run left has a placed neighbour on either side.
    place.PlaceRuns(0, n);
    WriteBack(nodes, flags);
    return true;
}
