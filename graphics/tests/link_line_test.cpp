// The link line's data, geometry, editing and records, and the page's line helpers it builds on.

#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/geometry/int_convert.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/tests/link_test_support.h"
#include "graphics/tests/shapes_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using link_test::kHead;
using link_test::kLinkBlock;
using link_test::Lines;
using link_test::Matching;

using shapes_test::BlockOf;
using shapes_test::LoadBlock;
using shapes_test::LoadXmlDoc;
using shapes_test::XmlOf;

// Reads the route through the public accessors, so comparisons see stored page coordinates with no
// zoom applied.
std::vector<CPoint> Points(CLinkLine& link) {
    std::vector<CPoint> out;
    for (int i = 0; i < link.GetPointNumber(); ++i)
        out.push_back(link.GetPoint(i));
    return out;
}

// Takes the points by value because SetPointArray may change the array it is given: three points
// come back as four. The caller's table stays as written.
std::unique_ptr<CLinkLine> Route(int type, std::vector<CPoint> pts) {
    auto link = std::make_unique<CLinkLine>(type);
    link->SetPointArray(pts);
    return link;
}

// Goes through SetTwoPoint, which reads two points from a plain array, in place of the route
// setter used by Route.
std::unique_ptr<CLinkLine> TwoPoint(int type, CPoint a, CPoint b) {
    auto link = std::make_unique<CLinkLine>(type);
    const CPoint pts[2] = {a, b};
    link->SetTwoPoint(pts);
    return link;
}

TEST(LinkLineGeometry, PageLineHelpers) {
    constexpr float kPi = 3.14159265f;
    // Angles count upwards as positive although page y grows downwards: a line to (0, -3) gives
    // +pi/2 and one to (1, 1) gives -pi/4. Two equal points have no direction and give -pi/2.
    EXPECT_FLOAT_EQ(GetLineAngle({0, 0}, {0, 0}), -kPi / 2);
    EXPECT_FLOAT_EQ(GetLineAngle({0, 0}, {0, -3}), kPi / 2);
    EXPECT_FLOAT_EQ(GetLineAngle({0, 0}, {-5, 0}), kPi);
    EXPECT_FLOAT_EQ(GetLineAngle({0, 0}, {-1, -1}), 3 * kPi / 4);
    EXPECT_FLOAT_EQ(GetLineAngle({0, 0}, {1, 1}), -kPi / 4);
    EXPECT_EQ(GetDistanceOfTwoPt({0, 0}, {3, 4}), 5);
    // The length is a whole number: 1.41 comes back as 1.
    EXPECT_EQ(GetDistanceOfTwoPt({0, 0}, {1, 1}), 1);
    EXPECT_EQ(GetPtVerticalToLine({0, 0}, {0, 10}, {5, 3}), CPoint(0, 3));
    EXPECT_EQ(GetPtVerticalToLine({0, 10}, {10, 0}, {0, 0}), CPoint(6, 4));
    // A page without a relation index has no labels to move.
    CNetMap map;
    CLinkLine link;
    map.MoveLabel(&link, nullptr, 1, 1, true, false, 0, 0);
}

TEST(LinkLineData, DirectionFollowsTheLinkType) {
    // Pairs of link type and the direction a new link of that type starts with. A number that is
    // no known link type, such as 59, gets -1.
    const int expected[][2] = {{0, -1}, {1, 2}, {2, 2}, {3, -1}, {4, 1}, {5, -1}, {6, -1}, {59, -1}};
    for (const auto& [type, direction] : expected) {
        CLinkLine link(type);
        EXPECT_EQ(link.GetDirection(), direction) << type;
        // Types 3 and 6 cannot be monitored. Types 1 and 5 are the curved ones, and they alone in
        // this table allow the adjust handle.
        EXPECT_EQ(link.IsCanMonitor(), type != 3 && type != 6) << type;
        EXPECT_EQ(link.IsAllowAdjustRect(), type == 1 || type == 5) << type;
    }
    // The constructor's argument is the link type; the component type stays 59 and is what the
    // factory goes by.
    CLinkLine link;
    EXPECT_EQ(link.GetType(), 59);
    EXPECT_EQ(link.GetTipName(), "regular link line");
    EXPECT_EQ(link.GetCurveTension(), 0.5f);
    link.SetMonitoring(true);
    link.SetStatus(1);
    // Switching monitoring off also drops the status to -1, so that no old status colour outlives
    // it.
    link.SetMonitoring(false);
    EXPECT_EQ(link.GetStatus(), -1);
}

TEST(LinkLineData, BandwidthSteps) {
    // The upper bounds belong to the lower step: 128 still gives 1 and 129 gives 2. Above 55296
    // the step stays at 8, however large the bandwidth.
    const int cases[][2] = {{0, 1},     {128, 1},   {129, 2},   {512, 2},   {513, 3},    {2048, 4},
                            {11264, 5}, {22528, 6}, {55296, 7}, {55297, 8}, {1 << 30, 8}};
    CLinkLine link;
    for (const auto& [bandwidth, step] : cases) {
        link.SetBandwidth(bandwidth);
        EXPECT_EQ(link.GetBandwidthThick(), step) << bandwidth;
    }
}

TEST(LinkLineData, PointCountsAreZeroTwoOrAtLeastFour) {
    std::vector<CPoint> three = {{0, 0}, {10, 0}, {10, 20}};
    CLinkLine link;
    link.SetPointArray(three);
    // The last point is doubled, so three points become a route of two end segments and a middle
    // one, which the vertex editing needs.
    EXPECT_EQ(link.GetPointNumber(), 4);
    ASSERT_EQ(three.size(), 4u); // the copy goes to the caller's array too
    EXPECT_EQ(three[3], CPoint(10, 20));
    EXPECT_EQ(link.GetPoint(3), CPoint(10, 20));
    EXPECT_EQ(link.GetNormalRect(1.0), CRect(0, 0, 10, 20));
    // An index out of range at either side reads as (0, 0).
    EXPECT_EQ(link.GetPoint(4), CPoint(0, 0));
    EXPECT_EQ(link.GetPoint(-1), CPoint(0, 0));

    std::vector<CPoint> one = {{5, 5}};
    link.SetPointArray(one);
    // A single point cannot form a line. The four points held before are dropped as well, and the
    // box goes back to empty.
    EXPECT_EQ(link.GetPointNumber(), 0);
    EXPECT_EQ(link.GetNormalRect(1.0), CRect(0, 0, 0, 0));

    // A link without points reads nothing it lacks.
    CPoint ends[2] = {{9, 9}, {9, 9}};
    // False means the output was not written, hence the (9, 9) check: callers must look at the
    // result before using the points.
    EXPECT_FALSE(link.GetGluePoints(ends, 1.0));
    EXPECT_EQ(ends[0], CPoint(9, 9));
    // None of these edits may create a point or index into the empty array; the count is still 0
    // afterwards.
    link.SetGluePoint(1, {3, 3}, 1.0);
    link.SetHitVertex(0);
    link.AdjustVertex({3, 3}, 1.0, true);
    EXPECT_EQ(link.GetPointNumber(), 0);
    int code = 0;
    EXPECT_EQ(link.GetHitInfo({0, 0}, 1.0, code), 0);
    EXPECT_FALSE(link.IsPointIn(CPoint(0, 0), 1.0));
    link.AutoSetAdjustPoint({}, 1.0);
    EXPECT_EQ(link.GetCheckFailStatePositon(1.0), CPoint(0, 8));

    // A vertical two-point line gets a rectangle one unit wide on each side.
    auto vertical = TwoPoint(0, {5, 0}, {5, 40});
    EXPECT_EQ(vertical->GetNormalRect(1.0), CRect(4, 0, 6, 40));
}

TEST(LinkLineData, TrunkAndPortChannelColours) {
    CLinkLine link;
    // Setting either flag also overwrites the line colour: 0x0000FF is red and 0xFF0000 blue, as
    // red is the low byte. The last flag switched on wins, and switching one off does not bring
    // back an earlier colour.
    link.SetTrunkPortLink(true);
    EXPECT_EQ(link.GetLineColor(), 0x0000FFu);
    link.SetPChannelPortLink(true);
    EXPECT_EQ(link.GetLineColor(), 0xFF0000u);
    link.SetTrunkPortLink(false);
    EXPECT_EQ(link.GetLineColor(), 0xFF0000u);

    // While reading, the flags choose a colour only if the stored one is 0. The trunk flag is then
    // preferred over the port channel flag, and the top byte is set as well. A stored 255 is kept
    // whatever the flags say.
    const struct {
        const char* colour;
        const char* flags;
        uint32_t expected;
    } cases[] = {{"0", "1 0", 0xFF0000FF},
                 {"0", "0 1", 0xFFFF0000},
                 {"0", "1 1", 0xFF0000FF},
                 {"0", "0 0", 0},
                 {"255", "1 0", 255}};
    for (const auto& c : cases) {
        // Two blocks follow the head, each closed by its own [END]: the link base's with six empty
        // texts, then the line's with link type, direction, the two flags and the points.
        const std::string block = kHead + "1 0 " + c.colour + "\n0 0 -1 -1\n!\n!\n!\n!\n!\n!\n[END]\n0 -1 " +
                                  c.flags + "\n0 0 10 10 \n[END]\n";
        CLinkLine read;
        ASSERT_TRUE(LoadBlock(read, block));
        EXPECT_EQ(read.GetLineColor(), c.expected) << c.colour << " " << c.flags;
    }
}

TEST(LinkLineRecord, LineTextKeepsEveryField) {
    auto link = Route(2, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
    // Type 2 starts with direction 2, so the 1 read back must have come from the record and not
    // from the type.
    link->SetDirection(1);
    link->SetTrunkPortLink(true);
    link->SetDevName(0, "R1");
    const std::string block = BlockOf(*link);
    // The first line is link type 2, direction 1, trunk flag 1 and port channel flag 0. The points
    // follow as x y pairs on one line.
    EXPECT_NE(block.find("2 1 1 0\n0 0 0 50 100 50 100 100 \n[END]\n"), std::string::npos) << block;
    CLinkLine back;
    ASSERT_TRUE(LoadBlock(back, block));
    EXPECT_EQ(back.GetLinkType(), 2);
    EXPECT_EQ(back.GetDirection(), 1);
    EXPECT_TRUE(back.IsTrunkPortLink());
    EXPECT_EQ(Points(back), Points(*link));
    EXPECT_EQ(back.GetDevName(0), "R1");
    EXPECT_EQ(BlockOf(back), block);

    const struct {
        const char* name;
        std::string own;
        bool loads;
        int points;
    } cases[] = {
        {"three points padded", "0 -1 0 0\n1 2 3 4 5 6 \n[END]\n", true, 4},
        {"one point gives none", "0 -1 0 0\n1 2 \n[END]\n", true, 0},
        {"lone x dropped", "0 -1 0 0\n1 2 3 4 5\n[END]\n", true, 2},
        {"end after the flags", "4 1 0 0\n[END]\n", true, 2},
        {"end in place of the flags", "[END]\n", true, 2},
        {"extra lines passed over", "0 -1 0 0\n1 2 3 4 \nmore 1\n[END]\n", true, 2},
        {"file ends in the block", "0 -1 0 0\n1 2 3 4 \n", false, 0},
    };
    for (const auto& c : cases) {
        // The link starts with two points of its own, so the rows whose block ends before the
        // points expect 2: what the record does not hold is left as it was.
        auto read = TwoPoint(0, {7, 7}, {9, 9});
        EXPECT_EQ(LoadBlock(*read, kHead + kLinkBlock + c.own), c.loads) << c.name;
        if (c.loads) {
            EXPECT_EQ(read->GetPointNumber(), c.points) << c.name;
        }
    }
}

TEST(LinkLineRecord, LongRouteReadsBackWhole) {
    std::vector<CPoint> pts;
    // Each point takes ten characters, as in "1000 2100 ", so 310 of them make a line of about
    // 3100. This catches a reader that cuts off long lines; the length check below keeps the test
    // from passing on a shorter one.
    for (int i = 0; i < 310; ++i)
        pts.emplace_back(1000 + i, i % 2 ? 2000 : 2100);
    auto link = Route(0, pts);
    const std::string block = BlockOf(*link);
    const size_t start = block.find("1000 2100");
    ASSERT_NE(start, std::string::npos);
    ASSERT_GT(block.find('\n', start) - start, 3000u);
    CLinkLine back;
    ASSERT_TRUE(LoadBlock(back, block));
    ASSERT_EQ(back.GetPointNumber(), 310);
    EXPECT_EQ(back.GetPoint(309), CPoint(1309, 2000));
}

TEST(LinkLineRecord, XmlKeepsEveryElement) {
    // A curved type is needed here, because the adjust point is read back for curved links only.
    auto link = TwoPoint(5, {0, 0}, {200, 0});
    link->SetCurveAdjustPoint({100, 40});
    link->SetMidCaption("10G uplink");
    link->SetPChannelPortLink(true);
    link->SetDirection(2);
    const std::string doc = XmlOf(*link);
    // Route points are written as decimal fractions, unlike the adjust point, whose Pointx and
    // Pointy hold whole numbers.
    EXPECT_NE(doc.find("<Pointsx>200.00000000000000000000</Pointsx>"), std::string::npos) << doc;
    CLinkLine back;
    ASSERT_TRUE(LoadXmlDoc(back, doc));
    EXPECT_EQ(back.GetLinkType(), 5);
    EXPECT_EQ(back.GetDirection(), 2);
    EXPECT_TRUE(back.IsPChannelPortLink());
    EXPECT_EQ(back.GetMidCaption(), "10G uplink");
    EXPECT_EQ(back.GetCurveAdjustPoint(), CPoint(100, 40));
    EXPECT_EQ(Points(back), Points(*link));
    EXPECT_EQ(XmlOf(back), doc);

    // The adjust point is read for curved links only, and is optional there.
    std::string typeZero = doc;
    // The 11 is the length of "<LinkType>5". The <AdjustPoint> element stays in the document, so a
    // (0, 0) shows it was passed over.
    typeZero.replace(typeZero.find("<LinkType>5"), 11, "<LinkType>0");
    CLinkLine straight;
    ASSERT_TRUE(LoadXmlDoc(straight, typeZero));
    EXPECT_EQ(straight.GetCurveAdjustPoint(), CPoint(0, 0));
    std::string noAdjust =
        doc.substr(0, doc.find("<AdjustPoint>")) + doc.substr(doc.find("</AdjustPoint>") + 14);
    CLinkLine unplaced;
    ASSERT_TRUE(LoadXmlDoc(unplaced, noAdjust));
    EXPECT_EQ(unplaced.GetCurveAdjustPoint(), CPoint(0, 0));

    // An AdjustPoint may be missing as a whole, but one that is there needs its Pointy. The link
    // type and the port channel flag have no fallback.
    const struct {
        const char* name;
        std::string from, to;
    } failing[] = {{"no Pointy in AdjustPoint", "<Pointy>40</Pointy>", ""},
                   {"no LinkType", "<LinkType>5</LinkType>", ""},
                   {"no PChannelPortLink", "<PChannelPortLink>1</PChannelPortLink>", ""}};
    for (const auto& f : failing) {
        std::string cut = doc;
        const size_t at = cut.find(f.from);
        ASSERT_NE(at, std::string::npos) << f.name;
        cut.replace(at, f.from.size(), f.to);
        CLinkLine read;
        EXPECT_FALSE(LoadXmlDoc(read, cut)) << f.name;
    }
}

// A damaged page's route and adjust point are held within the page coordinates' limit in either form, so
// that neither the shape nor the hit test made from them overflows.
TEST(LinkLineRecord, CoordinatesReadFarOutAreHeldWithinThePageLimit) {
    constexpr int kLimit = kPageCoordinateLimit;
    auto curved = TwoPoint(5, {0, 0}, {200, 0});
    curved->SetCurveAdjustPoint({100, 40});
    std::string doc = XmlOf(*curved);
    // The replaced lengths, 20 here and 19 below, are those of the search texts and must change
    // with them.
    doc.replace(doc.find("<Pointx>100</Pointx>"), 20, "<Pointx>2147483647</Pointx>");
    doc.replace(doc.find("<Pointy>40</Pointy>"), 19, "<Pointy>-2147483648</Pointy>");
    CLinkLine fromXml;
    ASSERT_TRUE(LoadXmlDoc(fromXml, doc));
    EXPECT_EQ(fromXml.GetCurveAdjustPoint(), CPoint(kLimit, -kLimit));
    std::vector<CPoint> shape;
    fromXml.GetPointArray(shape, 1.0);
    // A curve is handed on as five points, and building them involves sums that would overflow on
    // the unlimited values.
    EXPECT_EQ(shape.size(), 5u);

    CLinkLine fromText;
    ASSERT_TRUE(LoadBlock(fromText, kHead + kLinkBlock +
                                        "0 -1 0 0\n2147483647 -2147483648 -2147483648 2147483647 \n[END]\n"));
    ASSERT_EQ(fromText.GetPointNumber(), 2);
    for (const CPoint& p : Points(fromText)) {
        EXPECT_TRUE(p.x >= -kLimit && p.x <= kLimit) << p.x;
        EXPECT_TRUE(p.y >= -kLimit && p.y <= kLimit) << p.y;
    }
    // Once held, the line runs from (limit, -limit) to (-limit, limit) through the origin. (5, 5)
    // is about 7 units from it, beyond the tolerance.
    EXPECT_FALSE(fromText.IsPointIn(CPoint(5, 5), 1.0));
}

TEST(LinkLineEditing, TwoPointEndsAndTheAdjustPoint) {
    auto curved = TwoPoint(5, {0, 0}, {200, 0});
    curved->SetCurveAdjustPoint({100, 40});
    curved->SetHitVertex(1);
    // Dragging an end of a curved link also puts the adjust point at the dropped position. Moving
    // the end through SetGluePoint, further down, leaves the adjust point where it is.
    curved->OnAdjustVertex({220, 10}, 1.0);
    EXPECT_EQ(curved->GetPoint(1), CPoint(220, 10));
    EXPECT_EQ(curved->GetCurveAdjustPoint(), CPoint(220, 10));

    // On a curved link, hit vertex -1 stands for the adjust handle, so the same call now moves
    // that point and leaves the ends alone. The box takes it in: y reaches 60 although the ends
    // stop at 10.
    curved->SetHitVertex(-1);
    curved->OnAdjustVertex({90, 60}, 1.0);
    EXPECT_EQ(curved->GetCurveAdjustPoint(), CPoint(90, 60));
    EXPECT_EQ(curved->GetPoint(1), CPoint(220, 10));
    EXPECT_EQ(curved->GetNormalRect(1.0), CRect(0, 0, 220, 60));

    // Positions arrive in zoomed units and are stored divided by the zoom: (20, 40) at zoom 2
    // becomes (10, 20).
    curved->SetGluePoint(0, {20, 40}, 2.0);
    EXPECT_EQ(curved->GetPoint(0), CPoint(10, 20));
    EXPECT_EQ(curved->GetCurveAdjustPoint(), CPoint(90, 60));

    // The repaint area grows around arrowheads.
    auto arrow = TwoPoint(0, {0, 0}, {100, 0});
    arrow->SetHitVertex(1);
    // Both calls drop the end at the same place, so the two repaint areas differ only by the
    // margin for the heads, 21 on a side.
    const CRect plain = arrow->AdjustVertex({100, 10}, 1.0, true);
    arrow->SetArrowStyle(5);
    const CRect withArrow = arrow->AdjustVertex({100, 10}, 1.0, true);
    EXPECT_EQ(withArrow.left, plain.left - 21);
    EXPECT_EQ(withArrow.bottom, plain.bottom + 21);
}

TEST(LinkLineEditing, RouteEndsAndMiddleSegments) {
    // Dragging an end moves its neighbour so that the end segment keeps its direction: with a
    // vertical first segment a drop at (10, 5) gives the second point x 10. A slanted or
    // zero-length first segment is turned into a vertical one. A middle segment moves across
    // itself only, so a horizontal one takes the drop's y and ignores its x; a slanted one does
    // not move.
    const struct {
        const char* name;
        std::vector<CPoint> route;
        // Index of the grabbed point: 0 and 3 are the ends, 1 the middle segment, and -1 nothing,
        // which on a link that is not curved changes nothing.
        int hit;
        CPoint drag;
        std::vector<CPoint> expected;
    } cases[] = {
        {"first, vertical segment",
         {{0, 0}, {0, 50}, {100, 50}, {100, 100}},
         0,
         {10, 5},
         {{10, 5}, {10, 50}, {100, 50}, {100, 100}}},
        {"first, horizontal segment",
         {{0, 0}, {50, 0}, {50, 100}, {100, 100}},
         0,
         {5, 10},
         {{5, 10}, {50, 10}, {50, 100}, {100, 100}}},
        {"first, on its neighbour",
         {{0, 0}, {0, 0}, {50, 100}, {100, 100}},
         0,
         {5, 7},
         {{5, 7}, {5, 100}, {50, 100}, {100, 100}}},
        {"first, slanted",
         {{0, 0}, {20, 30}, {50, 30}, {100, 100}},
         0,
         {5, 7},
         {{5, 7}, {5, 30}, {50, 30}, {100, 100}}},
        {"last, horizontal segment",
         {{0, 0}, {50, 0}, {50, 100}, {100, 100}},
         3,
         {110, 90},
         {{0, 0}, {50, 0}, {50, 90}, {110, 90}}},
        {"middle, horizontal",
         {{0, 0}, {0, 50}, {100, 50}, {100, 100}},
         1,
         {30, 70},
         {{0, 0}, {0, 70}, {100, 70}, {100, 100}}},
        {"middle, vertical",
         {{0, 0}, {50, 0}, {50, 100}, {100, 100}},
         1,
         {30, 70},
         {{0, 0}, {30, 0}, {30, 100}, {100, 100}}},
        {"middle, slanted",
         {{0, 0}, {0, 50}, {100, 80}, {100, 100}},
         1,
         {30, 70},
         {{0, 0}, {0, 50}, {100, 80}, {100, 100}}},
        {"no vertex",
         {{0, 0}, {0, 50}, {100, 50}, {100, 100}},
         -1,
         {30, 70},
         {{0, 0}, {0, 50}, {100, 50}, {100, 100}}},
    };
    for (const auto& c : cases) {
        auto link = Route(0, c.route);
        link->SetHitVertex(static_cast<int16_t>(c.hit));
        link->OnAdjustVertex(c.drag, 1.0);
        EXPECT_EQ(Points(*link), c.expected) << c.name;
    }
}

TEST(LinkLineEditing, MovesKeepTheRemainder) {
    // One screen unit at zoom 4 is a quarter of a page unit. Three moves add up to 0.75 and are
    // only remembered; the fourth completes a whole unit, shifts every point by 1 and leaves a
    // remainder of 0. Without the remainder a slow drag at high zoom would go nowhere.
    auto link = TwoPoint(1, {10, 10}, {50, 10});
    link->SetCurveAdjustPoint({30, 30});
    for (int i = 0; i < 3; ++i)
        link->OnOffset(1, 0, 4.0);
    EXPECT_EQ(link->GetPoint(0), CPoint(10, 10));
    const CRect repaint = link->OnOffset(1, 0, 4.0);
    EXPECT_EQ(link->GetPoint(0), CPoint(11, 10));
    EXPECT_EQ(link->GetPoint(1), CPoint(51, 10));
    EXPECT_EQ(link->GetCurveAdjustPoint(), CPoint(31, 30));
    EXPECT_DOUBLE_EQ(link->GetDoubleOffsetX(), 0.0);
    // The repaint area is in zoomed units: 40 page units at zoom 4 are 160, and with the margin
    // 167.
    EXPECT_EQ(repaint.Width(), (50 - 10) * 4 + 6 + 1);
}

// An offset re-measures the line from its points, and a curved line's adjust point (placed outside the
// points' box here) after them, whether the route is short or long.
TEST(LinkLineEditing, OffsetBoxCoversPointsAndAdjustPoint) {
    struct Case {
        int type;
        int points;
        CRect box;
    };
    // After the move by (5, 3) the adjust point (50, -50) stands at (55, -47), which gives curved
    // links their top of -47. The straight row stays flat at y 3 and is widened to 2..4.
    const Case cases[] = {
        {0, 2, CRect(5, 2, 105, 4)},    // straight: the adjust point is not measured
        {1, 2, CRect(5, -47, 105, 3)},  // curved, two points
        {1, 15, CRect(5, -47, 145, 3)}, // curved, the adjust point fills a sixteenth place
        {1, 16, CRect(5, -47, 155, 3)}, // curved, beyond sixteen places
        {5, 40, CRect(5, -47, 395, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << ", " << c.points << " points");
        std::vector<CPoint> pts;
        if (c.points == 2)
            pts = {{0, 0}, {100, 0}};
        else
            for (int i = 0; i < c.points; ++i)
                pts.emplace_back(i * 10, 0);
        auto link = Route(c.type, pts);
        // Set for the straight row too, to show that its box ignores the point.
        link->SetCurveAdjustPoint({50, -50});
        link->OnOffset(5, 3, 1.0);
        EXPECT_EQ(link->GetNormalRect(1.0), c.box);
    }
}

// A curved line read without an adjust point has none placed: moving the line leaves it unplaced, so that
// drawing still places it beside the moved line, and the line's box is its points' alone.
TEST(LinkLineEditing, UnplacedAdjustPointStaysUnplacedThroughMoves) {
    for (const int type : {1, 5}) {
        SCOPED_TRACE(testing::Message() << "type " << type);
        auto link = Route(type, {{200, 100}, {300, 100}});
        // A flat box is given a unit of height each side.
        EXPECT_EQ(link->GetNormalRect(1.0), CRect(200, 99, 300, 101));
        // (0, 0) stands for "not placed". Shifting it like a real point would make it (5, 3),
        // which would then count as placed and stretch the box towards the page corner.
        link->OnOffset(5, 3, 1.0);
        EXPECT_EQ(link->GetCurveAdjustPoint(), CPoint(0, 0));
        EXPECT_EQ(link->GetNormalRect(1.0), CRect(205, 102, 305, 104));
        link->OnOffset(-5, -3, 1.0);
        EXPECT_EQ(link->GetCurveAdjustPoint(), CPoint(0, 0));
        EXPECT_EQ(link->GetNormalRect(1.0), CRect(200, 99, 300, 101));
    }
}

TEST(LinkLineEditing, AdjustPointsOfCurvedLinks) {
    // Alone: one step (a quarter of the length) from the middle along the perpendicular.
    auto first = TwoPoint(5, {0, 0}, {200, 0});
    first->AutoSetAdjustPoint({}, 1.0);
    EXPECT_EQ(first->GetCurveAdjustPoint(), CPoint(100, 50));
    // Beside it, the next one goes to the other side; straight links are no obstacle.
    auto straight = TwoPoint(0, {0, 0}, {200, 0});
    auto second = TwoPoint(5, {0, 0}, {200, 0});
    // The links passed in are those already there; the curved ones among them block their side.
    // The step is 200 / 4 = 50, and (100, 50) is taken, so the other side is used.
    second->AutoSetAdjustPoint({first.get(), straight.get()}, 1.0);
    EXPECT_EQ(second->GetCurveAdjustPoint(), CPoint(100, -50));
    auto third = TwoPoint(1, {0, 0}, {200, 0});
    // Both places one step out are taken now, so this one goes two steps out, to 100.
    third->AutoSetAdjustPoint({first.get(), second.get()}, 2.0);
    EXPECT_EQ(third->GetCurveAdjustPoint(), CPoint(100, 100));
    EXPECT_EQ(third->GetNormalRect(1.0), CRect(0, 0, 200, 100));

    // Several at once spread about the middle, each move recorded and undoable.
    CNetMap map;
    auto a = TwoPoint(5, {0, 0}, {200, 0});
    auto b = TwoPoint(1, {0, 0}, {200, 0});
    a->SetNetMap(&map);
    b->SetNetMap(&map);
    CXCmdMultiple cmds;
    // The straight link in the list is skipped: it takes no place in the spread and gets no
    // command, so the group holds two.
    CLinkLine::AutoLayoutMultiLink(&cmds, {a.get(), straight.get(), b.get()}, 1.0);
    EXPECT_EQ(a->GetCurveAdjustPoint(), CPoint(100, -50));
    EXPECT_EQ(b->GetCurveAdjustPoint(), CPoint(100, 50));
    ASSERT_EQ(cmds.GetCount(), 2u);
    // The layout has already moved the points, so the group must be marked as executed; otherwise
    // Undo would have nothing to take back.
    cmds.SetExecuted();
    cmds.Undo();
    EXPECT_EQ(a->GetCurveAdjustPoint(), CPoint(0, 0));
    EXPECT_EQ(b->GetCurveAdjustPoint(), CPoint(0, 0));
    EXPECT_EQ(Points(*a), (std::vector<CPoint>{{0, 0}, {200, 0}}));
    cmds.Do();
    EXPECT_EQ(b->GetCurveAdjustPoint(), CPoint(100, 50));
    // Without a command group the layout still moves the points but records nothing.
    CLinkLine::AutoLayoutMultiLink(nullptr, {a.get(), b.get(), first.get()}, 1.0);
    // Three: offsets -2w, -w, then 0 is passed over for 3w - 3w / 2.
    EXPECT_EQ(a->GetCurveAdjustPoint(), CPoint(100, -100));
    EXPECT_EQ(b->GetCurveAdjustPoint(), CPoint(100, -50));
    EXPECT_EQ(first->GetCurveAdjustPoint(), CPoint(100, 75));
}

TEST(LinkLineEditing, PositionCommandRestoresARoute) {
    CNetMap map;
    auto link = Route(0, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
    link->SetNetMap(&map);
    CXCmdPos pos(&map);
    // The order matters: Init takes the state before the move and SetCurrent the one after it. The
    // command then counts as done, so Undo works without a Do first. It brings back the whole
    // route and not just its box.
    pos.Init(link.get());
    link->OnOffset(10, 0, 1.0);
    pos.SetCurrent(link->GetNormalRect(1.0));
    pos.Undo();
    EXPECT_EQ(link->GetPoint(0), CPoint(0, 0));
    EXPECT_EQ(link->GetPoint(3), CPoint(100, 100));
    pos.Do();
    EXPECT_EQ(link->GetPoint(0), CPoint(10, 0));
    // Out of turn nothing moves.
    pos.Do();
    EXPECT_EQ(link->GetPoint(0), CPoint(10, 0));
}

TEST(LinkLineEditing, MarkPositions) {
    auto route = Route(0, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
    // The mark stands 8 below the centre of the middle segment, (50, 50). The 8 is not zoomed: at
    // zoom 2 the centre is (100, 100) and the mark is at 108.
    EXPECT_EQ(route->GetCheckFailStatePositon(1.0), CPoint(50, 58));
    EXPECT_EQ(route->GetCheckFailStatePositon(2.0), CPoint(100, 108));
    // Each blocked mark stands on the segment of its own end: 20 below the first point for end 0
    // and 4 above the last point for end 1.
    EXPECT_EQ(route->GetSTPBlockedPositon(0, 1.0), CPoint(0, 20));
    EXPECT_EQ(route->GetSTPBlockedPositon(1, 1.0), CPoint(100, 96));
    auto line = TwoPoint(0, {0, 0}, {100, 40});
    EXPECT_EQ(line->GetCheckFailStatePositon(1.0), CPoint(50, 28));
}

TEST(LinkLineEditing, PolylinesOfTheShapes) {
    std::vector<CPoint> out;
    TwoPoint(4, {0, 0}, {200, 0})->GetPointArray(out, 1.0);
    EXPECT_EQ(out, (std::vector<CPoint>{{0, 0}, {100, 30}, {200, 0}}));
    out.clear();
    auto curved = TwoPoint(1, {0, 0}, {200, 0});
    curved->SetCurveAdjustPoint({100, 40});
    // At zoom 0.5 the adjust point is (50, 20) and the control point (50, 25). The second and
    // fourth points lie halfway between the control point and an end: (0, 0) and (50, 25) give
    // (25, 12) after dropping the half.
    curved->GetPointArray(out, 0.5);
    // The control point lies a quarter of the offset beyond the adjust point.
    EXPECT_EQ(CLinkLine::GetCurveControlPoint(0, 0, 200, 0, 100, 40), CPoint(100, 50));
    EXPECT_EQ(out, (std::vector<CPoint>{{0, 0}, {25, 12}, {50, 20}, {75, 12}, {100, 0}}));
    // Beyond the ends the adjust point itself is the control point.
    EXPECT_EQ(CLinkLine::GetCurveControlPoint(0, 0, 200, 0, 500, 40), CPoint(500, 40));
    // Short links bend less: 30 * 10 / 60.
    EXPECT_EQ(CLinkLine::GetMidOffsetPoint(0, 0, 30, 0, 30), CPoint(15, 5));
    // A line without length has no perpendicular, so the point itself comes back.
    EXPECT_EQ(CLinkLine::GetMidOffsetPoint(0, 0, 0, 0, 30), CPoint(0, 0));
}

TEST(LinkLineHitTest, HandlesAndSegments) {
    auto route = Route(0, {{0, 0}, {50, 0}, {50, 100}, {100, 100}});
    int code = 0;
    // The middle segment of a route has its handle at its centre, here (50, 50). A hit returns 2
    // and leaves vertex 1 stored for the AdjustVertex call that follows.
    EXPECT_EQ(route->GetHitInfo({51, 49}, 1.0, code), 2);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(route->GetHitVertex(), 1);
    // A handle covers -4 up to but not including 4 on each axis, so -4 is still inside.
    EXPECT_EQ(route->GetHitInfo({3, -4}, 1.0, code), 2);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(route->GetHitVertex(), 0);
    EXPECT_EQ(route->GetHitInfo({100, 104}, 1.0, code), 0); // the square is half-open
    EXPECT_EQ(route->GetHitInfo({97, 96}, 1.0, code), 2);
    EXPECT_EQ(route->GetHitVertex(), 3);
    // On the line but on no handle: the result is 0, and the vertex from the hit before is
    // cleared, so that a later drag does not move the old one.
    EXPECT_EQ(route->GetHitInfo({25, 0}, 1.0, code), 0);
    EXPECT_EQ(route->GetHitVertex(), -1);

    auto horizontal = Route(0, {{0, 0}, {0, 50}, {100, 50}, {100, 100}});
    // The code tells the directions of the middle segment apart: 4 for a horizontal one, 7 for the
    // vertical one above.
    EXPECT_EQ(horizontal->GetHitInfo({50, 50}, 1.0, code), 2);
    EXPECT_EQ(code, 4);

    // The adjust handle of a curved link, placed or by default.
    auto curved = TwoPoint(1, {0, 0}, {200, 0});
    EXPECT_EQ(curved->GetHitInfo({100, 30}, 1.0, code), 2);
    // The adjust handle also gives vertex -1, the same as a miss; only the returned 2 tells the
    // two apart.
    EXPECT_EQ(curved->GetHitVertex(), -1);
    curved->SetCurveAdjustPoint({100, 40});
    // Once a point is placed the default position no longer answers: the handle now covers y 36 to
    // 43.
    EXPECT_EQ(curved->GetHitInfo({100, 30}, 1.0, code), 0);
    EXPECT_EQ(curved->GetHitInfo({50, 22}, 0.5, code), 2);
    // Below zoom 0.3 the handles shrink to a half size of 2.
    EXPECT_EQ(route->GetHitInfo({3, 0}, 0.25, code), 0);
    EXPECT_EQ(route->GetHitInfo({1, 1}, 0.25, code), 2);
}

TEST(LinkLineHitTest, PointOnTheLink) {
    // The route rows fit a tolerance of 4 plus the line thickness: thickness 1 hits at 5 and
    // misses at 6, thickness 3 hits at 7 and misses at 8. A bent link is measured along its two
    // slanted pieces, so its straight chord is a miss.
    const struct {
        const char* name;
        int type, thick;
        std::vector<CPoint> route;
        CPoint at;
        bool hit;
    } cases[] = {
        {"two points, 5 beside", 0, 1, {{0, 0}, {100, 0}}, {50, 5}, true},
        {"two points, 6 beside", 0, 1, {{0, 0}, {100, 0}}, {50, 6}, false},
        {"two points, end handle", 0, 1, {{0, 0}, {100, 0}}, {103, 3}, true},
        {"route, 5 beside", 0, 1, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {25, 5}, true},
        {"route, 6 beside", 0, 1, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {25, 6}, false},
        {"route, thick line", 0, 3, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {25, 7}, true},
        {"route, thick line edge", 0, 3, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {25, 8}, false},
        {"route, vertical segment", 0, 1, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {56, 50}, false},
        {"route, vertical segment inside", 0, 1, {{0, 0}, {50, 0}, {50, 100}, {100, 100}}, {55, 50}, true},
        {"bent, on the bend", 4, 1, {{0, 0}, {200, 0}}, {100, 30}, true},
        {"bent, 5 off the bend", 4, 1, {{0, 0}, {200, 0}}, {100, 35}, true},
        {"bent, on the chord", 4, 1, {{0, 0}, {200, 0}}, {100, 0}, false},
        {"bent, far off", 4, 1, {{0, 0}, {200, 0}}, {100, 45}, false},
    };
    for (const auto& c : cases) {
        auto link = Route(c.type, c.route);
        link->SetLineThick(static_cast<int16_t>(c.thick));
        EXPECT_EQ(link->IsPointIn(c.at, 1.0), c.hit) << c.name;
    }
    auto curved = TwoPoint(5, {0, 0}, {200, 0});
    curved->SetCurveAdjustPoint({100, 50});
    EXPECT_TRUE(curved->IsPointIn(CPoint(50, 25), 1.0));
    // This point is inside the adjust handle, 3 off the placed point on each axis.
    EXPECT_TRUE(curved->IsPointIn(CPoint(103, 53), 1.0));
    EXPECT_FALSE(curved->IsPointIn(CPoint(100, 0), 1.0));
    // A deleted link is not hit even where the same point counted just before.
    curved->SetDeleted(1);
    EXPECT_FALSE(curved->IsPointIn(CPoint(50, 25), 1.0));
}

TEST(LinkLineHitTest, HitsOutsideTheRectangleStillCount) {
    // The rectangle test that comes first must hold what lies beyond the points: the bend of a bent link,
    // the tolerance and thickness beside a thin route, and the handles.
    auto bent = TwoPoint(4, {40, 40}, {40, 240});
    EXPECT_EQ(bent->GetNormalRect(1.0), CRect(39, 40, 41, 240));
    EXPECT_TRUE(bent->IsPointIn(CPoint(74, 140), 1.0));
    // At zoom 2 the middle is (80, 280). The bend still stands 30 zoomed units off, at x 110, so
    // 112 is within the tolerance.
    EXPECT_TRUE(bent->IsPointIn(CPoint(112, 280), 2.0));
    auto thick = Route(0, {{40, 40}, {80, 40}, {80, 90}, {120, 90}});
    thick->SetLineThick(6);
    // The first segment lies at y 120 when zoomed by 3. The tolerance is not zoomed: 4 + 6 = 10
    // reaches 130 but not 131.
    EXPECT_TRUE(thick->IsPointIn(CPoint(180, 130), 3.0));
    EXPECT_FALSE(thick->IsPointIn(CPoint(180, 131), 3.0));
    auto line = TwoPoint(0, {40, 40}, {120, 40});
    // Zoomed, the line runs from (8, 8) to (24, 8). (7, 8) lies before its start but inside the
    // small end handle; the next two points are 5 and 6 below the line, the last hit and the first
    // miss.
    EXPECT_TRUE(line->IsPointIn(CPoint(7, 8), 0.2));
    EXPECT_TRUE(line->IsPointIn(CPoint(16, 13), 0.2));
    EXPECT_FALSE(line->IsPointIn(CPoint(16, 14), 0.2));
}

} // namespace
