#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/font_map.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"

#include <gtest/gtest.h>

#include <QFontInfo>

#include <cstdint>
#include <limits>

using namespace vexa::ui;
using namespace vexa::ui::gditest;

namespace {

using GdiText = vexa::ui::testing::AppTest;

CFont Arial(int height, int escapement = 0) {
    LOGFONT lf;
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfEscapement = escapement;
    lf.SetFaceName("Arial");
    return CFont(lf);
}

} // namespace

TEST_F(GdiText, FacesMapToInstalledFonts) {
    struct Case {
        const char* face;
        uint8_t charSet;
        const char* family;
    };
    const Case cases[] = {
        {"Arial", 0, "Liberation Sans"},
        {"times new roman", 0, "Liberation Serif"},
        {"Courier New", 0, "Liberation Mono"},
        {"SimSun", 0, "WenQuanYi Micro Hei"},
        {"\xe5\xae\x8b\xe4\xbd\x93", 0, "WenQuanYi Micro Hei"},
        {"NoSuchFace", 134, "WenQuanYi Micro Hei"},
        {"NoSuchFace", 0, "Liberation Sans"},
        {"\xcb\xce\xcc\xe5", 0, "WenQuanYi Micro Hei"}, // SimSun named in code page 936
        {"TopologyMapInPane", 0, "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapFaceName(c.face, c.charSet), c.family) << c.face;
        LOGFONT lf;
        lf.lfHeight = -12;
        lf.lfCharSet = c.charSet;
        lf.SetFaceName(c.face);
        EXPECT_EQ(QFontInfo(MakeQFont(lf)).family().toStdString(), c.family) << c.face;
    }
    EXPECT_EQ(PointsToHeight(8), -11);
}

TEST_F(GdiText, NegativeHeightIsTheEmAndPositiveTheCell) {
    auto rec = CDC::CreateRecording();
    rec->SelectObject(Arial(-20));
    TEXTMETRIC tm;
    ASSERT_TRUE(rec->GetTextMetrics(&tm));
    EXPECT_GT(tm.tmHeight, 20); // the cell is taller than the em
    EXPECT_GT(tm.tmInternalLeading, 0);
    rec->SelectObject(Arial(20));
    ASSERT_TRUE(rec->GetTextMetrics(&tm));
    EXPECT_NEAR(tm.tmHeight, 20, 1);
}

TEST_F(GdiText, ExtentsGiveEveryCharacterItsRunningWidth) {
    auto dc = CDC::CreateRecording();
    dc->SelectObject(Arial(-16));
    std::vector<int32_t> ends;
    CSize ext = dc->GetTextExtentEx("ab\xe4\xb8\xad", &ends); // two Latin letters and one CJK character
    ASSERT_EQ(ends.size(), 3u);
    EXPECT_LT(ends[0], ends[1]);
    EXPECT_LT(ends[1], ends[2]);
    EXPECT_EQ(ends[2], ext.cx);
    EXPECT_EQ(dc->GetTextExtent("ab").cx, ends[1]);
    EXPECT_EQ(dc->GetTextExtent("").cx, 0);
}

TEST_F(GdiText, EndEllipsisFitsItsRectangle) {
    QImage img = WhiteSurface(200, 40);
    CDC dc(&img);
    dc.SelectObject(Arial(-14));
    dc.SetBkMode(TRANSPARENT);
    const std::string text = "A rather long device description that cannot fit";
    CRect box(10, 5, 90, 30);
    dc.DrawText(text, &box, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER);
    QRect ink = InkBounds(img);
    ASSERT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.left(), 10);
    EXPECT_LE(ink.right(), 89);
    // The ellipsis is drawn: the text reaches close to the right edge instead of being cut at a word.
    EXPECT_GE(ink.right(), 80);
    // Calc rect of the same call reports a width within the box.
    CRect calc = box;
    dc.DrawText(text, &calc, DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_LE(calc.Width(), box.Width());
    // Text that fits is unchanged.
    CRect wide(0, 0, 1000, 20);
    dc.DrawText("Short", &wide, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
    EXPECT_EQ(wide.Width(), dc.GetTextExtent("Short").cx);
}

TEST_F(GdiText, CalcRectReportsTheHeightOfWrappedText) {
    auto dc = CDC::CreateRecording();
    dc->SelectObject(Arial(-12));
    TEXTMETRIC tm;
    dc->GetTextMetrics(&tm);
    const int line = tm.tmHeight;
    struct Case {
        std::string text;
        int width;
        uint32_t flags;
        int lines;
    };
    const uint32_t wrap = DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX;
    const Case cases[] = {
        {"one", 200, wrap, 1},
        {"one two three four five six seven eight nine ten", 60, wrap, 0}, // lines counted below
        {"first\nsecond\n\nfourth", 500, wrap, 4},
        {"first\nsecond", 500, DT_SINGLELINE | DT_CALCRECT, 1},
        {"Supercalifragilistic", 30, wrap | DT_EDITCONTROL, 0}, // long word broken by characters
    };
    for (const Case& c : cases) {
        CRect r(0, 0, c.width, 0);
        int h = dc->DrawText(c.text, &r, c.flags);
        EXPECT_EQ(h, r.Height()) << c.text;
        EXPECT_EQ(h % line, 0) << c.text;
        if (c.lines) {
            EXPECT_EQ(h, c.lines * line) << c.text;
        } else {
            EXPECT_GE(h, 3 * line) << c.text;
        }
        if (c.flags & DT_WORDBREAK) {
            EXPECT_LE(r.Width(), c.width) << c.text;
        }
    }
    // Without the edit-control style a long word stays whole and widens the rectangle.
    CRect r(0, 0, 30, 0);
    EXPECT_EQ(dc->DrawText("Supercalifragilistic", &r, wrap), line);
    EXPECT_GT(r.Width(), 30);
}

TEST_F(GdiText, PrefixAmpersandIsHiddenUnlessNoPrefix) {
    auto dc = CDC::CreateRecording();
    dc->SelectObject(Arial(-12));
    CRect a(0, 0, 500, 0), b(0, 0, 500, 0), c(0, 0, 500, 0);
    dc->DrawText("&File", &a, DT_SINGLELINE | DT_CALCRECT);
    dc->DrawText("File", &b, DT_SINGLELINE | DT_CALCRECT);
    dc->DrawText("&File", &c, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    EXPECT_EQ(a.Width(), b.Width());
    EXPECT_GT(c.Width(), b.Width());
}

TEST_F(GdiText, EscapementTurnsTextAboutItsOrigin) {
    // Reference: the horizontal extent of the text.
    QImage flat = WhiteSurface(200, 200);
    {
        CDC dc(&flat);
        dc.SelectObject(Arial(-20));
        dc.SetBkMode(TRANSPARENT);
        dc.TextOut(100, 100, "HHHH");
    }
    QRect h = InkBounds(flat);
    ASSERT_FALSE(h.isEmpty());
    struct Case {
        int escapement;
        // Expected ink box in terms of the horizontal ink box h, relative to the origin (100, 100).
        QRect expected;
    };
    const int dx0 = h.left() - 100, dx1 = h.right() - 100, dy0 = h.top() - 100, dy1 = h.bottom() - 100;
    const Case cases[] = {
        // 90°: text runs upwards; x := y, y := -x.
        {900, QRect(QPoint(100 + dy0, 100 - dx1), QPoint(100 + dy1, 100 - dx0))},
        // 180°: upside down, to the left of the origin.
        {1800, QRect(QPoint(100 - dx1, 100 - dy1), QPoint(100 - dx0, 100 - dy0))},
        // 270°: runs downwards; x := -y, y := x.
        {2700, QRect(QPoint(100 - dy1, 100 + dx0), QPoint(100 - dy0, 100 + dx1))},
    };
    for (const Case& c : cases) {
        QImage img = WhiteSurface(200, 200);
        {
            CDC dc(&img);
            dc.SelectObject(Arial(-20, c.escapement));
            dc.SetBkMode(TRANSPARENT);
            dc.TextOut(100, 100, "HHHH");
        }
        QRect ink = InkBounds(img);
        EXPECT_NEAR(ink.left(), c.expected.left(), 1) << c.escapement;
        EXPECT_NEAR(ink.right(), c.expected.right(), 1) << c.escapement;
        EXPECT_NEAR(ink.top(), c.expected.top(), 1) << c.escapement;
        EXPECT_NEAR(ink.bottom(), c.expected.bottom(), 1) << c.escapement;
    }
}

// A font record read from a page may hold any escapement: whole turns drop out, so the ends of the range turn
// the text as the angles they come to within one turn do.
TEST_F(GdiText, EscapementAtTheEndsOfTheRangeTurnsAsItsAngleWithinATurn) {
    const struct {
        int32_t escapement;
        int32_t withinATurn;
    } cases[] = {
        {std::numeric_limits<int32_t>::min(), -848}, // -214748364.8 degrees
        {std::numeric_limits<int32_t>::max(), 847},  // 214748364.7 degrees
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.escapement);
        QRect ink[2];
        for (int i = 0; i < 2; ++i) {
            QImage img = WhiteSurface(200, 200);
            {
                CDC dc(&img);
                dc.SelectObject(Arial(-20, i == 0 ? c.escapement : c.withinATurn));
                dc.SetBkMode(TRANSPARENT);
                dc.TextOut(100, 100, "HHHH");
            }
            ink[i] = InkBounds(img);
        }
        ASSERT_FALSE(ink[1].isEmpty());
        EXPECT_NEAR(ink[0].left(), ink[1].left(), 1);
        EXPECT_NEAR(ink[0].right(), ink[1].right(), 1);
        EXPECT_NEAR(ink[0].top(), ink[1].top(), 1);
        EXPECT_NEAR(ink[0].bottom(), ink[1].bottom(), 1);
    }
}

TEST_F(GdiText, OpaqueBackgroundFillsTheTextCell) {
    QImage img = WhiteSurface(100, 40);
    CDC dc(&img);
    dc.SelectObject(Arial(-12));
    dc.SetBkColor(RGB(255, 0, 0));
    dc.TextOut(5, 5, "Hi");
    CSize ext = dc.GetTextExtent("Hi");
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5 + ext.cx - 1, 5 + ext.cy - 1), RGB(255, 0, 0));
    EXPECT_EQ(dc.GetPixel(5 + ext.cx + 1, 5), RGB(255, 255, 255));
}
