// The check-box combo: its caption, WM_GETTEXT's buffer rule, checks by index, and its list's clicks and
// keys while dropped down.
#include "combos_test_support.h"

#include "guitoolkit/combos/check_combo_box.h"
#include "guitoolkit/combos/list_separator.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QAbstractItemView>
#include <QComboBox>

#include <gtest/gtest.h>

#include <string>

namespace ui = vexa::ui;
using combostest::kComboId;
using ui::testing::InputScript;

namespace {

// Gives each test a fresh combo inside host with the entries Alpha, Beta and Gamma at indexes 0 to
// 2, none ticked.
class CheckComboTest : public combostest::ComboTest {
protected:
    void SetUp() override {
        ComboTest::SetUp();
        ASSERT_TRUE(combo.Create(ui::CBS_DROPDOWN | ui::WS_VISIBLE, ui::CRect(10, 10, 160, 34), host.get(),
                                 kComboId));
        for (const char* text : {"Alpha", "Beta", "Gamma"})
            combo.AddString(text);
    }
    // WM_GETTEXT into a buffer of room characters: the text copied and the result.
    std::pair<std::string, ui::LRESULT> GetText(ui::WPARAM room) {
        // The string payload stands for the caller's buffer; room counts the terminator, so room 5
        // leaves space for 4 characters.
        ui::Message m(ui::WM_GETTEXT, room, 0, std::string());
        const ui::LRESULT result = combo.SendMessage(m);
        return {*m.Payload<std::string>(), result};
    }
    QAbstractItemView* View() { return qobject_cast<QComboBox*>(combo.GetWidget())->view(); }

    CCheckComboBox combo;
};

TEST_F(CheckComboTest, CreateMakesAnOwnerDrawnDropDownList) {
    // The fixture asks for CBS_DROPDOWN, low bits 2, and Create has to turn that into the
    // drop-down list, low bits 3; 0x20 and 0x200 are the owner-drawn and string flags.
    EXPECT_EQ(combo.GetStyle() & 0x2FF, 0x223u) << "drop-down list, variable owner-drawn, with strings";
    EXPECT_EQ(combo.GetEditField(), nullptr);
    EXPECT_GT(combo.GetItemHeight(-1), 0) << "the selection field took the entry height";
    EXPECT_EQ(combo.GetItemHeight(-1), combo.GetItemHeight(0));
}

TEST_F(CheckComboTest, CaptionJoinsTheTickedTextsWithTheSeparatorAndASpace) {
    EXPECT_EQ(GetText(100), (std::pair<std::string, ui::LRESULT>("", 0)));
    combo.SetCheck(0, true);
    combo.SetCheck(2, true);
    EXPECT_EQ(combo.GetWindowText(), "Alpha" + UserListSeparator() + " Gamma") << "the user's separator";
    struct Case {
        const char* separator;
        const char* caption;
    };
    // The cases share one combo and depend on their order: the empty separator can only keep the
    // comma because the row before it set one.
    const Case cases[] = {
        {",", "Alpha, Gamma"},
        {"", "Alpha, Gamma"},      // ignored: the last one stays
        {";  \t", "Alpha; Gamma"}, // trailing blanks become one space
        {"   ", "Alpha Gamma"},    // only spaces: one space
    };
    for (const Case& c : cases) {
        combo.SetSeparator(c.separator);
        // Entry 1 is not ticked anyway, so the call recomputes the caption and leaves the ticked
        // set as it is.
        combo.SetCheck(1, false); // any check change recomputes the caption
        EXPECT_EQ(GetText(100).first, c.caption) << '"' << c.separator << '"';
    }
    combo.SetSeparator(",");
    // Unticks Gamma first; otherwise the caption would join three names.
    combo.SelectAll(false);
    combo.SetCheck(0, true);
    combo.SetCheck(1, true);
    EXPECT_EQ(GetText(100), (std::pair<std::string, ui::LRESULT>("Alpha, Beta", 11)));
}

TEST_F(CheckComboTest, GetTextCutsToTheBufferAndAnswersTheWholeLength) {
    combo.SetSeparator(",");
    combo.SetCheck(0, true);
    combo.SetCheck(1, true);
    // Room 5 yields 4 characters, yet the answer is 11, the length of "Alpha, Beta", so a caller
    // can see that the text was cut.
    EXPECT_EQ(GetText(5), (std::pair<std::string, ui::LRESULT>("Alph", 11)));
    EXPECT_EQ(GetText(1), (std::pair<std::string, ui::LRESULT>("", 11)));
    EXPECT_EQ(combo.SendMessage(ui::WM_GETTEXT, 5, 0), 0) << "no buffer";
    EXPECT_EQ(combo.SendMessage(WM_GETTEXTLENGTH), 11);
}

// A caption outside ASCII is cut at a whole character, never inside one.
TEST_F(CheckComboTest, GetTextCutsAtWholeCharacters) {
    combo.AddString("\xC3\x84rger"); // "Ärger", its first character two bytes long
    combo.SetCheck(3, true);
    // Lengths count bytes. Room 2 leaves one byte, half of the first character, so nothing is
    // copied; room 3 leaves the two it needs. The answer stays at 6, two bytes for the first
    // character and four for the rest.
    const std::pair<ui::WPARAM, const char*> cases[] = {
        {2, ""}, {3, "\xC3\x84"}, {4, "\xC3\x84r"}, {100, "\xC3\x84rger"}};
    for (const auto& [room, text] : cases)
        EXPECT_EQ(GetText(room), (std::pair<std::string, ui::LRESULT>(text, 6))) << room;
}

TEST_F(CheckComboTest, ChecksOutsideTheListAreRefused) {
    combo.SetSeparator(",");
    combo.SetCheck(1, true);
    // 3 is one past the last index. A refused call must leave the existing ticks and the caption
    // alone, which the later lines check.
    EXPECT_EQ(combo.SetCheck(3, true), ui::CB_ERR);
    EXPECT_EQ(combo.SetCheck(-1, true), ui::CB_ERR);
    EXPECT_EQ(combo.GetCheck(3), ui::CB_ERR);
    EXPECT_EQ(combo.GetCheck(1), 1);
    EXPECT_EQ(combo.GetCheck(0), 0);
    EXPECT_EQ(combo.GetWindowText(), "Beta");
}

TEST_F(CheckComboTest, CaptionFollowsEntriesRemovedOrAdded) {
    combo.SetSeparator(",");
    combo.SetCheck(0, true);
    combo.SetCheck(2, true);
    EXPECT_EQ(combo.GetWindowText(), "Alpha, Gamma");
    combo.DeleteString(2);
    EXPECT_EQ(GetText(100), (std::pair<std::string, ui::LRESULT>("Alpha", 5))) << "a ticked entry removed";
    // Inserting in front moves Alpha from index 0 to 1, so ticks kept by index would now sit on
    // the wrong entry.
    combo.InsertString(0, "Zero");
    EXPECT_EQ(combo.GetCheck(0), 0) << "a new entry comes unticked";
    EXPECT_EQ(combo.GetCheck(1), 1) << "the ticks stay with their entries";
    EXPECT_EQ(combo.GetWindowText(), "Alpha");
    combo.ResetContent();
    EXPECT_EQ(GetText(100), (std::pair<std::string, ui::LRESULT>("", 0))) << "the list emptied";
}

TEST_F(CheckComboTest, AClickInTheOpenListTogglesAndKeepsItOpen) {
    combo.ShowDropDown(true);
    // The popup's geometry is read next, so pending events are worked off first.
    ui::testing::PumpEvents();
    ASSERT_TRUE(combo.GetDroppedState());
    QAbstractItemView* view = View();
    const QPoint at = view->visualRect(view->model()->index(1, 0)).center();
    // visualRect answers in viewport coordinates, so the click goes to the viewport and not to the
    // view.
    InputScript(view->viewport()).Click(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_EQ(combo.GetCheck(1), 1);
    EXPECT_TRUE(combo.GetDroppedState()) << "the list stays open";
    EXPECT_EQ(combo.GetCurSel(), -1) << "the combo's selection never changes";
    // The list is compared whole: one click gives one CBN_SELCHANGE, and no close-up notice
    // follows.
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{ui::CBN_DROPDOWN, ui::CBN_SELCHANGE}));
    InputScript(view->viewport()).Click(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_EQ(combo.GetCheck(1), 0);
    EXPECT_TRUE(combo.GetDroppedState());

    // Space toggles the keyboard's entry; Enter closes without selecting.
    view->setCurrentIndex(view->model()->index(2, 0));
    InputScript(view).Key(Qt::Key_Space).Run();
    EXPECT_EQ(combo.GetCheck(2), 1);
    EXPECT_TRUE(combo.GetDroppedState());
    InputScript(view).Key(Qt::Key_Return).Run();
    ui::testing::PumpEvents();
    EXPECT_FALSE(combo.GetDroppedState());
    EXPECT_EQ(combo.GetCurSel(), -1);
    combo.SetSeparator(",");
    // Beta was ticked and unticked again by the two clicks, so only Space's Gamma is left.
    EXPECT_EQ(combo.GetWindowText(), "Gamma");
}

TEST_F(CheckComboTest, EntriesDrawABoxTheFieldDrawsTheCaption) {
    combo.SetSeparator(",");
    combo.SetCheck(0, true);
    auto rec = ui::CDC::CreateRecording();
    combo.DrawEntry(rec.get(), 0, ui::CRect(0, 0, 150, 20), 0, ui::ODA_DRAWENTIRE);
    bool box = false, text = false;
    for (const std::string& line : rec->Recorded()) {
        box = box || line.find("DrawFrameControl") != std::string::npos;
        // The space in front of the name is part of what is looked for: entries and the field both
        // draw their text with one.
        text = text || line.find(" Alpha") != std::string::npos;
    }
    EXPECT_TRUE(box);
    EXPECT_TRUE(text);
    // Without clearing, the box drawn for entry 0 would still be found after drawing the field,
    // whose index is -1.
    rec->ClearRecord();
    combo.DrawEntry(rec.get(), -1, ui::CRect(0, 0, 150, 20), 0, ui::ODA_DRAWENTIRE);
    box = text = false;
    for (const std::string& line : rec->Recorded()) {
        box = box || line.find("DrawFrameControl") != std::string::npos;
        text = text || line.find(" Alpha") != std::string::npos;
    }
    EXPECT_FALSE(box);
    EXPECT_TRUE(text);
}

} // namespace
