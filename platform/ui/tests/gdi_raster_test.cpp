// The sixteen pen raster operations, each drawn every way the layer draws, against its definition.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPixmap>

using namespace vexa::ui;

namespace {

using GdiRaster = vexa::ui::testing::AppTest;

// One mode and its expected result, computed on 0xRRGGBB values. The inverting modes also set the
// top eight bits, so callers mask the result to 24 bits before comparing.
struct Rop2Case {
    int rop;
    const char* name;
    uint32_t (*result)(uint32_t pen, uint32_t dst);
};

// Written out from what each mode means, not from the layer's table.
const Rop2Case kRop2Cases[] = {
    {R2_BLACK, "R2_BLACK", [](uint32_t, uint32_t) { return 0u; }},
    {R2_NOTMERGEPEN, "R2_NOTMERGEPEN", [](uint32_t p, uint32_t d) { return ~(p | d); }},
    {R2_MASKNOTPEN, "R2_MASKNOTPEN", [](uint32_t p, uint32_t d) { return ~p & d; }},
    {R2_NOTCOPYPEN, "R2_NOTCOPYPEN", [](uint32_t p, uint32_t) { return ~p; }},
    {R2_MASKPENNOT, "R2_MASKPENNOT", [](uint32_t p, uint32_t d) { return p & ~d; }},
    {R2_NOT, "R2_NOT", [](uint32_t, uint32_t d) { return ~d; }},
    {R2_XORPEN, "R2_XORPEN", [](uint32_t p, uint32_t d) { return p ^ d; }},
    {R2_NOTMASKPEN, "R2_NOTMASKPEN", [](uint32_t p, uint32_t d) { return ~(p & d); }},
    {R2_MASKPEN, "R2_MASKPEN", [](uint32_t p, uint32_t d) { return p & d; }},
    {R2_NOTXORPEN, "R2_NOTXORPEN", [](uint32_t p, uint32_t d) { return ~(p ^ d); }},
    {R2_NOP, "R2_NOP", [](uint32_t, uint32_t d) { return d; }},
    {R2_MERGENOTPEN, "R2_MERGENOTPEN", [](uint32_t p, uint32_t d) { return ~p | d; }},
    {R2_COPYPEN, "R2_COPYPEN", [](uint32_t p, uint32_t) { return p; }},
    {R2_MERGEPENNOT, "R2_MERGEPENNOT", [](uint32_t p, uint32_t d) { return p | ~d; }},
    {R2_MERGEPEN, "R2_MERGEPEN", [](uint32_t p, uint32_t d) { return p | d; }},
    {R2_WHITE, "R2_WHITE", [](uint32_t, uint32_t) { return 0xFFFFFFu; }},
};

// The ways a figure reaches the pixels.
enum class Way {
    ThinLineOnPixels,   // a one-pixel line written straight into the image
    ThinLineThroughPen, // the same line while a copy shares the image, so it goes through the painter
    FillThroughPainter, // a brush fill, through the painter's composition
};

} // namespace

TEST_F(GdiRaster, EveryRop2MatchesItsDefinitionOnEveryPath) {
    // Pen and destination hold every pairing of bits in every channel.
    const uint32_t pen = 0xCC0F3C; // 0xRRGGBB
    // In the red channel, for instance, 0xCC is 11001100 and 0xAA is 10101010, so the bit pairs
    // 11, 10, 01 and 00 all occur. A mode that mishandles just one pairing still gives a wrong
    // colour.
    const uint32_t dst = 0xAA5566;
    // A COLORREF keeps red in its lowest byte, the reverse of the 0xRRGGBB value above, so it is
    // built from the channels and not from pen.
    const COLORREF penColor = RGB(0xCC, 0x0F, 0x3C);
    for (Way way : {Way::ThinLineOnPixels, Way::ThinLineThroughPen, Way::FillThroughPainter}) {
        for (const Rop2Case& c : kRop2Cases) {
            QImage img(20, 20, QImage::Format_RGB32);
            img.fill(QColor::fromRgb(0xFF000000u | dst));
            // Declared outside the drawing block so that the shared copy is still alive while the
            // line is drawn.
            QImage sharer;
            {
                CDC dc(&img);
                // SetROP2 returns the mode it replaces, which on a new context is R2_COPYPEN.
                EXPECT_EQ(dc.SetROP2(c.rop), R2_COPYPEN);
                if (way == Way::FillThroughPainter) {
                    // Without a pen the rectangle is pure brush fill, so only the fill's path is
                    // exercised.
                    dc.SelectStockObject(NULL_PEN);
                    dc.SelectObject(CBrush(penColor));
                    dc.Rectangle(2, 2, 18, 18);
                } else {
                    // QImage copies share pixels until one is written. The copy must exist before
                    // the line is drawn, or the line would take the direct path and this case
                    // would repeat the first one.
                    if (way == Way::ThinLineThroughPen)
                        sharer = img;
                    dc.SelectObject(CPen(PS_SOLID, 1, penColor));
                    dc.MoveTo(2, 10);
                    dc.LineTo(18, 10);
                }
            }
            // R2_MASKPEN gives 0xCC0F3C & 0xAA5566 = 0x880524, and R2_XORPEN gives 0x665A5A. The
            // mask drops the unused top byte on both sides.
            const uint32_t expected = c.result(pen, dst) & 0xFFFFFF;
            EXPECT_EQ(img.pixel(10, 10) & 0xFFFFFF, expected) << c.name << " way " << int(way);
            EXPECT_EQ(img.pixel(10, 0) & 0xFFFFFF, dst)
                << c.name << " way " << int(way); // outside the figure
        }
    }
}

TEST_F(GdiRaster, ThinFiguresThroughThePainterMatchThePixelsWrittenDirectly) {
    // Level and upright runs, diagonals, steep and shallow slopes, a path that goes back over itself (each
    // pass counts under XOR) and single-pixel steps.
    const CPoint zigzag[] = {{2, 2}, {20, 2}, {20, 12}, {8, 12}, {14, 6}, {15, 17}, {3, 16}, {3, 4}, {3, 9},
                             {22, 9}, {6, 9}, {7, 10}, {7, 11}};
    // A figure and the context settings it needs. The draw functions capture nothing, so they
    // convert to plain function pointers and get the zigzag as an argument.
    struct Figure {
        const char* name;
        int penStyle;
        bool opaqueBackground;
        bool clipped;
        void (*draw)(CDC& dc, const CPoint* zigzag, int count);
    };
    const Figure figures[] = {
        {"rectangle", PS_SOLID, false, false, [](CDC& dc, const CPoint*, int) { dc.Rectangle(3, 4, 19, 15); }},
        {"one-pixel rectangles", PS_SOLID, false, false,
         [](CDC& dc, const CPoint*, int) {
             // The right and bottom edges are exclusive, so this is a single column, the next a
             // single row, and the last a 2 × 2 block that is all outline. Where opposite sides
             // coincide, a pixel drawn twice would cancel under XOR.
             dc.Rectangle(2, 2, 3, 12);
             dc.Rectangle(5, 2, 18, 3);
             dc.Rectangle(7, 7, 9, 9);
         }},
        {"polyline", PS_SOLID, false, false, [](CDC& dc, const CPoint* z, int n) { dc.Polyline(z, n); }},
        {"polygon outline", PS_SOLID, false, false,
         [](CDC& dc, const CPoint* z, int n) {
             dc.SelectStockObject(NULL_BRUSH);
             dc.Polygon(z, n);
         }},
        {"dashes over an opaque background", PS_DASHDOT, true, false,
         [](CDC& dc, const CPoint* z, int n) {
             // In opaque mode the gaps between dashes are painted in the background colour, so
             // both paths must agree on the gaps as well as on the dashes.
             dc.Polyline(z, n);
             dc.Rectangle(1, 1, 23, 19);
         }},
        {"clipped", PS_SOLID, false, true,
         [](CDC& dc, const CPoint* z, int n) {
             dc.Polyline(z, n);
             // This outline follows the image's border, which lies wholly outside the clip region,
             // so none of it may appear.
             dc.Rectangle(0, 0, 24, 20);
         }},
    };
    const COLORREF penColor = RGB(0xCC, 0x0F, 0x3C);
    for (const Figure& f : figures) {
        for (const Rop2Case& c : kRop2Cases) {
            QImage seed(24, 20, QImage::Format_RGB32);
            // Neighbouring pixels get different destination colours, so a result computed from the
            // wrong pixel shows up. The product can spill past 24 bits, for x + 3y = 80 for
            // example, but the OR keeps the top byte at 0xFF.
            for (int y = 0; y < seed.height(); ++y)
                for (int x = 0; x < seed.width(); ++x)
                    seed.setPixel(x, y, 0xFF000000u | (0x0B1D37u * uint32_t(x + 3 * y)));
            // Both contexts run through the same setup, so a difference between the two images can
            // only come from the drawing path.
            auto draw = [&](CDC& dc) {
                dc.SetROP2(c.rop);
                dc.SetBkMode(f.opaqueBackground ? OPAQUE : TRANSPARENT);
                dc.SetBkColor(RGB(0x30, 0xA0, 0x50));
                if (f.clipped) {
                    CRgn region;
                    region.CreateRectRgn(4, 3, 21, 8);
                    CRgn lower;
                    lower.CreateRectRgn(1, 11, 13, 19);
                    // The clip becomes two separate rectangles, x 4 to 20 by y 3 to 7 and x 1 to
                    // 12 by y 11 to 18, so a line can leave the region and enter it again.
                    region.CombineRgn(&region, &lower, RGN_OR);
                    dc.SelectClipRgn(&region);
                }
                CPen pen(f.penStyle, 1, penColor);
                dc.SelectObject(pen);
                dc.SelectStockObject(NULL_BRUSH);
                f.draw(dc, zigzag, int(std::size(zigzag)));
            };
            // The deep copy leaves this image the only owner of its pixels. A shared one would be
            // drawn through the painter, and the test would compare that path with itself.
            QImage images[2] = {seed.copy(), QImage()};
            {
                CDC dc(&images[0]); // the pixels written straight into the image
                draw(dc);
            }
            // A window's paint: no image to write into, everything goes through the painter.
            QPixmap target = QPixmap::fromImage(seed);
            {
                QPainter painter(&target);
                // The context is declared after the painter it draws with, so it is destroyed
                // first, and both are finished before the pixmap is read.
                CDC dc(&painter);
                draw(dc);
            }
            // A pixmap's own format depends on the platform; converting to RGB32 makes whole pixel
            // values comparable.
            images[1] = target.toImage().convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < images[0].height(); ++y)
                for (int x = 0; x < images[0].width(); ++x)
                    ASSERT_EQ(images[1].pixel(x, y), images[0].pixel(x, y))
                        << f.name << " " << c.name << " at " << x << "," << y;
        }
    }
}
