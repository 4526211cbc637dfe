/*
 * Checks a window border painted from nine pictures: where tiles and corners land, which corner
 * pixels are cut out, what a point hits and how the close button changes its frame. The fixture
 * draws the pictures itself with marker and key colours, registers them and hands their ids to the
 * border, whose host is a 300 x 200 popup. Drawing goes to an off-screen image, so results are
 * read back as single pixels. Hit tests and button calls change state that the next drawing shows,
 * so their order within a test matters.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/bmp_border_wnd.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>
#include <QPainter>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

// The first set takes 9300 to 9308 and the second set 9320 to 9326, so the two do not overwrite
// each other.
constexpr uint32_t kFirstId = 9300;
// The border is not told this colour anywhere in the tests, so it has to equal the one that
// CBmpBorderWnd looks for by itself.
const QColor kKey(0, 255, 0);
const QColor kCornerColour(200, 0, 0);
const QColor kEdgeColour(0, 0, 200);
const QColor kMarker(255, 255, 0);

// A 10 x 10 corner, key-coloured in the three pixels nearest its outer corner.
QImage Corner(bool top, bool left) {
    QImage image(10, 10, QImage::Format_RGB32);
    image.fill(kCornerColour);
    // The start is the outermost pixel and the steps lead inwards. For the top-right corner x0 =
    // 9, y0 = 0, dx = -1 and dy = 1, which keys (9, 0), (8, 0) and (9, 1).
    const int x0 = left ? 0 : 9, y0 = top ? 0 : 9, dx = left ? 1 : -1, dy = top ? 1 : -1;
    image.setPixelColor(x0, y0, kKey);
    image.setPixelColor(x0 + dx, y0, kKey);
    image.setPixelColor(x0, y0 + dy, kKey);
    return image;
}

// An edge tile whose first pixel column (or row) is a marker, so each tile can be counted.
QImage Edge(int w, int h, bool horizontal) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(kEdgeColour);
    QPainter painter(&image);
    painter.fillRect(horizontal ? QRect(0, 0, 1, h) : QRect(0, 0, w, 1), kMarker);
    return image;
}

class BmpBorderWndTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        // The order is clockwise from the top left: corners at offsets 0, 2, 4 and 6, edges at 1,
        // 3, 5 and 7, and at 8 the close button's three frames.
        RegisterTestBitmap(kFirstId + 0, Corner(true, true));
        RegisterTestBitmap(kFirstId + 1, Edge(16, 2, true));
        RegisterTestBitmap(kFirstId + 2, Corner(true, false));
        RegisterTestBitmap(kFirstId + 3, Edge(2, 16, false));
        RegisterTestBitmap(kFirstId + 4, Corner(false, false));
        RegisterTestBitmap(kFirstId + 5, Edge(16, 2, true));
        RegisterTestBitmap(kFirstId + 6, Corner(false, true));
        RegisterTestBitmap(kFirstId + 7, Edge(2, 16, false));
        RegisterTestBitmap(kFirstId + 8, FrameStrip({Qt::red, Qt::green, Qt::blue}, 6, 14));
        // 400 - 100 by 300 - 100 gives the 300 x 200 area from which the expected coordinates in
        // the tests are worked out.
        ASSERT_TRUE(host.Create(nullptr, CRect(100, 100, 400, 300), 0, vexa::ui::WS_POPUP));
        for (uint32_t i = 0; i < 9; ++i)
            ids[i] = kFirstId + i;
        border.SetBitmap(ids);
    }
    void TearDown() override {
        host.DestroyWindow();
        UiTest::TearDown();
    }
    // The surface has the host's size and is declared before the device context, so it outlives
    // the context that paints on it.
    QImage Drawn() {
        QImage surface(300, 200, QImage::Format_RGB32);
        vexa::ui::CDC dc(&surface);
        border.DrawBack(&dc, CRect(0, 0, 300, 200), &dc);
        return surface;
    }
    vexa::ui::CWnd host;
    // Declared after the host, whose address it keeps, so it is built later and destroyed earlier.
    CBmpBorderWnd border{&host};
    uint32_t ids[9] = {};
};

// Tiles start at x = 10, after the left corner, and step by 16. 280 / 16 gives 17 in whole
// numbers, plus one for the rest, so markers stand at 10, 26 and so on up to 10 + 17 * 16 = 282.
// That last tile reaches 297, beyond x = 290 where the right corner begins, so the corner must be
// painted after the edge.
TEST_F(BmpBorderWndTest, TopEdgeTilesRunUnderTheRightCornerAndCornersGoOnTop) {
    const QImage image = Drawn();
    int markers = 0;
    for (int x = 0; x < 300; ++x)
        markers += image.pixelColor(x, 0) == kMarker;
    EXPECT_EQ(markers, (300 - 10 - 10) / 16 + 1) << "18 tiles";
    EXPECT_EQ(image.pixelColor(282, 0), kMarker) << "the last tile starts at 282";
    EXPECT_EQ(image.pixelColor(291, 1), kCornerColour) << "and runs under the top-right corner";
    EXPECT_EQ(image.pixelColor(0, 0), kKey) << "the corner is drawn whole; the region cuts it";
    EXPECT_EQ(image.pixelColor(5, 5), kCornerColour);
    EXPECT_EQ(image.pixelColor(295, 195), kCornerColour);
    EXPECT_EQ(image.pixelColor(0, 10), kMarker) << "left edge starts below the corner";
    // COLORREF keeps red in its lowest byte while PixelAt returns red in the highest of the three,
    // so the parts are reassembled before the comparison.
    const vexa::ui::COLORREF face = vexa::ui::GetSysColor(vexa::ui::COLOR_BTNFACE);
    EXPECT_EQ(PixelAt(image, 150, 100), (uint32_t(vexa::ui::GetRValue(face)) << 16) |
                                            (vexa::ui::GetGValue(face) << 8) | vexa::ui::GetBValue(face))
        << "the first background is the button face";
}

TEST_F(BmpBorderWndTest, CornerScanCutsTheKeyPixelsAndFindsTheOpaqueCorner) {
    struct Case {
        int corner;
        CPoint cut;
        CPoint kept;
        CPoint opaque;
    };
    // Corners are numbered clockwise from the top left, and points are relative to the corner's
    // own 10 x 10 picture. Corner 2, for example, has its keys at (9, 9), (8, 9) and (9, 8), so
    // (9, 8) is cut and (8, 8) is the opaque pixel next to it.
    const Case cases[] = {
        {0, {1, 0}, {1, 1}, {1, 1}},
        {1, {8, 0}, {8, 1}, {8, 1}},
        {2, {9, 8}, {8, 8}, {8, 8}},
        {3, {0, 8}, {1, 8}, {1, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.corner);
        EXPECT_TRUE(border.GetTransparentRegion(c.corner).PtInRegion(c.cut));
        EXPECT_FALSE(border.GetTransparentRegion(c.corner).PtInRegion(c.kept));
        EXPECT_TRUE(border.GetOpaqueRegion(c.corner).PtInRegion(c.opaque));
        EXPECT_FALSE(border.GetOpaqueRegion(c.corner).PtInRegion(c.cut));
    }
    // The title starts after the 10-pixel corner and below the 2-pixel edge and is 22 high. The
    // close area is the 22 x 22 square at its right end, 300 - 22 = 278. The work area is the
    // window less 2 pixels on each side.
    EXPECT_EQ(border.GetTitleRect(), CRect(10, 2, 300, 24));
    EXPECT_EQ(border.GetCloseRect(), CRect(278, 2, 300, 24));
    EXPECT_EQ(border.GetWorkRect(), CRect(2, 2, 298, 198));

    // A second set without key pixels starts the regions afresh.
    QImage plain(10, 10, QImage::Format_RGB32);
    plain.fill(kCornerColour);
    for (uint32_t i : {0u, 2u, 4u, 6u})
        RegisterTestBitmap(kFirstId + 20 + i, plain);
    uint32_t second[9];
    // Indexes 0, 2, 4 and 6 take the plain corners; the edges and the button strip at index 8 stay
    // as they were.
    for (uint32_t i = 0; i < 9; ++i)
        second[i] = i % 2 == 0 && i < 8 ? kFirstId + 20 + i : ids[i];
    border.SetBitmap(second);
    // This pixel was a key in the first set, so it would still be cut if the old regions were
    // merely added to.
    EXPECT_FALSE(border.GetTransparentRegion(0).PtInRegion(CPoint(0, 0)));
}

TEST_F(BmpBorderWndTest, HitTestPrefersCornersToBandsAndFollowsTheSettings) {
    struct Case {
        const char* name;
        CPoint point;
        uint32_t code;
    };
    // Point (1, 1) lies in the left band and the top band as well as in the opaque corner, so the
    // answer shows that corners are tested first.
    const Case resizing[] = {
        {"inside the opaque corner, on the left band", {1, 1}, vexa::ui::HTTOPLEFT},
        {"left band", {1, 50}, vexa::ui::HTLEFT},
        {"top band", {150, 1}, vexa::ui::HTTOP},
        {"right band", {299, 50}, vexa::ui::HTRIGHT},
        {"bottom band", {150, 199}, vexa::ui::HTBOTTOM},
        {"bottom-right opaque corner", {298, 198}, vexa::ui::HTBOTTOMRIGHT},
        {"caption", {150, 10}, vexa::ui::HTCAPTION},
        {"client", {150, 100}, vexa::ui::HTCLIENT},
        {"close button", {290, 10}, vexa::ui::HTCLOSE},
    };
    for (const Case& c : resizing)
        EXPECT_EQ(border.DoHitTest(c.point), c.code) << c.name;

    border.SetCornerSize(CSize(8, 8), 4);
    EXPECT_EQ(border.DoHitTest(CPoint(5, 5)), uint32_t(vexa::ui::HTCAPTION)) << "index 4 changes nothing";
    // An index of -1 reaches the top-left and the bottom-right corner in one call. With 8 x 8
    // corners (5, 5) is inside the first, and (294, 194) is inside the last, which starts at (292,
    // 192).
    border.SetCornerSize(CSize(8, 8), -1);
    EXPECT_EQ(border.DoHitTest(CPoint(5, 5)), uint32_t(vexa::ui::HTTOPLEFT));
    EXPECT_EQ(border.DoHitTest(CPoint(294, 194)), uint32_t(vexa::ui::HTBOTTOMRIGHT));

    // With resizing off, points on the bands fall through to what lies beneath: (1, 10) is
    // caption, (1, 50) is client, and (1, 1) is client because the title begins at y = 2.
    border.EnableResize(false);
    EXPECT_EQ(border.DoHitTest(CPoint(1, 10)), uint32_t(vexa::ui::HTCAPTION));
    EXPECT_EQ(border.DoHitTest(CPoint(1, 50)), uint32_t(vexa::ui::HTCLIENT));
    EXPECT_EQ(border.DoHitTest(CPoint(1, 1)), uint32_t(vexa::ui::HTCLIENT));
}

TEST_F(BmpBorderWndTest, CloseButtonShowsHoverAndPressedFrames) {
    auto closeColour = [this] {
        const QImage image = Drawn();
        // Frames are 6 wide and 14 high: x = 278 + (22 - 6) / 2, y = 2 + (22 - 14) / 4.
        return image.pixelColor(286 + 2, 4 + 2);
    };
    EXPECT_EQ(closeColour(), QColor(Qt::red));
    // The hit test is more than a query: it records that the pointer is over the close button, and
    // the next drawing picks the frame from that.
    border.DoHitTest(CPoint(290, 10));
    EXPECT_EQ(closeColour(), QColor(Qt::green));
    border.OnLButtonDown(0, CPoint(290, 10));
    EXPECT_EQ(vexa::ui::CWnd::GetCapture(), &host);
    EXPECT_EQ(closeColour(), QColor(Qt::blue));
    // Releasing gives the capture back but does not clear the hover; the hit test elsewhere does,
    // and the normal frame returns.
    border.OnLButtonUp(0, CPoint(290, 10));
    EXPECT_EQ(vexa::ui::CWnd::GetCapture(), nullptr);
    border.DoHitTest(CPoint(150, 100));
    EXPECT_EQ(closeColour(), QColor(Qt::red));
}

// Questions about the window need a host and get neutral answers without one, and a press takes no
// capture. The corner regions depend on the pictures alone, so they exist anyway.
TEST_F(BmpBorderWndTest, WithoutAHostHostOperationsDoNothing) {
    CBmpBorderWnd alone;
    alone.SetBitmap(ids);
    EXPECT_EQ(alone.DoHitTest(CPoint(1, 1)), uint32_t(vexa::ui::HTNOWHERE));
    EXPECT_TRUE(alone.GetWorkRect().IsRectEmpty());
    QImage surface(10, 10, QImage::Format_RGB32);
    vexa::ui::CDC dc(&surface);
    EXPECT_FALSE(alone.DoEraseBkgnd(&dc));
    alone.OnLButtonDown(0, CPoint(1, 1));
    alone.OnLButtonUp(0, CPoint(1, 1));
    EXPECT_EQ(vexa::ui::CWnd::GetCapture(), nullptr);
    EXPECT_TRUE(alone.GetTransparentRegion(0).PtInRegion(CPoint(0, 0))) << "regions are built all the same";
}

} // namespace
