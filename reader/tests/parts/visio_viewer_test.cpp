// The diagram drawing facility: drawings read into SVG pages at their natural size, refused input that
// leaves no page, and the viewer control's layout, painting, zoom and wheel.

#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/visio/visio_drawing.h"
#include "platform/ui/visio/visio_viewer.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <QCoreApplication>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>
#include <cstdlib>

#include <string>
#include <vector>

namespace vexa::ui {
namespace {

// The shared drawing is read in place. Its first page holds a green rectangle with a red outline
// and its second page has blue in it, which is what the painting tests count.
std::string Fixture() {
    return std::string(VEXA_TEST_DATA_DIR) + "/drawing.vsd";
}

// Pixels within 60 of the colour on each channel in the image's rectangle (edges are smoothed).
int CountColour(const QImage& image, const QRect& area, QRgb colour) {
    // The area is cut to the image first, since QImage::pixel must not be given a point outside
    // it. QRect's right and bottom are inclusive, hence the <= in both loops.
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
            const QRgb p = image.pixel(x, y);
            // The combined test is a bool that adds 0 or 1. For green (0, 255, 0), a pixel (40,
            // 230, 20) counts, while (70, 230, 20) does not, because red is off by 70.
            n += std::abs(qRed(p) - qRed(colour)) < 60 && std::abs(qGreen(p) - qGreen(colour)) < 60 &&
                 std::abs(qBlue(p) - qBlue(colour)) < 60;
        }
    return n;
}

// The recorded lines that draw an image.
std::vector<std::string> Images(const CDC& dc) {
    std::vector<std::string> lines;
    for (const std::string& line : dc.Recorded())
        if (line.find("DrawImage") != std::string::npos)
            lines.push_back(line);
    return lines;
}

using VisioDrawingTest = testing::AppTest;

TEST_F(VisioDrawingTest, ReadsEveryPageAtItsNaturalSize) {
    VisioDrawing drawing;
    ASSERT_TRUE(drawing.Load(Fixture()));
    // Checked with ASSERT because the lines below index both pages.
    ASSERT_EQ(drawing.Pages().size(), 2u);
    // 4 x 3 and 6 x 2 inches at 96 dpi.
    EXPECT_EQ(drawing.Pages()[0].size, QSizeF(384, 288));
    EXPECT_EQ(drawing.Pages()[1].size, QSizeF(576, 192));
    EXPECT_TRUE(drawing.Pages()[0].svg.contains("#00ff00"));

    // The same bytes from memory, under no name at all: the form is told by content.
    const std::string bytes = vexa::test::ReadFile(Fixture());
    VisioDrawing copy;
    ASSERT_TRUE(copy.LoadData(bytes.data(), bytes.size()));
    EXPECT_EQ(copy.Pages().size(), 2u);
}

TEST_F(VisioDrawingTest, RefusedInputLeavesNoPagesAndThrowsNothing) {
    const std::string good = vexa::test::ReadFile(Fixture());
    // Well-formed XML of the right kind but with an empty page list: the right form alone does not
    // make a drawing.
    const std::string noPages = "<?xml version=\"1.0\"?>\n<VisioDocument "
                                "xmlns=\"http://schemas.microsoft.com/visio/2003/core\"><Pages/></VisioDocument>";
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"text", "just some words, no drawing"},
        {"cut XML", good.substr(0, 120)},
        {"no pages", noPages},
        {"binary noise", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1garbage", 16)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = vexa::test::TempDir() + "/bad.vsd";
        vexa::test::WriteFile(path, c.bytes);
        VisioDrawing drawing;
        // A good drawing is loaded first, so the refused one has old pages to clear; on a fresh
        // object IsEmpty would be true anyway.
        ASSERT_TRUE(drawing.Load(Fixture()));
        EXPECT_FALSE(drawing.Load(path));
        EXPECT_TRUE(drawing.IsEmpty()) << "the earlier drawing goes too";
    }
    VisioDrawing missing;
    // A file that does not exist is reported by the return value, just like unreadable content.
    EXPECT_FALSE(missing.Load(vexa::test::TempDir() + "/nothing-here.vsd"));
}

TEST_F(VisioDrawingTest, NaturalSizeFromUnitsOrViewBox) {
    // Lengths are converted at 96 dots per inch: 72pt is one inch and gives 96, 25.4mm gives 96,
    // and 1pc is 12pt and gives 16. A plain number counts as pixels. The negative width is
    // refused, so that case takes 50 x 40 from its viewBox.
    const struct {
        const char* root;
        QSizeF size;
    } cases[] = {
        {"width=\"4in\" height=\"3in\"", QSizeF(384, 288)},
        {"width=\"72pt\" height=\"36pt\"", QSizeF(96, 48)},
        {"width=\"25.4mm\" height=\"2.54cm\"", QSizeF(96, 96)},
        {"width=\"1pc\" height=\"10px\"", QSizeF(16, 10)},
        {"width=\"120\" height=\"80\"", QSizeF(120, 80)},
        {"viewBox=\"0 0 200 100\"", QSizeF(200, 100)},
        {"width=\"-3in\" height=\"2in\" viewBox=\"0 0 50 40\"", QSizeF(50, 40)},
        {"width=\"wide\" height=\"tall\"", QSizeF()},
        {"", QSizeF()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.root);
        const QByteArray svg = QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" ") + c.root + "/>";
        // QSizeF() is the invalid size (-1, -1), not a zero one. The comparison is fuzzy, so
        // converted units need not be exact to the last bit.
        EXPECT_EQ(VisioDrawing::NaturalSize(svg), c.size);
    }
    // The root element has to be svg; width and height on another element count for nothing.
    EXPECT_EQ(VisioDrawing::NaturalSize("<html width=\"4in\" height=\"3in\"/>"), QSizeF());
}

// Each test gets a viewer in a 500 x 400 window of its own, without a parent, with the two-page
// fixture already loaded.
class VisioViewerTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(viewer.Create(nullptr, CRect(0, 0, 500, 400), 6919, WS_POPUP));
        ASSERT_TRUE(viewer.LoadDrawing(Fixture()));
    }
    void TearDown() override {
        // The viewer is a member and outlives TearDown, so its window has to be destroyed
        // explicitly before the base fixture goes down.
        viewer.DestroyWindow();
        UiTest::TearDown();
    }
    // Takes the angle delta, 120 for one notch; negative values scroll down or zoom out. The event
    // is delivered before the call returns, so tests can check the viewer at once.
    void Wheel(int delta) {
        const QPointF at(50, 50);
        QWheelEvent e(at, viewer.GetWidget()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewer.GetWidget(), &e);
    }
    CVisioViewer viewer;
};

TEST_F(VisioViewerTest, PagesStandOneBelowTheOtherAndScaleWithTheZoom) {
    const CRect first = viewer.GetPageRect(0);
    const CRect second = viewer.GetPageRect(1);
    EXPECT_EQ(first.Size(), CSize(384, 288));
    EXPECT_EQ(first.top, CVisioViewer::kGap);
    EXPECT_EQ(second.top, first.bottom + CVisioViewer::kGap);
    // The width is that of the widest page, 576, plus a gap on either side. The height is both
    // pages plus three gaps: above, between and below.
    EXPECT_EQ(viewer.GetContentSize(), CSize(576 + 2 * CVisioViewer::kGap, 288 + 192 + 3 * CVisioViewer::kGap));
    // An index past the last page gives an empty rectangle.
    EXPECT_EQ(viewer.GetPageRect(2), CRect());

    viewer.SetZoom(0.5);
    EXPECT_EQ(viewer.GetPageRect(0).Size(), CSize(192, 144));
    EXPECT_EQ(viewer.GetPageRect(1).Size(), CSize(288, 96));
    viewer.SetZoom(0);
    viewer.SetZoom(-1);
    EXPECT_EQ(viewer.GetZoom(), 0.5) << "no zoom at or below 0";
}

TEST_F(VisioViewerTest, OnlyThePagesInSightArePainted) {
    const CRect client = viewer.GetClientRect();
    // At zoom 1 the second page begins at 288 plus two gaps, which is still inside the client
    // area.
    EXPECT_EQ(viewer.PagesInClientRect(client), (std::vector<int>{0, 1}));
    // The strip ends exactly where the first page begins; touching its edge does not count as
    // being in sight.
    EXPECT_EQ(viewer.PagesInClientRect(CRect(0, 0, client.right, CVisioViewer::kGap)), std::vector<int>{});

    // Doubled, the first page is 576 high and fills the 400-high window by itself.
    viewer.SetZoom(2.0);
    EXPECT_EQ(viewer.PagesInClientRect(viewer.GetClientRect()), std::vector<int>{0});
    viewer.ScrollToPosition(CPoint(0, viewer.GetPageRect(1).top));
    EXPECT_EQ(viewer.PagesInClientRect(viewer.GetClientRect()), std::vector<int>{1});
    // Scrolling stops at the end of the content.
    viewer.ScrollToPosition(CPoint(1 << 20, 1 << 20));
    // The furthest position is the content size less the client size on each axis, so the last
    // page's end lies at the window's edge.
    const CSize content = viewer.GetContentSize();
    EXPECT_EQ(viewer.GetScrollPosition(), CPoint(content.cx - viewer.GetClientRect().Width(),
                                                 content.cy - viewer.GetClientRect().Height()));
}

TEST_F(VisioViewerTest, PaintsTheDrawingOnTheBackgroundColour) {
    viewer.SetBackColor(0xB59A9C);
    viewer.ShowWindow(SW_SHOW);
    const QImage image = testing::RenderWindow(viewer);
    // The colour is given with blue in the high byte, so 0xB59A9C must appear as red 0x9C, green
    // 0x9A and blue 0xB5. The mask drops alpha.
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, QColor(0x9C, 0x9A, 0xB5).rgb() & 0xFFFFFF);
    const CRect page = viewer.GetPageRect(0);
    // QRect takes a width and height here, not a right and bottom edge. Of the page's 110592
    // pixels a sixth, 18432, should be green; the check asks for more than 14745, which leaves
    // room for the outline and smoothed edges.
    const QRect area(page.left, page.top, page.Width(), page.Height());
    // The green rectangle fills a sixth of the first page; the red outline runs round it.
    EXPECT_GT(CountColour(image, area, qRgb(0, 255, 0)), 384 * 288 / 6 * 8 / 10);
    EXPECT_GT(CountColour(image, area, qRgb(255, 0, 0)), 100);
}

TEST_F(VisioViewerTest, WheelScrollsUntilAZoomStepIsSet) {
    // Doubled, the content is taller than the window, so the wheel has something to scroll.
    viewer.SetZoom(2.0);
    viewer.ScrollToPosition(CPoint(0, 0));
    Wheel(-120);
    EXPECT_GT(viewer.GetScrollPosition().y, 0);
    EXPECT_EQ(viewer.GetZoom(), 2.0);

    // The arguments are the step and the lower and upper bounds. From here on the wheel changes
    // the zoom: 4.9 + 0.2 = 5.1 is held at 5.0, and a further notch changes nothing.
    viewer.SetWheelZoom(0.2, 0.05, 5.0);
    viewer.SetZoom(4.9);
    Wheel(120);
    EXPECT_DOUBLE_EQ(viewer.GetZoom(), 5.0);
    Wheel(120);
    EXPECT_DOUBLE_EQ(viewer.GetZoom(), 5.0);
    // Both notches of one event count: 5.0 - 2 x 0.2 = 4.6.
    Wheel(-240); // two notches
    EXPECT_NEAR(viewer.GetZoom(), 4.6, 1e-9);
    // Half notches add up to one.
    Wheel(60);
    // The first half notch is only remembered; the second completes 120 and brings 4.6 to 4.8.
    EXPECT_NEAR(viewer.GetZoom(), 4.6, 1e-9);
    Wheel(60);
    EXPECT_NEAR(viewer.GetZoom(), 4.8, 1e-9);
    // A step down would give 0.1 - 0.2 = -0.1, so the lower bound 0.05 takes over.
    viewer.SetZoom(0.1);
    Wheel(-120);
    EXPECT_DOUBLE_EQ(viewer.GetZoom(), 0.05);
}

TEST_F(VisioViewerTest, PagesDrawFittedOnAnyContext) {
    auto dc = CDC::CreateRecording(CSize(1000, 1000));
    // The first page (4:3) into a square sheet: full width, centred vertically.
    viewer.DrawPageFitted(dc.get(), 0, CRect(0, 0, 800, 800));
    // The scale is the smaller of 800 / 384 and 800 / 288, about 2.083. The height becomes 600,
    // and (800 - 600) / 2 = 100 is left above.
    EXPECT_EQ(Images(*dc), std::vector<std::string>{"G.DrawImage(384x288,0,100,800,600)"});
    dc->ClearRecord();
    // Neither a page index past the end nor an empty target rectangle may draw anything.
    viewer.DrawPageFitted(dc.get(), 2, CRect(0, 0, 800, 800));
    viewer.DrawPageFitted(dc.get(), 0, CRect());
    EXPECT_TRUE(Images(*dc).empty());

    QImage sheet(400, 400, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        // The context lives in its own block so that it has finished with the image before the
        // pixels are counted.
        CDC onImage(&sheet);
        viewer.DrawPageFitted(&onImage, 1, CRect(0, 0, 400, 400));
    }
    EXPECT_GT(CountColour(sheet, QRect(0, 0, 400, 400), qRgb(0, 0, 255)), 1000);
}

// A printer's sheet: many more dots per inch than a screen, and a context that prints. The page must land
// fitted in the rectangle given in the sheet's own dots.
TEST_F(VisioViewerTest, PagesDrawFittedOnAPrinterSheet) {
    for (const int dpi : {300, 1200}) {
        SCOPED_TRACE(dpi);
        // The sheet has 800 x 800 dots at either resolution. Only its stated density changes, so
        // the same result is expected both times.
        QImage sheet(800, 800, QImage::Format_RGB32);
        // Qt stores the density in dots per metre: 300 / 0.0254 rounds to 11811.
        sheet.setDotsPerMeterX(int(std::lround(dpi / 0.0254)));
        sheet.setDotsPerMeterY(int(std::lround(dpi / 0.0254)));
        sheet.fill(Qt::white);
        {
            // The context is destroyed before the painter it draws with, and both are gone before
            // the sheet is read.
            QPainter painter(&sheet);
            // The second argument marks the context as printing, which IsPrinting confirms before
            // anything is drawn.
            CDC printer(&painter, true);
            ASSERT_TRUE(printer.IsPrinting());
            viewer.DrawPageFitted(&printer, 0, CRect(0, 0, 800, 800));
        }
        // The first page (4:3) fills the width between y 100 and 700; its green rectangle is the middle half
        // of the width and the middle third of the height.
        EXPECT_GT(CountColour(sheet, QRect(200, 300, 400, 200), qRgb(0, 255, 0)), 400 * 200 * 9 / 10);
        // The rows above the page must hold no green. A page drawn too large or not centred would
        // spill into them.
        EXPECT_EQ(CountColour(sheet, QRect(0, 0, 800, 100), qRgb(0, 255, 0)), 0);
    }
}

} // namespace
} // namespace vexa::ui
