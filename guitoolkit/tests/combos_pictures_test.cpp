// The bitmap and line-style combos: refused string operations, entry heights and what an entry draws.
#include "combos_test_support.h"

#include "guitoolkit/combos/bitmap_combo_box.h"
#include "guitoolkit/combos/line_style_combo_box.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/owner_draw.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ui = vexa::ui;
using combostest::ComboTest;
using combostest::kComboId;

namespace {

// Variable owner drawing allows a height for each entry, and the strings flag makes the control
// keep the text of entries it does not draw itself, so GetLBText works.
constexpr uint32_t kPictureStyle = ui::CBS_DROPDOWNLIST | ui::CBS_OWNERDRAWVARIABLE | ui::CBS_HASSTRINGS;

ui::CBitmap Solid(int w, int h, QRgb colour) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return ui::CBitmap(std::move(image));
}

// Draws entry index into a white image of the item's size.
QImage DrawEntry(ui::CComboBox& combo, int index, int w, int h, uint32_t state = 0) {
    QImage image(w, h, QImage::Format_RGB32);
    // Starting from white makes pixels that the entry leaves untouched recognisable, which the
    // test of the disabled combo relies on.
    image.fill(Qt::white);
    {
        // The inner block ends the device context before the image is returned, so nothing is
        // still drawing on it when the caller reads pixels.
        ui::CDC dc(&image);
        combo.DrawEntry(&dc, index, ui::CRect(0, 0, w, h), state, ui::ODA_DRAWENTIRE);
    }
    return image;
}

// The runs of black pixels along row y, as [start, end) pairs.
std::vector<std::pair<int, int>> BlackRuns(const QImage& image, int y) {
    std::vector<std::pair<int, int>> runs;
    int start = -1;
    // The loop goes one column past the image. That column counts as not black, which closes a run
    // touching the right edge: in an image 60 wide, a run from 52 to the edge is stored as {52,
    // 60}.
    for (int x = 0; x <= image.width(); ++x) {
        // The range check comes first, so pixel() is not called for the extra column. Grey values
        // below 40 count as black.
        const bool black = x < image.width() && qGray(image.pixel(x, y)) < 40;
        if (black && start < 0)
            start = x;
        if (!black && start >= 0) {
            runs.emplace_back(start, x);
            start = -1;
        }
    }
    return runs;
}

// Each test creates its combos as locals, so they are destroyed before TearDown pumps the
// remaining events and before the host goes.
class PictureCombosTest : public ComboTest {};

TEST_F(PictureCombosTest, PlainStringOperationsAreRefused) {
    CBitmapPickerCombo bitmaps;
    CDrawComboBox lines;
    ASSERT_TRUE(bitmaps.Create(kPictureStyle, ui::CRect(0, 0, 150, 200), host.get(), kComboId));
    ASSERT_TRUE(lines.Create(kPictureStyle, ui::CRect(0, 30, 150, 230), host.get(), kComboId + 1));
    const ui::CBitmap bmp = Solid(16, 16, qRgb(255, 0, 0));
    ASSERT_EQ(bitmaps.AddBitmap(&bmp, "one"), 0);
    ASSERT_EQ(lines.AddItem(1, CDrawComboBox::DS_DOT), 0);
    // The calls go through the base class, so the refusal must also hold for code that knows the
    // control only as a CComboBox.
    for (ui::CComboBox* combo :
         {static_cast<ui::CComboBox*>(&bitmaps), static_cast<ui::CComboBox*>(&lines)}) {
        EXPECT_EQ(combo->AddString("text"), -1);
        EXPECT_EQ(combo->InsertString(0, "text"), -1);
        EXPECT_EQ(combo->DeleteString(0), -1);
        // The entry made by AddBitmap or AddItem is still the only one: neither the additions nor
        // the deletion got through.
        EXPECT_EQ(combo->GetCount(), 1);
    }
}

TEST_F(PictureCombosTest, ATallerBitmapRaisesEveryEntry) {
    CBitmapPickerCombo combo;
    ASSERT_TRUE(combo.Create(kPictureStyle, ui::CRect(0, 0, 150, 200), host.get(), kComboId));
    const ui::CBitmap small1 = Solid(16, 16, qRgb(255, 0, 0));
    const ui::CBitmap small2 = Solid(16, 16, qRgb(0, 255, 0));
    const ui::CBitmap big = Solid(32, 32, qRgb(0, 0, 255));
    EXPECT_EQ(combo.AddBitmap(&small1, "a"), 0);
    EXPECT_EQ(combo.AddBitmap(&small2, nullptr), 1);
    // The bitmap's 16 rows plus 6. Index -1 asks for the height of the selection field, which is
    // kept equal to that of the entries.
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(combo.GetItemHeight(-1), 22);
    EXPECT_EQ(combo.AddBitmap(&big, "c"), 2);
    // Adding the 32-pixel bitmap raises the field and the two earlier entries too, to 32 + 6 = 38,
    // and not just the new entry.
    for (int i = -1; i < 3; ++i)
        EXPECT_EQ(combo.GetItemHeight(i), 38) << i;
    EXPECT_EQ(combo.GetLBText(1), "");
    // The item data is the address of the caller's own bitmap object.
    EXPECT_EQ(combo.GetItemData(2), reinterpret_cast<uintptr_t>(&big));
    EXPECT_EQ(combo.InsertBitmap(9, &big, "late"), ui::CB_ERR) << "an index beyond the end";
    EXPECT_EQ(combo.GetCount(), 3);
    ui::MEASUREITEMSTRUCT mis;
    combo.MeasureItem(&mis);
    // MeasureItem adds 2 to the largest bitmap size, 32 + 2 = 34, whereas the heights set on the
    // entries add 6. The two results are not interchangeable.
    EXPECT_EQ(mis.itemWidth, 34u);
    EXPECT_EQ(mis.itemHeight, 34u);
}

TEST_F(PictureCombosTest, BitmapsCentreWithoutALabelAndLineUpWithOne) {
    CBitmapPickerCombo combo;
    ASSERT_TRUE(combo.Create(kPictureStyle, ui::CRect(0, 0, 150, 200), host.get(), kComboId));
    const ui::CBitmap red = Solid(16, 16, qRgb(255, 0, 0));
    const ui::CBitmap blue = Solid(32, 32, qRgb(0, 0, 255));
    combo.AddBitmap(&red, nullptr);
    combo.AddBitmap(&red, "Label");
    // This entry is not drawn here. It raises the largest bitmap size to 32 x 32, which decides
    // where the other labelled entry puts its picture and its text.
    combo.AddBitmap(&blue, "Wide");
    // No label: centred in a 100 x 40 item.
    QImage centred = DrawEntry(combo, 0, 100, 40);
    // (100 - 16) / 2 = 42 across and (40 - 16) / 2 = 12 down, so the last red pixel is at 57, 27.
    // The next two checks look one column outside on either side.
    EXPECT_EQ(centred.pixel(42, 12), qRgb(255, 0, 0));
    EXPECT_EQ(centred.pixel(57, 27), qRgb(255, 0, 0));
    EXPECT_NE(centred.pixel(41, 12), qRgb(255, 0, 0));
    EXPECT_NE(centred.pixel(58, 27), qRgb(255, 0, 0));
    // With a label: at x 2, top at the centre less half the largest height (20 - 16).
    QImage left = DrawEntry(combo, 1, 100, 40);
    EXPECT_EQ(left.pixel(2, 4), qRgb(255, 0, 0));
    EXPECT_NE(left.pixel(1, 4), qRgb(255, 0, 0));
    EXPECT_NE(left.pixel(2, 3), qRgb(255, 0, 0));
    // The labels start past the widest bitmap, whatever the entry's own bitmap: nothing dark between the
    // small bitmap's edge and x = 2 + 32.
    for (int x = 18; x < 36; ++x)
        for (int y = 0; y < 40; ++y)
            ASSERT_GT(qGray(left.pixel(x, y)), 200) << x << "," << y;
    // Glyph shapes depend on the font, so one dark pixel anywhere from x 36 on is enough to prove
    // that the text was drawn.
    bool text = false;
    for (int x = 36; x < 100 && !text; ++x)
        for (int y = 0; y < 40 && !text; ++y)
            text = qGray(left.pixel(x, y)) < 128;
    EXPECT_TRUE(text) << "the label is drawn";
}

TEST_F(PictureCombosTest, LineEntriesPackWidthAndStyleAndTakeTheWindowHeight) {
    CDrawComboBox combo;
    ASSERT_TRUE(combo.Create(kPictureStyle, ui::CRect(0, 0, 150, 24), host.get(), kComboId));
    EXPECT_EQ(combo.AddItem(3, CDrawComboBox::DS_DASH), 0);
    // Inserting at 0 pushes the dashed entry to index 1, where its packed value is read next.
    EXPECT_EQ(combo.InsertItem(0, 1, CDrawComboBox::DS_DOT), 0);
    // The qualified call reads the raw value: width 3 in the high word and the style, 1 for
    // DS_DASH, in the low word. The combo's own GetItemData splits it into the two fields.
    EXPECT_EQ(combo.CComboBox::GetItemData(1), (3u << 16) | 1u);
    const CDrawComboBox::ItemData first = combo.GetItemData(0);
    EXPECT_EQ(first.width, 1);
    EXPECT_EQ(first.style, CDrawComboBox::DS_DOT);
    // The window was created 24 high and its entries get 22, whatever the line width.
    EXPECT_EQ(combo.GetItemHeight(0), 22);
    EXPECT_EQ(combo.GetItemHeight(1), 22);
    EXPECT_EQ(combo.InsertItem(7, 1, CDrawComboBox::DS_SOLID), ui::CB_ERR);
}

TEST_F(PictureCombosTest, DashStylesFollowTheirPatternsAndStopAtTheBand) {
    CDrawComboBox combo;
    ASSERT_TRUE(combo.Create(kPictureStyle, ui::CRect(0, 0, 150, 24), host.get(), kComboId));
    struct Case {
        CDrawComboBox::DrawStyle style;
        std::vector<std::pair<int, int>> runs; // in an item 60 wide: band x 2 to 58
    };
    // Every pattern starts at x 2 and is cut at 58. Dots are 3 on and 3 off, so the tenth starts
    // at 56 and keeps 2 pixels. Dash-dot is 10 on, 5 off, 5 on, 5 off, a period of 25: its third
    // dash starts at 52 and would reach 62. Dash-dot-dot begins with 20 on and repeats after 45. A
    // value outside the named styles draws solid.
    const Case cases[] = {
        {CDrawComboBox::DS_SOLID, {{2, 58}}},
        {CDrawComboBox::DS_DOT,
         {{2, 5}, {8, 11}, {14, 17}, {20, 23}, {26, 29}, {32, 35}, {38, 41}, {44, 47}, {50, 53}, {56, 58}}},
        {CDrawComboBox::DS_DASH, {{2, 12}, {17, 27}, {32, 42}, {47, 57}}},
        {CDrawComboBox::DS_DASHDOT, {{2, 12}, {17, 22}, {27, 37}, {42, 47}, {52, 58}}},
        {CDrawComboBox::DS_DASHDOTDOT, {{2, 22}, {27, 32}, {37, 42}, {47, 58}}},
        {static_cast<CDrawComboBox::DrawStyle>(9), {{2, 58}}},
    };
    for (const Case& c : cases) {
        // Emptying the list first makes the new line entry 0 again, the index drawn below.
        combo.ResetContent();
        combo.AddItem(1, c.style);
        const QImage image = DrawEntry(combo, 0, 60, 20);
        // A 1-pixel band at (0 + 20 - 1) / 2 = 9.
        EXPECT_EQ(BlackRuns(image, 9), c.runs) << c.style;
        // The rows directly above and below stay clear, so a width of 1 gives exactly one row.
        EXPECT_TRUE(BlackRuns(image, 8).empty()) << c.style;
        EXPECT_TRUE(BlackRuns(image, 10).empty()) << c.style;
    }
    // A thick line stays black on a highlighted entry.
    combo.ResetContent();
    combo.AddItem(4, CDrawComboBox::DS_SOLID);
    const QImage image = DrawEntry(combo, 0, 60, 20, ui::ODS_SELECTED);
    // Width 4 puts the top at (0 + 20 - 4) / 2 = 8, so the line covers rows 8 to 11.
    for (int y = 8; y < 12; ++y)
        EXPECT_EQ(BlackRuns(image, y), (std::vector<std::pair<int, int>>{{2, 58}})) << y;
    EXPECT_NE(image.pixel(30, 2), qRgb(255, 255, 255)) << "highlight background";
}

TEST_F(PictureCombosTest, ADisabledComboDrawsOnlyThePicture) {
    CDrawComboBox combo;
    ASSERT_TRUE(combo.Create(kPictureStyle, ui::CRect(0, 0, 150, 24), host.get(), kComboId));
    combo.AddItem(1, CDrawComboBox::DS_SOLID);
    combo.EnableWindow(false);
    // The selected state is passed on purpose: on a disabled combo it must not bring the
    // highlight, which the enabled combo above does draw.
    const QImage image = DrawEntry(combo, 0, 60, 20, ui::ODS_SELECTED);
    EXPECT_EQ(BlackRuns(image, 9), (std::vector<std::pair<int, int>>{{2, 58}}));
    EXPECT_EQ(image.pixel(30, 2), qRgb(255, 255, 255)) << "no background";
    // The selection field draws no line.
    const QImage field = DrawEntry(combo, -1, 60, 20);
    EXPECT_TRUE(BlackRuns(field, 9).empty());
}

} // namespace
