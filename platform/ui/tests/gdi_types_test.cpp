/*
 * Pins the plain value types behind the UI: rectangles whose right and bottom edges lie outside,
 * colours in two byte orders, and a fixed-size font record. Each test builds its own values, so
 * none needs a window.
 */
#include "platform/ui/gdi/types.h"

#include <gtest/gtest.h>

using namespace vexa::ui;

TEST(GdiTypes, RectIsHalfOpen) {
    CRect r(0, 0, 10, 10);
    EXPECT_TRUE(r.PtInRect({0, 0}));
    EXPECT_TRUE(r.PtInRect({9, 9}));
    EXPECT_FALSE(r.PtInRect({10, 5}));
    EXPECT_FALSE(r.PtInRect({5, 10}));
    EXPECT_FALSE(r.PtInRect({-1, 5}));
    EXPECT_EQ(r.Width(), 10);
    EXPECT_EQ(r.CenterPoint(), CPoint(5, 5));
}

TEST(GdiTypes, NormaliseInflateOffset) {
    CRect r(10, 20, 0, 5);
    EXPECT_TRUE(r.IsRectEmpty()); // not normalised counts as empty
    r.NormalizeRect();
    // Each axis is swapped on its own: 10..0 becomes 0..10 and 20..5 becomes 5..20.
    EXPECT_EQ(r, CRect(0, 5, 10, 20));
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(-2, 2, 12, 23));
    // Four arguments move each edge by its own amount: the right edge goes from 12 to 10, the left
    // only from -2 to -1.
    r.DeflateRect(1, 1, 2, 2);
    EXPECT_EQ(r, CRect(-1, 3, 10, 21));
    r.OffsetRect(1, -3);
    EXPECT_EQ(r, CRect(0, 0, 11, 18));
}

TEST(GdiTypes, IntersectAndUnion) {
    struct Case {
        CRect a, b, inter, uni;
        bool overlaps;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 15, 15}, {5, 5, 10, 10}, {0, 0, 15, 15}, true},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {}, {0, 0, 20, 10}, false}, // touching edges share no pixel
        {{0, 0, 10, 10}, {2, 2, 4, 4}, {2, 2, 4, 4}, {0, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {5, 5, 5, 9}, {}, {0, 0, 10, 10}, false}, // an empty operand is ignored by the union
    };
    for (const Case& c : cases) {
        CRect i, u;
        EXPECT_EQ(i.IntersectRect(c.a, c.b), c.overlaps);
        EXPECT_EQ(i, c.inter);
        u.UnionRect(c.a, c.b);
        EXPECT_EQ(u, c.uni);
    }
}

TEST(GdiTypes, ColourLayouts) {
    COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red sits in the lowest byte, so the hex digits read blue, green, red.
    EXPECT_EQ(c, 0x00563412u);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
    Color argb = Color::FromCOLORREF(c, 0x80);
    // Here alpha is on top and red lies above blue, the reverse of COLORREF.
    EXPECT_EQ(argb.GetValue(), 0x80123456u);
    EXPECT_EQ(argb.ToCOLORREF(), c);
    EXPECT_EQ(Color(1, 2, 3).GetA(), 255);
}

TEST(GdiTypes, FontRecordKeepsItsStoredLayout) {
    static_assert(sizeof(LOGFONT) == 60);
    LOGFONT lf;
    lf.SetFaceName(std::string(40, 'x'));
    EXPECT_EQ(lf.FaceName().size(), 31u);
    // A multi-byte character straddling the limit is left out whole.
    lf.SetFaceName(std::string(30, 'a') + "\xe5\xae\x8b");
    // Thirty letters leave one of the 31 bytes, and the character needs three.
    EXPECT_EQ(lf.FaceName(), std::string(30, 'a'));
}
