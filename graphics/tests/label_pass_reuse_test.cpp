// A settled page draws its kept label places instead of searching again: two identical pages receive the
// same long run of changes of every kind (some between the paints that settle a page, some that move no
// geometry) and must draw the same calls and leave the same label lists and places after every paint; one
// of them is told of a change before each paint, so it never settles and searches every time.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/label/comp_label.h"
#include "graphics/label/label_pass_list.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/layer/layer.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/port_label_page.h"
#include "graphics/tests/recorded_page_paint.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CRect;

namespace {

// Ids of the crowded page: link i (from 0) is 3i + 1 with its port labels 3i + 2 and 3i + 3; devices from
// kDevice with their name labels from kDeviceLabel; a site around the first two devices.
constexpr int kLinks = 36;
// The links and port labels use ids 1 to 108, the last link being 106 with labels 107 and 108.
// These ranges start above that, so no two components share an id.
constexpr uint32_t kDevice = 200, kDeviceLabel = 220, kSite = 300, kAdded = 400;
constexpr int kDevices = 6;

std::unique_ptr<CNetMap> MakePage() {
    auto map = vexa::test::MakePortLabelPage({kLinks, 300, 60, 160, 7});
    for (int i = 0; i < kDevices; ++i) {
        // Three devices to a row: device 4 has i % 3 = 1 and i / 3 = 1, so it stands at (150,
        // 170).
        const int x = 30 + (i % 3) * 120, y = 40 + (i / 3) * 130;
        auto* device = new CCompDevice(1000);
        device->SetDevNmgrID("D" + std::to_string(i));
        device->SetNormalRect(CRect(x, y, x + 40, y + 40));
        // The id is set before the page takes the device, so that the steps can use fixed ids that
        // are the same on both pages.
        device->SetObjectID(kDevice + i);
        map->AddCreatedComponent(device, false, true);
        auto* label = new CCompLabel(CRect(x - 5, y + 42, x + 45, y + 56));
        label->SetObjectID(kDeviceLabel + i);
        label->SetValueType(1);
        label->SetValueString(device->GetDevNmgrID());
        label->SetValueAlias(device->GetDevNmgrID());
        label->SetDeviceName(device->GetDevNmgrID());
        // The label is tied to its device by id, and the device has been added just before it.
        label->SetParentCompID(static_cast<int>(kDevice + i));
        map->AddCreatedComponent(label, false, true);
    }
    auto* site = new CCompSite(CRect(20, 30, 200, 110));
    site->SetObjectID(kSite);
    map->AddCreatedComponent(site, false, false);
    // Runs once everything is on the page, so that the site and the labels can be related to
    // devices that already exist.
    map->BuildCompRelationship(nullptr);
    map->SetVisualRect(CRect(0, 0, 400, 300));
    return map;
}

template <class T> T* Get(CNetMap& map, uint32_t id) {
    return dynamic_cast<T*>(map.GetComponentByID(id));
}

// The n-th port label from the end of the list that the last paint placed and drew: late in the pass, it is
// placed afresh after the first failed search, so that a change to it shows.
CCompLabel* DrawnPortLabel(CNetMap& map, int n) {
    const CComponentList& list = map.GetComponentList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* label = dynamic_cast<CCompLabel*>(*it);
        // Name labels have no port name and are passed over. The countdown stands last in the
        // condition, so that it counts just the labels that pass the other tests. The const access
        // reads the polygon without using the overload through which steps change it.
        if (label && !label->GetPortName().empty() && label->HasBeenDrawn() &&
            std::as_const(*label).GetBoundRect().IsValid() && n-- == 0)
            return label;
    }
    return nullptr;
}

using Painted = vexa::test::RecordedPageLabels;

Painted Paint(CNetMap& map, double zoom) {
    return vexa::test::RecordPagePaintAndLabels(map, zoom);
}

struct Step {
    const char* name;
    std::function<void(CNetMap&)> change;
    // With one or two paints the next change can arrive before the page has settled, while the
    // default of three gives it time to settle again.
    int paints = 3;
    double zoom = 0; // 0: as before
};

class LabelPassReuse : public vexa::ui::testing::AppTest {
protected:
    // The graphics module is initialised after the base set-up and before a test calls MakePage.
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

} // namespace

TEST_F(LabelPassReuse, KeptPassesDrawAsSearchingPassesDo) {
    const auto label = [](CNetMap& m, uint32_t id) { return Get<CCompLabel>(m, id); };
    // The ids are remembered because a hidden or deleted label is no longer among the drawn ones,
    // so DrawnPortLabel could not find it for the step that brings it back. The second page writes
    // the same value again.
    uint32_t hidden = 0, deleted = 0; // the same label on both pages, which change alike
    // The steps run in order on one pair of pages and build on each other: showing a label again
    // needs the step that hid it, and the zoom of one step lasts until another sets a new one.
    const std::vector<Step> steps = {
        {"nothing", [](CNetMap&) {}},
        {"label text", [&](CNetMap& m) { DrawnPortLabel(m, 0)->SetValueString("GigabitEthernet0/0/0/17"); }},
        {"label text through the page, one paint", [](CNetMap& m) { m.SetLabelText(8, "Te1/1/1/1"); }, 1},
        {"alias shown", [&](CNetMap& m) { DrawnPortLabel(m, 1)->SetShowAlias(1); }, 2},
        {"label hidden",
         [&](CNetMap& m) {
             hidden = DrawnPortLabel(m, 2)->GetObjectID();
             label(m, hidden)->SetVisible(0);
         }},
        {"label shown again, one paint", [&](CNetMap& m) { label(m, hidden)->SetVisible(1); }, 1},
        {"label deleted",
         [&](CNetMap& m) {
             deleted = DrawnPortLabel(m, 3)->GetObjectID();
             label(m, deleted)->SetDeleted(1);
         }},
        {"label undeleted", [&](CNetMap& m) { label(m, deleted)->SetDeleted(0); }, 2},
        {"threshold", [](CNetMap& m) { m.GetPortLabelCtrl()->SetPortLabelZoomThresh(6, 140); }},
        {"threshold back, one paint", [](CNetMap& m) { m.GetPortLabelCtrl()->SetPortLabelZoomThresh(6, 80); },
         1},
        {"position across the link", [](CNetMap& m) { m.GetPortLabelCtrl()->SetPortLabelYPos(6, 1); }},
        {"port renamed", [](CNetMap& m) { m.ChangePortName(1, "R0", "Gi0/0", "FastEthernet0/0/0/0/1"); }},
        {"device selected", [](CNetMap& m) { Get<CCompDevice>(m, kDevice)->SetSelected(1); }},
        {"label selected", [&](CNetMap& m) { label(m, kDeviceLabel + 1)->SetSelected(1); }, 2},
        {"zoomed in", [](CNetMap&) {}, 3, 1.5},
        {"zoomed out", [](CNetMap&) {}, 3, 0.8},
        {"zoomed back, one paint", [](CNetMap&) {}, 1, 1.0},
        {"scrolled", [](CNetMap& m) { m.SetVisualRect(CRect(60, 40, 460, 340)); }},
        {"scrolled back", [](CNetMap& m) { m.SetVisualRect(CRect(0, 0, 400, 300)); }, 2},
        {"font",
         [&](CNetMap& m) {
             CCompLabel* drawn = DrawnPortLabel(m, 4);
             // The font is copied, changed and handed back through SetFont, so the change passes
             // through the label's setter. A negative height asks for a character height of 15
             // rather than a cell height.
             vexa::ui::LOGFONT font = *drawn->GetFont();
             font.lfHeight = -15;
             drawn->SetFont(font);
         }},
        {"fixed", [&](CNetMap& m) { DrawnPortLabel(m, 5)->SetFixed(true); }},
        {"x offset", [&](CNetMap& m) { DrawnPortLabel(m, 6)->SetXOffset(0.6f); }},
        {"vertical position kind", [&](CNetMap& m) { DrawnPortLabel(m, 7)->SetYPosType(3); }},
        {"placements forgotten", [](CNetMap& m) { m.InvalidLabelRect(); }, 1},
        {"one polygon forgotten",
         [&](CNetMap& m) { DrawnPortLabel(m, 8)->GetBoundRect().SetValidFlag(false); }},
        {"drawn states set",
         [](CNetMap& m) {
             // Marks labels as drawn whether or not the last paint drew them. The geometry stays
             // the same, so the effect can come from the drawn states alone.
             for (CCompBase* comp : m.GetComponentList())
                 if (dynamic_cast<CCompLabel*>(comp))
                     comp->SetDrawnState(true);
         }},
        {"label on a hidden layer",
         [&](CNetMap& m) {
             // The next step finds this layer as the last one in the list, so no other layer may
             // be added between the two.
             CLayer* layer = m.AddLayer("hidden");
             layer->SetVisiable(false);
             label(m, kDeviceLabel + 2)->SetLayerID(layer->GetLayerID());
         }},
        {"layer shown", [](CNetMap& m) { m.GetLayerList().back()->SetVisiable(true); }},
        {"device moved",
         [](CNetMap& m) { Get<CCompDevice>(m, kDevice + 4)->SetNormalRect(CRect(150, 150, 190, 190)); }},
        {"device hidden, one paint", [](CNetMap& m) { Get<CCompDevice>(m, kDevice + 2)->SetVisible(0); }, 1},
        {"link moved", [](CNetMap& m) { Get<CLinkLine>(m, 7)->OnOffset(40, -30, 1.0); }},
        {"link turned over another",
         [](CNetMap& m) {
             // Id 10 is 3 * 3 + 1, so this is link 3. Its new ends run across a large part of the
             // view, and the label added in the next step has the same link as its parent.
             const vexa::ui::CPoint ends[2] = {{10, 10}, {300, 250}};
             Get<CLinkLine>(m, 10)->SetTwoPoint(ends);
         }},
        {"label added",
         [](CNetMap& m) {
             // Its id, type, text, device, port and parent are set before the page takes it, so it
             // arrives complete on both pages.
             auto* added = new CCompLabel(CRect(0, 0, 40, 12));
             added->SetObjectID(kAdded);
             added->SetValueType(6);
             added->SetValueString("Po1");
             added->SetDeviceName("R3");
             added->SetPortName("Po1");
             added->SetParentCompID(10);
             m.AddCreatedComponent(added, false, true);
         }},
        {"pass list cleared", [](CNetMap& m) { m.GetLabelsToDrawn().clear(); }},
        {"blinking", [](CNetMap& m) { m.AddBlink(m.GetComponentByID(kDevice + 3)); }, 2},
        {"blinking ends", [](CNetMap& m) { m.NoBlink(); }},
        {"monitoring", [](CNetMap& m) { m.SetMonitoring(true); }},
        {"monitoring ends", [](CNetMap& m) { m.SetMonitoring(false); }},
        {"layer-2 page", [](CNetMap& m) { m.SetNetMapType(2); }},
        {"intelligent zoom off", [](CNetMap& m) { m.SetIntelligentZoom(0); }, 2},
        {"intelligent zoom on", [](CNetMap& m) { m.SetIntelligentZoom(1); }},
        {"site moved",
         [](CNetMap& m) { Get<CCompSite>(m, kSite)->SetNormalRect(CRect(140, 160, 320, 250)); }},
        {"nothing at the end", [](CNetMap&) {}, 4},
    };
    // Two separate calls build equal pages with no component in common, so a change to one cannot
    // reach the other.
    auto kept = MakePage(), searching = MakePage();
    double zoom = 1.0;
    int settledPaints = 0;
    const auto compare = [&](const std::string& where) {
        SCOPED_TRACE(where);
        // Read before painting, since it is the state going into the paint that decides between
        // kept places and a search.
        const bool settled = kept->IsLabelPaintSettled();
        const Painted a = Paint(*kept, zoom);
        searching->NoteChange();
        const Painted b = Paint(*searching, zoom);
        settledPaints += settled ? 1 : 0;
        EXPECT_EQ(a.calls, b.calls);
        EXPECT_EQ(a.labels, b.labels);
        EXPECT_EQ(a.possible, b.possible);
        EXPECT_TRUE(a.states == b.states);
        // Checked after its paint as well: had the searching page settled, it might draw kept
        // places itself, and the comparison would show nothing.
        EXPECT_FALSE(searching->IsLabelPaintSettled());
    };
    for (int i = 0; i < 4; ++i)
        compare("first paints");
    for (const Step& step : steps) {
        step.change(*kept);
        step.change(*searching);
        // The zoom changes after both pages took the step and before their first paint, and 0
        // keeps the current value. The step "zoomed in" makes no other change and goes from 1.0 to
        // 1.5.
        if (step.zoom != 0)
            zoom = step.zoom;
        for (int i = 0; i < step.paints; ++i)
            compare(std::string(step.name) + ", paint " + std::to_string(i + 1));
        // Later steps start from the pages as this one left them, so going on after a mismatch
        // would report its consequences under other names.
        if (::testing::Test::HasFailure())
            break;
    }
    // The kept passes were drawn again, not only kept.
    EXPECT_GT(settledPaints, 10);
}

// Checks the state itself rather than the drawing: if a change left the page settled, the next
// paint could show old places.
TEST_F(LabelPassReuse, AnyChangeEndsTheSettledState) {
    // Ids 2 and 3 are the port labels of the first link, whose id is 1. The list mixes changes of
    // place with a colour, a setting and a layer, and the scroll moves the view by just 1.
    const std::vector<Step> changes = {
        {"label text", [](CNetMap& m) { Get<CCompLabel>(m, 2)->SetValueString("Gi9/9"); }},
        {"label colour", [](CNetMap& m) { Get<CCompLabel>(m, 2)->SetValueColor(0xFF); }},
        {"polygon", [](CNetMap& m) { Get<CCompLabel>(m, 3)->GetBoundRect().OffsetRect(1, 0); }},
        {"visibility", [](CNetMap& m) { Get<CCompLabel>(m, 3)->SetVisible(0); }},
        {"setting", [](CNetMap& m) { m.GetPortLabelCtrl()->SetPortLabelWeight(6, 10); }},
        {"layer", [](CNetMap& m) { m.AddLayer("new")->SetVisiable(false); }},
        {"scroll", [](CNetMap& m) { m.SetVisualRect(CRect(1, 0, 401, 300)); }},
    };
    for (const Step& step : changes) {
        SCOPED_TRACE(step.name);
        // A fresh page for each change, so that one change cannot hide that another failed to end
        // the settled state.
        auto map = MakePage();
        for (int i = 0; i < 6; ++i)
            Paint(*map, 1.0);
        // Without this the last check could pass on a page that had not settled in the first
        // place.
        ASSERT_TRUE(map->IsLabelPaintSettled());
        step.change(*map);
        // A single paint follows the change, and the page must still be unsettled after it: one
        // paint is not enough to settle again.
        Paint(*map, 1.0);
        EXPECT_FALSE(map->IsLabelPaintSettled());
    }
}
