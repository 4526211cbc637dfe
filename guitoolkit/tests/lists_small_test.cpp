/*
 * Drives three small list controls through real window and widget objects and compares their
 * geometry, messages and painted pixels with values measured at run time. The progress and radio
 * tests share one pattern: fixture members are set first, Make builds the list from a
 * semicolon-separated header string, and Prepare passes those members to the control. That order
 * matters, because changing a member after Make no longer configures the list. The multi-line box
 * is built by hand inside its own host window, with its test text sized from the font in use.
 */
#include "guitoolkit/bridge/gui_toolkit_init.h"
#include "guitoolkit/lists/multi_line_list_box.h"
#include "guitoolkit/lists/progress_list_ctrl.h"
#include "guitoolkit/lists/radio_button_list_ctrl.h"
#include "guitoolkit/tests/lists_test_support.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/testing/input_script.h"

#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using liststest::Sent;
using vexa::ui::CRect;

// ---- progress bars ----

class ListsProgressTest : public liststest::ListTest<CProgressListCtrl> {
protected:
    void Prepare(CProgressListCtrl& l) override { l.SetProgressCtrlColumn(column); }
    // Converts the bar's screen rectangle to the list's client coordinates, so it can be compared
    // directly with Cell. The id must belong to a live bar, since the lookup result is
    // dereferenced unchecked.
    CRect BarRect(uint32_t id) const {
        CRect rc = list->GetProgressCtrlByID(id)->GetWindowRect();
        list->ScreenToClient(rc);
        return rc;
    }
    CRect Cell(int row) const {
        CRect rc;
        list->GetSubItemRect(row, column, vexa::ui::LVIR_LABEL, rc);
        return rc;
    }
    // Zero-based, so 2 is the third column, "Progress" in "A;B;Progress".
    int column = 2;
};

TEST_F(ListsProgressTest, BarsGetIdsFromHundredAndFollowDeletions) {
    Make("A;B;Progress");
    for (int r = 0; r < 3; ++r)
        list->InsertItem(r, "row");
    const auto created = host->With(vexa::ui::WM_COMMAND);
    ASSERT_EQ(created.size(), 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        // The low word carries the bar's id and the high word the code 16, so the second bar gives
        // (16 << 16) | 101 = 1048677.
        EXPECT_EQ(created[i].wParam, (16u << 16) | (100u + i));
        EXPECT_EQ(created[i].lParam,
                  static_cast<vexa::ui::LPARAM>(list->GetProgressCtrlByItem(int(i))->GetSafeHwnd()));
        EXPECT_EQ(BarRect(100 + i), Cell(int(i)));
    }
    // Ids belong to bars, not rows: bar 100 goes with its row, while 101 and 102 keep their ids
    // and move up one cell.
    ASSERT_TRUE(list->DeleteItem(0));
    EXPECT_EQ(list->GetProgressCtrlByID(100), nullptr);
    EXPECT_EQ(list->GetProgressCtrlByItem(0)->GetDlgCtrlID(), 101u);
    EXPECT_EQ(BarRect(101), Cell(0));
    EXPECT_EQ(BarRect(102), Cell(1));
    // Row 2 gets the next unused id, 103, although 100 is free again.
    list->InsertItem(2, "new");
    EXPECT_EQ(list->GetProgressCtrlByItem(2)->GetDlgCtrlID(), 103u);
}

TEST_F(ListsProgressTest, WideningTheColumnBeforeShiftsEveryBar) {
    Make("A;B;Progress");
    for (int r = 0; r < 2; ++r)
        list->InsertItem(r, "row");
    const int width = BarRect(100).Width();
    // A wider column 1 moves the bars' left edge but must leave their width alone; only resizing
    // column 2 itself, below, changes that.
    list->SetColumnWidth(1, 160);
    const CRect header = list->GetHeaderItemRect(1);
    for (uint32_t id : {100u, 101u}) {
        EXPECT_EQ(BarRect(id).left, header.right);
        EXPECT_EQ(BarRect(id).Width(), width);
    }
    list->SetColumnWidth(2, 60);
    EXPECT_EQ(BarRect(100).Width(), 60);
}

TEST_F(ListsProgressTest, WithoutAColumnRowsGetNoBars) {
    // Must precede Make so that Prepare sees it. With -1, inserting a row creates no bar and sends
    // no command, and deleting the row still succeeds.
    column = -1;
    Make("A;B");
    list->InsertItem(0, "row");
    EXPECT_TRUE(list->DeleteItem(0));
    EXPECT_TRUE(host->With(vexa::ui::WM_COMMAND).empty());
    EXPECT_EQ(list->GetProgressCtrlByID(100), nullptr);
}

// ---- radio buttons ----

class ListsRadioTest : public liststest::ListTest<CRadioButtonListCtrl> {
protected:
    void SetUp() override {
        ListTest::SetUp();
        InitGuiToolkit();
    }
    void Prepare(CRadioButtonListCtrl& l) override { l.SetStyle(style); }
    void Rows(int n) {
        for (int r = 0; r < n; ++r)
            list->InsertItem(r, "row " + std::to_string(r));
    }
    CRadioButtonListCtrl::Style style = CRadioButtonListCtrl::STYLE_RADIO;
};

TEST_F(ListsRadioTest, OneRowStaysCheckedAndSelected) {
    Make("Choice");
    Rows(5);
    EXPECT_EQ(list->GetExtendedStyle(), vexa::ui::LVS_EX_CHECKBOXES);
    list->SetCheck(1);
    EXPECT_EQ(list->GetSelectedItem(), 1);
    // Checking row 3 clears row 1 and moves both selection and focus.
    list->SetCheck(3);
    EXPECT_FALSE(list->GetCheck(1));
    EXPECT_TRUE(list->GetCheck(3));
    EXPECT_EQ(list->GetSelectedItem(), 3);
    EXPECT_EQ(list->GetSelectedCount(), 1);
    EXPECT_EQ(list->GetItemState(3, vexa::ui::LVIS_SELECTED | vexa::ui::LVIS_FOCUSED),
              vexa::ui::LVIS_SELECTED | vexa::ui::LVIS_FOCUSED);
    // Unchecking leaves no row checked or selected, yet GetSelectedItem still reports 3, so it
    // can't be used to tell whether a row is checked.
    list->SetCheck(3, false);
    EXPECT_EQ(list->GetSelectedItem(), 3) << "still the selected row";
    EXPECT_EQ(list->GetSelectedCount(), 0);
    for (int r = 0; r < 5; ++r)
        EXPECT_FALSE(list->GetCheck(r));
}

TEST_F(ListsRadioTest, ThePaintedBoxesAreRadioImages) {
    Make("Choice");
    Rows(2);
    list->SetCheck(1);
    ASSERT_NE(list->GetImageList(vexa::ui::LVSIL_STATE), nullptr);
    EXPECT_EQ(list->GetImageList(vexa::ui::LVSIL_STATE)->GetImageCount(), 2);
    const QImage shot = list->Tree()->grab().toImage();
    CRect bounds;
    CRect label;
    list->GetSubItemRect(1, 0, vexa::ui::LVIR_BOUNDS, bounds);
    list->GetSubItemRect(1, 0, vexa::ui::LVIR_LABEL, label);
    // The dot of the checked radio image lies inside the box area left of the label.
    bool dark = false;
    // One pure black pixel is enough. Stopping at label.left keeps the black of the label text
    // from satisfying the check.
    for (int x = bounds.left; x < label.left; ++x)
        for (int y = bounds.top; y < bounds.bottom; ++y)
            dark = dark || shot.pixelColor(x, y) == QColor(0, 0, 0);
    EXPECT_TRUE(dark);
}

// In this style checks are independent, GetSelectedItem stays at -1 and no state image list is
// installed.
TEST_F(ListsRadioTest, CheckBoxStyleIsAPlainList) {
    style = CRadioButtonListCtrl::STYLE_CHECKBOX;
    Make("Choice");
    Rows(3);
    list->SetCheck(0);
    list->SetCheck(2);
    EXPECT_TRUE(list->GetCheck(0) && list->GetCheck(2));
    EXPECT_EQ(list->GetSelectedItem(), -1);
    EXPECT_EQ(list->GetImageList(vexa::ui::LVSIL_STATE), nullptr);
}

// ---- multi-line list box ----

using ListsMultiLineTest = vexa::ui::testing::UiTest;

TEST_F(ListsMultiLineTest, EntriesWrapToTheirLinesAndShowTheirColour) {
    vexa::ui::CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 260, 260), 0, vexa::ui::WS_VISIBLE));
    CMultiLineListBox box;
    ASSERT_TRUE(box.Create(vexa::ui::WS_VISIBLE | vexa::ui::LBS_OWNERDRAWVARIABLE | vexa::ui::LBS_HASSTRINGS,
                           CRect(0, 0, 200, 240), &host, 5));
    // Words that fit the width one at a time, never two on a line.
    vexa::ui::CDC* dc = box.GetDC();
    const int width = box.GetClientRect().Width();
    std::string word = "abcdefgh";
    // Grows the word until two of them exceed the width plus 10. With a width of 200 it stops at
    // 106 or more, since 2 * 105 = 210 still passes the condition. The assertion after the
    // measurements confirms that one word still fits alone.
    while (2 * dc->GetTextExtent(word).cx <= width + 10)
        word += "x";
    const int wordWidth = dc->GetTextExtent(word).cx;
    CRect one(0, 0, width, 0);
    // DT_CALCRECT only measures, and the returned height of one word serves as the line height.
    const int lineHeight = dc->DrawText(word, &one, vexa::ui::DT_CALCRECT | vexa::ui::DT_WORDBREAK);
    box.ReleaseDC(dc);
    ASSERT_LT(wordWidth, width);

    ASSERT_EQ(box.AddEntry("short", vexa::ui::RGB(0, 200, 0)), 0);
    ASSERT_EQ(box.AddEntry(word + " " + word + " " + word, vexa::ui::RGB(200, 0, 0)), 1);
    EXPECT_EQ(box.GetItemHeight(0), lineHeight);
    EXPECT_EQ(box.GetItemHeight(1), 3 * lineHeight);
    EXPECT_EQ(box.GetItemData(1), vexa::ui::RGB(200, 0, 0));

    // Selecting entry 0 lets a single screenshot show both cases: highlight for the selected
    // entry, its own colour for the other.
    box.SetCurSel(0);
    CRect first;
    CRect second;
    box.GetItemRect(0, &first);
    box.GetItemRect(1, &second);
    const QImage shot = box.GetWidget()->grab().toImage();
    const vexa::ui::COLORREF highlight = vexa::ui::GetSysColor(vexa::ui::COLOR_HIGHLIGHT);
    // Samples near the right edge, beyond the short text. The colour is rebuilt from its
    // components because a QRgb value also carries alpha.
    EXPECT_EQ(
        shot.pixel(first.right - 2, first.top + 1),
        qRgb(vexa::ui::GetRValue(highlight), vexa::ui::GetGValue(highlight), vexa::ui::GetBValue(highlight)))
        << "the selected entry is drawn in the highlight colour";
    EXPECT_EQ(shot.pixel(second.right - 2, second.bottom - 2), qRgb(200, 0, 0));
}

} // namespace
