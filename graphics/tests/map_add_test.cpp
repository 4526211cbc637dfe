// Adding components and links: the style each link kind takes, refused duplicates, symbol-sized devices,
// curves, buses, interface blinking and connection lookups.

#include "graphics/comp/comp_bus.h"
#include "graphics/comp/comp_cluster.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/map/component_list.h"
#include "graphics/shape/comp_curve.h"
#include "graphics/symbol/symbol.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <functional>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Builds a fresh page holding two 40 by 40 devices, A and B, and sends links, curves, symbols and
// buses through the page's own add calls. The answer to an add call carries the result: a new
// component, nullptr for a refused duplicate, or the existing object for a repeated BGP link or
// bus. The page keeps what earlier calls added, so the order of calls inside a test decides which
// link counts as the second or as a duplicate. Later tests read the page back by looking up
// interfaces and the far ends of links.
class MapAdd : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
    // Members are initialised in declaration order, so page has to stay declared above a and b,
    // whose initialisers already add to it.
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(200, 0, 240, 40));

    CCompCluster* AddCluster(const std::string& name, CRect rect) {
        auto* cluster = new CCompCluster(rect);
        cluster->SetObjName(name);
        page.AddCreatedComponent(cluster, true, true);
        return cluster;
    }
};

} // namespace

// The expected values depend on row order, since the rows add to one page. "plain" makes the first
// link between A and B and gets type 0; "thin flag" makes the second between the same pair and
// gets type 5.
TEST_F(MapAdd, EachLinkKindTakesItsTypeThicknessColourAndStyle) {
    CCompDevice* lan = mapops::AddDevice(page, "LAN", CRect(0, 200, 40, 240), 1007);
    CCompCluster* c1 = AddCluster("c1", CRect(400, 0, 460, 60));
    CCompCluster* c2 = AddCluster("c2", CRect(400, 200, 460, 260));
    struct Row {
        const char* what;
        // The link is added when the loop calls this, not when the table is built, so a row sees
        // the links of the rows above it.
        std::function<CLinkLine*()> add;
        int type, thick;
        vexa::ui::COLORREF colour;
        int style;
    };
    // Where a call takes a style, the row expects that style back. The BGP, IP SLA and connector
    // calls take none, so their rows hold the style the page picks. The thin look, thickness 1
    // with colour 0xE17D05, comes from the flag in one row and from the 1007 device at one end in
    // two others.
    const Row rows[] = {
        {"plain", [&] { return page.AddLink(a, b, "p1", "p2", false, nullptr, 3, false); }, 0, 2, 0, 3},
        {"thin flag", [&] { return page.AddLink(a, b, "t1", "t2", false, nullptr, 0, true); }, 5, 1, 0xE17D05,
         0},
        {"thin device", [&] { return page.AddLink(a, lan, "x", "y", false, nullptr, 0, false); }, 0, 1,
         0xE17D05, 0},
        {"device or site", [&] { return page.AddLinkDeviceOrSite(b, "B", "q", c1, "c1", "", nullptr, 4); }, 0,
         2, 0, 4},
        {"device and cluster", [&] { return page.AddDeviceAndClusterLink(a, c2, nullptr, 1); }, 0, 2, 0, 1},
        {"connector", [&] { return page.AddLinkLine(lan, c1); }, 0, 1, 0xE17D05, 0},
        {"bgp", [&] { return page.AddBgpLink(b, lan); }, 1, 2, 0xFF00FF, 2},
        {"ip sla", [&] { return page.AddIPLSALink(lan, b); }, 4, 2, 0xFF00FF, 2},
        {"cluster", [&] { return page.AddClusterLink(c1, c2, "", "", 1, nullptr, 3); }, 2, 3, 0xC800C8, 3},
    };
    for (const Row& row : rows) {
        CLinkLine* link = row.add();
        ASSERT_NE(link, nullptr) << row.what;
        EXPECT_EQ(link->GetLinkType(), row.type) << row.what;
        EXPECT_EQ(link->GetLineThick(), row.thick) << row.what;
        EXPECT_EQ(link->GetLineColor(), row.colour) << row.what;
        EXPECT_EQ(link->GetLineStyle(), row.style) << row.what;
        EXPECT_NE(link->GetObjectID(), 0u) << row.what;
    }
}

// Without the directed flag a link is the same whichever end is named first. With it, order
// counts, so B to A is a new link beside A to B. Being the second link of the pair, it gets type 5
// and a curve adjust point away from (0, 0).
TEST_F(MapAdd, PortLinksRefuseDuplicatesAndBendTheSecondLinkOnAPlainPage) {
    CLinkLine* first = page.AddLink(a, b, "pa", "pb", false, nullptr, 0, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDevName(0), "A");
    EXPECT_EQ(first->GetPortName(1), "pb");
    EXPECT_EQ(page.AddLink(a, b, "pa", "pb", false, nullptr, 0, false), nullptr);
    EXPECT_EQ(page.AddLink(b, a, "pb", "pa", false, nullptr, 0, false), nullptr) << "either orientation";
    // The ports differ here, so it is the shared device at both ends that gets the link refused.
    EXPECT_EQ(page.AddLink(a, a, "x", "y", false, nullptr, 0, false), nullptr);

    CLinkLine* reversed = page.AddLink(b, a, "pb", "pa", true, nullptr, 0, false);
    ASSERT_NE(reversed, nullptr) << "the directed flag tells b to a apart";
    EXPECT_EQ(reversed->GetLinkType(), 5);
    EXPECT_NE(reversed->GetCurveAdjustPoint(), CPoint(0, 0));

    CNetMap l2;
    l2.SetNetMapType(2);
    CCompDevice* x = mapops::AddDevice(l2, "X", CRect(0, 0, 40, 40));
    CCompDevice* y = mapops::AddDevice(l2, "Y", CRect(100, 0, 140, 40));
    // This link has to exist first: the bend concerns a second link between the same two devices.
    l2.AddLink(x, y, "1", "1", false, nullptr, 0, false);
    CLinkLine* second = l2.AddLink(x, y, "2", "2", false, nullptr, 0, false);
    EXPECT_EQ(second->GetLinkType(), 0) << "only a plain page bends";
    EXPECT_EQ(second->GetLineThick(), 1);
}

TEST_F(MapAdd, LinksBetweenDevicesAndSitesCompareTheGivenNames) {
    ASSERT_NE(page.AddLinkDeviceOrSite(a, nullptr, nullptr, b, nullptr, nullptr, nullptr, 0), nullptr);
    EXPECT_EQ(page.AddLinkDeviceOrSite(a, nullptr, nullptr, b, nullptr, nullptr, nullptr, 0), nullptr);
    // The first link was made with null names, and empty strings match it, so null and "" count as
    // the same here.
    EXPECT_EQ(page.AddLinkDeviceOrSite(b, "", "", a, "", "", nullptr, 0), nullptr) << "swapped ends";
    // Naming both ends makes this a different link from the unnamed one, so it is accepted, and as
    // the second of the pair it gets type 5.
    CLinkLine* other = page.AddLinkDeviceOrSite(a, "A", "e1", b, "B", "e2", nullptr, 0);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->GetLinkType(), 5);
    EXPECT_EQ(page.AddLinkDeviceOrSite(b, "B", "e2", a, "A", "e1", nullptr, 0), nullptr) << "swapped ends";
    // The names that are given, "A" and "e2", agree with the link above. The null port and null
    // device do not set the call apart from it, so it is refused.
    EXPECT_EQ(page.AddLinkDeviceOrSite(a, "A", nullptr, b, nullptr, "e2", nullptr, 0), nullptr);
    EXPECT_NE(page.AddLinkDeviceOrSite(a, "A", "E1", b, "B", "e2", nullptr, 0), nullptr) << "names keep case";
}

// The three kinds answer a repeat differently. BGP hands back the existing link for either
// orientation, IP SLA refuses the same orientation but accepts the reverse, and cluster links also
// take the direction value into account.
TEST_F(MapAdd, BgpPeeringsAndClusterLinksFollowTheirDuplicateRules) {
    CLinkLine* bgp = page.AddBgpLink(a, b);
    // The flag is cleared after the first link, so the later check shows that finding an existing
    // peering leaves the page unmodified.
    page.SetModified(false);
    const size_t count = page.GetComponentList().size();
    EXPECT_EQ(page.AddBgpLink(b, a), bgp);
    EXPECT_EQ(page.GetComponentList().size(), count);
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(page.AddIPLSALink(a, b)->GetLinkType(), 4);
    EXPECT_EQ(page.AddIPLSALink(a, b), nullptr);
    EXPECT_NE(page.AddIPLSALink(b, a), nullptr) << "direction counts";

    CCompCluster* c1 = AddCluster("c1", CRect(0, 300, 60, 360));
    CCompCluster* c2 = AddCluster("c2", CRect(300, 300, 360, 360));
    CLinkLine* forward = page.AddClusterLink(c1, c2, "", "", 1, nullptr, 0);
    ASSERT_NE(forward, nullptr);
    EXPECT_EQ(forward->GetDirection(), 1);
    EXPECT_EQ(page.AddClusterLink(c1, c2, "", "", 1, nullptr, 0), nullptr);
    CLinkLine* counter = page.AddClusterLink(c1, c2, "", "", 0, nullptr, 0);
    ASSERT_NE(counter, nullptr);
    // By now the pair has a link with direction 1 and one with direction 0, so the swapped ends
    // find the connection already taken.
    EXPECT_EQ(page.AddClusterLink(c2, c1, "", "", 1, nullptr, 0), nullptr);
}

// The longer side of the symbol becomes 40 and the other side keeps the proportion: 60 by 30 gives
// 40 by 30 * 40 / 60 = 20. The drawn rectangle supplies the centre, not the size.
TEST_F(MapAdd, SymbolsSizeTheDrawnRectangleAboutItsCentre) {
    CSymbol wide(9999);
    wide.SetOriginWidth(60);
    wide.SetOriginHeight(30);
    // The corners are given bottom right first, as a drag up and to the left would leave them. The
    // centre is still (105, 105).
    CCompDevice* device = page.AddDeviceComponent(CRect(110, 110, 100, 100), &wide);
    ASSERT_NE(device, nullptr);
    const CRect r = device->GetNormalRect(1.0, false);
    EXPECT_EQ(r.Width(), 40);
    EXPECT_EQ(r.Height(), 20);
    EXPECT_EQ(r.CenterPoint(), CPoint(105, 105));
    // The device holds the very symbol it was given, not a copy, so the symbol must live as long
    // as the device uses it.
    EXPECT_EQ(device->GetSymbol(), &wide);
    EXPECT_EQ(page.GetComponentList().back(), device);

    CSymbol tall(9999);
    tall.SetOriginWidth(20);
    tall.SetOriginHeight(40);
    const CRect t = page.AddProbeComponent(CRect(0, 0, 10, 10), &tall)->GetNormalRect(1.0, false);
    EXPECT_EQ(t.Height(), 40);
    EXPECT_EQ(t.Width(), 20);
}

// The limit is strict: a last point 14 away from the first is dropped, one 15 away stays. An open
// curve keeps its last point even at 14.
TEST_F(MapAdd, AClosedCurveDropsALastPointNearerThan15ToItsFirst) {
    struct Row {
        int lastX;
        bool closed;
        size_t points;
    } rows[] = {{14, true, 2}, {15, true, 3}, {14, false, 3}};
    for (const Row& row : rows) {
        std::vector<CPoint> points{{0, 0}, {50, 50}, {row.lastX, 0}};
        CCompCurve* curve = page.AddCompCurve(points, row.closed);
        EXPECT_EQ(curve->GetPointArray().size(), row.points) << row.lastX << " " << row.closed;
        EXPECT_EQ(points.size(), 3u) << "the caller's points stay";
        EXPECT_EQ(curve->IsFill() != 0, row.closed);
        EXPECT_EQ(curve->GetLineColor(), 0xC80000u);
    }
    EXPECT_EQ(GetDistanceOfTwoPt(CPoint(0, 0), CPoint(3, 4)), 5);
    EXPECT_EQ(GetDistanceOfTwoPt(CPoint(0, 0), CPoint(1, 1)), 1);
}

TEST_F(MapAdd, ABusHangsOffItsHostTowardsThePortSide) {
    bool created = false;
    CCompBus* bus = page.AddBusLink(a, 2, created);
    ASSERT_NE(bus, nullptr);
    EXPECT_TRUE(created);
    EXPECT_EQ(bus->GetParentComp(), a);
    EXPECT_EQ(bus->GetParentCompID(), static_cast<int>(a->GetObjectID()));
    // A host has one bus. Asking again with another side returns the first bus, and created tells
    // the caller which case it was.
    EXPECT_EQ(page.AddBusLink(a, 3, created), bus);
    EXPECT_FALSE(created);
}

TEST_F(MapAdd, BlinkingMatchesTheFirstEndIgnoringCaseAndTheSecondExactly) {
    CLinkLine* link = page.AddLink(a, b, "Eth0", "Eth1", false, nullptr, 0, false);
    EXPECT_EQ(page.HiliteInterface("a", "ETH0"), 1);
    EXPECT_EQ(page.GetBlinkList().front(), link);
    EXPECT_EQ(page.HiliteInterface("B", "Eth1"), 1);
    EXPECT_EQ(page.HiliteInterface("b", "eth1"), 0);
    // A lookup that finds nothing also empties the list that the previous call filled.
    EXPECT_TRUE(page.GetBlinkList().empty());
}

TEST_F(MapAdd, ConnectionsNameTheOtherEnd) {
    page.AddLink(a, b, "a1", "b1", false, nullptr, 0, false);
    CCompDevice* c = mapops::AddDevice(page, "C", CRect(0, 200, 40, 240));
    CLinkLine* gone = page.AddLink(a, c, "a2", "", false, nullptr, 0, false);
    std::string device, port;
    EXPECT_TRUE(page.GetConnectIf(a, static_cast<int>(b->GetObjectID()), device, port));
    EXPECT_EQ(device, "B");
    EXPECT_EQ(port, "b1");
    EXPECT_TRUE(page.GetConnectIf(b, static_cast<int>(a->GetObjectID()), device, port));
    EXPECT_EQ(port, "a1");
    EXPECT_FALSE(page.GetConnectIf(b, static_cast<int>(c->GetObjectID()), device, port));
    // Both strings still held the answer of the call before, so this shows that a failed lookup
    // clears them.
    EXPECT_TRUE(device.empty() && port.empty());

    // This link is left out on two counts: it is marked deleted, and its port at C is empty.
    gone->SetDeleted(1);
    // The stale entry shows that the list is replaced and not appended to.
    std::vector<std::pair<std::string, std::string>> ifs{{"stale", "x"}};
    EXPECT_EQ(page.GetConnectIfs(a, ifs), 1) << "deleted links and empty ports are left out";
    EXPECT_EQ(ifs.front(), std::make_pair(std::string("B"), std::string("b1")));
}
