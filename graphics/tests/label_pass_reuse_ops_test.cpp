// The page's own operations against its kept label passes: two identical pages of devices joined by links
// with port labels are painted until one draws its kept passes, then take the same operation (its undo and
// redo where it has them); one page paints as it would, the other is told of a change before each paint and
// searches every time. Both must draw the same calls and leave the same label lists and places.

#include "graphics/command/x_cmd_del.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/command/x_cmd_pos.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/kinds.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/map_ops_support.h"
#include "graphics/tests/recorded_page_paint.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// Twelve devices are numbered row by row, so device i stands in row i / 4, column i % 4. The
// operations pick devices by that number: device 5 is row 1, column 1.
constexpr int kColumns = 4, kRows = 3;

// A page and what the operations of a case keep on it (their commands, for undo and redo).
struct Env {
    std::unique_ptr<CNetMap> page = std::make_unique<CNetMap>();
    // Ids rather than pointers: a stage looks its components up again when it runs, so no pointer
    // has to outlive a delete or its undo.
    std::vector<uint32_t> devices, deviceLabels, links, portLabels;
    uint32_t freeLabel = 0, layer = 0, site = 0;
    // Declared after the page and so destroyed before it, because the move, delete and size
    // commands are built with a raw pointer to that page.
    std::vector<std::unique_ptr<CXCommand>> commands;
    double zoom = 1.0;

    // Gives null when the id finds no component or finds one of another class.
    template <class T> T* Get(uint32_t id) { return dynamic_cast<T*>(page->GetComponentByID(id)); }
    CCompDevice* Device(int i) { return Get<CCompDevice>(devices[i]); }
    CCompLabel* Label(uint32_t id) { return Get<CCompLabel>(id); }
    // Takes ownership of a freshly made command. The returned reference stays good while the
    // vector grows, since the command itself lives on the heap and the vector moves just its
    // pointer.
    template <class T> T& Keep(T* command) {
        commands.emplace_back(command);
        return *command;
    }
    CXCommand& Command(int i) { return *commands[i]; }
};

// Devices in a grid, each with its name label below it, joined to their right and lower neighbours and
// across the diagonals by links with a port label at both ends, so that port labels crowd round the
// devices; a free label, a layer holding the name labels of the first row, and where asked a site.
void Build(Env& env, bool withSite) {
    CNetMap& page = *env.page;
    page.SetIntelligentZoom(1);
    // The grid with its name labels ends at x 535, y 356, which leaves empty map to the right and
    // below. Device 0 moved by 700, 500 lands at (740, 540), on the map but outside the view.
    page.SetNetMapSize(CSize(900, 700));
    CLayer* layer = page.AddLayer("first row");
    env.layer = layer->GetLayerID();
    // The row is the outer loop so that the position in env.devices equals row * kColumns +
    // column, the number that the links below and the operations count on.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int x = 40 + column * 150, y = 40 + row * 130;
            const std::string name = "R" + std::to_string(row) + std::to_string(column);
            CCompDevice* device = mapops::AddDevice(page, name, CRect(x, y, x + 40, y + 40));
            env.devices.push_back(device->GetObjectID());
            CCompLabel* label = mapops::AddLabel(page, device, name, "", 1);
            // The label starts 2 below the device, is 14 high and reaches 5 past it on both sides:
            // device 5 at (190, 170, 230, 210) has its label at (185, 212, 235, 226).
            label->SetNormalRect(CRect(x - 5, y + 42, x + 45, y + 56));
            if (row == 0)
                label->SetLayerID(env.layer);
            env.deviceLabels.push_back(label->GetObjectID());
        }
    // A port is named after the device at the other end: join(5, 6) makes Gi0/6 on device 5 and
    // Gi0/5 on device 6. No pair is joined twice, so a port name is unique within its device and a
    // rename by device and port finds one port.
    const auto join = [&](int a, int b) {
        CCompDevice* from = env.Device(a);
        CCompDevice* to = env.Device(b);
        const std::string portA = "Gi0/" + std::to_string(b), portB = "Gi0/" + std::to_string(a);
        CLinkLine* link = page.AddLink(from, to, portA.c_str(), portB.c_str(), false, nullptr, 0, false);
        env.links.push_back(link->GetObjectID());
        // The label at the first device is added before the one at the second, so link k owns
        // portLabels[2k] and portLabels[2k + 1]. For example, portLabels[9] belongs to link 4,
        // which joins devices 1 and 5, and sits at device 5.
        for (const auto& [device, port] : {std::pair(from, portA), std::pair(to, portB)}) {
            CCompLabel* label = mapops::AddLabel(page, link, device->GetDevNmgrID(), port, 6);
            // The text is set apart from the port name that identifies the label: the label of
            // port Gi0/6 keeps that name and reads GigabitEthernetGi0/6.
            label->SetValueString("GigabitEthernet" + port);
            env.portLabels.push_back(label->GetObjectID());
        }
    };
    // This gives 9 links to the right, 8 downwards and 6 across, 23 in all with 46 port labels.
    // The fixed indices in Operations depend on this order of joining, so a change here makes them
    // pick other links and labels.
    for (int row = 0; row < kRows; ++row)
        for (int column = 0; column < kColumns; ++column) {
            const int at = row * kColumns + column;
            if (column + 1 < kColumns)
                join(at, at + 1);
            if (row + 1 < kRows)
                join(at, at + kColumns);
            if (column + 1 < kColumns && row + 1 < kRows)
                join(at, at + kColumns + 1);
        }
    // The null parent ties this label to no device or link, so moving it involves the label alone.
    CCompLabel* free = mapops::AddLabel(page, nullptr, "FREE");
    free->SetNormalRect(CRect(300, 120, 360, 134));
    env.freeLabel = free->GetObjectID();
    if (withSite) {
        // Round the two devices at the left of the middle row: their labels are drawn by the group's pass.
        auto* site = new CCompSite(CRect(20, 150, 250, 230));
        page.AddCreatedComponent(site, true, false);
        // Stays 0 on a page without a site, which the operation that moves the site has to cope
        // with.
        env.site = site->GetObjectID();
    }
    // Comes after the last component is added, so that devices, links, labels and site are all
    // present when their relations are built.
    page.BuildCompRelationship(nullptr);
    // The view ends at x 520 while the last column of devices spans 490 to 530, so its edge cuts
    // through components as well as leaving some map unseen.
    page.SetVisualRect(CRect(0, 0, 520, 380));
}

using Painted = vexa::test::RecordedPageLabels;

// The zoom comes from the Env, so a stage that changes it affects the paints that follow, and
// later operations on the same pages too.
Painted Paint(Env& env) {
    return vexa::test::RecordPagePaintAndLabels(*env.page, env.zoom);
}

// Paints both pages, the searching one told of a change first, and compares what they drew and left.
void ComparePaints(Env& kept, Env& searching) {
    const Painted a = Paint(kept);
    searching.page->NoteChange();
    const Painted b = Paint(searching);
    EXPECT_EQ(a.calls, b.calls);
    EXPECT_EQ(a.labels, b.labels);
    EXPECT_EQ(a.possible, b.possible);
    EXPECT_TRUE(a.states == b.states);
}

using Stage = std::function<void(Env&)>;
// A stage receives the Env as its argument because it runs once on either page. Anything it must
// remember for a later stage goes into that Env, not into its captures, or the two pages would
// share it.
struct Operation {
    const char* name;
    std::vector<Stage> stages; // each followed by paints of both pages
};

// A move of the component by dx, dy through the move command, noted and then done as a drag leaves it;
// later stages undo and redo it.
Stage MoveBy(std::function<CCompBase*(Env&)> which, int dx, int dy) {
    // The component is found through a function because no page exists yet when the list of
    // operations is built, and the same stage later serves two pages.
    return [which = std::move(which), dx, dy](Env& env) {
        CCompBase* comp = which(env);
        auto& move = env.Keep(new CXCmdPos(env.page.get()));
        move.Init(comp);
        // The starting rectangle is the original one for a device and the normal one at zoom 1.0
        // for the rest, so dx and dy are map units whatever the page's current zoom.
        CRect to =
            IsBaseType(comp, BaseType::Device) ? comp->GetOriginalRect() : comp->GetNormalRect(1.0, false);
        to.OffsetRect(dx, dy);
        move.SetCurrent(to);
        // Undo followed by Do takes the command through the same two calls that the later stages
        // make, and leaves it done, ready for Undo(0).
        move.Undo();
        move.Do();
    };
}

// The command is kept before it runs, so it has index 0 when this is the first stage of an
// operation.
Stage Delete(std::function<CCompBase*(Env&)> which) {
    return [which = std::move(which)](Env& env) {
        auto& del = env.Keep(new CXCmdDel(env.page.get(), nullptr));
        del.Init(which(env));
        del.Do();
    };
}

// The argument is the place of the command in env.commands, not a component id. An earlier stage
// of the same operation must have kept that command.
Stage Undo(int command) {
    return [command](Env& env) { env.Command(command).Undo(); };
}
// Redo is a second Do on the same command object, so it works from whatever the command recorded
// the first time.
Stage Redo(int command) {
    return [command](Env& env) { env.Command(command).Do(); };
}

// Builds a new list on each call. The names also become test names, so they must stay different
// after punctuation and spaces are turned into underscores.
std::vector<Operation> Operations() {
    const auto device = [](int i) { return [i](Env& env) -> CCompBase* { return env.Device(i); }; };
    const auto link = [](int i) {
        return [i](Env& env) -> CCompBase* { return env.Get<CCompBase>(env.links[i]); };
    };
    const auto portLabel = [](int i) {
        return [i](Env& env) -> CCompBase* { return env.Label(env.portLabels[i]); };
    };
    // The stages capture this helper by value, as they capture the indices above, because they run
    // long after this function has returned and its locals are gone.
    const auto ctrl = [](Env& env) { return env.page->GetPortLabelCtrl(); };
    // Device 5 has six links, to devices 0, 1, 4, 6, 9 and 10, so deleting or moving it involves
    // twelve port labels. Link 4 is the one between devices 1 and 5.
    return {
        {"device deleted, undone, redone", {Delete(device(5)), Undo(0), Redo(0)}},
        {"link deleted, undone, redone", {Delete(link(4)), Undo(0), Redo(0)}},
        {"port label deleted, undone", {Delete(portLabel(7)), Undo(0)}},
        {"device moved, undone, redone", {MoveBy(device(5), 60, 35), Undo(0), Redo(0)}},
        {"device moved off the view", {MoveBy(device(0), 700, 500), Undo(0)}},
        {"port label moved", {MoveBy(portLabel(3), 12, -9), Undo(0)}},
        {"device renamed", {[](Env& env) {
             env.page->ChangeDeviceName(static_cast<int>(env.devices[5]), "CORE-ROUTER-LONG-NAME");
         }}},
        {"port renamed", {[](Env& env) {
             // The parent, device and port that identify the name to change are read from the
             // label itself: here link 1 at device 0, whose port is Gi0/4.
             CCompLabel* label = env.Label(env.portLabels[2]);
             env.page->ChangePortName(label->GetParentCompID(), label->GetDeviceName(), label->GetPortName(),
                                      "TenGigabitEthernet0/0/0/9");
         }}},
        {"label text edited", {[](Env& env) {
             env.page->SetLabelText(static_cast<int>(env.portLabels[9]), "FortyGigabitEthernet1/0/1");
         }}},
        {"device hidden, shown",
         {[](Env& env) { env.Device(6)->SetVisible(0); }, [](Env& env) { env.Device(6)->SetVisible(1); }}},
        {"layer hidden, shown",
         {[](Env& env) { env.page->ShowLayer(env.layer, 0, 0); },
          [](Env& env) { env.page->ShowLayer(env.layer, 1, 0); }}},
        {"layer hidden with its components, shown",
         {[](Env& env) { env.page->ShowLayer(env.layer, 0, 1); },
          [](Env& env) { env.page->ShowLayer(env.layer, 1, 1); }}},
        {"zoomed in, out",
         {[](Env& env) {
              // The zoom is stored twice, as the argument of later paints and as the page's active
              // zoom. Both must change together, or the page would be painted at one zoom while
              // set to another.
              env.zoom = 1.6;
              env.page->SetActiveZoom(1.6);
          },
          [](Env& env) {
              env.zoom = 0.7;
              env.page->SetActiveZoom(0.7);
          }}},
        {"scrolled", {[](Env& env) { env.page->SetVisualRect(CRect(140, 90, 660, 470)); }}},
        {"threshold above the zoom, back",
         {[ctrl](Env& env) { ctrl(env)->SetPortLabelZoomThresh(6, 140); },
          [ctrl](Env& env) { ctrl(env)->SetPortLabelZoomThresh(6, 75); }}},
        {"position across the link", {[ctrl](Env& env) { ctrl(env)->SetPortLabelYPos(6, 3); }}},
        {"weight", {[ctrl](Env& env) { ctrl(env)->SetPortLabelWeight(6, 5); }}},
        {"intelligent zoom off in the settings", {[ctrl](Env& env) { ctrl(env)->SetIntelligentZoom(0); }}},
        {"intelligent zoom off, on",
         {[](Env& env) { env.page->SetIntelligentZoom(0); },
          [](Env& env) { env.page->SetIntelligentZoom(1); }}},
        {"content offset", {[](Env& env) { env.page->OffsetMapContent(CSize(35, 25)); }}},
        {"cropped", {[](Env& env) { env.page->CropMapToRealSize(nullptr, 0, 0, 0); }}},
        {"cropped with margins", {[](Env& env) { env.page->CropMapToRealSize(nullptr, 1, 5, 5); }}},
        {"extended to cover, undone, redone",
         {[](Env& env) {
              // Do is not called here: the page makes the extension itself and is handed the
              // command, which the next two stages undo and redo. The rectangle starts at (-60,
              // -45), so the map has to grow to the left and at the top.
              auto& size = env.Keep(new CXCmdMapSize(env.page.get(), nullptr));
              env.page->ExtendMapToCoverRect(CRect(-60, -45, 120, 120), &size, nullptr);
          },
          Undo(0), Redo(0)}},
        {"placements forgotten", {[](Env& env) { env.page->InvalidLabelRect(); }}},
        {"drawn states forgotten", {[](Env& env) { env.page->InvalidDrawnState(); }}},
        {"monitoring, ended",
         {[](Env& env) { env.page->SetMonitoring(true); }, [](Env& env) { env.page->SetMonitoring(false); }}},
        {"device information shown", {[](Env& env) { env.page->SetShowMngIp(1); }}},
        {"group of a delete and a move, undone, redone",
         {[](Env& env) {
              // The group alone is kept, so it has index 0 and one Undo or Redo covers both the
              // delete and the move.
              auto& group = env.Keep(new CXCmdMultiple);
              auto* del = new CXCmdDel(env.page.get(), nullptr);
              del->Init(env.Device(5));
              group.AddCommand(del);
              auto* move = new CXCmdPos(env.page.get());
              move->Init(env.Device(6));
              CRect to = env.Device(6)->GetOriginalRect();
              to.OffsetRect(-45, 30);
              move->SetCurrent(to);
              // The move is put back to its undone state before it joins the group, so that
              // group.Do starts with neither command done.
              move->Undo();
              group.AddCommand(move);
              group.Do();
          },
          Undo(0), Redo(0)}},
        {"name label threshold above the zoom",
         {[ctrl](Env& env) { ctrl(env)->SetPortLabelZoomThresh(1, 120); }}},
        {"layer shown only when zoomed in",
         {[](Env& env) {
              // SetLayerInfo takes the name along with the flags, so the layer's present name is
              // passed back to keep it. The limit 1.2 lies between the first zoom of 1.0 and the
              // 1.3 of the next stage.
              CLayer* layer = env.page->FindLayer(env.layer);
              env.page->SetLayerInfo(static_cast<int>(env.layer), layer->GetLayerName(), true, true, true,
                                     true, 1.2);
          },
          [](Env& env) {
              env.zoom = 1.3;
              env.page->SetActiveZoom(1.3);
          }}},
        {"name label added", {[](Env& env) {
             CCompDevice* device = env.Device(9);
             CCompLabel* label = mapops::AddLabel(*env.page, device, device->GetDevNmgrID(), "", 3);
             CRect r = device->GetOriginalRect();
             // The new label starts 16 below the device, exactly where the existing name label
             // ends: for device 9 it is (190, 356, 250, 370), which touches the old one without
             // overlapping it.
             label->SetNormalRect(CRect(r.left, r.bottom + 16, r.right + 20, r.bottom + 30));
         }}},
        {"port label brought to the front, sent to the back",
         {[](Env& env) {
              CComponentList& list = env.page->GetStore().List();
              CCompBase* label = env.Label(env.portLabels[12]);
              // Removed before it is added again, or the list would hold the label twice. The end
              // of the list counts as the front of the drawing, and the change goes straight to
              // the list, without a command.
              list.remove(label);
              list.push_back(label);
          },
          [](Env& env) {
              CComponentList& list = env.page->GetStore().List();
              CCompBase* label = env.Label(env.portLabels[12]);
              list.remove(label);
              list.push_front(label);
          }}},
        {"interface label added, then reads as empty",
         {[](Env& env) {
              CCompLabel* label = mapops::AddLabel(*env.page, env.Get<CCompBase>(env.links[8]),
                                                   env.Device(5)->GetDevNmgrID(), "Gi0/9", 28);
              label->SetValueString("3 error(s)");
              label->SetNormalRect(CRect(300, 200, 360, 214));
              // Added at the end so that the next stage finds it with back(). The indices of the
              // first 46 port labels do not shift.
              env.portLabels.push_back(label->GetObjectID());
          },
          [](Env& env) { env.Label(env.portLabels.back())->SetValueString("[In]"); }}},
        {"free label moved",
         {MoveBy([](Env& env) -> CCompBase* { return env.Label(env.freeLabel); }, 80, 40)}},
        {"port label fixed", {[](Env& env) { env.Label(env.portLabels[11])->SetFixed(true); }}},
        {"alias shown", {[](Env& env) { env.Label(env.portLabels[5])->SetShowAlias(1); }}},
        {"link bent", {[](Env& env) {
             auto* line = env.Get<CLinkLine>(env.links[6]);
             std::vector<vexa::ui::CPoint> points;
             for (int i = 0; i < line->GetPointNumber(); ++i)
                 points.push_back(line->GetPoint(i));
             // Puts a bend after the first point, 20 to its right and 60 above the last one: a
             // line from (360, 60) to (510, 60) would bend at (380, 0). On a page that takes this
             // operation again, the line gains another bend.
             points.insert(points.begin() + 1, vexa::ui::CPoint(points.front().x + 20, points.back().y - 60));
             line->SetPointArray(points);
         }}},
        {"site moved over other devices", {[](Env& env) {
             // Without a site the lookup uses id 0, and the check leaves the page as it was when
             // nothing is found.
             if (CCompBase* site = env.page->GetComponentByID(env.site))
                 site->SetNormalRect(CRect(170, 20, 520, 110));
         }}},
        {"placements worked out for a print", {[](Env& env) {
             // This recording is dropped without being compared. What matters is what the extra
             // work leaves on the page for the paints that follow.
             auto dc = vexa::ui::CDC::CreateRecording();
             env.page->ComputeLabelRect(dc.get(), env.zoom, 1, false);
         }}},
        {"selected-only paint between", {[](Env& env) {
             // The device stays selected afterwards, so the following full paints differ from the
             // earlier ones for that reason too.
             env.Device(4)->SetSelected(1);
             auto dc = vexa::ui::CDC::CreateRecording();
             env.page->OnDraw(dc.get(), env.zoom, 1, true, false, false);
         }}},
        {"aerial paint between", {[](Env& env) {
             auto dc = vexa::ui::CDC::CreateRecording();
             // The zoom of 0.3 is passed for this one drawing and env.zoom is untouched, so the
             // next compared paint is back at the page's own zoom.
             env.page->OnDraw(dc.get(), 0.3, 1, false, false, true);
         }}},
    };
}

struct Case {
    Operation op;
    bool withSite;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Failures then show the operation's name instead of raw bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.op.name << (c.withSite ? ", with a site" : "");
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (bool withSite : {false, true})
        for (const Operation& op : Operations())
            cases.push_back({op, withSite});
    return cases;
}

// Has no parameter, so that the plain TEST_F below can share it. The base set-up runs before
// InitGraphics, and both come before a test body builds its pages.
class LabelPassReuseOpsRun : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

class LabelPassReuseOps : public LabelPassReuseOpsRun, public ::testing::WithParamInterface<Case> {};

} // namespace

TEST_P(LabelPassReuseOps, KeptPassesDrawAsASearchingPageDoes) {
    const Case& c = GetParam();
    Env kept, searching;
    Build(kept, c.withSite);
    Build(searching, c.withSite);
    int replayed = 0;
    const auto compare = [&](const std::string& where) {
        SCOPED_TRACE(where);
        // Asked before the paint, because the state at that moment tells whether the paint can use
        // the kept passes; afterwards it would describe the next one.
        replayed += kept.page->IsLabelPaintSettled() ? 1 : 0;
        ComparePaints(kept, searching);
    };
    for (int i = 0; i < 4; ++i)
        compare("first paints");
    // An operation on a page that has not settled would prove nothing about kept passes, so the
    // test stops here in that case.
    ASSERT_TRUE(kept.page->IsLabelPaintSettled());
    for (std::size_t stage = 0; stage < c.op.stages.size(); ++stage) {
        // Both pages take the stage before either is painted, so they enter the comparison in the
        // same state.
        c.op.stages[stage](kept);
        c.op.stages[stage](searching);
        for (int i = 0; i < 3; ++i)
            compare("stage " + std::to_string(stage + 1) + ", paint " + std::to_string(i + 1));
    }
    // The kept passes were drawn again after the operation, not only before it.
    EXPECT_GT(replayed, 1);
}

INSTANTIATE_TEST_SUITE_P(Operations, LabelPassReuseOps, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // GoogleTest accepts just letters, digits and underscores in a name
                             // and needs each to be unique. "port label moved" becomes
                             // port_label_moved, and the suffix for a site keeps the two cases of
                             // one operation apart.
                             std::string name = info.param.op.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name + (info.param.withSite ? "_site" : "");
                         });

// The operations one after another on one pair of pages, each stage followed by one to three paints: a page
// that has half settled, or settled in between, takes the next operation.
TEST_F(LabelPassReuseOpsRun, OperationsInTurnOnOnePage) {
    const std::vector<Operation> operations = Operations();
    for (bool withSite : {false, true}) {
        SCOPED_TRACE(withSite ? "with a site" : "without a site");
        Env kept, searching;
        Build(kept, withSite);
        Build(searching, withSite);
        // Fixed seeds and a plain remainder give the same choices on every run. Adding, removing
        // or reordering operations changes which ones are picked.
        std::mt19937 random(withSite ? 5 : 3);
        int replayed = 0;
        // The changes pile up on one pair of pages, so after a first mismatch the later turns
        // would mostly repeat it; the loop ends there.
        for (int turn = 0; turn < 24 && !HasFailure(); ++turn) {
            const Operation& op = operations[random() % operations.size()];
            SCOPED_TRACE(std::to_string(turn) + ": " + op.name);
            // The stages name their commands by index from 0, so commands of the previous
            // operation must go first, or Undo(0) would reach an old one.
            kept.commands.clear();
            searching.commands.clear();
            for (const Stage& stage : op.stages) {
                stage(kept);
                stage(searching);
                // The number of paints is drawn once for both pages, from 1 to 3, so the next
                // stage can meet a page that has not settled yet.
                for (int paints = 1 + static_cast<int>(random() % 3); paints > 0; --paints) {
                    replayed += kept.page->IsLabelPaintSettled() ? 1 : 0;
                    ComparePaints(kept, searching);
                }
            }
        }
        EXPECT_GT(replayed, 3);
    }
}
