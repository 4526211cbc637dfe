// Wide pens, rounded rectangles, clipping that excludes and comes back, and a context that cannot draw.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

using namespace vexa::ui;
using namespace vexa::ui::gditest;

namespace {

using GdiShapes = vexa::ui::testing::AppTest;

const QRgb kBlack = 0xFF000000;

struct Probe {
    int x, y;
    bool ink;
};

struct WidePenCase {
    const char* name;
    uint32_t style;
    int width;
    std::vector<CPoint> figure;
    std::vector<Probe> probes;
};

} // namespace

// Lines run through pixel centres: a 9-pixel pen from (20,20) covers y 16 to 24 and, with flat caps, x 20
// to 59.
TEST_F(GdiShapes, WidePenDashesCapsAndJoinsPlaceTheirPixels) {
    const std::vector<CPoint> bar = {{20, 20}, {60, 20}};
    const std::vector<CPoint> corner = {{20, 60}, {60, 60}, {60, 100}};
    const std::vector<CPoint> longBar = {{20, 20}, {100, 20}};
    const WidePenCase cases[] = {
        // Caps: (16,20) lies half a width before the start, (16,16) in the corner a square cap fills.
        {"flat cap",
         PS_GEOMETRIC | PS_ENDCAP_FLAT,
         9,
         bar,
         {{16, 20, false}, {16, 16, false}, {21, 20, true}}},
        {"square cap",
         PS_GEOMETRIC | PS_ENDCAP_SQUARE,
         9,
         bar,
         {{16, 20, true}, {16, 16, true}, {64, 24, true}}},
        {"round cap",
         PS_GEOMETRIC | PS_ENDCAP_ROUND,
         9,
         bar,
         {{16, 20, true}, {16, 16, false}, {64, 20, true}}},
        // Joins at the outer corner (60,60): the miter's tip, then a point just inside a round join.
        {"miter join", PS_GEOMETRIC | PS_JOIN_MITER, 9, corner, {{64, 56, true}, {63, 57, true}}},
        {"round join", PS_GEOMETRIC | PS_JOIN_ROUND, 9, corner, {{64, 56, false}, {63, 57, true}}},
        {"bevel join", PS_GEOMETRIC | PS_JOIN_BEVEL, 9, corner, {{64, 56, false}, {63, 57, false}}},
        // Dashes of four widths on and two off: the first gap runs from 56 to 74.
        {"geometric dash",
         PS_GEOMETRIC | PS_DASH | PS_ENDCAP_FLAT,
         9,
         longBar,
         {{30, 20, true}, {65, 20, false}}},
        {"geometric solid", PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, 9, longBar, {{65, 20, true}}},
        // Without the geometric flag a wide pen draws solid whatever its style.
        {"cosmetic dash", PS_DASH | PS_ENDCAP_FLAT, 9, longBar, {{65, 20, true}}},
    };
    for (const WidePenCase& c : cases) {
        QImage img = WhiteSurface(120, 120);
        {
            CDC dc(&img);
            dc.SelectObject(CPen(c.style, c.width, RGB(0, 0, 0)));
            dc.Polyline(c.figure.data(), int(c.figure.size()));
        }
        for (const Probe& p : c.probes)
            EXPECT_EQ(img.pixel(p.x, p.y) == kBlack, p.ink) << c.name << " at " << p.x << "," << p.y;
    }
}

TEST_F(GdiShapes, InsideFramePenStaysInsideTheRectangle) {
    struct Case {
        uint32_t style;
        QRect ink;
    };
    // A 7-pixel pen centred on the outline spills 3 pixels out; the inside frame moves it in.
    const Case cases[] = {{PS_INSIDEFRAME, QRect(10, 10, 40, 30)}, {PS_SOLID, QRect(7, 7, 46, 36)}};
    for (const Case& c : cases) {
        QImage img = WhiteSurface(60, 50);
        {
            CDC dc(&img);
            dc.SelectObject(CPen(c.style, 7, RGB(0, 0, 0)));
            dc.SelectStockObject(NULL_BRUSH);
            dc.Rectangle(10, 10, 50, 40);
        }
        EXPECT_EQ(InkBounds(img), c.ink) << c.style;
        EXPECT_EQ(img.pixel(30, 25), 0xFFFFFFFFu) << c.style; // hollow
    }
}

TEST_F(GdiShapes, RoundRectRoundsOnlyItsCorners) {
    QImage img = WhiteSurface(60, 50);
    {
        CDC dc(&img);
        dc.SelectObject(CBrush(RGB(0, 0, 0)));
        dc.RoundRect(CRect(10, 10, 50, 40), CPoint(16, 16));
    }
    EXPECT_EQ(InkBounds(img), QRect(10, 10, 40, 30));
    for (QPoint corner : {QPoint(10, 10), QPoint(49, 10), QPoint(10, 39), QPoint(49, 39)})
        EXPECT_NE(img.pixel(corner), kBlack) << corner.x() << "," << corner.y();
    for (QPoint edge : {QPoint(30, 10), QPoint(30, 39), QPoint(10, 25), QPoint(49, 25), QPoint(30, 25)})
        EXPECT_EQ(img.pixel(edge), kBlack) << edge.x() << "," << edge.y();
}

TEST_F(GdiShapes, ExcludeClipRectLeavesAHole) {
    QImage img = WhiteSurface(40, 40);
    {
        CDC dc(&img);
        dc.IntersectClipRect(CRect(5, 5, 35, 35));
        EXPECT_EQ(dc.ExcludeClipRect(CRect(15, 15, 25, 25)), COMPLEXREGION);
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(5, 5, 35, 35));
        dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(0, 0, 0));
        // Without an earlier clip the whole surface less the rectangle stays open.
        dc.SelectClipRgn(nullptr);
        dc.ExcludeClipRect(CRect(0, 0, 40, 3));
        dc.FillSolidRect(CRect(0, 0, 40, 4), RGB(0, 0, 0));
    }
    EXPECT_EQ(CountColor(img, kBlack), 30 * 30 - 10 * 10 + 40);
    EXPECT_NE(img.pixel(20, 20), kBlack);
    EXPECT_NE(img.pixel(1, 1), kBlack);
    EXPECT_EQ(img.pixel(1, 3), kBlack);
}

TEST_F(GdiShapes, RestoreDCBringsBackTheClipInForceWhenSaved) {
    QImage img = WhiteSurface(40, 40);
    {
        CDC dc(&img);
        dc.IntersectClipRect(CRect(0, 0, 20, 40));
        const int saved = dc.SaveDC();
        dc.IntersectClipRect(CRect(0, 0, 20, 10));
        dc.FillSolidRect(CRect(0, 0, 40, 40), RGB(0, 0, 255)); // under the narrow clip
        ASSERT_TRUE(dc.RestoreDC(saved));
        CRect box;
        dc.GetClipBox(&box);
        EXPECT_EQ(box, CRect(0, 0, 20, 40));
        dc.SelectObject(CBrush(RGB(0, 0, 0)));
        dc.SelectStockObject(NULL_PEN);
        dc.Rectangle(0, 20, 41, 41); // under the restored clip: the left half only
        // Restoring to a state saved without a clip removes it.
        dc.SelectClipRgn(nullptr);
        dc.SaveDC();
        dc.IntersectClipRect(CRect(0, 0, 1, 1));
        dc.RestoreDC(-1);
        dc.FillSolidRect(CRect(39, 39, 40, 40), RGB(0, 0, 0));
    }
    EXPECT_EQ(CountColor(img, 0xFF0000FF), 20 * 10);
    EXPECT_EQ(InkBounds(img, 0xFFFFFFFF), QRect(0, 0, 40, 40));
    EXPECT_EQ(img.pixel(10, 30), kBlack);
    EXPECT_NE(img.pixel(30, 30), kBlack);
    EXPECT_EQ(img.pixel(39, 39), kBlack);
}

namespace {

class Canvas : public QWidget {
public:
    bool handleInPaint = false;

protected:
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        handleInPaint = dc.GetSafeHdc() != nullptr;
    }
};

std::vector<std::string>* g_logged = nullptr;

void Collect(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtDebugMsg && g_logged)
        g_logged->push_back(text.toStdString());
}

} // namespace

TEST_F(GdiShapes, ContextOnAWidgetOutsideItsPaintEventSaysItCannotDraw) {
    Canvas canvas;
    canvas.resize(30, 20);
    std::vector<std::string> logged;
    g_logged = &logged;
    QtMessageHandler previous = qInstallMessageHandler(Collect);
    {
        CDC dc(&canvas);
        EXPECT_EQ(dc.GetSafeHdc(), nullptr);
        dc.FillSolidRect(CRect(0, 0, 10, 10), RGB(0, 0, 0)); // harmless
    }
    qInstallMessageHandler(previous);
    g_logged = nullptr;
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("not in its paint event"), std::string::npos) << logged[0];

    canvas.grab();
    EXPECT_TRUE(canvas.handleInPaint);
    QImage img = WhiteSurface(4, 4);
    EXPECT_NE(CDC(&img).GetSafeHdc(), nullptr);
    EXPECT_NE(CDC::CreateRecording()->GetSafeHdc(), nullptr);
    QImage none;
    EXPECT_EQ(CDC(&none).GetSafeHdc(), nullptr);
}
