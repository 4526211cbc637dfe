/*
 * Checks text measurement in two ways: character widths split into their A, B and C parts must
 * agree with the text extent, and a window's context must measure like one made on an image. Fonts
 * come from one helper, so both sides of a comparison use the same face and height.
 */
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace vexa::ui;

namespace {

using GdiMeasure = vexa::ui::testing::AppTest;

CFont Arial(int height, uint8_t italic = 0) {
    LOGFONT lf;
    // The tests pass negative heights, which in GDI ask for the character height without internal
    // leading.
    lf.lfHeight = height;
    lf.lfWeight = FW_NORMAL;
    lf.lfItalic = italic;
    lf.SetFaceName("Arial");
    return CFont(lf);
}

} // namespace

TEST_F(GdiMeasure, AbcWidthsAddUpToTheAdvance) {
    QImage image(10, 10, QImage::Format_RGB32);
    CDC dc(&image);
    dc.SelectObject(Arial(-40));
    ABC abc[3];
    ASSERT_TRUE(dc.GetCharABCWidths('A', 'C', abc));
    for (int i = 0; i < 3; ++i) {
        const std::string ch(1, char('A' + i));
        EXPECT_GT(abc[i].abcB, 0u) << ch;
        // A, B and C together are the character's advance, within rounding of each part.
        EXPECT_NEAR(abc[i].abcA + int(abc[i].abcB) + abc[i].abcC, dc.GetTextExtent(ch).cx, 2) << ch;
    }
    // A reversed range and a null buffer must both fail rather than measure.
    ABC none;
    EXPECT_FALSE(dc.GetCharABCWidths('C', 'A', &none));
    EXPECT_FALSE(dc.GetCharABCWidths('A', 'A', nullptr));

    // An italic 'f' leans past its advance: a negative C is the overhang.
    dc.SelectObject(Arial(-40, 1));
    ABC f;
    ASSERT_TRUE(dc.GetCharABCWidths('f', 'f', &f));
    EXPECT_LT(f.abcC, 0);
}

TEST_F(GdiMeasure, WindowMeasuringContextMatchesAnImageAndDrawsNothing) {
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, CRect(0, 0, 200, 100), 0, WS_POPUP));
    CDC* dc = wnd.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_NE(dc->GetSafeHdc(), nullptr);
    EXPECT_EQ(dc->GetDeviceCaps(LOGPIXELSX), 96);
    dc->SelectObject(Arial(-12));

    QImage image(10, 10, QImage::Format_RGB32);
    CDC imageDc(&image);
    // Both contexts need the same font selected, or the extents below could not be compared.
    imageDc.SelectObject(Arial(-12));
    EXPECT_EQ(dc->GetTextExtent("Interface 10.0.0.1"), imageDc.GetTextExtent("Interface 10.0.0.1"));
    EXPECT_TRUE(dc->TextOut(0, 0, "nothing shows"));
    // A context from GetDC is handed back before its window is destroyed; releasing null reports
    // 0.
    EXPECT_EQ(wnd.ReleaseDC(dc), 1);
    EXPECT_EQ(wnd.ReleaseDC(nullptr), 0);
    wnd.DestroyWindow();
}
