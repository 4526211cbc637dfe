// Taking back a change of a link's route (a vertex or segment dragged), and doing it again: the link gets
// the points of each side back, and its port labels stand along its end segments as they stood then.

#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/map/component_list.h"
#include "labelled_page.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

std::vector<CPoint> PointsOf(const CLinkLine& link) {
    std::vector<CPoint> out;
    for (int i = 0; i < link.GetPointNumber(); ++i)
        out.push_back(link.GetPoint(i));
    return out;
}

// Two devices (R0 left of R1) and the link between them with a port label at each end.
class CmdLinkRoute : public vexa::ui::testing::AppTest {
protected:
    std::optional<LabelledPage> page;
    CLinkLine* link = nullptr;
    CCompLabel* ends[2] = {};

    void SetUp() override {
        AppTest::SetUp();
        page.emplace(2);
        for (CCompBase* comp : page->page.GetComponentList())
            if (auto* line = dynamic_cast<CLinkLine*>(comp))
                link = line;
        ASSERT_NE(link, nullptr);
        ends[0] = page->labels[3];
        ends[1] = page->labels[4];
    }
    // A route between the link's ends through the bends (dx, dy) away from its first end, then (dx, dy)
    // away from its last; the port labels follow as a drag of the route leaves them.
    void Reroute(CPoint bendA, CPoint bendB) {
        const CPoint a = link->GetPoint(0), b = link->GetPoint(link->GetPointNumber() - 1);
        std::vector<CPoint> route{a, CPoint(a.x + bendA.x, a.y + bendA.y),
                                  CPoint(b.x + bendB.x, b.y + bendB.y), b};
        link->SetPointArray(route);
        page->page.MoveLabelOfLink(link, nullptr, -1, 0, 0, 1.0, true);
    }
    std::vector<CRect> LabelRects() const {
        return {ends[0]->GetNormalRect(1.0), ends[1]->GetNormalRect(1.0)};
    }
};

} // namespace

TEST_F(CmdLinkRoute, UndoPutsThePortLabelsBackAlongTheRoute) {
    // The route first leaves its ends downwards, then sideways (its box keeps its size or not).
    struct Case {
        const char* name;
        CPoint beforeA, beforeB, afterA, afterB;
    };
    const Case cases[] = {
        {"down, then up and over", {0, 120}, {0, 120}, {30, 0}, {-30, 0}},
        {"down, then sideways further down", {0, 60}, {0, 60}, {40, 0}, {-40, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<CPoint> straight = PointsOf(*link);
        std::vector<CPoint> reset(straight);
        link->SetPointArray(reset);
        Reroute(c.beforeA, c.beforeB);
        const std::vector<CPoint> routeBefore = PointsOf(*link);
        const std::vector<CRect> labelsBefore = LabelRects();

        CXCmdMove move(&page->page);
        move.SetMoveItem(link);
        Reroute(c.afterA, c.afterB);
        move.SetMoveItem(link);
        const std::vector<CPoint> routeAfter = PointsOf(*link);
        const std::vector<CRect> labelsAfter = LabelRects();
        ASSERT_NE(labelsAfter, labelsBefore) << "the new route moves the port labels";

        move.Undo();
        EXPECT_EQ(PointsOf(*link), routeBefore);
        EXPECT_EQ(LabelRects(), labelsBefore);
        move.Do();
        EXPECT_EQ(PointsOf(*link), routeAfter);
        EXPECT_EQ(LabelRects(), labelsAfter);
        link->SetPointArray(reset);
    }
}

TEST_F(CmdLinkRoute, RedoOfARouteDraggedAboveThePageMatchesTheDrag) {
    // The segment is dropped above the page's top; the page grows and shifts its content down in the
    // same step, as a drag's release does.
    CXCmdMultiple group;
    auto* move = new CXCmdMove(&page->page);
    move->SetMoveItem(link);
    Reroute(CPoint(0, -150), CPoint(0, -150));
    move->SetMoveItem(link);
    group.AddCommand(move);
    auto* grow = new CXCmdMapSize(&page->page, nullptr);
    page->page.ExtendMapToCoverRect(link->GetRealRect(1.0), grow, nullptr);
    ASSERT_FALSE(grow->IsEmpty());
    group.AddCommand(grow);
    group.SetExecuted();
    const std::vector<CPoint> done = PointsOf(*link);
    ASSERT_GT(done[1].y, 0) << "the page grew over the route";

    for (int round = 0; round < 2; ++round) {
        group.Undo();
        group.Do();
        EXPECT_EQ(PointsOf(*link), done) << "round " << round;
    }
}
