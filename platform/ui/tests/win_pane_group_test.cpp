/*
 * Checks that panes made late behave like panes made at the start: a docking pane group that makes
 * its panes on first opening, and a single pane whose dock widget is made when it is first shown.
 * The comparing tests build one frame of each kind, drive both through the same steps and take the
 * eager one as the expected result, so no pixel positions are written down. Events are pumped
 * after a change, before geometry is read, so that the layout has settled. Recorded activations
 * are compared in the same way.
 */
#include "platform/ui/app/docking_pane.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QDockWidget>
#include <QMainWindow>

#include <memory>
#include <vector>

namespace vexa::ui {
namespace {

class PaneGroupTest : public testing::UiTest {};

// Ids are recorded rather than pane pointers, because pointers differ between two frames and could
// not be compared.
class GroupFrame : public CFrameWnd {
public:
    std::vector<uint32_t> activated;

    // The counter rises once per call, not per pane, so a count of 1 means that a single run made
    // both panes.
    std::vector<CDockingPane*> MakePanes() {
        ++made;
        return {CreatePane(1864, "Map Note", DockPosition::Left),
                CreatePane(1891, "Map Data", DockPosition::Left)};
    }
    int made = 0;

protected:
    void OnPaneActivated(CDockingPane& pane) override { activated.push_back(pane.GetID()); }
};

// A frame of the given size with a tabbed pane group and its splitter bar, the panes made at once or when
// the group first opens.
struct GroupSetup {
    // The maker captures this, so a setup has to stay where it was built for as long as its group
    // may still open.
    explicit GroupSetup(bool later) {
        frame.LoadFrame(0);
        frame.MoveWindow(CRect(0, 0, 900, 600));
        if (later) {
            group = std::make_unique<CDockingPaneGroup>(
                frame.MainWindow(), DockPosition::Left, [this] { return frame.MakePanes(); }, true);
        } else {
            group = std::make_unique<CDockingPaneGroup>(frame.MakePanes(), true);
        }
        group->CreateSplitterBar(nullptr);
        frame.ShowWindow(SW_SHOW);
        testing::PumpEvents();
    }
    // Null while the pane is not made, so tests assert on it before they read the geometry.
    QDockWidget* Dock(uint32_t id) const {
        CDockingPane* pane = frame.FindPane(id);
        return pane ? pane->Dock() : nullptr;
    }
    QWidget* Bar() const { return group->GetSplitterBar()->parentWidget(); }

    // Declared before the group and so destroyed after it: the group still has its main window
    // while it is torn down.
    GroupFrame frame;
    std::unique_ptr<CDockingPaneGroup> group;
};

TEST_F(PaneGroupTest, PanesMadeOnFirstOpeningTakeTheSamePlacesAsPanesMadeAtOnce) {
    GroupSetup now(false);
    GroupSetup later(true);
    // Building and showing the frame must not have run the maker.
    EXPECT_EQ(later.frame.made, 0);
    EXPECT_EQ(later.frame.Panes().size(), 0u);
    EXPECT_EQ(later.frame.MainWindow()->findChildren<QDockWidget*>().size(), 1) << "only the splitter bar";
    EXPECT_TRUE(later.Bar()->isVisible());
    EXPECT_EQ(later.Bar()->geometry(), now.Bar()->geometry()) << "collapsed, both show the bar alone";

    // The first round makes the panes, the second reopens existing ones, which is why the count
    // has to be 1 both times. The activation lists are not cleared in between, so they cover both
    // rounds.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        for (GroupSetup* s : {&now, &later}) {
            s->group->SetOpen(true);
            testing::PumpEvents();
        }
        EXPECT_EQ(later.frame.made, 1);
        ASSERT_NE(later.Dock(1864), nullptr);
        ASSERT_NE(later.Dock(1891), nullptr);
        // Qt leaves the dock that is asked about out of the answer, so a tabbed pair gives just
        // the other one.
        EXPECT_EQ(later.frame.MainWindow()->tabifiedDockWidgets(later.Dock(1864)),
                  QList<QDockWidget*>{later.Dock(1891)});
        EXPECT_FALSE(later.frame.FindPane(1864)->IsClosed());
        // QRect::right() is the last column inside the rectangle: a pane at 0 with width 200
        // answers 199, and a bar starting at 200 passes.
        EXPECT_GE(later.Bar()->geometry().left(), later.Dock(1864)->geometry().right())
            << "the bar stays between the panes and the view";
        EXPECT_EQ(later.Dock(1864)->geometry(), now.Dock(1864)->geometry());
        EXPECT_EQ(later.Bar()->geometry(), now.Bar()->geometry());
        EXPECT_EQ(later.frame.activated, now.frame.activated);
        for (GroupSetup* s : {&now, &later}) {
            s->group->SetOpen(false);
            testing::PumpEvents();
        }
        EXPECT_TRUE(later.frame.FindPane(1864)->IsClosed());
        EXPECT_TRUE(later.frame.FindPane(1891)->IsClosed());
        EXPECT_EQ(later.Bar()->geometry(), now.Bar()->geometry());
    }
}

TEST_F(PaneGroupTest, PanesMadeWithoutOpeningStartClosedAndShowAlone) {
    GroupSetup later(true);
    ASSERT_TRUE(later.group->MakePanes());
    ASSERT_TRUE(later.group->MakePanes()) << "once made, the panes stay";
    EXPECT_EQ(later.frame.made, 1);
    testing::PumpEvents();
    EXPECT_FALSE(later.group->IsOpen());
    EXPECT_TRUE(later.frame.FindPane(1864)->IsClosed());
    EXPECT_TRUE(later.frame.FindPane(1891)->IsClosed());
    EXPECT_TRUE(later.Bar()->isVisible());
    // Showing one pane by its id must not bring its closed neighbour along, nor report it as
    // activated.
    later.frame.ShowPane(1891);
    EXPECT_FALSE(later.frame.FindPane(1891)->IsClosed());
    EXPECT_TRUE(later.frame.FindPane(1864)->IsClosed());
    EXPECT_EQ(later.frame.activated, std::vector<uint32_t>{1891});

    // A maker that makes nothing leaves a group without panes that opens to nothing.
    GroupFrame empty;
    empty.LoadFrame(0);
    CDockingPaneGroup none(empty.MainWindow(), DockPosition::Left,
                           [] { return std::vector<CDockingPane*>{}; });
    ASSERT_TRUE(none.CreateSplitterBar(nullptr));
    // False tells the caller that no panes came of it, yet the group below still counts as open:
    // that state does not depend on having panes.
    EXPECT_FALSE(none.MakePanes());
    none.SetOpen(true);
    EXPECT_TRUE(none.IsOpen());
}

TEST_F(PaneGroupTest, PaneWithItsDockMadeLaterShowsAsAPaneMadeAtOnce) {
    struct Case {
        const char* name;
        DockPosition where;
        CRect rect;
    };
    // The left and bottom cases leave the width at 0, so both frames have to settle on the same
    // one without being told.
    for (const Case& c : {Case{"right, given a width", DockPosition::Right, CRect(0, 0, 350, 156)},
                          Case{"left", DockPosition::Left, CRect(0, 0, 0, 120)},
                          Case{"bottom, given a height", DockPosition::Bottom, CRect(0, 0, 0, 90)}}) {
        SCOPED_TRACE(c.name);
        GroupFrame frames[2];
        CWnd windows[2];
        CDockingPane* panes[2] = {};
        // The index doubles as the flag: 0 makes the dock at once and is the reference, 1 puts it
        // off.
        for (int later = 0; later < 2; ++later) {
            GroupFrame& f = frames[later];
            ASSERT_TRUE(f.LoadFrame(0));
            f.MoveWindow(CRect(0, 0, 900, 600));
            ASSERT_TRUE(windows[later].Create(&f, CRect(0, 0, 50, 50), 0, WS_CHILD | WS_VISIBLE));
            panes[later] = f.CreatePane(167, "Pan", c.where, c.rect, later == 1);
            ASSERT_NE(panes[later], nullptr);
            // For index 1 there is no dock to take the title or the child window yet, so the pane
            // has to keep both until ShowPane makes one.
            panes[later]->SetTitle("Pan and Zoom");
            panes[later]->Attach(&windows[later]);
            f.ClosePane(167);
            f.ShowWindow(SW_SHOW);
        }
        testing::PumpEvents();
        // Titling, attaching, closing and showing the frame must not have made the dock as a side
        // effect.
        EXPECT_EQ(panes[1]->MadeDock(), nullptr);
        EXPECT_TRUE(frames[1].MainWindow()->findChildren<QDockWidget*>().isEmpty());
        for (int later = 0; later < 2; ++later) {
            EXPECT_TRUE(panes[later]->IsClosed());
            EXPECT_FALSE(panes[later]->IsFloating());
            EXPECT_EQ(panes[later]->GetTitle(), "Pan and Zoom");
            EXPECT_EQ(panes[later]->GetChild(), &windows[later]);
            EXPECT_FALSE(windows[later].GetWidget()->isVisible()) << "never loose over the frame";
        }
        for (GroupFrame& f : frames)
            f.ShowPane(167);
        testing::PumpEvents();
        ASSERT_NE(panes[1]->MadeDock(), nullptr);
        EXPECT_EQ(panes[1]->MadeDock()->windowTitle(), "Pan and Zoom");
        EXPECT_EQ(panes[1]->MadeDock()->widget(), windows[1].GetWidget());
        EXPECT_TRUE(windows[1].GetWidget()->isVisible());
        EXPECT_FALSE(panes[1]->IsClosed());
        EXPECT_EQ(panes[1]->MadeDock()->geometry(), panes[0]->MadeDock()->geometry());
        EXPECT_EQ(frames[1].activated, frames[0].activated);
        frames[1].ClosePane(167);
        EXPECT_TRUE(panes[1]->IsClosed());
    }
}

} // namespace
} // namespace vexa::ui
