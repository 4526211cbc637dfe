/*
 * Tests the font bar that a wrapper builds for a rich edit in a dialog. A command goes from a bar
 * control through the wrapper to the edit's selection, and UpdateControls brings the selection's
 * format back to the controls. Some tests run controls through the tool bar's Execute, others use
 * real mouse and key input on the shown widgets and compare pixels. Since commands act on the
 * current selection, the tests set it before each command and again before reading another range.
 * The last test checks the table of frame and fill colours without any window.
 */
#include "guitoolkit/richtext/paint_manager_ext.h"
#include "guitoolkit/richtext/serial_edit.h"
#include "guitoolkit/richtext/serial_edit_wrapper.h"
#include "guitoolkit/tests/controls_test_support.h"
#include "platform/ui/richtext/rich_edit_types.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_harness.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/toolkit/xtp_color_palette.h"
#include "platform/ui/toolkit/xtp_dialog.h"
#include "platform/ui/toolkit/xtp_image_manager.h"

#include <QAction>
#include <QMenu>
#include <QTextEdit>
#include <QToolBar>
#include <QWidget>

#include <algorithm>

#include <string>
#include <vector>

namespace {

using namespace vexa::ui;
namespace ui = vexa::ui;

class FontBarTest : public vexa::ui::testing::UiTest {
protected:
    // The edit starts at y = 40, which leaves room for the bar above it.
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(dialog.CreateModeless());
        ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 40, 400, 240), &dialog, 1));
    }
    // The wrapper was given the edit and the dialog, so it goes before both, and the edit goes
    // before its parent dialog.
    void TearDown() override {
        wrapper.reset();
        edit.DestroyWindow();
        dialog.DestroyWindow();
        UiTest::TearDown();
    }
    // Builds the bar anew, with docked as 0 or 1 and an empty font for the default face. A second
    // call constructs the new wrapper before the old one is destroyed, so for a moment two
    // wrappers refer to the same edit.
    CSerialEditWrapper& Make(bool hyperlink, int docked, const std::string& font = {}) {
        wrapper = std::make_unique<CSerialEditWrapper>(edit, &dialog, hyperlink);
        EXPECT_EQ(wrapper->Init(docked, font), 1);
        return *wrapper;
    }
    // Looks in the current wrapper's bar, and the cast checks the control's type as well as its
    // id. A reference from here belongs to that bar and must not be used after another Make.
    template <class T> T& Control(uint32_t id) {
        auto* control = dynamic_cast<T*>(wrapper->GetToolBar()->FindControl(id));
        EXPECT_NE(control, nullptr) << id;
        return *control;
    }
    // The box's text chosen as the user would.
    void Choose(uint32_t id, const std::string& text) {
        auto& box = Control<CXTPControlComboBox>(id);
        // Setting the text alone sends no command. Execute is what makes the wrapper apply it.
        box.SetEditText(text);
        wrapper->GetToolBar()->Execute(box);
    }
    // Reads the format afresh on each call. An attribute that differs within the selection has its
    // bit missing from dwMask, so a test for "all bold" has to look at the mask too.
    CHARFORMAT2A Selection() {
        CHARFORMAT2A cf;
        edit.GetSelectionCharFormat(cf);
        return cf;
    }

    CXTPDialog dialog;
    CSerialEdit edit;
    std::unique_ptr<CSerialEditWrapper> wrapper;
};

TEST_F(FontBarTest, ControlsComeInTableOrderDockedOrNot) {
    // The ids and the tips run in parallel: 34130 at index 3 has the tip "Bold", and 121 at index
    // 6 has "Strikethrough". The first two controls have no tip, so a new control needs an entry
    // in both lists at the same place.
    const std::vector<uint32_t> order = {34133, 34134, 34129, 34130, 34131, 34132, 121, 122};
    const std::vector<std::string> tips = {"",       "",          "Text Color",    "Bold",
                                           "Italic", "Underline", "Strikethrough", "Paragraph format"};
    for (int docked : {0, 1}) {
        for (bool hyperlink : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "docked " << docked << " hyperlink " << hyperlink);
            // Each combination gets its own dialog, because a docked bar adds command bars to its
            // host and these would still be there for the next case.
            CXTPDialog host;
            ASSERT_TRUE(host.CreateModeless());
            CSerialEdit hosted;
            ASSERT_TRUE(hosted.Create(WS_CHILD, CRect(0, 40, 300, 200), &host, 1));
            CSerialEditWrapper bar(hosted, &host, hyperlink);
            bar.Init(docked, {});
            CXTPToolBar* toolBar = bar.GetToolBar();
            ASSERT_NE(toolBar, nullptr);
            // One list comes from the toolkit's controls and the other from the Qt actions, whose
            // data holds the control id. Comparing both catches a bar that keeps one order and
            // shows another.
            std::vector<uint32_t> ids, widgetIds;
            std::vector<std::string> shownTips;
            for (const auto& control : toolBar->GetControls()) {
                ids.push_back(control->GetID());
                shownTips.push_back(control->GetTooltip());
            }
            auto* qbar = qobject_cast<QToolBar*>(toolBar->GetWidget());
            ASSERT_NE(qbar, nullptr);
            for (QAction* a : qbar->actions())
                widgetIds.push_back(a->data().toUInt());
            std::vector<uint32_t> want = order;
            std::vector<std::string> wantTips = tips;
            // The hyperlink button is optional and comes last, so the other positions do not
            // depend on it.
            if (hyperlink) {
                want.push_back(10056);
                wantTips.push_back("Hyperlink");
            }
            EXPECT_EQ(ids, want);
            EXPECT_EQ(widgetIds, want) << "the bar shows them in the same order";
            EXPECT_EQ(shownTips, wantTips);
            EXPECT_FALSE(toolBar->IsCloseable());
            EXPECT_NE(dynamic_cast<CXTPPaintManagerExt*>(toolBar->GetPaintManager()), nullptr);
            // Only the docked bar makes the host create command bars. The other one is a plain
            // child of the dialog, found by its control id.
            EXPECT_EQ(host.GetCommandBars() != nullptr, docked == 1);
            if (docked) {
                EXPECT_EQ(toolBar->GetTitle(), "Font Bar");
                EXPECT_EQ(host.GetCommandBars()->GetCount(), 1);
            } else {
                EXPECT_EQ(toolBar->GetDlgCtrlID(), AFX_IDW_TOOLBAR);
                EXPECT_EQ(toolBar->GetParent(), &host);
            }
            for (uint32_t id : {34130u, 34131u, 34132u, 121u, 122u})
                EXPECT_FALSE(toolBar->FindControl(id)->GetIcon().isNull()) << id;
            hosted.DestroyWindow();
            host.DestroyWindow();
        }
    }
    // No control on the bar has the id 123 or 124, so these icons are looked up in the global
    // image manager instead of on a button.
    EXPECT_TRUE(CXTPImageManager::Global().HasIcon(123));
    EXPECT_TRUE(CXTPImageManager::Global().HasIcon(124));
}

TEST_F(FontBarTest, FontBoxStartsWithArialAndTakesAMissingDefaultFirst) {
    Make(false, 0);
    auto& fonts = Control<CXTPControlComboBox>(ID_FONT_BAR_FONT);
    EXPECT_EQ(fonts.GetLBText(0), "Arial");
    EXPECT_EQ(fonts.GetCurSel(), 0);
    EXPECT_EQ(fonts.FindStringExact("Arial"), 0) << "listed once";
    auto& sizes = Control<CXTPControlComboBox>(ID_FONT_BAR_SIZE);
    // Sixteen sizes from 8 to 72, with the first one selected at the start.
    ASSERT_EQ(sizes.GetCount(), 16);
    EXPECT_EQ(sizes.GetLBText(0), "8");
    EXPECT_EQ(sizes.GetLBText(15), "72");
    EXPECT_EQ(sizes.GetCurSel(), 0);

    // A default face that the list lacks is put in front and selected, which moves Arial from
    // index 0 to 1.
    Make(false, 0, "No Such Face 42");
    auto& again = Control<CXTPControlComboBox>(ID_FONT_BAR_FONT);
    EXPECT_EQ(again.GetLBText(0), "No Such Face 42");
    EXPECT_EQ(again.GetLBText(1), "Arial");
    EXPECT_EQ(again.GetCurSel(), 0);
}

TEST_F(FontBarTest, SizeBoxTakesPointsAsTwipsAndIgnoresText) {
    // A twip is a twentieth of a point, so 10.5 gives 10.5 * 20 = 210. Zero stands for "not a
    // size" and covers empty text, negative numbers and a number with anything after it, such as
    // "9x".
    struct Case {
        const char* text;
        int32_t twips;
    };
    const Case cases[] = {{"10", 200}, {"10.5", 210}, {"72", 1440}, {"abc", 0},
                          {"", 0},     {"-4", 0},     {"9x", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CSerialEditWrapper::SizeToTwips(c.text), c.twips) << c.text;

    Make(false, 0);
    edit.ReplaceSel("sized text", true);
    edit.SetSel(0, -1);
    Choose(ID_FONT_BAR_SIZE, "10");
    EXPECT_EQ(Selection().yHeight, 200);
    // The text converts to 0 twips, which is not applied, so the 200 from before stays.
    Choose(ID_FONT_BAR_SIZE, "abc");
    EXPECT_EQ(Selection().yHeight, 200) << "\"abc\" changes nothing";
    Choose(ID_FONT_BAR_FONT, "Courier New");
    EXPECT_STREQ(Selection().szFaceName, "Courier New");

    // The size box still holds "abc" from the rejected entry. The update replaces it with the
    // selection's real size, 200 / 20 = 10.
    wrapper->GetToolBar()->UpdateControls();
    EXPECT_EQ(Control<CXTPControlComboBox>(ID_FONT_BAR_SIZE).GetEditText(), "10");
    EXPECT_EQ(Control<CXTPControlComboBox>(ID_FONT_BAR_FONT).GetEditText(), "Courier New");
}

TEST_F(FontBarTest, ChosenColourColoursTheSelectionAndStaysOnTheButton) {
    Make(false, 0);
    edit.ReplaceSel("red then more", true);
    edit.SetSel(0, 3);
    auto& popup = Control<CXTPControlPopupColor>(ID_FONT_BAR_TEXT_COLOR);
    EXPECT_FALSE(popup.IsCustomizable());
    popup.GetSelector().SetColor(RGB(200, 0, 0));
    // Runs the selector inside the popup, which stands for picking a colour. Running the popup
    // itself, as further down, stands for pressing the button.
    wrapper->GetToolBar()->Execute(popup.GetSelector());
    EXPECT_EQ(Selection().crTextColor, RGB(200, 0, 0));
    EXPECT_EQ(edit.GetTextColor(), RGB(200, 0, 0));
    EXPECT_EQ(popup.GetColor(), RGB(200, 0, 0));

    // Pressing the button later applies the colour again, to an empty selection too (the next typed text).
    edit.SetSel(13, 13);
    // Position 13 is the end of the 13-character text, so nothing is selected and the colour goes
    // to the insertion point. The "!" typed there takes it and becomes the range 13 to 14.
    wrapper->GetToolBar()->Execute(popup);
    edit.ReplaceSel("!", true);
    edit.SetSel(13, 14);
    EXPECT_EQ(Selection().crTextColor, RGB(200, 0, 0));
    // With the automatic colour effect set, a rich edit ignores crTextColor, so the colour only
    // counts when this bit is clear.
    EXPECT_FALSE(Selection().dwEffects & CFE_AUTOCOLOR);
}

TEST_F(FontBarTest, BoldMakesAMixedSelectionBoldAndAnAllBoldOnePlain) {
    Make(false, 1);
    edit.ReplaceSel("half bold", true);
    // Makes only "half" bold, so that the range 0 to 9 afterwards is a mixed selection.
    edit.SetSel(0, 4);
    wrapper->GetToolBar()->Execute(*wrapper->GetToolBar()->FindControl(ID_FONT_BAR_BOLD));
    edit.SetSel(0, 9);
    wrapper->GetToolBar()->UpdateControls();
    EXPECT_TRUE(wrapper->GetToolBar()->FindControl(ID_FONT_BAR_BOLD)->GetChecked())
        << "mixed shows checked (2)";
    wrapper->GetToolBar()->Execute(*wrapper->GetToolBar()->FindControl(ID_FONT_BAR_BOLD));
    // The mask bit is needed here: without it a selection that is still mixed could pass for bold,
    // or for plain in the check below.
    EXPECT_TRUE((Selection().dwMask & CFM_BOLD) && (Selection().dwEffects & CFE_BOLD)) << "all bold now";
    wrapper->GetToolBar()->Execute(*wrapper->GetToolBar()->FindControl(ID_FONT_BAR_BOLD));
    EXPECT_TRUE((Selection().dwMask & CFM_BOLD) && !(Selection().dwEffects & CFE_BOLD)) << "bold removed";
}

TEST_F(FontBarTest, InitLimitsTheTextAndSelectsWholeWords) {
    Make(false, 0);
    // The limit is 2^24 - 1 characters.
    EXPECT_EQ(edit.GetLimitText(), 16777215);
    EXPECT_TRUE(edit.GetOptions() & ECO_AUTOWORDSELECTION);

    // The user drags from inside the first word into the third: whole words are selected.
    edit.SetWindowText("alpha beta gamma");
    // The edit has to be shown and laid out before character positions can be used as mouse
    // positions.
    edit.GetWidget()->show();
    ui::testing::PumpEvents();
    QWidget* viewport = edit.Editor()->viewport();
    // The offset moves the point off the character's top left corner and into the character
    // itself.
    auto at = [&](int32_t ch) {
        const CPoint p = edit.PosFromChar(ch);
        return CPoint(p.x + 2, p.y + 4);
    };
    // The button is pressed but not released, so the drag goes on in the next script. That script
    // is a new object and has to be told that the left button is down.
    ui::testing::InputScript(viewport).Press(at(2)).Move(at(3)).Run();
    int32_t start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(end - start, 1) << "inside its first word the drag selects characters";
    // Character 12 lies in "gamma", the third word. Leaving the first word makes the selection
    // grow to whole words at both ends, from 0 to 16.
    ui::testing::InputScript(viewport).Buttons(Qt::LeftButton).Move(at(12)).Release(at(12)).Run();
    edit.GetSel(start, end);
    EXPECT_EQ(edit.GetSelText(), "alpha beta gamma");

    // Typing stops at the limit; a replaced selection makes room.
    edit.LimitText(18);
    edit.SetSel(16, 16);
    ui::testing::InputScript(edit.Editor()).Type("xyz").Run();
    EXPECT_EQ(edit.GetWindowText(), "alpha beta gammaxy");
    edit.SetSel(0, 5);
    ui::testing::InputScript(edit.Editor()).Type("ab").Run();
    EXPECT_EQ(edit.GetWindowText(), "ab beta gammaxy");
}

// Bullets and numbering from the Paragraph format menu go to the paragraphs the selection holds: a line
// taken whole with Shift+Down ends where the next paragraph starts, and that paragraph is left alone.
TEST_F(FontBarTest, ParagraphFormatsStayOnTheSelectedLines) {
    Make(false, 0);
    dialog.GetWidget()->resize(500, 300);
    dialog.GetWidget()->show();
    ui::testing::PumpEvents();
    QWidget* paragraph = wrapper->GetToolBar()->GetControlWidget(ID_FONT_BAR_PARAGRAPH);
    ASSERT_NE(paragraph, nullptr);
    // Triggers the menu entry with this text, as a click on it would. A failed ASSERT leaves only
    // this lambda, not the test.
    auto choose = [&](const char* item) {
        auto* menu = paragraph->findChild<QMenu*>();
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->text() == item)
                action->trigger();
    };
    // Moves the selection to the start of the paragraph to read it, so the range has to be
    // selected again before the next command.
    auto numbering = [&](int32_t paragraphStart) {
        edit.SetSel(paragraphStart, paragraphStart);
        return edit.GetSelParaFormat().wNumbering;
    };

    // The paragraphs start at 0, 4 and 8, as each break counts as one character. Ctrl+Home and
    // Shift+Down then select from 0 to 4, which touches the start of "two" without holding any of
    // it.
    ui::testing::InputScript(edit.Editor())
        .Type("one")
        .Key(Qt::Key_Return)
        .Type("two")
        .Key(Qt::Key_Return)
        .Type("three")
        .Modifiers(Qt::ControlModifier)
        .Key(Qt::Key_Home)
        .Modifiers(Qt::ShiftModifier)
        .Key(Qt::Key_Down)
        .Run();
    int32_t start = 0, end = 0;
    edit.GetSel(start, end);
    ASSERT_EQ(start, 0);
    ASSERT_EQ(end, 4) << "the first line with its break";
    choose("Bullets");
    EXPECT_EQ(numbering(0), PFN_BULLET);
    EXPECT_EQ(numbering(4), 0) << "the line after the selection";

    // The same selection read back is all bulleted, so Bullets again takes the bullet off.
    edit.SetSel(0, 4);
    choose("Bullets");
    EXPECT_EQ(numbering(0), 0);

    // Takes "two" with its break. The paragraphs on both sides are checked, since the range
    // touches each of them at one end.
    edit.SetSel(4, 8);
    choose("Numbering");
    EXPECT_EQ(numbering(0), 0);
    EXPECT_EQ(numbering(4), PFN_ARABIC);
    EXPECT_EQ(numbering(8), 0);
}

// The bar as the user sees it: its buttons and boxes drawn by the font bar's look, with real mouse input.
TEST_F(FontBarTest, TheBarIsDrawnByItsLookAndTextColorOpensTheSelector) {
    Make(false, 0);
    CXTPToolBar* bar = wrapper->GetToolBar();
    dialog.GetWidget()->resize(500, 300);
    dialog.GetWidget()->show();
    bar->GetWidget()->resize(500, 30);
    ui::testing::PumpEvents();
    // Pixels are written with red in the high byte, so 10, 36, 106 reads 0A 24 6A. RGB() keeps red
    // in the low byte, so the two forms must not be mixed, except for a pure green, which is equal
    // in both.
    const uint32_t hotFrame = 0x0A246A;     // RGB(10, 36, 106), pen 32
    const uint32_t checkedFrame = 0x808080; // pen 37

    QWidget* bold = bar->GetControlWidget(ID_FONT_BAR_BOLD);
    ASSERT_NE(bold, nullptr);
    // The frame is sampled on the left edge at half height, away from the icon and the corners.
    const int mid = bold->height() / 2;
    EXPECT_NE(PixelAt(bold->grab().toImage(), 0, mid), hotFrame) << "a plain button has no frame";
    ui::testing::InputScript(bold).Move(CPoint(5, mid)).Run();
    EXPECT_EQ(PixelAt(bold->grab().toImage(), 0, mid), hotFrame) << "the mouse over it";

    // Bold by a click; the checked look once the mouse has left.
    edit.ReplaceSel("some text", true);
    edit.SetSel(0, 4);
    // The move to x = -5 takes the mouse off the button. Otherwise the look for a hovered button
    // would hide the plain checked one.
    ui::testing::InputScript(bold).Click(CPoint(5, mid)).Move(CPoint(-5, mid)).Run();
    EXPECT_TRUE(Selection().dwEffects & CFE_BOLD);
    bar->UpdateControls();
    EXPECT_EQ(PixelAt(bold->grab().toImage(), 0, mid), checkedFrame);

    // The size box is the look's combo: framed with pen 32, the drop-down image at the right.
    QWidget* sizeBox = bar->GetControlWidget(ID_FONT_BAR_SIZE);
    ASSERT_NE(sizeBox, nullptr);
    // The combo's frame is sampled at x = 2, not at the widget's edge as for the button.
    EXPECT_EQ(PixelAt(sizeBox->grab().toImage(), 2, sizeBox->height() / 2), hotFrame);

    // The arrow of Text Color opens the colour selector; a pick colours the selection and the button.
    QWidget* color = bar->GetControlWidget(ID_FONT_BAR_TEXT_COLOR);
    ASSERT_NE(color, nullptr);
    edit.SetSel(5, 9);
    // Three pixels from the right edge is the arrow part, which opens the selector. The click at x
    // = 4 further down hits the face, which applies the colour directly.
    ui::testing::InputScript(color).Click(CPoint(color->width() - 3, color->height() / 2)).Run();
    auto* selector = color->findChild<CXTPColorPalette*>("colorSelector");
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->isVisible());
    const auto& colors = CXTPColorPalette::Colors();
    // The cell is found by its colour, so the test does not depend on where the palette places
    // green.
    const int green =
        static_cast<int>(std::find(colors.begin(), colors.end(), RGB(0, 128, 0)) - colors.begin());
    const QPoint cell = CXTPColorPalette::CellRect(green).center();
    ui::testing::InputScript(selector).Click(CPoint(cell.x(), cell.y())).Run();
    ui::testing::PumpEvents();
    EXPECT_EQ(color->findChild<CXTPColorPalette*>("colorSelector"), nullptr) << "closed after the pick";
    EXPECT_EQ(Selection().crTextColor, RGB(0, 128, 0));
    EXPECT_EQ(Control<CXTPControlPopupColor>(ID_FONT_BAR_TEXT_COLOR).GetColor(), RGB(0, 128, 0));
    // The button shows the colour under its icon.
    const QImage face = color->grab().toImage();
    bool shown = false;
    // Scans the whole face and stops at the first green pixel, so the exact place of the colour
    // strip is left open.
    for (int y = 0; y < face.height() && !shown; ++y)
        for (int x = 0; x < face.width() && !shown; ++x)
            shown = PixelAt(face, x, y) == 0x008000;
    EXPECT_TRUE(shown);

    // A press on the button's face applies the colour again.
    edit.SetSel(0, 4);
    ui::testing::InputScript(color).Click(CPoint(4, color->height() / 2)).Run();
    EXPECT_EQ(Selection().crTextColor, RGB(0, 128, 0));
}

// RectangleColors is a static function of the state alone, so no fixture is needed. It gives a pen
// and a brush number, with -1 for none.
TEST(FontBarPaintTest, ControlRectanglesFollowTheStateTable) {
    struct Case {
        const char* name;
        XTPControlState state;
        int pen, brush;
    };
    // The arguments follow the order selected, pressed, enabled, checked, popuped, barPosition. In
    // the table, selected is 1 for the mouse and 2 or 3 for the keyboard, and bar position 5 is a
    // pop-up bar.
    auto st = [](int selected, int pressed, bool enabled, int checked, bool popuped, int barPosition) {
        XTPControlState s;
        s.selected = selected, s.pressed = pressed, s.enabled = enabled, s.checked = checked;
        s.popuped = popuped, s.barPosition = barPosition;
        return s;
    };
    // Several rows fix which state wins. A disabled control draws nothing when selected is 1 but
    // keeps its frame when it is 2 or 3. An open popup gives 43 and 30 even though it is also
    // selected, pressed and checked. A checked control that is selected looks the same as a
    // pressed one, 50 and 33.
    const Case cases[] = {
        {"disabled keyboard-selected on a pop-up bar", st(2, 0, false, 0, false, 5), 32, 41},
        {"disabled keyboard-selected checked", st(3, 0, false, 1, false, 0), 32, 33},
        {"disabled keyboard-selected", st(2, 0, false, 0, false, 0), 32, 31},
        {"disabled checked", st(0, 0, false, 1, false, 0), 58, 36},
        {"disabled checked on a pop-up bar", st(0, 0, false, 1, false, 5), 58, -1},
        {"disabled", st(1, 0, false, 0, false, 0), -1, -1},
        {"pop-uped", st(1, 1, true, 1, true, 0), 43, 30},
        {"indeterminate", st(0, 0, true, 2, false, 0), 37, 51},
        {"checked", st(0, 0, true, 1, false, 0), 37, 36},
        {"checked and selected", st(1, 0, true, 1, false, 0), 50, 33},
        {"pressed by keyboard", st(0, 2, true, 0, false, 0), 50, 33},
        {"selected and pressed", st(1, 1, true, 0, false, 0), 50, 33},
        {"selected", st(1, 0, true, 0, false, 0), 32, 31},
        {"plain", st(0, 0, true, 0, false, 0), -1, -1},
    };
    for (const Case& c : cases) {
        const auto [pen, brush] = CXTPPaintManagerExt::RectangleColors(c.state);
        EXPECT_EQ(pen, c.pen) << c.name;
        EXPECT_EQ(brush, c.brush) << c.name;
    }
}

} // namespace
