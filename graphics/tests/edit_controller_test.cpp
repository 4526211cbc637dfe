// The edit controller's selection and whole-selection edits on a page shown in a scroll view.

#include "edit_view_test.h"
#include "graphics/map/component_list.h"
#include "l2_test_support.h"
#include "map_ops_support.h"

#include <gtest/gtest.h>

#include <QGuiApplication>

#include <string>

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;

namespace {

// The page, the view and the recorded message boxes come from the base fixture. The controller is
// handed out as its base type.
class EditController : public edittest::EditViewTest<> {
protected:
    CBaseEditControl& ctrl() { return view.ctrl; }
};

} // namespace

TEST_F(EditController, SelectAllSkipsHiddenAndDeletedComponents) {
    CCompDevice* hidden = mapops::AddDevice(page, "H", CRect(0, 0, 40, 40));
    CCompDevice* gone = mapops::AddDevice(page, "G", CRect(100, 0, 140, 40));
    hidden->SetVisible(0);
    gone->SetDeleted(1);
    // The result is 1 although nothing was selected, so it cannot be used to tell whether there is
    // a selection.
    EXPECT_EQ(ctrl().SelectAll(), 1);
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    EXPECT_EQ(ctrl().GetSubType(), 0);
}

TEST_F(EditController, SelectAllCountsBeyondSixteenBits) {
    // 40,000 devices: a 16-bit count would read -25,536.
    constexpr int kDevices = 40000;
    for (int i = 0; i < kDevices; ++i) {
        // Rows of 200 with a step of 50 and a size of 40 keep the devices apart: number 201 starts
        // at (50, 50).
        const int x = (i % 200) * 50, y = (i / 200) * 50;
        mapops::AddDevice(page, "D" + std::to_string(i), CRect(x, y, x + 40, y + 40));
    }
    ctrl().SelectAll();
    EXPECT_EQ(ctrl().GetSelectCount(), kDevices);
    ctrl().SelectClear();
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
}

// A port can be marked as selected without being in the list that GetSelectCount counts, so the
// two must not be taken for each other.
TEST_F(EditController, InvertingASelectedSwitchMarksItsPortsWithoutListingThem) {
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 0, 200, 60));
    CCompSwitchPort* p1 = l2test::AddPort(page, sw, "p1", 0, 0, CRect(10, 10, 20, 20));
    CCompSwitchPort* p2 = l2test::AddPort(page, sw, "p2", 0, 1, CRect(30, 10, 40, 20));
    // Both ports are hidden, yet inverting the selected switch still marks them.
    p1->SetVisible(0);
    p2->SetVisible(0);
    ctrl().SetObjectSelect(sw, 0);
    EXPECT_EQ(ctrl().SelectReverse(), 1);
    EXPECT_FALSE(sw->IsSelected());
    EXPECT_TRUE(p1->IsSelected());
    EXPECT_TRUE(p2->IsSelected());
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    EXPECT_EQ(ctrl().GetType(), 1);
}

TEST_F(EditController, SelectionByRectangleNeedsBothCornersStrictlyInside) {
    CCompDevice* inside = mapops::AddDevice(page, "I", CRect(10, 10, 50, 50));
    CCompDevice* onEdge = mapops::AddDevice(page, "E", CRect(60, 10, 100, 50));
    // The second device ends at x = 100, exactly on the rectangle's right side, and is left out;
    // touching the border is not enough.
    ctrl().SetSelectByRect(CRect(0, 0, 100, 60), 1.0);
    EXPECT_TRUE(inside->IsSelected());
    EXPECT_FALSE(onEdge->IsSelected());
    EXPECT_EQ(ctrl().GetSubType(), 2);
    // The tracker frames the one device selected, not the rectangle that was drawn.
    EXPECT_EQ(ctrl().GetTracker().GetNormalRect(), CRect(10, 10, 50, 50));
}

TEST_F(EditController, SelectingOneObject) {
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(10, 10, 50, 50));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(100, 10, 140, 50));
    ctrl().SetObjectSelect(a, 0);
    EXPECT_EQ(ctrl().GetStdObject(), a);
    // For a single object the tracker takes over that object's own answer on rotation.
    EXPECT_EQ(ctrl().GetTracker().IsAllowRotate(), a->IsAllowRotate() ? 1 : 0);
    // Adding a second object turns rotation off; the standard object stays.
    ctrl().SetObjectSelect(b, 1);
    EXPECT_EQ(ctrl().GetTracker().IsAllowRotate(), 0);
    EXPECT_EQ(ctrl().GetSubType(), 1);
    EXPECT_EQ(ctrl().GetStdObject(), a);
    // An object selected already changes nothing, not even the mode.
    ctrl().SetType(0);
    ctrl().SetObjectSelect(a, 0);
    EXPECT_EQ(ctrl().GetType(), 0);
    // Passing 0 for an object already selected does not cut the selection down to it: both stay.
    EXPECT_EQ(ctrl().GetSelectCount(), 2);
}

// The first object selected is the reference. An alignment is refused as a whole if one object
// would end up left of the origin, so no object may move before all have been checked.
TEST_F(EditController, AlignRefusesAMoveLeftOfTheOriginForEveryObject) {
    // A device's real rectangle reaches 3 units beyond its own: the reference starts at (7, 7).
    CCompDevice* narrow = mapops::AddDevice(page, "N", CRect(10, 10, 40, 40));
    CCompDevice* early = mapops::AddDevice(page, "X", CRect(40, 100, 60, 120));
    CCompDevice* wide = mapops::AddDevice(page, "W", CRect(50, 200, 150, 240));
    ctrl().SetObjectSelect(narrow, 0);
    ctrl().SetObjectSelect(early, 1);
    ctrl().SetObjectSelect(wide, 1);
    // The wide one is really 100 + 3 + 3 = 106 across, and 43 - 106 = -63.
    EXPECT_EQ(ctrl().EditAlign(1), 0); // right edges to 43: the wide one would start at -63
    // This one would have fitted, 43 - 26 = 17, and is listed before the wide one, yet it has not
    // moved.
    EXPECT_EQ(early->GetOriginalRect(), CRect(40, 100, 60, 120));
    EXPECT_EQ(wide->GetOriginalRect(), CRect(50, 200, 150, 240));
    EXPECT_EQ(ctrl().EditAlign(2), 1); // tops to the reference's
    // The real tops meet at 7, which puts the object's own top at 7 + 3 = 10.
    EXPECT_EQ(early->GetOriginalRect().top, 10);
    EXPECT_EQ(wide->GetOriginalRect().top, 10);
}

TEST_F(EditController, SameSizeRefusalsSayWhy) {
    // Clear of the origin, so that only the link or the switch can stop the edit.
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(10, 10, 50, 50));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(100, 10, 180, 70));
    CLinkLine* link = page.AddLink(a, b, "x", "y", false, nullptr, 0, false);
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(10, 200, 210, 260));
    struct Case {
        CCompBase* last;
        const char* text;
    };
    // Each is selected last, behind two devices that could be resized, so that the refusal has to
    // come before the first change.
    const Case cases[] = {
        {link, "Please select a link because not all types of links are allowed to adjust their size."},
        {sw, "Cannot adjust the size of a switch and switch ports."},
    };
    for (const Case& c : cases) {
        ctrl().SelectClear();
        ctrl().SetObjectSelect(a, 0);
        ctrl().SetObjectSelect(b, 1);
        ctrl().SetObjectSelect(c.last, 1);
        // The answer is queued beforehand because the box is asked inside EditSize.
        services->messageBox.answers.push_back(vexa::ui::IDOK);
        EXPECT_EQ(ctrl().EditSize(2), 0);
        ASSERT_FALSE(services->messageBox.asked.empty());
        EXPECT_EQ(services->messageBox.asked.back().text, c.text);
        // No title of its own: the platform shows the application's, as for any untitled box.
        EXPECT_EQ(services->messageBox.asked.back().caption,
                  QGuiApplication::applicationDisplayName().toStdString());
        EXPECT_EQ(services->messageBox.asked.back().Buttons(), vexa::ui::MB_OK);
        EXPECT_EQ(services->messageBox.asked.back().parent, &view);
        // Listed before the refusal, still untouched.
        EXPECT_EQ(b->GetOriginalRect(), CRect(100, 10, 180, 70));
    }
    ctrl().SelectClear();
    ctrl().SetObjectSelect(a, 0);
    ctrl().SetObjectSelect(b, 1);
    // Without the link and the switch the same call succeeds: b goes from 80 by 60 to the 40 by 40
    // of a, the first one selected.
    EXPECT_EQ(ctrl().EditSize(2), 1);
    EXPECT_EQ(b->GetOriginalRect().Size(), CSize(40, 40));
}

TEST_F(EditController, DrawingOrderAtTheEndChangesNothing) {
    mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* last = mapops::AddDevice(page, "B", CRect(100, 0, 140, 40));
    // Adding the devices may have marked the page, so the mark is cleared to show the effect of
    // the edit alone.
    page.SetModified(false);
    ctrl().SetObjectSelect(last, 0);
    // The device is already last: the call reports success, but the page must not count as
    // changed.
    EXPECT_EQ(ctrl().EditPosition(2), 1);
    EXPECT_FALSE(page.IsModified());
    EXPECT_EQ(page.GetComponentList().back(), last);
    EXPECT_EQ(ctrl().EditPosition(1), 1);
    EXPECT_EQ(page.GetComponentList().front(), last);
    EXPECT_TRUE(page.IsModified());
}

TEST_F(EditController, MovingTheSelectionLeavesLinksToUnselectedDevicesBehind) {
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompDevice* b = mapops::AddDevice(page, "B", CRect(300, 0, 340, 40));
    CLinkLine* link = page.AddLink(a, b, "x", "y", false, nullptr, 0, false);
    // Puts a bend between the two ends, so that moving the link itself can be told from an end
    // following its device.
    std::vector<CPoint> bent = {link->GetPoint(0), CPoint(170, 100), link->GetPoint(1)};
    link->SetPointArray(bent);
    page.BuildCompRelationship(nullptr);
    // Taken before the moves: this end belongs to b, so it must stay where it is while b is not
    // selected.
    const CPoint farEnd = link->GetPoint(link->GetPointNumber() - 1);
    auto& c = view.ctrl;

    // The glued end follows its device in any case; the bend moves only with the link itself.
    c.SetObjectSelect(a, 0);
    c.SetObjectSelect(link, 1);
    // A move by nothing is refused with 0 and does not count as done.
    EXPECT_EQ(c.MoveSelectEx(CSize(0, 0), 0), 0);
    EXPECT_EQ(c.MoveSelectEx(CSize(10, 10), 0), 1);
    EXPECT_EQ(a->GetOriginalRect(), CRect(10, 10, 50, 50));
    EXPECT_EQ(link->GetPoint(1).y, 100); // b is not selected: the link stays
    EXPECT_EQ(link->GetPoint(link->GetPointNumber() - 1), farEnd);

    // Now both devices and the link are selected, so the bend moves along, from 100 to 110.
    c.SetObjectSelect(b, 1);
    EXPECT_EQ(c.MoveSelectEx(CSize(10, 10), 0), 1);
    EXPECT_EQ(link->GetPoint(1).y, 110);
    EXPECT_EQ(b->GetOriginalRect(), CRect(310, 10, 350, 50));
}

TEST_F(EditController, AContainerThatShowsNothingGivesNoDrawingSurface) {
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(10, 10, 50, 50));
    edittest::EditView unshown; // never created: no window to draw the drag on
    CMapEditCtrl& c = unshown.ctrl;
    c.SetContainer(&unshown);
    c.SetNetMap(&page);
    // One answer for each box expected: the move of the selection, the mouse move and the button
    // release.
    for (int i = 0; i < 3; ++i)
        services->messageBox.answers.push_back(vexa::ui::IDOK);

    c.SetObjectSelect(a, 0);
    // Without a surface the move is given up before the device is touched.
    EXPECT_EQ(c.MoveSelectEx(CSize(10, 10), 0), 0);
    EXPECT_EQ(a->GetOriginalRect(), CRect(10, 10, 50, 50));

    // A line drawn in create mode: the rubber band and the release both need the surface.
    c.SetType(0);
    c.SetSubType(1);
    c.OnLButtonDown(1, CPoint(100, 100));
    c.OnMouseMove(1, CPoint(150, 150));
    c.OnLButtonUp(0, CPoint(150, 150));
    // Only the device is on the page: the line was not added, and no command was recorded for it
    // either.
    EXPECT_EQ(page.GetComponentList().size(), 1u);
    EXPECT_EQ(c.GetCmdControler().GetCount(), 0);

    // The button press asks nothing by itself, or there would be a fourth box.
    ASSERT_EQ(services->messageBox.asked.size(), 3u);
    for (const vexa::ui::MessageBoxRequest& asked : services->messageBox.asked) {
        EXPECT_EQ(asked.text, "Unexpected error: cannot get DC!");
        EXPECT_EQ(asked.Buttons(), vexa::ui::MB_OK);
    }
}

TEST_F(EditController, DeletingWithoutAGroupIsFinalAndSparesSwitchPorts) {
    CCompDevice* a = mapops::AddDevice(page, "A", CRect(0, 0, 40, 40));
    CCompSwitch* sw = l2test::AddSwitch(page, CRect(0, 200, 200, 260));
    CCompSwitchPort* port = l2test::AddPort(page, sw, "p1", 0, 0, CRect(10, 210, 20, 220));
    ctrl().SetObjectSelect(a, 0);
    ctrl().SetObjectSelect(port, 1);
    // With no group given, the device is marked deleted and the command controller records nothing
    // to take back.
    EXPECT_EQ(ctrl().DelSelect(nullptr, nullptr), 1);
    EXPECT_TRUE(a->IsDeleted());
    EXPECT_FALSE(port->IsDeleted());
    // The port is spared but does not stay selected, so the selection is empty afterwards.
    EXPECT_FALSE(port->IsSelected());
    EXPECT_EQ(ctrl().GetSelectCount(), 0);
    EXPECT_EQ(ctrl().GetCmdControler().GetCount(), 0);
}

TEST_F(EditController, AutoScrollNeedsRoomToScroll) {
    page.SetNetMapSize(CSize(3000, 3000));
    view.SetScrollSizes(vexa::ui::MM_TEXT, CSize(3000, 3000));
    view.ScrollToPosition(CPoint(0, 10));
    // The point is near the top, but with only 10 units above, no scroll takes place; the same
    // point scrolls when there are 40.
    EXPECT_EQ(ctrl().IfScrollView(&view, CPoint(300, 5)), 0);
    view.ScrollToPosition(CPoint(0, 40));
    EXPECT_EQ(ctrl().IfScrollView(&view, CPoint(300, 5)), 1);
    // Near the top the view scrolls back towards the start, so the position gets smaller.
    EXPECT_LT(view.GetScrollPosition().y, 40);
}
