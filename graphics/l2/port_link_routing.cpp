/*
 * Works out the corner points of links that end on switch ports and hands them to the link.
 * SetPortLinkPoints starts from both centres, has LeavePort push a bend off each port's edge, and
 * then joins the bends by straight runs. How far a bend goes is up to the current strategy, a
 * shared pointer that the _Use classes set for a scope and put back afterwards.
 * SetSameSwitchPortLinkPoints asks no strategy: it works from the two centres, the ports' rows and
 * the first port's column.
 */
#include "graphics/l2/port_link_routing.h"

#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/link_line.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <vector>

using vexa::ui::CPoint;

namespace {

PortLinkLayoutStrategy* g_current = nullptr;

constexpr int kNoSide = -1;

CPoint CentreOf(CCompBase* comp) {
    if (auto* device = dynamic_cast<CCompDevice*>(comp))
        return device->GetGluePoint(-1, 1.0);
    return comp->GetNormalRect(1.0).CenterPoint();
}

CCompSwitchPort* AsPort(CCompBase* comp) {
    return comp && IsType(comp, CompType::SwitchPort) ? dynamic_cast<CCompSwitchPort*>(comp) : nullptr;
}

// Moves bend away from the port's switch edge by the current strategy's offset; answers the side, or
// kNoSide when comp is no port or sits on no known edge.
int LeavePort(CCompBase* comp, CPoint& bend) {
    CCompSwitchPort* port = AsPort(comp);
    if (!port)
        return kNoSide;
    const int side = GetPortLinkSide(port);
    // The current strategy must be set by now; SetPortLinkPoints sees to that. Asking can advance
    // its counters, so ask once per end.
    const int offset = PortLinkLayoutStrategy::GetCurrent()->GetOffset(port, side);
    switch (side) {
    case 0:
        bend.y -= offset;
        return side;
    case 1:
        bend.y += offset;
        return side;
    case 2:
        bend.x += offset;
        return side;
    case 3:
        bend.x -= offset;
        return side;
    default:
        return kNoSide;
    }
}

bool Horizontal(int side) {
    return side == 0 || side == 1;
}

bool Vertical(int side) {
    return side == 2 || side == 3;
}

// Answers the vertices routed; the link may store a three-point route with its last point doubled.
int Give(CLinkLine* link, std::vector<CPoint> points) {
    const int count = static_cast<int>(points.size());
    if (!link)
        return count;
    if (points.size() == 2)
        link->SetTwoPoint(points.data());
    else
        link->SetPointArray(points);
    return count;
}

} // namespace

PortLinkLayoutStrategy* PortLinkLayoutStrategy::GetCurrent() {
    return g_current;
}

void PortLinkLayoutStrategy::SetCurrent(PortLinkLayoutStrategy* strategy) {
    g_current = strategy;
}

PortLinkRandomLayoutStrategy& PortLinkRandomLayoutStrategy::Instance() {
    static PortLinkRandomLayoutStrategy strategy;
    return strategy;
}

int PortLinkRandomLayoutStrategy::GetOffset(CCompSwitchPort*, int) {
    static std::minstd_rand generator(
        static_cast<unsigned>(std::chrono::system_clock::now().time_since_epoch().count()));
    // The range is 50 to 149: a remainder of 67 gives 117.
    return static_cast<int>(generator() % 100) + 50;
}

PortLinkFixoffsetLayoutStrategy& PortLinkFixoffsetLayoutStrategy::Instance() {
    static PortLinkFixoffsetLayoutStrategy strategy;
    return strategy;
}

PortLinkIncreasingLayoutStrategy& PortLinkIncreasingLayoutStrategy::Instance() {
    static PortLinkIncreasingLayoutStrategy strategy;
    return strategy;
}

void PortLinkIncreasingLayoutStrategy::Reset() {
    m_offsets.clear();
    m_top = 43;
    m_bottom = 37;
    m_right = 43;
    m_left = 37;
}

// The first link on an edge of a switch takes that edge's running start, and later ones add 10 to
// their own last value: tops of SW1, SW2 and SW1 again give 43, 50 and 53. Ports without a switch
// name share one key per edge.
int PortLinkIncreasingLayoutStrategy::GetOffset(CCompSwitchPort* port, int edge) {
    const char* name = port ? port->GetSwitchName() : nullptr;
    const std::pair<std::string, int> key(name ? name : "", edge);
    if (auto it = m_offsets.find(key); it != m_offsets.end())
        return it->second += 10;
    int value = 0;
    switch (edge) {
    case 0:
        value = m_top;
        m_top += 7;
        break;
    case 1:
        value = m_bottom;
        m_bottom += 4;
        break;
    case 2:
        value = m_right;
        m_right += 7;
        break;
    case 3:
        value = m_left;
        m_left += 4;
        break;
    default:
        break;
    }
    m_offsets[key] = value;
    return value;
}

// Scopes nest because each keeps the strategy it found; they must end in reverse order, as local
// objects do.
_UseRandomPLLStrategy::_UseRandomPLLStrategy() : m_saved(PortLinkLayoutStrategy::GetCurrent()) {
    PortLinkLayoutStrategy::SetCurrent(&PortLinkRandomLayoutStrategy::Instance());
    PortLinkRandomLayoutStrategy::Instance().Reset();
}

_UseRandomPLLStrategy::~_UseRandomPLLStrategy() {
    PortLinkLayoutStrategy::SetCurrent(m_saved);
}

_UseIncreasingPLLStrategy::_UseIncreasingPLLStrategy() : m_saved(PortLinkLayoutStrategy::GetCurrent()) {
    PortLinkLayoutStrategy::SetCurrent(&PortLinkIncreasingLayoutStrategy::Instance());
    // This restarts the one shared instance, so each scope counts from the same start values, and
    // an outer scope of this kind is restarted too.
    PortLinkIncreasingLayoutStrategy::Instance().Reset();
}

_UseIncreasingPLLStrategy::~_UseIncreasingPLLStrategy() {
    PortLinkLayoutStrategy::SetCurrent(m_saved);
}

_UseFixOffsetPLLStrategy::_UseFixOffsetPLLStrategy() : m_saved(PortLinkLayoutStrategy::GetCurrent()) {
    PortLinkLayoutStrategy::SetCurrent(&PortLinkFixoffsetLayoutStrategy::Instance());
    PortLinkFixoffsetLayoutStrategy::Instance().Reset();
}

_UseFixOffsetPLLStrategy::~_UseFixOffsetPLLStrategy() {
    PortLinkLayoutStrategy::SetCurrent(m_saved);
}

int SetPortLinkPoints(CCompBase* comp1, CCompBase* comp2, CLinkLine* link) {
    if (!comp1 || !comp2)
        return 0;
    const CPoint g1 = CentreOf(comp1);
    const CPoint g2 = CentreOf(comp2);
    const bool port1 = AsPort(comp1) != nullptr;
    const bool port2 = AsPort(comp2) != nullptr;
    if (!port1 && !port2)
        return Give(link, {g1, g2});

    // Points 0 and 5 are the centres, 1 and 4 the bends, 2 and 3 spare corners; (0, 0) in both
    // means no corner is needed.
    CPoint p[6] = {g1, g1, CPoint(0, 0), CPoint(0, 0), g2, g2};
    if (!PortLinkLayoutStrategy::GetCurrent())
        PortLinkLayoutStrategy::SetCurrent(&PortLinkRandomLayoutStrategy::Instance());
    const int s1 = LeavePort(comp1, p[1]);
    const int s2 = LeavePort(comp2, p[4]);

    if (port1 && port2) {
        if ((s1 == 0 && s2 == 0) || (s1 == 1 && s2 == 1)) {
            // Both ends run at the first bend's depth: centres (100, 50) and (200, 50) with a
            // first offset of 43 give a run at y 7.
            p[4].y = p[1].y;
        } else if (Vertical(s1) && Vertical(s2)) {
            p[4].x = p[1].x;
        } else if (s1 + s2 == 1) {
            // One top and one bottom: bends (100, 7) and (300, 250) meet through x 200, with
            // corners at (200, 7) and (200, 250).
            const int middle = (p[4].x + p[1].x) / 2;
            p[2] = CPoint(middle, p[1].y);
            p[3] = CPoint(middle, p[4].y);
        } else if (Horizontal(s1) && Vertical(s2)) {
            // Equal corners mark a route with a single one: bends (100, 7) and (400, 200) share
            // (400, 7).
            p[2] = p[3] = CPoint(p[4].x, p[1].y);
        } else if (Horizontal(s2) && Vertical(s1)) {
            p[2] = p[3] = CPoint(p[1].x, p[4].y);
        }
        if (p[2] == p[3]) {
            if (p[2] == CPoint(0, 0))
                return Give(link, {p[0], p[1], p[4], p[5]});
            return Give(link, {p[0], p[1], p[2], p[4], p[5]});
        }
        return Give(link, {p[0], p[1], p[2], p[3], p[4], p[5]});
    }

    const int side = port1 ? s1 : s2;
    if (side == 0) {
        // The end that is no port has its bend on its centre. The smaller y keeps the run from
        // passing below either bend: port bend 7 and centre 200 give 7.
        p[1].y = p[4].y = std::min(p[1].y, p[4].y);
    } else if (Vertical(side)) {
        p[4].x = p[1].x;
    } else {
        p[1].y = p[4].y = std::max(p[1].y, p[4].y);
    }
    return Give(link, {p[0], p[1], p[4], p[5]});
}

int SetSameSwitchPortLinkPoints(CCompSwitch* sw, CCompSwitchPort* port1, CCompSwitchPort* port2,
                                CLinkLine* link) {
    if (!sw || !port1 || !port2)
        return 0;
    const CPoint g1 = CentreOf(port1);
    const CPoint g2 = CentreOf(port2);
    const int relation = port1->GetPositionRelation(*port2);
    if (relation == 2)
        return Give(link, {g1, g2});
    const int row = port1->GetRowIndex();
    if (relation == 1) {
        // The link leaves port1 at a right angle to its edge: a top port at (100, 50) and a right
        // port at (300, 90) turn at (100, 90).
        const CPoint knee = row == 0 || row == 1 ? CPoint(g1.x, g2.y) : CPoint(g2.x, g1.y);
        return Give(link, {g1, knee, g2});
    }
    const int c = port1->GetColumnIndex();
    const int n = sw->GetPortSize();
    CPoint a = g1, b = g2;
    switch (row) {
    case 0:
    case 1: {
        // The depth grows with the column, which spreads links over several lines: column 5 with a
        // port size of 9 gives 10 + (100 / 10) / 2 = 15.
        const int depth = 10 + (c * 20 / (n + 1)) / 2;
        const int y = row == 0 ? g1.y + depth : g1.y - depth;
        a = CPoint(g1.x, y);
        b = CPoint(g2.x, y);
        break;
    }
    case 2:
    case 3: {
        // Each column adds 5, so column 3 lies 25 inside.
        const int depth = 10 + c * 20 / 4;
        const int x = row == 2 ? g1.x - depth : g1.x + depth;
        a = CPoint(x, g1.y);
        b = CPoint(x, g2.y);
        break;
    }
    // Two unplaced ports come here and get a straight line with doubled ends.
    default:
        break;
    }
    return Give(link, {g1, a, b, g2});
}
