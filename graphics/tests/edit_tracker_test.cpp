// The selection tracker's geometry, hit test and cursors, and the rubber band's keyboard handling.

#include "graphics/edit/m_rect_tracker.h"
#include "graphics/edit/tracker_ex.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Pi is cut to seven decimals, so 90 * kDegree falls slightly short of a quarter turn, and angles
// built from it are compared with a tolerance.
constexpr double kDegree = 3.1415926 / 180;

using EditTracker = vexa::ui::testing::UiTest;

} // namespace

// An empty rectangle is replaced by a 3 x 3 box, and all eight handles must lie inside it or on
// its edge.
TEST_F(EditTracker, EmptyRectangleMakesASmallTrackerAtTheOrigin) {
    CTrackerEx tracker;
    tracker.SetGradientRect(CRect(), 0);
    EXPECT_EQ(tracker.GetNormalRect(), CRect(0, 0, 3, 3));
    for (int i = 0; i < 8; ++i) {
        const CDPoint p = tracker.GetVertex(i);
        EXPECT_TRUE(p.x >= 0 && p.x <= 3 && p.y >= 0 && p.y <= 3) << i;
    }
}

TEST_F(EditTracker, CursorCodesFollowTheTurnedHandles) {
    struct Case {
        double degrees;
        short codes[8];
    };
    // Codes are listed by handle: 0 to 3 are the corners clockwise from the top left, 4 to 7 the
    // top, right, bottom and left sides. A turned handle takes the code of the place it now
    // occupies. At 90 degrees, counter-clockwise, the top left corner arrives at the bottom left,
    // so handle 0 gets code 3; at 45 degrees it points left and gets 7.
    const Case cases[] = {
        {0.3, {0, 1, 2, 3, 4, 5, 6, 7}}, // 0.005 rad: treated as unrotated
        {90, {3, 0, 1, 2, 7, 4, 5, 6}},
        {45, {7, 4, 5, 6, 0, 1, 2, 3}},
        {-90, {1, 2, 3, 0, 5, 6, 7, 4}},
    };
    for (const Case& c : cases) {
        CTrackerEx tracker;
        tracker.SetGradientRect(CRect(100, 100, 200, 200), c.degrees * kDegree);
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(tracker.GetCursorCode(i), c.codes[i]) << c.degrees << " degrees, handle " << i;
    }
    // A real turn by 0.005 about (150, 125) would shift the top left corner by about 0.13 and
    // 0.25, so the exact comparison shows that the vertices were not turned.
    CTrackerEx nearlyFlat;
    nearlyFlat.SetGradientRect(CRect(100, 100, 200, 150), 0.005);
    EXPECT_EQ(nearlyFlat.GetVertex(0), CDPoint(100, 100));
    EXPECT_EQ(nearlyFlat.GetVertex(2), CDPoint(200, 150));
}

TEST_F(EditTracker, MouseTurnsInStepsOfFiveDegrees) {
    struct Case {
        double mouse, turned;
    };
    // Steps are cut toward zero: 4 gives 0 where rounding to the nearest step would give 5, and -7
    // gives -5 rather than -10. Each case gets a fresh tracker, so no angle carries over.
    for (const Case c : {Case{7, 5}, Case{-7, -5}, Case{4, 0}}) {
        CTrackerEx tracker;
        tracker.SetAllowRotate(1);
        tracker.SetGradientRect(CRect(-100, -100, 100, 100), 0);
        // The rotation handle lies straight above the centre; turn the mouse about the centre.
        const double r = 1000, a = (90 + c.mouse) * kDegree;
        // Screen y grows downward, hence the minus before the sine. For 7 degrees the mouse is at
        // 97 degrees, about (-122, -993), which is up and to the left, so a positive angle is a
        // counter-clockwise turn.
        const CDPoint mouse(std::cos(a) * r, -std::sin(a) * r);
        EXPECT_EQ(tracker.DoChangePoint(mouse, 8, 1, 0), 1);
        EXPECT_NEAR(tracker.GetRadian() / kDegree, c.turned, 1e-6) << c.mouse;
    }
}

TEST_F(EditTracker, SideAndCornerDrags) {
    CTrackerEx tracker;
    tracker.SetGradientRect(CRect(100, 100, 200, 200), 0);
    // The right side dragged past the centre is refused unless crossing is allowed.
    EXPECT_EQ(tracker.DoChangePoint(CDPoint(120, 150), 5, 0, 0), 0);
    // The centre is at x = 150, so a mouse at x = 120 has crossed it. The refused drag returns 0
    // and must leave the handles where they were; with crossing allowed, the top right corner
    // follows the side to x = 120.
    EXPECT_EQ(tracker.GetVertex(5), CDPoint(200, 150));
    EXPECT_EQ(tracker.DoChangePoint(CDPoint(120, 150), 5, 0, 1), 1);
    EXPECT_EQ(tracker.GetVertex(1), CDPoint(120, 100));

    CTrackerEx corner;
    corner.SetGradientRect(CRect(100, 100, 200, 200), 0);
    // Dragging corner 2 pins the opposite corner 0. Corner 1 takes only the new x and corner 3
    // only the new y, so the shape stays a rectangle.
    EXPECT_EQ(corner.DoChangePoint(CDPoint(260, 230), 2, 0, 0), 1);
    EXPECT_EQ(corner.GetVertex(0), CDPoint(100, 100));
    EXPECT_EQ(corner.GetVertex(1), CDPoint(260, 100));
    EXPECT_EQ(corner.GetVertex(2), CDPoint(260, 230));
    EXPECT_EQ(corner.GetVertex(3), CDPoint(100, 230));
    EXPECT_EQ(corner.ComputeNormalRect(), CRect(100, 100, 260, 230));
    // Handle 8 is the rotation handle and the last one; 9 is refused.
    EXPECT_EQ(corner.DoChangePoint(CDPoint(0, 0), 9, 0, 0), 0);
}

TEST_F(EditTracker, HitTestReachesOneUnitOutsideAHandle) {
    CTrackerEx tracker;
    tracker.SetGradientRect(CRect(100, 100, 200, 200), 0);
    struct Case {
        CPoint at;
        int mode;
        int result;
        short handle;
    };
    // The answer has two parts, the returned code and the handle number written through the
    // reference. In mode 0 a resize handle returns its own number and the inside returns 8 with
    // handle -1, so an 8 in the result does not mean the rotation handle.
    const Case cases[] = {
        {{96, 100}, 0, 0, 0},   // one unit left of handle 0's square
        {{203, 150}, 0, 5, 5},  // one unit right of handle 5's square
        {{95, 100}, 0, -1, -1}, // two units out
        {{150, 150}, 0, 8, -1}, // inside
        {{100, 100}, 1, -2, 0}, // a corner in mode 1
        {{150, 100}, 1, -1, 4}, // a side in mode 1
        {{150, 85}, 0, -1, -1}, // where the rotation handle would be, with rotation off
    };
    for (const Case& c : cases) {
        // No case expects 77, so a call that left the handle unwritten would show up, also where
        // -1 is expected.
        short handle = 77;
        EXPECT_EQ(tracker.JudgePointPos(c.at, handle, c.mode), c.result) << c.at.x << "," << c.at.y;
        EXPECT_EQ(handle, c.handle) << c.at.x << "," << c.at.y;
    }
    tracker.SetAllowRotate(1);
    short handle = -1;
    // With rotation allowed, the point that missed before now hits. The result -2 is also what a
    // corner gives in mode 1; the handle number, 8 here, tells the two apart.
    EXPECT_EQ(tracker.JudgePointPos(CPoint(150, 85), handle, 0), -2);
    EXPECT_EQ(handle, 8);
}

TEST_F(EditTracker, SetCursorKnowsItsCodesOnly) {
    for (int code : {-4, -3, -2, -1, 0, 1, 2, 3, 4, 5, 6, 7, 8})
        EXPECT_TRUE(CTrackerEx::SetCursor(code)) << code;
    // 9 and -5 are the direct neighbours of the accepted range -4 to 8.
    EXPECT_FALSE(CTrackerEx::SetCursor(9));
    EXPECT_FALSE(CTrackerEx::SetCursor(-5));
}

TEST_F(EditTracker, RubberBandSwallowsLettersAndEscapeRestores) {
    struct KeyWnd : vexa::ui::CWnd {
        std::vector<uint32_t> keys;
        // Records the key presses that get through to the window; the list has to stay empty
        // because the tracking loop consumes them.
        void OnKeyDown(uint32_t vk, uint32_t, uint32_t) override { keys.push_back(vk); }
    } wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 300, 200), 0, vexa::ui::WS_VISIBLE));
    // TrackRubberBand does not return until tracking ends, so a lost Escape or release would hang
    // the test. The timer takes the capture away after two seconds.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { vexa::ui::CWnd::ReleaseCapture(); });
    guard.start(2000);

    vexa::ui::testing::InputScript input(wnd);
    input.Buttons(Qt::LeftButton)
        .Move(CPoint(80, 70))
        .Key(Qt::Key_A)
        .Move(CPoint(120, 90))
        .Key(Qt::Key_Escape);
    CMRectTracker tracker(CRect(5, 5, 6, 6), vexa::ui::CRectTracker::dottedLine);
    EXPECT_FALSE(tracker.TrackRubberBand(&wnd, CPoint(20, 30), true));
    EXPECT_TRUE(wnd.keys.empty());
    // Escape leaves an empty rectangle at the start point (20, 30), neither the constructor's (5,
    // 5, 6, 6) nor the last move at (120, 90).
    EXPECT_EQ(tracker.m_rect, CRect(20, 30, 20, 30));

    vexa::ui::testing::InputScript done(wnd);
    done.Buttons(Qt::LeftButton).Move(CPoint(80, 70)).Key(Qt::Key_B).Release(CPoint(90, 75));
    EXPECT_TRUE(tracker.TrackRubberBand(&wnd, CPoint(20, 30), true));
    // The far corner comes from the release at (90, 75), not from the last move at (80, 70). The
    // same tracker is used again after an Escape.
    EXPECT_EQ(tracker.m_rect, CRect(20, 30, 90, 75));
    EXPECT_TRUE(wnd.keys.empty());
    guard.stop();
    wnd.DestroyWindow();
}
