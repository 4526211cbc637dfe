// The completing controls under the fake clock: the auto-complete combo and the quick-pick edit.
#include "combos_test_support.h"

#include "guitoolkit/combos/auto_complete_combo.h"
#include "guitoolkit/combos/quick_pick_edit.h"
#include "guitoolkit/combos/quick_pick_list.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/edit.h"

#include <QListWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ui = vexa::ui;
using combostest::kComboId;
using ui::testing::InputScript;

namespace {

// compare takes at most prefix.size() characters of text, so a text shorter than the prefix is
// unequal, and an empty prefix fits every text.
bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// Completes from a word list: a word matches when it begins with the text.
class WordCombo : public CAutoComboBox {
public:
    // The order matters: in these tests the first match added to the list is the one the field is
    // completed with.
    std::vector<std::string> words;
    // Counts the calls of OnSearch, so a test can tell a timer that never searched from a search
    // that changed nothing.
    int searches = 0;

protected:
    // Answers only whether there is a match, stopping at the first; the entries themselves are
    // gathered in OnFillList.
    bool OnSearch(const char* text) override {
        ++searches;
        for (const std::string& w : words)
            if (StartsWith(w, text))
                return true;
        return false;
    }
    void OnFillList() override {
        // This hook gets no text, so it reads the field, which has to hold the typed part alone
        // and not yet the completion.
        const std::string text = GetWindowText();
        for (const std::string& w : words)
            if (StartsWith(w, text))
                AddListBoxString(w.c_str());
    }
};

class AutoComboTest : public combostest::ComboTest {
protected:
    void Make(std::vector<std::string> words) {
        combo.words = std::move(words);
        ASSERT_TRUE(combo.Create(ui::CBS_DROPDOWN | ui::WS_VISIBLE, ui::CRect(10, 10, 170, 34), host.get(),
                                 kComboId));
        ASSERT_NE(combo.GetEditField(), nullptr);
    }
    void Type(const std::string& text) { InputScript(*combo.GetEditField()).Type(text).Run(); }
    void Key(Qt::Key key) { InputScript(*combo.GetEditField()).Key(key).Run(); }
    std::pair<int, int> Sel() {
        int s = 0, e = 0;
        combo.GetEditSel(s, e);
        return {s, e};
    }
    bool ListShown() { return combo.GetAutoListBox().IsWindowVisible(); }

    WordCombo combo;
};

TEST_F(AutoComboTest, OneCharacterNeverCompletesTwoDo) {
    Make({"router1", "router2", "switch"});
    // Later tests count on these defaults: they advance the clock by 200 and expect 15 rows plus
    // one.
    EXPECT_EQ(combo.GetTimeDelay(), 200u);
    EXPECT_EQ(combo.GetListMaxSize(), 15u);
    Type("r");
    clock->Advance(200);
    EXPECT_EQ(combo.GetWindowText(), "r");
    EXPECT_FALSE(ListShown());
    Type("o");
    clock->Advance(199);
    EXPECT_EQ(combo.GetWindowText(), "ro") << "the pause is not over";
    clock->Advance(1);
    EXPECT_EQ(combo.GetWindowText(), "router1");
    // 2 is the length of the typed text and 7 that of router1.
    EXPECT_EQ(Sel(), std::make_pair(2, 7)) << "the completed tail is selected";
    EXPECT_TRUE(ListShown());
    EXPECT_EQ(combo.GetAutoListBox().GetCount(), 2);
    // Typing on replaces the tail and searches again.
    Type("uter2");
    clock->Advance(200);
    EXPECT_EQ(combo.GetWindowText(), "router2");
    EXPECT_FALSE(ListShown()) << "one match shows no list";
}

TEST_F(AutoComboTest, BackspaceAndDeleteDoNotBringTheCompletionBack) {
    Make({"router1", "router2"});
    Type("ro");
    clock->Advance(200);
    ASSERT_EQ(combo.GetWindowText(), "router1");
    // The selected tail uter1 goes, which leaves the same two characters that brought the
    // completion a moment ago.
    Key(Qt::Key_Backspace);
    EXPECT_EQ(combo.GetWindowText(), "ro");
    // Taken after the Backspace: the fake clock then runs five times the pause, and a search
    // started by the key would raise the count even if the text stayed.
    const int before = combo.searches;
    clock->Advance(1000);
    EXPECT_EQ(combo.GetWindowText(), "ro");
    EXPECT_EQ(combo.searches, before);
    combo.SetEditSel(0, 0);
    Key(Qt::Key_Delete);
    clock->Advance(1000);
    EXPECT_EQ(combo.GetWindowText(), "o");
    EXPECT_EQ(combo.searches, before);
}

TEST_F(AutoComboTest, OneMatchCompletesWithoutAList) {
    Make({"switch", "router"});
    Type("sw");
    clock->Advance(200);
    EXPECT_EQ(combo.GetWindowText(), "switch");
    EXPECT_EQ(Sel(), std::make_pair(2, 6));
    EXPECT_FALSE(ListShown());
}

TEST_F(AutoComboTest, TwentyMatchesSizeTheListForFifteenRowsAndOne) {
    std::vector<std::string> words;
    // Gives node10 to node29, so both "no" and "nod" match the whole list.
    for (int i = 0; i < 20; ++i)
        words.push_back("node" + std::to_string(10 + i));
    Make(words);
    Type("no");
    clock->Advance(200);
    CAutoListBox& list = combo.GetAutoListBox();
    ASSERT_TRUE(ListShown());
    EXPECT_EQ(list.GetCount(), 20);
    const ui::CRect rc = list.GetWindowRect();
    const ui::CRect under = combo.GetWindowRect();
    EXPECT_EQ(rc.Height(), 16 * list.GetItemHeight(0));
    EXPECT_EQ(rc.left, under.left);
    EXPECT_EQ(rc.top, under.bottom);
    EXPECT_EQ(rc.Width(), under.Width());
    // The new limit shows after the next search; typing d over the tail keeps all 20 matches, and
    // the height becomes 4 plus 1 rows.
    combo.SetListMaxSize(4);
    Type("d");
    clock->Advance(200);
    EXPECT_EQ(list.GetWindowRect().Height(), 5 * list.GetItemHeight(0));
}

TEST_F(AutoComboTest, SelectedTextWhenTheTimerFiresClosesTheList) {
    Make({"router1", "router2"});
    Type("ro");
    clock->Advance(200);
    ASSERT_TRUE(ListShown());
    Type("u");
    // Both words still match rou, so it is the selection of the whole text that stops the
    // completion when the pause ends.
    combo.SetEditSel(0, -1);
    clock->Advance(200);
    EXPECT_EQ(combo.GetWindowText(), "rou");
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(combo.GetAutoListBox().GetCount(), 0);
}

TEST_F(AutoComboTest, TheListPutsItsSelectionIntoTheCombo) {
    Make({"router1", "router2", "router3"});
    Type("ro");
    clock->Advance(200);
    CAutoListBox& list = combo.GetAutoListBox();
    ASSERT_TRUE(ListShown());
    // The list opens with nothing selected: the first Down goes to router1, the second to router2.
    list.SendMessage(ui::WM_KEYDOWN, ui::VK_DOWN, 1);
    list.SendMessage(ui::WM_KEYDOWN, ui::VK_DOWN, 1);
    EXPECT_EQ(combo.GetWindowText(), "router2");
    auto* widget = qobject_cast<QListWidget*>(list.GetWidget());
    const QPoint at = widget->visualItemRect(widget->item(2)).center();
    // A single click takes the entry and leaves the list open; the double click further down also
    // closes and empties it.
    InputScript(widget->viewport()).Click(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_EQ(combo.GetWindowText(), "router3");
    EXPECT_TRUE(ListShown());
    InputScript(widget->viewport()).DoubleClick(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(list.GetCount(), 0);
    // The combo's own list dropping down closes the pop-up.
    combo.SetWindowText("ro");
    // Typing has to go on at the end of the text, so the u makes rou, which matches three words
    // and opens the list.
    combo.SetEditSel(2, 2);
    Type("u");
    clock->Advance(200);
    ASSERT_TRUE(ListShown());
    combo.Notify(ui::CBN_DROPDOWN);
    EXPECT_FALSE(ListShown());
}

TEST_F(AutoComboTest, TheBaseSearchesNothing) {
    // The typed word is long enough to search and the pause runs out, so the unchanged text comes
    // from the base class finding nothing.
    CAutoComboBox plain;
    ASSERT_TRUE(plain.Create(ui::CBS_DROPDOWN | ui::WS_VISIBLE, ui::CRect(10, 50, 170, 74), host.get(),
                             kComboId + 1));
    InputScript(*plain.GetEditField()).Type("router").Run();
    clock->Advance(200);
    EXPECT_EQ(plain.GetWindowText(), "router");
    EXPECT_FALSE(plain.GetAutoListBox().IsWindowVisible());
}

// ---- quick-pick edit

// Splits at the last space; matches are the words that begin with the key (all of them: the control
// limits what it shows).
class WordProvider : public IQuickPickStrProvider {
public:
    // deleted may be null; if given, it must outlive the provider, because the destructor writes
    // to it.
    explicit WordProvider(std::vector<std::string> w, int* deleted = nullptr)
        : words(std::move(w)), gone(deleted) {}
    ~WordProvider() override {
        if (gone)
            ++*gone;
    }
    void SplitText(const std::string& text, std::string& prefix, std::string& key) override {
        // With "b al" the last space is at 1, giving the prefix "b " with its space and the key
        // "al". Without a space the whole text is the key.
        const size_t space = text.rfind(' ');
        prefix = space == std::string::npos ? std::string() : text.substr(0, space + 1);
        key = space == std::string::npos ? text : text.substr(space + 1);
    }
    void GetMatches(const std::string& key, std::set<std::string>& matches, int max) override {
        // The limit is only noted, not obeyed, and empty words are handed on whatever the key, so
        // the tests can see the control do the trimming itself. The set sorts the matches and
        // drops duplicates.
        askedMax = max;
        for (const std::string& w : words)
            if (w.empty() || StartsWith(w, key))
                matches.insert(w);
    }
    std::vector<std::string> words;
    int* gone;
    int askedMax = 0;
};

class QuickPickTest : public combostest::ComboTest {
protected:
    void Make(WordProvider* provider, bool own = false) {
        ASSERT_TRUE(edit.Create(ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER, ui::CRect(10, 10, 170, 34),
                                host.get(), kComboId));
        edit.SetIQuickPickStrProvider(provider, own);
    }
    CQuickPickList& List() { return edit.GetPickList()->GetList(); }
    std::vector<std::string> Entries() {
        std::vector<std::string> out;
        for (int i = 0; i < List().GetCount(); ++i)
            out.push_back(List().GetText(i));
        return out;
    }
    bool Shown() { return edit.GetPickList()->IsWindowVisible(); }
    void Type(const std::string& text) { InputScript(edit).Type(text).Run(); }
    void Key(Qt::Key key) { InputScript(edit).Key(key).Run(); }

    CQuickPickEdit edit;
};

TEST_F(QuickPickTest, TheMinimumCharactersStartTheList) {
    WordProvider words({"alpha", "alps", "beta"});
    Make(&words);
    Type("a");
    EXPECT_FALSE(Shown());
    Type("l");
    // No clock is advanced here: unlike the completing combo, the list comes up with the
    // keystroke.
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"alpha", "alps"}));
    EXPECT_EQ(words.askedMax, 10);
    const ui::CRect under = edit.GetWindowRect();
    const ui::CRect rc = edit.GetPickList()->GetWindowRect();
    EXPECT_EQ(rc.left, under.left);
    EXPECT_EQ(rc.top, under.bottom);
    EXPECT_GE(rc.Width(), under.Width());
    EXPECT_EQ(rc.Height(), 2 * List().GetItemHeight(0) + 10);
    edit.SetText("");
    edit.SetCharCount4List(0);
    Type("b");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"beta"}));
    // The prefix stays before every match; an empty key shows nothing.
    Type(" al");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"b alpha", "b alps"}));
    // The text is now "b al " and its key is empty, which hides the list even though the minimum
    // is 0.
    Type(" ");
    EXPECT_FALSE(Shown());
}

TEST_F(QuickPickTest, AtMostTenNonEmptyMatchesShow) {
    std::vector<std::string> words{""};
    // Twelve words m10 to m21, of which ten begin with m1. The provider also hands over the empty
    // word, which would sort in front of m10 and take one of the ten places if it were not
    // skipped.
    for (int i = 0; i < 12; ++i)
        words.push_back("m" + std::to_string(10 + i));
    WordProvider provider(words);
    Make(&provider);
    Type("m1");
    const std::vector<std::string> shown = Entries();
    ASSERT_EQ(shown.size(), 10u);
    EXPECT_EQ(shown.front(), "m10");
    EXPECT_EQ(shown.back(), "m19");
}

TEST_F(QuickPickTest, ArrowsWalkTheListAndReturnToTheTypedText) {
    WordProvider words({"alpha", "alps", "altitude"});
    Make(&words);
    Type("al");
    ASSERT_EQ(Entries().size(), 3u);
    // The typed text is a stop of its own in the round: Up from the first entry returns to it, Up
    // again goes to the last entry, and Down from there comes back to it.
    const std::vector<std::pair<Qt::Key, std::string>> steps = {
        {Qt::Key_Down, "alpha"}, {Qt::Key_Down, "alps"},   {Qt::Key_Up, "alpha"},
        {Qt::Key_Up, "al"},      {Qt::Key_Up, "altitude"}, {Qt::Key_Down, "al"}};
    for (const auto& [key, text] : steps) {
        Key(key);
        EXPECT_EQ(edit.GetWindowText(), text);
        EXPECT_EQ(Entries().size(), 3u) << "text written by the control searches nothing";
    }
    int s = 0, e = 0;
    edit.GetSel(s, e);
    EXPECT_EQ(s, 2);
    EXPECT_EQ(e, 2);
}

TEST_F(QuickPickTest, FocusElsewhereHidesWithoutNotice) {
    WordProvider words({"alpha", "alps"});
    Make(&words);
    ui::CEdit other;
    ASSERT_TRUE(other.Create(ui::WS_CHILD | ui::WS_VISIBLE, ui::CRect(10, 50, 170, 74), host.get(), 77));
    Type("al");
    Key(Qt::Key_Down);
    ASSERT_TRUE(Shown());
    // wParam names the window that gets the focus, here another edit and not the pick list.
    edit.SendMessage(ui::WM_KILLFOCUS, static_cast<ui::WPARAM>(other.GetSafeHwnd()));
    ui::testing::PumpEvents();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(edit.GetWindowText(), "alpha");
    EXPECT_TRUE(host->Codes(kComboId).empty());
}

TEST_F(QuickPickTest, AClickedEntryIsTakenAndPosts100) {
    WordProvider words({"alpha", "alps"});
    Make(&words);
    Type("al");
    auto* widget = qobject_cast<QListWidget*>(List().GetWidget());
    const QPoint at = widget->visualItemRect(widget->item(1)).center();
    InputScript(widget->viewport()).Move(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_EQ(List().GetCurSel(), 1) << "hot tracking";
    InputScript(widget->viewport()).Click(ui::CPoint(at.x(), at.y())).Run();
    EXPECT_EQ(edit.GetWindowText(), "alps");
    // The text changes during the click, but the notice is posted, so it arrives only once events
    // are pumped.
    ui::testing::PumpEvents();
    EXPECT_EQ(host->Codes(kComboId), (std::vector<uint32_t>{EN_QUICKPICK}));
    EXPECT_EQ(host->commands[0].from, static_cast<ui::LPARAM>(edit.GetSafeHwnd()));
    EXPECT_FALSE(Shown());
}

TEST_F(QuickPickTest, OnlyAnOwnedProviderIsDeleted) {
    int deleted = 0;
    // Declared outside the block so that it outlives the control. It shares the counter, so a
    // wrong delete of it would show in the checks.
    WordProvider borrowed({"x"}, &deleted);
    {
        CQuickPickEdit scoped;
        scoped.SetIQuickPickStrProvider(new WordProvider({"a"}, &deleted), true);
        scoped.SetIQuickPickStrProvider(&borrowed, false);
        EXPECT_EQ(deleted, 1) << "the owned one, when replaced";
        scoped.SetIQuickPickStrProvider(new WordProvider({"b"}, &deleted), true);
        EXPECT_EQ(deleted, 1) << "the borrowed one stays";
    }
    EXPECT_EQ(deleted, 2) << "the owned one, with the control";
}

} // namespace
