// Label placement across paints: a page settles after its first paints, and once settled, paints of an
// unchanged page draw the same labels in the same places. A change between paints must reach every label it
// affects; labels then settle again and stay.

#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

constexpr int kLinks = 30;

// A crowded page: short link lines in random directions, a port label at each end, so that labels compete
// for places and some searches fail.
std::unique_ptr<CNetMap> MakePage() {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coord(0, 220), length(60, 160);
    std::uniform_real_distribution<double> turn(0, 6.2831853);
    uint32_t id = 1;
    for (int i = 0; i < kLinks; ++i) {
        auto* link = new CLinkLine(0);
        const CPoint a(coord(random), coord(random));
        const double angle = turn(random);
        const int l = length(random);
        const CPoint pts[2] = {a, CPoint(a.x + static_cast<int>(l * std::cos(angle)),
                                         a.y + static_cast<int>(l * std::sin(angle)))};
        link->SetTwoPoint(pts);
        link->SetObjectID(id++);
        const std::string dev[2] = {"R" + std::to_string(i), "S" + std::to_string(i)};
        for (int end = 0; end < 2; ++end) {
            link->SetDevName(end, dev[end].c_str());
            link->SetPortName(end, ("Gi0/" + std::to_string(end)).c_str());
        }
        map->AddCreatedComponent(link, false, true);
        for (int end = 0; end < 2; ++end) {
            auto* label = new CCompLabel(CRect(0, 0, 40, 12));
            label->SetObjectID(id++);
            label->SetValueType(6);
            label->SetValueString("Gi0/" + std::to_string(end));
            label->SetDeviceName(dev[end]);
            label->SetPortName("Gi0/" + std::to_string(end));
            label->SetParentCompID(static_cast<int>(link->GetObjectID()));
            map->AddCreatedComponent(label, false, true);
        }
    }
    map->SetVisualRect(CRect(0, 0, 400, 300));
    return map;
}

CCompLabel* LabelOf(CNetMap& map, uint32_t id) { return dynamic_cast<CCompLabel*>(map.GetComponentByID(id)); }

std::vector<std::string> Paint(CNetMap& map, double zoom) {
    auto dc = CDC::CreateRecording();
    map.OnDraw(dc.get(), zoom, 1, false, false, false);
    return dc->Recorded();
}

struct Change {
    const char* name;
    std::function<void(CNetMap&)> apply;
    double zoomAfter = 1.0;
};

class LabelPassSettling : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

} // namespace

TEST_F(LabelPassSettling, UnchangedPagesDrawTheSameAndChangesSettle) {
    const std::vector<Change> changes = {
        {"nothing", [](CNetMap&) {}},
        {"zoom", [](CNetMap&) {}, 1.5},
        {"scroll", [](CNetMap& m) { m.SetVisualRect(CRect(100, 80, 500, 380)); }},
        {"label text through the page", [](CNetMap& m) { m.SetLabelText(3, "GigabitEthernet0/1/0/24"); }},
        {"label hidden", [](CNetMap& m) { LabelOf(m, 9)->SetVisible(0); }},
        {"most labels deleted",
         [](CNetMap& m) {
             for (CCompBase* comp : m.GetComponentList())
                 if (comp->GetObjectID() % 3 != 0 && dynamic_cast<CCompLabel*>(comp))
                     comp->SetDeleted(1);
         }},
        {"threshold", [](CNetMap& m) { m.GetPortLabelCtrl()->SetPortLabelZoomThresh(6, 140); }},
        {"port renamed", [](CNetMap& m) { m.ChangePortName(1, "R0", "Gi0/0", "FastEthernet0/0/0/0/1"); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto map = MakePage();
        Paint(*map, 1.0);
        const auto settled = Paint(*map, 1.0);
        EXPECT_EQ(Paint(*map, 1.0), settled);
        change.apply(*map);
        Paint(*map, change.zoomAfter);
        const auto after = Paint(*map, change.zoomAfter);
        EXPECT_EQ(Paint(*map, change.zoomAfter), after);
    }
}
