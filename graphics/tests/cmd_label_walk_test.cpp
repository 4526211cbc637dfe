// Commands that run several parts (a group, a drag's move) walk the page's labels once per run, and leave
// every label's placement flag as running the parts one by one, each with its own walk, leaves it.

#include "graphics/command/x_cmd_add_comp.h"
#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_move.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "labelled_page.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using vexa::ui::CRect;

namespace {

// A step of a recorded run, as a group child; the same step run one by one is a list of single commands.
struct Recorded {
    CXCommand* child;
    std::vector<CXCommand*> singles; // in the order the child runs them when done
};

CXCmdPos* MoveDevice(LabelledPage& p, int device) {
    auto* pos = new CXCmdPos(&p.page);
    pos->Init(p.devices[static_cast<size_t>(device)]);
    p.devices[static_cast<size_t>(device)]->OnOffset(0, 30, 1.0);
    pos->SetCurrent(p.devices[static_cast<size_t>(device)]->GetOriginalRect());
    return pos;
}

// Records the steps of the script on the page: m<i> moves device i, M<i><j> moves devices i and j in one
// drag, d<i> deletes device i (its label and links go along), f deletes the free label, a adds a label,
// g<i> is a nested group moving device i.
std::vector<Recorded> Record(LabelledPage& p, const std::string& script) {
    std::vector<Recorded> steps;
    for (size_t i = 0; i < script.size(); ++i) {
        const char op = script[i];
        auto digit = [&] { return script[++i] - '0'; };
        if (op == 'm') {
            CXCmdPos* pos = MoveDevice(p, digit());
            steps.push_back({pos, {pos}});
        } else if (op == 'M') {
            auto* move = new CXCmdMove(&p.page);
            std::vector<CCompDevice*> moved{p.devices[static_cast<size_t>(digit())],
                                            p.devices[static_cast<size_t>(digit())]};
            for (CCompDevice* d : moved)
                move->SetMoveItem(d);
            for (CCompDevice* d : moved)
                d->OnOffset(20, 0, 1.0);
            for (CCompDevice* d : moved)
                move->SetMoveItem(d);
            std::sort(moved.begin(), moved.end()); // the move's key order
            Recorded r{move, {}};
            for (CCompDevice* d : moved)
                r.singles.push_back(move->GetItem(d));
            steps.push_back(r);
        } else if (op == 'd' || op == 'f') {
            auto* del = new CXCmdDel(&p.page, nullptr);
            del->Init(op == 'f' ? static_cast<CCompBase*>(p.labels[5])
                                : p.devices[static_cast<size_t>(digit())]);
            del->Do();
            steps.push_back({del, {del}});
        } else if (op == 'a') {
            CCompLabel* label = mapops::AddLabel(p.page, nullptr, "NEW" + std::to_string(i));
            p.labels.push_back(label);
            auto* add = new CXCmdAddComp(&p.page);
            add->Init(label);
            steps.push_back({add, {add}});
        } else if (op == 'g') {
            auto* group = new CXCmdMultiple;
            CXCmdPos* pos = MoveDevice(p, digit());
            group->AddCommand(pos);
            group->SetExecuted();
            steps.push_back({group, {pos}});
        }
    }
    return steps;
}

class CmdLabelWalk : public vexa::ui::testing::AppTest {};

} // namespace

TEST_F(CmdLabelWalk, AGroupLeavesThePlacementsItsPartsLeaveOneByOne) {
    const std::vector<std::string> scripts = {
        "m0m1m2",   // moves only
        "d0m1",     // a move undone before the delete it follows
        "m1d0",     // a delete undone before a move: the move's walk reaches what it brought back
        "m1am2",    // an add redone between two moves
        "fd2m3a",   // deletes, a move and an add
        "M23m1d0",  // a drag's move among others
        "d0g1m2d3", // a nested group between them
        "am0fM34",
    };
    for (const std::string& script : scripts) {
        SCOPED_TRACE(script);
        LabelledPage grouped(5), single(5);
        CXCmdMultiple group;
        for (const Recorded& r : Record(grouped, script))
            group.AddCommand(r.child);
        group.SetExecuted();
        std::vector<Recorded> steps = Record(single, script);
        std::vector<std::unique_ptr<CXCommand>> owned;
        for (const Recorded& r : steps)
            owned.emplace_back(r.child);

        grouped.PlaceAll();
        single.PlaceAll();
        group.Undo();
        for (auto step = steps.rbegin(); step != steps.rend(); ++step)
            for (auto it = step->singles.rbegin(); it != step->singles.rend(); ++it)
                (*it)->Undo();
        EXPECT_EQ(grouped.Placed(), single.Placed()) << "undo";

        grouped.PlaceAll();
        single.PlaceAll();
        group.Do();
        for (const Recorded& step : steps)
            for (CXCommand* c : step.singles)
                c->Do();
        EXPECT_EQ(grouped.Placed(), single.Placed()) << "redo";
    }
}
