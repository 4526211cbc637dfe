#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/scroll_view.h"

#include <QScrollBar>

#include <algorithm>
#include <memory>

namespace vexa::ui {
namespace {

using WinScrollViewTest = testing::UiTest;

// A page of 1000 x 800 units drawn at a zoom, with a red 10 x 10 square at page point (500, 500).
class PageView : public CScrollView {
public:
    double zoom = 1.0;
    std::unique_ptr<CScrollBar> hbar; // the never-shown bar another control mirrors

    bool CreateWithBar(CWnd* parent) {
        if (!Create(parent, CRect(0, 0, 400, 300), AFX_IDW_PANE, WS_CHILD | WS_VISIBLE))
            return false;
        hbar = std::make_unique<CScrollBar>();
        return hbar->Create(SBS_HORZ | WS_CHILD, CRect(), this, 0);
    }
    CScrollBar* GetScrollBarCtrl(int bar) const override { return bar == SB_HORZ ? hbar.get() : nullptr; }

    // Zooms keeping the page point under the cursor where it is, as the page view does.
    void SetZoom(double z, CPoint cursor) {
        const double old = zoom;
        zoom = z;
        SetScrollSizes(MM_TEXT, CSize(int(1000 * z), int(800 * z)));
        const CSize client = GetClientRect().Size();
        const CSize total = GetTotalSize();
        if (total.cx > client.cx || total.cy > client.cy) {
            const CPoint logical = GetScrollPosition() + CSize(cursor.x, cursor.y);
            CPoint pos;
            pos.x = total.cx > client.cx ? int(logical.x * z / old) - cursor.x : 0;
            pos.y = total.cy > client.cy ? int(logical.y * z / old) - cursor.y : 0;
            ScrollToPosition(pos);
        } else {
            ScrollToPosition(CPoint(0, 0));
        }
    }

protected:
    static constexpr uint32_t AFX_IDW_PANE = 0xE901;
    bool OnEraseBkgnd(CDC*) override { return true; }
    void OnDraw(CDC* dc) override {
        dc->FillSolidRect(CRect(0, 0, int(1000 * zoom), int(800 * zoom)), RGB(255, 255, 255));
        dc->FillSolidRect(CRect(CPoint(int(500 * zoom), int(500 * zoom)), CSize(10, 10)), RGB(255, 0, 0));
    }
};

struct Host {
    Host() { created = frame.Create(nullptr, CRect(0, 0, 600, 500), 0, 0); }
    CWnd frame;
    bool created = false;
};

TEST_F(WinScrollViewTest, ZoomKeepsThePointUnderTheCursorAndClamps) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    const CSize client = view.GetClientRect().Size();
    EXPECT_EQ(client.cy, 300) << "the horizontal bar is the external one, so no room is taken at the bottom";
    EXPECT_LT(client.cx, 400) << "the vertical bar is shown";
    EXPECT_EQ(view.GetScrollLimit(SB_HORZ), 1000 - client.cx);
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 500);

    view.ScrollToPosition(CPoint(300, 200));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(300, 200));

    // Zoom in to 2 with the cursor at (100, 80): page point (400, 280) stays under it.
    view.SetZoom(2.0, CPoint(100, 80));
    EXPECT_EQ(view.GetTotalSize(), CSize(2000, 1600));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(700, 480));

    // Beyond the limits and below zero: clamped.
    view.ScrollToPosition(CPoint(5000, -20));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(2000 - client.cx, 0));
    view.ScrollToPosition(CPoint(100, 9999));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(100, 1300));

    // Shrinking the total clamps the present position.
    view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(100, 500));

    // A page that fits shows from (0, 0) and cannot scroll.
    view.SetZoom(0.25, CPoint(100, 80));
    EXPECT_EQ(view.GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(view.GetScrollLimit(SB_HORZ), 0);
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 0);
    EXPECT_FALSE(view.OnScrollBy(CSize(10, 10)));
}

TEST_F(WinScrollViewTest, ScrollCodesStepByLineAndPage) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    view.SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 120), CSize(7, 9));
    struct Case {
        uint32_t code;
        CPoint expected;
    };
    const Case cases[] = {
        {0xFF00u | SB_LINERIGHT, {7, 0}},
        {0x00FFu | (SB_LINEDOWN << 8), {7, 9}},
        {0x00FFu | (SB_PAGEDOWN << 8), {7, 129}},
        {0xFF00u | SB_PAGERIGHT, {107, 129}},
        {0x00FFu | (SB_PAGEUP << 8), {107, 9}},
        {0x00FFu | (SB_BOTTOM << 8), {107, 500}},
        {0xFF00u | SB_LEFT, {0, 500}},
        {0x00FFu | (SB_LINEDOWN << 8), {0, 500}},
    };
    for (const Case& c : cases) {
        view.OnScroll(c.code, 0);
        EXPECT_EQ(view.GetScrollPosition(), c.expected) << std::hex << c.code;
    }
    // A disabled bar control keeps its axis still.
    view.hbar->EnableWindow(false);
    EXPECT_FALSE(view.OnScrollBy(CSize(50, 0)));
    EXPECT_EQ(view.GetScrollPosition().x, 0);
}

TEST_F(WinScrollViewTest, ExternalBarIsMirroredAndTracksBeyondSixteenBits) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    EXPECT_FALSE(view.hbar->GetWidget()->isVisible()) << "the view's own bar is never shown";
    view.SetScrollSizes(MM_TEXT, CSize(200000, 800));
    const int clientWidth = view.GetClientRect().Width();

    SCROLLINFO si;
    view.hbar->GetScrollInfo(&si);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ(si.nMax, 199999);
    EXPECT_EQ(si.nPage, static_cast<uint32_t>(clientWidth));

    QScrollBar shown(Qt::Horizontal);
    ScrollBarMirror mirror(&shown, view.hbar.get(), &view);
    EXPECT_EQ(shown.maximum(), 200000 - clientWidth);

    // Dragging the mirrored thumb far right: the view gets the full position, not its low 16 bits.
    mirror.Report(SB_THUMBTRACK, 70000);
    EXPECT_EQ(view.GetScrollPosition().x, 70000);
    EXPECT_EQ(view.hbar->GetScrollPos(), 70000);
    EXPECT_EQ(shown.value(), 70000);

    // Scrolling in code moves the mirror after a sync.
    view.ScrollToPosition(CPoint(123456, 0));
    mirror.Sync();
    EXPECT_EQ(shown.value(), 123456);
}

TEST_F(WinScrollViewTest, PrepareDCMovesTheViewportAndPaintingFollows) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    view.SetScrollSizes(MM_TEXT, CSize(1000, 800));
    view.ScrollToPosition(CPoint(495, 490));

    std::unique_ptr<CDC> dc = CDC::CreateRecording(CSize(400, 300));
    view.OnPrepareDC(dc.get());
    EXPECT_EQ(dc->GetViewportOrg(), CPoint(-495, -490));
    CPoint p(505, 500);
    dc->LPtoDP(&p);
    EXPECT_EQ(p, CPoint(10, 10));

    host.frame.ShowWindow(SW_SHOW);
    const QImage img = testing::RenderWindow(view);
    ASSERT_FALSE(img.isNull());
    // The square at page (500, 500) lands at client (5, 10) .. (15, 20).
    EXPECT_EQ(img.pixelColor(5, 10), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(14, 19), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(4, 10), QColor(255, 255, 255));
    EXPECT_EQ(img.pixelColor(15, 19), QColor(255, 255, 255));
}

TEST_F(WinScrollViewTest, EnabledBarStaysShownWhenThePageFits) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    view.SetScrollSizes(MM_TEXT, CSize(200, 100));
    EXPECT_EQ(view.GetClientRect().Width(), 400) << "a page that fits shows no vertical bar";
    view.EnableScrollBarCtrl(SB_VERT, true);
    const int narrowed = view.GetClientRect().Width();
    EXPECT_LT(narrowed, 400);
    view.SetScrollSizes(MM_TEXT, CSize(220, 120));
    EXPECT_EQ(view.GetClientRect().Width(), narrowed) << "kept across a new layout";
    EXPECT_EQ(view.GetScrollLimit(SB_VERT), 0);
    view.EnableScrollBarCtrl(SB_VERT, false);
    EXPECT_EQ(view.GetClientRect().Width(), 400);
    // The horizontal bar is a control: enabling means enabling the control.
    view.EnableScrollBarCtrl(SB_HORZ, false);
    EXPECT_FALSE(view.hbar->IsWindowEnabled());
    view.EnableScrollBarCtrl(SB_HORZ, true);
    EXPECT_TRUE(view.hbar->IsWindowEnabled());
}

TEST_F(WinScrollViewTest, WheelScrollsByRoundedLinesAtMostAPageDown) {
    Host host;
    ASSERT_TRUE(host.created);
    PageView view;
    ASSERT_TRUE(view.CreateWithBar(&host.frame));
    view.SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 40), CSize(7, 9));
    view.ScrollToPosition(CPoint(0, 200));
    const int lines = WheelScrollLines();
    const auto wheel = [&](int16_t delta) {
        return view.SendMessage(WM_MOUSEWHEEL, static_cast<WPARAM>(static_cast<uint16_t>(delta)) << 16, 0);
    };
    EXPECT_NE(wheel(WHEEL_DELTA), 0);
    EXPECT_EQ(view.GetScrollPosition().y, 200 - lines * 9) << "a notch away from the user scrolls up";
    view.ScrollToPosition(CPoint(0, 200));
    // A fine wheel's part of a notch still moves by the rounded number of lines.
    wheel(static_cast<int16_t>(-(WHEEL_DELTA / lines)));
    EXPECT_EQ(view.GetScrollPosition().y, 209);
    // Many notches at once scroll down one page at most.
    wheel(-10 * WHEEL_DELTA);
    EXPECT_EQ(view.GetScrollPosition().y, 249);
    EXPECT_EQ(wheel(0), 0);
    // A page that fits vertically scrolls sideways.
    view.SetScrollSizes(MM_TEXT, CSize(1000, 100), CSize(100, 40), CSize(7, 9));
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(view.GetScrollPosition(), CPoint(lines * 7, 0));
}

// The view's own bars: shown for each axis the page overflows (a bar's width can make the other axis overflow),
// narrowing the client area by their extent, and a page step on a shown bar scrolls the view by a page.
TEST_F(WinScrollViewTest, OwnBarsShowForTheAxesThePageOverflowsAndScrollIt) {
    struct Case {
        const char* name;
        CSize page;
        bool horz, vert;
    };
    const Case cases[] = {
        {"fits", CSize(200, 100), false, false},
        {"too wide", CSize(1000, 100), true, false},
        {"too tall", CSize(200, 800), false, true},
        {"too tall, then too wide beside the bar", CSize(395, 800), true, true},
        {"both", CSize(1000, 800), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Host host;
        ASSERT_TRUE(host.created);
        host.frame.ShowWindow(SW_SHOW);
        PageView view;
        ASSERT_TRUE(view.Create(&host.frame, CRect(0, 0, 400, 300), 0xE901, WS_CHILD | WS_VISIBLE));
        view.SetScrollSizes(MM_TEXT, c.page, CSize(100, 40), CSize(7, 9));
        QScrollBar* shown[2] = {};
        for (QScrollBar* bar : view.GetWidget()->findChildren<QScrollBar*>())
            if (bar->isVisible())
                shown[bar->orientation() == Qt::Horizontal ? 0 : 1] = bar;
        ASSERT_EQ(shown[0] != nullptr, c.horz);
        ASSERT_EQ(shown[1] != nullptr, c.vert);
        const CSize client = view.GetClientRect().Size();
        EXPECT_EQ(client.cx, 400 - (c.vert ? shown[1]->width() : 0));
        EXPECT_EQ(client.cy, 300 - (c.horz ? shown[0]->height() : 0));
        if (c.vert) {
            EXPECT_GT(shown[1]->width(), 0);
        }
        for (int axis = 0; axis < 2; ++axis) {
            if (!shown[axis])
                continue;
            view.ScrollToPosition(CPoint(0, 0));
            shown[axis]->triggerAction(QAbstractSlider::SliderPageStepAdd);
            // A page, or as far as the page goes.
            const CPoint expected = axis == 0 ? CPoint(std::min(100, view.GetScrollLimit(SB_HORZ)), 0)
                                              : CPoint(0, std::min(40, view.GetScrollLimit(SB_VERT)));
            EXPECT_GT(expected.x + expected.y, 0);
            EXPECT_EQ(view.GetScrollPosition(), expected) << axis;
        }
    }
}

} // namespace
} // namespace vexa::ui
