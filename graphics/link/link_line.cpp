/*
 * Holds the geometry, editing and storage of a link line: its points are kept in page units and
 * scaled for the screen on request. Drags and programmatic end moves meet in AdjustVertex, which
 * acts on the hit vertex set beforehand. Whoever changes points, link type or adjust point must
 * then have ComputeRectByPoints measure the rectangle again, since it depends on all three. For
 * the same reason both loaders set the link type before they hand the points to SetPointArray.
 * Moves by screen distances carry their fraction of a page unit over to the next move.
 */
#include "graphics/link/link_line.h"

#include "graphics/comp/component_page.h"
#include "graphics/drawing/draw_functions.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/line.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/link/move_record.h"
#include "graphics/storage/link_record.h"
#include "graphics/storage/rw_file_ex.h"
#include "platform/markup/markup.h"

#include <algorithm>
#include <cmath>

using GeometryLib::Line;
using GeometryLib::VecPosition;
using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The largest int16_t: the point count is held in one and handed to GetRectByPoints as a short, so
// a longer route would wrap to a negative count.
constexpr size_t kMaxPoints = 32767;
constexpr int kCheckFailState = 0x40;

// Gives only the starting direction in the constructor. A later SetLinkType does not derive it
// again, and loading replaces it with the stored one.
int DirectionOfType(int linkType) {
    switch (linkType) {
    case 1:
    case 2:
        return 2;
    case 4:
        return 1;
    default:
        return -1;
    }
}

int Sign(int v) {
    return (v > 0) - (v < 0);
}

// The point at signed distance d from m on the perpendicular to ab through m; m itself when a and b meet.
VecPosition PerpendicularPoint(const VecPosition& a, const VecPosition& b, const VecPosition& m, double d) {
    if (a.GetX() == b.GetX() && a.GetY() == b.GetY())
        return m;
    const Line perpendicular = Line::MakeLineFromTwoPoints(a, b).GetPerpendicularLine(m);
    return perpendicular.GetPointInLine(m, d);
}

CPoint Scaled(CPoint p, double zoom) {
    return CPoint(TruncateToInt(p.x * zoom), TruncateToInt(p.y * zoom));
}

// A quarter of the distance between the link's ends at the zoom; 50 without a link.
int GetAdjustPointStep(double zoom, CLinkLine* link) {
    // An answer of 0 means there is no usable step: the link has no two ends, or they lie too
    // close, as a distance of 3 divided by 4 gives 0. AutoSetAdjustPoint gives up on it.
    if (!link)
        return 50;
    CPoint ends[2];
    if (!link->GetGluePoints(ends, zoom))
        return 0;
    return GetDistanceOfTwoPt(ends[0], ends[1]) / 4;
}

} // namespace

CLinkLine::CLinkLine(int linkType)
    : CCompLink(kType), m_linkType(linkType), m_direction(DirectionOfType(linkType)) {
    // No fraction of a unit is waiting yet; OnOffset adds to this remainder from the first move
    // on.
    SyncDoubleOffset(0, 0);
}

// ---- fields

void CLinkLine::SetMonitoring(bool monitoring) {
    m_monitoring = monitoring;
    if (!monitoring)
        m_status = -1;
}

// Turning the flag off leaves the colour as it is. A COLORREF keeps red in its lowest byte, so
// 0x0000FF is red and 0xFF0000 blue.
void CLinkLine::SetTrunkPortLink(bool on) {
    m_trunkPortLink = on;
    if (on)
        SetLineColor(0x0000FF);
}

void CLinkLine::SetPChannelPortLink(bool on) {
    m_pChannelPortLink = on;
    if (on)
        SetLineColor(0xFF0000);
}

// A placed adjust point is part of a curved link's rectangle, so the rectangle has to follow it.
void CLinkLine::SetCurveAdjustPoint(CPoint point) {
    m_adjustPoint = point;
    ComputeRectByPoints();
}

// A negative count becomes 0. Points beyond the count stay in m_points, where the loops over
// m_pointNumber pass them by, though OnOffset still moves them along.
void CLinkLine::SetPointNumber(int16_t count) {
    m_pointNumber =
        static_cast<int16_t>(std::clamp<size_t>(count < 0 ? 0 : size_t(count), 0, m_points.size()));
}

// Each bound belongs to its own step: 128 gives 1, 129 gives 2, and anything above 55296 runs
// through the table and gives 8.
int CLinkLine::GetBandwidthThick() const {
    static constexpr int kBounds[] = {128, 512, 1024, 2048, 11264, 22528, 55296};
    int step = 1;
    for (int bound : kBounds) {
        if (m_bandwidth <= bound)
            return step;
        ++step;
    }
    return step;
}

COLORREF CLinkLine::GetRealLineColor() const {
    if (m_monitoring)
        return GetMonitorColor(m_status);
    if (GetState() & kCheckFailState)
        return 0xC0C0C0;
    return GetLineColor();
}

// ---- points

void CLinkLine::SetTwoPoint(const CPoint pts[2]) {
    m_points = {CDPoint(pts[0]), CDPoint(pts[1])};
    // Until RefreshScreenPoints scales them, the screen points stand as at zoom 1.
    m_screenPoints = m_points;
    m_pointNumber = 2;
    CRect r;
    GetRectByPoints(r, m_points.data(), 2);
    SetNormalRect(r);
}

// Changes the caller's vector when it holds three points: a, b, c becomes a, b, c, c. MoveRouteEnd
// reads four points from either end and relies on this.
void CLinkLine::SetPointArray(std::vector<CPoint>& pts) {
    m_points.clear();
    m_screenPoints.clear();
    if (pts.size() < 2) {
        m_pointNumber = 0;
        // Set here because ComputeRectByPoints leaves the old rectangle in place when there are no
        // points.
        SetNormalRect(CRect(0, 0, 0, 0));
        return;
    }
    if (pts.size() == 3)
        pts.push_back(pts[2]);
    const size_t n = std::min(pts.size(), kMaxPoints);
    m_points.assign(pts.begin(), pts.begin() + static_cast<std::ptrdiff_t>(n));
    m_screenPoints = m_points;
    m_pointNumber = static_cast<int16_t>(n);
    ComputeRectByPoints();
}

CPoint CLinkLine::GetPoint(int i) const {
    if (i < 0 || i >= m_pointNumber)
        return CPoint(0, 0);
    return m_points[size_t(i)].ToPoint();
}

// Turns only the counted points round. The same points remain, so the rectangle needs no new
// measuring; the screen points keep the old order until their next refresh.
void CLinkLine::ReversePointArray() {
    std::reverse(m_points.begin(), m_points.begin() + m_pointNumber);
}

void CLinkLine::ComputeRectByPoints() {
    if (m_pointNumber < 1)
        return;
    const auto count = static_cast<size_t>(m_pointNumber);
    CRect r;
    // An unplaced adjust point is (0, 0), and including it would stretch the rectangle to the page
    // origin.
    if (!IsCurved() || !IsAdjustPointPlaced()) {
        GetRectByPoints(r, m_points.data(), static_cast<short>(std::min(count, kMaxPoints)));
    } else {
        // The points and then the adjust point; a short line (every offset of the page measures each) is
        // copied to the stack rather than to a new block.
        constexpr size_t kOnStack = 16;
        CDPoint onStack[kOnStack];
        std::vector<CDPoint> onHeap;
        CDPoint* pts = onStack;
        // Up to 15 points and the adjust point fit on the stack; from 16 points on the heap block
        // is used.
        if (count + 1 > kOnStack) {
            onHeap.resize(count + 1);
            pts = onHeap.data();
        }
        std::copy_n(m_points.begin(), count, pts);
        pts[count] = CDPoint(m_adjustPoint);
        GetRectByPoints(r, pts, static_cast<short>(std::min(count + 1, kMaxPoints)));
    }
    SetNormalRect(r);
}

// Scales from the page points each time, so truncation and pixel moves do not add up in the screen
// points.
void CLinkLine::RefreshScreenPoints(double zoom) {
    m_screenPoints.resize(m_points.size());
    for (size_t i = 0; i < m_points.size(); ++i)
        m_screenPoints[i] = m_points[i] * zoom;
}

// The caller provides room for GetPointNumber() entries; nothing is written when there are no
// points.
void CLinkLine::GetActivePoints(double zoom, CDPoint* out) const {
    for (int i = 0; i < m_pointNumber; ++i)
        out[i] = m_points[size_t(i)] * zoom;
}

void CLinkLine::GetActivePoints(double zoom, CPoint* out) const {
    for (int i = 0; i < m_pointNumber; ++i)
        out[i] =
            CPoint(TruncateToInt(m_points[size_t(i)].x * zoom), TruncateToInt(m_points[size_t(i)].y * zoom));
}

void CLinkLine::GetPointArray(std::vector<CPoint>& out, double zoom) const {
    // The bend is made after scaling, so its middle stands 30 screen units off the line at any
    // zoom.
    if (m_pointNumber == 2 && m_linkType == 4) {
        const CPoint a = Scaled(GetPoint(0), zoom);
        const CPoint b = Scaled(GetPoint(1), zoom);
        const VecPosition va(a.x, a.y), vb(b.x, b.y);
        const VecPosition m((va.GetX() + vb.GetX()) / 2, (va.GetY() + vb.GetY()) / 2);
        const VecPosition c = PerpendicularPoint(va, vb, m, 30);
        out.push_back(a);
        out.emplace_back(TruncateToInt(c.GetX()), TruncateToInt(c.GetY()));
        out.push_back(b);
        return;
    }
    if (m_pointNumber == 2 && IsCurved()) {
        // Works in page units and scales last, giving five points. Ends (0, 0) and (100, 0) with
        // the adjust point (50, 40) have their control point near (50, 50), so the points between
        // are about (25, 25), the adjust point itself and (75, 25).
        const CPoint r0 = GetPoint(0), r1 = GetPoint(1);
        const CPoint k = GetCurveControlPoint(r0.x, r0.y, r1.x, r1.y, m_adjustPoint.x, m_adjustPoint.y);
        const CPoint m1((r0.x + k.x) / 2, (r0.y + k.y) / 2);
        const CPoint m2((k.x + r1.x) / 2, (k.y + r1.y) / 2);
        for (CPoint p : {r0, m1, m_adjustPoint, m2, r1})
            out.push_back(Scaled(p, zoom));
        return;
    }
    for (int i = 0; i < m_pointNumber; ++i)
        out.push_back(Scaled(GetPoint(i), zoom));
}

// Pushes c away from the line ab by a quarter of its distance, so that the curve bulges far
// enough. With a (0, 0), b (100, 0) and c (50, 40), the foot f is (50, 0), g is 10 and the answer
// lies near (50, 50).
CPoint CLinkLine::GetCurveControlPoint(int ax, int ay, int bx, int by, int cx, int cy) {
    const VecPosition a(ax, ay), b(bx, by), c(cx, cy);
    // Two equal ends define no line to drop a perpendicular on.
    if (ax == bx && ay == by)
        return CPoint(cx, cy);
    const Line ab = Line::MakeLineFromTwoPoints(a, b);
    const Line perpendicular = ab.GetPerpendicularLine(c);
    const VecPosition f = ab.GetIntersection(perpendicular);
    const double length = a.GetDistanceTo(b);
    VecPosition k = c;
    // Both distances stay within the length only when the foot lies between a and b; beyond either
    // end c is used unchanged.
    if (f.GetDistanceTo(a) <= length && f.GetDistanceTo(b) <= length) {
        const double g = f.GetDistanceTo(c) * 0.25;
        const VecPosition h = perpendicular.GetPointInLine(c, g);
        const VecPosition l = perpendicular.GetPointInLine(c, -g);
        // The sign that leads away from ab depends on the side c is on, so both candidates are
        // tried and the one farther from the foot wins.
        k = f.GetDistanceTo(l) < f.GetDistanceTo(h) ? h : l;
    }
    return CPoint(TruncateToInt(k.GetX()), TruncateToInt(k.GetY()));
}

CPoint CLinkLine::GetMidOffsetPoint(double ax, double ay, double bx, double by, int d) {
    const VecPosition a(ax, ay), b(bx, by);
    const VecPosition m((ax + bx) / 2, (ay + by) / 2);
    const int length = TruncateToInt(a.GetDistanceTo(b));
    // Replaces the given d, its sign included: a length of 30 gives 5 and 59 gives 9, while from
    // 60 on d is used as passed.
    if (length < 60)
        d = length * 10 / 60;
    const VecPosition p = PerpendicularPoint(a, b, m, d);
    return CPoint(TruncateToInt(p.GetX()), TruncateToInt(p.GetY()));
}

CPoint CLinkLine::GetCheckFailStatePositon(double zoom) const {
    const int n = m_pointNumber;
    double x = 0, y = 0;
    if (n == 1) {
        x = TruncateToInt(m_points[0].x);
        y = TruncateToInt(m_points[0].y + 8);
    } else if (n >= 3 && n % 2 == 1) {
        // An odd count has a true middle point: with 5 points it is index 2.
        x = TruncateToInt(m_points[size_t(n / 2)].x);
        y = TruncateToInt(m_points[size_t(n / 2)].y);
    } else if (n >= 2) {
        // An even count has a middle segment instead, and its centre is taken: with 4 points,
        // between indexes 1 and 2.
        const CDPoint& a = m_points[size_t(n / 2 - 1)];
        const CDPoint& b = m_points[size_t(n / 2)];
        x = TruncateToInt((a.x + b.x) / 2);
        y = TruncateToInt((a.y + b.y) / 2);
    }
    // The 8 is added after scaling, so the mark keeps the same screen distance below the line at
    // any zoom.
    return CPoint(TruncateToInt(x * zoom), TruncateToInt(y * zoom) + 8);
}

CPoint CLinkLine::GetSTPBlockedPositon(int end, double zoom) const {
    const int n = m_pointNumber;
    double x = 0, y = 0;
    if (n == 1) {
        x = TruncateToInt(m_points[0].x);
        y = TruncateToInt(m_points[0].y + 8);
    } else if (n >= 2) {
        const CDPoint& e = end == 0 ? m_points[0] : m_points[size_t(n - 1)];
        const CDPoint& nb = end == 0 ? m_points[1] : m_points[size_t(n - 2)];
        // Steps 12 page units from the end towards its neighbour on each axis where they differ.
        // From (100, 50) towards (200, 50) this gives (112, 50), and at zoom 1 the answer is (112,
        // 58).
        const int ex = TruncateToInt(e.x), ey = TruncateToInt(e.y);
        x = ex + 12 * Sign(TruncateToInt(nb.x) - ex);
        y = ey + 12 * Sign(TruncateToInt(nb.y) - ey);
    }
    return CPoint(TruncateToInt(x * zoom), TruncateToInt(y * zoom) + 8);
}

// ---- editing

CRect CLinkLine::OnOffset(int dx, int dy, double zoom) {
    // Both rectangles must be taken before the points move: one for the area to repaint, the other
    // to check the move against.
    const CRect r0 = GetRealRect(zoom);
    const CRect base = GetNormalRect(1.0);
    // Page points move by whole units and the rest is carried. At zoom 2 a move of 3 gives 1.5, so
    // 1 unit is moved and 0.5 kept; the next 3 gives 2.0, and both together moved exactly 3 units.
    // The zoom must not be 0.
    const double fx = dx / zoom + GetDoubleOffsetX();
    const double fy = dy / zoom + GetDoubleOffsetY();
    const int ix = TruncateToInt(fx), iy = TruncateToInt(fy);
    SyncDoubleOffset(fx - ix, fy - iy);
    for (CDPoint& p : m_points)
        p = p + CDPoint(ix, iy);
    // Screen points take the raw screen distance, which has no fraction to carry.
    for (CDPoint& p : m_screenPoints)
        p = p + CDPoint(dx, dy);
    if (IsCurved() && IsAdjustPointPlaced())
        m_adjustPoint.Offset(ix, iy);
    ComputeRectByPoints();
    CRect whole = base;
    whole.OffsetRect(ix, iy);
    // Remembers whether the newly measured rectangle equals the old one shifted by whole units;
    // MovedByWholeUnits answers from this.
    m_rectMovedWhole = GetNormalRect(1.0) == whole;
    CRect moved = r0;
    moved.OffsetRect(dx, dy);
    CRect answer;
    answer.UnionRect(r0, moved);
    return answer;
}

bool CLinkLine::MovedByWholeUnits() const {
    return m_rectMovedWhole && MovesWhole();
}

CRect CLinkLine::OnAdjustVertex(CPoint point, double zoom) {
    return AdjustVertex(point, zoom, true);
}

// Moves an end and shifts its neighbour p1 so that the first segment becomes or stays horizontal
// or vertical. Points are counted inwards from the moved end, and at least four are needed, as p3
// is read from either side.
void CLinkLine::MoveRouteEnd(bool first, int x, int y) {
    const int n = m_pointNumber;
    CDPoint& p0 = m_points[size_t(first ? 0 : n - 1)];
    CDPoint& p1 = m_points[size_t(first ? 1 : n - 2)];
    const CDPoint& p2 = m_points[size_t(first ? 2 : n - 3)];
    const CDPoint& p3 = m_points[size_t(first ? 3 : n - 4)];
    if (p0.x == p1.x && p0.y != p1.y) {
        p1.x = x;
    } else if (p0 == p1) {
        // The end segment has no length and so no direction; the next one decides. With p0 and p1
        // at (0, 0), p2 at (50, 0) and the end moved to (10, 20), p1 becomes (10, 0): vertical
        // first, then horizontal to p2.
        if (p2.x != p1.x) {
            p1.y = p2.y;
            p1.x = x;
        } else {
            p1.y = y;
        }
    } else if (p0.y == p1.y) {
        p1.y = y;
    } else if (p2.x != p1.x || p3.x == p2.x) {
        // A slanted end segment is made vertical here, or horizontal in the branch below,
        // depending on how the next two segments run.
        p1.x = x;
    } else {
        p1.y = y;
    }
    // Comes last because the tests above compare p1 with the end's old position.
    p0 = CDPoint(x, y);
}

CRect CLinkLine::AdjustVertex(CPoint point, double zoom, bool moveAdjustPoint) {
    CRect answer = GetRealRect(zoom);
    const int n = m_pointNumber;
    if (n < 2 || zoom <= 0)
        return answer;
    const int x = TruncateToInt(point.x * (1 / zoom));
    const int y = TruncateToInt(point.y * (1 / zoom));
    // The hit vertex must have been set before, by a hit test or by SetGluePoint.
    const int h = GetHitVertex();
    if (n == 2) {
        if (IsCurved() && moveAdjustPoint) {
            m_adjustPoint = CPoint(PageCoordinate(x), PageCoordinate(y));
            ComputeRectByPoints();
            answer |= GetRealRect(zoom);
            if (CNetMap* map = GetNetMap())
                component_page::MoveLabel(*map, this, nullptr, 0, 0, true, false, 0, 0);
        }
        // With another handle hit there is no end to move, and the adjust point has been dealt
        // with above.
        if (h != 0 && h != 1)
            return answer;
        m_points[size_t(h)] = CDPoint(x, y);
    } else if (h == 0 || h == n - 1) {
        MoveRouteEnd(h == 0, x, y);
    } else if (h > 0 && h < n - 1) {
        // Vertex h stands for the segment from h to h + 1. It moves only across its own direction,
        // so both its points shift together; a slanted segment stays put.
        CDPoint& a = m_points[size_t(h)];
        CDPoint& b = m_points[size_t(h + 1)];
        if (a.y == b.y)
            a.y = b.y = y;
        else if (a.x == b.x)
            a.x = b.x = x;
    }
    ComputeRectByPoints();
    answer |= GetRealRect(zoom);
    // Arrow heads reach beyond the points' rectangle, so the repaint area gets a margin for them.
    if (GetStartArrowStyle() != kArrowNone || GetEndArrowStyle() != kArrowNone)
        answer.InflateRect(GetLineThick() + 20, GetLineThick() + 20);
    return answer;
}

// Expects room for two points in out, which stays untouched when the answer is false.
bool CLinkLine::GetGluePoints(CPoint* out, double zoom) {
    if (m_pointNumber < 2)
        return false;
    out[0] = CPoint(TruncateToInt(m_points[0].x * zoom), TruncateToInt(m_points[0].y * zoom));
    const CDPoint& last = m_points[size_t(m_pointNumber - 1)];
    out[1] = CPoint(TruncateToInt(last.x * zoom), TruncateToInt(last.y * zoom));
    return true;
}

void CLinkLine::SetGluePoint(int end, CPoint point, double zoom) {
    if (m_pointNumber < 2)
        return;
    // AdjustVertex finds the end through the hit vertex, so this overwrites whatever vertex was
    // hit before. Passing false keeps a curved link's adjust point where it is.
    SetHitVertex(static_cast<int16_t>(end != 0 ? m_pointNumber - 1 : 0));
    AdjustVertex(point, zoom, false);
}

void CLinkLine::AutoSetAdjustPoint(std::vector<CCompBase*> links, double zoom) {
    if (m_pointNumber < 2 || zoom <= 0)
        return;
    // The ends, the middle and the step below are all in screen units at this zoom; the taken
    // squares are in page units.
    RefreshScreenPoints(zoom);
    const VecPosition a(m_screenPoints[0].x, m_screenPoints[0].y);
    const VecPosition b(m_screenPoints[1].x, m_screenPoints[1].y);
    const VecPosition m((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2);

    std::vector<CRect> taken;
    for (CCompBase* comp : links) {
        const auto* link = dynamic_cast<const CLinkLine*>(comp);
        if (!link || !link->IsCurved())
            continue;
        const CPoint c = link->m_adjustPoint;
        taken.emplace_back(c.x - 15, c.y - 15, c.x + 15, c.y + 15);
    }
    const int step = GetAdjustPointStep(zoom, this);
    if (step == 0)
        return;
    // The number of curved links picks the first offset tried, and the search goes on upwards from
    // there. With none, w starts at 0 and the first candidate is one step out; with one it starts
    // at -1 step, with two at 0, with three at -2 steps.
    const int i = static_cast<int>(taken.size());
    const double u = i == 0 ? 1.0 : (i % 2 ? -1.0 : 1.0) * i * 0.5;
    double w = step * (TruncateToInt(u) - 1);
    CPoint q;
    // The squares are 30 units wide, so even one-unit steps clear them within this many tries.
    for (int guard = 0; guard < 64 * (i + 1); ++guard) {
        // Offset 0 is the middle of the straight line, where the curve would be flat, so it is
        // passed over.
        if (w != 0) {
            const VecPosition p = PerpendicularPoint(a, b, m, w);
            // Divided back to page units, in which both the squares and the adjust point are held.
            q = CPoint(TruncateToInt(p.GetX() / zoom), TruncateToInt(p.GetY() / zoom));
            if (std::none_of(taken.begin(), taken.end(), [&](const CRect& r) { return r.PtInRect(q); }))
                break;
        }
        w += step;
    }
    if (zoom > 0.0002)
        m_adjustPoint = q;
    ComputeRectByPoints();
}

void CLinkLine::AutoLayoutMultiLink(CXCmdMultiple* cmds, std::vector<CCompBase*> links, double zoom) {
    std::vector<CLinkLine*> curved;
    for (CCompBase* comp : links)
        if (auto* link = dynamic_cast<CLinkLine*>(comp); link && link->IsCurved() && link->m_pointNumber >= 2)
            curved.push_back(link);
    const int n = static_cast<int>(curved.size());
    int k = 0;
    for (CLinkLine* link : curved) {
        const VecPosition a(link->m_points[0].x, link->m_points[0].y);
        const VecPosition b(link->m_points[1].x, link->m_points[1].y);
        const VecPosition m((a.GetX() + b.GetX()) / 2, (a.GetY() + b.GetY()) / 2);
        // Measured at zoom 1.0 because the offsets are applied to page points.
        const int w = GetAdjustPointStep(1.0, link);
        const int half = (n % 2 == 0 ? w * n : w * (n + 1)) / 2;
        // Four links with a step of 20 get -40, -20, 20 and 40. The third would fall on 0, the
        // straight line, so it takes the next slot and k advances twice.
        int offset = w * k - half;
        ++k;
        if (offset == 0) {
            offset = w * k - (w * n) / 2;
            ++k;
        }
        RecordMove(cmds, link->GetNetMap(), link, [&] {
            const VecPosition p = PerpendicularPoint(a, b, m, offset);
            link->m_adjustPoint = CPoint(TruncateToInt(p.GetX()), TruncateToInt(p.GetY()));
            link->ComputeRectByPoints();
            return link->GetNormalRect(zoom);
        });
    }
}

// ---- storage

void CLinkLine::ApplyPortColourRule() {
    // A stored colour other than 0 is kept. With both flags set the trunk colour wins, as it is
    // tested first. Needs the flags already read.
    if (GetLineColor() != 0)
        return;
    if (m_trunkPortLink)
        SetLineColor(0xFF0000FF);
    else if (m_pChannelPortLink)
        SetLineColor(0xFFFF0000);
}

bool CLinkLine::Load(CRWFileEx& file) {
    if (!CCompLink::Load(file))
        return false;
    std::istringstream line;
    bool endFound = false;
    if (!ReadLine(file, line, endFound))
        return endFound;
    int type, direction, trunk, pChannel;
    // Each value is taken only if those before it were readable, so a short line leaves the
    // remaining fields as they were.
    if (line >> type) {
        SetLinkType(type);
        if (line >> direction) {
            m_direction = direction;
            if (line >> trunk) {
                // Set directly and not through SetTrunkPortLink, which would overwrite the colour
                // the base record has just loaded.
                m_trunkPortLink = trunk != 0;
                if (line >> pChannel)
                    m_pChannelPortLink = pChannel != 0;
            }
        }
    }
    // The normal way out for a link saved without points, which has no point line; the colour rule
    // still has to run.
    if (!ReadLine(file, line, endFound)) {
        ApplyPortColourRule();
        return endFound;
    }
    // Written as whole numbers; a fraction some other writer left is dropped.
    std::vector<CPoint> pts;
    double x, y;
    // Stops at the first incomplete pair or non-finite number: "10 20 30" yields the single point
    // (10, 20), which SetPointArray then drops as too few.
    while (line >> x >> y && std::isfinite(x) && std::isfinite(y))
        pts.emplace_back(PageCoordinate(TruncateToInt(x)), PageCoordinate(TruncateToInt(y)));
    SetPointArray(pts);
    ApplyPortColourRule();
    // Reads past any further lines so that the file stands behind this record for the next reader.
    while (ReadLine(file, line, endFound)) {
    }
    return endFound;
}

// The text record carries neither the adjust point nor the middle caption; the XML form has both.
void CLinkLine::DoSave(std::ostream& out) {
    CCompLink::DoSave(out);
    using link_record::Put;
    link_record::PutLine(out, m_linkType, m_direction, m_trunkPortLink ? 1 : 0, m_pChannelPortLink ? 1 : 0);
    if (m_pointNumber > 0) {
        // Shortest exact form, so long routes and large pages come back as written.
        for (int i = 0; i < m_pointNumber; ++i) {
            Put(out, m_points[size_t(i)].x);
            out << ' ';
            Put(out, m_points[size_t(i)].y);
            out << ' ';
        }
        out << '\n';
    }
    AddEndFlag(out);
}

bool CLinkLine::LoadXml(CMarkup& xml) {
    if (!CCompLink::LoadXml(xml))
        return false;
    int type, direction, trunk, pChannel;
    // All four are required. On failure the base part has already been loaded, so the object is
    // left partly filled.
    if (!xml.GetData("LinkType", type) || !xml.GetData("Direction", direction) ||
        !xml.GetData("TrunkPortLink", trunk) || !xml.GetData("PChannelPortLink", pChannel))
        return false;
    SetLinkType(type);
    m_direction = direction;
    m_trunkPortLink = trunk == 1;
    m_pChannelPortLink = pChannel == 1;
    // The result is ignored because the caption may be absent.
    xml.GetData("MiddleCaption", m_midCaption);
    std::vector<CPoint> pts;
    if (xml.FindElem("Points") && xml.IntoElem()) {
        while (xml.FindElem("Point") && pts.size() < kMaxPoints) {
            xml.IntoElem();
            int x, y;
            // A point lacking either coordinate is skipped and the rest of the route is still
            // read.
            if (xml.GetData("Pointsx", x) && xml.GetData("Pointsy", y))
                pts.emplace_back(PageCoordinate(x), PageCoordinate(y));
            xml.OutOfElem();
        }
        xml.OutOfElem();
    }
    if (IsCurved() && xml.FindElem("AdjustPoint")) {
        xml.IntoElem();
        int x, y;
        const bool ok = xml.GetData("Pointx", x) && xml.GetData("Pointy", y);
        xml.OutOfElem();
        // The element may be missing, but one that is present without both coordinates fails the
        // load.
        if (!ok)
            return false;
        m_adjustPoint = CPoint(PageCoordinate(x), PageCoordinate(y));
    }
    // Follows the adjust point because it measures the rectangle, which includes that point on
    // curved links.
    SetPointArray(pts);
    ApplyPortColourRule();
    return true;
}

void CLinkLine::DoSaveXml(CMarkup& xml) {
    CCompLink::DoSaveXml(xml);
    xml.AddElem("LinkType", m_linkType);
    xml.AddElem("Direction", m_direction);
    xml.AddElem("TrunkPortLink", m_trunkPortLink ? 1 : 0);
    xml.AddElem("PChannelPortLink", m_pChannelPortLink ? 1 : 0);
    xml.AddElem("MiddleCaption", m_midCaption);
    if (m_pointNumber > 0) {
        xml.AddElem("Points");
        xml.IntoElem();
        for (int i = 0; i < m_pointNumber; ++i) {
            xml.AddElem("Point");
            xml.IntoElem();
            xml.AddElem("Pointsx", m_points[size_t(i)].x);
            xml.AddElem("Pointsy", m_points[size_t(i)].y);
            xml.OutOfElem();
        }
        xml.OutOfElem();
    }
    // Written even while the adjust point is unplaced; (0, 0) then loads back as unplaced.
    if (IsCurved()) {
        xml.AddElem("AdjustPoint");
        xml.IntoElem();
        xml.AddElem("Pointx", static_cast<int>(m_adjustPoint.x));
        xml.AddElem("Pointy", static_cast<int>(m_adjustPoint.y));
        xml.OutOfElem();
    }
}

int CLinkLine::CopyObject(const CDrawObject* source, bool copyId) {
    CCompLink::CopyObject(source, copyId);
    const auto* link = dynamic_cast<const CLinkLine*>(source);
    // A source of another kind still gives its base fields, and the answer is 1 all the same.
    if (!link)
        return 1;
    m_pointNumber = link->m_pointNumber;
    m_points = link->m_points;
    m_screenPoints = link->m_screenPoints;
    m_monitoring = link->m_monitoring;
    m_showBandwidth = link->m_showBandwidth;
    m_bandwidth = link->m_bandwidth;
    m_status = link->m_status;
    // Goes through the setter so that a change of type is noted as a change of kind.
    SetLinkType(link->m_linkType);
    m_direction = link->m_direction;
    SyncDoubleOffset(link->GetDoubleOffsetX(), link->GetDoubleOffsetY());
    m_trunkPortLink = link->m_trunkPortLink;
    SetEndArrowStyle(link->GetEndArrowStyle());
    SetStartArrowStyle(link->GetStartArrowStyle());
    SetLineColor(link->GetLineColor());
    m_adjustPoint = link->m_adjustPoint;
    // Last, since it reads the points, type and adjust point copied above. Without points the
    // rectangle from the base copy stays.
    ComputeRectByPoints();
    return 1;
}
