// Taking back the slide of a port label along its link: the label goes back where it stood, and stays
// there when the link's labels are placed again (a device at either end moved), as it did before the slide.

#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/geometry/map_geometry.h"
#include "graphics/map/component_list.h"
#include "labelled_page.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

class CmdLabelSlide : public vexa::ui::testing::AppTest {};

// What a drag of the label along the first segment of its link leaves: the label at the share of the
// segment's length from its end, held there under intelligent zoom.
void Slide(CCompLabel& label, CLinkLine& link, float share) {
    CPoint glue[2];
    link.GetGluePoints(glue, 1.0);
    const CPoint next = link.GetPoint(1);
    label.CalcRect(nullptr, glue[0], GetLineAngle(glue[0], next), label.GetYPosType(),
                   static_cast<float>(GetDistanceOfTwoPt(glue[0], next)), share);
    label.SetFixed(true);
}

} // namespace

TEST_F(CmdLabelSlide, UndoneSlideStaysUndoneWhenTheLinkIsPlacedAgain) {
    LabelledPage p(2);
    CLinkLine* link = nullptr;
    for (CCompBase* comp : p.page.GetComponentList())
        if (auto* line = dynamic_cast<CLinkLine*>(comp))
            link = line;
    ASSERT_NE(link, nullptr);
    CCompLabel* label = p.labels[3]; // the port label at the link's first end
    p.page.MoveLabelOfLink(link, nullptr, -1, 0, 0, 1.0, false);
    const CRect before = label->GetNormalRect(1.0);
    const bool fixedBefore = label->IsFixed();

    CXCmdMove move(&p.page);
    move.SetMoveItem(label);
    Slide(*label, *link, 0.7f);
    move.SetMoveItem(label);
    const CRect slid = label->GetNormalRect(1.0);
    ASSERT_NE(slid, before);

    move.Undo();
    EXPECT_EQ(label->GetNormalRect(1.0), before);
    EXPECT_EQ(label->IsFixed(), fixedBefore);
    p.page.MoveLabelOfLink(link, nullptr, -1, 0, 0, 1.0, false);
    EXPECT_EQ(label->GetNormalRect(1.0), before) << "the link's labels placed again";

    move.Do();
    EXPECT_EQ(label->GetNormalRect(1.0), slid);
    EXPECT_TRUE(label->IsFixed());
    p.page.MoveLabelOfLink(link, nullptr, -1, 0, 0, 1.0, false);
    EXPECT_EQ(label->GetNormalRect(1.0), slid) << "the link's labels placed again";
}
