// The visible side of the bus: its line, drop lines and status marks, selection and glue-point marks, and
// the hit tests on its lines, ends and connection points. Everything works on the active points, the
// stored ones times the zoom given.
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_bus.h"
#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"

#include <algorithm>
#include <cmath>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RGB;

namespace {

constexpr int kCheckFailedBit = 0x40;
constexpr int kCheckMark2Bit = 0x2000;
// How far a status mark sits from its connection point, toward the bus line.
constexpr int kSideMarkOffset = 30;

// The drawn lines and the hit tests on them both take their coordinates from here, so they start
// from the same whole numbers.
CPoint Trunc(const CDPoint& p) {
    return CPoint(TruncateToInt(p.x), TruncateToInt(p.y));
}

int Sign(int a, int b) {
    return a < b ? -1 : a > b ? 1 : 0;
}

// Half the side of a handle. DrawForSel and GetHitInfo share it, so a handle is hit where it is
// seen; below zoom 0.3 it drops from 4 to 2.
short HandleHalf(double zoom) {
    return zoom >= 0.3 ? 4 : 2;
}

void DrawLine(CDC* dc, CPoint a, CPoint b) {
    dc->MoveTo(a);
    dc->LineTo(b);
}

} // namespace

// The drop line runs square to the bus: on a horizontal bus x stays and y goes from the connection
// point to the bus line. g is an active point, so CalcActivePoints must have run for the wanted
// zoom first.
bool CCompBus::IsOnDropLine(const CDPoint& g, CPoint p) const {
    const CPoint from = Trunc(g);
    const CPoint to = m_horizontal ? CPoint(from.x, TruncateToInt(m_activeStart.y))
                                   : CPoint(TruncateToInt(m_activeStart.x), from.y);
    const double grow = WiderPen();
    // A drop line has no width of its own; growing it by the wider pen gives it an area to hit.
    // Min and max order the corners whichever side of the bus the point is on.
    return GrownRect(std::min(from.x, to.x), std::min(from.y, to.y), std::max(from.x, to.x), std::max(from.y, to.y),
                     grow, grow)
        .PtInRect(p);
}

bool CCompBus::IsPointIn(CPoint point, double zoom) {
    if (IsDeleted())
        return false;
    CalcActivePoints(zoom);
    const CPoint s = Trunc(m_activeStart), e = Trunc(m_activeEnd);
    const double grow = WiderPen();
    if (GrownRect(std::min(s.x, e.x), std::min(s.y, e.y), std::max(s.x, e.x), std::max(s.y, e.y), grow, grow)
            .PtInRect(point))
        return true;
    return std::any_of(m_activePoints.begin(), m_activePoints.end(),
                       [&](const CDPoint& g) { return IsOnDropLine(g, point); });
}

// A hit answers 2 and sets the vertex: 0 for the start, 1 to n for the connection points, n + 1
// for the end, so with three points the end is vertex 4. A miss answers 0, leaves the vertex at -1
// and does not write kind, so the answer must be looked at first.
short CCompBus::GetHitInfo(CPoint point, double zoom, int& kind) {
    SetHitVertex(-1);
    const short half = HandleHalf(zoom);
    CalcActivePoints(zoom);
    const int n = static_cast<int>(m_activePoints.size());
    const int endKind = m_horizontal ? 7 : 4;
    if (GetPointRect(m_activeStart, half).PtInRect(point)) {
        SetHitVertex(0);
        kind = endKind;
        return 2;
    }
    if (GetPointRect(m_activeEnd, half).PtInRect(point)) {
        SetHitVertex(static_cast<int16_t>(n + 1));
        kind = endKind;
        return 2;
    }
    // Backwards, so that where handles overlap the point stored last wins, the one DrawForSel
    // paints on top. The two ends were tried earlier and win over both.
    for (int i = n - 1; i >= 0; --i) {
        if (GetPointRect(m_activePoints[i], half).PtInRect(point)) {
            SetHitVertex(static_cast<int16_t>(i + 1));
            kind = -3;
            return 2;
        }
    }
    return 0;
}

// The index is not checked and must lie within the active points. For a horizontal bus at y 200, a
// point at y 100 gives s = -1 and a mark at 100 + 30 + 10 + 8 = 148; a point at y 300 gives 300 -
// 30 + 8 = 278. With the point on the bus line s is 0 and there is no sideways shift.
CPoint CCompBus::GetCheckFailStatePositon(int i, double, bool horizontal) const {
    const CDPoint& g = m_activePoints[i];
    if (horizontal) {
        const int s = Sign(TruncateToInt(g.y), TruncateToInt(m_activeStart.y));
        return CPoint(TruncateToInt(g.x),
                      TruncateToInt(std::trunc(g.y - kSideMarkOffset * s) + (s == -1 ? 10 : 0) + 8));
    }
    const int s = Sign(TruncateToInt(g.x), TruncateToInt(m_activeStart.x));
    return CPoint(TruncateToInt(g.x - kSideMarkOffset * s), TruncateToInt(std::trunc(g.y) + 8));
}

void CCompBus::OnDraw(CDC* dc, double zoom, short) {
    if (IsDeleted())
        return;
    // Monitoring or selection widens the pen, but only monitoring changes its colour.
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, m_monitoring || IsSelected() ? WiderPen() : m_penWidth,
                             m_monitoring ? GetMonitorColor(m_status) : m_lineColor);
    const vexa::ui::CPen old = dc->SelectObject(pen);
    CalcActivePoints(zoom);
    CNetMap* map = GetNetMap();
    const bool marks = !map || !component_page::IsDrawInAerialView(*map);
    const CPoint s = Trunc(m_activeStart), e = Trunc(m_activeEnd);
    // Out-of-reach start values: without connection points neither test below holds, and the line
    // is not extended.
    int smallest = 1000000, largest = -1000000;
    for (size_t i = 0; i < m_activePoints.size(); ++i) {
        const CPoint g = Trunc(m_activePoints[i]);
        DrawLine(dc, g, m_horizontal ? CPoint(g.x, s.y) : CPoint(s.x, g.y));
        // The status list may be shorter than the point list; a point without an entry still gets
        // its drop line, just no mark.
        if (marks && i < m_subStatuses.size()) {
            const int status = m_subStatuses[i];
            const CPoint at = GetCheckFailStatePositon(static_cast<int>(i), zoom, m_horizontal);
            // A failed check takes precedence over the second mark, which also needs a map that
            // asks for it.
            if (status & kCheckFailedBit)
                DrawBitmap(IDB_CHECK_FAILED, dc, at, 0, true, 0xFFFFFF);
            else if ((status & kCheckMark2Bit) && map && component_page::IsShowCheckFailState(*map))
                DrawBitmap(IDB_CHECK_MARK_2, dc, at, 0, true, 0xFFFFFF);
        }
        const int along = m_horizontal ? g.x : g.y;
        smallest = std::min(smallest, along);
        largest = std::max(largest, along);
    }
    DrawLine(dc, s, e);

    // The line reaches the outermost connection points.
    if (m_horizontal) {
        // With ends at x 100 and 300 and a connection point at x 60, this adds the stretch from
        // 100 to 60.
        if (smallest < s.x && smallest < e.x) {
            const CPoint from = e.x < s.x ? e : s;
            DrawLine(dc, from, CPoint(smallest, from.y));
        }
        if (largest > s.x && largest > e.x) {
            const CPoint from = e.x > s.x ? s : e;
            DrawLine(dc, from, CPoint(largest, from.y));
        }
    } else {
        if (smallest < s.y && smallest < e.y) {
            const CPoint from = s.y < e.y ? s : e;
            DrawLine(dc, from, CPoint(from.x, smallest));
        }
        if (largest > s.y && largest > e.y) {
            const CPoint from = e.y > s.y ? e : s;
            DrawLine(dc, from, CPoint(from.x, largest));
        }
    }
    dc->SelectObject(old);
}

bool CCompBus::DrawForSel(CDC* dc, double zoom, bool primary) {
    if (IsDeleted())
        return true;
    const short half = HandleHalf(zoom);
    CalcActivePoints(zoom);
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, primary ? RGB(0, 160, 0) : RGB(0, 0, 255));
    const vexa::ui::CPen oldPen = dc->SelectObject(pen);
    const vexa::ui::CBrush green(RGB(0, 255, 0));
    const vexa::ui::CBrush oldBrush = dc->SelectObject(green);
    dc->Rectangle(GetPointRect(m_activeStart, half));
    dc->Rectangle(GetPointRect(m_activeEnd, half));
    const vexa::ui::CBrush yellow(RGB(255, 255, 0));
    // The result is not kept: oldBrush already holds the brush from before the drawing, and this
    // call replaces the green one.
    dc->SelectObject(yellow);
    for (const CDPoint& g : m_activePoints) {
        const CRect r = GetPointRect(g, half);
        const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
        const CPoint diamond[4] = {{r.left, my}, {mx, r.top}, {r.right, my}, {mx, r.bottom}};
        dc->Polygon(diamond, 4);
    }
    if (!dc->IsPrinting()) {
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    return true;
}

// Marks the connection points alone; the two ends of the bus get no glue mark.
void CCompBus::DrawGluePoints(CDC* dc, double zoom) {
    CalcActivePoints(zoom);
    const vexa::ui::CPen pen(vexa::ui::PS_SOLID, 1, RGB(0, 0, 255));
    const vexa::ui::CPen old = dc->SelectObject(pen);
    for (const CDPoint& g : m_activePoints) {
        const CPoint p = g.ToPoint();
        DrawGluePoint(dc, p);
    }
    if (!dc->IsPrinting())
        dc->SelectObject(old);
}
