/*
 * Plays mouse input against the zoom bar, first on a bare CBmpZoomBar, then through window
 * messages to a CZoomWnd. A press needs a move before it: DoMouseMove settles the part under the
 * pointer, DoButtonDown acts on that part, and DoButtonUp ends a drag or a repeat. RecordingAction
 * stores what the bar reports, which separates a zoom that merely changed from one that was
 * announced. The expected numbers follow from the geometry in SetUpLikeThePageView, and repeats
 * run on the fixture's clock.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/bmp_zoom_bar.h"
#include "guitoolkit/controls/control_resources.h"
#include "guitoolkit/controls/zoom_wnd.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <memory>
#include <vector>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;

// Keeps the two kinds of report apart: parts from held repeat buttons, zooms from plus, minus, the
// track and a finished drag. The zoom arrives by reference and is left unchanged here.
class RecordingAction : public IBmpZoomBarAction {
public:
    void OnPartAction(int part) override { parts.push_back(part); }
    void OnSetZoom(double& zoom) override { zooms.push_back(zoom); }
    std::vector<int> parts;
    std::vector<double> zooms;
};

// The page view's bar: at (10, 20), plus (11, 22)-(30, 40), track y 42 to 141, minus (11, 141)-(30, 159).
void SetUpLikeThePageView(CBmpZoomBar& bar) {
    bar.LoadBitmap(IDB_PAGE_ZOOM_BAR, IDB_PAGE_ZOOM_THUMB);
    bar.SetBarPos(CPoint(10, 20));
    // Part rectangles are relative to the bar position, whereas the mouse points in the tests are
    // in view coordinates.
    bar.SetRect(BZB_PLUS, CRect(1, 2, 20, 20));
    bar.SetRect(BZB_MINUS, CRect(1, 121, 20, 139));
    bar.SetRect(BZB_TRACK, CRect(2, 22, 20, 121));
    // The arguments are maximum, minimum, step and normal zoom, the last being the value at the
    // middle of the track.
    bar.SetRange(5.0, 0.1, 0.25, 1.0);
}

constexpr CPoint kPlus(15, 30);
constexpr CPoint kMinus(15, 150);

class ZoomBarTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        SetUpLikeThePageView(bar);
        bar.SetAction(&action);
    }
    // The move comes first because the button handler works on the hovered part; a press without
    // it would act on whatever was hovered before.
    bool Press(CPoint pt) {
        bar.DoMouseMove(pt);
        return bar.DoButtonDown(pt);
    }
    CBmpZoomBar bar;
    RecordingAction action;
};

TEST_F(ZoomBarTest, PressesSetTheZoomAsTheViewerRangeSays) {
    // A track position is 141 - y. Up to 49 the zoom is 0.1 + position / 49 * 0.9, above that 1.0
    // + (position - 49) / 49 * 4.0. Row 92 is position 49 and gives 1.0; row 140 is position 1 and
    // gives about 0.118.
    struct Case {
        const char* name;
        double start;
        CPoint point;
        double expected;
    };
    // Clamping allows a small tolerance: 4.750005 + 0.25 passes the maximum by 0.000005 and is
    // kept, while 4.99999 + 0.25 passes it by almost a quarter and becomes 5.0.
    const Case cases[] = {
        {"track top row (position 99) lies above the maximum", 1.0, CPoint(20, 42), 1.0 + 50.0 / 49.0 * 4.0},
        {"track middle row (position 49) is the normal zoom", 3.0, CPoint(20, 92), 1.0},
        {"track bottom edge row (position 1)", 1.0, CPoint(20, 140), 0.1 + 1.0 / 49.0 * 0.9},
        {"plus is clamped to the maximum", 4.9, kPlus, 5.0},
        {"minus is clamped to the minimum", 0.2, kMinus, 0.1},
        {"plus from just below the maximum is clamped", 4.99999, kPlus, 5.0},
        {"plus landing within the tolerance keeps its value", 4.750005, kPlus, 5.000005},
        {"minus landing within the tolerance keeps its value", 0.349995, kMinus, 0.099995},
        {"plus in the middle steps by 0.25", 1.0, kPlus, 1.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bar.SetZoom(c.start);
        // Drops the report of the previous case, so exactly one must come from this press.
        action.zooms.clear();
        EXPECT_TRUE(Press(c.point));
        EXPECT_FALSE(bar.DoButtonUp(c.point)) << "plus, minus and the track leave the bar idle";
        EXPECT_NEAR(bar.GetZoom(), c.expected, 1e-9);
        ASSERT_EQ(action.zooms.size(), 1u);
        EXPECT_NEAR(action.zooms[0], c.expected, 1e-9);
    }
    // Spells out that the top row yields about 5.0816: a press on the track is not held to the
    // maximum of 5.0 as plus is.
    EXPECT_GT(1.0 + 50.0 / 49.0 * 4.0, 5.08);
}

TEST_F(ZoomBarTest, ThumbIsDrawnAtItsZoomAndDraggedAlongTheTrack) {
    auto dc = vexa::ui::CDC::CreateRecording();
    bar.SetZoom(1.0);
    // Drawing is what places the thumb for the current zoom, so it has to come before the pointer
    // can find it. A recording DC is enough.
    bar.Draw(dc.get(), 0, 0);
    // The thumb (20 x 10) for zoom 1.0 has its top at track bottom - 49 - 5 and wins over the track.
    EXPECT_TRUE(bar.DoMouseMove(CPoint(20, 141 - 49 - 5)));
    EXPECT_EQ(bar.GetHoverPart(), BZB_THUMB);
    // One row above the thumb's top at y 87, which is track again.
    EXPECT_TRUE(bar.DoMouseMove(CPoint(20, 141 - 49 - 6)));
    EXPECT_EQ(bar.GetHoverPart(), BZB_TRACK);
    ASSERT_TRUE(Press(CPoint(20, 90)));
    EXPECT_EQ(bar.GetPressedPart(), BZB_THUMB);
    EXPECT_TRUE(bar.DoMouseMove(CPoint(20, 60)));
    // The pointer's row alone decides, with no correction for where the thumb was gripped: y 60 is
    // position 81, a zoom of about 3.61.
    const double dragged = 1.0 + (81.0 - 49.0) / 49.0 * 4.0;
    EXPECT_NEAR(bar.GetZoom(), dragged, 1e-9);
    EXPECT_TRUE(action.zooms.empty()) << "nothing is reported during the drag";
    // Leaving the track vertically freezes the zoom.
    EXPECT_FALSE(bar.DoMouseMove(CPoint(20, 300)));
    EXPECT_FALSE(bar.DoMouseMove(CPoint(20, 10)));
    EXPECT_NEAR(bar.GetZoom(), dragged, 1e-9);
    // A release outside the track still ends the drag and reports the last zoom, once.
    EXPECT_TRUE(bar.DoButtonUp(CPoint(20, 300)));
    ASSERT_EQ(action.zooms.size(), 1u);
    EXPECT_NEAR(action.zooms[0], dragged, 1e-9);
    EXPECT_EQ(bar.GetPressedPart(), 0);
}

TEST_F(ZoomBarTest, ZoomSetFromOutsideIsClampedOnlyBySetRange) {
    bar.SetZoom(7.0);
    EXPECT_DOUBLE_EQ(bar.GetZoom(), 7.0);
    // Its thumb is drawn above the track: position 122, top 141 - 122 - 5.
    auto dc = vexa::ui::CDC::CreateRecording();
    // Zoom 7.0 lies at 49 + 6 / 4 * 49 = 122.5, cut to 122, so the thumb's top is at y 14. That is
    // above the bar itself, which starts at y 20, and the thumb still takes the pointer.
    bar.Draw(dc.get(), 0, 0);
    EXPECT_TRUE(bar.DoMouseMove(CPoint(20, 14)));
    EXPECT_EQ(bar.GetHoverPart(), BZB_THUMB);
    bar.SetRange(5.0, 0.1, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(bar.GetZoom(), 5.0);
    bar.SetZoom(0.05);
    // Setting the range again also pulls a zoom that is too small up to the minimum. Neither
    // correction is reported to the action.
    bar.SetRange(5.0, 0.1, 0.25, 1.0);
    EXPECT_DOUBLE_EQ(bar.GetZoom(), 0.1);
    EXPECT_TRUE(action.zooms.empty());
}

TEST_F(ZoomBarTest, DoubleClicksStepOnlyOnPlusAndMinus) {
    bar.SetZoom(1.0);
    bar.DoMouseMove(CPoint(20, 60));
    // A single press in this row would set a zoom of about 3.61; the double click is refused and
    // changes nothing.
    EXPECT_FALSE(bar.DoButtonDbClick(CPoint(20, 60)));
    EXPECT_DOUBLE_EQ(bar.GetZoom(), 1.0);
    bar.DoMouseMove(kPlus);
    EXPECT_TRUE(bar.DoButtonDbClick(kPlus));
    EXPECT_DOUBLE_EQ(bar.GetZoom(), 1.25);
}

TEST_F(ZoomBarTest, CursorIsTheHandOverPartsOnly) {
    bar.DoMouseMove(CPoint(200, 200));
    EXPECT_FALSE(bar.DoSetCursor());
    bar.DoMouseMove(kPlus);
    EXPECT_TRUE(bar.DoSetCursor());
    const QCursor hand = vexa::ui::Resources::Instance().LoadCursor(IDC_ZOOM_BAR_HAND);
    EXPECT_EQ(hand.hotSpot(), QPoint(5, 0));
    EXPECT_EQ(hand.pixmap().size(), QSize(32, 32));
}

TEST_F(ZoomBarTest, RepeatPartReportsAt1MsThenEvery20MsWhileHeldOnIt) {
    bar.SetRect(BZB_REPEAT1, CRect(0, 0, 5, 5)); // (10, 20)-(15, 25) in the view
    const CPoint on(12, 22);
    ASSERT_TRUE(Press(on));
    EXPECT_EQ(bar.GetPressedPart(), BZB_REPEAT1);
    // Counted from the press, the reports are due at 1, 21, 41 and 61 ms. The steps below stop at
    // 1, 20, 21 and 61 ms, so the second report is pinned to its exact millisecond.
    clock->Advance(1);
    EXPECT_EQ(action.parts, (std::vector<int>{1}));
    clock->Advance(19);
    EXPECT_EQ(action.parts.size(), 1u);
    clock->Advance(1);
    EXPECT_EQ(action.parts.size(), 2u);
    clock->Advance(40);
    EXPECT_EQ(action.parts.size(), 4u);
    // Leaving the part ends the repeat for good; coming back does not restart it.
    bar.DoMouseMove(CPoint(100, 100));
    clock->Advance(20);
    bar.DoMouseMove(on);
    clock->Advance(200);
    EXPECT_EQ(action.parts.size(), 4u);
    // The part still counts as pressed although its repeat has ended, so the release is accepted.
    EXPECT_TRUE(bar.DoButtonUp(on));
    EXPECT_TRUE(action.zooms.empty());
}

TEST_F(ZoomBarTest, ReleaseStopsTheRepeat) {
    bar.SetRect(BZB_REPEAT2, CRect(0, 0, 5, 5));
    ASSERT_TRUE(Press(CPoint(12, 22)));
    // Just long enough for the reports at 1 and 21 ms.
    clock->Advance(21);
    EXPECT_EQ(action.parts, (std::vector<int>{2, 2}));
    EXPECT_TRUE(bar.DoButtonUp(CPoint(12, 22)));
    clock->Advance(200);
    EXPECT_EQ(action.parts.size(), 2u);
    EXPECT_FALSE(bar.DoButtonUp(CPoint(12, 22))) << "nothing pressed any more";
}

TEST_F(ZoomBarTest, BarDestroyedWhilePressedIsNeverCalledBack) {
    RecordingAction other;
    // Held by pointer so that the bar can be destroyed in the middle of a repeat while the clock
    // and the recorder live on.
    auto pressed = std::make_unique<CBmpZoomBar>();
    SetUpLikeThePageView(*pressed);
    pressed->SetAction(&other);
    pressed->SetRect(BZB_REPEAT3, CRect(0, 0, 5, 5));
    pressed->DoMouseMove(CPoint(12, 22));
    ASSERT_TRUE(pressed->DoButtonDown(CPoint(12, 22)));
    clock->Advance(1);
    ASSERT_EQ(other.parts.size(), 1u);
    pressed.reset();
    EXPECT_EQ(clock->Advance(500), 0);
    EXPECT_EQ(other.parts.size(), 1u);
}

// A press whose release went elsewhere (the capture was taken away) and a second press: one repeat runs,
// and the bar's end stops it.
TEST_F(ZoomBarTest, APressWithoutReleaseAndAnotherKeepOneRepeat) {
    RecordingAction other;
    auto pressed = std::make_unique<CBmpZoomBar>();
    SetUpLikeThePageView(*pressed);
    pressed->SetAction(&other);
    pressed->SetRect(BZB_REPEAT4, CRect(0, 0, 5, 5));
    pressed->DoMouseMove(CPoint(12, 22));
    ASSERT_TRUE(pressed->DoButtonDown(CPoint(12, 22)));
    clock->Advance(1);
    ASSERT_TRUE(pressed->DoButtonDown(CPoint(12, 22)));
    clock->Advance(1);
    EXPECT_EQ(other.parts, (std::vector<int>{4, 4}));
    // The second press at 1 ms starts the repeat anew, with reports at 2 and 22 ms. Had the first
    // repeat survived, it would add one at 21 ms and the count would be 4 instead of 3.
    clock->Advance(20);
    EXPECT_EQ(other.parts.size(), 3u);
    pressed.reset();
    EXPECT_EQ(clock->Advance(500), 0);
    EXPECT_EQ(other.parts.size(), 3u);
}

TEST_F(ZoomBarTest, InertPartAndEmptyRectanglesAreNotPressed) {
    // An inert part takes the hover and shows the hand, but a press on it is refused.
    bar.SetRect(BZB_INERT, CRect(0, 0, 5, 5));
    EXPECT_TRUE(bar.DoMouseMove(CPoint(12, 22)));
    EXPECT_EQ(bar.GetHoverPart(), BZB_INERT);
    EXPECT_TRUE(bar.DoSetCursor());
    EXPECT_FALSE(bar.DoButtonDown(CPoint(12, 22)));
    EXPECT_FALSE(bar.DoMouseMove(CPoint(5, 5)));
    EXPECT_FALSE(bar.DoButtonDown(CPoint(5, 5)));
}

TEST_F(ZoomBarTest, PressCapturesTheOwnerAndReleaseGivesItBack) {
    vexa::ui::CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, CRect(0, 0, 200, 200), 0, 0));
    bar.SetOwnerWnd(&owner);
    // Places the thumb, so that the press at (20, 90) grips it and starts a drag.
    auto dc = vexa::ui::CDC::CreateRecording();
    bar.Draw(dc.get(), 0, 0);
    ASSERT_TRUE(Press(CPoint(20, 90)));
    EXPECT_EQ(vexa::ui::CWnd::GetCapture(), &owner);
    bar.DoButtonUp(CPoint(20, 90));
    // The capture must be released, or the owner would go on receiving mouse input meant for other
    // windows.
    EXPECT_EQ(vexa::ui::CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(bar.DoInvalidate());
    owner.DestroyWindow();
}

// Supplies the parent that CZoomWnd needs; it is destroyed before the base fixture is torn down.
class ZoomWndTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 200, 200), 0, 0));
    }
    void TearDown() override {
        parent.DestroyWindow();
        UiTest::TearDown();
    }
    vexa::ui::CWnd parent;
};

TEST_F(ZoomWndTest, WindowIsShapedLikeItsBar) {
    CZoomWnd wnd;
    // Without a parent Create returns 0, and the same object can still be created properly
    // afterwards.
    EXPECT_EQ(wnd.Create(vexa::ui::WS_VISIBLE, CPoint(10, 20), nullptr), 0);
    ASSERT_EQ(wnd.Create(vexa::ui::WS_VISIBLE, CPoint(10, 20), &parent), 1);
    const CRect client = wnd.GetClientRect();
    EXPECT_EQ(client.Width(), 16);
    EXPECT_EQ(client.Height(), 79);
    const QRegion shape = wnd.GetWidget()->mask();
    // The corners are not cut alike: three pixels are missing at the top left and at least the
    // outermost one at the others. (2, 0) and (0, 2) below already belong to the window.
    for (QPoint corner :
         {QPoint(0, 0), QPoint(1, 0), QPoint(0, 1), QPoint(15, 0), QPoint(0, 78), QPoint(15, 78)})
        EXPECT_FALSE(shape.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(2, 0), QPoint(8, 40), QPoint(0, 2), QPoint(15, 77 - 1)})
        EXPECT_TRUE(shape.contains(inside)) << inside.x() << "," << inside.y();
    EXPECT_EQ(shape.boundingRect(), QRect(0, 0, 16, 79));
    wnd.DestroyWindow();
}

TEST_F(ZoomWndTest, ClickOnPlusRaisesTheZoomAndReportsIt) {
    CZoomWnd wnd;
    RecordingAction action;
    wnd.GetZoomBar().SetAction(&action);
    ASSERT_EQ(wnd.Create(vexa::ui::WS_VISIBLE, CPoint(0, 0), &parent), 1);
    // Painting places the thumb on the track; until then it lies at the origin, over the plus button.
    const QImage shot = vexa::ui::testing::RenderWindow(wnd);
    EXPECT_NE(shot.pixel(8, 40) & 0xFFFFFF, 0x00FF00u) << "the key colour never shows inside the region";
    // The move sets the hovered part for the button message, as Press does for the bare bar. Both
    // carry the point (8, 10) packed into one parameter.
    wnd.SendMessage(vexa::ui::WM_MOUSEMOVE, 0, vexa::ui::MAKELPARAM(8, 10));
    wnd.SendMessage(vexa::ui::WM_LBUTTONDOWN, 0, vexa::ui::MAKELPARAM(8, 10));
    EXPECT_NEAR(wnd.GetZoomBar().GetZoom(), 1.1, 1e-12);
    ASSERT_EQ(action.zooms.size(), 1u);
    EXPECT_NEAR(action.zooms[0], 1.1, 1e-12);
    wnd.DestroyWindow();
}

} // namespace
