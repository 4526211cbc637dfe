/*
 * Answers rectangle tests, finds free places for new components and adjusts the page's scroll
 * view. Every function is static and gets the page, rectangles or view it needs as arguments. The
 * place searches first turn away input they cannot use, then fetch the occupied area or rectangles
 * once and try candidates farther and farther out. Their loops end when a free candidate turns up,
 * so they count on room somewhere along the searched line. The call counter that staggers rows
 * beside switches is the one piece of state that changes between calls.
 */
#include "graphics/map/net_map_helper.h"

#include "graphics/comp/comp_device.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/kinds.h"
#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/link/comp_link.h"
#include "graphics/link/link_line.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/map/occupied_area.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/scroll_view.h"

#include <atomic>
#include <typeinfo>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Shared by all pages: searches on two pages advance the same cycle of rows. Being atomic, it
// gives concurrent calls different numbers.
std::atomic<uint64_t> g_switchSpaceCalls{0};

// The answer for input a search cannot use. It is an ordinary page point, so a caller cannot tell
// it from a place really found at (100, 100).
const CPoint kNoPlace(100, 100);

// Integer halves round toward zero: left 10 and right 15 give x 12.
CPoint CentreOf(const CRect& r) {
    return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Normalized because the callers compare centres, tops and heights; a flipped rectangle would have
// a negative height and upset the top-row test.
CRect NormalOf(CCompBase* comp) {
    CRect r = comp->GetNormalRect(1.0, false);
    r.NormalizeRect();
    return r;
}

} // namespace

bool NetMapHelper::RectOverlapsRects(const CRect& rect, const std::vector<CRect>& rects, int& index) {
    for (size_t i = 0; i < rects.size(); ++i) {
        CRect common;
        if (common.IntersectRect(rect, rects[i])) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}

// Tests two corners, not the area: with rect (0, 0, 100, 100), an occupied (40, 40, 60, 60) inside
// it is not reported. All of rects is tried for the top-left corner before the bottom-right one is
// looked at, so that corner decides which index is answered.
bool NetMapHelper::PtsInRects(const CRect& rect, const std::vector<CRect>& rects, int& index) {
    const CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
    for (const CPoint& corner : corners)
        for (size_t i = 0; i < rects.size(); ++i)
            if (rects[i].PtInRect(corner)) {
                index = static_cast<int>(i);
                return true;
            }
    return false;
}

// name is both key and result: it is looked up as a device name and overwritten at the very end,
// so each early return leaves it as it came.
void NetMapHelper::TranferSwitchNameToCompSwitchPortName(std::string& name, const char* port, CNetMap* map) {
    if (!map || !port || map->GetNetMapType() != Code(PageType::Layer2))
        return;
    CCompDevice* device = map->GetMapCompFinder()->FindDevice(name.c_str());
    auto* sw =
        device && device->GetType() == CCompSwitch::kType ? dynamic_cast<CCompSwitch*>(device) : nullptr;
    CCompSwitchPort* found = sw ? sw->GetPort(port) : nullptr;
    if (!found)
        return;
    name = found->GetDevNmgrID();
}

CPoint NetMapHelper::GetSpaceAroundSwitch_Switch(CCompBase* comp, int step, CNetMap* map) {
    if (!map || !comp || (comp->GetType() != CCompSwitch::kType && comp->GetType() != CCompSwitchPort::kType))
        return kNoPlace;
    // A switch itself, or a port level with its switch's centre, searches to the right; a port
    // left of that centre searches to the left, so the search does not run across the switch.
    int dir = 1;
    if (comp->GetType() == CCompSwitchPort::kType) {
        CCompBase* sw = comp->GetParentComp();
        if (!sw)
            return kNoPlace;
        if (CentreOf(NormalOf(comp)).x < CentreOf(NormalOf(sw)).x)
            dir = -1;
    }
    // Counted after the input checks but before the step check, so a call with a step of 0 uses up
    // a turn as well.
    const uint64_t calls = ++g_switchSpaceCalls;
    // Calls 1, 2 and 3 shift by 30, -30 and 0, and call 4 starts again at 30.
    const int shift = calls % 3 == 1 ? 30 : calls % 3 == 2 ? -30 : 0;
    const CPoint centre = CentreOf(comp->GetRealRect(1.0));
    if (step <= 0)
        return centre;
    const OccupiedArea occupied = map->GetOccupiedArea();
    // k starts at 1, so the centre is no candidate. Centre (200, 100), step 50, dir -1 and shift
    // 30 try (150, 130), then (100, 130). The 64-bit k keeps the product from overflowing int.
    for (int64_t k = 1;; ++k) {
        const CPoint p(TruncateToInt(double(centre.x + k * dir * step)), centre.y + shift);
        if (occupied.IsFreePoint(p))
            return p;
    }
}

CPoint NetMapHelper::GetSpaceAroundSwitch_NOSwitch(CCompBase* port, int deviceType, int distance, int,
                                                   CNetMap* map) {
    auto* p =
        port && port->GetType() == CCompSwitchPort::kType ? dynamic_cast<CCompSwitchPort*>(port) : nullptr;
    if (!map || !p)
        return kNoPlace;
    CCompDevice* sw = map->GetMapCompFinder()->FindDevice(p->GetSwitchName());
    if (!sw || !p->GetParentComp())
        return kNoPlace;
    const CRect portRect = NormalOf(p), swRect = NormalOf(sw);
    // A port whose top lies less than its own height below the switch's top counts as top row and
    // searches upward. With height 20 and switch top 100, port top 115 goes up and 120 goes down.
    const int dir = portRect.top - swRect.top < portRect.Height() ? -1 : 1;
    const CPoint centre = CentreOf(p->GetRealRect(1.0));
    if (distance <= 0)
        return centre;
    const OccupiedArea occupied = map->GetOccupiedArea();
    int64_t y = centre.y + int64_t(dir) * distance;
    // Row 1 lies at distance, later rows 45 apart: centre y 100, distance 60 and dir 1 give 160,
    // 205, 250.
    for (int row = 1;; ++row, y += dir * 45) {
        // Reset for each row, so the sideways shift does not add up: an end system tries the
        // port's x in row 1, then +35 in row 2 and -35 in row 3. Other device types stay in the
        // port's column.
        int x = centre.x;
        if (deviceType == Code(DevType::EndSystem) && row >= 2)
            x += row % 2 == 0 ? 35 : -35;
        const CPoint candidate(x, TruncateToInt(double(y)));
        if (occupied.IsFreePoint(candidate))
            return candidate;
    }
}

CPoint NetMapHelper::GetAppropriatePosSwitch_Host(CPoint& start, CCompBase* port, CCompBase* host,
                                                  CNetMap* map) {
    auto* p =
        port && port->GetType() == CCompSwitchPort::kType ? dynamic_cast<CCompSwitchPort*>(port) : nullptr;
    if (!map || !host || !p)
        return kNoPlace;
    const OccupiedArea occupied = map->GetOccupiedArea(host);
    // Read as a side code, not a yes or no: 0 searches up, 1 down, 3 left and any other value
    // right.
    const int side = p->IsAlignTopOrLeft();
    // c starts at 0, so start itself is the first candidate, followed by places 50, 100 and 150
    // away.
    for (int64_t c = 0;; ++c) {
        const int d = TruncateToInt(double(50 * c));
        const CPoint candidate = side == 0   ? CPoint(start.x, start.y - d)
                                 : side == 1 ? CPoint(start.x, start.y + d)
                                 : side == 3 ? CPoint(start.x - d, start.y)
                                             : CPoint(start.x + d, start.y);
        if (occupied.IsFreePoint(candidate))
            return candidate;
    }
}

CPoint NetMapHelper::GetAppropriatePos(CPoint& point, CNetMap* map, int step, int halfSize) {
    if (!map)
        return point;
    const std::vector<CRect> rects = map->GetOccupiedRects();
    // The square has sides of twice halfSize: half size 60 around (300, 200) tests the corners
    // (240, 140) and (360, 260).
    auto free = [&](int64_t y) {
        const int cy = TruncateToInt(double(y));
        const CRect square(point.x - halfSize, cy - halfSize, point.x + halfSize, cy + halfSize);
        int index = 0;
        return !PtsInRects(square, rects, index);
    };
    if (step <= 0 || free(point.y))
        return point;
    // Below is tried before above at each distance: y 200 and step 50 give 250, 150, 300, 100.
    for (int64_t k = 1;; ++k) {
        if (free(point.y + k * step))
            return CPoint(point.x, TruncateToInt(double(point.y + k * step)));
        if (free(point.y - k * step))
            return CPoint(point.x, TruncateToInt(double(point.y - k * step)));
    }
}

void NetMapHelper::InvalidateInView(vexa::ui::CWnd* wnd, CRect area) {
    auto* view = dynamic_cast<vexa::ui::CScrollView*>(wnd);
    // Tested before the growth below, since an empty area grown by 20 would no longer be empty and
    // would cause a repaint.
    if (area.IsRectEmpty() || !view)
        return;
    const CPoint scroll = view->GetScrollPosition();
    // From page to window position: area (100, 100, 200, 200) scrolled down by 50 becomes (100,
    // 50, 200, 150), then (80, 30, 220, 170) once grown.
    area.OffsetRect(-scroll.x, -scroll.y);
    area.InflateRect(20, 20);
    view->InvalidateRect(&area, false);
}

void NetMapHelper::SetScrollSizes(vexa::ui::CScrollView* view, CNetMap& map) {
    if (!view)
        return;
    const double zoom = map.GetActiveZoom();
    // The page size is kept unzoomed, so it is scaled here: a page 1000 wide at zoom 1.5 scrolls
    // over 1500. Call again after the zoom or the page size changes.
    view->SetScrollSizes(vexa::ui::MM_TEXT, vexa::ui::CSize(TruncateToInt(map.GetNetMapSize().cx * zoom),
                                                            TruncateToInt(map.GetNetMapSize().cy * zoom)));
}
