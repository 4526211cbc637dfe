/*
 * Checks that the horizontal extent set on a list box becomes the scroll range of the QListWidget
 * beneath it, and that a negative extent counts as zero.
 */
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/list_box.h"

#include <QListWidget>
#include <QScrollBar>

namespace vexa::ui {
namespace {

using WinListBoxExtentTest = testing::UiTest;

TEST_F(WinListBoxExtentTest, TheExtentIsTheWidthTheEntriesScrollAcross) {
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 220, 220), 0, WS_VISIBLE));
    CListBox box;
    ASSERT_TRUE(box.Create(WS_VISIBLE | WS_VSCROLL | WS_HSCROLL, CRect(0, 0, 120, 150), &host, 7));
    box.AddString("a");
    box.AddString("b");
    EXPECT_EQ(box.GetHorizontalExtent(), 0);
    auto* list = qobject_cast<QListWidget*>(box.GetWidget());
    ASSERT_NE(list, nullptr);

    box.SetHorizontalExtent(500);
    EXPECT_EQ(box.GetHorizontalExtent(), 500);
    // The scroll range is the extent less the part already in view: a viewport 118 wide would
    // leave 382.
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 500 - list->viewport()->width());

    box.SetHorizontalExtent(-3);
    EXPECT_EQ(box.GetHorizontalExtent(), 0);
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "short texts need no scrolling";
}

} // namespace
} // namespace vexa::ui
