// Drawing of switches and ports, on the recording context and on images.

#include "comp_test_support.h"
#include "l2_test_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

using comptest::RecordingSymbol;
using comptest::Starting;
using l2test::AddPort;
using l2test::AddSwitch;
using vexa::ui::CDC;
using vexa::ui::CRect;
using Lines = std::vector<std::string>;

namespace {

// Gives each test a recording context, a symbol of 53 by 53 and an empty page. The members are
// destroyed in reverse order, so the page goes before the symbol that its switches may point to.
class L2Draw : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        symbol.SetOriginWidth(53);
        symbol.SetOriginHeight(53);
    }
    // Clears the record first, so the result holds the calls of this one draw. The list inside the
    // symbol is separate and is not emptied here.
    Lines Draw(CCompBase* comp, double zoom) {
        dc->ClearRecord();
        comp->OnDraw(dc.get(), zoom, 1);
        return dc->Recorded();
    }

    std::unique_ptr<CDC> dc = CDC::CreateRecording();
    RecordingSymbol symbol;
    CNetMap page;
};

// Drops the alpha byte so that a pixel can be compared with a plain 0xRRGGBB value.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

TEST_F(L2Draw, SwitchFrameSymbolAndCross) {
    CCompSwitch* sw = AddSwitch(page, CRect(100, 100, 300, 200));
    sw->SetSymbol(&symbol);
    EXPECT_EQ(Starting(Draw(sw, 1.0), "G.DrawRectangle("),
              Lines{"G.DrawRectangle(Pen(#FF000000,1,0),100,100,200,100)"});
    // The symbol sits one port width in, centred with the (empty) label column.
    ASSERT_EQ(symbol.draws.size(), 1u);
    // The symbol keeps its 53x53 size. Its middle is (209, 149), right of the frame's centre at x
    // 200, and the cross further down has to follow it.
    EXPECT_EQ(symbol.draws[0].rect, CRect(183, 123, 236, 176));
    EXPECT_TRUE(Starting(dc->Recorded(), "G.DrawLine(").empty());

    sw->SetMonitoring(true);
    // The flag is added to the present state, so the other bits of the switch survive.
    sw->SetState(sw->GetState() | CCompDevice::kStateCheckFailed);
    const Lines lines = Draw(sw, 1.0);
    EXPECT_EQ(Starting(lines, "G.DrawRectangle("),
              Lines{"G.DrawRectangle(Pen(#FF000000,2,0),100,100,200,100)"});
    // The cross is centred on the symbol (209, 149), not on the frame (200, 150).
    EXPECT_EQ(Starting(lines, "G.DrawLine("), (Lines{"G.DrawLine(Pen(#FFFF0000,3,0),199,139,219,159)",
                                                     "G.DrawLine(Pen(#FFFF0000,3,0),219,139,199,159)"}));
    // Without a symbol the cross takes the frame's centre.
    CCompSwitch* plain = AddSwitch(page, CRect(0, 0, 40, 40));
    // The frame is 80 wide at zoom 2, with its centre at (40, 40). The arms still reach 10 in each
    // direction, from 30 to 50, so the cross does not grow with the zoom.
    plain->SetState(CCompDevice::kStateCheckFailed);
    EXPECT_EQ(Starting(Draw(plain, 2.0), "G.DrawLine(")[0], "G.DrawLine(Pen(#FFFF0000,3,0),30,30,50,50)");
}

TEST_F(L2Draw, SwitchDrawsItsLivePortsAfterTheSymbol) {
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* a = AddPort(page, sw, "a", 0, 0, CRect(10, 0, 20, 7));
    CCompSwitchPort* gone = AddPort(page, sw, "b", 0, 1, CRect(31, 0, 41, 7));
    gone->SetDeleted(1);
    // Drawing the switch also draws its ports, so the one fill recorded belongs to the live port.
    // The deleted port is neither painted nor marked as drawn.
    const Lines fills = Starting(Draw(sw, 1.0), "G.FillRectangle(");
    EXPECT_EQ(fills, Lines{"G.FillRectangle(Brush(#FFFFFFFF),10,0,10,7)"});
    EXPECT_TRUE(a->HasBeenDrawn());
    EXPECT_FALSE(gone->HasBeenDrawn());
}

// The inverse of the blue background 0000FF is FFFF00, which an access port uses for its text.
// Monitoring replaces the port's own colour with one chosen by status: 1 has a colour, 5 has none
// and falls back to white. The text is the last part of the port name, 12 from Gi1/0/12.
TEST_F(L2Draw, PortColoursAndText) {
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* port = AddPort(page, sw, "Gi1/0/12", 0, 0, CRect(10, 0, 30, 10));
    port->SetBkColor(vexa::ui::RGB(0, 0, 255));
    struct Case {
        const char* what;
        bool trunk;
        bool monitoring;
        int status;
        const char* fill;
        const char* ink;
    } cases[] = {
        {"access port: inverse text", false, false, 0, "Brush(#FF0000FF)", "Brush(#FFFFFF00)"},
        {"trunk port: black text", true, false, 0, "Brush(#FF0000FF)", "Brush(#FF000000)"},
        {"monitored: status colour", false, true, 1, "Brush(#FF007300)", "Brush(#FF000000)"},
        {"monitored without a colour: white", false, true, 5, "Brush(#FFFFFFFF)", "Brush(#FF000000)"},
    };
    // The same port serves all cases, so each one sets all three properties and inherits nothing
    // from the case before.
    for (const Case& c : cases) {
        port->SetTrunk(c.trunk);
        port->SetMonitoring(c.monitoring);
        port->SetStatus(c.status);
        const Lines lines = Draw(port, 2.0);
        EXPECT_EQ(Starting(lines, "G.FillRectangle("),
                  Lines{"G.FillRectangle(" + std::string(c.fill) + ",20,0,40,20)"})
            << c.what;
        EXPECT_EQ(Starting(lines, "G.DrawRectangle("),
                  Lines{"G.DrawRectangle(Pen(#FF000000,1,0),20,0,40,20)"})
            << c.what;
        EXPECT_EQ(Starting(lines, "G.DrawString("),
                  Lines{"G.DrawString(\"12\",9,20,0,40,20," + std::string(c.ink) + ")"})
            << c.what;
    }
    EXPECT_TRUE(Starting(Draw(port, 1.5), "G.DrawString(").empty()) << "no text up to zoom 1.59";
}

// A failed check alone draws nothing on the port. The blocked status gives a cross that reaches 3
// beyond the rectangle on each side: 10 to 20 becomes 7 to 23, and 0 to 7 becomes -3 to 10.
TEST_F(L2Draw, PortCrosses) {
    CCompSwitch* sw = AddSwitch(page, CRect(0, 0, 200, 100));
    CCompSwitchPort* port = AddPort(page, sw, "a", 0, 0, CRect(10, 0, 20, 7));
    port->SetState(port->GetState() | CCompDevice::kStateCheckFailed);
    EXPECT_TRUE(Starting(Draw(port, 1.0), "G.DrawLine(").empty()) << "the page does not show check failures";
    port->SetSTPBlockedStatus(1);
    EXPECT_EQ(Starting(Draw(port, 1.0), "G.DrawLine("), (Lines{"G.DrawLine(Pen(#FFFF0000,2,0),7,-3,23,10)",
                                                               "G.DrawLine(Pen(#FFFF0000,2,0),23,-3,7,10)"}));
}

TEST_F(L2Draw, PixelsOfAPortAndTheCross) {
    CCompSwitch* sw = AddSwitch(page, CRect(10, 10, 110, 90));
    CCompSwitchPort* port = AddPort(page, sw, "a", 0, 0, CRect(20, 10, 40, 24));
    port->SetBkColor(vexa::ui::RGB(0, 160, 0));
    sw->SetState(sw->GetState() | CCompDevice::kStateCheckFailed);
    QImage image(140, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Declared after the image it paints on, so it is destroyed first.
    CDC onImage(&image);
    sw->OnDraw(&onImage, 1.0, 1);
    EXPECT_EQ(At(image, 30, 17), 0x00A000u) << "the port's fill";
    // Frame and cross are checked against thresholds instead of exact colours, which leaves room
    // for smoothed edges.
    EXPECT_LT(qRed(At(image, 20, 17)), 100) << "the port's frame";
    // The red cross at the frame's centre (60, 50).
    EXPECT_GT(qRed(At(image, 60, 50)), 200);
    EXPECT_LT(qGreen(At(image, 60, 50)), 64);
    // The arms run from the corners (50, 40) and (70, 40) to the centre, so this point lies
    // between them and has to stay white.
    EXPECT_EQ(At(image, 60, 40), 0xFFFFFFu);
}
