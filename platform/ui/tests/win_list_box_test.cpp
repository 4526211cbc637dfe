/*
 * Drives an owner-drawn list box with entries of different heights through insertion, drawing and
 * deletion. Inserting an entry measures it once, at the index it takes at that moment, and the
 * height stays with it when later entries shift it. Grabbing the widget runs DrawItem, whose
 * recorded calls and painted pixels are then checked.
 */
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/list_box.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QImage>
#include <QListWidget>
#include <QPixmap>

#include <vector>

namespace vexa::ui {
namespace {

using WinListBoxTest = testing::UiTest;

// Entry i is 10 * (i + 1) pixels high and paints its rectangle in its item data's colour.
class Drawn : public CListBox {
public:
    struct Call {
        uint32_t item;
        uint32_t state;
        CRect rect;
    };
    std::vector<Call> calls;
    std::vector<uint32_t> widths;

protected:
    void MeasureItem(MEASUREITEMSTRUCT* m) override {
        EXPECT_EQ(m->CtlType, ODT_LISTBOX);
        widths.push_back(m->itemWidth);
        m->itemHeight = 10 * (m->itemID + 1);
    }
    void DrawItem(DRAWITEMSTRUCT* d) override {
        calls.push_back({d->itemID, d->itemState, d->rcItem});
        d->hDC->FillSolidRect(d->rcItem, static_cast<COLORREF>(d->itemData));
    }
};

TEST_F(WinListBoxTest, VariableEntriesTakeTheHeightTheyAreMeasuredAt) {
    CWnd host;
    ASSERT_TRUE(host.Create(nullptr, CRect(0, 0, 220, 220), 0, WS_VISIBLE));
    Drawn box;
    ASSERT_TRUE(
        box.Create(WS_VISIBLE | LBS_OWNERDRAWVARIABLE | LBS_HASSTRINGS, CRect(0, 0, 200, 200), &host, 9));
    EXPECT_EQ(box.AddString("a"), 0);
    EXPECT_EQ(box.AddString("b"), 1);
    EXPECT_EQ(box.InsertString(0, "c"), 0);
    EXPECT_EQ(box.GetText(0), "c");
    EXPECT_EQ(box.GetItemHeight(0), 10) << "measured as the first entry";
    EXPECT_EQ(box.GetItemHeight(1), 10);
    // This is "b", measured at index 1 as 20 and then pushed to index 2 by "c"; measuring it again
    // there would give 30.
    EXPECT_EQ(box.GetItemHeight(2), 20);
    ASSERT_EQ(box.widths.size(), 3u);
    EXPECT_EQ(static_cast<int>(box.widths[0]), box.GetClientRect().Width());
    // DrawItem takes its colour from the item data, so it has to be set before the grab.
    box.SetItemData(2, RGB(255, 0, 0));
    box.SetCurSel(2);
    EXPECT_EQ(box.GetCurSel(), 2);

    CRect r1;
    CRect r2;
    ASSERT_EQ(box.GetItemRect(1, &r1), 0);
    ASSERT_EQ(box.GetItemRect(2, &r2), 0);
    EXPECT_EQ(r2.top, r1.bottom);
    EXPECT_EQ(r2.Height(), 20);
    // Index 3 is one past the last of three entries.
    EXPECT_EQ(box.GetItemRect(3, &r1), LB_ERR);

    const QImage shot = box.GetWidget()->grab().toImage();
    ASSERT_FALSE(box.calls.empty());
    bool sawSelected = false;
    for (const auto& c : box.calls)
        if (c.item == 2) {
            // Assigned, not accumulated, so the last drawing of the entry counts.
            sawSelected = (c.state & ODS_SELECTED) != 0;
            EXPECT_EQ(c.rect.Height(), 20);
        }
    EXPECT_TRUE(sawSelected);
    // Half way down the 20 pixel entry; being selected must not cover its colour.
    EXPECT_EQ(shot.pixel(r2.left + 5, r2.top + 10), qRgb(255, 0, 0));

    // The result is the number of entries left, here 3 - 1.
    EXPECT_EQ(box.DeleteString(0), 2);
    EXPECT_EQ(box.DeleteString(5), LB_ERR);
    box.ResetContent();
    EXPECT_EQ(box.GetCount(), 0);
}

} // namespace
} // namespace vexa::ui
