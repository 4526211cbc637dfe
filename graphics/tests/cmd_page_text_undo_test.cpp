// Edit steps whose undo must give back the page as it was saved before them, and whose redo the page as it
// was saved after them.

#include "edit_view_test.h"
#include "graphics/command/x_cmd_map_size.h"
#include "graphics/command/x_cmd_multiple.h"
#include "graphics/comp/comp_site.h"
#include "graphics/symbol/symbol.h"
#include "l2_test_support.h"
#include "map_ops_support.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

struct PageTextBefore {
    edittest::GraphicsLibrary library;
    CSymbol symbol{1000};
};

class PageTextUndo : public edittest::EditViewTest<PageTextBefore> {
protected:
    void SetUp() override {
        EditViewTest::SetUp();
        std::filesystem::create_directories(vexa::test::TempPath("maps"));
        page.SetFullName(vexa::test::TempPath("maps/undo_text.vexa"));
    }
    std::string Text() {
        EXPECT_TRUE(page.Save());
        return vexa::test::ReadFile(page.GetFullName());
    }
    // Undo and redo in turn, steps in all, each checked against the page as saved before or after.
    void UndoRedoInTurn(const std::string& before, const std::string& after, int steps) {
        for (int i = 0; i < steps; ++i) {
            if (i % 2 == 0)
                undo().Undo(1);
            else
                undo().Redo(1);
            EXPECT_EQ(Diff(i % 2 == 0 ? before : after, Text()), "")
                << (i % 2 == 0 ? "undo " : "redo ") << i + 1;
        }
    }
    // The lines around the first difference of two saved pages, or empty when they are equal.
    static std::string Diff(const std::string& want, const std::string& got) {
        if (want == got)
            return {};
        size_t at = 0;
        while (at < want.size() && at < got.size() && want[at] == got[at])
            ++at;
        const size_t from = at > 300 ? at - 300 : 0;
        return "wanted ...\n" + want.substr(from, 500) + "\ngot ...\n" + got.substr(from, 500);
    }
    // Two linked devices with port labels and a name label under the first.
    void LinkedPair() {
        a = Device("A", CRect(40, 40, 80, 80));
        b = Device("B", CRect(300, 100, 340, 140));
        link = mapops::AddLinkWithPortLabels(page, a, b, "e0", "e1");
        mapops::AddLabel(page, a, "A", "", 1);
        page.BuildCompRelationship(nullptr);
        page.MoveLabelOfLink(link, &view, -1, 0, 0, 1.0, false);
        page.RearrangeDeviceLabels(false);
    }
    CCompDevice *a = nullptr, *b = nullptr;
    CLinkLine* link = nullptr;
};

} // namespace

TEST_F(PageTextUndo, DragPastThePageEdgeGrowsThePageAndUndoShrinksIt) {
    LinkedPair();
    page.SetNetMapSize(CSize(600, 400));
    const std::string before = Text();
    view.ctrl.SetObjectSelect(a, 0);
    Drag(CPoint(60, 60), CPoint(10, 20), 2);
    const std::string after = Text();
    ASSERT_NE(before, after);
    ASSERT_EQ(undo().GetCount(), 1);
    EXPECT_GT(page.GetNetMapSize().cx, 600);
    UndoRedoInTurn(before, after, 3);
}

// Cropping the page to its content shifts everything to the origin; undone, the page gets back its size and
// everything its place, and redone the crop again.
TEST_F(PageTextUndo, CropUndoAndRedoGiveBackThePageAsSaved) {
    LinkedPair();
    auto* site = new CCompSite(CRect(250, 250, 450, 380));
    page.AddCreatedComponent(site, true, false);
    CCompDevice* inside = Device("IN", CRect(300, 300, 340, 340));
    inside->SetParentObjectID(site->GetObjectID());
    auto* free = dynamic_cast<CLinkLine*>(page.AddNewComponent(59, CRect(500, 300, 700, 400), false));
    ASSERT_NE(free, nullptr);
    std::vector<CPoint> route = {CPoint(500, 300), CPoint(600, 300), CPoint(700, 400)};
    free->SetPointArray(route);
    page.BuildCompRelationship(nullptr);
    page.SetNetMapSize(CSize(2000, 1500));
    const std::string before = Text();

    auto* cmd = new CXCmdMapSize(&page, &view);
    page.CropMapToRealSize(cmd, 0, 0, 0);
    undo().AddCmd(cmd);
    const std::string after = Text();
    ASSERT_NE(before, after);
    undo().Undo(1);
    EXPECT_EQ(page.GetNetMapSize(), CSize(2000, 1500));
    EXPECT_EQ(Diff(before, Text()), "");
    undo().Redo(1);
    EXPECT_EQ(Diff(after, Text()), "");
}

// What the mouse makes in create mode is taken away by undo, with whatever came with it, and comes back
// with redo as it was made.
TEST_F(PageTextUndo, CreatedComponentsGoWithUndoAndComeBackWithRedo) {
    LinkedPair();
    CSymbol router(1000);
    router.SetName("Router");
    router.SetOriginWidth(0);
    router.SetOriginHeight(0);
    view.ctrl.SetActiveSymbol(&router, "");
    struct Case {
        const char* what;
        int type;
        CPoint from, to;
    };
    for (const Case c : {Case{"device", 1000, CPoint(200, 250), CPoint(250, 290)},
                         Case{"link between devices", 1, CPoint(60, 60), CPoint(320, 120)},
                         Case{"free link", 1, CPoint(400, 300), CPoint(500, 350)},
                         Case{"rectangle", 3, CPoint(100, 300), CPoint(160, 350)},
                         Case{"site", 74, CPoint(450, 50), CPoint(480, 70)}}) {
        SCOPED_TRACE(c.what);
        view.ctrl.SelectClear();
        const std::string before = Text();
        const bool modified = page.IsModified();
        const int steps = undo().GetCount();
        view.ctrl.SetType(0);
        view.ctrl.SetSubType(static_cast<short>(c.type));
        {
            edittest::CaptureGuard guard;
            vexa::ui::testing::InputScript input(view);
            input.Press(c.from).Move(CPoint((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2)).Move(c.to);
            input.Release(c.to).Run();
        }
        view.ctrl.SetType(1);
        view.ctrl.SelectClear();
        ASSERT_EQ(undo().GetCount(), steps + 1);
        const std::string after = Text();
        ASSERT_NE(before, after);
        undo().Undo(1);
        EXPECT_EQ(Diff(before, Text()), "");
        EXPECT_EQ(page.IsModified(), modified);
        undo().Redo(1);
        EXPECT_EQ(Diff(after, Text()), "");
        undo().Undo(1);
        EXPECT_EQ(Diff(before, Text()), "");
        undo().Redo(1);
        EXPECT_EQ(Diff(after, Text()), "");
    }
}

// A switch dragged by itself, alone in a selection with a device, or near the page's edge, comes back with
// its ports, their links and labels as saved; redo puts all of it where the drag left it.
TEST_F(PageTextUndo, DraggedSwitchComesBackWithItsPortsAndLinks) {
    struct Case {
        const char* what;
        bool withDevice;
        CPoint from, to;
    };
    for (const Case c : {Case{"alone", false, CPoint(150, 235), CPoint(190, 265)},
                         Case{"with a device", true, CPoint(150, 235), CPoint(170, 215)},
                         Case{"past the edge", false, CPoint(150, 235), CPoint(150, 385)}}) {
        SCOPED_TRACE(c.what);
        CNetMap map;
        map.SetFullName(vexa::test::TempPath("maps/undo_switch.vexa"));
        edittest::EditView shown;
        ASSERT_TRUE(shown.Open(map));
        map.SetNetMapSize(CSize(600, 400));
        CCompSwitch* sw = l2test::AddSwitch(map, CRect(100, 230, 300, 290));
        CCompSwitchPort* p0 = l2test::AddPort(map, sw, "p0", 0, 0, CRect(110, 230, 120, 237));
        l2test::AddPort(map, sw, "p1", 0, 1, CRect(131, 230, 141, 237));
        CCompDevice* d = mapops::AddDevice(map, "D", CRect(100, 60, 140, 100));
        d->SetSymbol(&before.symbol);
        CLinkLine* l = map.AddLinkLine(d, p0);
        ASSERT_NE(l, nullptr);
        mapops::AddLabel(map, d, "D", "", 1);
        map.BuildCompRelationship(nullptr);
        map.RearrangeDeviceLabels(false);
        auto save = [&map] {
            EXPECT_TRUE(map.Save());
            return vexa::test::ReadFile(map.GetFullName());
        };
        const std::string saved = save();
        shown.ctrl.SetObjectSelect(sw, 0);
        if (c.withDevice)
            shown.ctrl.SetObjectSelect(d, 1);
        {
            edittest::CaptureGuard guard;
            vexa::ui::testing::InputScript input(shown);
            input.Move(c.from).Press(c.from).Move(CPoint((c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2));
            input.Move(c.to).Release(c.to).Move(c.to).Run();
        }
        CXCommandsControler& list = shown.ctrl.GetCmdControler();
        ASSERT_EQ(list.GetCount(), 1);
        const std::string after = save();
        ASSERT_NE(saved, after);
        list.Undo(1);
        EXPECT_EQ(Diff(saved, save()), "");
        list.Redo(1);
        EXPECT_EQ(Diff(after, save()), "");
        list.Undo(1);
        EXPECT_EQ(Diff(saved, save()), "");
        shown.DestroyWindow();
    }
}

// A selection of several components moved together, by the mouse or by the arrow keys, comes back with
// undo as saved, each of its components and what hangs off them, and goes again with redo.
TEST_F(PageTextUndo, SelectionMovedTogetherComesBackAsSaved) {
    LinkedPair();
    CCompDevice* c = Device("C", CRect(300, 250, 340, 290));
    mapops::AddLabel(page, c, "C", "", 1);
    auto* site = new CCompSite(CRect(450, 200, 560, 330));
    page.AddCreatedComponent(site, true, false);
    CCompDevice* inside = Device("IN", CRect(480, 240, 520, 280));
    inside->SetParentObjectID(site->GetObjectID());
    page.BuildCompRelationship(nullptr);
    page.RearrangeDeviceLabels(false);
    struct Case {
        const char* what;
        std::vector<CCompBase*> selected;
        CPoint from, to; // a drag, or none: a nudge of to's size
    };
    const Case cases[] = {
        {"two linked devices", {a, b}, CPoint(320, 120), CPoint(350, 160)},
        {"all devices past the right edge", {a, b, c}, CPoint(320, 270), CPoint(590, 300)},
        {"a device and a site", {a, site}, CPoint(60, 60), CPoint(30, 90)},
        {"a nudge of two devices", {a, c}, CPoint(), CPoint(0, 1)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        view.ctrl.SelectClear();
        const std::string before = Text();
        for (size_t i = 0; i < k.selected.size(); ++i)
            view.ctrl.SetObjectSelect(k.selected[i], i == 0 ? 0 : 1);
        const CXCommand* last = undo().GetCommand(0);
        if (k.from == CPoint())
            ASSERT_EQ(view.ctrl.MoveSelectEx(CSize(k.to.x, k.to.y), 1), 1);
        else
            Drag(k.from, k.to, 3);
        view.ctrl.SelectClear();
        // A new step, in place of the one undone before.
        ASSERT_NE(undo().GetCommand(0), last);
        ASSERT_FALSE(undo().CanRedo());
        const std::string after = Text();
        ASSERT_NE(before, after);
        UndoRedoInTurn(before, after, 3);
    }
}

// A route with bends between two devices, moved with both of them by the mouse (in one move or several) or
// by an arrow key, keeps its ends on the devices, comes back with undo where it ran and goes again with redo
// where the move took it.
class PageTextUndoBentLink : public PageTextUndo, public ::testing::WithParamInterface<int> {};

TEST_P(PageTextUndoBentLink, RouteMovedWithBothItsDevicesComesBackAsSaved) {
    const int steps = GetParam(); // mouse moves of the drag; 0: a nudge
    LinkedPair();
    CCompDevice* c = Device("C", CRect(300, 250, 340, 290));
    CLinkLine* bent = page.AddLink(b, c, "e2", "e3", false, nullptr, 0, false);
    ASSERT_NE(bent, nullptr);
    std::vector<CPoint> route = {b->GetNormalRect(1.0, false).CenterPoint(), CPoint(420, 120),
                                 CPoint(420, 270), c->GetNormalRect(1.0, false).CenterPoint()};
    bent->SetPointArray(route);
    mapops::AddLabel(page, bent, "B", "e2", 4);
    page.BuildCompRelationship(nullptr);
    page.MoveLabelOfLink(bent, &view, -1, 0, 0, 1.0, false);
    const std::string before = Text();
    for (CCompBase* comp :
         {static_cast<CCompBase*>(b), static_cast<CCompBase*>(c), static_cast<CCompBase*>(bent)})
        view.ctrl.SetObjectSelect(comp, comp == b ? 0 : 1);
    if (steps == 0)
        ASSERT_EQ(view.ctrl.MoveSelectEx(CSize(3, 0), 1), 1);
    else
        Drag(CPoint(320, 120), CPoint(350, 160), steps);
    view.ctrl.SelectClear();
    ASSERT_EQ(undo().GetCount(), 1);
    // The route's ends stay on its devices.
    EXPECT_EQ(bent->GetPoint(0), b->GetNormalRect(1.0, false).CenterPoint());
    EXPECT_EQ(bent->GetPoint(3), c->GetNormalRect(1.0, false).CenterPoint());
    const std::string after = Text();
    ASSERT_NE(before, after);
    UndoRedoInTurn(before, after, 3);
}

INSTANTIATE_TEST_SUITE_P(MovesAndNudge, PageTextUndoBentLink, ::testing::Values(0, 1, 3));
