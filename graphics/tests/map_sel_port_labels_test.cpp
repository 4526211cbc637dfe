// Deleting a link: the labels hanging on it that name one of its ends go with it, end by end.

#include "graphics/command/x_cmd_multiple.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <vector>

using vexa::ui::CRect;

namespace {

// Checks which labels go with a deleted link and that an undo brings them back. Both tests hang
// labels on a link, call BuildCompRelationship so the page knows what hangs on what, and then
// delete: one marks the link itself and calls CompDeleted, the other lets ClearBgpLinks do both
// under a command group.
class LinkPortLabels : public vexa::ui::testing::AppTest {
protected:
    CNetMap page;
    CCompDevice* r1 = mapops::AddDevice(page, "R1", CRect(0, 0, 40, 40));
    CCompDevice* r2 = mapops::AddDevice(page, "R2", CRect(200, 0, 240, 40));
};

} // namespace

TEST_F(LinkPortLabels, TheLabelsNamingAnEndGoEndByEndAndNoOthers) {
    CLinkLine* link = page.AddLink(r1, r2, "e0", "e1", false, nullptr, 0, false);
    // Hung on the link with the second end's label first: the deletion still records the first end's.
    CCompLabel* atEnd1 = mapops::AddLabel(page, link, "R2", "e1", 4);
    CCompLabel* atEnd0 = mapops::AddLabel(page, link, "R1", "e0", 4);
    // This label has the right device with a wrong port, the next one the right port with a wrong
    // device; a label goes only if both match one end.
    CCompLabel* otherPort = mapops::AddLabel(page, link, "R1", "e9", 4);
    CCompLabel* otherDevice = mapops::AddLabel(page, link, "R3", "e0", 4);
    CCompLabel* alreadyGone = mapops::AddLabel(page, link, "R1", "e0", 4);
    CCompLabel* againAtEnd0 = mapops::AddLabel(page, link, "R1", "e0", 4);
    page.BuildCompRelationship(nullptr);
    // Marked after the relations are built, so it still hangs on the link, yet it must not be
    // reported as deleted by this call.
    alreadyGone->SetDeleted(1);

    std::vector<CCompBase*> deleted;
    std::vector<CCompDevice*> affected;
    link->SetDeleted(1);
    page.CompDeleted(link, nullptr, deleted, affected, nullptr);
    EXPECT_EQ(deleted, (std::vector<CCompBase*>{atEnd0, againAtEnd0, atEnd1}));
    for (CCompLabel* label : {atEnd0, againAtEnd0, atEnd1})
        EXPECT_TRUE(label->IsDeleted() && !label->IsSelected());
    EXPECT_FALSE(otherPort->IsDeleted());
    EXPECT_FALSE(otherDevice->IsDeleted());
    EXPECT_TRUE(affected.empty());
}

TEST_F(LinkPortLabels, ClearingBgpLinksTakesTheirPortLabelsAndUndoBringsThemBack) {
    CLinkLine* plain = mapops::AddLinkWithPortLabels(page, r1, r2, "e0", "e1");
    CLinkLine* bgp = page.AddBgpLink(r1, r2);
    CCompLabel* atEnd0 = mapops::AddLabel(page, bgp, "R1", "", 4);
    CCompLabel* atEnd1 = mapops::AddLabel(page, bgp, "R2", "", 4);
    // Hangs on the device rather than on the link, so it has to stay.
    CCompLabel* name = mapops::AddLabel(page, r1, "R1", "", 1);
    page.BuildCompRelationship(nullptr);

    CXCmdMultiple group;
    EXPECT_EQ(page.ClearBgpLinks(&group), 1);
    for (CCompBase* comp : std::vector<CCompBase*>{bgp, atEnd0, atEnd1})
        EXPECT_TRUE(comp->IsDeleted());
    for (CCompBase* comp : std::vector<CCompBase*>{plain, name, r1, r2})
        EXPECT_FALSE(comp->IsDeleted());

    // ClearBgpLinks has already made the changes while filling the group, so the group is marked
    // as executed instead of being run before the undo.
    group.SetExecuted();
    group.Undo();
    for (CCompBase* comp : std::vector<CCompBase*>{bgp, atEnd0, atEnd1})
        EXPECT_FALSE(comp->IsDeleted());
}
