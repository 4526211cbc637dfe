/*
 * Checks how dash patterns are built and then walked along lines and curves. MakeDashPattern turns
 * a style and a width into run lengths, dash and gap by turns, and CDashLineDrawer spends such a
 * list on a recording CDC, whose calls the tests compare as text. The drawer keeps its place in
 * the pattern from one LineTo to the next, so the order of calls inside a test matters. CDBezier's
 * splitting and length measuring are tested apart from any drawing.
 */
#include "graphics/drawing/dash_line_drawer.h"
#include "platform/ui/gdi/dc.h"

#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Fonts, pictures and cursors need the offscreen application.
using ShapesDashTest = vexa::ui::testing::AppTest;

using vexa::ui::CDC;
using vexa::ui::CPoint;
using Lines = std::vector<std::string>;

TEST_F(ShapesDashTest, PatternsFollowStyleWidthAndFlag) {
    struct Case {
        bool shapeRuns;
        int width;
        unsigned style;
        std::vector<int> runs;
    } cases[] = {
        {true, 2, 3, {4, 4, 1, 4}},
        {true, 2, 8, {4, 8, 1, 8}},
        {false, 2, 1, {6, 2}},
        {true, 1, 2, {1, 2}},
        {true, 1, 4, {2, 2, 1, 2, 1, 2}},
        {true, 1, 5, {2, 2, 1, 2, 1, 2, 1, 2}},
        {true, 1, unsigned(-1), {2, 4, 1, 4, 1, 4, 1, 4}}, // negative styles count as large ones
        {true, 3, 0, {}},
    };
    for (const Case& c : cases) {
        // The -9 filling shows whether the buffer was written: a pattern of no runs must leave it
        // untouched.
        int runs[8] = {-9, -9, -9, -9, -9, -9, -9, -9};
        const int n = MakeDashPattern(runs, c.shapeRuns, c.width, c.style);
        EXPECT_EQ(std::vector<int>(runs, runs + n), c.runs) << "style " << c.style;
        if (n == 0) {
            EXPECT_EQ(runs[0], -9);
        }
    }
}

TEST_F(ShapesDashTest, LineDrawsRunsAndCarriesThePatternOn) {
    auto dc = CDC::CreateRecording();
    const int runs[] = {4, 4};
    CDashLineDrawer dash(dc.get(), runs, 2);
    dash.MoveTo(0, 0);
    dash.LineTo(20, 0);
    EXPECT_EQ(dc->Recorded(),
              (Lines{"MoveTo(0,0)", "LineTo(4,0)", "MoveTo(8,0)", "LineTo(12,0)", "MoveTo(16,0)", "LineTo(20,0)"}));
    // Dashes sit at even indexes and gaps at odd ones; 20 units use up 4+4+4+4+4, so a whole gap
    // of 4 comes next.
    EXPECT_EQ(dash.GetPatternIndex() % 2, 1u);
    EXPECT_EQ(dash.GetRemainingRun(), 4);

    // The next line begins in the gap the first one ended with.
    dc->ClearRecord();
    dash.LineTo(20, 6);
    EXPECT_EQ(dc->Recorded(), (Lines{"MoveTo(20,4)", "LineTo(20,6)"}));

    // A line ending inside a gap draws nothing, and the next goes on in that gap.
    dash.MoveTo(0, 0);
    // MoveTo starts the pattern afresh: dash 0 to 4, then gap from 4, of which 2 units are left at
    // x 6.
    dash.LineTo(6, 0);
    dc->ClearRecord();
    dash.LineTo(7, 0);
    dash.LineTo(10, 0);
    EXPECT_EQ(dc->Recorded(), (Lines{"MoveTo(8,0)", "LineTo(10,0)"}));
}

TEST_F(ShapesDashTest, DiagonalRunsCountAlongTheMajorAxis) {
    auto dc = CDC::CreateRecording();
    const int runs[] = {4, 4};
    CDashLineDrawer dash(dc.get(), runs, 2);
    dash.MoveTo(0, 0);
    dash.LineTo(10, 10);
    // A run of 4 reaches (4,4), about 5.7 units along the slope, because only the steps in x are
    // counted.
    EXPECT_EQ(dc->Recorded(), (Lines{"MoveTo(0,0)", "LineTo(4,4)", "MoveTo(8,8)", "LineTo(10,10)"}));
}

TEST_F(ShapesDashTest, ZeroRunsStillFinishLinesAndCurves) {
    auto dc = CDC::CreateRecording();
    const int zeros[] = {0, 0, 0, 0};
    CDashLineDrawer dash(dc.get(), zeros, 4);
    dash.MoveTo(0, 0);
    // Runs of no length never use up any distance, so the drawer must still get to the end point.
    dash.LineTo(50, 0);
    const CPoint curve[] = {{60, -20}, {90, -20}, {100, 0}};
    dash.PolyBezierTo(curve);
    EXPECT_FALSE(dc->Recorded().empty());
    EXPECT_EQ(dc->GetCurrentPosition(), CPoint(100, 0));
}

TEST_F(ShapesDashTest, DashedCurveEndsWhereTheCurveEnds) {
    auto dc = CDC::CreateRecording();
    const int runs[] = {6, 3};
    CDashLineDrawer dash(dc.get(), runs, 2);
    dash.MoveTo(0, 0);
    const CPoint curve[] = {{0, -40}, {80, -40}, {80, 0}};
    dash.PolyBezierTo(curve);
    int beziers = 0, moves = 0;
    for (const std::string& line : dc->Recorded()) {
        beziers += line.rfind("PolyBezierTo", 0) == 0;
        moves += line.rfind("MoveTo", 0) == 0;
    }
    // The curve is longer than its chord of 80, and one dash with its gap takes 9, so over eight
    // pieces are expected.
    EXPECT_GT(beziers, 5);
    EXPECT_GT(moves, 5);
    EXPECT_EQ(dc->GetCurrentPosition(), CPoint(80, 0));
}

TEST_F(ShapesDashTest, BezierSplitsAtTheEnds) {
    const CDBezier original(CDPoint(0, 0), CDPoint(10, 20), CDPoint(30, 20), CDPoint(40, 0));
    CDBezier seg = original;
    // SplitAt returns the part before the parameter and leaves the rest in seg; at 0 seg stays
    // whole and can be split again below.
    CDBezier front = seg.SplitAt(0);
    for (const CDPoint& p : front.points)
        EXPECT_EQ(p, original.points[0]);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(seg.points[i], original.points[i]);

    front = seg.SplitAt(1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(front.points[i], original.points[i]);
    for (const CDPoint& p : seg.points)
        EXPECT_EQ(p, original.points[3]);
}

TEST_F(ShapesDashTest, ParameterAtLengthOnAStraightSegment) {
    // Control points at even thirds make x equal 100t, so length 30 lies at parameter 0.3.
    const CDBezier line(CDPoint(0, 0), CDPoint(100.0 / 3, 0), CDPoint(200.0 / 3, 0), CDPoint(100, 0));
    int remaining = 30;
    EXPECT_NEAR(line.GetParamAtLength(remaining), 0.3, 0.01);
    EXPECT_EQ(remaining, 0);

    // The argument carries the wanted length in and the part not covered out: 130 - 100 leaves 30.
    remaining = 130;
    EXPECT_EQ(line.GetParamAtLength(remaining), 1.0);
    EXPECT_NEAR(remaining, 30, 1);
    EXPECT_NEAR(line.GetLength(0.5), 100.0, 1e-9);
}

} // namespace
