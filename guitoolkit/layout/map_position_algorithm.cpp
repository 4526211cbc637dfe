/*
 * Places new nodes around a centre node among existing ones, by random draws that are kept apart
 * and then rearranged to lower the number of crossings. InsertNeighbour runs the kernel once for
 * the unflagged nodes around the centre and then once for each flagged node around a new node it
 * is linked to. The kernel replaces ids by positions in the node lists, which the counting methods
 * depend on, alternates AdjustPosition with AdjustCross, keeps the best round and restores the ids
 * of the new nodes. For the length of a kernel run m_neighbourIndex points to an index of the
 * unmoving nodes and links, and the searches use it instead of full scans when it serves their
 * arguments.
 */
#include "guitoolkit/layout/map_position_algorithm.h"

#include "guitoolkit/layout/layout_random.h"
#include "guitoolkit/layout/neighbour_index.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

using vexa::ui::CPoint;

namespace {

constexpr double kNodeRadius = 25; // sqrt(20^2 + 15^2)
constexpr int kAdjustPasses = 3;
constexpr int kKernelIterations = 4;
constexpr int kFirstExchangePhase = 100;

CComplex At(const MapPA_Node& n) {
    return CComplex(n.x, n.y);
}

double SquaredDistance(CComplex a, CComplex b) {
    CComplex d = a - b;
    return d.Real() * d.Real() + d.Imag() * d.Imag();
}

std::vector<CPoint> PositionsOf(const std::vector<MapPA_Node>& nodes) {
    std::vector<CPoint> out;
    out.reserve(nodes.size());
    for (const MapPA_Node& n : nodes)
        out.emplace_back(n.x, n.y);
    return out;
}

void SetPositions(std::vector<MapPA_Node>& nodes, const std::vector<CPoint>& positions) {
    for (size_t i = 0; i < nodes.size() && i < positions.size(); ++i) {
        nodes[i].x = positions[i].x;
        nodes[i].y = positions[i].y;
    }
}

bool Touches(const MapPA_Link& l, int32_t id) {
    return l.first == id || l.second == id;
}

// Sets a borrowed pointer for a scope and puts the old value back.
class BorrowFor {
public:
    // m_old takes the old pointer in the initialiser list, before the body overwrites the slot.
    BorrowFor(const CNeighbourIndex*& slot, const CNeighbourIndex* value) : m_slot(slot), m_old(slot) {
        slot = value;
    }
    ~BorrowFor() { m_slot = m_old; }
    BorrowFor(const BorrowFor&) = delete;
    BorrowFor& operator=(const BorrowFor&) = delete;

private:
    const CNeighbourIndex*& m_slot;
    const CNeighbourIndex* m_old;
};

} // namespace

// Seeds once for each object, not for each insertion, so successive insertions go on in the same
// sequence of draws.
CMapPositionAlgorithm::CMapPositionAlgorithm() {
    layout_random::SeedFromClock();
}

// Answers 0, or 1 for flags that do not match the nodes in number, 5 for an unknown centre, 2 or 3
// when the kernel fails for the first group or for a deferred node, and 4 for a deferred node
// without an anchor. On success newNodes comes back reordered: the unflagged nodes first, then the
// flagged ones. At least one node has to be unflagged, since the kernel refuses an empty group.
int CMapPositionAlgorithm::InsertNeighbour(std::vector<MapPA_Node> existing,
                                           std::vector<MapPA_Node>& newNodes,
                                           const std::vector<unsigned char>& flags,
                                           std::vector<MapPA_Link> links, int centreId) {
    if (flags.size() != newNodes.size())
        return 1;
    auto centreNode =
        std::find_if(existing.begin(), existing.end(), [&](const MapPA_Node& n) { return n.id == centreId; });
    if (centreNode == existing.end())
        return 5;
    CComplex centre = At(*centreNode);

    std::vector<MapPA_Node> around, deferred;
    for (size_t i = 0; i < newNodes.size(); ++i)
        (flags[i] == 1 ? deferred : around).push_back(newNodes[i]);
    Links reduced;
    // The deferred nodes have no position yet, so their links take no part in the first round.
    for (const MapPA_Link& l : links) {
        bool touchesDeferred = std::any_of(deferred.begin(), deferred.end(),
                                           [&](const MapPA_Node& d) { return Touches(l, d.id); });
        if (!touchesDeferred)
            reduced.push_back(l);
    }
    newNodes = around;
    {
        // The kernel renumbers the nodes and links it is given and restores only the new nodes. A
        // copy keeps the caller's ids in existing for the rounds below.
        Nodes existingCopy = existing;
        if (Kernel_InsertNearNeighbour(existingCopy, newNodes, reduced, centre, CComplex()) != 0)
            return 2;
    }

    Nodes placed = existing;
    placed.insert(placed.end(), newNodes.begin(), newNodes.end());
    for (MapPA_Node& d : deferred) {
        // Only the first group is searched, because newNodes takes in the deferred nodes after the
        // loop. A deferred node linked to nothing but another deferred node therefore ends in 4;
        // with several candidates the first in newNodes wins.
        auto anchor = std::find_if(newNodes.begin(), newNodes.end(), [&](const MapPA_Node& n) {
            return std::any_of(links.begin(), links.end(), [&](const MapPA_Link& l) {
                return (l.first == n.id && l.second == d.id) || (l.first == d.id && l.second == n.id);
            });
        });
        if (anchor == newNodes.end())
            return 4;
        // The node is sent outward, on from the centre through its anchor: with the centre at
        // (100, 100) and the anchor at (200, 100) the orientation is (1, 0), so it lands to the
        // right of the anchor.
        CComplex anchorAt = At(*anchor);
        Nodes existingCopy = placed;
        Links linksCopy = links;
        Nodes one{d};
        if (Kernel_InsertNearNeighbour(existingCopy, one, linksCopy, anchorAt, (anchorAt - centre).Unit()) !=
            0)
            return 3;
        d = one.front();
        // Later deferred nodes see this one as existing and keep clear of it.
        placed.push_back(d);
    }
    newNodes.insert(newNodes.end(), deferred.begin(), deferred.end());
    return 0;
}

// Answers 0, or a number naming the step that failed: 1 renumbering, 2 positions, 3 crossings, 4
// restoring the ids. A zero orientation leaves the direction to AdjustPosition.
int CMapPositionAlgorithm::Kernel_InsertNearNeighbour(Nodes& existing, Nodes& newNodes, Links& links,
                                                      CComplex centre, CComplex orientation) {
    std::vector<int32_t> oldIds;
    if (ChangeID(existing, newNodes, links, oldIds) != 0)
        return 1;
    // The existing nodes and the links stay as they are from here on; only the new nodes move.
    const CNeighbourIndex index(existing, links);
    // Declared after the index and so destroyed before it: on every way out the member has its old
    // value back before the index goes.
    const BorrowFor indexed(m_neighbourIndex, &index);
    std::vector<CPoint> best;
    int bestAdjust = 0, bestCross = 0;
    for (int iteration = 0; iteration < kKernelIterations; ++iteration) {
        int adjust = 0;
        // Each pass draws all new nodes again; adjust holds the number of nodes the last pass
        // could not place cleanly.
        for (int pass = 0; pass < kAdjustPasses; ++pass) {
            adjust = AdjustPosition(existing, newNodes, centre, orientation);
            if (adjust < 0)
                return 2;
            if (adjust == 0)
                break;
        }
        int cross = AdjustCross(existing, newNodes, links);
        if (cross < 0)
            return 3;
        // A later round replaces the best only with fewer crossings and no more unclean nodes.
        // Against a best of 1 unclean and 3 crossings, a round with 0 and 3 is dropped, while one
        // with 1 and 2 is taken.
        if (iteration == 0 || (adjust <= bestAdjust && cross < bestCross)) {
            best = PositionsOf(newNodes);
            bestAdjust = adjust;
            bestCross = cross;
        }
        if (bestCross == 0)
            break;
    }
    // The nodes still hold the last round, which need not be the best one.
    SetPositions(newNodes, best);
    return RevertID(newNodes, oldIds) == 0 ? 0 : 4;
}

// Makes each id the node's index, counting through the existing nodes and then the new ones: with
// existing ids 7 and 9 and a new id 12, a link 9-12 becomes 1-2. NodeByNumber and the tests
// against the existing count rely on this.
int CMapPositionAlgorithm::ChangeID(Nodes& existing, Nodes& newNodes, Links& links,
                                    std::vector<int32_t>& oldIds) {
    // By map, so renumbering stays linear in the nodes and links.
    std::unordered_map<int32_t, int32_t> number;
    number.reserve(existing.size() + newNodes.size());
    int32_t next = 0;
    for (MapPA_Node& n : existing) {
        number.emplace(n.id, next);
        n.id = next++;
    }
    oldIds.clear();
    for (MapPA_Node& n : newNodes) {
        oldIds.push_back(n.id);
        number.emplace(n.id, next); // an id already held by an existing node keeps that node's number
        n.id = next++;
    }
    for (MapPA_Link& l : links) {
        auto a = number.find(l.first), b = number.find(l.second);
        // Ends naming no node become -1, which the crossing counts leave out.
        l.first = a == number.end() ? -1 : a->second;
        l.second = b == number.end() ? -1 : b->second;
    }
    return 0;
}

// Works by index, so the new nodes must still be in the order ChangeID saw. ExchangePosition keeps
// to that by swapping coordinates and not whole nodes.
int CMapPositionAlgorithm::RevertID(Nodes& newNodes, const std::vector<int32_t>& oldIds) {
    if (oldIds.size() != newNodes.size())
        return 1;
    for (size_t i = 0; i < newNodes.size(); ++i)
        newNodes[i].id = oldIds[i];
    return 0;
}

// Draws a place for each new node in turn and answers how many had to settle for an unclean one,
// or a negative number for a call it refuses: no nodes, or a given orientation with more than one
// node.
int CMapPositionAlgorithm::AdjustPosition(const Nodes& existing, Nodes& newNodes, CComplex centre,
                                          CComplex orientation) {
    size_t n = newNodes.size();
    if (n == 0)
        return -1;
    if (orientation != CComplex() && n > 1)
        return -2;
    double fan = kLayoutPi / double(n + 1);
    // Chosen anew on each pass, so a repeated pass may try another side of the centre.
    if (orientation == CComplex())
        orientation = GetOrientation(existing, centre);
    int unclean = 0;
    for (size_t k = 0; k < n; ++k) {
        // The directions alternate around the orientation: for three nodes fan is 45 degrees and
        // they get 0, +45 and -45.
        double phi = (k % 2) ? double((k + 1) / 2) * fan : -double(k / 2) * fan;
        CComplex direction = CComplex::Polar(1, phi);
        // GetOrientation answers zero when there are no existing nodes; multiplying by that would
        // collapse the direction, so the plain angle is kept.
        if (orientation.Modulus() > 0.01)
            direction *= orientation;
        CPoint p;
        unclean += GetOnePosition(existing, newNodes, k, centre, direction, p, fan);
        newNodes[k].x = p.x;
        newNodes[k].y = p.y;
    }
    return unclean;
}

// Looks for the emptiest side of the centre. Eight directions, 45 degrees apart from a random
// start, are each judged by the number of existing nodes inside a circle touching the centre; the
// lowest count wins, and the earlier direction on a tie.
CComplex CMapPositionAlgorithm::GetOrientation(const Nodes& existing, CComplex centre) {
    if (existing.empty())
        return {};
    double probe = 2.0 * m_spacing;
    double start = layout_random::U() * kLayoutTwoPi;
    double bestAngle = start;
    size_t bestCount = 0;
    for (int i = 0; i < 8; ++i) {
        double angle = start + i * (kLayoutPi / 4);
        CComplex point = centre + CComplex::Polar(probe, angle);
        auto within = [&](const MapPA_Node& e) { return SquaredDistance(At(e), point) < probe * probe; };
        size_t count = 0;
        // The box is a pixel wider than the circle on each side, and the exact test still decides,
        // so the extra nodes it brings in do not change the count.
        if (m_neighbourIndex && m_neighbourIndex->Serves(existing))
            m_neighbourIndex->ForNodesIn(point.Real() - probe - 1, point.Imag() - probe - 1,
                                         point.Real() + probe + 1, point.Imag() + probe + 1,
                                         [&](int32_t n) { count += within(existing[size_t(n)]); });
        else
            count = size_t(std::count_if(existing.begin(), existing.end(), within));
        if (i == 0 || count < bestCount) {
            bestCount = count;
            bestAngle = angle;
        }
    }
    return CComplex::Polar(1, bestAngle);
}

// Answers 0 with a clean position in out, or 1 with the last draw pushed inside the margins once
// the attempts are used up. fanStep bounds how far a draw may turn from the direction to either
// side.
int CMapPositionAlgorithm::GetOnePosition(const Nodes& existing, const Nodes& newNodes, size_t k,
                                          CComplex centre, CComplex direction, CPoint& out, double fanStep) {
    // This start value is what out receives if the attempt limit allows no draw at all.
    CPoint cand(m_nodeHalfWidth, m_nodeHalfHeight);
    for (int attempt = 0; attempt < m_attempts; ++attempt) {
        // The distance is the spacing plus an exponential part with mean m_distanceSpread, and
        // small turns are favoured: a draw of 0.5 with a fan of 45 degrees turns by 0.129 * 45,
        // about 5.8 degrees.
        double g = m_spacing + m_distanceSpread * -std::log(1 - layout_random::UBelowOne());
        double l = (1 - std::pow(1 - layout_random::U(), 0.2)) * fanStep;
        if (layout_random::U() <= 0.5)
            l = -l;
        cand = TruncateToPoint(centre + CComplex::Polar(g, l) * direction);
        if (cand.x < m_nodeHalfWidth || cand.y < m_nodeHalfHeight)
            continue;
        CComplex c(cand);
        auto near = [&](const MapPA_Node& o) { return SquaredDistance(At(o), c) < m_spacingSquared; };
        // Of the new nodes only those before k are compared; the later ones still hold positions
        // this pass is about to replace.
        if (NearAnyExisting(existing, c, near) ||
            std::any_of(newNodes.begin(), newNodes.begin() + long(k), near))
            continue;
        out = cand;
        return 0;
    }
    out = CPoint(std::max(cand.x, m_nodeHalfWidth), std::max(cand.y, m_nodeHalfHeight));
    return 1;
}

// near must refuse anything farther than reach from c in either axis. Otherwise the full scan
// could find nodes that the search box leaves out, and the two ways would disagree.
template <class Near>
bool CMapPositionAlgorithm::NearAnyExisting(const Nodes& existing, CComplex c, Near near) const {
    if (!m_neighbourIndex || !m_neighbourIndex->Serves(existing))
        return std::any_of(existing.begin(), existing.end(), near);
    const double reach = m_spacing + 1;
    bool found = false;
    m_neighbourIndex->ForNodesIn(c.Real() - reach, c.Imag() - reach, c.Real() + reach, c.Imag() + reach,
                                 [&](int32_t n) { found = found || near(existing[size_t(n)]); });
    return found;
}

// Lowers the crossings by swapping the positions of random pairs of new nodes. Swaps are not
// undone when they make things worse; the walk goes on from there and the best state is kept
// aside. Answers the lowest count found, or a negative number on failure.
int CMapPositionAlgorithm::AdjustCross(const Nodes& existing, Nodes& newNodes, const Links& links) {
    auto count = [&]() {
        int nodes = NumOfVectorAndMapcomponentCross(existing, newNodes, links);
        if (nodes < 0)
            return -3;
        int vectors = NumOfVectorAndVectorCross(existing, newNodes, links);
        if (vectors < 0)
            return -4;
        return nodes + vectors;
    };
    int best = count();
    if (best < 0)
        return best;
    std::vector<CPoint> bestPositions = PositionsOf(newNodes);
    // One exchange and count; false when the search must end (an error or a crossing-free state).
    int failure = 0;
    auto step = [&](int& current) {
        if (ExchangePosition(newNodes) != 0) {
            failure = -2;
            return false;
        }
        current = count();
        if (current < 0) {
            failure = current;
            return false;
        }
        if (current < best) {
            best = current;
            bestPositions = PositionsOf(newNodes);
        }
        return best != 0;
    };
    int current = best;
    bool going = best != 0;
    int firstPhase = std::min(m_exchangeLimit, kFirstExchangePhase);
    for (int s = 0; going && s < firstPhase; ++s)
        going = step(current);
    // Beyond the first 100 swaps the search goes on only while it pays: after every further 100
    // the current count must be below the one recorded before. With a limit of 350 this loop has
    // up to 250 swaps and checks after 100 and 200.
    if (going && m_exchangeLimit > kFirstExchangePhase) {
        int recorded = best;
        for (int s = 1; going && s <= m_exchangeLimit - kFirstExchangePhase; ++s) {
            going = step(current);
            if (going && s % kFirstExchangePhase == 0) {
                // The current count is compared, not the best: with 4 recorded and 5 now the
                // search stops, even if it passed through 3, which bestPositions still holds.
                if (current >= recorded)
                    break;
                recorded = current;
            }
        }
    }
    if (failure < 0)
        return failure;
    SetPositions(newNodes, bestPositions);
    return best;
}

// With a single node there is nothing to swap, and that counts as success.
int CMapPositionAlgorithm::ExchangePosition(Nodes& newNodes) {
    size_t n = newNodes.size();
    if (n == 0)
        return 1;
    if (n == 1)
        return 0;
    size_t i = size_t(std::floor(layout_random::UBelowOne() * double(n)));
    // Drawn from one value fewer and moved past i, so the two always differ without a second draw:
    // for n = 4 and i = 1 the values 0, 1, 2 become 0, 2, 3. UBelowOne keeps both indices below
    // their limits.
    size_t j = size_t(std::floor(layout_random::UBelowOne() * double(n - 1)));
    if (j >= i)
        ++j;
    std::swap(newNodes[i].x, newNodes[j].x);
    std::swap(newNodes[i].y, newNodes[j].y);
    return 0;
}

namespace {

// Node by renumbered id: existing first, then the new nodes.
const MapPA_Node* NodeByNumber(const std::vector<MapPA_Node>& existing,
                               const std::vector<MapPA_Node>& newNodes, int32_t number) {
    if (number < 0)
        return nullptr;
    size_t n = size_t(number);
    if (n < existing.size())
        return &existing[n];
    n -= existing.size();
    return n < newNodes.size() ? &newNodes[n] : nullptr;
}

} // namespace

// Counts the pairs of a link and a node where the link passes within kNodeRadius of a node that is
// not one of its ends. Expects renumbered ids.
int CMapPositionAlgorithm::NumOfVectorAndMapcomponentCross(const Nodes& existing, const Nodes& newNodes,
                                                           const Links& links) const {
    int32_t existingCount = int32_t(existing.size());
    int crossings = 0;
    auto countAgainst = [&](CComplex a, CComplex b, int32_t ia, int32_t ib, const MapPA_Node& p, int32_t ip) {
        if (ip == ia || ip == ib)
            return;
        CComplex ab = b - a;
        double len2 = ab.Real() * ab.Real() + ab.Imag() * ab.Imag();
        CComplex ap = At(p) - a;
        // t is where the node falls along the link, 0 at a and 1 at b, and dist how far off its
        // line it is. On a link from (0, 0) to (100, 0), a node at (50, 20) counts with t = 0.5
        // and dist 20. One at (110, 10) has t = 1.1, but counts for being within 25 of b.
        double t = (ap.Real() * ab.Real() + ap.Imag() * ab.Imag()) / len2;
        double dist = std::fabs(ap.Real() * ab.Imag() - ap.Imag() * ab.Real()) / std::sqrt(len2);
        if ((t > 0 && t < 1 && dist < kNodeRadius) || SquaredDistance(At(p), a) < kNodeRadius * kNodeRadius ||
            SquaredDistance(At(p), b) < kNodeRadius * kNodeRadius)
            ++crossings;
    };
    for (const MapPA_Link& l : links) {
        // Links between two existing nodes are left out: neither end moves, so no arrangement of
        // the new nodes changes where they run.
        if (l.first == l.second || (l.first < existingCount && l.second < existingCount))
            continue;
        const MapPA_Node* na = NodeByNumber(existing, newNodes, l.first);
        const MapPA_Node* nb = NodeByNumber(existing, newNodes, l.second);
        if (!na || !nb)
            continue;
        CComplex a = At(*na), b = At(*nb);
        // A link of no length would divide by zero in t and dist.
        if (a == b)
            continue;
        if (m_neighbourIndex && m_neighbourIndex->Serves(existing)) {
            // Only a node within the radius of the segment or its ends counts.
            const double reach = kNodeRadius + 1;
            m_neighbourIndex->ForNodesIn(
                std::min(a.Real(), b.Real()) - reach, std::min(a.Imag(), b.Imag()) - reach,
                std::max(a.Real(), b.Real()) + reach, std::max(a.Imag(), b.Imag()) + reach,
                [&](int32_t i) { countAgainst(a, b, l.first, l.second, existing[size_t(i)], i); });
        } else {
            for (size_t i = 0; i < existing.size(); ++i)
                countAgainst(a, b, l.first, l.second, existing[i], int32_t(i));
        }
        // The index covers only the existing nodes, so the new ones, which move between counts,
        // are tested one by one.
        for (size_t i = 0; i < newNodes.size(); ++i)
            countAgainst(a, b, l.first, l.second, newNodes[i], existingCount + int32_t(i));
    }
    return crossings;
}

int CMapPositionAlgorithm::NumOfVectorAndVectorCross(const Nodes& existing, const Nodes& newNodes,
                                                     const Links& links) const {
    if (m_neighbourIndex && m_neighbourIndex->Serves(existing, links))
        return NumOfVectorAndVectorCrossIndexed(existing, newNodes, links);
    int32_t existingCount = int32_t(existing.size());
    struct Segment {
        CComplex from, delta;
    };
    // Pairs with at least one link touching a new node: each such link against every link after it in the
    // list and every earlier link between existing nodes, so no pair of existing links is visited.
    std::vector<Segment> fresh, old;
    for (const MapPA_Link& l : links) {
        const MapPA_Node* a = NodeByNumber(existing, newNodes, l.first);
        const MapPA_Node* b = NodeByNumber(existing, newNodes, l.second);
        if (!a || !b)
            continue;
        Segment s{At(*a), At(*b) - At(*a)};
        (l.first >= existingCount || l.second >= existingCount ? fresh : old).push_back(s);
    }
    int crossings = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        auto judge = [&](const Segment& o) {
            int r = JudgeVectorCross(fresh[i].from, fresh[i].delta, o.from, o.delta);
            // A segment shorter than a pixel ends the whole count with -1, which AdjustCross
            // passes on as a failure.
            if (r < 0)
                return false;
            crossings += r;
            return true;
        };
        // Starting after i visits each pair of fresh links once.
        for (size_t j = i + 1; j < fresh.size(); ++j)
            if (!judge(fresh[j]))
                return -1;
        for (const Segment& o : old)
            if (!judge(o))
                return -1;
    }
    return crossings;
}

// As NumOfVectorAndVectorCross, reading only the links between existing nodes whose box meets a new link's:
// two segments cross only where their boxes meet. The count fails as the full one does: when a pair it
// would judge holds a segment shorter than a pixel.
int CMapPositionAlgorithm::NumOfVectorAndVectorCrossIndexed(const Nodes& existing, const Nodes& newNodes,
                                                            const Links& links) const {
    const int32_t existingCount = int32_t(existing.size());
    std::vector<CNeighbourIndex::Segment> fresh;
    for (const MapPA_Link& l : links) {
        if (l.first < existingCount && l.second < existingCount)
            continue;
        const MapPA_Node* a = NodeByNumber(existing, newNodes, l.first);
        const MapPA_Node* b = NodeByNumber(existing, newNodes, l.second);
        if (a && b)
            fresh.push_back({At(*a), At(*b) - At(*a)});
    }
    const std::vector<CNeighbourIndex::Segment>& old = m_neighbourIndex->ExistingSegments();
    // Comes before the test for short segments, because without a fresh link the full count judges
    // no pair and cannot fail.
    if (fresh.empty())
        return 0;
    auto shorterThanAPixel = [](const CNeighbourIndex::Segment& s) {
        return s.delta.Real() * s.delta.Real() + s.delta.Imag() * s.delta.Imag() < 1;
    };
    // A short fresh segment matters only if there is a second segment to judge it against, hence
    // the 2. After this test the judgements below cannot answer -1, so they are added without a
    // check.
    if (m_neighbourIndex->HasDegenerateSegment() ||
        (fresh.size() + old.size() >= 2 && std::any_of(fresh.begin(), fresh.end(), shorterThanAPixel)))
        return -1;
    int crossings = 0;
    for (size_t i = 0; i < fresh.size(); ++i) {
        const CNeighbourIndex::Segment& f = fresh[i];
        for (size_t j = i + 1; j < fresh.size(); ++j)
            crossings += JudgeVectorCross(f.from, f.delta, fresh[j].from, fresh[j].delta);
        const CComplex to = f.from + f.delta;
        m_neighbourIndex->ForSegmentsIn(
            std::min(f.from.Real(), to.Real()) - 1, std::min(f.from.Imag(), to.Imag()) - 1,
            std::max(f.from.Real(), to.Real()) + 1, std::max(f.from.Imag(), to.Imag()) + 1, [&](int32_t s) {
                crossings += JudgeVectorCross(f.from, f.delta, old[size_t(s)].from, old[size_t(s)].delta);
            });
    }
    return crossings;
}

// Solves p + t * d = q + u * e and answers 1 if both t and u lie inside their segments, 0 if not,
// and -1 if either segment is shorter than a pixel. For p = (0, 0), d = (10, 10), q = (0, 10), e =
// (10, -10) det is 200 and t and u are both 0.5, a crossing.
int CMapPositionAlgorithm::JudgeVectorCross(CComplex p, CComplex d, CComplex q, CComplex e) {
    if (d.Real() * d.Real() + d.Imag() * d.Imag() < 1 || e.Real() * e.Real() + e.Imag() * e.Imag() < 1)
        return -1;
    double det = e.Real() * d.Imag() - e.Imag() * d.Real();
    // Parallel segments have no single meeting point and count as not crossing, even when they
    // overlap.
    if (det == 0)
        return 0;
    double t = (e.Imag() * (p.Real() - q.Real()) - e.Real() * (p.Imag() - q.Imag())) / det;
    double u = (d.Real() * (q.Imag() - p.Imag()) - d.Imag() * (q.Real() - p.Real())) / det;
    // The small margin at both ends keeps links that meet at a common node from counting as
    // crossing there.
    return t > 0.0001 && t < 0.9999 && u > 0.0001 && u < 0.9999 ? 1 : 0;
}
