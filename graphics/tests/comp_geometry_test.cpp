// Geometry and hit tests of the component base, devices, clouds, clusters and sites, and the device's
// monitoring bits.

#include "comp_test_support.h"
#include "graphics/comp/comp_cloud.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "symbol_test_tree.h"

#include <gtest/gtest.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;

// A move on screen is divided by the zoom. Whole page units go to the rectangle and the rest is
// kept for the next move, so slow dragging at a high zoom is not lost. Here each pixel is worth
// 0.25 units: three leave 0.75 waiting and the fourth moves the rectangle by 1. Quarters are exact
// in binary, so the remainder returns to precisely 0.
TEST(CompBaseGeometry, MovesKeepTheirRemainders) {
    CCompBase comp(52);
    comp.SetNormalRect(CRect(10, 10, 50, 30));
    for (int i = 0; i < 3; ++i)
        comp.Offset(1, 0, 4.0);
    EXPECT_EQ(comp.GetOriginalRect(), CRect(10, 10, 50, 30));
    EXPECT_DOUBLE_EQ(comp.GetDoubleOffsetX(), 0.75);
    // At zoom 4 the rectangle is (40,40,200,120) and with 3 pixels around it (37,37,203,123).
    // Moved by one pixel its right side reaches 204, hence the union checked below.
    const CRect repaint = comp.OnOffset(1, 0, 4.0);
    EXPECT_EQ(comp.GetOriginalRect(), CRect(11, 10, 51, 30));
    EXPECT_DOUBLE_EQ(comp.GetDoubleOffsetX(), 0.0);
    // The union of the real rectangle before the move and that rectangle moved by the screen delta.
    EXPECT_EQ(repaint, CRect(37, 37, 204, 123));

    CCompBase back(52);
    back.SetNormalRect(CRect(10, 10, 50, 30));
    // Rounding down instead would shift the rectangle to 9 and leave +0.75, so moves to the left
    // and to the right would behave differently.
    back.Offset(-1, 0, 4.0);
    EXPECT_EQ(back.GetOriginalRect(), CRect(10, 10, 50, 30));
    EXPECT_DOUBLE_EQ(back.GetDoubleOffsetX(), -0.25) << "truncation toward zero";
}

// Covers three ways in which a rectangle changes on its way to or from the screen: resizing stores
// it in page units, the real rectangle adds 3 pixels on every side, and the bound points add 2.
TEST(CompBaseGeometry, ResizeRealRectAndBounds) {
    CCompBase comp(52);
    // 3 / 4 gives 0, so left and right would coincide and the width is set to 5. The height of 10
    // / 4 = 2 is small but not zero and stays.
    comp.OnAdjustRect(CRect(0, 0, 3, 10), 4.0);
    EXPECT_EQ(comp.GetOriginalRect(), CRect(0, 0, 5, 2)) << "a collapsed width becomes 5";
    // Divided by 2 this is (20,4,4,4). The height of 0 becomes 5, while the negative width passes
    // because it is not zero.
    comp.OnAdjustRect(CRect(40, 8, 8, 8), 2.0);
    EXPECT_EQ(comp.GetOriginalRect(), CRect(20, 4, 4, 9)) << "kept unnormalised";

    // The stored sides are reversed. The real rectangle is put in order before it is widened;
    // otherwise the 3 pixels would shrink it.
    comp.SetNormalRect(CRect(50, 40, 10, 0));
    EXPECT_EQ(comp.GetRealRect(1.0), CRect(7, -3, 53, 43));
    // The sides scale to (5,0,25,20) but the 3 pixels around them do not scale.
    EXPECT_EQ(comp.GetRealRect(0.5), CRect(2, -3, 28, 23));
    comp.SetNormalRect(CRect(0, 0, 40, 20));
    comp.SetRadian(0.005f);
    EXPECT_EQ(comp.GetRealRect(1.0), CRect(-3, -3, 43, 23)) << "within 0.01 counts as no rotation";
    // The 40 by 20 rectangle stands as 20 by 40, which makes 26 by 46 with the margin. The two
    // checks allow one pixel of rounding.
    comp.SetRadian(1.5707964f);
    const CRect turned = comp.GetRealRect(1.0);
    EXPECT_LE(turned.Width(), 27) << "a quarter turn bounds the rectangle standing";
    EXPECT_GE(turned.Height(), 45);

    CCompBase flat(52);
    flat.SetNormalRect(CRect(10, 10, 50, 30));
    CPoint corners[4];
    flat.GetBoundPoints(1.0, corners);
    // Indexes 0 and 2 are opposite corners of the rectangle, 2 pixels outside it.
    EXPECT_EQ(corners[0], CPoint(8, 8));
    EXPECT_EQ(corners[2], CPoint(52, 32));
    EXPECT_EQ(flat.OnAdjustVertex(CPoint(0, 0), 1.0), CRect(7, 7, 53, 33));
}

// With the margin the hit area is (8,8,52,32). Left and top belong to it, right and bottom do not,
// so 8 hits and 52 misses.
TEST(CompBaseHitTest, MarginOfTwoWithHalfOpenEdges) {
    CCompBase comp(52);
    comp.SetNormalRect(CRect(10, 10, 50, 30));
    const struct {
        CPoint p;
        bool in;
    } cases[] = {{{8, 20}, true}, {{7, 20}, false}, {{51, 20}, true}, {{52, 20}, false}, {{30, 8}, true},
                 {{30, 32}, false}};
    for (const auto& c : cases)
        EXPECT_EQ(comp.IsPointIn(c.p, 1.0), c.in) << c.p.x << "," << c.p.y;
    // At zoom 2 the right side lies at 100, which a half-open rectangle would exclude. The point
    // is hit thanks to the margin, which reaches to 102.
    EXPECT_TRUE(comp.IsPointIn(CPoint(100, 50), 2.0));
    // The point tested next is the middle of the rectangle, so the miss can come from the deleted
    // mark alone.
    comp.SetDeleted(1);
    EXPECT_FALSE(comp.IsPointIn(CPoint(30, 20), 1.0));
}

// Up to zoom 1 the icon scales with the page. Above it the centre moves but the size stays: at
// zoom 2 the centre 120 goes to 240 and the 40 units around it give 220 to 260. Levels 0 and 2 use
// sizes 30 and 60, while levels 1 and 3 give the stored size here. At zoom 0.05 the plain result
// of 5 to 7 is widened to 4 to 8.
TEST(CompDeviceGeometry, NormalRectsUnderZoomAndIconLevels) {
    const struct {
        int level;
        double zoom;
        CRect normal;
    } cases[] = {
        {1, 1.0, {100, 100, 140, 140}}, {1, 2.0, {220, 220, 260, 260}}, {1, 4.0, {460, 460, 500, 500}},
        {1, 0.5, {50, 50, 70, 70}},     {1, 0.1, {10, 10, 14, 14}},     {1, 0.05, {4, 4, 8, 8}},
        {0, 1.0, {105, 105, 135, 135}}, {2, 1.0, {90, 90, 150, 150}},   {2, 2.0, {210, 210, 270, 270}},
        {3, 1.0, {100, 100, 140, 140}},
    };
    for (const auto& c : cases) {
        CCompDevice d(1000);
        d.SetNormalRect(CRect(100, 100, 140, 140));
        d.SetIconSizeLevel(c.level);
        EXPECT_EQ(d.GetNormalRect(c.zoom), c.normal) << "level " << c.level << " zoom " << c.zoom;
    }
    CCompDevice d(1000);
    d.SetNormalRect(CRect(100, 100, 140, 140));
    d.SetIconSizeLevel(2);
    // Level 2 makes the icon 60 wide, 90 to 150, and 3 pixels are added around that. Taking the
    // stored 40 would leave the rim of the icon out of the repaint area.
    EXPECT_EQ(d.GetRealRect(1.0), CRect(87, 87, 153, 153)) << "the real rectangle covers the level size";
    // The call is accepted but has no effect: a device keeps the angle 0.
    d.OnRotate(1.0f);
    EXPECT_EQ(d.GetRadian(), 0.0f);
    EXPECT_FALSE(d.IsAllowAdjustRect());
    EXPECT_FALSE(d.IsAllowRotate());
}

// The device holds its own glue points in page units, derived from the symbol's. The symbol must
// have its origin size and points before SetSymbol, since the device's list is expected right
// after that call. A size of 400 on a 40-unit device divides by 10, so (200,0) becomes (20,0).
TEST(CompDeviceGeometry, GluePointsFollowMovesAndResizes) {
    CCompDevice d(1000);
    d.SetNormalRect(CRect(0, 0, 40, 40));
    comptest::RecordingSymbol symbol;
    symbol.SetOriginWidth(400);
    symbol.SetOriginHeight(400);
    symbol.AddGluePoint(CPoint(200, 0));
    symbol.AddGluePoint(CPoint(400, 200));
    d.SetSymbol(&symbol);
    EXPECT_EQ(d.GetDefaultSymbolID(), 7u);
    ASSERT_EQ(d.GluePoints(), (std::vector<CPoint>{{20, 0}, {40, 20}}));

    EXPECT_EQ(d.GetGluePoint(-1, 2.0), CPoint(40, 40)) << "the centre of the normal rectangle";
    // An index past the end falls back to the centre in the same way as -1 does.
    EXPECT_EQ(d.GetGluePoint(5, 1.0), CPoint(20, 20));
    EXPECT_EQ(d.GetGluePoint(1, 2.0), CPoint(80, 40));
    // The point is both input and output. It lies 2 and 3 pixels away, within the tolerance of 4,
    // and is moved onto the glue point; the next one is exactly 4 away and misses.
    CPoint near(78, 43);
    EXPECT_EQ(d.IsGluePoint(near, 2.0, 4), 1);
    EXPECT_EQ(near, CPoint(80, 40));
    CPoint far(76, 40);
    EXPECT_EQ(d.IsGluePoint(far, 2.0, 4), -1) << "the tolerance is exclusive";

    // The screen move of (10,5) is (5,2.5) in page units, and 2 of the 2.5 are applied. The glue
    // points shift by the same whole units, so they stay on the device's edge.
    const CRect repaint = d.OnOffset(10, 5, 2.0);
    EXPECT_EQ(d.GetOriginalRect(), CRect(5, 2, 45, 42));
    EXPECT_EQ(d.GluePoints(), (std::vector<CPoint>{{25, 2}, {45, 22}}));
    // The 80-pixel square with its margin spans -3 to 83. Shifted by 5 and 2 it reaches 88 and 85,
    // and the union keeps the old top left corner.
    EXPECT_EQ(repaint, CRect(-3, -3, 88, 85)) << "the old real rectangle and its page-unit shift";

    // Above zoom 1 only the centre goes back to the page.
    d.OnAdjustRect(CRect(60, 40, 100, 80), 2.0);
    // The centre (80,60) is halved to (40,30), while the width of 40 is stored undivided, because
    // above zoom 1 an icon is shown at its stored size.
    EXPECT_EQ(d.GetOriginalRect(), CRect(20, 10, 60, 50));
    EXPECT_EQ(d.GluePoints(), (std::vector<CPoint>{{40, 10}, {60, 30}}));
    // Below zoom 1 all sides are divided by the zoom, so 10 to 90 becomes 20 to 180. The glue
    // points keep their relative places, top middle and right middle.
    d.OnAdjustRect(CRect(10, 10, 90, 90), 0.5);
    EXPECT_EQ(d.GetOriginalRect(), CRect(20, 20, 180, 180));
    EXPECT_EQ(d.GluePoints(), (std::vector<CPoint>{{100, 20}, {180, 100}}));

    // The added point is given in screen units and stored divided by the zoom.
    d.AddGluePoint(CPoint(30, 50), 0.5);
    EXPECT_EQ(d.GluePoints().back(), CPoint(60, 100));
}

// Builds a small device type and its image on disk, since the resize needs the proportions of a
// real image. The image and the type file must exist before the types are reloaded, and the types
// are loaded before the symbols.
TEST(CompSymbolGeometry, ResizingToAnImage) {
    symbol_test::Reset reset;
    symbol_test::Put("red32x16.emf", symbol_test::TypeFolder("T") + "T.emf");
    vexa::test::WriteFile(vexa::test::TempPath("cat/9000/main.xml"),
                          "<DeviceType><ID>9000</ID><Name>T</Name><Category>1000</Category>"
                          "<IsVisible>1</IsVisible><DefaultSymbolID>1</DefaultSymbolID><Actions/></DeviceType>");
    OVDeviceFactory::Instance()->ReloadDeviceTypes(vexa::test::TempPath("cat/"), true);
    CSymbolManager::Instance()->Load();
    // 1 is the DefaultSymbolID written in the type file above.
    CSymbol* symbol = CSymbolManager::Instance()->FindSymbol(1u);
    ASSERT_NE(symbol, nullptr);
    // The default size is read from the symbol, so the expected numbers follow it instead of
    // assuming a value.
    const int s = symbol->GetDefaultSize();

    CCompDevice plain(1000);
    plain.SetNormalRect(CRect(0, 0, 40, 40));
    plain.SetImageName("T");
    EXPECT_EQ(plain.GetOriginalRect(), CRect(0, 0, 40, 40)) << "without a symbol only the name is kept";
    EXPECT_EQ(plain.GetImageName(), "T");

    // The symbol is set before the image name, because the name changes the rectangle just when a
    // symbol is there to give the image's size.
    CCompDevice d(1000);
    d.SetNormalRect(CRect(0, 0, 40, 40));
    d.SetSymbol(symbol);
    d.SetImageName("T");
    // A 2:1 image: the width becomes the default size and the height half of it, the bottom kept.
    const int dx = (s - 40 + 1) / 2;
    EXPECT_EQ(d.GetOriginalRect(), CRect(-dx, -static_cast<int>(16.0 * s / 32 - 39), 40 + dx, 40)) << "default size " << s;
    // Repeats the check with plain numbers for the size they were worked out for, in case the
    // formula above hides a mistake.
    if (s == 48) {
        EXPECT_EQ(d.GetOriginalRect(), CRect(-4, 15, 44, 40));
    }
}

// A device without a symbol can be hit just while it is selected; with a symbol it can be hit
// either way. Unlike the base component it has no margin.
TEST(CompDeviceHitTest, SymbolNeighbourAndNoteRegions) {
    CCompDevice d(1000);
    d.SetNormalRect(CRect(0, 0, 30, 30));
    EXPECT_FALSE(d.IsPointIn(CPoint(15, 15), 1.0)) << "no symbol, not selected";
    d.SetSelected(1);
    EXPECT_TRUE(d.IsPointIn(CPoint(15, 15), 1.0));
    EXPECT_FALSE(d.IsPointIn(CPoint(30, 15), 1.0)) << "no margin, half open";
    d.SetSelected(0);
    comptest::RecordingSymbol symbol;
    d.SetSymbol(&symbol);
    EXPECT_TRUE(d.IsPointIn(CPoint(0, 0), 1.0));
    EXPECT_TRUE(d.IsPointIn(CPoint(44, 44), 2.0)) << "kept size above zoom 1: (15, 15, 45, 45)";
    EXPECT_FALSE(d.IsPointIn(CPoint(46, 30), 2.0));

    // The two regions share the top 10 units of the 30-unit device. The note takes x below 10 and
    // the neighbour sign the rest, so no point belongs to both, and row 10 belongs to neither.
    const struct {
        CPoint p;
        bool neighbour;
        bool note;
    } cases[] = {{{15, 5}, true, false}, {{5, 5}, false, true}, {{29, 9}, true, false},
                 {{15, 10}, false, false}, {{10, 9}, true, false}, {{9, 9}, false, true}};
    // Bit 128 switches on the neighbour region and bit 2048 the note region.
    d.SetState(1 | 128 | 2048);
    for (const auto& c : cases) {
        EXPECT_EQ(d.HitTestExtendNeighbor(c.p, 1.0, true), c.neighbour) << c.p.x << "," << c.p.y;
        EXPECT_EQ(d.HitTestNote(c.p, 1.0), c.note) << c.p.x << "," << c.p.y;
    }
    d.SetState(1);
    EXPECT_FALSE(d.HitTestExtendNeighbor(CPoint(15, 5), 1.0, true)) << "neighbours only, no bit 128";
    // With the last argument false the position alone decides, whatever bit 128 says. The note
    // test has no such way round its bit.
    EXPECT_TRUE(d.HitTestExtendNeighbor(CPoint(15, 5), 1.0, false));
    EXPECT_FALSE(d.HitTestNote(CPoint(5, 5), 1.0));
}

// SetMonitoring(true) turns the current status into a state bit: -1 keeps bit 1, 0 gives 512, 1
// gives 256 and 2 gives 1024. The result replaces the previous monitoring bit, so two of them are
// never set together here.
TEST(CompDeviceMonitoring, StateBitsFollowStatus) {
    CCompDevice d(1000);
    d.SetMonitoring(true);
    EXPECT_EQ(d.GetState(), 1);
    d.SetStatus(0);
    EXPECT_EQ(d.GetState(), 1) << "bits follow only at the next SetMonitoring";
    d.SetMonitoring(true);
    EXPECT_EQ(d.GetState(), 512);
    d.SetStatus(1);
    d.SetMonitoring(true);
    EXPECT_EQ(d.GetState(), 256);
    // Switching monitoring off also removes bit 4096, restores bit 1 and resets the status to -1.
    d.SetStateByPred(4096, true);
    d.SetMonitoring(false);
    EXPECT_EQ(d.GetState(), 1);
    EXPECT_EQ(d.GetStatus(), -1);
    // SetState overwrites everything, so bit 1 is already missing when monitoring starts. Bit 64
    // is not a monitoring bit and has to survive.
    d.SetState(64);
    d.SetStatus(2);
    d.SetMonitoring(true);
    EXPECT_EQ(d.GetState(), 64 | 1024) << "a failed check keeps bit 1 cleared";

    // The LAN remembers that monitoring was asked for, but its state bits are left alone.
    CCompDevice lan(1007);
    lan.SetStatus(1);
    lan.SetMonitoring(true);
    EXPECT_TRUE(lan.IsMonitoring());
    EXPECT_EQ(lan.GetState(), 1) << "a LAN is not monitored";

    // The columns are independent of each other: a switch port, 1023, can be monitored without
    // counting as a network device, and 1008 is neither.
    const struct {
        int16_t type;
        IGraphicDevice::DeviceCategory category;
        bool network;
        bool monitoring;
    } kinds[] = {{1000, IGraphicDevice::CategoryNetworkDevice, true, true},
                 {1036, IGraphicDevice::CategoryUnclassified, true, true},
                 {1009, IGraphicDevice::CategorySwitch, true, true},
                 {1023, IGraphicDevice::CategorySwitchPort, false, true},
                 {1008, IGraphicDevice::CategoryLanOrWan, false, false},
                 {1048, IGraphicDevice::CategoryEndSystem, true, true},
                 {1050, IGraphicDevice::CategoryOther, true, true}};
    for (const auto& k : kinds) {
        CCompDevice dev(k.type);
        EXPECT_EQ(dev.GetDeviceCategory(), k.category) << k.type;
        EXPECT_EQ(dev.IsNetworkDevice(), k.network) << k.type;
        EXPECT_EQ(dev.SupportMonitoring(), k.monitoring) << k.type;
    }
    EXPECT_TRUE(CCompDevice(1002).IsFirewall());
    EXPECT_TRUE(CCompDevice(1007).IsLan());
}

// The second argument decides whether the device id and manager id are copied. Icon level and
// active flag are copied without it, while badge type and status stay at the target's defaults.
TEST(CompDeviceCopy, IdentityOnlyWithTheId) {
    CCompDevice from(1000);
    from.SetDeviceID(12);
    from.SetDevNmgrID("R1");
    from.SetIconSizeLevel(0);
    from.SetABType(1);
    from.SetStatus(1);
    from.SetActive(false);
    CCompDevice to(1000);
    to.CopyObject(&from, false);
    EXPECT_EQ(to.GetDeviceID(), 0u);
    EXPECT_EQ(to.GetDevNmgrID(), "");
    EXPECT_EQ(to.GetIconSizeLevel(), 0);
    EXPECT_FALSE(to.IsActive());
    EXPECT_EQ(to.GetABType(), 0);
    EXPECT_EQ(to.GetStatus(), -1);
    to.CopyObject(&from, true);
    EXPECT_EQ(to.GetDeviceID(), 12u);
    EXPECT_EQ(to.GetDevNmgrID(), "R1");
}

TEST(CompLinkObjGeometry, CloudGluePoints) {
    CCompCloud cloud(CRect(0, 0, 80, 40));
    // The points lie at the middle of the left and right sides and at 3/8 and 5/8 of the width on
    // the top and bottom: 30 and 50 of 80.
    const std::vector<std::pair<int, int>> expected = {{0, 20}, {80, 20}, {30, 0}, {30, 40}, {50, 0}, {50, 40}};
    auto points = [](const CCompLinkObj& o) {
        std::vector<std::pair<int, int>> out;
        for (const CGluePoint& g : o.GluePoints())
            out.emplace_back(g.x, g.y);
        return out;
    };
    EXPECT_EQ(points(cloud), expected);
    // SetNormalRect neither remakes nor scales existing points. OnAdjustRect, used further down,
    // does scale them.
    cloud.SetNormalRect(CRect(0, 0, 160, 80));
    EXPECT_EQ(points(cloud), expected) << "glue points are made once";

    CCompCloud empty;
    EXPECT_EQ(empty.GetGluePointNumber(), 0);
    // The rectangle is 40 high but has no width, so one missing dimension is enough to hold the
    // points back.
    empty.SetNormalRect(CRect(10, 10, 10, 50));
    EXPECT_EQ(empty.GetGluePointNumber(), 0) << "no width";

    CCompCloud resized(CRect(0, 0, 80, 40));
    // The new rectangle is 160 by 80 in page units, twice the old one, so the point (80,20) goes
    // to (160,40). The move after it adds 10 / 2 and -4 / 2.
    resized.OnAdjustRect(CRect(0, 0, 320, 160), 2.0);
    EXPECT_EQ(resized.GetOriginalRect(), CRect(0, 0, 160, 80));
    EXPECT_EQ(points(resized)[1], (std::pair<int, int>(160, 40)));
    resized.OnOffset(10, -4, 2.0);
    EXPECT_EQ(points(resized)[1], (std::pair<int, int>(165, 38)));

    CCompCluster noRect;
    // The point is stored divided by the zoom, as (10,10). The resize that follows starts from an
    // empty rectangle, where scaling would divide by a width of zero, so the point stays.
    noRect.AddGluePoint(CPoint(20, 20), "east", 2.0);
    noRect.OnAdjustRect(CRect(0, 0, 100, 100), 1.0);
    EXPECT_EQ(noRect.GetOriginalRect(), CRect(0, 0, 100, 100));
    EXPECT_EQ(points(noRect), (std::vector<std::pair<int, int>>{{10, 10}})) << "an empty rectangle maps nothing";
    EXPECT_EQ(noRect.GetGluePoint("east", 1.0).x, 10);
    // An unknown name is answered with x -1, whereas an index out of range gets the centre.
    // Callers have to tell the two apart.
    EXPECT_EQ(noRect.GetGluePoint("west", 1.0).x, -1);
    EXPECT_EQ(noRect.GetGluePoint(0, 2.0).name, "east");
    EXPECT_EQ(noRect.GetGluePoint(3, 1.0).x, 50) << "the centre";

    CCompCluster glue;
    // A glue point may go without a name; it is still found by position and index.
    glue.AddGluePoint(CPoint(10, 10), nullptr, 1.0);
    // The stored (10,10) appears at (20,20) on screen, 2 pixels from the asked point on both axes,
    // and that position is written back. The missed point is 10 away.
    CPoint asked(22, 18);
    EXPECT_EQ(glue.IsGluePoint(asked, 2.0, 6), 0);
    EXPECT_EQ(asked, CPoint(20, 20));
    CPoint missed(10, 10);
    EXPECT_EQ(glue.IsGluePoint(missed, 2.0, 6), -1);
}

// As with devices, the size does not grow above zoom 1: at zoom 2 the centre (130,120) goes to
// (260,240) and 60 by 40 is laid around it. At zoom 0.05 the plain result (5,5,8,7) comes out one
// pixel larger on all sides.
TEST(CompLinkObjGeometry, ClusterAndSiteKeepTheirSize) {
    const struct {
        double zoom;
        CRect normal;
    } cases[] = {{1.0, {100, 100, 160, 140}}, {2.0, {230, 220, 290, 260}}, {0.5, {50, 50, 80, 70}},
                 {0.05, {4, 4, 9, 8}}};
    for (const auto& c : cases) {
        EXPECT_EQ(CCompCluster(CRect(100, 100, 160, 140)).GetNormalRect(c.zoom), c.normal) << c.zoom;
        EXPECT_EQ(CCompSite(CRect(100, 100, 160, 140)).GetNormalRect(c.zoom), c.normal) << c.zoom;
    }
    CCompCluster cluster(CRect(10, 10, 50, 30));
    EXPECT_TRUE(cluster.IsPointIn(CPoint(10, 10), 1.0));
    EXPECT_FALSE(cluster.IsPointIn(CPoint(9, 20), 1.0)) << "no margin";
    EXPECT_FALSE(cluster.IsPointIn(CPoint(50, 20), 1.0));
    EXPECT_FALSE(cluster.IsAllowAdjustRect());
    EXPECT_FALSE(cluster.IsAllowRotate());

    CCompSite site(CRect(100, 100, 160, 140));
    EXPECT_TRUE(site.IsPointIn(CPoint(98, 120), 1.0)) << "the base margin";
    // At zoom 2 the site is shown as (230,220,290,260). The right side was dragged by 10 pixels
    // and 10 is added to the stored side, undivided, because the size on screen is the stored
    // size.
    site.OnAdjustRect(CRect(230, 220, 300, 260), 2.0);
    EXPECT_EQ(site.GetOriginalRect(), CRect(100, 100, 170, 140)) << "sides move by the screen difference";
    EXPECT_TRUE(site.IsAllowAdjustRect());
    EXPECT_FALSE(site.IsAllowRotate());

    // The sizes do not rise with the level: 1 is the largest and 3 the smallest, so levels must
    // not be compared as if they were sizes.
    const struct {
        int level;
        vexa::ui::CSize size;
    } sizes[] = {{1, {70, 50}}, {0, {60, 40}}, {2, {54, 36}}, {3, {49, 33}}};
    for (const auto& s : sizes)
        EXPECT_EQ(CCompSite::GetSiteSize(s.level), s.size) << s.level;
}

// The sign's area is a square of half size 10 about (136,104), so x runs from 126 up to but not
// including 146, and y starts at 94. It reaches beyond the site, so a hit on the sign need not be
// a hit on the site.
TEST(CompSiteHitTest, NeighbourSign) {
    CCompSite site(CRect(100, 100, 140, 140));
    EXPECT_EQ(site.GetState(), 129);
    EXPECT_TRUE(site.HitTestExtendNeighbor(CPoint(136, 104), 1.0, true));
    EXPECT_TRUE(site.HitTestExtendNeighbor(CPoint(126, 94), 1.0, true));
    EXPECT_FALSE(site.HitTestExtendNeighbor(CPoint(125, 104), 1.0, true));
    EXPECT_FALSE(site.HitTestExtendNeighbor(CPoint(146, 104), 1.0, true));
    // Without bit 128 the sign is found just when the last argument is false, as for devices.
    site.SetState(1);
    EXPECT_FALSE(site.HitTestExtendNeighbor(CPoint(136, 104), 1.0, true));
    EXPECT_TRUE(site.HitTestExtendNeighbor(CPoint(136, 104), 1.0, false));

    CCompSite small(CRect(0, 0, 12, 8));
    // Half size 4 (the smaller half side) about (11, 0); the sign's top is held at 0.
    EXPECT_TRUE(small.HitTestExtendNeighbor(CPoint(7, 0), 1.0, true));
    // 11 + 4 = 15 is the excluded right edge. The next point, at -1, would be inside if the top
    // were not held at 0.
    EXPECT_FALSE(small.HitTestExtendNeighbor(CPoint(15, 2), 1.0, true));
    EXPECT_FALSE(small.HitTestExtendNeighbor(CPoint(10, -1), 1.0, true));
}
