// A small page painted onto an image: the background, its devices, the link between them and their name
// labels land where the page holds them.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Two devices with a name label under each and a link between them, all added to one map that the
// test paints twice. The a and b pointers stay usable after AddCreatedComponent, so the link can
// take its end ids from them.
class MapDrawPage : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
        a = Device("R1", {20, 20, 60, 60});
        b = Device("R2", {300, 20, 340, 60});
        auto* link = new CLinkLine(0);
        // The ends sit on R1's right edge (x 60) and R2's left edge (x 300) at y 40, half way down
        // boxes that run from 20 to 60.
        CPoint ends[2] = {{60, 40}, {300, 40}};
        link->SetTwoPoint(ends);
        // The link refers to its ends by object id, so both devices have to be made before it.
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        map.AddCreatedComponent(link, true, true);
        map.BuildCompRelationship(nullptr);
        map.SetIntelligentZoom(0);
        // Inked holds the same three numbers as its ground colour. Change both together, or plain
        // background will count as ink.
        map.SetBkColor(vexa::ui::RGB(240, 250, 255));
    }
    CCompDevice* Device(const std::string& name, CRect rect) {
        auto* device = new CCompDevice(1000);
        device->SetDevNmgrID(name);
        device->SetNormalRect(rect);
        map.AddCreatedComponent(device, true, true);
        // The label starts 2 below the device and is 16 high: R1 at {20, 20, 60, 60} gets {20, 62,
        // 80, 78}, the rectangle the test later searches for text.
        auto* label = new CCompLabel(CRect(rect.left, rect.bottom + 2, rect.right + 20, rect.bottom + 18));
        label->SetValueType(1);
        label->SetParentCompID(static_cast<int>(device->GetObjectID()));
        label->SetDeviceName(name);
        label->SetValueString("WWWW");
        label->SetValueAlias("WWWW");
        map.AddCreatedComponent(label, true, true);
        return device;
    }
    // Pixels inside r that differ from the background.
    int Inked(const QImage& image, CRect r) const {
        // The alpha byte is masked off on both sides of the comparison, so colour alone decides
        // what counts as ink.
        const QRgb ground = qRgb(240, 250, 255);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                n += (image.pixel(x, y) & 0xFFFFFF) != (ground & 0xFFFFFF);
        return n;
    }

    CNetMap map;
    CCompDevice* a = nullptr;
    CCompDevice* b = nullptr;
};

} // namespace

TEST_F(MapDrawPage, DevicesLinksAndLabelsLandWhereExpected) {
    QImage image(400, 120, QImage::Format_ARGB32_Premultiplied);
    // Black differs from the ground colour, so an area left unfilled by OnDraw would count as ink.
    // The zero counts below therefore also prove that the background was painted there.
    image.fill(Qt::black);
    {
        vexa::ui::CDC dc(&image);
        map.OnDraw(&dc, 1.0, 1, false, true, false);
    }
    EXPECT_EQ(image.pixel(200, 100) & 0xFFFFFF, qRgb(240, 250, 255) & 0xFFFFFF); // background filled
    EXPECT_GT(Inked(image, {20, 20, 60, 60}), 0);                                // devices
    EXPECT_GT(Inked(image, {300, 20, 340, 60}), 0);
    EXPECT_GT(Inked(image, {150, 36, 210, 44}), 0);  // the link across the middle
    EXPECT_EQ(Inked(image, {150, 70, 210, 110}), 0); // nothing below it
    EXPECT_GT(Inked(image, {20, 62, 80, 78}), 10);   // the name labels' texts
    EXPECT_GT(Inked(image, {300, 62, 360, 78}), 10);

    // Hidden labels and a visual rectangle that leaves out the second device.
    for (CCompBase* comp : map.GetComponentList())
        if (comp->GetType() == 55)
            comp->SetVisible(0);
    // R1 ends at x 60, inside this view; R2 starts at x 300, outside it.
    map.SetVisualRect(CRect(0, 0, 100, 120));
    // Wipes the first painting, so that nothing from it can pass for output of the second.
    image.fill(Qt::black);
    {
        vexa::ui::CDC dc(&image);
        map.OnDraw(&dc, 1.0, 1, false, true, false);
    }
    EXPECT_GT(Inked(image, {20, 20, 60, 60}), 0);
    EXPECT_EQ(Inked(image, {300, 20, 340, 60}), 0);
    EXPECT_EQ(Inked(image, {20, 62, 80, 78}), 0);
}
