// An undo or redo forgets label placements as the page-wide walk (CNetMap::InvalidLabelRect) would, while
// visiting only the labels a placement search of the page reached.

#include "graphics/command/x_cmd_pos.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/tests/labelled_page.h"
#include "graphics/tests/port_label_page.h"
#include "graphics/tests/recorded_page_paint.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class CmdLabelForget : public vexa::ui::testing::AppTest {};

// Each label's valid and computed flags, in list order.
std::vector<std::pair<bool, bool>> FlagsOf(CNetMap& map) {
    std::vector<std::pair<bool, bool>> flags;
    for (CCompBase* comp : map.GetComponentList())
        if (const auto* label = dynamic_cast<const CCompLabel*>(comp))
            flags.emplace_back(label->GetBoundRect().IsValid(), label->GetBoundRect().GetComputedFlag());
    return flags;
}

CCompLabel* FirstLabel(CNetMap& map, bool placed) {
    for (CCompBase* comp : map.GetComponentList())
        if (auto* label = dynamic_cast<CCompLabel*>(comp);
            label && std::as_const(*label).GetBoundRect().IsValid() == placed)
            return label;
    return nullptr;
}

// The move of the page's first link by 30 units down, recorded as a drag leaves it.
std::unique_ptr<CXCmdPos> MoveFirstLink(CNetMap& map) {
    for (CCompBase* comp : map.GetComponentList())
        if (auto* link = dynamic_cast<CLinkLine*>(comp)) {
            auto pos = std::make_unique<CXCmdPos>(&map);
            pos->Init(link);
            link->OnOffset(0, 30, 1.0);
            pos->SetCurrent(link->GetNormalRect(1.0, false));
            return pos;
        }
    return nullptr;
}

} // namespace

// Two pages painted alike (the paint's search places labels) take the same steps; after each undo or redo
// one page also runs the page-wide walk, which must find nothing left to forget. A label passed over while
// deleted or hidden keeps its placement and is forgotten by the first command after it is back.
TEST_F(CmdLabelForget, ACommandForgetsWhatThePageWideWalkForgets) {
    struct Case {
        const char* name;
        bool forgotBefore;  // the page forgot once before the paint
        bool behindTheBack; // a placement set without a search, before the page first forgot
        void (*away)(CCompLabel&);
        void (*back)(CCompLabel&);
    };
    const std::vector<Case> cases = {
        {"a page that never forgot", false, true, nullptr, nullptr},
        {"a page that forgot before", true, false, nullptr, nullptr},
        {"a placed label hidden meanwhile", true, false, [](CCompLabel& l) { l.SetVisible(0); },
         [](CCompLabel& l) { l.SetVisible(1); }},
        {"a placed label deleted meanwhile", true, false, [](CCompLabel& l) { l.SetDeleted(1); },
         [](CCompLabel& l) { l.SetDeleted(0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CNetMap> pages[2] = {vexa::test::MakePortLabelPage({}),
                                             vexa::test::MakePortLabelPage({})};
        std::unique_ptr<CXCmdPos> moves[2];
        CCompLabel* set[2] = {};
        for (int i = 0; i < 2; ++i) {
            CNetMap& map = *pages[i];
            if (c.forgotBefore)
                map.InvalidLabelRect();
            vexa::test::RecordPagePaint(map, 1.0);
            moves[i] = MoveFirstLink(map);
            ASSERT_TRUE(moves[i]);
            set[i] = FirstLabel(map, true);
            ASSERT_NE(set[i], nullptr) << "the paint placed no label";
            if (c.behindTheBack) {
                CCompLabel* unplaced = FirstLabel(map, false);
                ASSERT_NE(unplaced, nullptr);
                unplaced->GetBoundRect().SetValidFlag(true);
            }
            if (c.away)
                c.away(*set[i]);
        }
        const auto step = [&](void (*act)(CXCommand&)) {
            for (int i = 0; i < 2; ++i)
                act(*moves[i]);
            pages[1]->InvalidLabelRect();
            EXPECT_EQ(FlagsOf(*pages[0]), FlagsOf(*pages[1]));
        };
        step([](CXCommand& m) { m.Undo(); });
        if (c.away) {
            EXPECT_TRUE(set[0]->GetBoundRect().IsValid()) << "a label passed over keeps its placement";
        }
        for (int i = 0; i < 2 && c.back; ++i)
            c.back(*set[i]);
        step([](CXCommand& m) { m.Do(); });
        EXPECT_FALSE(set[0]->GetBoundRect().IsValid());
    }
}

// A move of one device on a page of many labels forgets the placements the page's search made and visits no
// other label: placements set behind the page's back, which a page-wide walk does forget, stay.
TEST_F(CmdLabelForget, AMoveLeavesTheLabelsThePageNeverPlacedUnvisited) {
    LabelledPage p(40);
    p.page.InvalidLabelRect();
    for (size_t i = 0; i < p.labels.size(); ++i) {
        if (i < 2)
            p.page.NoteLabelPlacing(p.labels[i]);
        p.labels[i]->GetBoundRect().SetValidFlag(true);
    }
    auto pos = std::make_unique<CXCmdPos>(&p.page);
    // A device away from the link, whose end labels the link's own move would forget.
    pos->Init(p.devices[20]);
    p.devices[20]->OnOffset(0, 30, 1.0);
    pos->SetCurrent(p.devices[20]->GetOriginalRect());

    pos->Undo();
    std::vector<size_t> forgotten;
    const std::vector<bool> placed = p.Placed();
    for (size_t i = 0; i < placed.size(); ++i)
        if (!placed[i])
            forgotten.push_back(i);
    // The placements the page made, and that of the moved device's label, which follows its device.
    EXPECT_EQ(forgotten, (std::vector<size_t>{0, 1, 20}));

    p.page.InvalidLabelRect();
    EXPECT_EQ(p.Placed(), std::vector<bool>(p.labels.size(), false));
}
