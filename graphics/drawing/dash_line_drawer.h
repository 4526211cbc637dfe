#pragma once
// Dashed outlines made by hand: a dash pattern is a list of run lengths in pixels, even runs drawn and odd
// runs skipped, and one pattern position carries on from one line or curve to the next, so an outline keeps
// its rhythm round corners and curves. Lines count their runs in steps along the major axis; curves walk
// the arc length of a cubic Bezier segment.

#include "graphics/geometry/d_point.h"
#include "platform/ui/gdi/types.h"

#include <vector>

namespace vexa::ui {
class CDC;
}

// Fills runs (room for 8) with the runs of the line style for the pen width and answers their count; 0
// (runs untouched) for a solid style. With shapeRuns a dash is 2w, a dot 1 and a gap 2w; otherwise a dash is
// 3w, a dot w and a gap w. Styles 6 and above (the style taken unsigned) double the gap.
int MakeDashPattern(int* runs, bool shapeRuns, int width, unsigned style);

// A cubic Bezier segment: start, first handle, second handle, end.
class CDBezier {
public:
    CDPoint points[4];

    CDBezier() = default;
    CDBezier(CDPoint p0, CDPoint p1, CDPoint p2, CDPoint p3) : points{p0, p1, p2, p3} {}

    void GetPoints(vexa::ui::CPoint* out) const;
    // The part from 0 to t; this segment keeps the part from t to 1.
    CDBezier SplitAt(double t);
    void Split(CDBezier& first, CDBezier& second) const;
    // Control-polygon length where it is within tolerance of the chord, else the sum of the halves.
    double GetLength(double tolerance) const;
    // The parameter at which the arc length from the start reaches remaining (1 when the curve is
    // shorter); remaining goes down by the length walked.
    double GetParamAtLength(int& remaining) const;
    double GetParamAtLength(double& remaining) const;
};

class CDashLineDrawer {
public:
    CDashLineDrawer(vexa::ui::CDC* dc, const int* pattern, int count);

    // Keeps a copy of the runs and starts the pattern again.
    void SetDashPattern(const int* pattern, unsigned count);
    // Starts the pattern again at the point.
    void MoveTo(int x, int y);
    void MoveTo(vexa::ui::CPoint p) { MoveTo(p.x, p.y); }
    void LineTo(int x, int y);
    void LineTo(vexa::ui::CPoint p) { LineTo(p.x, p.y); }
    // Two handles and the end point, from the current position.
    void PolyBezierTo(const vexa::ui::CPoint* points);

    unsigned GetPatternIndex() const { return m_index; }
    int GetRemainingRun() const { return m_remaining; }

private:
    void StartPattern();
    // Moves to the next run; answers its length.
    void NextRun();

    vexa::ui::CDC* m_dc;
    int m_x = 0;
    int m_y = 0;
    unsigned m_index = 0;
    int m_remaining = 0;
    std::vector<int> m_pattern;
};
