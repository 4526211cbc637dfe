// Rebuilding stored paths from path links: layer-3 sub paths, layer-2 walks through switch ports, the WAN
// cloud bypass, and the view's attaching of rebuilt paths to their links.

#include "graphics/module/graphics_module.h"
#include "mapviewer/center/gui_map_viewer_init.h"
#include "mapviewer/tests/tracer_test_support.h"
#include "mapviewer/tracer/path_rebuilder.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <functional>
#include <memory>
#include <sstream>

using namespace tracer_test;

namespace {

// A hop as one line: "cur>next out=.. in=.. ip=..".
std::string HopText(const RoutingHop& h) {
    std::ostringstream s;
    s << h.curDevice << ">" << h.nextDevice << " out=" << h.outIntf << " in=" << h.inIntf
      << " ip=" << h.nextHopIp.textForm();
    return s.str();
}

// Keeps the order of the list, so a comparison also checks the order along the path.
std::vector<std::string> Texts(const RoutingHopList& hops) {
    std::vector<std::string> out;
    for (const RoutingHop& h : hops)
        out.push_back(HopText(h));
    return out;
}

std::vector<std::string> StoredHops(const RoutingPath& path) {
    std::vector<std::string> out;
    for (const auto& [device, hop] : path.hops)
        out.push_back(HopText(hop));
    return out;
}

class TracerRebuildTest : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
    // A fresh page for each test, since the framework builds a new fixture every time.
    CNetMap map;
};

// One row of the table: build runs inside the loop on that row's own page, and the three expected
// values are compared with the path rebuilt from the link it returns.
struct RebuildCase {
    const char* name;
    // Builds the page and answers its path link.
    std::function<CPathLinkBezier*(CNetMap&)> build;
    std::string startDevice;
    std::vector<std::string> hops;   // the path's hop collection, by device
    std::vector<std::string> l2Hops; // the layer-2 list, in path order
};

TEST_F(TracerRebuildTest, PathsFromLinks) {
    const RebuildCase cases[] = {
        {"sub paths A-B-C then C-D",
         [](CNetMap& m) {
             auto* a = AddDevice(m, 1000, "A");
             auto* b = AddDevice(m, 1000, "B");
             auto* c = AddDevice(m, 1000, "C");
             auto* d = AddDevice(m, 1000, "D");
             AddLine(m, a, b, "a0", "b0", "10.0.0.1", "10.0.0.2");
             AddLine(m, c, b, "c0", "b1", "10.0.1.3", "10.0.1.2"); // drawn from C: B's end is end 1
             AddLine(m, c, d, "c1", "d0", "10.0.2.3", "10.0.2.4");
             // The two sub paths share C, index 2, and must join into three hops. D, where the
             // path ends, gets no hop in a layer-3 path, and the layer-2 list stays empty.
             return AddPathLink(m, {a, b, c, d}, PATH_TYPE_SHORTEST, {{0, 1, 2}, {2, 3}});
         },
         "A",
         {"A>B out=a0 in= ip=10.0.0.2", "B>C out=b1 in= ip=10.0.1.3", "C>D out=c1 in= ip=10.0.2.4"},
         {}},
        {"an address-named device without a line",
         [](CNetMap& m) {
             auto* a = AddDevice(m, 1000, "A");
             auto* host = AddDevice(m, 1004, "10.1.1.9");
             auto* b = AddDevice(m, 1000, "B");
             return AddPathLink(m, {a, host, b}, PATH_TYPE_SHORTEST, {{0, 1, 2}});
         },
         "A",
         {"10.1.1.9>B out= in= ip=0.0.0.0", "A>10.1.1.9 out= in= ip=10.1.1.9"},
         {}},
        {"host, two ports of one switch, router",
         [](CNetMap& m) {
             auto* host = AddDevice(m, 1004, "H");
             auto* sw = AddDevice(m, 1022, "S");
             auto* p1 = AddPort(m, sw, "Gi0/1");
             auto* p2 = AddPort(m, sw, "Gi0/2");
             auto* router = AddDevice(m, 1000, "R");
             AddLine(m, host, p1, "eth0", "Gi0/1", "10.0.0.5", "");
             AddLine(m, router, p2, "Fa0", "Gi0/2", "10.0.0.1", "");
             return AddPathLink(m, {host, p1, p2, router}, PATH_TYPE_L2);
         },
         "H",
         {"H>S out=eth0 in= ip=0.0.0.0", "R> out= in= ip=0.0.0.0", "S>R out=Gi0/2 in=Gi0/1 ip=10.0.0.1"},
         {"H>S out=eth0 in= ip=0.0.0.0", "S>R out=Gi0/2 in=Gi0/1 ip=10.0.0.1", "R> out= in= ip=0.0.0.0"}},
        {"ports of one switch without lines take their own names",
         [](CNetMap& m) {
             auto* host = AddDevice(m, 1004, "H");
             auto* sw = AddDevice(m, 1022, "S");
             auto* p1 = AddPort(m, sw, "Gi0/1");
             auto* p2 = AddPort(m, sw, "Gi0/2");
             // The list holds two hops for S, the second a closing one with the literal text NULL
             // as its port. The collection by device has room for one, and the hop with Gi0/1 is
             // the one expected there.
             return AddPathLink(m, {host, p1, p2}, PATH_TYPE_L2);
         },
         "H",
         {"H>S out= in= ip=0.0.0.0", "S> out= in=Gi0/1 ip=0.0.0.0"},
         {"H>S out= in= ip=0.0.0.0", "S> out= in=Gi0/1 ip=0.0.0.0", "S> out= in=NULL ip=0.0.0.0"}},
        {"a WAN cloud is bypassed in the layer-2 list only",
         [](CNetMap& m) {
             auto* a = AddDevice(m, 1000, "A");
             auto* wan = AddDevice(m, 1008, "W");
             auto* b = AddDevice(m, 1000, "B");
             AddLine(m, a, wan, "s0", "", "", "172.16.0.2");
             AddLine(m, wan, b, "", "s1", "", "10.9.9.9");
             return AddPathLink(m, {a, wan, b}, PATH_TYPE_L2);
         },
         "A",
         {"A>W out=s0 in= ip=172.16.0.2", "B> out= in= ip=0.0.0.0", "W>B out= in= ip=10.9.9.9"},
         {"A>B out=s0 in= ip=10.9.9.9", "B> out= in= ip=0.0.0.0"}},
    };
    for (const RebuildCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Device names repeat between the rows, so each gets its own page and cannot pick up lines
        // from the row before.
        CNetMap page;
        CPathLinkBezier* link = c.build(page);
        link->SetResultGuid(OVGuid2(4711));
        link->SetSource("10.0.0.5");
        link->SetDestination("10.0.9.9");
        // Status 2 must give an incomplete path; OnlyPathLinksGivePaths checks that status 1 gives
        // a complete one.
        link->SetPathStatus(2);
        // The link stores only component ids, so the page's finder is needed to resolve them. The
        // result is not attached to the link and belongs to the caller.
        std::unique_ptr<RoutingPath> path(PathRebuilder::BuildPathFromLink(page.GetMapCompFinder(), link));
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->id, OVGuid2(4711));
        EXPECT_EQ(path->getSrcIp(), "10.0.0.5");
        EXPECT_EQ(path->getDestIp(), "10.0.9.9");
        EXPECT_EQ(path->type, link->GetPathType());
        EXPECT_FALSE(path->isPathComplete);
        EXPECT_EQ(path->startDevice, c.startDevice);
        EXPECT_EQ(StoredHops(*path), c.hops);
        EXPECT_EQ(Texts(path->l2Hops), c.l2Hops);
    }
}

TEST_F(TracerRebuildTest, OnlyPathLinksGivePaths) {
    auto* a = AddDevice(map, 1000, "A");
    auto* b = AddDevice(map, 1000, "B");
    // The object is of the same class as a good link and differs only in its type value, which
    // alone must make the rebuild answer null.
    CPathLinkBezier* plain =
        AddPathLink(map, {a, b}, PATH_TYPE_SHORTEST, {{0, 1}}, CPathLinkBezier::kOldType);
    EXPECT_EQ(PathRebuilder::BuildPathFromLink(map.GetMapCompFinder(), plain), nullptr);
    EXPECT_EQ(PathRebuilder::BuildPathFromLink(map.GetMapCompFinder(), nullptr), nullptr);

    CPathLinkBezier* complete = AddPathLink(map, {a, b}, PATH_TYPE_SHORTEST, {{0, 1}});
    complete->SetPathStatus(1);
    std::unique_ptr<RoutingPath> path(PathRebuilder::BuildPathFromLink(map.GetMapCompFinder(), complete));
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(path->isPathComplete);
}

// Both devices are created with type 1000, yet only the one with a catalogued symbol answers 1000.
// The other falls back to 1021, so the component's own type is not what counts.
TEST_F(TracerRebuildTest, HopTypesComeFromSymbols) {
    Catalog catalog;
    auto* router = AddDevice(map, 1000, "R", {}, catalog.Symbol(kRouterSymbol));
    auto* plain = AddDevice(map, 1000, "P");
    EXPECT_EQ(PathRebuilder::HopDeviceType(router), 1000);
    EXPECT_EQ(PathRebuilder::HopDeviceType(plain), 1021) << "no symbol";
}

// Counts the releases of data a test attached itself.
int g_released = 0;
void CountRelease(const void*) {
    ++g_released;
}

// The page is held by pointer so that the test can destroy it early and watch what the links
// release.
TEST_F(TracerRebuildTest, ViewAttachesEachPathOnce) {
    auto page = std::make_unique<CNetMap>();
    auto* a = AddDevice(*page, 1000, "A");
    auto* b = AddDevice(*page, 1000, "B");
    CPathLinkBezier* first = AddPathLink(*page, {a, b}, PATH_TYPE_SHORTEST, {{0, 1}});
    // Runs from B to A, so its start device tells its path from the first link's.
    CPathLinkBezier* second = AddPathLink(*page, {b, a}, PATH_TYPE_SHORTEST, {{0, 1}});
    CPathLinkBezier* owned = AddPathLink(*page, {a, b}, PATH_TYPE_SHORTEST, {{0, 1}});
    int mine = 0;
    // Data that is already attached must survive the rebuild of the whole page. It is a local
    // variable, so the release callback counts and frees nothing.
    owned->SetExtraData(&mine, &CountRelease);

    CTopologyBaseView view;
    view.SetNetMap(page.get());
    view.GenPathFromBezierForView(first);
    void* built = first->GetExtraData();
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(static_cast<RoutingPath*>(built)->startDevice, "A");
    EXPECT_EQ(second->GetExtraData(), nullptr) << "only the link asked for";

    view.GenPathFromBezierForView(first);
    EXPECT_EQ(first->GetExtraData(), built) << "a link with a path is not rebuilt";
    // Null stands for all path links of the page; the first keeps the path it already has.
    view.GenPathFromBezierForView(nullptr);
    EXPECT_EQ(first->GetExtraData(), built);
    ASSERT_NE(second->GetExtraData(), nullptr) << "every path link of the page";
    EXPECT_EQ(static_cast<RoutingPath*>(second->GetExtraData())->startDevice, "B");
    EXPECT_EQ(owned->GetExtraData(), &mine);

    // Builds a new path even though the link has one, and leaves the attached one alone.
    std::unique_ptr<RoutingPath> loose(view.GenPathFromBezier(first));
    ASSERT_NE(loose, nullptr);
    EXPECT_NE(loose.get(), built) << "the caller's own path";

    g_released = 0;
    page.reset(); // the links release what they hold; the sanitizer sees a double delete
    EXPECT_EQ(g_released, 1);
}

} // namespace
