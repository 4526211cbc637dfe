/*
 * Runs one small drawing through a recording context and through one over an image, checking that
 * the first lists its calls as text in order while the second lists none.
 */
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"

#include <gtest/gtest.h>

using namespace vexa::ui;

namespace {

using GdiRecord = vexa::ui::testing::AppTest;

// A small drawing as a map object would make it.
void DrawNode(CDC& dc) {
    CPen pen(PS_SOLID, 2, RGB(255, 0, 0));
    // The previous pen and brush are kept so the end can select them again, which adds the last
    // two entries of the record.
    CPen oldPen = dc.SelectObject(pen);
    GdiObject oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(CRect(10, 10, 50, 40));
    dc.MoveTo(10, 10);
    dc.LineTo(50, 40);
    CPoint tri[3] = {{0, 0}, {5, 10}, {10, 0}};
    dc.Polygon(tri, 3);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 255));
    CRect label(10, 42, 50, 60);
    dc.DrawText("R1", &label, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
}

} // namespace

TEST_F(GdiRecord, ReproducesTheCallSequenceOfASmallDrawing) {
    auto dc = CDC::CreateRecording();
    EXPECT_TRUE(dc->IsRecording());
    DrawNode(*dc);
    // Colours print with blue first, so RGB(255, 0, 0) reads #0000FF; 2081 is 1 + 32 + 2048, the
    // three DrawText flags.
    const std::vector<std::string> expected = {
        "SelectObject(Pen(0,2,#0000FF))",
        "SelectObject(Brush(null))",
        "Rectangle(10,10,50,40)",
        "MoveTo(10,10)",
        "LineTo(50,40)",
        "Polygon(0,0 5,10 10,0)",
        "SetBkMode(1)",
        "SetTextColor(#FF0000)",
        "DrawText(\"R1\",10,42,50,60,2081)",
        "SelectObject(Brush(#FFFFFF))",
        "SelectObject(Pen(0,0,#000000))",
    };
    EXPECT_EQ(dc->Recorded(), expected);
    // State answers stay right while recording: the drawing restored what it changed.
    EXPECT_EQ(dc->GetCurrentPen(), CPen());
    // The position is not restored: it stays where LineTo ended, unmoved by the later Polygon and
    // DrawText.
    EXPECT_EQ(dc->GetCurrentPosition(), CPoint(50, 40));
    dc->ClearRecord();
    EXPECT_TRUE(dc->Recorded().empty());
}

TEST_F(GdiRecord, PixelBackEndsRecordNothing) {
    QImage img = vexa::ui::gditest::WhiteSurface(60, 60);
    CDC dc(&img);
    DrawNode(dc);
    EXPECT_TRUE(dc.Recorded().empty());
    EXPECT_FALSE(dc.IsRecording());
}
