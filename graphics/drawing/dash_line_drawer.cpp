/*
 * Turns a line style into alternating drawn and skipped runs and plays them along lines and cubic
 * curves. CDashLineDrawer keeps the current run, what is left of it and the current position, and
 * passes them from one call to the next. For curves it asks CDBezier where the run ends, splits
 * the segment there and goes on with the rest. A path starts with MoveTo, which also restarts the
 * pattern.
 */
#include "graphics/drawing/dash_line_drawer.h"

#include "graphics/geometry/int_convert.h"
#include "platform/ui/gdi/dc.h"

#include <cmath>
#include <cstdlib>

using vexa::ui::CPoint;

int MakeDashPattern(int* runs, bool shapeRuns, int width, unsigned style) {
    if (style == 0)
        return 0;
    // Example: style 3 with shapeRuns and width 2 gives the runs 4, 4, 1, 4 and answers 4; style 8
    // gives 4, 8, 1, 8.
    const int dash = shapeRuns ? 2 * width : 3 * width;
    const int dot = shapeRuns ? 1 : width;
    int gap = shapeRuns ? 2 * width : width;
    if (style >= 6)
        gap *= 2;
    int dots;
    switch (style) {
    case 1:
    case 6:
        runs[0] = dash, runs[1] = gap;
        return 2;
    case 2:
    case 7:
        runs[0] = dot, runs[1] = gap;
        return 2;
    case 3:
    case 8:
        dots = 1;
        break;
    case 4:
    case 9:
        dots = 2;
        break;
    // Styles 5, 10 and above get three dots, which fills eight entries, the most this function
    // writes.
    default:
        dots = 3;
        break;
    }
    runs[0] = dash, runs[1] = gap;
    for (int i = 0; i < dots; ++i)
        runs[2 + 2 * i] = dot, runs[3 + 2 * i] = gap;
    return 2 + 2 * dots;
}

// ---- CDBezier

namespace {

CDPoint Mix(const CDPoint& a, const CDPoint& b, double s, double t) {
    return {a.x * s + b.x * t, a.y * s + b.y * t};
}

// State of one walk along a curve: wanted is the target length and is set to 0 once reached, which
// tells the recursion to stop; param and walked grow with each piece taken.
struct ArcWalk {
    double tolerance;
    double wanted;
    double param = 0;
    double walked = 0;
};

// The recursion depth is the walk's own, so walks on any thread never share it.
void WalkArc(const CDBezier& seg, ArcWalk& walk, int depth) {
    if (walk.wanted == 0)
        return;
    const CDPoint* p = seg.points;
    const double polygon = p[0].GetDistance(p[1]) + p[1].GetDistance(p[2]) + p[2].GetDistance(p[3]);
    const double chord = p[0].GetDistance(p[3]);
    // Past about 50 halvings a piece is below a double's resolution; take it whole.
    if ((polygon - chord <= walk.tolerance || depth > 50) && walk.walked + polygon <= walk.wanted + walk.tolerance) {
        walk.walked += polygon;
        // A piece at depth d covers 1/2^d of the parameter range, so one at depth 2 adds 0.25.
        walk.param += std::ldexp(1.0, -depth);
        if (std::fabs(walk.walked - walk.wanted) <= walk.tolerance)
            walk.wanted = 0;
        return;
    }
    if (depth > 50)
        return;
    CDBezier first, second;
    seg.Split(first, second);
    // The first half goes first because pieces must be added in order from the start of the curve.
    WalkArc(first, walk, depth + 1);
    if (walk.wanted != 0)
        WalkArc(second, walk, depth + 1);
}

} // namespace

void CDBezier::GetPoints(CPoint* out) const {
    for (int i = 0; i < 4; ++i)
        out[i] = points[i].ToPoint();
}

CDBezier CDBezier::SplitAt(double t) {
    const double s = 1 - t;
    // p points at this segment's own points, so the back part is built separately and replaces
    // them after the last read. Both parts share the split point exactly, leaving no gap between
    // them.
    const CDPoint* p = points;
    CDBezier front;
    front.points[0] = p[0];
    front.points[1] = Mix(p[0], p[1], s, t);
    front.points[2] = p[0] * (s * s) + p[1] * (2 * s * t) + p[2] * (t * t);
    front.points[3] = p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) + p[3] * (t * t * t);
    CDBezier back;
    back.points[0] = front.points[3];
    back.points[1] = p[3] * (t * t) + p[2] * (2 * s * t) + p[1] * (s * s);
    back.points[2] = Mix(p[3], p[2], t, s);
    back.points[3] = p[3];
    *this = back;
    return front;
}

void CDBezier::Split(CDBezier& first, CDBezier& second) const {
    second = *this;
    first = second.SplitAt(0.5);
}

double CDBezier::GetLength(double tolerance) const {
    const CDPoint* p = points;
    const double polygon = p[0].GetDistance(p[1]) + p[1].GetDistance(p[2]) + p[2].GetDistance(p[3]);
    const double chord = p[0].GetDistance(p[3]);
    // The arc is no shorter than the chord and no longer than the control polygon, so their
    // difference bounds the error. The second test ends the recursion for a curve shrunk to a
    // point.
    if (polygon - chord <= tolerance || polygon < 1e-9)
        return polygon;
    CDBezier a, b;
    Split(a, b);
    return a.GetLength(tolerance) + b.GetLength(tolerance);
}

double CDBezier::GetParamAtLength(int& remaining) const {
    ArcWalk walk{0.5, double(static_cast<unsigned>(remaining))};
    double correction = 0;
    // For runs under 3 pixels, rounding the start to whole pixels matters, so the target is
    // shifted by the change it makes in the distance to the end, and the shift is taken out again
    // below.
    if (static_cast<unsigned>(remaining) < 3) {
        const CDPoint rounded(TruncateToInt(points[0].x + 0.5), TruncateToInt(points[0].y + 0.5));
        correction = points[0].GetDistance(points[3]) - rounded.GetDistance(points[3]);
        walk.wanted += correction;
    }
    WalkArc(*this, walk, 0);
    // The walked length is rounded to whole pixels: with 5 remaining and 4.7 walked, 5 is taken
    // off and the run is finished.
    remaining -= TruncateToInt(walk.walked - correction + 0.5);
    return walk.param;
}

double CDBezier::GetParamAtLength(double& remaining) const {
    ArcWalk walk{0.5, remaining};
    WalkArc(*this, walk, 0);
    remaining -= walk.walked;
    return walk.param;
}

// ---- CDashLineDrawer

CDashLineDrawer::CDashLineDrawer(vexa::ui::CDC* dc, const int* pattern, int count) : m_dc(dc) {
    SetDashPattern(pattern, count > 0 ? unsigned(count) : 0);
}

void CDashLineDrawer::SetDashPattern(const int* pattern, unsigned count) {
    m_pattern.assign(pattern, pattern + (pattern ? count : 0));
    // A zero run (a zero-width pen printed below zoom 1) would never end, so every run is at least a pixel.
    for (int& run : m_pattern)
        run = std::max(run, 1);
    StartPattern();
}

void CDashLineDrawer::StartPattern() {
    m_index = 0;
    if (!m_pattern.empty())
        m_remaining = m_pattern[0];
}

// Needs a pattern that is not empty; LineTo and PolyBezierTo return earlier without one. Drawn and
// skipped runs alternate across the wrap because MakeDashPattern gives an even number of runs.
void CDashLineDrawer::NextRun() {
    m_index = (m_index + 1) % m_pattern.size();
    m_remaining = m_pattern[m_index];
}

void CDashLineDrawer::MoveTo(int x, int y) {
    StartPattern();
    m_x = x, m_y = y;
    m_dc->MoveTo(x, y);
}

void CDashLineDrawer::LineTo(int x, int y) {
    if (m_pattern.empty()) {
        m_dc->LineTo(x, y);
        m_x = x, m_y = y;
        return;
    }
    // Taken in 64 bits because the difference of two int coordinates can overflow an int.
    const int64_t dx = int64_t(x) - m_x, dy = int64_t(y) - m_y;
    const bool xMajor = std::llabs(dx) >= std::llabs(dy);
    const int64_t major = std::llabs(xMajor ? dx : dy), minor = std::llabs(xMajor ? dy : dx);
    const int majorStep = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const int minorStep = (xMajor ? dy : dx) < 0 ? -1 : 1;
    // Steps one pixel along the longer axis and one along the shorter when the error runs out.
    // From (0,0) to (4,2) the points are (1,0), (2,1), (3,1) and (4,2), so the walk ends exactly
    // on the target.
    int64_t error = major;
    int64_t cx = m_x, cy = m_y;
    bool switchedOnLast = false;
    for (int64_t i = 0; i < major; ++i) {
        error -= minor;
        if (error <= 0) {
            (xMajor ? cy : cx) += minorStep;
            error += major;
        }
        (xMajor ? cx : cy) += majorStep;
        switchedOnLast = false;
        if (--m_remaining <= 0) {
            NextRun();
            // The index has already advanced: odd means a drawn run has just ended, even means a
            // gap has.
            if (m_index % 2)
                m_dc->LineTo(int(cx), int(cy));
            else
                m_dc->MoveTo(int(cx), int(cy));
            switchedOnLast = true;
        }
    }
    // Draws the part of a run still open at the end of the line, unless the last step drew up to
    // it.
    if (!switchedOnLast && m_index % 2 == 0)
        m_dc->LineTo(x, y);
    m_x = x, m_y = y;
}

void CDashLineDrawer::PolyBezierTo(const CPoint* points) {
    if (m_pattern.empty()) {
        m_dc->PolyBezierTo(points, 3);
        m_x = points[2].x, m_y = points[2].y;
        return;
    }
    CDBezier seg(CDPoint(m_x, m_y), CDPoint(points[0]), CDPoint(points[1]), CDPoint(points[2]));
    // Each pass ends a run or the curve; the cap only guards against a degenerate walk.
    for (int guard = 0; guard < 1000000; ++guard) {
        const double t = seg.GetParamAtLength(m_remaining);
        CDBezier front = seg.SplitAt(t);
        CPoint p[4];
        front.GetPoints(p);
        m_x = p[3].x, m_y = p[3].y;
        if (m_index % 2)
            m_dc->MoveTo(p[3]);
        else
            m_dc->PolyBezierTo(p + 1, 3);
        // Something left means the curve ended inside the run, and the next line or curve uses up
        // the rest.
        if (m_remaining != 0)
            break;
        NextRun();
        if (t >= 1.0)
            break;
    }
}
