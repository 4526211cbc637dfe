// The combo box's entries with their data, owner-drawn heights, notifications and the edit field of the
// drop-down kind.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/input_script.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/combo_box.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"
#include "platform/ui/wnd/owner_draw.h"

#include <memory>
#include <string>
#include <vector>

namespace vexa::ui {
namespace {

using testing::InputScript;

class Parent : public CWnd {
public:
    // Focus notices come with whatever takes the focus in the offscreen session; tests look past them.
    Parent() {
        OnMessage(WM_COMMAND, [this](Message& m) {
            // WM_COMMAND carries the control's id in the low word of wParam and the notification
            // code in the high word.
            if (LOWORD(m.wParam) == kId && HIWORD(m.wParam) != CBN_SETFOCUS &&
                HIWORD(m.wParam) != CBN_KILLFOCUS)
                codes.push_back(HIWORD(m.wParam));
            return LRESULT(0);
        });
    }
    // The window is released while the members and this class's own handler still exist; once the
    // destructor body ends, codes is gone.
    ~Parent() override { ReleaseWindow(); }
    static constexpr uint32_t kId = 31;
    std::vector<uint32_t> codes;
};

// Measures entries by their data and keeps the notifications it hears; it keeps CBN_DROPDOWN to itself.
class Drawn : public CComboBox {
public:
    // Released here so that messages sent during destruction can still reach the overrides and
    // lists of this class.
    ~Drawn() override { ReleaseWindow(); }
    void MeasureItem(MEASUREITEMSTRUCT* mis) override {
        // itemID is unsigned, and the cast turns the value used for the combo's own field back
        // into -1.
        measured.push_back(static_cast<int>(mis->itemID));
        mis->itemHeight = 20;
    }
    // Keeps a copy, so the details can be checked after the draw call has returned.
    void DrawItem(DRAWITEMSTRUCT* dis) override { drawn.push_back(*dis); }
    std::vector<int> measured;
    std::vector<DRAWITEMSTRUCT> drawn;
    std::vector<uint32_t> heard;

protected:
    bool OnNotifyReflect(uint32_t code) override {
        if (code != CBN_SETFOCUS && code != CBN_KILLFOCUS)
            heard.push_back(code);
        // Returning true marks the notification as handled, so it does not go on to the parent;
        // other codes pass through.
        return code == CBN_DROPDOWN;
    }
};

class WinComboBoxTest : public testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ASSERT_TRUE(parent.Create(nullptr, CRect(0, 0, 300, 200), 0, WS_VISIBLE));
    }
    Parent parent;
};

// Follows the list through its changes: b, then a b, then a b d with -1 appending, then a b c d.
// Index 9 is past the end and refused. The value 0xD0 is tied to "d" at index 3 and must move with
// it to index 2 when "b" is deleted.
TEST_F(WinComboBoxTest, EntriesKeepTheirDataThroughInsertAndDelete) {
    CComboBox combo;
    EXPECT_EQ(combo.AddString("x"), CB_ERR) << "no window";
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, Parent::kId));
    EXPECT_EQ(combo.AddString("b"), 0);
    EXPECT_EQ(combo.InsertString(0, "a"), 0);
    EXPECT_EQ(combo.InsertString(-1, "d"), 2);
    EXPECT_EQ(combo.InsertString(2, "c"), 2);
    EXPECT_EQ(combo.InsertString(9, "z"), CB_ERR);
    EXPECT_EQ(combo.SetItemData(3, 0xD0), 0);
    EXPECT_EQ(combo.SetItemData(4, 1), CB_ERR);
    // The error comes back through the unsigned data type, so a caller sees it as the largest
    // value and not as a negative number.
    EXPECT_EQ(combo.GetItemData(4), static_cast<uintptr_t>(CB_ERR));
    EXPECT_EQ(combo.GetItemData(0), 0u);
    // DeleteString returns the number of entries left, here 3, and not the index removed.
    EXPECT_EQ(combo.DeleteString(1), 3);
    EXPECT_EQ(combo.DeleteString(3), CB_ERR);
    EXPECT_EQ(combo.GetLBText(2), "d");
    EXPECT_EQ(combo.GetItemData(2), 0xD0u);
    // The prefix search goes on from the top.
    EXPECT_EQ(combo.SelectString(1, "A"), 0);
    EXPECT_EQ(combo.SelectString(0, "q"), CB_ERR);
    // The failed search for "q" leaves the earlier selection alone.
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.ResetContent();
    EXPECT_EQ(combo.GetCount(), 0);
    EXPECT_TRUE(parent.codes.empty()) << "member functions notify nothing";
}

TEST_F(WinComboBoxTest, VariableOwnerDrawnEntriesAreMeasuredEachAndDrawnThroughTheControl) {
    Drawn combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | WS_VISIBLE, CRect(0, 0, 120, 24),
                             &parent, Parent::kId));
    combo.AddString("a");
    combo.AddString("b");
    // The field is measured once at creation as item -1, then each entry as it is added.
    EXPECT_EQ(combo.measured, (std::vector<int>{-1, 0, 1}));
    EXPECT_EQ(combo.GetItemHeight(-1), 20);
    EXPECT_EQ(combo.SetItemHeight(1, 33), 0);
    // With variable heights, setting entry 1 to 33 must leave entry 0 at its measured 20.
    EXPECT_EQ(combo.GetItemHeight(0), 20);
    EXPECT_EQ(combo.GetItemHeight(1), 33);
    EXPECT_EQ(combo.SetItemHeight(5, 10), CB_ERR);
    combo.SetItemData(1, 77);
    // A recording device context lets DrawEntry be called directly, without painting a window.
    auto dc = CDC::CreateRecording();
    combo.DrawEntry(dc.get(), 1, CRect(0, 0, 100, 33), ODS_SELECTED, ODA_DRAWENTIRE);
    combo.DrawEntry(dc.get(), -1, CRect(0, 0, 100, 20), 0, ODA_DRAWENTIRE);
    ASSERT_EQ(combo.drawn.size(), 2u);
    EXPECT_EQ(combo.drawn[0].CtlType, ODT_COMBOBOX);
    EXPECT_EQ(combo.drawn[0].CtlID, Parent::kId);
    EXPECT_EQ(combo.drawn[0].itemID, 1u);
    EXPECT_EQ(combo.drawn[0].itemData, 77u);
    EXPECT_EQ(combo.drawn[0].itemState, ODS_SELECTED);
    EXPECT_EQ(combo.drawn[0].hwndItem, &combo);
    EXPECT_EQ(combo.drawn[1].itemID, static_cast<uint32_t>(-1));
    // No state was passed in; the control itself adds ODS_COMBOBOXEDIT for item -1, so DrawItem
    // can tell the field from a list entry.
    EXPECT_EQ(combo.drawn[1].itemState, ODS_COMBOBOXEDIT);
    combo.EnableWindow(false);
    combo.DrawEntry(dc.get(), 0, CRect(0, 0, 100, 20), 0, ODA_DRAWENTIRE);
    // The disabled state likewise comes from the window and not from the caller.
    EXPECT_EQ(combo.drawn.back().itemState, ODS_DISABLED);
    // A painted combo draws its field and entries through DrawItem.
    combo.EnableWindow(true);
    // Selecting an entry first gives the field something to show, so the first item drawn is entry
    // 0 with the field flag set.
    combo.SetCurSel(0);
    combo.drawn.clear();
    testing::RenderWindow(combo);
    ASSERT_FALSE(combo.drawn.empty());
    EXPECT_EQ(combo.drawn[0].itemID, 0u);
    EXPECT_TRUE(combo.drawn[0].itemState & ODS_COMBOBOXEDIT);
}

TEST_F(WinComboBoxTest, UserActionsNotifyTheControlThenItsParent) {
    Drawn combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWNLIST | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, Parent::kId));
    for (const char* t : {"a", "b", "c"})
        combo.AddString(t);
    combo.SetCurSel(0);
    // Starting at entry 0, two presses reach entry 2, and the third has nowhere to go, so it must
    // not notify.
    InputScript(combo).Key(Qt::Key_Down).Key(Qt::Key_Down).Key(Qt::Key_Down).Run();
    EXPECT_EQ(combo.GetCurSel(), 2);
    EXPECT_EQ(combo.heard, (std::vector<uint32_t>{CBN_SELCHANGE, CBN_SELCHANGE})) << "none at the end";
    EXPECT_EQ(parent.codes, (std::vector<uint32_t>{CBN_SELCHANGE, CBN_SELCHANGE}));
    combo.ShowDropDown(true);
    // Queued events are run while the list is open, before it is closed again.
    testing::PumpEvents();
    combo.ShowDropDown(false);
    EXPECT_EQ(combo.heard.back(), CBN_CLOSEUP);
    EXPECT_EQ(parent.codes.back(), CBN_CLOSEUP) << "CBN_DROPDOWN was kept by the control";
    // Two selection changes and the close-up make three; the control heard CBN_DROPDOWN as well
    // but kept it.
    EXPECT_EQ(parent.codes.size(), 3u);
}

TEST_F(WinComboBoxTest, TheDropDownKindTypesIntoItsEditField) {
    Drawn combo;
    ASSERT_TRUE(combo.Create(CBS_DROPDOWN | WS_VISIBLE, CRect(0, 0, 120, 24), &parent, Parent::kId));
    CEdit* edit = combo.GetEditField();
    // Asserted and not just expected, because the lines below dereference the pointer.
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetDlgCtrlID(), kComboEditId);
    EXPECT_EQ(edit->GetParent(), &combo);
    combo.AddString("router");
    InputScript(*edit).Type("ab").Run();
    EXPECT_EQ(combo.GetWindowText(), "ab");
    // Every typed character is reported separately, so two keys give two notifications.
    EXPECT_EQ(parent.codes, (std::vector<uint32_t>{CBN_EDITCHANGE, CBN_EDITCHANGE}));
    // Text the program writes is no edit by the user.
    combo.SetWindowText("xyz");
    // Choosing an entry copies its text into the edit field, replacing "xyz".
    combo.SetCurSel(0);
    EXPECT_EQ(combo.GetWindowText(), "router");
    EXPECT_EQ(parent.codes.size(), 2u);
    // An end of -1 means the end of the text, so in "router" the selection reads back as 1 to 6.
    EXPECT_TRUE(combo.SetEditSel(1, -1));
    int s = 0, e = 0;
    EXPECT_TRUE(combo.GetEditSel(s, e));
    EXPECT_EQ(s, 1);
    EXPECT_EQ(e, 6);
    // The list-only kind has no edit field, so the pointer is null and asking for the selection
    // fails.
    CComboBox list;
    ASSERT_TRUE(list.Create(CBS_DROPDOWNLIST, CRect(0, 30, 120, 54), &parent, 32));
    EXPECT_EQ(list.GetEditField(), nullptr);
    EXPECT_FALSE(list.GetEditSel(s, e));
}

} // namespace
} // namespace vexa::ui
