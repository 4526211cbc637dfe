/*
 * Checks the named colour tables and the measuring and drawing of custom menu items. The colour
 * tests cover lookup by index, lookup through a caller's map that ties keys to indices, and random
 * dark picks. The menu tests fill owner-draw structures by hand, pass a CustomMenuItem through
 * itemData and read back sizes or pixels.
 */
#include "guitoolkit/controls/common_colors.h"
#include "guitoolkit/controls/custom_menu.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/owner_draw.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>
#include <map>

namespace {

// COLORREF keeps red in its low byte, while the expected pixel values hold blue there, so the
// outer channels are swapped: RGB(10, 20, 30) becomes 0x0A141E.
uint32_t ToRgb(vexa::ui::COLORREF c) {
    return (uint32_t(vexa::ui::GetRValue(c)) << 16) | (uint32_t(vexa::ui::GetGValue(c)) << 8) |
           vexa::ui::GetBValue(c);
}

TEST(CommonColorsTest, TablesHoldTheCssValuesAndWrapAround) {
    EXPECT_EQ(CommonColors::TotalSize(), 138u);
    EXPECT_EQ(CommonColors::DarkTotolSize(), 93u);
    struct Case {
        const char* name;
        uint32_t got;
        uint32_t expected;
    };
    // Indices wrap at the table size: 140 - 138 = 2 in the full table, 93 - 93 = 0 in the dark
    // one. The expected entries carry an alpha of 0xFF in the top byte.
    const Case cases[] = {
        {"DarkRed first", CommonColors::GetCommonColor(0u), 0xFF8B0000},
        {"Black at 13", CommonColors::GetCommonColor(13u), 0xFF000000},
        {"Wheat last", CommonColors::GetCommonColor(137u), 0xFFF5DEB3},
        {"140 wraps to Green", CommonColors::GetCommonColor(140u), 0xFF008000},
        {"Gray is CSS grey", CommonColors::GetCommonColor(54u), 0xFF808080},
        {"Maroon", CommonColors::GetCommonColor(83u), 0xFF800000},
        {"Purple", CommonColors::GetCommonColor(115u), 0xFF800080},
        {"dark 93 wraps to DarkRed", CommonColors::GetDarkCommonColor(93u), 0xFF8B0000},
        {"dark Violet last", CommonColors::GetDarkCommonColor(92u), 0xFFEE82EE},
        {"dark Maroon", CommonColors::GetDarkCommonColor(51u), 0xFF800000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.expected) << c.name;
}

TEST(CommonColorsTest, KeysGetTheLowestFreeIndexAndBlackReadsWhite) {
    std::map<uint32_t, int> assigned;
    // Thirteen new keys take indices 0 to 12 in turn, which leaves 13, Black, for key 113. The
    // call that assigns Black returns white with zero alpha, but the map stores 13, so a second
    // call returns the table's own value.
    for (uint32_t key = 100; key < 113; ++key)
        EXPECT_EQ(CommonColors::GetCommonColor(key, assigned), CommonColors::GetCommonColor(key - 100));
    EXPECT_EQ(CommonColors::GetCommonColor(113u, assigned), 0x00FFFFFFu) << "the fourteenth gets Black";
    EXPECT_EQ(assigned.at(113), 13);
    EXPECT_EQ(CommonColors::GetCommonColor(113u, assigned), 0xFF000000u) << "asked again, from the map";

    std::map<uint32_t, int> other{{7, 0}};
    EXPECT_EQ(CommonColors::GetCommonColor(8u, other), 0xFF0000FFu) << "index 0 is held, so Blue";
    EXPECT_NE(CommonColors::GetCommonColor(9u, other), CommonColors::GetCommonColor(8u, other));
}

TEST(CommonColorsTest, FullMapAndRandomPicksStayInTheTables) {
    std::map<uint32_t, int> assigned;
    // Takes up each of the 138 indices, so the keys from 1000 on find none free. They still get a
    // colour but no entry in the map.
    for (uint32_t key = 0; key < 138; ++key)
        CommonColors::GetCommonColor(key, assigned);
    for (int i = 0; i < 50; ++i) {
        const uint32_t color = CommonColors::GetCommonColor(1000u + i, assigned);
        EXPECT_TRUE(color == 0x00FFFFFF || (color >> 24) == 0xFF);
        const uint32_t dark = CommonColors::GetRandDarkCommonColor(false);
        EXPECT_EQ(dark >> 24, 0u);
        EXPECT_EQ(CommonColors::GetRandDarkCommonColor(true) >> 24, 0xFFu);
    }
    EXPECT_EQ(assigned.size(), 138u) << "keys beyond the table are not stored";
}

// A menu whose font has a known average character width.
class MeasuredMenu : public CCustomMenu {
public:
    void UseFont(const vexa::ui::LOGFONT& lf) { m_lf = lf; }
    int AverageCharWidth() const {
        // Text metrics need a device context with the font selected, but nothing is drawn, so a
        // single pixel is enough.
        QImage surface(1, 1, QImage::Format_ARGB32_Premultiplied);
        vexa::ui::CDC dc(&surface);
        dc.SelectObject(vexa::ui::CFont(m_lf));
        vexa::ui::TEXTMETRIC tm;
        dc.GetTextMetrics(&tm);
        return tm.tmAveCharWidth;
    }
};

class CustomMenuTest : public vexa::ui::testing::AppTest {};

TEST_F(CustomMenuTest, MeasureItemAddsIconTextAndPadding) {
    MeasuredMenu menu;
    // Find the font height whose average character width is 7.
    vexa::ui::LOGFONT lf = vexa::ui::CFont().GetLogFont();
    // Character widths depend on the font in use, so heights -8 to -29 are searched for a known
    // width. If none fits, the loop runs out and the assertion after it stops the test.
    for (int height = -8; height > -30; --height) {
        lf.lfHeight = height;
        menu.UseFont(lf);
        if (menu.AverageCharWidth() == 7)
            break;
    }
    ASSERT_EQ(menu.AverageCharWidth(), 7);
    menu.SetIconSize(0, 0);
    CustomMenuItem item;
    std::strcpy(item.text, "Paste");
    vexa::ui::MEASUREITEMSTRUCT mis;
    mis.itemData = reinterpret_cast<uintptr_t>(&item);
    // "Paste" has 5 characters of width 7, so 35 of the 45 is text and 10 is padding. The 16 by 24
    // icon set later adds 16 to make 61, and its height of 24 beats 20.
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemWidth, 45u);
    EXPECT_EQ(mis.itemHeight, 20u) << "menu height 19 + 1 beats an unset icon";

    menu.SetIconSize(16, 24);
    menu.MeasureItem(&mis);
    EXPECT_EQ(mis.itemWidth, 61u);
    EXPECT_EQ(mis.itemHeight, 24u);
}

TEST_F(CustomMenuTest, SelectedItemsUseTheHighlightAndBoldText) {
    CCustomMenu menu;
    menu.SetHighlightColor(vexa::ui::RGB(10, 20, 30));
    menu.SetBackColor(vexa::ui::RGB(200, 200, 200));
    CustomMenuItem item;
    std::strcpy(item.text, "Open");
    QImage surface(80, 20, QImage::Format_RGB32);
    vexa::ui::CDC dc(&surface);
    vexa::ui::DRAWITEMSTRUCT dis;
    dis.hDC = &dc;
    dis.rcItem = vexa::ui::CRect(0, 0, 80, 20);
    dis.itemData = reinterpret_cast<uintptr_t>(&item);
    dis.itemState = vexa::ui::ODS_SELECTED;
    menu.DrawItem(&dis);
    EXPECT_EQ(surface.pixel(2, 10) & 0xFFFFFF, 0x0A141Eu) << "highlight fill";
    const vexa::ui::COLORREF light = vexa::ui::GetSysColor(vexa::ui::COLOR_BTNHIGHLIGHT);
    EXPECT_EQ(surface.pixel(0, 10) & 0xFFFFFF, ToRgb(light)) << "raised frame, light at the left";

    // The surface is not cleared between draws, so the back colour, 200 = 0xC8, has to paint over
    // the highlight left by the previous call.
    menu.SetHighlightStyle(1);
    menu.DrawItem(&dis);
    EXPECT_EQ(surface.pixel(2, 10) & 0xFFFFFF, 0xC8C8C8u) << "style 1 fills with the back colour";

    dis.itemState = 0;
    menu.DrawItem(&dis);
    EXPECT_EQ(surface.pixel(0, 0) & 0xFFFFFF, 0xC8C8C8u) << "unselected frame in the back colour";
}

} // namespace
