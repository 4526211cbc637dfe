#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/drag_surface.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/rect_tracker.h"
#include "platform/ui/wnd/wnd.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using WinRectTrackerTest = testing::UiTest;

constexpr uint32_t kStyle = CRectTracker::dottedLine | CRectTracker::resizeInside;

// A painted window that notes the keys reaching it and lets a tracker choose its cursor.
class CanvasWnd : public CWnd {
public:
    std::vector<uint32_t> keys;
    CRectTracker* cursorTracker = nullptr;

protected:
    void OnPaint() override {
        CDC dc(GetWidget());
        dc.FillSolidRect(GetClientRect(), RGB(40, 90, 160));
    }
    void OnKeyDown(uint32_t vk, uint32_t, uint32_t) override { keys.push_back(vk); }
    bool OnSetCursor(CWnd* wnd, uint32_t hitTest, uint32_t) override {
        return cursorTracker && cursorTracker->SetCursor(wnd, hitTest);
    }
};

// Exposes the band drawing state and records what tracking reports.
class ProbeTracker : public CRectTracker {
public:
    using CRectTracker::CRectTracker;
    using CRectTracker::m_bErase;
    using CRectTracker::m_bFinalErase;
    std::vector<CRect> changes;
    int minWidth = 0; // the override's own minimum; 0 keeps the default behaviour

    void OnChangedRect(const CRect& rectOld) override { changes.push_back(rectOld); }
    void AdjustRect(int nHandle, CRect* lpRect) override {
        CRectTracker::AdjustRect(nHandle, lpRect);
        if (minWidth > 0 && lpRect->Width() < minWidth)
            lpRect->right = lpRect->left + minWidth;
    }
};

class WinRectTrackerLoopTest : public WinRectTrackerTest {
protected:
    void SetUp() override {
        WinRectTrackerTest::SetUp();
        ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 200, 150), 0, WS_VISIBLE));
        // Never lets a broken loop hang the test: the capture goes after a bound.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { CWnd::ReleaseCapture(); });
        guard.start(2000);
    }
    void TearDown() override {
        guard.stop();
        wnd.DestroyWindow();
        WinRectTrackerTest::TearDown();
    }

    // Input arrives as the loop runs; the drag under test holds the left button from the start.
    testing::InputScript& Input() {
        if (!input) {
            input = std::make_unique<testing::InputScript>(wnd);
            input->Buttons(Qt::LeftButton);
        }
        return *input;
    }
    void PostMove(CPoint at) { Input().Move(at); }
    void PostRelease(CPoint at) { Input().Release(at); }

    CanvasWnd wnd;
    QTimer guard;
    std::unique_ptr<testing::InputScript> input;
};

TEST_F(WinRectTrackerTest, HitTestFindsHandlesInsideAndOutside) {
    // Handles of 4 pixels lie inside the dotted line, which runs one pixel outside the rectangle.
    const CRectTracker tracker(CRect(10, 10, 110, 70), kStyle);
    const struct {
        CPoint at;
        int hit;
    } cases[] = {
        {{9, 9}, CRectTracker::hitTopLeft},      {{12, 12}, CRectTracker::hitTopLeft},
        {{110, 10}, CRectTracker::hitTopRight},  {{110, 70}, CRectTracker::hitBottomRight},
        {{10, 70}, CRectTracker::hitBottomLeft}, {{60, 10}, CRectTracker::hitTop},
        {{110, 40}, CRectTracker::hitRight},     {{60, 70}, CRectTracker::hitBottom},
        {{10, 40}, CRectTracker::hitLeft},       {{13, 13}, CRectTracker::hitMiddle},
        {{50, 40}, CRectTracker::hitMiddle},     {{30, 9}, CRectTracker::hitMiddle},
        {{111, 40}, CRectTracker::hitNothing},   {{0, 0}, CRectTracker::hitNothing},
        {{60, 72}, CRectTracker::hitNothing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tracker.HitTest(c.at), c.hit) << c.at.x << "," << c.at.y;

    // Without resize handles everything inside is a move.
    const CRectTracker plain(CRect(10, 10, 110, 70), CRectTracker::solidLine);
    EXPECT_EQ(plain.HitTest(CPoint(10, 10)), CRectTracker::hitMiddle);
    EXPECT_EQ(plain.HitTest(CPoint(9, 9)), CRectTracker::hitMiddle);
    EXPECT_EQ(plain.HitTest(CPoint(8, 8)), CRectTracker::hitNothing);

    // An inverted rectangle: the handle on screen top-left is its bottom-right, which normalises back.
    const CRectTracker inverted(CRect(110, 70, 10, 10), kStyle);
    EXPECT_EQ(inverted.HitTest(CPoint(9, 9)), CRectTracker::hitBottomRight);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitBottomRight), CRectTracker::hitTopLeft);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitTop), CRectTracker::hitBottom);
    EXPECT_EQ(inverted.NormalizeHit(CRectTracker::hitMiddle), CRectTracker::hitMiddle);
    const CRectTracker invertedX(CRect(110, 10, 10, 70), kStyle);
    EXPECT_EQ(invertedX.NormalizeHit(CRectTracker::hitTopLeft), CRectTracker::hitTopRight);
    EXPECT_EQ(invertedX.NormalizeHit(CRectTracker::hitLeft), CRectTracker::hitRight);

    // Side handles only when the rectangle has room for them.
    EXPECT_EQ(CRectTracker(CRect(0, 0, 20, 20), kStyle).GetHandleMask(), 0xFFu);
    EXPECT_EQ(CRectTracker(CRect(0, 0, 15, 40), kStyle).GetHandleMask(), 0xAFu);
    EXPECT_EQ(CRectTracker(CRect(0, 0, 15, 15), kStyle).GetHandleMask(), 0x0Fu);
    EXPECT_EQ(CRectTracker(CRect(0, 0, 15, 15), kStyle).HitTest(CPoint(7, 0)), CRectTracker::hitMiddle);
}

TEST_F(WinRectTrackerTest, DrawPaintsLineAndHandles) {
    QImage image(160, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CDC dc(&image);
        CRectTracker(CRect(10, 10, 110, 70), kStyle).Draw(&dc);
    }
    auto black = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) == 0; };
    EXPECT_TRUE(black(9, 9));    // corner handle
    EXPECT_TRUE(black(12, 12));  // corner handle
    EXPECT_TRUE(black(59, 10));  // top handle
    EXPECT_FALSE(black(50, 40)); // inside stays
    EXPECT_FALSE(black(5, 5));   // outside stays
    int dots = 0;
    for (int x = 20; x < 50; ++x)
        dots += black(x, 9);
    EXPECT_GT(dots, 5); // the dotted line, half its pixels or so
    EXPECT_LT(dots, 25);
}

TEST_F(WinRectTrackerTest, BandDrawnTwiceRestoresPixels) {
    QImage image(120, 90, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 2, y * 2, 77));
    const QImage original = image.copy();
    ProbeTracker tracker(CRect(), CRectTracker::dottedLine);
    const CRect first(10, 10, 50, 40);
    const CRect second(30, 20, 80, 70);
    CDC dc(&image);
    // The band inverts every other pixel (a halftone), so two neighbours tell whether it lies there.
    auto banded = [&](int x, int y) {
        return image.pixel(x, y) != original.pixel(x, y) || image.pixel(x, y + 1) != original.pixel(x, y + 1);
    };

    tracker.DrawTrackerRect(&first, nullptr, &dc, nullptr);
    EXPECT_TRUE(banded(10, 20));  // the frame is inverted
    EXPECT_FALSE(banded(30, 25)); // the inside is not

    // Moving: the erase step draws nothing, the next drawing takes the old band away and shows the new one.
    tracker.m_bErase = true;
    tracker.DrawTrackerRect(&first, nullptr, &dc, nullptr);
    tracker.m_bErase = false;
    tracker.DrawTrackerRect(&second, nullptr, &dc, nullptr);
    EXPECT_FALSE(banded(10, 20));
    EXPECT_TRUE(banded(30, 45));

    // The final erase leaves the pixels as they were.
    tracker.m_bErase = tracker.m_bFinalErase = true;
    tracker.DrawTrackerRect(&second, nullptr, &dc, nullptr);
    EXPECT_EQ(image, original);
}

TEST_F(WinRectTrackerTest, DragSurfaceInvertsOverTheWindowAndVanishes) {
    CanvasWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 100, 80), 0, WS_VISIBLE));
    const QImage before = testing::RenderWindow(wnd);
    {
        DragSurface surface(&wnd);
        const CRect band(10, 10, 60, 50);
        surface.GetDC()->DrawDragRect(&band, CSize(1, 1), nullptr, CSize());
        surface.Flush();
        const QImage shown = testing::RenderWindow(wnd);
        EXPECT_TRUE(shown.pixel(10, 30) != before.pixel(10, 30) ||
                    shown.pixel(10, 31) != before.pixel(10, 31));
        EXPECT_EQ(shown.pixel(30, 30), before.pixel(30, 30));
        // Drawn again it is gone, window content untouched throughout.
        surface.GetDC()->DrawDragRect(&band, CSize(1, 1), nullptr, CSize());
        EXPECT_EQ(testing::RenderWindow(wnd), before);
        surface.GetDC()->DrawDragRect(&band, CSize(1, 1), nullptr, CSize());
    }
    EXPECT_EQ(testing::RenderWindow(wnd), before);
    // Without a window nothing is drawn and nothing breaks.
    DragSurface none(nullptr);
    const CRect band(0, 0, 5, 5);
    none.GetDC()->DrawDragRect(&band, CSize(1, 1), nullptr, CSize());
    none.Flush();
}

TEST_F(WinRectTrackerLoopTest, DragMovesTheRectangle) {
    ProbeTracker tracker(CRect(20, 20, 60, 50), kStyle);
    PostMove(CPoint(50, 45));
    PostMove(CPoint(50, 45)); // no change: no callback
    PostMove(CPoint(70, 55));
    PostRelease(CPoint(70, 55));
    EXPECT_TRUE(tracker.Track(&wnd, CPoint(40, 35)));
    EXPECT_EQ(tracker.m_rect, CRect(50, 40, 90, 70));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // Each change reports the rectangle before it; the release reports once more.
    EXPECT_EQ(tracker.changes,
              (std::vector<CRect>{CRect(20, 20, 60, 50), CRect(30, 30, 70, 60), CRect(50, 40, 90, 70)}));
    EXPECT_FALSE(tracker.m_bErase);
    EXPECT_FALSE(tracker.m_bFinalErase);
}

TEST_F(WinRectTrackerLoopTest, ResizeByHandleAndReleaseWithoutMoving) {
    ProbeTracker tracker(CRect(20, 20, 60, 50), kStyle);
    PostMove(CPoint(100, 90));
    PostRelease(CPoint(100, 90));
    EXPECT_TRUE(tracker.Track(&wnd, CPoint(59, 49))); // bottom-right handle
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 101, 91));

    // A press and release in place changes nothing.
    ProbeTracker still(CRect(20, 20, 60, 50), kStyle);
    PostRelease(CPoint(40, 35));
    EXPECT_FALSE(still.Track(&wnd, CPoint(40, 35)));
    EXPECT_EQ(still.m_rect, CRect(20, 20, 60, 50));

    // Outside the tracker nothing starts.
    EXPECT_FALSE(still.Track(&wnd, CPoint(150, 120)));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WinRectTrackerLoopTest, EscapeOrRightButtonCancelsAndOtherKeysAreSwallowed) {
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "escape" : "right button");
        ProbeTracker tracker(CRect(20, 20, 60, 50), kStyle);
        wnd.keys.clear();
        Input().Buttons(Qt::LeftButton).Move(CPoint(70, 70)).KeyPress(Qt::Key_A);
        if (byEscape)
            Input().KeyPress(Qt::Key_Escape);
        else
            Input().RightPress(CPoint(70, 70));
        EXPECT_FALSE(tracker.Track(&wnd, CPoint(40, 35)));
        EXPECT_EQ(tracker.m_rect, CRect(20, 20, 60, 50));
        EXPECT_TRUE(wnd.keys.empty());
        EXPECT_EQ(CWnd::GetCapture(), nullptr);
        EXPECT_EQ(tracker.changes.size(), 1u);
    }
}

TEST_F(WinRectTrackerLoopTest, RubberBandFromAPoint) {
    // Inverting allowed: the band may be drawn up and left and normalises to the covered area.
    ProbeTracker band(CRect(1, 2, 3, 4), kStyle);
    PostMove(CPoint(70, 50));
    PostMove(CPoint(40, 30));
    PostRelease(CPoint(40, 30));
    EXPECT_TRUE(band.TrackRubberBand(&wnd, CPoint(100, 80)));
    EXPECT_EQ(band.m_rect, CRect(100, 80, 40, 30));
    CRect normal = band.m_rect;
    normal.NormalizeRect();
    EXPECT_EQ(normal, CRect(40, 30, 100, 80));

    // Not allowed: the corner stays on the right of and below the start, at the minimum size.
    ProbeTracker upright;
    PostMove(CPoint(40, 30));
    PostRelease(CPoint(40, 30));
    EXPECT_TRUE(upright.TrackRubberBand(&wnd, CPoint(100, 80), false));
    EXPECT_EQ(upright.m_rect, CRect(100, 80, 108, 88));

    // A band released where it started is no change.
    ProbeTracker click;
    PostRelease(CPoint(100, 80));
    EXPECT_FALSE(click.TrackRubberBand(&wnd, CPoint(100, 80)));
}

TEST_F(WinRectTrackerLoopTest, AdjustRectKeepsAMinimum) {
    // The default keeps m_sizeMin while a handle is dragged inwards.
    ProbeTracker tracker(CRect(20, 20, 60, 50), kStyle);
    tracker.m_sizeMin = CSize(30, 25);
    PostMove(CPoint(25, 22));
    PostRelease(CPoint(25, 22));
    EXPECT_TRUE(tracker.Track(&wnd, CPoint(59, 49)));
    EXPECT_EQ(tracker.m_rect, CRect(20, 20, 50, 45));

    // An override sees every step and sets its own limit.
    ProbeTracker wide(CRect(20, 20, 60, 50), kStyle);
    wide.minWidth = 50;
    PostMove(CPoint(30, 40));
    PostRelease(CPoint(30, 40));
    EXPECT_TRUE(wide.Track(&wnd, CPoint(59, 49)));
    EXPECT_EQ(wide.m_rect, CRect(20, 20, 70, 41));
}

TEST_F(WinRectTrackerLoopTest, CaptureHeldElsewhereRefusesAndLosingItEndsTheLoop) {
    CanvasWnd other;
    ASSERT_TRUE(other.Create(nullptr, CRect(0, 0, 50, 50), 0, WS_VISIBLE));
    other.SetCapture();
    ProbeTracker tracker(CRect(20, 20, 60, 50), kStyle);
    EXPECT_FALSE(tracker.Track(&wnd, CPoint(40, 35)));
    CWnd::ReleaseCapture();

    // Another window takes the capture mid-drag: the loop ends and leaves that capture alone.
    PostMove(CPoint(50, 45));
    QTimer::singleShot(0, [&] { other.SetCapture(); });
    tracker.Track(&wnd, CPoint(40, 35));
    EXPECT_EQ(CWnd::GetCapture(), &other);
    CWnd::ReleaseCapture();

    // The window goes away mid-drag: the loop ends without touching it (its band layer went with it).
    CanvasWnd doomed;
    ASSERT_TRUE(doomed.Create(nullptr, CRect(0, 0, 120, 100), 0, WS_VISIBLE));
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { doomed.DestroyWindow(); }, Qt::QueuedConnection);
    ProbeTracker orphan(CRect(20, 20, 60, 50), kStyle);
    orphan.Track(&doomed, CPoint(40, 35));
    EXPECT_FALSE(doomed.IsWindow());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WinRectTrackerLoopTest, SetCursorFollowsTheHandleUnderTheMouse) {
    CRectTracker tracker(CRect(20, 20, 60, 50), kStyle);
    wnd.cursorTracker = &tracker;
    QWidget* w = wnd.GetWidget();
    auto moveTo = [&](CPoint at) {
        const QPointF local(at.x, at.y);
        QMouseEvent move(QEvent::MouseMove, local, w->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(w, &move);
        return w->testAttribute(Qt::WA_SetCursor) ? w->cursor().shape() : Qt::ArrowCursor;
    };
    EXPECT_EQ(moveTo(CPoint(20, 20)), Qt::SizeFDiagCursor);
    EXPECT_EQ(moveTo(CPoint(59, 20)), Qt::SizeBDiagCursor);
    EXPECT_EQ(moveTo(CPoint(40, 20)), Qt::SizeVerCursor);
    EXPECT_EQ(moveTo(CPoint(20, 35)), Qt::SizeHorCursor);
    EXPECT_EQ(moveTo(CPoint(40, 35)), Qt::SizeAllCursor);
    EXPECT_EQ(moveTo(CPoint(150, 120)), Qt::ArrowCursor); // not ours: the window's default
    EXPECT_FALSE(tracker.SetCursor(&wnd, HTCAPTION));
}

} // namespace
} // namespace vexa::ui
