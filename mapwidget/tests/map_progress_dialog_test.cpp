/*
 * Checks the progress dialog as a whole: its creation, its placement over the owner, and the way
 * InitProgress and SetPos drive the text bar it hosts. The steps of the single test build on each
 * other, from a hidden window through a half-filled bar to a destroyed one.
 */
#include "mapwidget/progress/dlg_progress_ex.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <QImage>
#include <QWidget>

#include <climits>

namespace ui = vexa::ui;

namespace {

class MapProgressDialog : public ui::testing::UiTest {};

TEST_F(MapProgressDialog, HostsTheTextBarAsControl3770AndCentresOverItsOwner) {
    ui::CWnd owner;
    ASSERT_TRUE(owner.Create(nullptr, ui::CRect(100, 100, 900, 700), 0, ui::WS_POPUP | ui::WS_VISIBLE));

    CDlgProgressEx dlg(&owner);
    ASSERT_TRUE(dlg.Create());
    EXPECT_FALSE(dlg.IsWindowVisible());
    EXPECT_TRUE(dlg.GetWidget()->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no caption";
    auto* bar = dynamic_cast<CTextProgressCtrl*>(dlg.GetDlgItem(CDlgProgressEx::IDC_PROGRESS));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetClientRect().Width(), 301);

    // No total: the window shows, the bar stays hidden.
    dlg.InitProgress(0);
    EXPECT_TRUE(dlg.IsWindowVisible());
    EXPECT_FALSE(bar->IsWindowVisible());
    const ui::CPoint centre = dlg.GetWindowRect().CenterPoint(),
                     ownerCentre = owner.GetWindowRect().CenterPoint();
    // One pixel of slack covers the rounding when an odd size is halved.
    EXPECT_NEAR(centre.x, ownerCentre.x, 1);
    EXPECT_NEAR(centre.y, ownerCentre.y, 1);

    dlg.InitProgress(250);
    EXPECT_TRUE(bar->IsWindowVisible());
    int32_t lower = -1, upper = -1;
    bar->GetRange(lower, upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 250);
    EXPECT_EQ(bar->GetPos(), 0);
    // 125 of 250 gives the 50.00 % expected below.
    dlg.SetPos(125);
    EXPECT_EQ(dlg.GetPos(), 125);
    EXPECT_EQ(bar->GetWindowText(), "50.00 %");

    // The window in its own colour, the bar half done across its 301 pixels.
    const QImage img = ui::testing::RenderWindow(dlg);
    EXPECT_EQ(img.pixel(2, 2) | 0xFF000000, qRgb(97, 162, 231));
    const ui::COLORREF hl = ui::GetSysColor(ui::COLOR_HIGHLIGHT), win = ui::GetSysColor(ui::COLOR_WINDOW);
    const ui::CRect at = bar->GetWindowRect();
    const ui::CRect dlgAt = dlg.GetWindowRect();
    // Window rectangles share one coordinate system, while the image starts at the dialog's
    // corner, so the difference gives the bar's place in the image.
    const int x = at.left - dlgAt.left, y = at.top - dlgAt.top;
    EXPECT_EQ(img.pixel(x, y), qRgb(ui::GetRValue(hl), ui::GetGValue(hl), ui::GetBValue(hl)));
    // Half of 301 is 150.5, so columns 149 and 151 lie on either side of the edge however it is
    // rounded.
    EXPECT_EQ(img.pixel(x + 149, y), qRgb(ui::GetRValue(hl), ui::GetGValue(hl), ui::GetBValue(hl)));
    EXPECT_EQ(img.pixel(x + 151, y), qRgb(ui::GetRValue(win), ui::GetGValue(win), ui::GetBValue(win)));

    // Totals past the bar's int range stay positive.
    dlg.InitProgress(0xFFFFFFFFu);
    bar->GetRange(lower, upper);
    // Cast straight to a signed 32-bit value, this total would become -1; it has to be capped
    // instead.
    EXPECT_EQ(upper, INT_MAX);

    dlg.DestroyWindow();
    dlg.SetPos(5); // no window: nothing to show, nothing to break
    EXPECT_FALSE(dlg.IsWindow());
}

} // namespace
