// Paints ask the store's spatial index where the view lies. After a component changed its extent through
// any of its setters, the index must answer every component that meets the view (checked against a walk of
// the list), and a page whose index followed the change must paint as a page whose index was filed afresh
// after it.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/tests/recorded_page_paint.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Object ids of the page below.
enum : uint32_t {
    kNear = 1, // device in view, with its name label kNearLabel
    kNearLabel,
    kFar, // device well outside the view, with its name label kFarLabel
    kFarLabel,
    kBelow, // a long, flat device just below the view
    kRight, // a device right of the view
    kWide,  // a wide, flat device right of the view
    kLink,  // link line from kNear to kFar with port labels kLinkLabel0 and kLinkLabel1
    kLinkLabel0,
    kLinkLabel1,
    kFarLink, // link line well outside the view, with port label kFarLinkLabel
    kFarLinkLabel,
    kLoose, // a name label outside the view hanging on kFar
    kSite,  // a site around kNear, on some pages
    kNextId,
};

constexpr CRect kView(0, 0, 300, 200);

CCompDevice* AddDevice(CNetMap& map, uint32_t id, CRect rect) {
    auto* device = new CCompDevice(1000);
    device->SetDevNmgrID("R" + std::to_string(id));
    device->SetNormalRect(rect);
    device->SetObjectID(id);
    map.AddCreatedComponent(device, false, true);
    return device;
}

CCompLabel* AddLabel(CNetMap& map, uint32_t id, CRect rect, int kind, uint32_t parent,
                     const std::string& port) {
    auto* label = new CCompLabel(rect);
    label->SetObjectID(id);
    label->SetValueType(kind);
    label->SetValueString(port.empty() ? "R" + std::to_string(parent) : port);
    label->SetValueAlias(label->GetValueString());
    label->SetDeviceName("R" + std::to_string(parent));
    label->SetPortName(port);
    label->SetParentCompID(static_cast<int>(parent));
    map.AddCreatedComponent(label, false, true);
    return label;
}

CLinkLine* AddLink(CNetMap& map, uint32_t id, CPoint a, CPoint b) {
    auto* link = new CLinkLine(0);
    const CPoint ends[2] = {a, b};
    link->SetTwoPoint(ends);
    link->SetObjectID(id);
    link->SetDevName(0, "A");
    link->SetDevName(1, "B");
    link->SetPortName(0, "Gi0/0");
    link->SetPortName(1, "Gi0/1");
    map.AddCreatedComponent(link, false, true);
    return link;
}

// The site's group pass paints last and leaves its own label lists behind; without it the lists compared are
// the main pass's.
std::unique_ptr<CNetMap> MakePage(bool withSite) {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    map->SetNetMapSize(vexa::ui::CSize(2600, 1200));
    AddDevice(*map, kNear, CRect(40, 40, 80, 80));
    AddLabel(*map, kNearLabel, CRect(35, 82, 95, 96), 1, kNear, "");
    AddDevice(*map, kFar, CRect(1400, 1000, 1440, 1040));
    AddLabel(*map, kFarLabel, CRect(1395, 1042, 1455, 1056), 1, kFar, "");
    AddDevice(*map, kBelow, CRect(-450, 560, 750, 570));
    AddDevice(*map, kRight, CRect(560, 90, 600, 130));
    AddDevice(*map, kWide, CRect(560, 150, 2560, 170));
    AddLink(*map, kLink, CPoint(60, 60), CPoint(1420, 1020));
    AddLabel(*map, kLinkLabel0, CRect(0, 0, 40, 12), 6, kLink, "Gi0/0");
    AddLabel(*map, kLinkLabel1, CRect(0, 0, 40, 12), 6, kLink, "Gi0/1");
    AddLink(*map, kFarLink, CPoint(800, 600), CPoint(1000, 620));
    AddLabel(*map, kFarLinkLabel, CRect(0, 0, 40, 12), 6, kFarLink, "Gi0/0");
    AddLabel(*map, kLoose, CRect(900, 700, 960, 714), 1, kFar, "");
    if (withSite) {
        auto* site = new CCompSite(CRect(20, 20, 120, 110));
        site->SetObjectID(kSite);
        map->AddCreatedComponent(site, false, false);
    }
    map->BuildCompRelationship(nullptr);
    map->SetVisualRect(kView);
    return map;
}

using Painted = vexa::test::RecordedPagePaint;

Painted Paint(CNetMap& map, double zoom) {
    return vexa::test::RecordPagePaint(map, zoom);
}

template <class T> T* Get(CNetMap& map, uint32_t id) {
    return dynamic_cast<T*>(map.GetComponentByID(id));
}

// A shape that, drawn, moves a link line of its page into the view once: the pass that draws it meets the
// link later in the same walk.
class Mover : public CCompBase {
public:
    Mover() : CCompBase(3) {
        SetBaseType(3);
        SetNormalRect(CRect(200, 150, 260, 190));
    }
    void OnDraw(CDC* dc, double zoom, short mode) override {
        CCompBase::OnDraw(dc, zoom, mode);
        if (auto* link = dynamic_cast<CLinkLine*>(GetNetMap()->GetComponentByID(kFarLink));
            link && !m_moved) {
            link->OnOffset(-750, -500, 1.0);
            m_moved = true;
        }
    }

private:
    bool m_moved = false;
};

struct Change {
    const char* name;
    std::function<void(CNetMap&)> apply;
    double zoom = 1.0;
    bool withSite = false;
};

class MapDrawIndex : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

} // namespace

TEST_F(MapDrawIndex, ChangedExtentsAreFoundAndDrawAsIfFiledAfresh) {
    const std::vector<Change> changes = {
        {"nothing", [](CNetMap&) {}},
        {"device moved in by its rectangle",
         [](CNetMap& m) { Get<CCompDevice>(m, kFar)->SetNormalRect(CRect(150, 120, 190, 160)); }},
        {"device moved out by its rectangle",
         [](CNetMap& m) { Get<CCompDevice>(m, kNear)->SetNormalRect(CRect(640, 40, 680, 80)); }},
        {"device moved by a screen delta",
         [](CNetMap& m) { Get<CCompDevice>(m, kRight)->Offset(-400, 0, 1.0); }},
        {"device moved by its offset",
         [](CNetMap& m) { Get<CCompDevice>(m, kFar)->OnOffset(-1300, -950, 1.0); }},
        {"device resized",
         [](CNetMap& m) { Get<CCompDevice>(m, kRight)->OnAdjustRect(CRect(100, 90, 600, 130), 1.0); }},
        {"device turned by its angle",
         [](CNetMap& m) { Get<CCompDevice>(m, kBelow)->SetRadian(1.5707963f); }},
        {"device icon made large", [](CNetMap& m) { Get<CCompDevice>(m, kWide)->SetIconSizeLevel(2); }},
        {"device copied over another",
         [](CNetMap& m) { Get<CCompDevice>(m, kFar)->CopyObject(Get<CCompDevice>(m, kNear), false); }},
        {"device assigned over another",
         [](CNetMap& m) {
             static_cast<CDrawObject&>(*Get<CCompDevice>(m, kRight)) =
                 static_cast<const CDrawObject&>(*Get<CCompDevice>(m, kNear));
         }},
        {"link moved by its points",
         [](CNetMap& m) {
             const CPoint ends[2] = {CPoint(100, 150), CPoint(260, 170)};
             Get<CLinkLine>(m, kFarLink)->SetTwoPoint(ends);
         }},
        {"link moved by its offset",
         [](CNetMap& m) { Get<CLinkLine>(m, kFarLink)->OnOffset(-750, -500, 1.0); }},
        {"link laid long and diagonal across the view",
         [](CNetMap& m) {
             const CPoint ends[2] = {CPoint(-3000, -2500), CPoint(3300, 2900)};
             Get<CLinkLine>(m, kFarLink)->SetTwoPoint(ends);
         }},
        {"link routed through the view from far away",
         [](CNetMap& m) {
             std::vector<CPoint> route = {{-4000, 100}, {150, 100}, {150, 3000}, {5000, 3000}};
             Get<CLinkLine>(m, kFarLink)->SetPointArray(route);
         }},
        {"link made curved and the page shifted there and back",
         [](CNetMap& m) {
             Get<CLinkLine>(m, kFarLink)->SetLinkType(1);
             m.OffsetMapContent(vexa::ui::CSize(40, 30));
             m.OffsetMapContent(vexa::ui::CSize(-40, -30));
         }},
        {"link label moved",
         [](CNetMap& m) { Get<CCompLabel>(m, kFarLinkLabel)->SetNormalRect(CRect(100, 20, 140, 32)); }},
        {"name label moved by its offset",
         [](CNetMap& m) { Get<CCompLabel>(m, kLoose)->OnOffset(-800, -600, 1.0); }},
        {"label hung on a drawn link",
         [](CNetMap& m) { Get<CCompLabel>(m, kLoose)->SetParentCompID(kLink); }},
        {"label kind changed while zoomed in",
         [](CNetMap& m) { Get<CCompLabel>(m, kFarLinkLabel)->SetValueType(1); }, 1.5},
        {"device moved in while zoomed out",
         [](CNetMap& m) { Get<CCompDevice>(m, kFar)->SetNormalRect(CRect(300, 200, 340, 240)); }, 0.5},
        {"nothing, with a site", [](CNetMap&) {}, 1.0, true},
        {"device in the site moved out",
         [](CNetMap& m) { Get<CCompDevice>(m, kNear)->SetNormalRect(CRect(150, 40, 190, 80)); }, 1.0, true},
        {"device moved into the site",
         [](CNetMap& m) { Get<CCompDevice>(m, kRight)->SetNormalRect(CRect(70, 50, 110, 90)); }, 1.0, true},
        {"site moved over a device",
         [](CNetMap& m) { Get<CCompSite>(m, kSite)->SetNormalRect(CRect(120, 20, 620, 140)); }, 1.0, true},
        {"device added in view", [](CNetMap& m) { AddDevice(m, kNextId, CRect(200, 30, 240, 70)); }},
        {"link moved in by a shape drawn before it",
         [](CNetMap& m) { m.AddCreatedComponent(new Mover, true, false); }},
        {"device id changed", [](CNetMap& m) { Get<CCompDevice>(m, kNear)->SetObjectID(kNextId + 1); }},
        // A label under a switch's icon stays centred in its box; under another device's it keeps its gap to
        // the icon, so the box must hold the icon too.
        {"device made a switch and then a router again, zoomed in",
         [](CNetMap& m) {
             auto* device = Get<CCompDevice>(m, kNear);
             device->SetType(Code(DevType::L2Switch));
             device->SetType(Code(DevType::Router));
         },
         3.0},
        {"intelligent zoom off", [](CNetMap& m) { m.SetIntelligentZoom(0); }},
        {"view scrolled", [](CNetMap& m) { m.SetVisualRect(CRect(600, 400, 900, 600)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto followed = MakePage(change.withSite);
        auto refiled = MakePage(change.withSite);
        for (CNetMap* map : {followed.get(), refiled.get()}) {
            Paint(*map, change.zoom);
            Paint(*map, change.zoom);
        }
        change.apply(*followed);
        change.apply(*refiled);
        refiled->GetStore().RefileAll();
        // Everything whose extent at zoom 1.0 meets the view, or the view grown to what the passes ask at
        // other zooms, is answered.
        CRect view = followed->GetVisualRect();
        const double margin = 32.0 / change.zoom + 2.0;
        view = CRect(static_cast<int>(std::floor(view.left / change.zoom - margin)),
                     static_cast<int>(std::floor(view.top / change.zoom - margin)),
                     static_cast<int>(std::ceil(view.right / change.zoom + margin)),
                     static_cast<int>(std::ceil(view.bottom / change.zoom + margin)));
        std::vector<CCompBase*> found;
        followed->GetStore().Query(view, found);
        for (CCompBase* comp : followed->GetComponentList()) {
            const CRect atZoom = comp->GetRealRect(change.zoom);
            if (IsRectIntersect(comp->GetRealRect(1.0), view) ||
                IsRectIntersect(atZoom, followed->GetVisualRect()))
                EXPECT_TRUE(std::find(found.begin(), found.end(), comp) != found.end())
                    << "component " << comp->GetObjectID();
        }
        // Wherever a query asks, the index that followed the change meets every component (by id) that an
        // index filed afresh meets; it may meet more.
        std::vector<CRect> areas;
        for (CCompBase* comp : refiled->GetComponentList())
            areas.push_back(comp->GetRealRect(1.0));
        for (int x = -200; x < 1600; x += 50)
            for (int y = -200; y < 1200; y += 50)
                areas.push_back(CRect(x, y, x + 50, y + 50));
        const auto idsMeeting = [](CNetMap& map, const CRect& area) {
            std::vector<CCompBase*> met;
            map.GetStore().Query(area, met);
            std::vector<uint32_t> ids;
            for (CCompBase* comp : met)
                ids.push_back(comp->GetObjectID());
            return ids;
        };
        for (const CRect& area : areas) {
            const std::vector<uint32_t> met = idsMeeting(*followed, area);
            for (const uint32_t id : idsMeeting(*refiled, area))
                EXPECT_TRUE(std::find(met.begin(), met.end(), id) != met.end())
                    << "component " << id << " in (" << area.left << ", " << area.top << ", " << area.right
                    << ", " << area.bottom << ")";
        }
        for (int round = 0; round < 2; ++round) {
            const Painted a = Paint(*followed, change.zoom), b = Paint(*refiled, change.zoom);
            EXPECT_EQ(a.calls, b.calls) << "round " << round;
            EXPECT_EQ(a.labels, b.labels) << "round " << round;
            EXPECT_EQ(a.possible, b.possible) << "round " << round;
        }
    }
}
