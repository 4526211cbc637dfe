/*
 * Draws a laid-out pane into a recording device context and compares the calls, which the context
 * keeps as lines of text. Star builds a centre with router neighbours and lays it out with the
 * fixture's engine; PlotTopologyMapInPane then takes the same engine, list and centre and draws
 * links, symbols and labels. Lines picks the calls of one kind out of the record. Label positions
 * depend on text widths, so Extent measures them with the labels' own font instead of fixed
 * numbers.
 */
#include "guitoolkit/layout/map_position_algorithm.h"
#include "guitoolkit/tests/layout_pane_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using layout_test::AddInterface;
using layout_test::AddPaneNode;
using vexa::ui::CDC;
using vexa::ui::CRect;

// The test framework builds a new fixture for each test, so engine, nodes and record start empty
// every time.
class LayoutPlotTest : public vexa::ui::testing::AppTest {
protected:
    // The labels' font at the given escapement, selected into a measuring context.
    static vexa::ui::CSize Extent(const std::string& text) {
        // Height, weight and face have to equal those the plot selects, because the expected x of
        // a label is computed from this width. No escapement is set, so the result is the size of
        // the unturned text.
        vexa::ui::LOGFONT lf;
        lf.lfHeight = -9;
        lf.lfWeight = 300;
        lf.SetFaceName("TopologyMapInPane");
        auto dc = CDC::CreateRecording();
        dc->SelectObject(vexa::ui::CFont(lf));
        return dc->GetTextExtent(text);
    }

    // rfind with position 0 can only match at the start of the line, which makes it a prefix test.
    // The lines keep the order in which they were drawn.
    static std::vector<std::string> Lines(const CDC& dc, const std::string& prefix) {
        std::vector<std::string> out;
        for (const std::string& line : dc.Recorded())
            if (line.rfind(prefix, 0) == 0)
                out.push_back(line);
        return out;
    }

    // Centre router with router neighbours, each listing its link back; laid out in a 300 x 200 pane.
    MapPA_NodePos Star(int neighbours, const std::string& name, const std::string& farAddress) {
        centre = AddPaneNode(nodes, "c", kPaneNodeRouter);
        for (int i = 0; i < neighbours; ++i) {
            MapPA_NodePos n = AddPaneNode(nodes, "r" + std::to_string(i), kPaneNodeRouter);
            AddInterface(centre, n, name, "10.0.0.1/24");
            AddInterface(n, centre, "back", farAddress);
        }
        // ASSERT_EQ can't be used here, since it returns without a value and this method returns a
        // position; a failed layout is recorded and the test goes on.
        EXPECT_EQ(engine.InsertPaneNeighbour(pane, nodes, centre), 0);
        return centre;
    }

    CMapPositionAlgorithm engine;
    // Tests keep positions while more nodes are appended, so the list must leave earlier positions
    // usable when it grows.
    MapPA_NodeList nodes;
    // Refers to no node until Star has run.
    MapPA_NodePos centre;
    CRect pane{0, 0, 300, 200};
    std::unique_ptr<CDC> dc = CDC::CreateRecording();
};

TEST_F(LayoutPlotTest, TheMadeUpFaceDrawsInTheSansFamily) {
    EXPECT_EQ(vexa::ui::MapFaceName("TopologyMapInPane"), "Liberation Sans");
}

// The mode is set to OPAQUE before the plot because a context left at another mode than it came
// with would otherwise go unnoticed.
TEST_F(LayoutPlotTest, RememberedPaneDrawsLinksSymbolsAndRestoresTheContext) {
    Star(1, "e0", "10.0.0.2/24");
    // These two nodes are added after the layout and have no links, so only their symbols appear.
    // The pane has its laid-out size, so the positions set by hand are drawn unscaled.
    MapPA_NodePos lan = AddPaneNode(nodes, "lan", kPaneNodeLan);
    MapPA_NodePos other = AddPaneNode(nodes, "host", kPaneNodeOther);
    lan->x = 200, lan->y = 50;
    other->x = 150, other->y = 100; // 140 right of the centre at (10, 100)
    dc->SetBkMode(vexa::ui::OPAQUE);
    ASSERT_EQ(engine.PlotTopologyMapInPane(pane, nodes, centre, *dc), 0);
    const std::vector<std::string>& rec = dc->Recorded();
    ASSERT_FALSE(rec.empty());
    // The test's own SetBkMode call is recorded first, so the plot's calls are read from index 1
    // on.
    EXPECT_EQ(rec[1], "SelectObject(Font(\"TopologyMapInPane\",-9,300,0))");
    EXPECT_EQ(rec[2], "SetBkMode(1)");
    // The link out and back again, from the centre at the left to the router at the right.
    EXPECT_EQ(Lines(*dc, "LineTo"),
              (std::vector<std::string>{"LineTo(290,100)", "LineTo(10,100)", "LineTo(150,95)"}));
    // The first green brush comes directly before the centre's square, which reaches 7 pixels each
    // way from (10, 100). The router at (290, 100) gets a square of the same size.
    auto green = std::find(rec.begin(), rec.end(), "SelectObject(Brush(#00FF00))");
    ASSERT_NE(green, rec.end());
    EXPECT_EQ(*(green + 1), "Rectangle(3,93,17,107)");
    EXPECT_EQ(Lines(*dc, "Rectangle"),
              (std::vector<std::string>{"Rectangle(3,93,17,107)", "Rectangle(283,93,297,107)"}));
    // A segment is a circle of radius 5 around its position (200, 50).
    EXPECT_EQ(Lines(*dc, "Ellipse"), (std::vector<std::string>{"Ellipse(195,45,205,55)"}));
    // The other kind: a bar of 10 across the line from the centre.
    EXPECT_EQ(Lines(*dc, "MoveTo").back(), "MoveTo(150,105)");
    // The plot first switches to mode 1; here, one call before the end, the caller's mode 2 is
    // back, and the font is the default one again.
    EXPECT_EQ(rec[rec.size() - 2], "SetBkMode(2)");
    EXPECT_EQ(dc->GetCurrentFont(), vexa::ui::CFont());
}

TEST_F(LayoutPlotTest, LabelOfALinkToTheRightStandsAboveIt) {
    // The far address is too long to fit: the near interface's name alone, a third of the spare length
    // from the router's end.
    Star(1, "e0", std::string(60, 'W'));
    ASSERT_EQ(engine.PlotTopologyMapInPane(pane, nodes, centre, *dc), 0);
    std::vector<std::string> texts = Lines(*dc, "TextOut");
    ASSERT_EQ(texts.size(), 1u);
    // The link runs from x 10 to x 290, so it is 280 long, and 5 pixels at each end stay free of
    // text.
    int available = 280 - 5 - 5;
    // The text area starts at 10 + 5 = 15. A name 12 wide would leave 270 - 12 = 258 to spare, a
    // third of that is 86, and the label would start at 101.
    int x = 15 + int((available - Extent("e0").cx) / 3.0);
    int h = Extent("gl").cy;
    int y = 0;
    char text[16] = {};
    // The star skips the x, which is compared separately below, so two values are counted as read.
    // The width 15 leaves room for the closing zero in the 16 characters.
    ASSERT_EQ(std::sscanf(texts[0].c_str(), "TextOut(%*d,%d,\"%15[^\"]", &y, text), 2);
    EXPECT_EQ(texts[0].substr(0, texts[0].find(',')), "TextOut(" + std::to_string(x));
    // The bottom of the text touches the link at y 100; one pixel is allowed for rounding of the
    // turned position.
    EXPECT_LE(y, 100 - h);
    EXPECT_GE(y, 100 - h - 1);
    EXPECT_STREQ(text, "e0");
    // Escapement counts tenths of a degree, so 3600 is a full turn and the text is still level. A
    // link to the left uses 0 instead, which tells the two directions apart in the record.
    EXPECT_NE(std::find(dc->Recorded().begin(), dc->Recorded().end(),
                        "SelectObject(Font(\"TopologyMapInPane\",-9,300,3600))"),
              dc->Recorded().end());
}

TEST_F(LayoutPlotTest, LabelOfALinkToTheLeftReadsLeftToRightFromTheFarNode) {
    Star(2, "e0", std::string(60, 'W'));
    ASSERT_EQ(engine.PlotTopologyMapInPane(pane, nodes, centre, *dc), 0);
    std::vector<std::string> texts = Lines(*dc, "TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // The left neighbour sits at x 10: the text starts 5 after it plus two thirds of the spare length.
    int available = 140 - 5 - 5;
    // The name describes the centre's end, here the right one, so two thirds of the spare length
    // come before it. A name 12 wide would leave 118, two thirds of which is 78, and start at 93.
    int x = 15 + int(2 * ((available - Extent("e0").cx) / 3.0));
    EXPECT_EQ(texts[1], "TextOut(" + std::to_string(x) + ",100,\"e0\")");
    EXPECT_NE(std::find(dc->Recorded().begin(), dc->Recorded().end(),
                        "SelectObject(Font(\"TopologyMapInPane\",-9,300,0))"),
              dc->Recorded().end());
}

// The link is as long as the pane is wide less 20, and 10 more are kept free: 30, 80 and 370
// pixels for the three panes. With growing room the label goes from nothing to name and far
// address, and then to the name with its own address as well.
TEST_F(LayoutPlotTest, LabelChoiceFollowsTheRoomAlongTheLink) {
    struct Case {
        const char* what;
        CRect pane;
        std::string name, farAddress;
        std::vector<std::string> texts;
    } const cases[] = {
        {"too short for the name", CRect(0, 0, 60, 60), "GigabitEthernet0/0/1", "10.0.0.2/24", {}},
        {"name and far address", CRect(0, 0, 110, 60), "e0", "10.0.0.2/24", {"e0", "10.0.0.2/24"}},
        {"name with its address and the far one",
         CRect(0, 0, 400, 60),
         "e0",
         "10.0.0.2/24",
         {"e0/10.0.0.1/24", "10.0.0.2/24"}},
    };
    for (const Case& c : cases) {
        CMapPositionAlgorithm local;
        MapPA_NodeList list;
        MapPA_NodePos ctr = AddPaneNode(list, "c", kPaneNodeRouter);
        MapPA_NodePos n = AddPaneNode(list, "r", kPaneNodeRouter);
        AddInterface(ctr, n, c.name, "10.0.0.1/24");
        AddInterface(n, ctr, "back", c.farAddress);
        ASSERT_EQ(local.InsertPaneNeighbour(c.pane, list, ctr), 0) << c.what;
        auto rec = CDC::CreateRecording();
        ASSERT_EQ(local.PlotTopologyMapInPane(c.pane, list, ctr, *rec), 0) << c.what;
        std::vector<std::string> texts;
        // Cuts out the text between the quotes. The 3 stands for the two quotes and the closing
        // bracket: in TextOut(5,6,"e0") the quote is at 12 of 17 characters, which leaves 17 - 12
        // - 3 = 2.
        for (const std::string& line : Lines(*rec, "TextOut"))
            texts.push_back(line.substr(line.find('"') + 1, line.size() - line.find('"') - 3));
        EXPECT_EQ(texts, c.texts) << c.what;
    }
}

TEST_F(LayoutPlotTest, PaneTooNarrowToRescaleDrawsNothing) {
    Star(1, "e0", "10.0.0.2/24");
    // A width of 20 is used up by the two margins. Unlike InsertPaneNeighbour, which answers 2 for
    // such a pane, the plot answers 0 and leaves the context without lines, symbols or text.
    EXPECT_EQ(engine.PlotTopologyMapInPane(CRect(0, 0, 20, 200), nodes, centre, *dc), 0);
    EXPECT_TRUE(Lines(*dc, "LineTo").empty());
    EXPECT_TRUE(Lines(*dc, "Rectangle").empty());
    EXPECT_TRUE(Lines(*dc, "TextOut").empty());
    EXPECT_EQ(dc->GetCurrentFont(), vexa::ui::CFont());

    MapPA_NodeList empty;
    EXPECT_EQ(engine.PlotTopologyMapInPane(pane, empty, empty.end(), *dc), 1);
}

TEST_F(LayoutPlotTest, PaneBackAtItsLaidOutSizeDrawsTheLayoutAgain) {
    // A pane resized and then given its laid-out size again draws the layout as first drawn, not as the
    // other size left it.
    struct Case {
        const char* what;
        CRect between;
    } const cases[] = {
        {"after a larger pane", CRect(0, 0, 600, 400)},
        {"after a pane too narrow to draw in", CRect(0, 0, 20, 200)},
    };
    Star(1, "e0", "10.0.0.2/24");
    // The first drawing is the reference the later ones are compared with.
    ASSERT_EQ(engine.PlotTopologyMapInPane(pane, nodes, centre, *dc), 0);
    const std::vector<std::string> lines = Lines(*dc, "LineTo");
    const std::vector<std::string> rectangles = Lines(*dc, "Rectangle");
    ASSERT_EQ(lines, (std::vector<std::string>{"LineTo(290,100)", "LineTo(10,100)"}));
    // Both cases use the same engine, one after the other, so the second also shows that the first
    // left the saved layout alone. Each drawing gets a new context because a record keeps growing,
    // and old lines would be counted again.
    for (const Case& c : cases) {
        auto other = CDC::CreateRecording();
        EXPECT_EQ(engine.PlotTopologyMapInPane(c.between, nodes, centre, *other), 0) << c.what;
        auto again = CDC::CreateRecording();
        ASSERT_EQ(engine.PlotTopologyMapInPane(pane, nodes, centre, *again), 0) << c.what;
        EXPECT_EQ(Lines(*again, "LineTo"), lines) << c.what;
        EXPECT_EQ(Lines(*again, "Rectangle"), rectangles) << c.what;
    }
}

} // namespace
