/*
 * Checks a tree whose state images act as check marks: how a change spreads to children and
 * parents, how walks find the checked items, and how clicks and Space ask the owner before they
 * toggle. States and Read write and read state numbers for a comma-separated list of names, so a
 * whole tree fits in one vector. In these vectors 1 is unchecked, 2 checked, 3 partly checked, 4
 * greyed and 0 an item without a state image. User input sends TVN_CHECKCHANGING first, and
 * TVN_CHECKCHANGED follows only if the change is not vetoed.
 */
#include "guitoolkit/tests/trees_test_support.h"
#include "guitoolkit/trees/multistate_tree.h"
#include "platform/ui/gdi/image_list.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/wnd/messages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using treestest::Fill;
using namespace vexa::ui;

class TreesMultistateTest : public vexa::ui::testing::UiTest {
protected:
    void SetUp() override {
        vexa::ui::testing::UiTest::SetUp();
        host = std::make_unique<treestest::NoticeHost>();
        ASSERT_TRUE(host->Create(nullptr, CRect(0, 0, 300, 400), 0, WS_POPUP | WS_VISIBLE));
        ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 400), host.get(), 77));
        images.Create(16, 16, ILC_MASK, 5, 1);
        // White is the mask colour, the same as the strip's first tile. State 0 means no image in
        // a tree control, so items show tiles 1 to 4.
        images.Add(treestest::StateStrip(), 0xFFFFFF);
        tree.SetStateImageList(&images);
    }
    void TearDown() override {
        // The window goes first, while the image list it was given and its parent still exist.
        tree.DestroyWindow();
        host.reset();
        vexa::ui::testing::UiTest::TearDown();
    }
    // Sets the states, in the order of the names.
    void States(const std::map<std::string, HTREEITEM>& items, const std::string& names,
                const std::vector<uint32_t>& states) {
        size_t i = 0, start = 0;
        // Stops at whichever runs out first, the names or the states, so a short vector leaves the
        // remaining items as they were.
        while (start <= names.size() && i < states.size()) {
            size_t end = names.find(',', start);
            if (end == std::string::npos)
                end = names.size();
            // The state number sits in bits 12 to 15, so 3 becomes 0x3000. The mask keeps the
            // other bits, such as the expanded flag, from being touched. An unknown name makes
            // at() throw.
            tree.SetItemState(items.at(names.substr(start, end - start)), states[i++] << 12,
                              TVIS_STATEIMAGEMASK);
            start = end + 1;
        }
    }
    std::vector<uint32_t> Read(const std::map<std::string, HTREEITEM>& items, const std::string& names) {
        std::vector<uint32_t> out;
        size_t start = 0;
        // After the last name, start ends up one past the size, which ends the loop. For
        // "Root,B,B1", which has 9 characters, start takes the values 0, 5, 7 and then 10.
        while (start <= names.size()) {
            size_t end = names.find(',', start);
            if (end == std::string::npos)
                end = names.size();
            out.push_back(tree.StateIndex(items.at(names.substr(start, end - start))));
            start = end + 1;
        }
        return out;
    }

    std::unique_ptr<treestest::NoticeHost> host;
    CMultistateTree tree;
    CImageList images;
};

const std::vector<std::string> kOutline = {"Root", "  A", "    A1", "    A2", "  B", "    B1", "  C"};
// Has to list the items of kOutline in the same order, because position i in a state vector
// belongs to the i-th name here.
const std::string kNames = "Root,A,A1,A2,B,B1,C";

TEST_F(TreesMultistateTest, PropagationTable) {
    // The two vectors give the states in the order of kNames, and what is printed when the case
    // fails.
    struct Case {
        const char* what;
        std::vector<uint32_t> before;
        const char* item;
        CMultistateTree::CheckType type;
        std::vector<uint32_t> after;
    };
    // Toggle sets the item and its descendants, whereas Check and Uncheck set the item alone. All
    // three then work out the ancestors from their children: all checked gives 2, none gives 1, a
    // mixture gives 3. Unchecking A1 while A2 stays 2 therefore turns A and Root into 3. Toggling
    // a partly checked item checks it, but Uncheck leaves it as it is. Children with state 0
    // neither count nor change. Refresh only pushes down, so Root stays 1 although A is 2.
    const std::vector<Case> cases = {
        {"toggle pushes down and up", {1, 1, 1, 1, 1, 1, 1}, "A", CMultistateTree::Toggle, {3, 2, 2, 2, 1, 1, 1}},
        {"toggle a partly checked item", {3, 3, 2, 1, 1, 1, 1}, "A", CMultistateTree::Toggle, {3, 2, 2, 2, 1, 1, 1}},
        {"toggle off", {3, 2, 2, 2, 1, 1, 1}, "A", CMultistateTree::Toggle, {1, 1, 1, 1, 1, 1, 1}},
        {"check leaves children", {1, 1, 1, 1, 1, 1, 1}, "A", CMultistateTree::Check, {3, 2, 1, 1, 1, 1, 1}},
        {"check a checked item changes nothing", {1, 2, 1, 1, 1, 1, 1}, "A", CMultistateTree::Check,
         {1, 2, 1, 1, 1, 1, 1}},
        {"last checked child unchecked", {3, 3, 2, 1, 1, 1, 1}, "A1", CMultistateTree::Uncheck,
         {1, 1, 1, 1, 1, 1, 1}},
        {"one of two checked children", {3, 2, 2, 2, 1, 1, 1}, "A1", CMultistateTree::Uncheck,
         {3, 3, 1, 2, 1, 1, 1}},
        {"uncheck leaves a partly checked item", {3, 3, 2, 1, 1, 1, 1}, "A", CMultistateTree::Uncheck,
         {3, 3, 2, 1, 1, 1, 1}},
        {"all children checked checks the parent", {3, 3, 2, 1, 2, 2, 2}, "A2", CMultistateTree::Check,
         {2, 2, 2, 2, 2, 2, 2}},
        {"greyed item ignores toggle", {1, 4, 1, 1, 1, 1, 1}, "A", CMultistateTree::Toggle, {1, 4, 1, 1, 1, 1, 1}},
        {"greyed ancestor overwritten", {4, 1, 1, 1, 1, 1, 1}, "B1", CMultistateTree::Check, {3, 1, 1, 1, 2, 2, 1}},
        {"imageless children do not count", {3, 3, 2, 0, 1, 1, 1}, "A1", CMultistateTree::Uncheck,
         {1, 1, 1, 0, 1, 1, 1}},
        {"refresh pushes the state down", {1, 2, 1, 1, 1, 1, 1}, "A", CMultistateTree::Refresh,
         {1, 2, 2, 2, 1, 1, 1}},
        {"toggle skips imageless descendants", {1, 1, 0, 1, 1, 1, 1}, "A", CMultistateTree::Toggle,
         {3, 2, 0, 2, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        // Each case starts from a new tree, and the map is rebuilt with it because the old handles
        // are gone.
        tree.DeleteAllItems();
        const auto items = Fill(tree, kOutline);
        States(items, kNames, c.before);
        // The result is true even where no state changes, as with a greyed item; only the null
        // item below gives false.
        EXPECT_TRUE(tree.SetCheck(items.at(c.item), c.type)) << c.what;
        EXPECT_EQ(Read(items, kNames), c.after) << c.what;
    }
    EXPECT_FALSE(tree.SetCheck(nullptr, CMultistateTree::Toggle));
}

TEST_F(TreesMultistateTest, CheckedWalksSkipUncheckedBranches) {
    const auto items = Fill(tree, kOutline);
    States(items, kNames, {3, 3, 2, 1, 1, 1, 2});
    // Root and A are only partly checked, so the walk goes through them without returning them.
    EXPECT_EQ(tree.GetFirstCheckedItem(), items.at("A1"));
    // A2 and the whole B branch are unchecked, which leaves C as the next hit.
    EXPECT_EQ(tree.GetNextCheckedItem(items.at("A1")), items.at("C"));
    EXPECT_EQ(tree.GetNextCheckedItem(items.at("C")), nullptr);
    EXPECT_EQ(tree.GetPrevCheckedItem(items.at("C")), items.at("A1"));
    EXPECT_EQ(tree.GetPrevCheckedItem(items.at("A1")), nullptr);
    // A null item means the whole tree, and an item means its own branch.
    EXPECT_EQ(tree.GetLastItem(nullptr), items.at("C"));
    EXPECT_EQ(tree.GetLastItem(items.at("A")), items.at("A2"));
    // Going back from B enters A's branch and takes its last item, not A itself.
    EXPECT_EQ(tree.GetPrevItem(items.at("B")), items.at("A2"));
    EXPECT_EQ(tree.GetNextItem(items.at("A2")), items.at("B"));
    EXPECT_EQ(tree.GetNextItem(items.at("C")), nullptr);
    EXPECT_TRUE(tree.IsItemChecked(items.at("C")));
}

TEST_F(TreesMultistateTest, StateIconClickAsksOwnerAndToggles) {
    tree.SetOwner(host.get());
    const auto items = Fill(tree, kOutline);
    // The items are given a nonzero state so that there is an icon to measure and click.
    States(items, kNames, {1, 1, 1, 1, 1, 1, 1});
    const CRect box = tree.GetStateIconRect(items.at("B"));
    ASSERT_FALSE(box.IsRectEmpty());
    uint32_t flags = 0;
    EXPECT_EQ(tree.HitTestEx(box.CenterPoint(), &flags), items.at("B"));
    // Compared for equality, so a hit on the icon must not report other parts of the item as well.
    EXPECT_EQ(flags, TVHT_ONITEMSTATEICON);

    vexa::ui::testing::InputScript(tree).Click(box.CenterPoint()).Run();
    // B goes from 1 to 2 and takes B1 with it, and Root becomes 3 because A and C are still
    // unchecked.
    EXPECT_EQ(Read(items, "Root,B,B1"), (std::vector<uint32_t>{3, 2, 2}));
    EXPECT_EQ(tree.GetSelectedItem(), items.at("B"));
    const auto changing = host->With(CMultistateTree::TVN_CHECKCHANGING);
    const auto changed = host->With(CMultistateTree::TVN_CHECKCHANGED);
    ASSERT_EQ(changing.size(), 1u);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].tree.itemNew.hItem, items.at("B"));
    // The control id travels only in the notice header; wParam is 0 for this notice.
    EXPECT_EQ(changed[0].wParam, 0u);
    EXPECT_EQ(changed[0].tree.hdr.idFrom, 77u);

    // A veto leaves every state alone and nothing follows; Space on the caret asks the same way.
    host->notices.clear();
    // The host returns this answer as the result of the message, and a nonzero result refuses the
    // change.
    host->answers[CMultistateTree::TVN_CHECKCHANGING] = [](const treestest::Notice&) { return 1; };
    vexa::ui::testing::InputScript(tree).Key(Qt::Key_Space).Run();
    EXPECT_EQ(Read(items, "Root,B,B1"), (std::vector<uint32_t>{3, 2, 2}));
    EXPECT_EQ(host->With(CMultistateTree::TVN_CHECKCHANGING).size(), 1u);
    EXPECT_TRUE(host->With(CMultistateTree::TVN_CHECKCHANGED).empty());

    host->answers.clear();
    vexa::ui::testing::InputScript(tree).Key(Qt::Key_Space).Run();
    EXPECT_EQ(Read(items, "Root,B,B1"), (std::vector<uint32_t>{1, 1, 1}));
    // The list was last cleared before the veto, so this one notice belongs to the second Space.
    EXPECT_EQ(host->With(CMultistateTree::TVN_CHECKCHANGED).size(), 1u);
}

TEST_F(TreesMultistateTest, LabelClickOnlySelects) {
    tree.SetOwner(host.get());
    const auto items = Fill(tree, kOutline);
    States(items, kNames, {1, 1, 1, 1, 1, 1, 1});
    CRect label;
    ASSERT_TRUE(tree.GetItemRect(items.at("A1"), &label, true));
    uint32_t flags = 0;
    EXPECT_EQ(tree.HitTestEx(label.CenterPoint(), &flags), items.at("A1"));
    EXPECT_EQ(flags, TVHT_ONITEMLABEL);
    vexa::ui::testing::InputScript(tree).Click(label.CenterPoint()).Run();
    EXPECT_EQ(tree.GetSelectedItem(), items.at("A1"));
    // The click moves the caret, but the state stays 1 and the owner is not asked.
    EXPECT_EQ(tree.StateIndex(items.at("A1")), 1u);
    EXPECT_TRUE(host->With(CMultistateTree::TVN_CHECKCHANGING).empty());
    EXPECT_EQ(host->With(TVN_SELCHANGED).size(), 1u);
}

} // namespace
