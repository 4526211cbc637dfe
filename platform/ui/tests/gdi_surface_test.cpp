// The widget and printer back ends: same calls, their own device caps.
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"
#include "platform/ui/tests/gdi_test_pixels.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <QWidget>

using namespace vexa::ui;

namespace {

using GdiSurface = vexa::ui::testing::AppTest;

class PaintedWidget : public QWidget {
public:
    CSize caps;
    CRect clipBox;
    bool printing = true;

protected:
    void paintEvent(QPaintEvent*) override {
        CDC dc(this);
        caps = CSize(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(LOGPIXELSX));
        printing = dc.IsPrinting();
        dc.GetClipBox(&clipBox);
        dc.FillSolidRect(CRect(0, 0, 40, 30), RGB(255, 255, 255));
        dc.FillSolidRect(CRect(10, 10, 20, 20), RGB(0, 0, 255));
    }
};

} // namespace

TEST_F(GdiSurface, WidgetBackEndPaintsInItsPaintEvent) {
    PaintedWidget w;
    w.resize(40, 30);
    QImage shot = w.grab().toImage();
    EXPECT_EQ(w.caps, CSize(40, 96));
    EXPECT_FALSE(w.printing);
    EXPECT_EQ(shot.pixel(15, 15) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(shot.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(w.clipBox, CRect(0, 0, 40, 30));
    // A partial repaint opens only the invalid part.
    w.show();
    QCoreApplication::processEvents();
    w.clipBox = CRect();
    w.repaint(QRect(5, 6, 10, 8));
    EXPECT_EQ(w.clipBox, CRect(5, 6, 15, 14));
}

TEST_F(GdiSurface, PdfBackEndPrintsWithPageCaps) {
    const std::string path = vexa::test::TempDir() + "/page.pdf";
    {
        QPdfWriter pdf(QString::fromStdString(path));
        pdf.setResolution(300);
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
        CDC dc(&pdf);
        EXPECT_TRUE(dc.IsPrinting());
        EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
        // A4 is 210 mm wide: 2480 dots at 300 per inch; 10 mm margins are 118 dots.
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), 118, 1);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZRES), 2480 - 2 * 118, 2);
        EXPECT_NEAR(dc.GetDeviceCaps(HORZSIZE), 190, 1);
        dc.Rectangle(100, 100, 600, 400);
        dc.TextOut(120, 120, "Printed");
        CRect clip;
        dc.GetClipBox(&clip);
        EXPECT_EQ(clip.left, 0);
        EXPECT_NEAR(clip.right, 2480 - 2 * 118, 2);
    }
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5).startsWith("%PDF"));
}

TEST_F(GdiSurface, PrinterBackEndReportsItsResolutionAndMargins) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(vexa::test::TempDir() + "/printer.pdf"));
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    CDC dc(static_cast<QPagedPaintDevice*>(&printer));
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 600);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETY), 118, 1); // 5 mm at 600 per inch
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 7016, 2); // 297 mm
    EXPECT_NEAR(dc.GetDeviceCaps(VERTRES), 7016 - 2 * 118, 3);
    // Fonts are device pixels: a -100 em is 100 printer dots, so a point size needs the printer resolution.
    CFont font;
    font.CreatePointFont(120, "Arial", &dc);
    EXPECT_EQ(font.GetLogFont().lfHeight, -100);
}

TEST_F(GdiSurface, ChildWidgetsClipBoxIsInItsOwnPixels) {
    // A child paints straight into its window's store, where it sits at an offset: the open part is still
    // given in the child's own pixels, whether the window paints, the child repaints or the window is grabbed.
    QWidget window;
    window.resize(120, 90);
    auto* child = new PaintedWidget;
    child->setParent(&window);
    child->setGeometry(30, 20, 40, 30);
    window.show();
    for (int i = 0; i < 5 && child->clipBox.IsRectEmpty(); ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(child->clipBox, CRect(0, 0, 40, 30));

    struct Case {
        const char* name;
        QRect repaint; // empty: the whole child
        CRect open;
    };
    const Case cases[] = {
        {"whole child", QRect(), CRect(0, 0, 40, 30)},
        {"part of it", QRect(5, 6, 10, 8), CRect(5, 6, 15, 14)},
        {"its corner", QRect(0, 0, 3, 2), CRect(0, 0, 3, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        child->clipBox = CRect();
        if (c.repaint.isEmpty())
            child->repaint();
        else
            child->repaint(c.repaint);
        EXPECT_EQ(child->clipBox, c.open);
    }

    child->clipBox = CRect();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(child->clipBox, CRect(0, 0, 40, 30));
    EXPECT_EQ(shot.pixel(45, 35) & 0xFFFFFF, 0x0000FFu); // the child's (15, 15)
    EXPECT_EQ(shot.pixel(32, 22) & 0xFFFFFF, 0xFFFFFFu); // its top-left corner is painted too
}
