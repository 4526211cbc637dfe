/*
 * Checks colour, bitmap and dialog buttons by drawing them into small images, recording their
 * drawing calls and sending them mouse messages. The colour and bitmap buttons are painted through
 * hand-made owner-draw requests, so those tests call DrawItem directly. The last group builds a
 * dialog, attaches button objects to its controls and follows the commands the dialog records.
 * Hover, check and tooltip state stays in the buttons between messages, so the order of steps
 * within a test matters.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/controls/button_color.h"
#include "guitoolkit/controls/trans_button.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/dlg/dialog.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/messages.h"

#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::CSize;
using vexa::ui::DRAWITEMSTRUCT;

// Opens the inherited m_bevel to the tests: its size gives the number of rings, a positive value
// raises the frame and a negative one sinks it.
class BevelButton : public CButtonColor {
public:
    void SetBevel(int bevel) { m_bevel = bevel; }
};

// The request borrows the device context by address, so dc must outlive the returned struct.
DRAWITEMSTRUCT Item(vexa::ui::CDC& dc, const CRect& rect, uint32_t state) {
    DRAWITEMSTRUCT dis;
    dis.CtlType = vexa::ui::ODT_BUTTON;
    dis.hDC = &dc;
    dis.rcItem = rect;
    dis.itemState = state;
    return dis;
}

class ButtonTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        InitGuiToolkit();
    }
};

TEST_F(ButtonTest, ColourButtonBevelsGradeInwardsAndSinkWhenNegative) {
    struct Case {
        int bevel;
        uint32_t state;
        CPoint at;
        uint32_t rgb;
        const char* what;
    };
    // The item is 40 by 20, so column 39 and row 19 are its last pixels. With bevel 2, rows 0 and
    // 19 hit the outer ring, rows 1 and 18 the inner one. The last two cases show that the pressed
    // state overrides bevel 2 with a single sunken ring, which leaves the face colour at row 1.
    const Case cases[] = {
        {2, 0, {5, 0}, 0xFFFFFF, "outer ring light 255"},
        {2, 0, {5, 1}, 0xDFDFDF, "inner ring light 223"},
        {2, 0, {5, 19}, 0x7F7F7F, "outer ring dark 127"},
        {2, 0, {5, 18}, 0x555555, "inner ring dark 85"},
        {2, 0, {39, 5}, 0x7F7F7F, "right edge dark"},
        {2, 0, {0, 19}, 0xFFFFFF, "the left line runs to the bottom"},
        {2, 0, {10, 10}, 0xE5F1FF, "light blue face"},
        {-1, 0, {5, 0}, 0x808080, "one sunken ring: dark top"},
        {-1, 0, {0, 5}, 0x808080, "dark left"},
        {-1, 0, {5, 19}, 0xFFFFFF, "white bottom"},
        {-1, 0, {39, 5}, 0xFFFFFF, "white right"},
        {-2, 0, {5, 18}, 0x010101, "innermost ring of a deep sunken frame is near black"},
        {-2, 0, {5, 19}, 0xFFFFFF, "outer ring light at the bottom"},
        {2, vexa::ui::ODS_FOCUS | vexa::ui::ODS_SELECTED, {5, 0}, 0x808080, "pressed: one sunken ring"},
        {2, vexa::ui::ODS_FOCUS | vexa::ui::ODS_SELECTED, {5, 1}, 0xE5F1FF, "over a fresh fill"},
    };
    BevelButton button;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.SetBevel(c.bevel);
        // A new black surface for each case keeps pixels of the previous drawing from satisfying
        // the next check.
        QImage surface(40, 20, QImage::Format_RGB32);
        surface.fill(Qt::black);
        vexa::ui::CDC dc(&surface);
        DRAWITEMSTRUCT dis = Item(dc, CRect(0, 0, 40, 20), c.state);
        button.DrawItem(&dis);
        EXPECT_EQ(PixelAt(surface, c.at.x, c.at.y), c.rgb);
    }
}

TEST_F(ButtonTest, ColourButtonDrawsEachLineWithItsOwnPen) {
    auto dc = vexa::ui::CDC::CreateRecording();
    BevelButton button;
    // The bevel is not set here, so the button's initial value applies; 8 strokes at 4 per ring
    // make that two rings.
    DRAWITEMSTRUCT dis = Item(*dc, CRect(0, 0, 40, 20), vexa::ui::ODS_DISABLED);
    button.DrawItem(&dis);
    const auto& lines = dc->Recorded();
    // With position 0, rfind can match just at the start of a line, so this is a starts-with test
    // on the call's name.
    const auto count = [&](const char* prefix) {
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(count("LineTo"), 8) << "two rings of four lines";
    EXPECT_EQ(count("DrawText"), 2) << "disabled: the text once more in grey";
}

constexpr uint32_t kNormal = 9401, kHover = 9402, kPressed = 9403, kLarge = 9404;

TEST_F(ButtonTest, TransButtonCentresItsBitmapsAndTracksHover) {
    RegisterTestBitmap(kNormal, FrameStrip({Qt::red}, 10, 10));
    RegisterTestBitmap(kHover, FrameStrip({Qt::green}, 10, 10));
    RegisterTestBitmap(kPressed, FrameStrip({Qt::blue}, 10, 10));
    RegisterTestBitmap(kLarge, FrameStrip({Qt::yellow}, 60, 30));
    vexa::ui::CWnd parent;
    ASSERT_TRUE(parent.Create(nullptr, CRect(500, 500, 600, 600), 0, 0));
    CTransButton button;
    ASSERT_TRUE(button.Create("", 0, CRect(0, 0, 40, 20), &parent, 7));
    EXPECT_EQ(button.SetBitmap(kNormal, kHover, kPressed, true), CSize(10, 10));

    // Paints the button in a given state on a white surface and returns one pixel, so white means
    // that the button left that spot alone. The button itself persists between calls and brings
    // its hover state along.
    auto shown = [&](uint32_t state, CPoint at) {
        QImage surface(40, 20, QImage::Format_RGB32);
        surface.fill(Qt::white);
        vexa::ui::CDC dc(&surface);
        DRAWITEMSTRUCT dis = Item(dc, CRect(0, 0, 40, 20), state);
        button.DrawItem(&dis);
        return PixelAt(surface, at.x, at.y);
    };
    // A 10 by 10 bitmap in a 40 by 20 item starts at (40 - 10) / 2 = 15 and (20 - 10) / 2 = 5, so
    // column 14 is still background.
    EXPECT_EQ(shown(0, {15, 5}), 0xFF0000u) << "centred";
    EXPECT_EQ(shown(0, {14, 5}), 0xFFFFFFu);
    EXPECT_EQ(shown(vexa::ui::ODS_SELECTED, {15, 5}), 0x0000FFu);

    // Hover comes from the button's own message handling, not from the draw request: state 0 gives
    // red before this message and green after it. The cursor is not over the button, so the hover
    // ends once the clock has advanced.
    button.SendMessage(vexa::ui::WM_MOUSEMOVE, 0, vexa::ui::MAKELPARAM(3, 3));
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(shown(0, {15, 5}), 0x00FF00u);
    clock->Advance(300);
    EXPECT_FALSE(button.IsHover()) << "the tick finds the cursor away from the window";

    button.SetBitmap(kLarge, kLarge, kLarge, true);
    EXPECT_EQ(shown(0, {0, 0}), 0xFFFF00u) << "larger than the item: from its top-left corner";

    // A null text registers no tool, even with activation requested. A text passed with false
    // registers the tool under the control's ID 7 but leaves the tip inactive until a right button
    // press switches it on.
    button.SetToolTip(nullptr, true);
    EXPECT_EQ(button.GetToolTipCtrl().GetToolCount(), 0);
    button.SetToolTip("Zoom", false);
    EXPECT_EQ(button.GetToolTipCtrl().GetText(&button, 7), "Zoom");
    EXPECT_FALSE(button.GetToolTipCtrl().IsActive());
    EXPECT_EQ(button.GetToolTipCtrl().GetMaxTipWidth(), 300);
    button.SendMessage(vexa::ui::WM_RBUTTONDOWN, 0, vexa::ui::MAKELPARAM(3, 3));
    EXPECT_TRUE(button.GetToolTipCtrl().IsActive());
    button.DestroyWindow();
    parent.DestroyWindow();
}

class SubclassedButtonTest : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        using Kind = vexa::ui::DialogControlKind;
        dlg.AddControl({Kind::DefButton, 1, "OK", CRect(10, 10, 80, 30)});
        dlg.AddControl({Kind::Button, 2, "Cancel", CRect(90, 10, 160, 30)});
        dlg.AddControl({Kind::Radio, 11, "One", CRect(10, 40, 80, 60)});
        dlg.AddControl({Kind::Radio, 12, "Two", CRect(10, 60, 80, 80)});
        dlg.AddControl({Kind::Radio, 13, "Three", CRect(10, 80, 80, 100)});
        // The window must exist before SubclassDlgItem can find its controls by ID; radios[i] goes
        // with ID 11 + i.
        ASSERT_TRUE(dlg.CreateDialogWindow());
        ASSERT_TRUE(ok.SubclassDlgItem(1, &dlg));
        ASSERT_TRUE(cancel.SubclassDlgItem(2, &dlg));
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(radios[i].SubclassDlgItem(11 + i, &dlg));
    }
    void TearDown() override {
        dlg.DestroyWindow();
        ButtonTest::TearDown();
    }
    // Plays a whole left click in client coordinates. The move carries MK_LBUTTON because the
    // button is still held, and it takes the pointer to the release point before the release
    // arrives.
    void Press(vexa::ui::CButton& button, CPoint down, CPoint up) {
        button.SendMessage(vexa::ui::WM_LBUTTONDOWN, vexa::ui::MK_LBUTTON,
                           vexa::ui::MAKELPARAM(down.x, down.y));
        button.SendMessage(vexa::ui::WM_MOUSEMOVE, vexa::ui::MK_LBUTTON, vexa::ui::MAKELPARAM(up.x, up.y));
        button.SendMessage(vexa::ui::WM_LBUTTONUP, 0, vexa::ui::MAKELPARAM(up.x, up.y));
    }
    CommandRecorder<vexa::ui::CDialog> dlg;
    vexa::ui::CButton ok, cancel, radios[3];
};

TEST_F(SubclassedButtonTest, ControlsTakeTheirPlaceKindAndText) {
    EXPECT_EQ(ok.GetWindowText(), "OK");
    EXPECT_EQ(ok.GetClientRect(), CRect(0, 0, 70, 20));
    EXPECT_EQ(dlg.GetControl(1), ok.GetWidget());
    EXPECT_FALSE(ok.SubclassDlgItem(1, &dlg)) << "already a window";
    vexa::ui::CButton stray;
    EXPECT_FALSE(stray.SubclassDlgItem(99, &dlg));

    struct Case {
        vexa::ui::CButton* button;
        uint32_t code;
    };
    // The reply is a set of flags, so each case tests its own bit instead of comparing the whole
    // value.
    for (const Case& c :
         {Case{&ok, vexa::ui::DLGC_DEFPUSHBUTTON}, Case{&cancel, vexa::ui::DLGC_UNDEFPUSHBUTTON},
          Case{&radios[0], vexa::ui::DLGC_RADIOBUTTON}})
        EXPECT_TRUE(c.button->SendMessage(vexa::ui::WM_GETDLGCODE) & c.code) << c.button->GetWindowText();
    ok.SetButtonStyle(vexa::ui::BS_PUSHBUTTON);
    EXPECT_TRUE(ok.SendMessage(vexa::ui::WM_GETDLGCODE) & vexa::ui::DLGC_UNDEFPUSHBUTTON);
}

TEST_F(SubclassedButtonTest, ARadioGroupOfThreeKeepsOneCheckedAndReleaseOutsideDoesNotClick) {
    Press(radios[1], {5, 5}, {5, 5});
    EXPECT_EQ(radios[1].GetCheck(), 1);
    Press(radios[2], {5, 5}, {5, 5});
    EXPECT_EQ(radios[1].GetCheck(), 0);
    EXPECT_EQ(radios[2].GetCheck(), 1);
    // BM_CLICK acts like a full press: it moves the check mark and sends the command, which is why
    // 11 ends the list.
    radios[0].SendMessage(vexa::ui::BM_CLICK);
    EXPECT_EQ((std::vector<int>{radios[0].GetCheck(), radios[1].GetCheck(), radios[2].GetCheck()}),
              (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(dlg.commands, (std::vector<uint32_t>{12, 13, 11}));

    // Cleared so that the radio commands cannot hide a stray one. Cancel is 160 - 90 = 70 wide, so
    // a release at x = 200 falls outside and one at (6, 6) inside.
    dlg.commands.clear();
    Press(cancel, {5, 5}, {200, 5});
    EXPECT_TRUE(dlg.commands.empty()) << "released outside";
    EXPECT_EQ(cancel.GetState() & vexa::ui::BST_PUSHED, 0u);
    Press(cancel, {5, 5}, {6, 6});
    EXPECT_EQ(dlg.commands, (std::vector<uint32_t>{2}));
}

} // namespace
