#include "mapwidget/progress/dlg_progress_ex.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <QPalette>
#include <QProgressBar>
#include <QWidget>

namespace ui = vexa::ui;

namespace {

class MapProgressDialog : public ui::testing::UiTest {};

TEST_F(MapProgressDialog, ShowsTheBarOnlyWithATotalAndCentresOverItsOwner) {
    ui::CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, ui::CRect(100, 100, 900, 700), 0, ui::WS_POPUP | ui::WS_VISIBLE));

    CDlgProgressEx dlg(&owner);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.IsWindowVisible());
    QWidget* w = dlg.GetWidget();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->palette().color(QPalette::Window), QColor(97, 162, 231));
    auto* bar = w->findChild<QProgressBar*>("progress");
    ASSERT_NE(bar, nullptr);

    // No total: the window shows, the bar stays hidden.
    dlg.InitProgress(0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(w->geometry().center(), owner.GetWidget()->frameGeometry().center());

    dlg.InitProgress(250);
    EXPECT_FALSE(bar->isHidden());
    EXPECT_EQ(bar->maximum(), 250);
    dlg.SetPos(125);
    EXPECT_EQ(dlg.GetPos(), 125);

    // Totals past the bar's int range stay positive.
    dlg.InitProgress(0xFFFFFFFFu);
    EXPECT_GT(bar->maximum(), 0);

    dlg.DestroyWindow();
    dlg.SetPos(5); // no window: nothing to show, nothing to break
    EXPECT_FALSE(dlg.IsWindow());
}

} // namespace
