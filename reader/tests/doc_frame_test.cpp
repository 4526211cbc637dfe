// The document window's side panes: made when their group first opens, placed as if made with the window.

#include "platform/ui/wnd/messages.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/main_frame.h"
#include "reader/tests/reader_test_support.h"

#include <QDockWidget>
#include <QMainWindow>

namespace reader_test {
namespace {

class DocFrameTest : public ReaderTest {
protected:
    // Starts the viewer on a three-page package and returns its document window. The result is
    // null if there is no frame or the active window is of another kind, so callers must assert on
    // it.
    CChildFrame* StartOnPackage() {
        EXPECT_EQ(Start({WriteThreePagePackage(work)}), 1);
        return Frame() ? dynamic_cast<CChildFrame*>(Frame()->MDIGetActive()) : nullptr;
    }
};

TEST_F(DocFrameTest, SidePanesAreMadeWhenTheirGroupFirstOpens) {
    CChildFrame* child = StartOnPackage();
    ASSERT_NE(child, nullptr);
    QMainWindow* window = child->MainWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(child->GetPaneGroupSplitter(), nullptr);
    // Only direct children count, so docks nested deeper cannot blur the number: one now, three
    // once both panes exist.
    EXPECT_EQ(window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 1)
        << "the group's bar alone";
    EXPECT_EQ(child->FindPane(CChildFrame::kNotePaneId), nullptr);
    EXPECT_TRUE(child->GetPaneGroupSplitter()->isVisible());

    // One command makes both panes of the group, the note pane included, though only the data pane
    // was asked for.
    child->SendMessage(vexa::ui::WM_COMMAND, CChildFrame::ID_MAP_DATA);
    EXPECT_TRUE(child->IsPaneGroupOpen());
    EXPECT_TRUE(child->IsDataPaneShown());
    vexa::ui::CDockingPane* note = child->FindPane(CChildFrame::kNotePaneId);
    vexa::ui::CDockingPane* data = child->FindPane(CChildFrame::kDataPaneId);
    ASSERT_NE(note, nullptr);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(note->GetTitle(), "Map Note");
    EXPECT_EQ(data->GetTitle(), "Map Data");
    // Qt lists the docks that share tabs with the given one, leaving out that one itself.
    EXPECT_EQ(window->tabifiedDockWidgets(note->MadeDock()), QList<QDockWidget*>{data->MadeDock()});
    EXPECT_FALSE(data->IsClosed());
    EXPECT_NE(data->GetChild(), nullptr) << "the data window is made for its pane";
    EXPECT_EQ(window->dockWidgetArea(data->MadeDock()), Qt::LeftDockWidgetArea);
    const QWidget* bar = child->GetPaneGroupSplitter()->parentWidget();
    EXPECT_GE(bar->geometry().left(), data->MadeDock()->geometry().right())
        << "the bar stays between the panes and the view";

    // Closing and opening again reuses the panes.
    child->SendMessage(vexa::ui::WM_COMMAND, CChildFrame::ID_MAP_DATA);
    // The data pane was already showing, so the same command closed the whole group.
    EXPECT_FALSE(child->IsPaneGroupOpen());
    child->SendMessage(vexa::ui::WM_COMMAND, CChildFrame::ID_MAP_NOTE);
    EXPECT_TRUE(child->IsNotePaneShown());
    // The same pointer as before means the pane was kept while closed, not made again.
    EXPECT_EQ(child->FindPane(CChildFrame::kNotePaneId), note);
    // The bar, the note pane and the data pane; a larger number would mean that reopening made
    // duplicates.
    EXPECT_EQ(window->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
}

} // namespace
} // namespace reader_test
