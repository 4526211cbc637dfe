// Paints that ask the page's cell index where the view lies must draw exactly what a walk of the whole list
// draws, also right after a component changed its extent through any of its setters: two identical pages,
// one with the index and one walking its list, are changed alike and painted alike, and their recorded
// drawing calls and label orders compared.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_cell_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "graphics/tests/recorded_page_paint.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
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
std::unique_ptr<CNetMap> MakePage(bool useIndex, bool withSite) {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    map->SetNetMapSize(vexa::ui::CSize(2600, 1200));
    map->SetCellIndexUse(useIndex);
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

Painted Paint(CNetMap& map, double zoom) { return vexa::test::RecordPagePaint(map, zoom); }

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

TEST_F(MapDrawIndex, ChangedExtentsDrawAsTheWholeWalkDoes) {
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
        {"intelligent zoom off", [](CNetMap& m) { m.SetIntelligentZoom(0); }},
        {"view scrolled", [](CNetMap& m) { m.SetVisualRect(CRect(600, 400, 900, 600)); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        auto indexed = MakePage(true, change.withSite);
        auto walked = MakePage(false, change.withSite);
        for (CNetMap* map : {indexed.get(), walked.get()}) {
            Paint(*map, change.zoom);
            Paint(*map, change.zoom);
        }
        change.apply(*indexed);
        change.apply(*walked);
        for (int round = 0; round < 2; ++round) {
            const Painted a = Paint(*indexed, change.zoom), b = Paint(*walked, change.zoom);
            EXPECT_EQ(a.calls, b.calls) << "round " << round;
            EXPECT_EQ(a.labels, b.labels) << "round " << round;
            EXPECT_EQ(a.possible, b.possible) << "round " << round;
        }
    }
}

// The index alone: a query answers every entry whose rectangle meets the area (edges touching, turned-over
// rectangles taken normalised) and every entry kept aside, each once and in list order after Resolve; a
// query of several areas answers what the single queries answer, less the entries kept aside.
TEST(ComponentCellIndex, AnswersEverythingThatMeetsTheAreaInListOrder) {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> coord(-3000, 3000), size(-40, 400), big(0, 9);
    CComponentList list;
    std::vector<std::unique_ptr<CCompBase>> owned;
    for (int i = 0; i < 400; ++i) {
        owned.push_back(std::make_unique<CCompBase>());
        const int x = coord(random), y = coord(random);
        // Some are turned over, some span far more cells than an entry may be filed in.
        const int w = big(random) == 0 ? 100000 : size(random), h = size(random);
        owned.back()->SetNormalRect(CRect(x, y, x + w, y + h));
        list.push_back(owned.back().get());
        if (i % 50 == 0)
            list.push_back(nullptr);
        if (i % 70 == 0)
            list.push_back(owned.back().get()); // listed twice
    }
    const auto aside = [](const CCompBase* comp) { return comp->GetNormalRect(1.0).left % 7 == 0; };
    ComponentCellIndex index;
    index.Build(list, {}, [&](CCompBase* comp) {
        ComponentCellIndex::Filing filing;
        filing.aside = aside(comp);
        filing.rect = comp->GetNormalRect(1.0);
        return filing;
    });
    for (int q = 0; q < 200; ++q) {
        const int x = coord(random), y = coord(random);
        const CRect area(x, y, x + size(random) * 3, y + size(random) * 2);
        std::vector<uint32_t> positions;
        index.Query(area, positions);
        std::vector<CCompBase*> found;
        index.Resolve(positions, found);
        EXPECT_TRUE(std::adjacent_find(positions.begin(), positions.end(), std::greater_equal<>()) ==
                    positions.end());
        // Walking the list: everything that must be answered is, and Resolve keeps list order.
        std::vector<CCompBase*> answered;
        uint32_t at = 0;
        for (CCompBase* comp : list) {
            const bool asked = std::binary_search(positions.begin(), positions.end(), at++);
            if (!comp) {
                EXPECT_FALSE(asked);
                continue;
            }
            if (aside(comp) || IsRectIntersect(comp->GetNormalRect(1.0), area)) {
                EXPECT_TRUE(asked) << "position " << at - 1;
            }
            if (asked)
                answered.push_back(comp);
        }
        EXPECT_EQ(answered, found);
    }
    for (const int count : {1, 3, 60}) {
        std::vector<CRect> areas;
        std::vector<uint32_t> single;
        for (int i = 0; i < count; ++i) {
            const int x = coord(random), y = coord(random);
            areas.emplace_back(x, y, x + size(random) * 4, y + size(random) * 4);
            index.Query(areas.back(), single);
        }
        std::sort(single.begin(), single.end());
        single.erase(std::unique(single.begin(), single.end()), single.end());
        std::erase_if(single, [&](uint32_t at) {
            return std::binary_search(index.Aside().begin(), index.Aside().end(), at);
        });
        std::vector<uint32_t> together;
        index.QueryAreas(areas, together);
        EXPECT_EQ(together, single) << count << " areas";
    }
    // SortUnique orders and drops repeats whether it sorts (few) or reads the stamps back (many), also
    // right after a query has stamped other positions; a position past the list still sorts.
    const uint32_t entries = static_cast<uint32_t>(list.size());
    for (const uint32_t count : {0u, 5u, entries / 2, entries * 3}) {
        std::uniform_int_distribution<uint32_t> pick(0, entries - 1);
        std::vector<uint32_t> positions;
        for (uint32_t i = 0; i < count; ++i)
            positions.push_back(pick(random));
        for (const bool pastTheList : {false, true}) {
            std::vector<uint32_t> given = positions;
            if (pastTheList)
                given.push_back(entries + 4);
            std::vector<uint32_t> expected = given;
            std::sort(expected.begin(), expected.end());
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            std::vector<uint32_t> stamped;
            index.Query(CRect(-3000, -3000, 3000, 3000), stamped);
            index.SortUnique(given);
            EXPECT_EQ(given, expected) << count << " positions" << (pastTheList ? ", one past the list" : "");
        }
    }
}
