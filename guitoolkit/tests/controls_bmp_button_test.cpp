/*
 * Checks a button drawn from a strip of frames that has no window of its own: the tests feed it
 * mouse positions and read the colour it paints. Red, green and blue frames stand for normal,
 * hovered and pressed, so one sampled pixel tells which frame was chosen. Hover has to be set by a
 * mouse move before a press is accepted, and a completed click goes to the owner window, which
 * records the command.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/bmp_button.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/wnd.h"

#include <QImage>

#include <vector>

namespace {

using vexa::ui::CPoint;

constexpr uint32_t kStrip = 9101;   // 90 x 20: red, green, blue frames
constexpr uint32_t kChecked = 9102; // 90 x 20: all grey
// No picture is registered under this id, so loading it must fail.
constexpr uint32_t kMissing = 9199;

class BmpButtonTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
        RegisterTestBitmap(kStrip, FrameStrip({Qt::red, Qt::green, Qt::blue}, 30, 20));
        RegisterTestBitmap(
            kChecked,
            FrameStrip({QColor(128, 128, 128), QColor(128, 128, 128), QColor(128, 128, 128)}, 30, 20));
        ASSERT_TRUE(sink.Create(nullptr, vexa::ui::CRect(0, 0, 200, 100), 0, 0));
        // The button keeps a plain pointer to its owner; the sink is declared first and so
        // outlives the button.
        button.m_pOwner = &sink;
    }
    void TearDown() override {
        sink.DestroyWindow();
        UiTest::TearDown();
    }
    // The colour of the frame drawn at the button's place.
    uint32_t Shown() {
        QImage surface(200, 100, QImage::Format_RGB32);
        // White is in none of the frames, so a white sample means that nothing was drawn.
        surface.fill(Qt::white);
        vexa::ui::CDC dc(&surface);
        button.Draw(&dc, 0, 0);
        int x = 0, y = 0;
        button.GetPos(x, y);
        return PixelAt(surface, x + 5, y + 5);
    }
    CommandRecorder<vexa::ui::CWnd> sink;
    CBmpButton button;
};

TEST_F(BmpButtonTest, LoadBitmapSplitsTheStripOrLeavesTheButtonAlone) {
    // Frame counts of 0 and 4 are refused, as is a missing normal or checked picture. The width is
    // still 0 after these four calls, so a failed load leaves nothing half set.
    EXPECT_FALSE(button.LoadBitmap(kStrip, 0, 0));
    EXPECT_FALSE(button.LoadBitmap(kStrip, 0, 4));
    EXPECT_FALSE(button.LoadBitmap(kMissing, 0, 3));
    EXPECT_FALSE(button.LoadBitmap(kStrip, kMissing, 3));
    EXPECT_EQ(button.GetWidth(), 0);
    EXPECT_EQ(Shown(), 0xFFFFFFu) << "nothing loaded, nothing drawn";

    button.SetPos(10, 40);
    ASSERT_TRUE(button.LoadBitmap(kStrip, 0, 3));
    EXPECT_EQ(button.GetWidth(), 30) << "a 90-pixel strip of three frames";
    EXPECT_EQ(button.GetHeight(), 20);
    int x = 0, y = 0;
    button.GetPos(x, y);
    EXPECT_EQ(CPoint(x, y), CPoint(10, 40)) << "the position is kept";
    ASSERT_TRUE(button.LoadBitmap(kStrip, 0, 2));
    // 90 / 2 = 45: loading again replaces the earlier split into three.
    EXPECT_EQ(button.GetWidth(), 45);
}

TEST_F(BmpButtonTest, FramesFollowHoverDownAndPressedLook) {
    button.SetPos(10, 10);
    struct Case {
        int frames;
        bool hover;
        bool down;
        bool press;
        uint32_t colour;
    };
    // One frame ignores the state altogether. With two, each is 45 wide, so the hovered sample at
    // offset 5 reads strip column 50, inside the green part from 30 to 59. The pressed look needs
    // no hover when SetPress asks for it.
    const Case cases[] = {
        {1, true, true, true, 0xFF0000},   {2, false, false, false, 0xFF0000},
        {2, true, false, false, 0x00FF00}, {3, false, false, false, 0xFF0000},
        {3, true, false, false, 0x00FF00}, {3, true, true, false, 0x0000FF},
        {3, false, false, true, 0x0000FF},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, hover " << c.hover << ", down " << c.down);
        CBmpButton fresh;
        fresh.m_pOwner = &sink;
        fresh.SetPos(10, 10);
        ASSERT_TRUE(fresh.LoadBitmap(kStrip, 0, c.frames));
        // Hover comes before the press, because DoButtonDown does nothing on a button that is not
        // hovered.
        if (c.hover)
            fresh.DoMouseMove(CPoint(12, 12));
        if (c.down)
            fresh.DoButtonDown(CPoint(12, 12));
        fresh.SetPress(c.press);
        // Shown() draws the fixture's button, so the prepared one is swapped into its place.
        std::swap(button, fresh);
        EXPECT_EQ(Shown(), c.colour);
    }
}

// The mouse calls return whether something changed. The button covers 10 to 39 across and 10 to 29
// down, so (100, 90) is outside: a release there sends no command and leaves the down state set,
// which is why coming back shows the pressed frame without a new press.
TEST_F(BmpButtonTest, ReleaseOutsideKeepsDownAndTheNextReleaseOverItClicks) {
    button.SetPos(10, 10);
    ASSERT_TRUE(button.LoadBitmap(kStrip, 0, 3));
    EXPECT_FALSE(button.DoButtonDown(CPoint(12, 12))) << "not hovered yet";
    EXPECT_TRUE(button.DoMouseMove(CPoint(12, 12)));
    EXPECT_FALSE(button.DoMouseMove(CPoint(13, 12))) << "still inside: no change";
    EXPECT_TRUE(button.DoButtonDown(CPoint(12, 12)));
    EXPECT_TRUE(button.DoMouseMove(CPoint(100, 90)));
    EXPECT_FALSE(button.DoButtonUp(CPoint(100, 90)));
    EXPECT_TRUE(button.IsDown());
    EXPECT_EQ(Shown(), 0xFF0000u) << "away from it, the normal frame";
    button.DoMouseMove(CPoint(12, 12));
    EXPECT_EQ(Shown(), 0x0000FFu) << "back over it, pressed again";
    EXPECT_TRUE(sink.commands.empty());
    EXPECT_TRUE(button.DoButtonUp(CPoint(12, 12)));
    ASSERT_EQ(sink.commands.size(), 1u);
    EXPECT_EQ(sink.commands[0], kStrip) << "the command is the normal bitmap's id";
    EXPECT_FALSE(button.IsDown());
}

TEST_F(BmpButtonTest, CheckBitmapVisibilityAndCursor) {
    button.SetPos(10, 10);
    ASSERT_TRUE(button.LoadBitmap(kStrip, kChecked, 3));
    button.SetCheck(true);
    // The checked picture replaces the normal frame while the check is set.
    EXPECT_EQ(Shown(), 0x808080u);
    button.SetCheck(false);
    EXPECT_FALSE(button.DoSetCursor());
    button.DoMouseMove(CPoint(12, 12));
    EXPECT_TRUE(button.DoSetCursor());
    button.SetVisible(false);
    EXPECT_EQ(Shown(), 0xFFFFFFu);
    EXPECT_FALSE(button.DoSetCursor());
    // The pointer was over the button when it was hidden, yet leaving it now reports no change,
    // because a hidden button ignores the mouse.
    EXPECT_FALSE(button.DoMouseMove(CPoint(100, 90)));
    EXPECT_FALSE(button.DoButtonDown(CPoint(12, 12)));
}

} // namespace
