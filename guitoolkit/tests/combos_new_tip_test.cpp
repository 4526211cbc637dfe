// The combo with a "New..." entry and the combo with a tool tip and a widening drop-down.
#include "combos_test_support.h"

#include "guitoolkit/combos/new_entry_combo_box.h"
#include "guitoolkit/combos/tip_combo_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"

#include <QWidget>
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace ui = vexa::ui;
using combostest::kComboId;
using ui::testing::InputScript;

namespace {

// Lists names; "New..." takes the next scripted answer (empty: cancelled) and adds it at the front.
class NamesCombo : public CComboBoxNew {
public:
    std::vector<std::string> names;
    std::deque<std::string> answers;
    int asked = 0;

protected:
    void GetItemList(std::vector<std::string>& out) override { out = names; }
    // An exhausted queue returns false, while a queued empty string returns true with an empty
    // name, so a test can reach both ways of cancelling. asked counts either one.
    bool CreateNewItem(std::string& name) override {
        ++asked;
        if (answers.empty())
            return false;
        name = answers.front();
        answers.pop_front();
        // A queued empty answer must not enter names, or the next rebuild of the list would show a
        // blank entry.
        if (!name.empty())
            names.insert(names.begin(), name);
        return true;
    }
};

class NewEntryComboTest : public combostest::ComboTest {
protected:
    // names has to be filled before Init, because Init builds the entries from what GetItemList
    // returns. The window must exist by then as well: Init returns false without one.
    void Make(std::vector<std::string> names) {
        combo.names = std::move(names);
        ASSERT_TRUE(combo.Create(ui::CBS_DROPDOWNLIST | ui::WS_VISIBLE, ui::CRect(10, 10, 160, 34),
                                 host.get(), kComboId));
        ASSERT_TRUE(combo.Init());
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i)
            out.push_back(combo.GetLBText(i));
        return out;
    }
    // A member of the derived fixture goes before those of its base, so the combo object is
    // destroyed while its parent, the host, still exists.
    NamesCombo combo;
};

TEST_F(NewEntryComboTest, InitWithoutNamesHoldsOnlyNew) {
    NamesCombo unmade;
    EXPECT_FALSE(unmade.Init()) << "no window";
    Make({});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"New..."}));
    // "New..." is not taken as a default choice: with no names nothing is selected, so neither a
    // question nor a notice to the parent results from Init.
    EXPECT_EQ(combo.GetCurSel(), -1);
    EXPECT_EQ(combo.GetText(), "");
    EXPECT_TRUE(host->Codes(kComboId).empty());
}

TEST_F(NewEntryComboTest, InitSelectsTheFirstNameAndTellsTheParent) {
    Make({"core", "edge"});
    EXPECT_EQ(Entries(), (std::vector<std::string>{"core", "edge", "New..."}));
    EXPECT_EQ(combo.GetText(), "core");
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{CBN_NEWSELCHANGE}));
    ASSERT_EQ(host->commands.size(), 1u);
    // lParam carries the sender's window handle, which lets a parent with several combos tell them
    // apart.
    EXPECT_EQ(host->commands[0].from, static_cast<ui::LPARAM>(combo.GetSafeHwnd()));
    // A user's choice of a name is accepted and told once, as code 100 only.
    host->commands.clear();
    InputScript(combo).Key(Qt::Key_Down).Run();
    EXPECT_EQ(combo.GetText(), "edge");
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{CBN_NEWSELCHANGE}));
}

TEST_F(NewEntryComboTest, CancellingNewReturnsToThePreviousEntry) {
    Make({"core", "edge"});
    // Puts the combo on the last name, so that one Down key reaches "New..." at index 2. The
    // notice sent by Init is then cleared, leaving only what the key causes.
    combo.SetCurSel(1);
    host->commands.clear();
    InputScript(combo).Key(Qt::Key_Down).Run(); // onto "New..."
    EXPECT_EQ(combo.asked, 1);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(combo.GetText(), "edge");
    // A cancelled question still produces one notice, although the selection ends where it began.
    // A parent therefore can't take the code as proof of a different name.
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{CBN_NEWSELCHANGE}));
    // An empty name counts as cancelled too.
    combo.answers = {""};
    host->commands.clear();
    InputScript(combo).Key(Qt::Key_Down).Run();
    EXPECT_EQ(combo.asked, 2);
    EXPECT_EQ(combo.GetText(), "edge");
    // Still two names and "New...": the empty answer added nothing.
    EXPECT_EQ(Entries().size(), 3u);
}

TEST_F(NewEntryComboTest, AcceptingNewRebuildsAndSelectsTheName) {
    Make({"core", "edge"});
    combo.SetCurSel(1);
    combo.answers = {"access"};
    host->commands.clear();
    InputScript(combo).Key(Qt::Key_Down).Run();
    // CreateNewItem puts "access" in front of the two old names and the list is filled again from
    // GetItemList, which moves "edge" from index 1 to 2 and "New..." from 2 to 3.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"access", "core", "edge", "New..."}));
    EXPECT_EQ(combo.GetCurSel(), 0) << "found from the top although the search starts after entry 0";
    EXPECT_EQ(combo.GetText(), "access");
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{CBN_NEWSELCHANGE, CBN_NEWSELCHANGE}))
        << "the rebuild's selection, then the name's";
}

class TipComboTest : public combostest::ComboTest {
protected:
    // The base part runs first because it creates the host, which is the parent passed to Create.
    // The combo is 100 pixels wide, less than the minimum drop-down width of 120 checked below.
    void SetUp() override {
        ComboTest::SetUp();
        ASSERT_TRUE(combo.Create(ui::CBS_DROPDOWNLIST | ui::WS_VISIBLE, ui::CRect(10, 10, 110, 34),
                                 host.get(), kComboId));
    }
    // Measures at run time through the combo's own device context, so expected widths need no
    // fixed numbers that depend on the installed fonts. A context from GetDC has to be handed back
    // with ReleaseDC.
    int TextWidth(const std::string& text) {
        ui::CDC* dc = combo.GetDC();
        const int w = dc->GetTextExtent(text).cx;
        combo.ReleaseDC(dc);
        return w;
    }
    CComboBoxTip combo;
};

TEST_F(TipComboTest, OpeningTheListWidensItToTheWidestEntry) {
    combo.AddString("a");
    combo.AddString("bb");
    combo.ShowDropDown(true);
    ui::testing::PumpEvents();
    combo.ShowDropDown(false);
    EXPECT_EQ(combo.GetDroppedWidth(), 120) << "narrow entries keep the minimum";
    EXPECT_EQ(host->Codes(kComboId).front(), ui::CBN_DROPDOWN) << "the parent hears of it too";

    const std::string wide(60, 'W');
    // The entry must be wider than the minimum of 120, or the minimum and not the text would
    // decide the width.
    ASSERT_GT(TextWidth(wide), 120);
    combo.AddString(wide);
    // With all bits set the argument names no width of its own: the list is fitted to its widest
    // entry, as the text width plus 9.
    combo.SetDroppedWidthExt(0xFFFFFFFFu);
    EXPECT_EQ(combo.GetDroppedWidth(), TextWidth(wide) + 9);

    // A given width becomes the minimum; 0 is used once and not kept.
    combo.SetDroppedWidthExt(5000);
    EXPECT_EQ(combo.GetDroppedWidth(), 5000);
    EXPECT_EQ(combo.GetMinDroppedWidth(), 5000u);
    combo.SetDroppedWidthExt(0);
    // For this one call the minimum of 5000 does not hold the width up, so it falls back to the
    // fitted value, while the stored minimum stays for later calls.
    EXPECT_EQ(combo.GetDroppedWidth(), TextWidth(wide) + 9);
    EXPECT_EQ(combo.GetMinDroppedWidth(), 5000u);
}

TEST_F(TipComboTest, AnEntryThreeHundredPixelsWideGivesAWidthOf309) {
    // A text measuring 300 pixels, made of wide and narrow letters.
    std::string exact;
    for (int wide = 0; wide < 40 && exact.empty(); ++wide)
        for (int narrow = 0; narrow < 120 && exact.empty(); ++narrow) {
            // Every mix of up to 39 wide and 119 narrow letters may be tried, since letter widths
            // depend on the font. Both loop conditions test exact, so the first match ends the
            // whole search.
            const std::string text = std::string(wide, 'W') + std::string(narrow, 'l');
            if (TextWidth(text) == 300)
                exact = text;
        }
    // Without a text of exactly 300 pixels the fixed result below would have no basis.
    ASSERT_FALSE(exact.empty());
    combo.AddString("short");
    combo.AddString(exact);
    combo.SetDroppedWidthExt(0xFFFFFFFFu);
    // 300 for the text plus the margin of 9. The shorter entry added first has no influence.
    EXPECT_EQ(combo.GetDroppedWidth(), 309);
}

TEST_F(TipComboTest, TheTipFollowsTheSelection) {
    for (const char* text : {"first entry", "second entry"})
        combo.AddString(text);
    combo.SetToolTipText(nullptr);
    EXPECT_FALSE(combo.GetToolTip().IsCreated()) << "a null text is ignored";
    combo.SetCurSel(1);
    // SetCurSel creates the tip on demand and gives it the text of the selected entry, even though
    // no user action took place.
    EXPECT_EQ(combo.GetToolTip().GetText(&combo, kComboId), "second entry");
    EXPECT_TRUE(combo.GetToolTip().IsActive());
    EXPECT_EQ(combo.GetToolTip().GetToolCount(), 1);
    // The tip shows over an inactive window as well.
    EXPECT_EQ(combo.GetToolTip().GetStyle() & ui::TTS_ALWAYSTIP, ui::TTS_ALWAYSTIP);
    EXPECT_TRUE(combo.GetWidget()->window()->testAttribute(Qt::WA_AlwaysShowToolTips));
    // The user's choice updates it and reaches the parent too.
    InputScript(combo).Key(Qt::Key_Up).Run();
    EXPECT_EQ(combo.GetToolTip().GetText(&combo, kComboId), "first entry");
    // The host was not cleared in this test, so the single code also shows that SetCurSel(1) sent
    // nothing.
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{ui::CBN_SELCHANGE}));
    // A changed selection replaces the text of the existing tool. Adding a tool for each change
    // would raise this count to 2.
    EXPECT_EQ(combo.GetToolTip().GetToolCount(), 1);
}

TEST_F(TipComboTest, LastSelectionComesBackOnlyWhenRecorded) {
    for (const char* text : {"a", "b", "c"})
        combo.AddString(text);
    combo.SetCurSel(2);
    // With -1 recorded the reset leaves the selection alone; it does not clear it.
    combo.ResetLastSel();
    EXPECT_EQ(combo.GetCurSel(), 2) << "nothing recorded";
    EXPECT_EQ(combo.GetLastSel(), -1);
    // Recording returns the index it stored, here 2, and that is what the second reset restores
    // after the move to 0.
    EXPECT_EQ(combo.RecordLastSel(), 2);
    combo.SetCurSel(0);
    combo.ResetLastSel();
    EXPECT_EQ(combo.GetCurSel(), 2);
}

} // namespace
