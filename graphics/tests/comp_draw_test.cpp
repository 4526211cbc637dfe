// Drawing of the component base, devices, clouds, clusters and sites, on the recording context and on
// images.

#include "comp_test_support.h"
#include "graphics/comp/comp_bitmaps.h"
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/map/net_map.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <memory>
#include <string>

using comptest::RecordingSymbol;
using comptest::Starting;
using vexa::ui::CDC;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

// gtest builds a fresh fixture object for each test, so the recording context and the page below
// start clean every time. Within one test they are shared, which is why the tests call ClearRecord
// between draws and put page switches back before going on.
class CompDraw : public vexa::ui::testing::AppTest {
protected:
    // The bitmaps are registered after the base set-up and before any test body runs, because
    // several tests below look for the blits of badges and crosses.
    void SetUp() override {
        AppTest::SetUp();
        RegisterCompBitmaps();
    }
    // Drawing calls on this context come back from Recorded() as text, one line per call, so the
    // tests compare strings instead of pixels.
    std::unique_ptr<CDC> dc = CDC::CreateRecording();
    CNetMap page;
};

// A device on the page, drawn through a recording symbol.
CCompDevice* AddDevice(CNetMap& page, RecordingSymbol& symbol, CRect rect, int16_t type = 1000) {
    // The device is allocated with new because AddCreatedComponent hands it to the page. The
    // returned pointer is for use by the test and must not be deleted there.
    auto* d = new CCompDevice(type);
    d->SetNormalRect(rect);
    // The device draws through the caller's own symbol object, so what it passes on can be read
    // afterwards from symbol.draws. The symbol therefore has to live as long as the device is
    // drawn.
    d->SetSymbol(&symbol);
    page.AddCreatedComponent(d, true, true);
    return d;
}

// Matches a whole recorded line, arguments included. Use Starting instead where the tail of a line
// does not matter or where lines have to be counted.
bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Drops the alpha byte, so an opaque red pixel read as 0xFFFF0000 compares equal to 0xFF0000.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

// Draws one bare component in two modes, at two zooms and turned. The full list is compared once,
// which also fixes the order: pen and brush are selected, the shape is drawn, and two more
// selections follow it. The later draws check just the lines that differ.
TEST_F(CompDraw, BaseOutlinePerMode) {
    CCompBase comp(52);
    comp.SetNormalRect(CRect(10, 10, 50, 30));
    comp.OnDraw(dc.get(), 1.0, 2);
    EXPECT_EQ(dc->Recorded(), (Lines{"SelectObject(Pen(2,1,#00A400))", "SelectObject(Brush(null))",
                                     "Rectangle(10,10,50,30)", "SelectObject(Pen(0,0,#000000))",
                                     "SelectObject(Brush(#FFFFFF))"}));
    dc->ClearRecord();
    // Zoom 2 doubles the stored (10,10,50,30) to (20,20,100,60), while the pen keeps the first two
    // numbers it had at zoom 1. Mode 1 also swaps the empty brush for a grey one.
    comp.OnDraw(dc.get(), 2.0, 1);
    EXPECT_EQ(dc->Recorded()[0], "SelectObject(Pen(2,1,#000000))");
    EXPECT_EQ(dc->Recorded()[1], "SelectObject(Brush(#808080))");
    EXPECT_EQ(dc->Recorded()[2], "Rectangle(20,20,100,60)");
    dc->ClearRecord();
    // Half a radian is far above the 0.01 that the geometry tests treat as no rotation, so the
    // draw takes the turned path.
    comp.SetRadian(0.5f);
    comp.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Starting(dc->Recorded(), "Rectangle").empty()) << "turned rectangles are drawn as lines";
}

// The order of the calls matters. All four outlines come first and the fills then cover the arcs
// that run through the inside: the second ellipse ends at x 49, within the third one, which starts
// at x 30. Filling each ellipse before outlining the next would leave such arcs visible.
TEST_F(CompDraw, CloudOutlinesItsEllipsesThenFillsThem) {
    CCompCloud cloud(CRect(0, 0, 80, 40));
    cloud.SetLineColor(vexa::ui::RGB(0, 0, 255));
    cloud.SetFillColor(vexa::ui::RGB(255, 0, 0));
    cloud.OnDraw(dc.get(), 1.0, 1);
    Lines shapes;
    // The pattern has no Draw or Fill in front of it, so outlines and fills land in one list and
    // their relative order can be checked.
    for (const std::string& l : dc->Recorded())
        if (l.find("Ellipse(") != std::string::npos)
            shapes.push_back(l);
    // This has to be an ASSERT, since the loop below indexes shapes up to 7.
    ASSERT_EQ(shapes.size(), 8u) << ::testing::PrintToString(dc->Recorded());
    // The length is compared first because the subtraction is unsigned and would wrap for a line
    // shorter than the ending.
    auto endsWith = [](const std::string& s, const std::string& end) {
        return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
    };
    // The four numbers are left, top, width and height. The last box runs from 59 to 59 + 19 = 78,
    // which leaves the same 2 units to the right edge at 80 as the first box leaves on the left.
    const char* boxes[4] = {",2,11,19,18)", ",11,2,38,36)", ",30,2,38,36)", ",59,11,19,18)"};
    // Entry i is an outline and entry 4 + i is the fill of the same box. The call name and the box
    // are checked apart, leaving the arguments between them open.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(shapes[i].rfind("G.DrawEllipse(", 0), 0u) << shapes[i];
        EXPECT_TRUE(endsWith(shapes[i], boxes[i])) << shapes[i];
        EXPECT_EQ(shapes[4 + i].rfind("G.FillEllipse(", 0), 0u) << shapes[4 + i];
        EXPECT_TRUE(endsWith(shapes[4 + i], boxes[i])) << shapes[4 + i];
    }
    dc->ClearRecord();
    // Mode 2 replaces the ellipses with the component's full rectangle, without the 2 units of
    // inset.
    cloud.OnDraw(dc.get(), 1.0, 2);
    EXPECT_TRUE(Has(dc->Recorded(), "Rectangle(0,0,80,40)")) << "the outline form";

    // The image is wider and higher than the 80 by 40 cloud, so x 90 lies outside it and shows
    // whether anything is painted beyond its bounds.
    QImage image(100, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC onImage(&image);
    cloud.OnDraw(&onImage, 1.0, 1);
    EXPECT_EQ(At(image, 40, 20), 0xFF0000u) << "filled at the centre";
    // The leftmost ellipse starts at x 2, so pixel 1 is reached just by the thickness of the line.
    // Ranges are used because an edge pixel may be blended with the white background.
    EXPECT_GT(qBlue(At(image, 1, 20)), 200) << "outlined at the left";
    EXPECT_LT(qRed(At(image, 1, 20)), 64);
    EXPECT_EQ(At(image, 90, 20), 0xFFFFFFu);
}

// The font height is 14 times the zoom up to zoom 1 and stays at 14 above it. At 0.5 it is 7, and
// at 0.25, where it would be 3.5, the name is left out altogether.
TEST_F(CompDraw, ClusterNameFollowsTheZoom) {
    CCompCluster cluster(CRect(0, 0, 120, 60));
    cluster.SetClusterName("Area 51");
    // At half size the cluster covers (0,0,60,30). Both the inner rectangle and the text box lie 2
    // pixels inside that, giving (2,2,58,28), so the inset does not shrink with the zoom.
    cluster.OnDraw(dc.get(), 0.5, 1);
    const Lines& lines = dc->Recorded();
    EXPECT_TRUE(Has(lines, "Rectangle(2,2,58,28)")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "SelectObject(Font(\"Arial\",-7,500,0))"));
    EXPECT_TRUE(Has(lines, "DrawText(\"Area 51\",2,2,58,28,262181)"));
    dc->ClearRecord();
    cluster.OnDraw(dc.get(), 0.25, 1);
    EXPECT_TRUE(Starting(dc->Recorded(), "DrawText").empty());
    dc->ClearRecord();
    // Scaling on would give a height of 42 here; the expected 14 proves the limit.
    cluster.OnDraw(dc.get(), 3.0, 1);
    EXPECT_TRUE(Has(dc->Recorded(), "SelectObject(Font(\"Arial\",-14,500,0))"));
}

// Without the two show flags the site writes its name across the whole inner box. With them, the
// alias and the description share that box instead, each with its own text colour.
TEST_F(CompDraw, SiteCaptionAndDescriptionHalves) {
    CCompSite site(CRect(0, 0, 100, 60));
    // The site is tied to the page without being added to it, so the local object stays with the
    // test while the page's aerial view switch still reaches it.
    site.SetNetMap(&page);
    site.SetClusterName("Site A");
    site.SetValueAlias("HQ");
    site.SetDesValue("Building 4");
    site.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Has(dc->Recorded(), "DrawText(\"Site A\",2,2,98,58,262181)"))
        << ::testing::PrintToString(dc->Recorded());
    dc->ClearRecord();
    site.SetShowAlias(true);
    site.SetShowDes(true);
    // At zoom 0.5 the site is 50 by 30 and its inner box is (2,2,48,28). The alias gets the part
    // down to 15 and the description the part from 16, so the two never overlap. The font height
    // is 12 times 0.5.
    site.OnDraw(dc.get(), 0.5, 1);
    const Lines& lines = dc->Recorded();
    EXPECT_TRUE(Has(lines, "SelectObject(Font(\"Arial\",-6,700,0))")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "SetTextColor(#0A1414)"));
    EXPECT_TRUE(Has(lines, "DrawText(\"HQ\",2,2,48,15,262185)")) << "bottom of the upper half";
    EXPECT_TRUE(Has(lines, "SetTextColor(#646464)"));
    EXPECT_TRUE(Has(lines, "DrawText(\"Building 4\",2,16,48,28,262177)")) << "top of the lower half";
    dc->ClearRecord();
    site.OnDraw(dc.get(), 2.0, 1);
    EXPECT_TRUE(Has(dc->Recorded(), "SelectObject(Font(\"Arial\",-12,700,0))")) << "no growth above zoom 1";

    dc->ClearRecord();
    // 129 is the state a new site starts with. Bit 64 is added to it, and exactly one blit is
    // expected.
    site.SetState(129 | 64);
    site.OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(Starting(dc->Recorded(), "TransparentBlt").size(), 1u);
    dc->ClearRecord();
    page.SetDrawInAerialView(1);
    site.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Starting(dc->Recorded(), "TransparentBlt").empty());
}

// A damaged page may give a cluster or a site any pen width. The page still paints them, each with its name
// centred on it.
TEST_F(CompDraw, LinkObjectsWithAnyPenWidthDrawTheirNamesCentred) {
    // Works on its own copy of the text, so the source document stays intact. In
    // "<PenWidth>1</PenWidth>" the opening tag is 10 characters long and the closing tag starts at
    // 11, so one character is replaced and both tags remain.
    const auto replaced = [](std::string doc, const std::string& element, const std::string& value) {
        const std::string open = "<" + element + ">";
        const size_t at = doc.find(open);
        const size_t end = doc.find("</" + element + ">", at);
        EXPECT_NE(end, std::string::npos);
        return doc.replace(at + open.size(), end - at - open.size(), value);
    };
    // The centre is (200,150), well inside the visible area of 400 by 300 set below, so the page
    // has no reason to skip the object.
    const CRect rect(100, 100, 300, 200);
    using Make = std::unique_ptr<CCompLinkObj> (*)(const CRect&);
    // Lambdas without captures convert to plain function pointers, which lets one loop body build
    // either kind through the common base class.
    const Make kinds[] = {
        [](const CRect& r) -> std::unique_ptr<CCompLinkObj> { return std::make_unique<CCompCluster>(r); },
        [](const CRect& r) -> std::unique_ptr<CCompLinkObj> { return std::make_unique<CCompSite>(r); }};
    // These are the two ends of a 32-bit int, where adding to, doubling or negating the width
    // would overflow.
    for (const char* pen : {"2147483647", "-2147483648"}) {
        for (const Make make : kinds) {
            const std::unique_ptr<CCompLinkObj> source = make(rect);
            SCOPED_TRACE(std::string(pen) + " " + std::to_string(source->GetType()));
            source->SetObjName("Core");
            // The target starts with an empty rectangle, so a correct position after loading can
            // come from the record alone.
            std::unique_ptr<CCompLinkObj> made = make(CRect());
            ASSERT_TRUE(comptest::LoadXml(*made, replaced(comptest::Xml(*source), "PenWidth", pen)));
            // Makes sure that loading kept the extreme width. If it were clamped there, the
            // drawing below would no longer be tested with it.
            ASSERT_EQ(made->GetPenWidth(), std::stoi(pen));
            CNetMap map;
            map.SetVisualRect(CRect(0, 0, 400, 300));
            // release() gives the object to the map, so made is empty from here on and must not be
            // used again.
            map.AddCreatedComponent(made.release(), true, true);
            dc->ClearRecord();
            map.OnDraw(dc.get(), 1.0, 1, false, false, false);
            const Lines texts = Starting(dc->Recorded(), "DrawText(\"Core\"");
            ASSERT_EQ(texts.size(), 1u) << ::testing::PrintToString(dc->Recorded());
            int l, t, r, b;
            // The scan has to find all four box numbers; the argument after them is left unread.
            ASSERT_EQ(std::sscanf(texts.front().c_str(), "DrawText(\"Core\",%d,%d,%d,%d", &l, &t, &r, &b), 4);
            // The size of the text box may depend on the pen width, so the centres are compared
            // and not the boxes.
            EXPECT_EQ(CRect(l, t, r, b).CenterPoint(), rect.CenterPoint()) << texts.front();
        }
    }
}

// The badge is 16 pixels square and sits on the real rectangle, whose top is 100 - 3 = 97, so it
// spans 81 to 97 and is centred on x 120. The cross is 15 pixels square and ends at the device's
// middle, y 120. The badge is blitted before the cross.
TEST_F(CompDraw, DeviceBadgesAndTheFailedCheckCross) {
    RecordingSymbol symbol;
    CCompDevice* d = AddDevice(page, symbol, CRect(100, 100, 140, 140));
    d->SetABType(1);
    d->SetState(1 | 64);
    d->OnDraw(dc.get(), 1.0, 1);
    const Lines blits = Starting(dc->Recorded(), "TransparentBlt");
    ASSERT_EQ(blits.size(), 2u) << ::testing::PrintToString(dc->Recorded());
    EXPECT_EQ(blits[0].rfind("TransparentBlt(112,81,128,97,", 0), 0u) << "A on top of the real rectangle";
    EXPECT_EQ(blits[1].rfind("TransparentBlt(113,105,128,120,", 0), 0u) << "the cross on the centre line";
    ASSERT_EQ(symbol.draws.size(), 1u);
    EXPECT_EQ(symbol.draws[0].rect, CRect(100, 100, 140, 140));
    // The symbol receives the whole state, 1 + 64, although the cross for bit 64 is blitted by the
    // device as well.
    EXPECT_EQ(symbol.draws[0].state, 65);
    EXPECT_EQ(symbol.draws[0].mode, 1);

    page.SetDrawInAerialView(1);
    dc->ClearRecord();
    d->OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Starting(dc->Recorded(), "TransparentBlt").empty()) << "nothing over it in the overview";
    dc->ClearRecord();
    // Mode 4 is printing. It brings the badge back even while the page is still in aerial view.
    d->OnDraw(dc.get(), 1.0, 4);
    const Lines printed = Starting(dc->Recorded(), "TransparentBlt");
    ASSERT_EQ(printed.size(), 1u) << "printing the overview: the badge, not the cross";
    EXPECT_EQ(printed[0].rfind("TransparentBlt(112,81,", 0), 0u);

    // The page switch is turned off again, so the missing blits below follow from the cleared
    // badge and state and not from the aerial view.
    page.SetDrawInAerialView(0);
    d->SetABType(0);
    d->SetState(1);
    dc->ClearRecord();
    d->OnDraw(dc.get(), 1.0, 2);
    EXPECT_TRUE(Starting(dc->Recorded(), "TransparentBlt").empty());
    EXPECT_EQ(symbol.draws.back().mode, 2);
}

// Two ways of hiding the neighbour sign differ in what they leave behind. Printing masks bit 128
// for the length of the draw, whereas a page of map type 2 clears it in the device itself.
TEST_F(CompDraw, DeviceStatesWhileDrawing) {
    RecordingSymbol symbol;
    CCompDevice* d = AddDevice(page, symbol, CRect(0, 0, 40, 40));
    d->SetState(1 | 128);
    d->OnDraw(dc.get(), 1.0, 4);
    EXPECT_EQ(symbol.draws.back().state, 1) << "printing leaves the neighbour sign out";
    EXPECT_EQ(d->GetState(), 129) << "and puts it back";
    // With this page setting on, printing passes the full state through, 129 instead of 1.
    page.SetExportExtendNbrSign(1);
    d->OnDraw(dc.get(), 1.0, 4);
    EXPECT_EQ(symbol.draws.back().state, 129);

    // Type 1024 gets bit 128 without any SetState call, so there is something for the draw to
    // remove.
    CCompDevice* l2 = AddDevice(page, symbol, CRect(0, 0, 40, 40), 1024);
    EXPECT_EQ(l2->GetState() & 128, 128);
    page.SetNetMapType(2);
    l2->OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(l2->GetState() & 128, 0) << "no neighbour sign on layer-2 pages";

    // A new image name from the symbol is taken at once.
    symbol.reportName = "Router Blue";
    // The symbol is still called with the old name, and the name it reports is stored on the
    // device once that call has been made. The new name therefore counts from the next draw.
    d->SetImageName("Router");
    d->OnDraw(dc.get(), 1.0, 1);
    EXPECT_EQ(symbol.draws.back().image, "Router");
    EXPECT_EQ(d->GetImageName(), "Router Blue");

    // This device lives on the stack, so it is linked with SetNetMap further down and not handed
    // over to the page.
    CCompDevice off(1000);
    off.SetNormalRect(CRect(0, 0, 40, 40));
    dc->ClearRecord();
    off.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(dc->Recorded().empty()) << "not on a page";
    off.SetNetMap(&page);
    off.OnDraw(dc.get(), 1.0, 1);
    EXPECT_TRUE(Has(dc->Recorded(), "Rectangle(0,0,40,40)")) << "no symbol: the base outline";
}

// Checks on real pixels what the recording tests check as text: the device at 100 to 140, the
// badge box at (112,81,128,97), and the gap between them.
TEST_F(CompDraw, BadgeAboveTheDeviceOnAnImage) {
    RecordingSymbol symbol;
    CCompDevice* d = AddDevice(page, symbol, CRect(100, 100, 140, 140));
    d->SetABType(2);
    QImage image(240, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC onImage(&image);
    d->OnDraw(&onImage, 1.0, 1);
    EXPECT_EQ(At(image, 120, 120), 0x0000C8u) << "the symbol";
    EXPECT_EQ(At(image, 120, 84), 0x1E9E3Cu) << "the green B badge above the device";
    EXPECT_EQ(At(image, 112, 81), 0xFFFFFFu) << "its white corner is left out";
    // Row 99 lies below the badge, which ends at 97, and above the device, which starts at 100, so
    // it must keep the background colour.
    EXPECT_EQ(At(image, 120, 99), 0xFFFFFFu);
}
