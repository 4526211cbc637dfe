// The delete command: its observer marks the neighbours it accepts, and undo takes the marks back with
// the deletion.

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/map/cmd_observer.h"
#include "labelled_page.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

class NameObserver : public ICmdObserver {
public:
    explicit NameObserver(std::string accepted, int* alive)
        : m_accepted(std::move(accepted)), m_alive(alive) {
        ++*m_alive;
    }
    ~NameObserver() override { --*m_alive; }
    bool AcceptDevice(CCompBase* device) override {
        return static_cast<CCompDevice*>(device)->GetDevNmgrID() == m_accepted;
    }
    ICmdObserver* Clone() override { return new NameObserver(m_accepted, m_alive); }

private:
    std::string m_accepted;
    int* m_alive;
};

class CmdDel : public vexa::ui::testing::AppTest {};

} // namespace

TEST_F(CmdDel, AcceptedNeighboursAreMarkedUntilUndo) {
    CNetMap page;
    CCompDevice* hub = mapops::AddDevice(page, "HUB", CRect(0, 0, 40, 40));
    CCompDevice* yes = mapops::AddDevice(page, "YES", CRect(200, 0, 240, 40));
    CCompDevice* no = mapops::AddDevice(page, "NO", CRect(200, 100, 240, 140));
    page.AddLink(hub, yes, "", "", false, nullptr, 0, false);
    page.AddLink(hub, no, "", "", false, nullptr, 0, false);
    page.BuildCompRelationship(nullptr);
    int alive = 0;
    {
        CXCmdDel cmd(&page, new NameObserver("YES", &alive));
        cmd.Init(hub);
        EXPECT_EQ(cmd.GetState(), CXCommand::kInited);
        EXPECT_FALSE(hub->IsDeleted()) << "Init records only";
        page.SetModified(false);
        cmd.Do();
        EXPECT_TRUE(page.IsModified());
        EXPECT_TRUE(hub->IsDeleted());
        // New links go under what is on the page, so the later link comes first in the list.
        EXPECT_EQ(cmd.GetAffectedDevices(), (std::vector<CCompDevice*>{no, yes}));
        EXPECT_EQ(yes->GetState() & 0x80, 0x80);
        EXPECT_EQ(no->GetState() & 0x80, 0);
        cmd.Undo();
        EXPECT_FALSE(hub->IsDeleted());
        EXPECT_EQ(yes->GetState() & 0x80, 0);
        cmd.Do();
        EXPECT_EQ(cmd.GetDeletedComps().size(), 2u) << "a second Do refills the lists";
        EXPECT_EQ(alive, 1);
    }
    EXPECT_EQ(alive, 0) << "the command owns its observer";
}

TEST_F(CmdDel, AGroupUndoLeavesTheLabelPlacementsOneByOneUndoesLeave) {
    // Deletes of devices (taking their labels), of a lone label, and a device whose label goes with it,
    // broken by a command of another kind so that the shared walk restarts.
    auto deleteAll = [](LabelledPage& p, CXCmdMultiple& group) {
        auto del = [&](CCompBase* comp) {
            auto* cmd = new CXCmdDel(&p.page, nullptr);
            cmd->Init(comp);
            cmd->Do();
            group.AddCommand(cmd);
        };
        del(p.devices[0]);
        del(p.labels[4]);
        group.AddCommand(new CXCmdMultiple);
        del(p.devices[2]);
        del(p.devices[3]);
        group.SetExecuted();
    };
    LabelledPage grouped(4), single(4);
    CXCmdMultiple group, steps;
    deleteAll(grouped, group);
    deleteAll(single, steps);
    grouped.PlaceAll();
    single.PlaceAll();
    group.Undo();
    for (size_t i = steps.GetCount(); i-- > 0;)
        steps.GetCommand(i)->Undo();
    EXPECT_EQ(grouped.Placed(), single.Placed());
    const std::vector<bool> placed = grouped.Placed();
    EXPECT_NE(std::count(placed.begin(), placed.end(), true), 0) << "the last undone keeps its placement";
    EXPECT_NE(std::count(placed.begin(), placed.end(), false), 0);
    for (CCompDevice* device : grouped.devices)
        EXPECT_FALSE(device->IsDeleted());
    for (CCompLabel* label : grouped.labels)
        EXPECT_FALSE(label->IsDeleted());
}
