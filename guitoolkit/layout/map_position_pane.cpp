// Pane layout: the centre device, its neighbours on a circle and neighbours sharing one segment on that
// segment's tangent, rotated so the neighbours' mass lies right of the centre and fitted to the pane.

#include "guitoolkit/layout/map_position_algorithm.h"

#include <algorithm>
#include <cmath>
#include <limits>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// A working unit rather than a final size, since the layout is stretched to the pane afterwards.
// It still sets how finely angles survive, because Put stores whole pixels before that stretch.
constexpr double kFirstLayerRadius = 100;
// The widest fan, 120 degrees, that the largest group may span. Half of it is at most 60 degrees,
// so the cosine that divides the radius in InsertMultiPartNeighbour stays at 0.5 or above and the
// tangents stay finite.
constexpr double kTwoThirdsPi = 2.0943951024;
constexpr int kPaneMargin = 10;

CPoint At(MapPA_NodePos n) {
    return {n->x, n->y};
}

void Put(MapPA_NodePos n, const CComplex& c) {
    CPoint p = TruncateToPoint(c);
    n->x = p.x;
    n->y = p.y;
}

// True when the node has exactly one interface and it leads to `to`.
bool OnlyLeadsTo(MapPA_NodePos n, MapPA_NodePos to) {
    return n->interfaces.size() == 1 && n->interfaces.front().node == to;
}

} // namespace

// The full pane is remembered with the positions, because ReCalculateTopologyMapInPane takes the
// margins off itself. A 200 x 100 pane leaves 180 x 80 for the nodes; a pane 20 wide leaves no
// width and gives 2, with the earlier saved positions kept.
int CMapPositionAlgorithm::InsertPaneNeighbour(const CRect& pane, MapPA_NodeList& nodes,
                                               MapPA_NodePos centre) {
    if (nodes.empty())
        return 1;
    m_paneMarginX = kPaneMargin;
    m_paneMarginY = kPaneMargin;
    CRect inner = pane;
    inner.DeflateRect(m_paneMarginX, m_paneMarginY);
    if (inner.IsRectEmpty())
        return 2;
    InitializeNodePositionInPane(inner, nodes, centre);
    m_paneRect = pane;
    CopyPosition(nodes, m_savedPositions);
    return 0;
}

bool CMapPositionAlgorithm::InitializeNodePositionInPane(const CRect& inner, MapPA_NodeList& nodes,
                                                         MapPA_NodePos centre) {
    if (inner.IsRectEmpty())
        return false;
    // With no interface to follow, the centre goes to the middle of the inner rectangle and the
    // other nodes keep the coordinates they came with.
    if (centre->interfaces.empty()) {
        centre->x = (inner.left + inner.right) / 2;
        centre->y = (inner.top + inner.bottom) / 2;
        return true;
    }
    // Has to come first: it writes group numbers into id and sorts the interfaces by them, so the
    // last interface leads to a node carrying the highest number, which is read below as the group
    // count.
    SetOrderOfFirstLayerNeighbour(nodes, centre);

    double k = double(centre->interfaces.size());
    unsigned m = MaxNumOfInterfaceOfSecondLayerNeighbour(nodes, centre);
    double part = 0, gap = 0;
    if (m < 2) {
        gap = kLayoutTwoPi / k;
    } else {
        // Example: six neighbours, four of them on one hub with four interfaces. even is 60
        // degrees, fan is 120 / 3 = 40, so part is 40. The hub spans 3 parts, and the three groups
        // share the rest: gap = (360 - 120) / 3 = 80 degrees.
        double even = kLayoutTwoPi / k, fan = kTwoThirdsPi / double(m - 1);
        part = even <= fan ? even : fan;
        unsigned sum = SumOfSecondLayerNeighbourInterfaceNumSubOne(nodes, centre);
        int groups = centre->interfaces.back().node->id;
        // No group at all means no neighbour is placed along the circle, so the gap is never used.
        gap = groups > 0 ? (kLayoutTwoPi - sum * part) / groups : 0;
    }

    // The two counting calls above leave marks behind. From here on a mark means that a hub and
    // everything on it has been placed.
    for (MapPA_Node& n : nodes)
        n.mark = 0;
    centre->x = centre->y = 0;
    double theta = 0;
    for (MapPA_NodeInterface& itf : centre->interfaces) {
        MapPA_NodePos n = itf.node;
        if (n->interfaces.empty() || OnlyLeadsTo(n, centre)) {
            // The single case returns the angle it was given, so it is assigned; the hub case
            // returns the span it used up, so it is added.
            theta = InsertSinglePartNeighbour(centre, n, kFirstLayerRadius, theta);
            theta += gap;
        } else if (n->interfaces.size() == 1) {
            MapPA_NodePos hub = n->interfaces.front().node;
            // The first neighbour on a hub places the whole group, so the others on it are passed
            // over without advancing the angle.
            if (hub->mark)
                continue;
            hub->mark = 1;
            theta += InsertMultiPartNeighbour(centre, hub, kFirstLayerRadius, theta, part);
            theta += gap;
        } else {
            theta += gap;
        }
    }

    // Turning by minus the bearing of the mean position brings that mean to angle 0, to the right
    // of the centre. The box is measured after the turn because the turn changes the extents.
    CPoint bary = BarycenterExceptCenterNode(nodes, centre);
    CComplex toBary = CComplex(bary) - CComplex(At(centre));
    CircumgyrateTransform(nodes, At(centre), -toBary.Argument());

    CRect box;
    GetTopologyMapVerge(nodes, box);
    // The box's corner goes to the origin so that scaling about (0, 0) maps it onto the inner
    // size. Afterwards only the box's width and height are used, which the move does not change.
    // Both axes scale separately, so the circle may become an ellipse.
    MoveTransform(nodes, -box.left, -box.top);
    // An axis without extent (all nodes on one line) is centred in the pane rather than stretched by an
    // infinite factor.
    double fx = box.Width() > 0 ? double(inner.Width()) / box.Width() : 1;
    double fy = box.Height() > 0 ? double(inner.Height()) / box.Height() : 1;
    StretchTransform(nodes, CPoint(0, 0), fx, fy);
    MoveTransform(nodes, inner.left + (box.Width() > 0 ? 0 : inner.Width() / 2),
                  inner.top + (box.Height() > 0 ? 0 : inner.Height() / 2));
    m_partAngle = part;
    return true;
}

// Numbers groups from 1 in interface order; neighbours whose only interface leads to the same hub
// share the hub's number. With A alone, B and C on hub H, and D alone, A gets 1, H, B and C get 2,
// and D gets 3.
bool CMapPositionAlgorithm::SetOrderOfFirstLayerNeighbour(MapPA_NodeList& nodes, MapPA_NodePos centre) {
    for (MapPA_Node& n : nodes)
        n.id = 0;
    int32_t counter = 0;
    for (MapPA_NodeInterface& itf : centre->interfaces) {
        MapPA_NodePos n = itf.node;
        if (n->interfaces.empty() || OnlyLeadsTo(n, centre)) {
            n->id = ++counter;
        } else if (n->interfaces.size() == 1) {
            MapPA_NodePos hub = n->interfaces.front().node;
            if (hub->id == 0)
                hub->id = ++counter;
            n->id = hub->id;
        }
    }
    // Moving each group 0 .. counter-1 to the front in turn, last group first, leaves group 0 first, every
    // moved group in reverse order and group `counter` last in its own order. That order is made in one
    // sort rather than by a pass over the list per group.
    auto& list = centre->interfaces;
    struct Entry {
        std::list<MapPA_NodeInterface>::iterator it;
        int32_t group;
        long rank;
    };
    std::vector<Entry> entries;
    long index = 0;
    for (auto it = list.begin(); it != list.end(); ++it, ++index) {
        int32_t group = it->node->id;
        // The negated index reverses a group. Groups 1, 2, 1, 2 with counter 2 get ranks 0, 1, -2,
        // 3, giving the order third, first, second, fourth. Ranks within a group differ, so the
        // unstable sort still has one possible result.
        entries.push_back({it, group, group < counter ? -index : index});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.group != b.group ? a.group < b.group : a.rank < b.rank;
    });
    // Sending each element to the end in sorted order leaves the whole list sorted. Splicing
    // relinks elements without copying them, so the stored iterators stay valid throughout.
    for (const Entry& e : entries)
        list.splice(list.end(), list, e.it);
    return true;
}

namespace {

// Calls visit once for every node behind an interface of a first-layer neighbour, the centre left out.
template <class Visit> void ForSecondLayer(MapPA_NodeList& nodes, MapPA_NodePos centre, Visit visit) {
    for (MapPA_Node& n : nodes)
        n.mark = 0;
    // Marking the centre beforehand is what keeps it out of the visit, since neighbours usually
    // lead back to it.
    centre->mark = 1;
    for (MapPA_NodeInterface& itf : centre->interfaces) {
        for (MapPA_NodeInterface& second : itf.node->interfaces) {
            if (second.node->mark)
                continue;
            second.node->mark = 1;
            visit(*second.node);
        }
    }
}

} // namespace

unsigned CMapPositionAlgorithm::MaxNumOfInterfaceOfSecondLayerNeighbour(MapPA_NodeList& nodes,
                                                                        MapPA_NodePos centre) {
    unsigned most = 0;
    ForSecondLayer(nodes, centre,
                   [&](const MapPA_Node& n) { most = std::max(most, unsigned(n.interfaces.size())); });
    return most;
}

unsigned CMapPositionAlgorithm::SumOfSecondLayerNeighbourInterfaceNumSubOne(MapPA_NodeList& nodes,
                                                                            MapPA_NodePos centre) {
    unsigned sum = 0;
    ForSecondLayer(nodes, centre, [&](const MapPA_Node& n) {
        // A hub with n neighbours spans n - 1 parts, the same span InsertMultiPartNeighbour
        // returns. The test keeps 0 - 1 from wrapping to a huge unsigned number.
        if (!n.interfaces.empty())
            sum += unsigned(n.interfaces.size()) - 1;
    });
    return sum;
}

double CMapPositionAlgorithm::InsertSinglePartNeighbour(MapPA_NodePos centre, MapPA_NodePos neighbour,
                                                        double radius, double angle) {
    Put(neighbour, CComplex(At(centre)) + CComplex::Polar(radius, angle));
    return angle;
}

// Sets the group on the tangent that touches the circle at the middle of its fan, neighbour k at
// bearing angle + k * partAngle, and the hub beyond it at twice the radius. Returns the angle
// spanned.
double CMapPositionAlgorithm::InsertMultiPartNeighbour(MapPA_NodePos centre, MapPA_NodePos hub, double radius,
                                                       double angle, double partAngle) {
    CComplex c(At(centre));
    // A lone neighbour and its hub lie on one ray, at one and two radii, and take up no span of
    // their own.
    if (hub->interfaces.size() == 1) {
        Put(hub, c + CComplex::Polar(2 * radius, angle));
        Put(hub->interfaces.front().node, c + CComplex::Polar(radius, angle));
        return 0;
    }
    double n = double(hub->interfaces.size());
    double h = (n - 1) * partAngle / 2;
    // h is half the fan, touch the tangent point, base the first neighbour's place and along the
    // unit step on the tangent. With three interfaces, 40 degree parts and radius 100, h is 40
    // degrees, the outer two sit about 130.5 from the centre, and the middle one is shifted 83.9
    // onto the tangent point.
    CComplex touch = CComplex::Polar(radius, angle + h);
    CComplex base = CComplex::Polar(radius / std::cos(h), angle);
    CComplex along = CComplex::Polar(1, angle + h + kLayoutHalfPi);
    int k = 0;
    for (MapPA_NodeInterface& itf : hub->interfaces) {
        double shift = radius * (std::tan(h) - std::tan(h - k * partAngle));
        Put(itf.node, c + base + along * CComplex(shift, 0));
        ++k;
    }
    Put(hub, c + touch * CComplex(2, 0));
    return (n - 1) * partAngle;
}

// The centre must belong to the list, as the divisor is the node count less one. Summing in double
// keeps large coordinates from overflowing.
CPoint CMapPositionAlgorithm::BarycenterExceptCenterNode(const MapPA_NodeList& nodes, MapPA_NodePos centre) {
    if (nodes.size() < 2)
        return At(centre); // no other node: the centre itself, so nothing turns
    double sx = 0, sy = 0;
    for (auto it = nodes.begin(); it != nodes.end(); ++it) {
        if (&*it == &*centre)
            continue;
        sx += it->x;
        sy += it->y;
    }
    double count = double(nodes.size() - 1);
    return {TruncateToInt(sx / count), TruncateToInt(sy / count)};
}

// Multiplying by a complex number of length 1 rotates without scaling; shifting by the pivot
// before and after keeps the pivot in place.
int CMapPositionAlgorithm::CircumgyrateTransform(MapPA_NodeList& nodes, CPoint about, double angle) {
    CComplex turn = CComplex::Polar(1, angle), c(about);
    for (MapPA_Node& n : nodes) {
        CPoint p = TruncateToPoint((CComplex(n.x, n.y) - c) * turn + c);
        n.x = p.x;
        n.y = p.y;
    }
    return 0;
}

int CMapPositionAlgorithm::StretchTransform(MapPA_NodeList& nodes, CPoint about, double fx, double fy) {
    for (MapPA_Node& n : nodes) {
        // The scaled offset loses its fraction before the pivot is added back, so both sides of
        // the pivot round alike: about 10 with factor 1.5, 13 becomes 14 and 7 becomes 6.
        n.x = TruncateToInt(TruncateToInt((double(n.x) - about.x) * fx) + double(about.x));
        n.y = TruncateToInt(TruncateToInt((double(n.y) - about.y) * fy) + double(about.y));
    }
    return 0;
}

int CMapPositionAlgorithm::MoveTransform(MapPA_NodeList& nodes, int32_t dx, int32_t dy) {
    for (MapPA_Node& n : nodes) {
        n.x = TruncateToInt(double(n.x) + dx);
        n.y = TruncateToInt(double(n.y) + dy);
    }
    return 0;
}

int CMapPositionAlgorithm::GetTopologyMapVerge(const MapPA_NodeList& nodes, CRect& out) {
    if (nodes.empty())
        return 1;
    // Starting inside out lets the first node set all four sides. The right and bottom are node
    // coordinates themselves, so a single node gives a width and height of 0.
    out = CRect(std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
                std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min());
    for (const MapPA_Node& n : nodes) {
        out.left = std::min(out.left, n.x);
        out.right = std::max(out.right, n.x);
        out.top = std::min(out.top, n.y);
        out.bottom = std::max(out.bottom, n.y);
    }
    return 0;
}

// Positions are stored in list order without ids, so restoring them relies on the list keeping its
// order and membership.
int CMapPositionAlgorithm::CopyPosition(const MapPA_NodeList& nodes, std::vector<CPoint>& out) {
    if (nodes.empty())
        return 1;
    out.clear();
    for (const MapPA_Node& n : nodes)
        out.emplace_back(n.x, n.y);
    return 0;
}

// Works from the saved positions instead of the current ones, so repeated resizing does not pile
// up rounding. From a pane at 0 that is 220 wide to one 120 wide, with margin 10, the factor is
// 100 / 200, and a saved x of 110 goes to 100, then 50, then 60.
bool CMapPositionAlgorithm::ReCalculateTopologyMapInPane(const CRect& pane, MapPA_NodeList& nodes) {
    const CRect& q = m_paneRect;
    int32_t dx = -(q.left + m_paneMarginX), dy = -(q.top + m_paneMarginY);
    int32_t width = pane.Width() - 2 * m_paneMarginX, height = pane.Height() - 2 * m_paneMarginY;
    bool fits = width >= 1 && height >= 1;
    // Held as double so the factors below are not integer quotients; a remembered pane without
    // room gives factor 1 instead of a division by zero.
    double oldWidth = q.Width() - 2 * m_paneMarginX, oldHeight = q.Height() - 2 * m_paneMarginY;
    double fx = oldWidth > 0 ? width / oldWidth : 1, fy = oldHeight > 0 ? height / oldHeight : 1;
    // Saved position, shift to the inner origin, stretch, shift by the margin: one walk over the list.
    // A pane without room still leaves the nodes shifted.
    auto saved = m_savedPositions.begin();
    for (MapPA_Node& n : nodes) {
        if (saved != m_savedPositions.end()) {
            n.x = saved->x;
            n.y = saved->y;
            ++saved;
        }
        n.x = TruncateToInt(double(n.x) + dx);
        n.y = TruncateToInt(double(n.y) + dy);
        if (fits) {
            n.x = TruncateToInt(TruncateToInt(n.x * fx) + double(m_paneMarginX));
            n.y = TruncateToInt(TruncateToInt(n.y * fy) + double(m_paneMarginY));
        }
    }
    return fits;
}
