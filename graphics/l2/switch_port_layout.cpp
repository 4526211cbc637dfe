/*
 * Works out where a switch's ports sit, sizes the switch frame around them and carries its labels
 * along. The row and column index kept on each port is the state that the slot operations and the
 * horizontal layout share, with -1 for unplaced. A horizontal layout first settles the indexes,
 * then derives the frame from the slot counts, and last turns indexes into rectangles on that new
 * frame. The reverse path, from a point to a slot, picks an edge and then a slot along it. The
 * vertical layout goes by list order and leaves the indexes alone.
 */
#include "graphics/l2/switch_port_layout.h"

#include "graphics/comp/component_page.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/l2/l2_switch_param.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/move_record.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <set>
#include <utility>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Deleted ports can still be in the switch's list, so slot counting and layout go through this
// filter. The result is a separate vector of borrowed pointers.
std::vector<CCompSwitchPort*> LivePorts(const CCompSwitch* sw) {
    std::vector<CCompSwitchPort*> ports;
    for (CCompSwitchPort* port : sw->GetPorts())
        if (!port->IsDeleted())
            ports.push_back(port);
    return ports;
}

// One index of -1 is enough to make a port count as unplaced.
bool Placed(const CCompSwitchPort* port) {
    return port->GetRowIndex() != -1 && port->GetColumnIndex() != -1;
}

// Closes the gaps of a top or bottom row: each port right of the last kept column moves next to it.
void CompactRow(CCompSwitch* sw, int row) {
    // With columns numbered from 0, a row without gaps has exactly last + 1 ports, and nothing
    // needs to move.
    int count = 0, last = 0;
    for (CCompSwitchPort* port : LivePorts(sw))
        if (port->GetRowIndex() == row) {
            ++count;
            last = std::max(last, port->GetColumnIndex());
        }
    if (count == last + 1)
        return;
    int counter = 0;
    // Going left to right means a port moves to a column at or before its own, which the loop has
    // already passed. Ports at columns 0, 2 and 3 end at 0, 1 and 2.
    for (int column = 0; column <= last; ++column) {
        CCompSwitchPort* port = sw->GetPortbyPos(row, column);
        if (port && column > counter)
            port->SetPositionIndex(row, ++counter);
    }
}

} // namespace

// ---- the switch's slot operations

void CCompSwitch::LayoutPort(SwitchPortLayout* layout, int compact) {
    if (layout)
        layout->Layout(this, compact);
}

// Searches row 0 from the left, then row 1. With no free slot row and column keep the caller's
// values, so a caller should preset them, as CalcPortPos does with -1.
void CCompSwitch::GetNextPortPosNotUsed(int& row, int& column) const {
    std::set<std::pair<int, int>> used;
    for (CCompSwitchPort* port : LivePorts(this))
        if (Placed(port))
            used.emplace(port->GetRowIndex(), port->GetColumnIndex());
    // Half the port size, rounded up: 5 gives 3 columns per row.
    const int perRow = (GetPortSize() + 1) / 2;
    for (int r = 0; r <= 1; ++r)
        for (int c = 0; c < perRow; ++c)
            if (!used.count({r, c})) {
                row = r;
                column = c;
                return;
            }
}

// Answers the first match in list order, or null for a free slot. Asking for -1, -1 finds an
// unplaced port.
CCompSwitchPort* CCompSwitch::GetPortbyPos(int row, int column) const {
    for (CCompSwitchPort* port : m_ports)
        if (!port->IsDeleted() && port->GetRowIndex() == row && port->GetColumnIndex() == column)
            return port;
    return nullptr;
}

// Moves port to the slot and answers the port it displaced, or null when the slot was free or
// already its own.
CCompSwitchPort* CCompSwitch::ExchangePort(CCompSwitchPort* port, int row, int column, CXCmdMultiple*,
                                           CNetMap*) {
    if (!port)
        return nullptr;
    CCompSwitchPort* other = GetPortbyPos(row, column);
    if (other == port)
        return nullptr;
    // The displaced port must take over the old indexes before port gets its new ones, or both
    // would end in the same slot. Only the displaced port gets a rectangle here; port's own is
    // left as it is.
    if (other) {
        other->SetPositionIndex(port->GetRowIndex(), port->GetColumnIndex());
        other->SetNormalRect(port->GetRectPrev());
    }
    port->SetPositionIndex(row, column);
    return other;
}

// Shifts the part of a row right of column after: with after 2 and delta 1, columns 3 and 4 become
// 4 and 5 while column 2 stays.
void CCompSwitch::OffsetPortPos(int row, int after, int delta) {
    for (CCompSwitchPort* port : LivePorts(this))
        if (port->GetRowIndex() == row && port->GetColumnIndex() > after)
            port->SetPositionIndex(row, port->GetColumnIndex() + delta);
}

// Deleted ports are reset too. The next CalcPortPos then hands the live ones new slots in list
// order.
void CCompSwitch::ResetPortPosition() {
    for (CCompSwitchPort* port : m_ports)
        port->SetPositionIndex(-1, -1);
}

// The temporary layout needs neither map nor group, since finding a slot only reads the frame and
// moves nothing.
CPoint CCompSwitch::GetMostFitPortPos(CPoint point, int& row, int& column, CRect& slot) {
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    CLayoutSwitchPortHorizontally layout(p.m_portWidthH, p.m_portHeightH, p.m_gapH, p.m_bodyHeightH, nullptr,
                                         nullptr);
    return layout.GetMostFitPortPos(this, nullptr, point, row, column, slot);
}

// ---- layouts

void SwitchPortLayout::CalcPortPos(CCompSwitch* sw, int& columns, int& rows, bool compact) {
    std::array<int, 4> count{}, last{};
    auto tally = [&] {
        count.fill(0);
        last.fill(0);
        for (CCompSwitchPort* port : LivePorts(sw)) {
            const int row = port->GetRowIndex();
            if (row < 0 || row > 3 || port->GetColumnIndex() < 0)
                continue;
            ++count[row];
            last[row] = std::max(last[row], port->GetColumnIndex());
        }
    };
    // Each port gets its indexes before the next search, which collects the used slots afresh, so
    // two ports are not given the same free slot. When the search finds none, the port stays at
    // -1, -1 and the horizontal layout passes over it.
    for (CCompSwitchPort* port : LivePorts(sw)) {
        if (Placed(port))
            continue;
        int row = -1, column = -1;
        sw->GetNextPortPosNotUsed(row, column);
        port->SetPositionIndex(row, column);
    }
    if (compact) {
        CompactRow(sw, 0);
        CompactRow(sw, 1);
    }
    tally();
    // Both the number of ports and the furthest column count, so a gap still takes up room. Ports
    // at columns 0 and 4 need 5 columns. An empty row counts as one, so neither answer falls below
    // 1.
    columns = std::max({count[0], count[1], last[0] + 1, last[1] + 1});
    rows = std::max({count[2], count[3], last[2] + 1, last[3] + 1});
}

void SwitchPortLayout::MoveWithCommand(CCompBase* comp, CRect rect, bool notify) {
    RecordMove(m_group, m_map, comp, [&] {
        comp->SetNormalRect(rect);
        return rect;
    });
    if (notify && m_map)
        component_page::CompChanged(*m_map, comp, nullptr, false);
}

CRect CLayoutSwitchPortHorizontally::GetPortRect(CCompSwitch*, CRect frame, int row, int column) {
    switch (row) {
    case 0:
    case 1: {
        // One port width stays free at the left corner, where a port of row 3 may sit. With width
        // 10 and gap 5, column 2 starts 40 right of the frame.
        const int x = frame.left + m_w + column * (m_w + m_g);
        return row == 0 ? CRect(x, frame.top, x + m_w, frame.top + m_h)
                        : CRect(x, frame.bottom - m_h, x + m_w, frame.bottom);
    }
    case 2:
    case 3: {
        // For the vertical edges column counts downwards, with a gap above the first slot. With
        // height 8 and gap 5, column 1 starts 18 below the top.
        const int y = frame.top + (column + 1) * m_g + column * m_h;
        return row == 2 ? CRect(frame.right - m_w, y, frame.right, y + m_h)
                        : CRect(frame.left, y, frame.left + m_w, y + m_h);
    }
    default:
        return CRect();
    }
}

void CLayoutSwitchPortHorizontally::Layout(CCompSwitch* sw, int compact) {
    if (!sw)
        return;
    int columns = 0, rows = 0;
    // Must come first: it gives unplaced ports their slots, and the frame size depends on its
    // counts.
    CalcPortPos(sw, columns, rows, compact != 0);
    rows = std::max(rows, 4);
    const CRect frame = sw->GetNormalRect(1.0);
    const CRect least = sw->GetMinBoundRect(1.0, false);
    const int n = sw->GetPortSize();
    CRect next(frame.left, frame.top, 0, 0);
    // A port width is left free at both ends, and the last slot has no gap after it. Four columns
    // of width 10 and gap 5 give 4 * 15 + 20 - 5 = 75.
    next.right = next.left + std::max((n + 1) / 2, columns) * (m_w + m_g) + 2 * m_w - m_g;
    next.bottom = next.top + m_b + 2 * m_h + (rows > 4 ? m_h + m_g : 0);
    next.right = std::max(next.right, next.left + least.Width());
    next.bottom = std::max(next.bottom, next.top + least.Height());

    // Ports are placed against the new frame, and before the early return, because their slots may
    // have changed even when the frame has not.
    for (CCompSwitchPort* port : LivePorts(sw))
        if (Placed(port))
            MoveWithCommand(port, GetPortRect(sw, next, port->GetRowIndex(), port->GetColumnIndex()), true);
    if (next == frame)
        return;
    MoveWithCommand(sw, next, false);

    CNetMap* map = sw->GetNetMap();
    if (!map)
        return;
    std::vector<CCompLabel*> labels;
    labels.push_back(component_page::FindLabelOfMainComp(*map, *sw));
    // The main label may be among the device info labels as well; listed twice, it would be
    // shifted twice.
    for (CCompLabel* label : component_page::GetDeviceInfoLabels(*map, sw, false, false))
        if (std::find(labels.begin(), labels.end(), label) == labels.end())
            labels.push_back(label);
    // The top-left corner stays put, so the centre moves by half the growth: a frame 40 wider
    // shifts its labels 20 to the right.
    const CPoint from = frame.CenterPoint(), to = next.CenterPoint();
    for (CCompLabel* label : labels) {
        if (!label)
            continue;
        CRect r = label->GetNormalRect(1.0);
        r.OffsetRect(to.x - from.x, to.y - from.y);
        MoveWithCommand(label, r, false);
        // The polygon still describes the old place, so it is marked invalid.
        label->GetBoundRect().SetValidFlag(false);
    }
}

int CLayoutSwitchPortHorizontally::GetNearestEdge(CCompSwitch* sw, CCompSwitchPort*, CPoint p) const {
    const CRect f = sw->GetNormalRect(1.0);
    const int dTop = std::abs(p.y - f.top), dBottom = std::abs(p.y - f.bottom);
    int across = 0, acrossDistance = dTop;
    // The corner surcharge is added after bottom has beaten top, so it affects only the comparison
    // with the vertical edge.
    if (dTop > dBottom) {
        across = 1;
        acrossDistance = dBottom + (p.x < f.left + m_w || p.x > f.right - m_w ? m_w : 0);
    }
    const int dRight = std::abs(p.x - f.right), dLeft = std::abs(p.x - f.left);
    int side = 2, sideDistance = dRight;
    if (dRight > dLeft) {
        side = 3;
        sideDistance = dLeft + (p.y < f.top + m_h || p.y > f.bottom - m_h ? m_h : 0);
    }
    return sideDistance < acrossDistance ? side : across;
}

int CLayoutSwitchPortHorizontally::GetNearestSubPosInEdge(CCompSwitch* sw, CCompSwitchPort*, CPoint& p,
                                                          int row, CRect& slot) const {
    const CRect f = sw->GetNormalRect(1.0);
    int best = 0, bestDistance = 1000000;
    if (row == 0 || row == 1) {
        // The slots that fit the width; a frame too narrow for any has slot 0.
        const int k = std::max(0, f.right - f.left + m_g - 2 * m_h) / (m_w + m_g);
        for (int c = 0; c < k; ++c) {
            const int distance = std::abs(f.left + m_w + c * (m_w + m_g) - p.x);
            // Distance runs to the slot's starting side, not its middle, and a tie keeps the lower
            // column. With slots at 10 and 25, x 17 picks the first and 18 the second.
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        const int x = f.left + m_w + best * (m_w + m_g);
        p = CPoint(x, row == 0 ? f.top : f.bottom - m_h);
    } else {
        // Slots that fit with a gap above and below each: height 50, gap 5 and port height 10 give
        // 45 / 15 = 3.
        const int k = std::max(0, f.bottom - f.top - m_g) / (m_h + m_g);
        for (int c = 0; c < k; ++c) {
            const int distance = std::abs(f.top + (c + 1) * m_g + c * m_h - p.y);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = c;
            }
        }
        const int y = f.top + (best + 1) * m_g + best * m_h;
        p = CPoint(row == 2 ? f.right - m_w : f.left, y);
    }
    slot = CRect(p.x, p.y, p.x + m_w, p.y + m_h);
    return best;
}

CPoint CLayoutSwitchPortHorizontally::GetMostFitPortPos(CCompSwitch* sw, CCompSwitchPort* port, CPoint point,
                                                        int& row, int& column, CRect& slot) {
    // The edge has to be known first, since the second call searches along it and overwrites point
    // with the slot's corner.
    row = GetNearestEdge(sw, port, point);
    column = GetNearestSubPosInEdge(sw, port, point, row, slot);
    return point;
}

void CLayoutSwitchPortVertically::Layout(CCompSwitch* sw, int) {
    if (!sw)
        return;
    const CRect frame = sw->GetNormalRect(1.0);
    const std::vector<CCompSwitchPort*> ports = LivePorts(sw);
    const int n = static_cast<int>(ports.size());
    // A switch without live ports shrinks to this 50 by 50 frame.
    CRect next(frame.left, frame.top, frame.left + 50, frame.top + 50);
    if (n > 0) {
        int x = frame.left, y = frame.top + m_g;
        for (int i = 0; i < n; ++i) {
            const CRect r(x, y, x + m_w, y + m_h);
            MoveWithCommand(ports[static_cast<size_t>(i)], r, false);
            y = r.bottom + m_g;
            // Switches to the second column after the last port of the first. With 5 ports that is
            // after index 2, giving columns of 3 and 2.
            if (i == (n - 1) / 2) {
                x = frame.left + m_b + m_w;
                y = frame.top + m_g;
            }
        }
        next = CRect(frame.left, frame.top, frame.left + m_b + 2 * m_w,
                     frame.top + m_g + (m_h + m_g) * ((n + 1) / 2));
    }
    MoveWithCommand(sw, next, false);
}

SwitchPortLayout* CreateSwitchPortLayout(bool horizontal, CNetMap* map, CXCmdMultiple* group) {
    // The body size passed on is a height for the horizontal layout and a width for the vertical
    // one.
    const L2SwitchParam& p = L2SwitchParam::GetL2SwitchParam();
    if (horizontal)
        return new CLayoutSwitchPortHorizontally(p.m_portWidthH, p.m_portHeightH, p.m_gapH, p.m_bodyHeightH,
                                                 map, group);
    return new CLayoutSwitchPortVertically(p.m_portWidthV, p.m_portHeightV, p.m_gapV, p.m_bodyWidthV, map,
                                           group);
}
