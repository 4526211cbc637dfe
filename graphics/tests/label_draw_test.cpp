// Drawing a label: what reaches the recording device context (thresholds, colours, the turned frame, mark
// frames, the changed-device badge) and the pixels of its background.

#include "graphics/geometry/geometry_functions.h"
#include "graphics/label/comp_label.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/wnd/wnd.h"

#include "graphics/tests/link_test_support.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

using link_test::Lines;
using link_test::Matching;

class LabelDraw : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
    // A port label of no link at (100, 100), 60 x 14, on the page.
    CCompLabel* Label(int valueType, const std::string& text, int fontHeight = -11) {
        auto* label = new CCompLabel(CRect(100, 100, 160, 114));
        label->SetValueType(valueType);
        // GetFont gives read-only access, so the font is copied, changed and set again. A negative
        // lfHeight is a character height in pixels: -11 asks for 11.
        vexa::ui::LOGFONT font = *label->GetFont();
        font.lfHeight = fontHeight;
        label->SetFont(font);
        label->SetValueString(text);
        label->SetValueAlias(text);
        map.AddCreatedComponent(label, true, true);
        return label;
    }
    static Lines Draw(CCompLabel& label, double zoom, short mode = 1) {
        // A new recording for each call, so the lines returned come from this one draw even if the
        // label was drawn before.
        auto dc = CDC::CreateRecording();
        label.OnDraw(dc.get(), zoom, mode);
        return dc->Recorded();
    }

    CNetMap map;
};

} // namespace

TEST_F(LabelDraw, ZoomAndFontSizeThresholds) {
    struct Case {
        double zoom;
        int fontHeight;
        const char* drawnSize; // the font's pixel size in the drawn string, or null when nothing is drawn
    };
    // The zoomed size decides as well as the zoom: at 0.5 a font of 10 comes to 5 and is dropped,
    // while 11 comes to 5.5 and is drawn at 6. Above zoom 1 the font stops growing, so 2.0 still
    // draws 11.
    const Case cases[] = {
        {0.29, -11, nullptr}, {0.3, -12, nullptr}, {0.5, -10, nullptr},
        {0.5, -11, "6"},      {1.0, -11, "11"},    {2.0, -11, "11"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << ", font " << c.fontHeight);
        CCompLabel* label = Label(6, "Gi0/1", c.fontHeight);
        const Lines strings = Matching(Draw(*label, c.zoom), "DrawString(");
        EXPECT_EQ(label->HasBeenDrawn(), c.drawnSize != nullptr);
        if (!c.drawnSize) {
            EXPECT_TRUE(strings.empty());
            continue;
        }
        ASSERT_EQ(strings.size(), 1u);
        // rfind from position 0 tests for a prefix: text and size must match, and the remaining
        // arguments are left open.
        EXPECT_EQ(strings[0].rfind(std::string("DrawString(\"Gi0/1\",") + c.drawnSize + ",", 0), 0u)
            << strings[0];
    }
}

TEST_F(LabelDraw, InterfaceStateLabels) {
    // This text draws nothing at all, and the draw leaves the label invisible.
    CCompLabel* hidden = Label(28, "[In]");
    EXPECT_TRUE(Draw(*hidden, 1.0).empty());
    EXPECT_FALSE(hidden->IsVisible());

    // Errors draw white on red, the red two units wider than the text box.
    CCompLabel* errors = Label(28, "3 error(s)");
    const Lines drawn = Draw(*errors, 1.0);
    // The rectangle is in the label's own frame, starting at 0,0 and not at the page's 100,100.
    // The width is the box's 60 plus 2.
    EXPECT_EQ(Matching(drawn, "FillRectangle("), Lines{"FillRectangle(Brush(#FFFF0000),0,0,62,14)"});
    EXPECT_EQ(Matching(drawn, "DrawString("),
              Lines{"DrawString(\"3 error(s)\",11,0,0,0,0,Brush(#FFFFFFFF))"});
    EXPECT_TRUE(errors->IsAlarm());

    CCompLabel* clean = Label(28, "up");
    EXPECT_EQ(Matching(Draw(*clean, 1.0), "FillRectangle("),
              Lines{"FillRectangle(Brush(#FFFFFFFF),0,0,60,14)"});
    EXPECT_FALSE(clean->IsAlarm());
}

TEST_F(LabelDraw, TurnedLabelStartsAtTheCornerThatReadsFirst) {
    CCompLabel* label = Label(6, "Gi0/1");
    const float angle = static_cast<float>(135 * 3.14159265358979 / 180);
    label->SetRadian(angle);
    const Lines drawn = Draw(*label, 1.0);
    // About the centre (130, 107) the bottom-right corner (160, 114) turns to the top left on screen.
    const CPoint corner = RotatePoint(angle, CPoint(130, 107), CPoint(160, 114));
    // The expected corner comes from RotatePoint, so these two checks make sure that it really
    // lies up and to the left of the centre before the drawing is compared with it.
    EXPECT_LT(corner.x, 130);
    EXPECT_LT(corner.y, 107);
    EXPECT_EQ(Matching(drawn, "TranslateTransform("), Lines{"TranslateTransform(" + std::to_string(corner.x) +
                                                            "," + std::to_string(corner.y) + ",0)"});
    // At 135 degrees the text would stand upside down, so it gets another half turn: 135 + 180 =
    // 315. The sign is negative because GDI+ counts clockwise and the label's angle
    // counterclockwise.
    EXPECT_EQ(Matching(drawn, "RotateTransform("), Lines{"RotateTransform(-315,0)"});
}

TEST_F(LabelDraw, BackgroundTransparenceAndMarkFrames) {
    CCompLabel* label = Label(6, "Gi0/1");
    label->SetFillColor(vexa::ui::RGB(0, 255, 0));
    EXPECT_EQ(Matching(Draw(*label, 1.0), "FillRectangle("),
              Lines{"FillRectangle(Brush(#FF00FF00),0,0,60,14)"});
    label->SetTransparence(true);
    // A transparent label still records its fill; only the brush's alpha, the first two digits,
    // drops from FF to 00.
    EXPECT_EQ(Matching(Draw(*label, 1.0), "FillRectangle("),
              Lines{"FillRectangle(Brush(#0000FF00),0,0,60,14)"});
    EXPECT_TRUE(Matching(Draw(*label, 1.0), "Rectangle(").empty());

    label->SetMark(true);
    const Lines drawn = Draw(*label, 1.0);
    // Two frames, one and two units outside the label's 100,100 to 160,114. Unlike the fill, they
    // are given in page coordinates.
    EXPECT_EQ(Matching(drawn, "Rectangle("), (Lines{"Rectangle(99,99,161,115)", "Rectangle(98,98,162,116)"}));
    EXPECT_EQ(Matching(drawn, "SelectObject(Pen("),
              (Lines{"SelectObject(Pen(0,1,#A0FFFF))", "SelectObject(Pen(0,1,#64A0A0))",
                     "SelectObject(Pen(0,0,#000000))"}));
}

TEST_F(LabelDraw, ChangedDeviceBadge) {
    CCompLabel* name = Label(1, "R1");
    // The categories are set for "R1" below, so the look-up has to work without the "$Gi0/1" part
    // of this name.
    name->SetDeviceName("R1$Gi0/1");
    name->SetPortName("Gi0/1");
    name->GetBoundRect().SetRect(CPoint(100, 100), CPoint(160, 100), CPoint(100, 114), CPoint(160, 114),
                                 true);
    CCompLabel* port = Label(6, "Gi0/1");
    port->SetDeviceName("R1");
    // Same polygon and same device as the name label, so only its value type can keep the badge
    // away from it.
    port->GetBoundRect() = name->GetBoundRect();
    const auto badges = [&](CCompLabel* label) { return Matching(Draw(*label, 1.0), "TransparentBlt("); };

    map.SetCompareCategories("R1", {"Device Data"});
    EXPECT_TRUE(badges(name).empty()) << "no window";
    vexa::ui::CWnd wnd;
    // Centred on x = 130, the mark runs from 123 to 138; with its bottom at 114 it starts at 99.
    map.SetParentWnd(&wnd);
    // The 15 x 15 mark centred on the polygon, its bottom on the polygon's bottom-right corner.
    EXPECT_EQ(badges(name), Lines{"TransparentBlt(123,99,138,114,0,0,15,15,#FFFFFF)"});
    EXPECT_TRUE(badges(port).empty());
    // Replaces the categories set before. "Interfaces" alone does not count as a change of the
    // device, so the badge goes away.
    map.SetCompareCategories("R1", {"Interfaces"});
    EXPECT_TRUE(badges(name).empty());
    EXPECT_EQ(map.IsDeviceInfoChanged("R1"), 0);
    EXPECT_EQ(map.IsDeviceInfoChanged("unknown"), 0);
    // wnd is local and dies before the fixture's map, so the map must let go of it first.
    map.SetParentWnd(nullptr);
}

// ---- pixels

class LabelPixels : public LabelDraw {
protected:
    LabelPixels() : image(240, 160, QImage::Format_ARGB32) { image.fill(Qt::white); }
    // Drops the alpha byte, so the expected colours are plain RRGGBB.
    QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
    // The context is gone when this returns, so painting has ended before At reads the image. At
    // zoom 1 image pixels equal page units.
    void Paint(CCompLabel& label) {
        CDC dc(&image);
        label.OnDraw(&dc, 1.0, 1);
    }
    QImage image;
};

TEST_F(LabelPixels, BackgroundFillsTheTextBox) {
    CCompLabel* label = Label(6, "Gi0/1");
    label->SetFillColor(vexa::ui::RGB(0, 200, 0));
    Paint(*label);
    // The box covers 100 to 160 by 100 to 114. The first two points lie inside it, the others 5
    // right of it and 3 below it.
    EXPECT_EQ(At(156, 111), 0x00C800u); // right of the text, inside the box
    EXPECT_EQ(At(101, 101), 0x00C800u);
    EXPECT_EQ(At(165, 107), 0xFFFFFFu);
    EXPECT_EQ(At(130, 117), 0xFFFFFFu);
}

TEST_F(LabelPixels, AlarmFillsRedAndTransparenceLeavesTheGround) {
    CCompLabel* alarm = Label(28, "3 error(s)");
    Paint(*alarm);
    // The red is 62 wide and so covers x = 100 to 161; 160 is the first column past the normal
    // box.
    EXPECT_EQ(At(160, 111), 0xFF0000u); // the two extra units
    EXPECT_EQ(At(101, 112), 0xFF0000u);

    // The second label lies on the same spot, so the red must be wiped first or it would show
    // through the transparent fill.
    image.fill(Qt::white);
    CCompLabel* clear = Label(6, "Gi0/1");
    clear->SetFillColor(vexa::ui::RGB(0, 200, 0));
    clear->SetTransparence(true);
    Paint(*clear);
    EXPECT_EQ(At(156, 111), 0xFFFFFFu);
}
