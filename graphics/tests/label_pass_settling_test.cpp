// Label placement across paints: a page settles after its first paints, and once settled, paints of an
// unchanged page draw the same labels in the same places. A change between paints must reach every label it
// affects; labels then settle again and stay.

#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/port_label_page.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

constexpr int kLinks = 30;

// A crowded page where labels compete for places and some searches fail.
std::unique_ptr<CNetMap> MakePage() {
    auto map = vexa::test::MakePortLabelPage({kLinks, 220, 60, 160, 11});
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
