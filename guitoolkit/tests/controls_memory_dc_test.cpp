/*
 * Checks an off-screen drawing context against its target image, then monitor geometry. The
 * drawing tests compare the target with a copy taken beforehand, which shows what ToDC changed and
 * what it left alone. The monitor tests use fixed rectangles for the arithmetic and the screens
 * present for the queries.
 */
#include "guitoolkit/controls/memory_dc.h"
#include "guitoolkit/controls/monitors.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <QImage>

#include <stdexcept>

namespace {

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::RGB;

class MemoryDcTest : public vexa::ui::testing::AppTest {
protected:
    // Gives each pixel its own colour, since 2x and 3y stay below 256 at this size, so a copy
    // shifted by even one pixel shows up.
    static QImage Pattern() {
        QImage img(100, 80, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                img.setPixel(x, y, qRgb(x * 2, y * 3, (x + y) % 256));
        return img;
    }
};

TEST_F(MemoryDcTest, EmptyRectangleTakesTheClipBoxAndFromToRestoresTheTarget) {
    QImage target = Pattern();
    const QImage before = target;
    {
        // The inner scope ends before the comparison, so mem and then dc are gone by the time
        // target is read; mem was given the address of dc and has to go first.
        CDC dc(&target);
        CMemoryDC mem(&dc);
        ASSERT_TRUE(mem.IsValid());
        EXPECT_EQ(mem.GetRect(), CRect(0, 0, 100, 80));
        EXPECT_EQ(mem.GetBitmap().GetSize(), vexa::ui::CSize(100, 80));
        mem.FromDC();
        mem.ToDC();
    }
    EXPECT_EQ(target, before);
}

TEST_F(MemoryDcTest, FrameDrawnAtTheTargetsLogicalPlaceLandsThereInOneCopy) {
    QImage target = Pattern();
    const QImage before = target;
    {
        CDC dc(&target);
        CMemoryDC mem(&dc, CRect(20, 10, 60, 40));
        ASSERT_TRUE(mem.IsValid());
        // Prepared like the target would be for this part: logical (20, 10) is the frame's first pixel.
        mem.SetViewportOrg(-20, -10);
        mem.FillSolidRect(CRect(20, 10, 60, 40), RGB(255, 255, 255));
        mem.FillSolidRect(CRect(30, 15, 35, 20), RGB(255, 0, 0));
        EXPECT_EQ(target, before) << "nothing reaches the target before ToDC";
        mem.ToDC();
    }
    EXPECT_EQ(target.pixel(30, 15), qRgb(255, 0, 0));
    EXPECT_EQ(target.pixel(20, 10), qRgb(255, 255, 255));
    // Right and bottom edges are exclusive: (59, 39) is the last copied pixel, and (60, 40) keeps
    // its old value.
    EXPECT_EQ(target.pixel(59, 39), qRgb(255, 255, 255));
    EXPECT_EQ(target.pixel(60, 40), before.pixel(60, 40));
    EXPECT_EQ(target.pixel(19, 10), before.pixel(19, 10));
}

TEST_F(MemoryDcTest, WithoutTargetItStaysInvalid) {
    CMemoryDC mem;
    EXPECT_FALSE(mem.IsValid());
    // Neither call may have an effect when no target is attached.
    mem.ToDC();
    mem.Destroy();
    EXPECT_FALSE(mem.IsValid());
}

TEST_F(MemoryDcTest, MonitorArithmeticOnFixedRectangles) {
    const CRect monitor(0, 0, 1920, 1080);
    struct Case {
        const char* name;
        CRect rect;
        CRect clipped;
    };
    // Rectangles are moved, not cut. The first is 300 by 200, so it ends up at 1920 - 300 = 1620
    // and 1080 - 200 = 880. One larger than the area keeps its size and runs past the right and
    // bottom edges.
    const Case clips[] = {
        {"beyond the bottom right", CRect(1900, 1000, 2200, 1200), CRect(1620, 880, 1920, 1080)},
        {"inside stays", CRect(100, 100, 400, 300), CRect(100, 100, 400, 300)},
        {"beyond the top left", CRect(-50, -20, 250, 180), CRect(0, 0, 300, 200)},
        {"larger than the area meets its left and top", CRect(500, 500, 2500, 1700), CRect(0, 0, 2000, 1200)},
    };
    for (const Case& c : clips) {
        CRect r = c.rect;
        CMonitor::ClipRectToArea(&r, monitor);
        EXPECT_EQ(r, c.clipped) << c.name;
    }
    CRect centred(0, 0, 301, 201);
    CMonitor::CenterRectInArea(&centred, monitor);
    // Halves round down: (1920 - 301) / 2 = 809 and (1080 - 201) / 2 = 439. The next area starts
    // at x = 1920, which is added in: 1920 + (1920 - 100) / 2 = 2830.
    EXPECT_EQ(centred, CRect(809, 439, 1110, 640));
    CRect offset(0, 0, 100, 100);
    CMonitor::CenterRectInArea(&offset, CRect(1920, 0, 3840, 1200));
    EXPECT_EQ(offset, CRect(2830, 550, 2930, 650));
}

TEST_F(MemoryDcTest, MonitorsComeFromTheScreens) {
    EXPECT_FALSE(CMonitors::IsMonitor(nullptr));
    CMonitors monitors;
    ASSERT_GE(monitors.GetCount(), 1);
    EXPECT_EQ(monitors.GetCount(), CMonitors::GetMonitorCount());
    // Indices start at 0, so the count itself is one past the last monitor.
    EXPECT_THROW(monitors.GetMonitor(monitors.GetCount()), std::invalid_argument);
    const CMonitor primary = CMonitors::GetPrimaryMonitor();
    EXPECT_TRUE(primary.IsMonitor());
    EXPECT_TRUE(primary.IsPrimaryMonitor());
    CRect area;
    primary.GetMonitorRect(&area);
    EXPECT_FALSE(area.IsRectEmpty());
    EXPECT_TRUE(primary.IsOnMonitor(area.TopLeft()));
    EXPECT_FALSE(primary.IsOnMonitor(area.BottomRight()));
    CRect desktop;
    CMonitors::GetVirtualDesktopRect(&desktop);
    // Holds just where the test runs with a single screen, because the virtual desktop spans all
    // of them.
    EXPECT_EQ(desktop, area) << "one screen";
    // Far outside every screen, the nearest monitor is still found, and clipping brings a rectangle back.
    const CRect far(area.right + 500, area.bottom + 500, area.right + 600, area.bottom + 550);
    EXPECT_FALSE(CMonitors::IsOnScreen(&far));
    const CMonitor nearest = CMonitors::GetNearestMonitor(&far);
    EXPECT_TRUE(nearest == primary);
    CRect back = far;
    nearest.ClipRectToMonitor(&back, false);
    EXPECT_EQ(back, CRect(area.right - 100, area.bottom - 50, area.right, area.bottom));
    CMonitor copy(primary);
    // Detach hands back the handle and leaves copy without a monitor.
    EXPECT_EQ(copy.Detach(), static_cast<HMONITOR>(primary));
    EXPECT_FALSE(copy.IsMonitor());
}

} // namespace
