// Creating components with the mouse in create mode: the size rules, names of new devices, polylines,
// the layer-2 refusals and pictures copied into the page's folder.

#include "edit_test_support.h"
#include "graphics/comp/comp_device.h"
#include "graphics/drawing/draw_base.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/shape/comp_image.h"
#include "graphics/shape/comp_simple.h"
#include "graphics/symbol/symbol.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <filesystem>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Each test sets a component type on the controller, plays a scripted mouse gesture on a real
// view, and then reads back three things: the page's component list, the controller's undo list,
// and the message boxes or file dialogs the gesture raised. Answers for those dialogs are queued
// before the gesture runs. The page starts empty, so whatever a test finds there it has placed or
// drawn itself.
class EditCreate : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        // The base fixture is set up before the view opens and torn down after its window is
        // destroyed, so the window lives entirely inside it.
        UiTest::SetUp();
        ASSERT_TRUE(view.Open(page));
        view.ctrl.SetType(0);
    }
    void TearDown() override {
        view.DestroyWindow();
        UiTest::TearDown();
    }
    // Plays one drag with the given component type as the controller's subtype. The move goes
    // through the midpoint: from (100, 100) to (180, 130) it passes (140, 115). The modifiers are
    // held from the press until after the release.
    void Gesture(int type, CPoint from, CPoint to, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        // Type 0 is set again for each gesture because an earlier one may have left another: a
        // refused cluster or site leaves type 1.
        view.ctrl.SetType(0);
        view.ctrl.SetSubType(static_cast<short>(type));
        edittest::CaptureGuard guard;
        vexa::ui::testing::InputScript input(view);
        input.Modifiers(mods).Press(from).Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2)).Move(to);
        input.Release(to).Modifiers(Qt::NoModifier).Run();
    }
    // Lists the live components of class T in page order. Undone components stay in the page's
    // list with their deleted mark, so they have to be skipped here. New components go to the end,
    // which lets tests take back() as the latest one.
    template <class T> std::vector<T*> All() {
        std::vector<T*> out;
        for (CCompBase* comp : page.GetComponentList())
            if (auto* t = dynamic_cast<T*>(comp); t && !comp->IsDeleted())
                out.push_back(t);
        return out;
    }

    // Members are destroyed in reverse order: the view goes before the page it shows, and the
    // library outlives both.
    edittest::GraphicsLibrary library;
    CNetMap page;
    edittest::EditView view;
};

} // namespace

// Both drags are 4 wide and 20 high. Type 3 needs both sides to be long enough and creates
// nothing; type 1 is satisfied by the height of 20 and creates a link.
TEST_F(EditCreate, ALineNeedsOneSideOfFiveAndAnAreaBoth) {
    Gesture(3, CPoint(100, 100), CPoint(104, 120));
    EXPECT_TRUE(page.GetComponentList().empty());
    Gesture(1, CPoint(100, 100), CPoint(104, 120));
    const auto links = All<CLinkLine>();
    ASSERT_EQ(links.size(), 1u);
    // Free ends store 0 and no device name.
    EXPECT_EQ(links[0]->GetLinkCompID(0), 0u);
    EXPECT_EQ(links[0]->GetLinkCompID(1), 0u);
    EXPECT_EQ(view.ctrl.GetCmdControler().GetCount(), 1);
    EXPECT_TRUE(links[0]->IsSelected());
    // Undo marks the link deleted but does not destroy it, so the pointer taken before is still
    // good to read.
    view.ctrl.GetCmdControler().Undo(1);
    EXPECT_TRUE(links[0]->IsDeleted());
}

TEST_F(EditCreate, CtrlMakesASquareDeviceNamedWithTheNextCounter) {
    CSymbol symbol(1000);
    symbol.SetName("Router");
    // Without proportions of its own the symbol leaves the drawn rectangle as it is.
    symbol.SetOriginWidth(0);
    symbol.SetOriginHeight(0);
    view.ctrl.SetActiveSymbol(&symbol, "");
    // Router0 is already taken on the page, so the next device named after the symbol must become
    // Router1.
    mapops::AddDevice(page, "Router0", CRect(400, 300, 440, 340));
    Gesture(1000, CPoint(100, 100), CPoint(180, 130), Qt::ControlModifier);
    CCompDevice* made = nullptr;
    for (CCompDevice* d : All<CCompDevice>())
        if (d->GetDevNmgrID() != "Router0")
            made = d;
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetDevNmgrID(), "Router1");
    // The drag is 80 by 30, but with Ctrl the device comes out as a 64 by 64 square around the
    // drag's centre, ((100 + 180) / 2, (100 + 130) / 2) = (140, 115).
    EXPECT_EQ(made->GetOriginalRect().Size(), vexa::ui::CSize(64, 64));
    EXPECT_EQ(made->GetOriginalRect().CenterPoint(), CPoint(140, 115));
    EXPECT_EQ(view.ctrl.GetCmdControler().GetCount(), 1);

    // Without Ctrl the device takes the drawn rectangle.
    Gesture(1000, CPoint(200, 200), CPoint(280, 230));
    // Three devices: Router0 placed by hand and the two drawn ones.
    ASSERT_EQ(All<CCompDevice>().size(), 3u);
    EXPECT_EQ(All<CCompDevice>().back()->GetDevNmgrID(), "Router2");
    EXPECT_EQ(All<CCompDevice>().back()->GetOriginalRect(), CRect(200, 200, 280, 230));
}

TEST_F(EditCreate, DeviceWithoutASymbolIsRefused) {
    // The answer must be waiting before the gesture, since the box is raised while the gesture
    // runs.
    services->messageBox.answers.push_back(vexa::ui::IDOK);
    Gesture(1000, CPoint(100, 100), CPoint(180, 130));
    ASSERT_EQ(services->messageBox.asked.size(), 1u);
    EXPECT_EQ(services->messageBox.asked[0].text, "Please select a device component.");
    EXPECT_TRUE(All<CCompDevice>().empty());
}

TEST_F(EditCreate, PolylineKeepsFortyVertices) {
    view.ctrl.SetType(0);
    view.ctrl.SetSubType(2);
    edittest::CaptureGuard guard;
    vexa::ui::testing::InputScript input(view);
    // The 45 clicks zigzag between y 100 and 50, so no vertex lies on the straight line between
    // its neighbours. The right press then ends the shape, which keeps 40 points and counts as one
    // undo step.
    for (int i = 0; i < 45; ++i)
        input.Click(CPoint(10 + i * 10, i % 2 ? 50 : 100));
    input.RightPress(CPoint(10 + 45 * 10, 100));
    input.Run();
    const auto shapes = All<CCompSimple>();
    ASSERT_EQ(shapes.size(), 1u);
    ASSERT_NE(shapes[0]->GetDrawBase(), nullptr);
    EXPECT_EQ(shapes[0]->GetDrawBase()->GetPointNumber(), 40);
    EXPECT_EQ(view.ctrl.GetCmdControler().GetCount(), 1);
}

TEST_F(EditCreate, APolylineEndedByTheRightButtonLeavesNoRubberBandOnTheView) {
    view.ctrl.SetType(0);
    view.ctrl.SetSubType(2);
    edittest::CaptureGuard guard;
    vexa::ui::testing::InputScript input(view);
    // The last vertex (200, 100) and the right press at (300, 200) span a line of slope 1, so its
    // pixels are simply (200 + t, 100 + t).
    input.Click(CPoint(100, 100)).Click(CPoint(200, 100)).Move(CPoint(250, 200)).Move(CPoint(300, 200));
    input.RightPress(CPoint(300, 200)).Release(CPoint(300, 200), Qt::RightButton).Move(CPoint(320, 220));
    input.Run();
    ASSERT_EQ(All<CCompSimple>().size(), 1u);
    // The view draws nothing itself: the pixels along the last rubber line, from the last vertex to the
    // right press, are those of the empty view beside it.
    const QImage shot = view.GetWidget()->grab().toImage();
    int marked = 0;
    // Each pixel on the line is compared with the one in the same column at y 300, away from the
    // drawing. Five pixels at either end are left out, clear of the vertex and the press.
    for (int t = 5; t < 95; ++t)
        marked += shot.pixel(200 + t, 100 + t) != shot.pixel(200 + t, 300);
    EXPECT_EQ(marked, 0);
}

TEST_F(EditCreate, LayerTwoPagesRefuseClustersAndSites) {
    page.SetNetMapType(2);
    struct Case {
        int type;
        const char* text;
    };
    for (const Case c : {Case{66, "The type of device can not be drawn in L2 Vexa."},
                         Case{74, "The type of icon can not be drawn in L2 Vexa."}}) {
        // Messages from the previous case are dropped, so the counts below belong to this case.
        services->messageBox.asked.clear();
        // This drag is 3 wide, and the size rule is applied before the layer-2 refusal, so no
        // answer is queued for it.
        Gesture(c.type, CPoint(100, 100), CPoint(103, 160)); // too small: silent
        EXPECT_TRUE(services->messageBox.asked.empty());
        services->messageBox.answers.push_back(vexa::ui::IDOK);
        Gesture(c.type, CPoint(100, 100), CPoint(160, 160));
        ASSERT_EQ(services->messageBox.asked.size(), 1u);
        EXPECT_EQ(services->messageBox.asked[0].text, c.text);
        EXPECT_EQ(view.ctrl.GetType(), 1);
    }
    EXPECT_TRUE(page.GetComponentList().empty());
}

TEST_F(EditCreate, ClustersAndSitesGrowThePageInTheirStep) {
    const vexa::ui::CSize size(500, 380);
    struct Case {
        int type;
        CPoint from, to;
    };
    // Both are made at a fixed size around the drag's centre: near the origin they start left of and
    // above it, near the far corner they reach past the page.
    for (const Case c :
         {Case{66, CPoint(0, 0), CPoint(20, 20)}, Case{66, CPoint(460, 340), CPoint(480, 370)},
          Case{74, CPoint(0, 0), CPoint(20, 20)}, Case{74, CPoint(460, 340), CPoint(480, 370)}}) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.from.x);
        // The previous case may have left the page grown; each case starts again from 500 by 380,
        // for the page and the view's scroll range alike.
        page.SetNetMapSize(size);
        view.SetScrollSizes(vexa::ui::MM_TEXT, size);
        const size_t before = page.GetComponentList().size();
        const int steps = view.ctrl.GetCmdControler().GetCount();
        Gesture(c.type, c.from, c.to);
        ASSERT_EQ(page.GetComponentList().size(), before + 1);
        CCompBase* made = page.GetComponentList().back();
        ASSERT_EQ(made->GetType(), c.type);
        const CRect r = made->GetRealRect(1.0);
        const vexa::ui::CSize grown = page.GetNetMapSize();
        // A component centred near (10, 10) would start at negative coordinates, so the page has
        // to make room on the left and top as well as on the right and bottom.
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, grown.cx);
        EXPECT_LE(r.bottom, grown.cy);
        EXPECT_NE(grown, size);
        ASSERT_EQ(view.ctrl.GetCmdControler().GetCount(), steps + 1);
        // One undo must take back the component and the page growth together, and one redo must
        // restore both with the component at the same place.
        view.ctrl.GetCmdControler().Undo(1);
        EXPECT_TRUE(made->IsDeleted());
        EXPECT_EQ(page.GetNetMapSize(), size);
        view.ctrl.GetCmdControler().Redo(1);
        EXPECT_FALSE(made->IsDeleted());
        EXPECT_EQ(page.GetNetMapSize(), grown);
        EXPECT_EQ(made->GetRealRect(1.0), r);
        view.ctrl.SelectClear();
        // Marking the component directly adds no undo step. It stays in the list, which is why the
        // next case counts from a fresh before and steps.
        made->SetDeleted(1);
    }
}

TEST_F(EditCreate, PictureIsCopiedWithoutOverwriting) {
    namespace fs = std::filesystem;
    // The trailing slash matters: file names are appended straight to this folder.
    const std::string folder = vexa::test::TempPath("edit_picture/page/");
    const std::string source = vexa::test::TempPath("edit_picture/chosen/logo.bmp");
    vexa::test::WriteFile(source, "new picture");
    vexa::test::WriteFile(folder + "logo.bmp", "picture already on the page");
    view.ctrl.SetMapPath(folder.c_str());
    services->fileDialog.answers.push_back({vexa::ui::IDOK, {source}});
    Gesture(11, CPoint(100, 100), CPoint(160, 150));
    EXPECT_EQ(vexa::test::ReadFile(folder + "logo.bmp"), "picture already on the page");
    const auto images = All<CCompImage>();
    ASSERT_EQ(images.size(), 1u);
    // The name given to the copy is left open: the file beside logo.bmp is recognised by its
    // content.
    bool copied = false;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename() != "logo.bmp")
            copied = vexa::test::ReadFile(entry.path().string()) == "new picture";
    EXPECT_TRUE(copied);

    // A cancelled dialog creates nothing.
    services->fileDialog.answers.push_back({vexa::ui::IDCANCEL, {}});
    Gesture(11, CPoint(200, 100), CPoint(260, 150));
    EXPECT_EQ(All<CCompImage>().size(), 1u);
}
