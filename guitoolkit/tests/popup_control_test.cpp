/*
 * Drives a pop-up window through its life cycle, its item factories and its mouse handling. A
 * fixture gives each test a fresh pop-up of 200 by 100 pixels, and the fixture's clock moves the
 * animation on, so no test waits in real time. The item tests register images under resource
 * numbers before asking for an item, then look at the rectangle handed back and at the images or
 * the rendered window. The mouse tests call the press handler directly, because a press sent as a
 * window message takes another route.
 */
#include "guitoolkit/controls/xtp_popup_control_ex.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"

#include <QColor>
#include <QImage>
#include <QPixmap>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CXTPPopupItem;

constexpr uint32_t kNormalBitmap = 61201;
constexpr uint32_t kHotBitmap = 61202;
// No test registers an image under this number, so looking it up has to fail.
constexpr uint32_t kMissingBitmap = 61203;
constexpr uint32_t kIcon = 61204;

class PopupTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        popup.SetPopupSize(vexa::ui::CSize(200, 100));
        popup.SetPopupPos(CPoint(50, 50));
    }
    // The pop-up may still be open or animating when a test ends, so it is closed before the base
    // fixture is torn down.
    void TearDown() override {
        popup.Close();
        UiTest::TearDown();
    }
    CXTPPopupControlEx popup;
};

TEST_F(PopupTest, ShowRefusesWhileThePopupIsNotClosed) {
    ASSERT_TRUE(popup.Show(nullptr));
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateExpanding);
    EXPECT_TRUE(popup.GetStyle() & vexa::ui::WS_CHILD);
    EXPECT_FALSE(popup.GetStyle() & 0x80u);

    EXPECT_FALSE(popup.Show(nullptr)) << "still expanding";
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateExpanding);

    // The delay is set while the pop-up is still expanding and applies to this same showing.
    // Counted from here, the pop-up is showing at 1000 ms, collapsing at 1500 and closed at 2500.
    popup.SetShowDelay(1000);
    clock->Advance(1000);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateShow);
    EXPECT_FALSE(popup.Show(nullptr)) << "showing";
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateShow);

    clock->Advance(500);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateCollapsing);
    clock->Advance(1000);
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateClosed);
    EXPECT_FALSE(popup.IsWindow());
    EXPECT_TRUE(popup.Show(nullptr)) << "closed again, it shows again";
}

TEST_F(PopupTest, PressWhileExpandingEndsTheExpansionAtOnce) {
    ASSERT_TRUE(popup.Show(nullptr));
    // The window's own press takes the toolkit's handling and leaves the expansion running.
    popup.SendMessage(vexa::ui::WM_LBUTTONDOWN, 0, vexa::ui::MAKELPARAM(10, 10));
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateExpanding);
    // The direct call reaches the handler that cuts the expansion short: the state jumps to
    // showing without any advance of the clock.
    popup.OnLButtonDown(0, CPoint(10, 10));
    EXPECT_EQ(popup.GetPopupState(), vexa::ui::xtpPopupStateShow);
    EXPECT_FALSE(popup.IsAnimating());
    // The transparency has to arrive at its end value as well, not stay where the expansion was
    // interrupted.
    EXPECT_EQ(popup.GetTransparency(), 255);
}

TEST_F(PopupTest, BitmapItemTakesTheBitmapSizeAndIsRefusedWithoutIt) {
    // Each bitmap has a single colour, so one pixel read from an item image tells which of the two
    // it came from.
    RegisterTestBitmap(kNormalBitmap, FrameStrip({QColor(255, 0, 0)}, 24, 16));
    RegisterTestBitmap(kHotBitmap, FrameStrip({QColor(0, 0, 255)}, 24, 16));

    CRect missing(5, 5, 100, 100);
    // Without the normal bitmap the call has no effect at all: it returns null, leaves the
    // caller's rectangle as it was and adds no item.
    EXPECT_EQ(popup.AddBitmapItem(7, kMissingBitmap, kHotBitmap, missing, "x"), nullptr);
    EXPECT_EQ(missing, CRect(5, 5, 100, 100));
    EXPECT_EQ(popup.GetItemCount(), 0);

    CRect rc(10, 20, 100, 100);
    CXTPPopupItem* item = popup.AddBitmapItem(8, kNormalBitmap, kHotBitmap, rc, "x");
    ASSERT_NE(item, nullptr);
    // Only the top left corner passed in counts. The bitmap is 24 by 16, so right becomes 10 + 24
    // = 34 and bottom 20 + 16 = 36.
    EXPECT_EQ(rc, CRect(10, 20, 34, 36));
    EXPECT_EQ(item->GetID(), 8u);
    EXPECT_TRUE(item->IsButton());
    EXPECT_EQ(item->GetBorderColor(), vexa::ui::GetSysColor(vexa::ui::COLOR_BTNSHADOW));
    EXPECT_EQ(item->GetImage(vexa::ui::xtpPopupItemIconNormal).pixelColor(3, 3), QColor(255, 0, 0));
    // The hot bitmap serves both the selected and the pressed state.
    EXPECT_EQ(item->GetImage(vexa::ui::xtpPopupItemIconSelected).pixelColor(3, 3), QColor(0, 0, 255));
    EXPECT_EQ(item->GetImage(vexa::ui::xtpPopupItemIconPressed).pixelColor(3, 3), QColor(0, 0, 255));
}

TEST_F(PopupTest, BitmapWhiteIsTransparentOnTheWhiteFace) {
    // Left half white (the key colour), right half green.
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            image.setPixelColor(x, y, QColor(0, 128, 0));
    RegisterTestBitmap(kNormalBitmap, image);
    CRect rc(30, 30, 0, 0);
    // A missing hot bitmap does not stop the item from being made; only the normal one is
    // required. The item then covers 30 to 50 across and 30 to 40 down, whatever right and bottom
    // were passed.
    ASSERT_NE(popup.AddBitmapItem(1, kNormalBitmap, kMissingBitmap, rc, ""), nullptr);
    ASSERT_TRUE(popup.Create(nullptr));
    const QImage shot = vexa::ui::testing::RenderWindow(popup);
    EXPECT_EQ(PixelAt(shot, 0, 0), 0x000000u) << "black frame";
    // The last pixel of the 200 by 100 window, so the frame is checked at both opposite corners.
    EXPECT_EQ(PixelAt(shot, 199, 99), 0x000000u);
    EXPECT_EQ(PixelAt(shot, 5, 5), 0xFFFFFFu) << "white face";
    // 45 is 15 pixels into the bitmap and so in its green half; 33 below is 3 pixels in, in the
    // white half.
    EXPECT_EQ(PixelAt(shot, 45, 35), 0x008000u);
    EXPECT_EQ(PixelAt(shot, 33, 35), 0xFFFFFFu);
}

TEST_F(PopupTest, RtfItemIsSizedToItsTextNotToTheRectanglePassedIn) {
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello {\\b pop-up}\\par}";
    CRect rc(10, 10, 400, 300);
    CXTPPopupItem* item = popup.AddRTFItem(3, rc, rtf);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 10);
    // The rectangle passed in was 390 wide and 290 high. Text measurements vary with the fonts
    // installed, so the result is only held between loose limits.
    EXPECT_GT(rc.Width(), 20);
    EXPECT_LT(rc.Width(), 390);
    EXPECT_GT(rc.Height(), 5);
    EXPECT_LT(rc.Height(), 290);
    EXPECT_EQ(item->GetRect(), rc);
    EXPECT_EQ(item->GetBackgroundColor(), 0xFFC0C0u);
    EXPECT_TRUE(item->HasRTFText());

    // A longer text needs a wider item.
    CRect wider(10, 40, 400, 300);
    popup.AddRTFItem(4, wider, "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Hello pop-up, and more words\\par}");
    EXPECT_GT(wider.Width(), rc.Width());
}

TEST_F(PopupTest, IconItemShowsTheIconInEveryState) {
    QPixmap pixmap(16, 16);
    pixmap.fill(QColor(0, 0, 255));
    vexa::ui::Resources::Instance().AddImage(vexa::ui::ResourceKind::Icon, kIcon, pixmap);
    CRect rc(5, 5, 21, 21);
    CXTPPopupItem* item = popup.AddIconItem(9, kIcon, rc, "icon");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(rc, CRect(5, 5, 21, 21));
    // One icon is used for all three states, unlike a bitmap item, which takes a second image.
    for (int state : {1, 2, 4})
        EXPECT_EQ(item->GetImage(state).pixelColor(8, 8), QColor(0, 0, 255)) << state;
}

TEST_F(PopupTest, HitTestFindsTheLastAddedButtonUnderThePoint) {
    CRect first(0, 0, 50, 50);
    // The two buttons overlap from 25 to 50 both ways. The point 30,30 lies in both and goes to
    // the later one, while 10,10 lies only in the first.
    CRect second(25, 25, 75, 75);
    auto* a = popup.AddItem(new CXTPPopupItemEx(first, "a", 0, 0));
    a->SetButton(true);
    auto* b = popup.AddItem(new CXTPPopupItemEx(second, "b", 0, 0));
    b->SetButton(true);
    // This item is left without SetButton, so the point 10,70 inside it must give no hit.
    auto* label = popup.AddItem(new CXTPPopupItemEx(CRect(0, 60, 20, 80), "label", 0, 0));
    EXPECT_EQ(popup.HitTest(CPoint(30, 30)), b);
    EXPECT_EQ(popup.HitTest(CPoint(10, 10)), a);
    EXPECT_EQ(popup.HitTest(CPoint(10, 70)), nullptr) << "not a button";
    EXPECT_EQ(popup.HitTest(CPoint(90, 90)), nullptr);
    (void)label;
}

TEST_F(PopupTest, PressOutsideButtonsDragsAMovablePopupAndOnAButtonPressesIt) {
    CRect rc(0, 0, 40, 40);
    auto* button = popup.AddItem(new CXTPPopupItemEx(rc, "b", 0, 0));
    button->SetButton(true);
    popup.AllowMove(true);
    ASSERT_TRUE(popup.Create(nullptr));

    // The button ends at 40,40, so this press lands on the bare face and starts a move.
    popup.OnLButtonDown(0, CPoint(100, 80));
    EXPECT_TRUE(popup.IsTrackingMove());
    EXPECT_EQ(popup.GetPressedItem(), nullptr);
    // The move has to end before the next press, which is expected to press the button and not to
    // drag.
    popup.SendMessage(vexa::ui::WM_LBUTTONUP, 0, vexa::ui::MAKELPARAM(100, 80));
    EXPECT_FALSE(popup.IsTrackingMove());

    popup.OnLButtonDown(0, CPoint(10, 10));
    EXPECT_FALSE(popup.IsTrackingMove());
    EXPECT_EQ(popup.GetPressedItem(), button);
}

TEST_F(PopupTest, ItemOfNoControlDrawsNothing) {
    // Never added to a pop-up, so it has no control to draw for; the recording stays empty even
    // though the item has text and a rectangle.
    CXTPPopupItemEx loose(CRect(0, 0, 10, 10), "loose", 0xFF, 0);
    auto dc = vexa::ui::CDC::CreateRecording();
    loose.Draw(dc.get());
    EXPECT_TRUE(dc->Recorded().empty());
}

} // namespace
