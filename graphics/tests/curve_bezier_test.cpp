// The bezier link: the curve it builds (bow, loop, repeated points, truncation), its hit tests, bounds,
// handles and ends under a point, its records in both forms, and the ownership of its extra data.
#include "graphics/link/link_bezier.h"
#include "graphics/map/page_version.h"
#include "graphics/storage/map_version.h"
#include "graphics/storage/rw_file_ex.h"
#include "networkmodel/path/routing_path.h"
#include "platform/markup/markup.h"

#include "graphics/tests/comp_test_support.h"
#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::PointF;

namespace {

using comptest::LineText;
using comptest::TextFile;
using link_test::kHead;
using link_test::kLinkBlock;

// The protected curve builder made reachable.
class Curve : public CLinkBezier {
public:
    Curve() : CLinkBezier(63) {}
    using CLinkBezier::FigureGraphicsPath;
    // The points the spline passes through: the start and the end of every cubic.
    std::vector<PointF> Through(double zoom) {
        // The path holds 3n + 1 points for n cubics: the start, then two control points and an end
        // for each. Taking indices 0, 3, 6 skips the controls, so a single bow of two cubics gives
        // three points out of seven. An empty path gives an empty list, which is what the row with
        // one distinct point expects.
        vexa::ui::GraphicsPath path;
        FigureGraphicsPath(path, zoom);
        std::vector<PointF> out;
        for (size_t i = 0; i < path.Points().size(); i += 3)
            out.push_back(path.Points()[i]);
        return out;
    }
};

class CurveBezier : public ::testing::Test {
protected:
    // The map version is global state that Load depends on. Resetting it here also covers a test
    // that stops at a failed ASSERT, so the next test doesn't read its records under an old
    // version.
    void TearDown() override { SetCurrentMapVersion(gNewPageMapVersion); }
};

TEST_F(CurveBezier, CurveThroughItsPointsWithBowLoopAndRepeats) {
    // Points are in page units, the expected ones in zoomed pixels. The bow point is the middle of
    // the segment moved by camber times zoom along the direction (-dy, dx). For (0,0) to (100,0)
    // at camber 30 that is (50,0) plus (0,30). Going back from (100,0) to (0,0) flips the side and
    // gives (50,-30), which is why A-B-A opens into an oval instead of retracing itself.
    const struct {
        const char* name;
        std::vector<CPoint> points;
        int camber;
        double zoom;
        std::vector<PointF> through;
    } cases[] = {
        {"straight", {{0, 0}, {100, 0}}, 0, 1.0, {{0, 0}, {100, 0}}},
        {"bow at camber 30", {{0, 0}, {100, 0}}, 30, 1.0, {{0, 0}, {50, 30}, {100, 0}}},
        {"bow scales with the zoom", {{0, 0}, {100, 0}}, 30, 2.0, {{0, 0}, {100, 60}, {200, 0}}},
        {"bow of an upward segment", {{0, 0}, {0, 100}}, 30, 1.0, {{0, 0}, {-30, 50}, {0, 100}}},
        {"bow of a leftward segment", {{100, 0}, {0, 0}}, 30, 1.0, {{100, 0}, {50, -30}, {0, 0}}},
        {"A-B-A is an oval", {{0, 0}, {100, 0}, {0, 0}}, 30, 1.0, {{0, 0}, {50, 30}, {100, 0}, {50, -30}, {0, 0}}},
        {"A-B-A without camber", {{0, 0}, {100, 0}, {0, 0}}, 0, 1.0, {{0, 0}, {50, 0}, {100, 0}, {50, 0}, {0, 0}}},
        {"three points do not bow", {{0, 0}, {100, 0}, {200, 50}}, 30, 1.0, {{0, 0}, {100, 0}, {200, 50}}},
        {"repeats count once", {{0, 0}, {0, 0}, {100, 0}, {100, 0}}, 0, 1.0, {{0, 0}, {100, 0}}},
        {"one distinct point", {{5, 5}, {5, 5}}, 30, 1.0, {}},
        // Active points, midpoint and bow truncate: (3, 3) at 0.5 is (1, 1), the middle of 0..1 is 0, and
        // the bow off a point onto itself is (1.5, 0).
        {"truncated", {{0, 0}, {3, 3}}, 3, 0.5, {{0, 0}, {1, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        Curve curve;
        curve.SetCamber(c.camber);
        curve.SetPointArray(c.points);
        const std::vector<PointF> got = curve.Through(c.zoom);
        // This has to stop the test, because the loop below indexes both lists by the length of
        // got.
        ASSERT_EQ(got.size(), c.through.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_FLOAT_EQ(got[i].X, c.through[i].X) << c.name << " " << i;
            EXPECT_FLOAT_EQ(got[i].Y, c.through[i].Y) << c.name << " " << i;
        }
    }
}

TEST_F(CurveBezier, PointsWithinFivePixelsOfTheOutlineHit) {
    Curve curve;
    curve.SetLineThick(5);
    curve.SetPointArray({{0, 0}, {200, 0}});
    // A 5-wide pen covers 2.5 either side; the probes reach 5 further along each axis.
    const struct {
        CPoint point;
        bool hit;
    } cases[] = {
        {{100, 0}, true}, {{100, 7}, true}, {{100, -7}, true}, {{100, 8}, false}, {{100, -8}, false},
    };
    // The reach is 2.5 for half the pen plus 5 for the probe, 7.5 in all, so 7 hits and 8 misses
    // on both sides of the line.
    for (const auto& c : cases)
        EXPECT_EQ(curve.IsPointIn(c.point, 1.0), c.hit) << c.point.y;
    // At zoom 2 the pen doubles: 5 either side, reach 10.
    EXPECT_TRUE(curve.IsPointIn(CPoint(200, 9), 2.0));
    EXPECT_FALSE(curve.IsPointIn(CPoint(200, 11), 2.0));
    // The point (100, 0) was a hit in the table above, so the miss can only come from the deleted
    // flag.
    curve.SetDeleted(1);
    EXPECT_FALSE(curve.IsPointIn(CPoint(100, 0), 1.0));
}

TEST_F(CurveBezier, BoundsHandlesAndEdits) {
    Curve curve;
    curve.SetPointArray({{10, 20}, {110, 20}});
    // The bounds go 4 beyond the points on each side: 10 - 4 = 6 and 110 + 4 = 114 across, 20 - 4
    // = 16 and 20 + 4 = 24 down.
    EXPECT_EQ(curve.GetOriginalRect(), CRect(6, 16, 114, 24));
    EXPECT_EQ(curve.GetLinkIDs(), (std::vector<uint32_t>{0, 0}));
    EXPECT_EQ(curve.GetLinkVertexes(), (std::vector<int32_t>{-1, -1}));

    int code = 0;
    // Handles are the squares x - 4 .. x + 4, right and bottom edges left out, at the zoomed points.
    EXPECT_EQ(curve.GetHitInfo(CPoint(16, 36), 2.0, code), 2);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(curve.GetHitVertex(), 0);
    // Cleared because a hit left -3 here. The check after the miss then holds whether GetHitInfo
    // leaves the code alone or sets it to 0.
    code = 0;
    EXPECT_EQ(curve.GetHitInfo(CPoint(24, 40), 2.0, code), 0);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(curve.GetHitVertex(), -1);
    EXPECT_EQ(curve.GetHitInfo(CPoint(223, 43), 2.0, code), 2);
    EXPECT_EQ(curve.GetHitVertex(), 1);

    // Dragging the hit vertex at zoom 2 puts it at the truncated page point.
    curve.OnAdjustVertex(CPoint(301, 81), 2.0);
    // The vertex moved is number 1, the one found by the last GetHitInfo call. (301, 81) divided
    // by 2 is (150.5, 40.5), which truncates to (150, 40).
    EXPECT_EQ(curve.GetPointArray()[1], CPoint(150, 40));
    curve.SetGluePoint(0, CPoint(-5, 9), 2.0);
    // Truncation goes toward zero: -5 / 2 = -2.5 becomes -2, where rounding down would give -3.
    EXPECT_EQ(curve.GetPointArray()[0], CPoint(-2, 4));
    // Index 2 is one past the last of the two points. The call must not add a point.
    curve.SetGluePoint(2, CPoint(0, 0), 1.0);
    EXPECT_EQ(curve.GetPointCount(), 2);

    const CRect before = curve.GetOriginalRect();
    // The offset is turned into page units and truncated once: 7 / 2 gives 3 and -5 / 2 gives -2.
    // Points and bounds both move by (3, -2), so they stay in step.
    curve.OnOffset(7, -5, 2.0);
    EXPECT_EQ(curve.GetPointArray()[0], CPoint(1, 2));
    EXPECT_EQ(curve.GetPointArray()[1], CPoint(153, 38));
    CRect moved = before;
    moved.OffsetRect(3, -2);
    EXPECT_EQ(curve.GetOriginalRect(), moved);
}

TEST_F(CurveBezier, EndsOfTheSectionUnderAPoint) {
    Curve curve;
    curve.SetPointArray({{0, 0}, {100, 0}, {200, 0}});
    curve.SetLinkIDs({11, 22, 33});
    EXPECT_EQ(curve.GetEndPoints(CPoint(50, 2), 1.0), (std::pair<unsigned, unsigned>(11, 22)));
    EXPECT_EQ(curve.GetEndPoints(CPoint(150, -1), 1.0), (std::pair<unsigned, unsigned>(22, 33)));
    // At zoom 2 the points lie at 0, 200 and 400, so x = 300 falls in the second section. Without
    // the zoom it would be beyond the end of the link.
    EXPECT_EQ(curve.GetEndPoints(CPoint(300, 0), 2.0), (std::pair<unsigned, unsigned>(22, 33)));
    // A point 40 away from the line is on no section, and the answer is a pair of zeros.
    EXPECT_EQ(curve.GetEndPoints(CPoint(50, 40), 1.0), (std::pair<unsigned, unsigned>(0, 0)));
}

TEST_F(CurveBezier, LineTextRoundTripWithHops) {
    Curve curve;
    curve.SetTension(0.5f);
    curve.SetCamber(12);
    curve.SetPointArray({{1, 2}, {30, -40}});
    // The second id is the largest 32-bit unsigned value. It would come back wrong if the record
    // were written or read as signed.
    curve.SetLinkIDs({7, 4294967295u});
    curve.GetLinkVertexes() = {3, -1};
    // The curve takes the path over through SetExtraData with a null deleter, so the test must not
    // delete it.
    auto* path = new RoutingPath(OVGuid2(0));
    RoutingHop hop("r1", 1004);
    hop.nextDevice = "r2";
    hop.inIntf = "e0";
    hop.outIntf = "e1";
    path->addHop(hop);
    curve.SetExtraData(path, nullptr);
    const std::string text = LineText(curve);
    // Ids and vertexes are written as pairs, 7 with 3 and 4294967295 with -1. Then comes the
    // number of hops and one row per hop: device, next device, type, next hop type, in and out
    // interface. The 1036 is the next hop type, which this test doesn't set.
    EXPECT_NE(text.find("0.5 12\n1 2 30 -40 \n7 3 4294967295 -1 \n1\nr1 r2 1004 1036 e0 e1 \n[END]\n"),
              std::string::npos)
        << text;

    TextFile file(text);
    Curve back;
    ASSERT_TRUE(back.Load(file.file));
    EXPECT_FLOAT_EQ(back.GetTension(), 0.5f);
    EXPECT_EQ(back.GetCamber(), 12);
    EXPECT_EQ(back.GetPointArray(), curve.GetPointArray());
    EXPECT_EQ(back.GetLinkIDs(), curve.GetLinkIDs());
    EXPECT_EQ(back.GetLinkVertexes(), curve.GetLinkVertexes());
    EXPECT_EQ(back.GetOriginalRect(), curve.GetOriginalRect());
    auto* read = static_cast<RoutingPath*>(back.GetExtraData());
    ASSERT_NE(read, nullptr);
    const RoutingHopList hops = read->getHopList();
    ASSERT_EQ(hops.size(), 1u);
    EXPECT_EQ(hops.front().curDevice, "r1");
    EXPECT_EQ(hops.front().nextDevice, "r2");
    EXPECT_EQ(hops.front().type, 1004);
    EXPECT_EQ(hops.front().inIntf, "e0");
    EXPECT_EQ(hops.front().outIntf, "e1");
}

TEST_F(CurveBezier, LineTextVersionsShortRecordsAndEmptyLists) {
    // The last two columns are the expected counts. A curve starts with two ids but no points,
    // hence 0 and 2 in the rows that end before the point list. Once points are read, the ids
    // follow their number: a single pair is padded to 3 for three points, and two pairs are cut to
    // 1 for one point.
    const struct {
        const char* name;
        int version;
        std::string block;
        bool ok;
        float tension;
        int camber;
        size_t points, ids;
    } cases[] = {
        {"version 8 reads no camber", 8, "0.3 9\n1 1 5 5\n0 -1 0 -1\n[END]\n", true, 0.3f, 0, 2, 2},
        {"version 9 reads the camber", 9, "0.3 9\n1 1 5 5\n0 -1 0 -1\n[END]\n", true, 0.3f, 9, 2, 2},
        {"empty lists", 14, "0.8 0\n!\n!\n[END]\n", true, 0.8f, 0, 0, 0},
        {"ids padded to the points", 14, "0.8 0\n1 1 5 5 9 9\n4 1\n[END]\n", true, 0.8f, 0, 3, 3},
        {"ids cut to the points", 14, "0.8 0\n1 1\n4 1 5 1\n[END]\n", true, 0.8f, 0, 1, 1},
        {"early end keeps defaults", 14, "0.4 2\n[END]\n", true, 0.4f, 2, 0, 2},
        {"tension must parse", 14, "x\n[END]\n", false, 0.8f, 0, 0, 2},
        {"camber must parse from version 9", 14, "0.4\n[END]\n", false, 0.4f, 0, 0, 2},
        {"end of file fails", 14, "0.4 2\n1 1 2 2\n", false, 0.4f, 2, 2, 2},
    };
    for (const auto& c : cases) {
        // Must come before Load, which decides by the version whether the number after the tension
        // is read as the camber.
        SetCurrentMapVersion(c.version);
        TextFile file(kHead + kLinkBlock + c.block);
        Curve curve;
        // A failed Load doesn't roll back. Values read before the failure stay in the curve, such
        // as tension 0.4 when the camber is missing, so the checks below run for failing rows too.
        EXPECT_EQ(curve.Load(file.file), c.ok) << c.name;
        EXPECT_FLOAT_EQ(curve.GetTension(), c.tension) << c.name;
        EXPECT_EQ(curve.GetCamber(), c.camber) << c.name;
        EXPECT_EQ(curve.GetPointArray().size(), c.points) << c.name;
        EXPECT_EQ(curve.GetLinkIDs().size(), c.ids) << c.name;
        EXPECT_EQ(curve.GetLinkVertexes().size(), c.ids) << c.name;
    }
    SetCurrentMapVersion(gNewPageMapVersion);
    // Written back, empty lists are a lone "!" each.
    Curve empty;
    empty.SetPointArray({});
    EXPECT_NE(LineText(empty).find("0.8 0\n!\n!\n[END]\n"), std::string::npos);
    // Base blocks with fewer than two ids still write both ends.
    Curve single;
    single.SetPointArray({{4, 4}});
    // In this base row both ids come first and then both vertexes, unlike the id and vertex pairs
    // of the bezier's own row.
    EXPECT_NE(LineText(single).find("\n0 0 -1 -1\n"), std::string::npos);
}

// Hops with empty fields, and the end hop the list closes with, read back field by field.
TEST_F(CurveBezier, LineTextHopsWithEmptyFieldsKeepTheirFields) {
    const struct {
        const char* name;
        const char* in;
        const char* out;
    } cases[] = {
        {"no in interface", "", "e1"},
        {"no out interface", "e0", ""},
        {"no interfaces", "", ""},
    };
    // An empty interface must still take up its place in the row. If it were written as nothing
    // and the row split at blanks, a hop with only the out interface e1 would read back with e1 as
    // its in interface.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Curve curve;
        curve.SetPointArray({{1, 2}, {30, -40}});
        auto* path = new RoutingPath(OVGuid2(0));
        path->startDevice = "r1";
        RoutingHop hop("r1", 1004);
        hop.nextDevice = "r2";
        hop.nextHopType = 1000;
        hop.inIntf = c.in;
        hop.outIntf = c.out;
        path->addHop(hop);
        curve.SetExtraData(path, nullptr);

        TextFile file(LineText(curve));
        Curve back;
        ASSERT_TRUE(back.Load(file.file));
        auto* read = static_cast<RoutingPath*>(back.GetExtraData());
        ASSERT_NE(read, nullptr);
        const RoutingHop* first = read->getRoutingHop("r1");
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->nextDevice, "r2");
        EXPECT_EQ(first->type, 1004);
        EXPECT_EQ(first->nextHopType, 1000);
        EXPECT_EQ(first->inIntf, c.in);
        EXPECT_EQ(first->outIntf, c.out);
        // The end hop leads nowhere.
        for (const auto& [device, stored] : read->hops) {
            // The list may or may not store an entry for the end device r2, and the loop accepts
            // both. If there is one, it has the type 1000 that the first hop gave as its
            // nextHopType.
            EXPECT_TRUE(device == "r1" || device == "r2") << device;
            if (device == "r2") {
                EXPECT_EQ(stored.nextDevice, "");
                EXPECT_EQ(stored.type, 1000);
            }
        }
    }
}

TEST_F(CurveBezier, HopListCutShortIsStillAttached) {
    // The record announces 3 hops but has one row before [END]. Load still succeeds and attaches
    // the path with the hop it did read.
    TextFile file(kHead + kLinkBlock + "0.8 0\n1 1 5 5\n0 -1 0 -1\n3\na b 1 1 x y\n[END]\n");
    Curve curve;
    ASSERT_TRUE(curve.Load(file.file));
    auto* path = static_cast<RoutingPath*>(curve.GetExtraData());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->getHopList().size(), 1u);
}

TEST_F(CurveBezier, XmlRoundTripAndRequiredElements) {
    Curve curve;
    curve.SetCamber(-4);
    curve.SetPointArray({{1, 2}, {3, 4}, {5, 6}});
    curve.SetLinkIDs({9, 0, 4294967295u});
    const std::string doc = comptest::Xml(curve);
    // 0.8 has no exact float form, so the text shows the stored value with 20 decimals.
    EXPECT_NE(doc.find("<Tension>0.80000001192092895508</Tension>"), std::string::npos);
    Curve back;
    ASSERT_TRUE(comptest::LoadXml(back, doc));
    EXPECT_FLOAT_EQ(back.GetTension(), 0.8f);
    EXPECT_EQ(back.GetCamber(), -4);
    EXPECT_EQ(back.GetPointArray(), curve.GetPointArray());
    EXPECT_EQ(back.GetLinkIDs(), curve.GetLinkIDs());
    EXPECT_EQ(back.GetLinkVertexes(), (std::vector<int32_t>{-1, -1, -1}));
    // The element renamed (the id container holds elements of its own name, so the outermost pair).
    auto renamed = [&doc](const std::string& name) {
        std::string out = doc;
        // The first opening tag and the last closing tag form the outermost pair. The lengths are
        // the name plus 2 for the angle brackets, and plus 3 where the slash is added. The record
        // stays well formed, so a failed load comes from the missing name.
        out.replace(out.find("<" + name + ">"), name.size() + 2, "<Other>");
        out.replace(out.rfind("</" + name + ">"), name.size() + 3, "</Other>");
        return out;
    };
    for (const char* name : {"Tension", "Camber", "Points", "LinkCompIDs"}) {
        Curve missing;
        EXPECT_FALSE(comptest::LoadXml(missing, renamed(name))) << name;
    }
    // Entries lacking a value are passed over; the id list follows the points.
    std::string partial = doc;
    // The 20 is the length of the removed element. The point (3, 4) is left with an x and no y.
    partial.replace(partial.find("<Pointsy>4</Pointsy>"), 20, "");
    Curve fewer;
    ASSERT_TRUE(comptest::LoadXml(fewer, partial));
    EXPECT_EQ(fewer.GetPointArray(), (std::vector<CPoint>{{1, 2}, {5, 6}}));
    // The ids are cut from the end to match two points. The id that stood beside the dropped
    // point, 0, stays, and the last one goes.
    EXPECT_EQ(fewer.GetLinkIDs(), (std::vector<uint32_t>{9, 0}));
}

// A global because the deleter is a plain function that gets nothing but the data. The test sets
// it to 0 before use.
int g_released = 0;
// Fits only data created as an int, since the pointer has to be cast back to its real type before
// delete.
void CountRelease(const void* data) {
    ++g_released;
    delete static_cast<const int*>(data);
}

TEST_F(CurveBezier, ExtraDataIsReleasedWhenReplacedAndWithTheLink) {
    g_released = 0;
    {
        Curve curve;
        auto* first = new int(1);
        curve.SetExtraData(first, &CountRelease);
        // Releasing here would leave the curve holding a freed pointer.
        curve.SetExtraData(first, &CountRelease); // the same data stays
        EXPECT_EQ(g_released, 0);
        curve.SetExtraData(new int(2), &CountRelease);
        EXPECT_EQ(g_released, 1);
        // Data without a deleter is a stored path, destroyed as one when replaced.
        curve.SetExtraData(new RoutingPath(OVGuid2(0)), nullptr);
        EXPECT_EQ(g_released, 2);
        // This replaces the path. The count stays at 2 because CountRelease must not be called for
        // it, as it would delete the path as an int.
        curve.SetExtraData(new int(3), &CountRelease);
        EXPECT_EQ(g_released, 2);
    }
    // The closing brace destroyed the curve, which released the last int.
    EXPECT_EQ(g_released, 3);
}

} // namespace
