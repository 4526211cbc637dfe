// The group-site pass follows every change of what it reads (extents, flags, kinds, the relation index
// alone, link ends alone, the list): a page painted through a series of changes draws as a page that took
// the same changes before its first paint.

#include "graphics/comp/comp_device.h"
#include "graphics/comp/comp_site.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <pthread.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using vexa::ui::CDC;
using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Devices from kDevice (the first two inside the site) with name labels from kDeviceLabel; links from kLink
// with a port label each from kLinkLabel.
constexpr uint32_t kDevice = 10, kDeviceLabel = 30, kLink = 50, kLinkLabel = 70, kSite = 90, kAdded = 100;
constexpr int kDevices = 4;

CRect DeviceRect(int i) {
    const int x = 40 + i * 110, y = 50;
    return CRect(x, y, x + 40, y + 40);
}

void AddLink(CNetMap& map, uint32_t id, int from, int to) {
    auto* link = new CLinkLine(0);
    const CPoint ends[2] = {DeviceRect(from).CenterPoint(), DeviceRect(to).CenterPoint()};
    link->SetTwoPoint(ends);
    link->SetObjectID(id);
    link->SetLinkComp(0, kDevice + from, 0);
    link->SetLinkComp(1, kDevice + to, 0);
    map.AddCreatedComponent(link, false, true);
    auto* label = new CCompLabel(CRect(0, 0, 40, 12));
    label->SetObjectID(kLinkLabel + (id - kLink));
    label->SetValueType(6);
    label->SetValueString("Gi0/" + std::to_string(id - kLink));
    label->SetPortName("Gi0/" + std::to_string(id - kLink));
    label->SetParentCompID(static_cast<int>(id));
    map.AddCreatedComponent(label, false, true);
}

std::unique_ptr<CNetMap> MakePage() {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(1);
    for (int i = 0; i < kDevices; ++i) {
        auto* device = new CCompDevice(1000);
        device->SetDevNmgrID("D" + std::to_string(i));
        device->SetNormalRect(DeviceRect(i));
        device->SetObjectID(kDevice + i);
        map->AddCreatedComponent(device, false, true);
        const CRect r = DeviceRect(i);
        auto* label = new CCompLabel(CRect(r.left - 5, r.bottom + 2, r.right + 5, r.bottom + 16));
        label->SetObjectID(kDeviceLabel + i);
        label->SetValueType(1);
        label->SetValueString(device->GetDevNmgrID());
        label->SetDeviceName(device->GetDevNmgrID());
        label->SetParentCompID(static_cast<int>(kDevice + i));
        map->AddCreatedComponent(label, false, true);
    }
    AddLink(*map, kLink, 0, 1);     // inside the site
    AddLink(*map, kLink + 1, 1, 2); // leaving it
    AddLink(*map, kLink + 2, 2, 3); // outside
    auto* site = new CCompSite(CRect(20, 30, 220, 130));
    site->SetObjectID(kSite);
    map->AddCreatedComponent(site, false, false);
    map->BuildCompRelationship(nullptr);
    map->SetVisualRect(CRect(0, 0, 500, 300));
    return map;
}

template <class T> T* Get(CNetMap& map, uint32_t id) {
    return dynamic_cast<T*>(map.GetComponentByID(id));
}

std::vector<std::string> Paint(CNetMap& map) {
    auto dc = CDC::CreateRecording();
    map.OnDraw(dc.get(), 1.0, 1, false, false, false);
    return dc->Recorded();
}

struct Step {
    const char* name;
    std::function<void(CNetMap&)> change;
    bool redraws = false; // the drawing must differ from the paint before
};

class GroupSite : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

} // namespace

TEST_F(GroupSite, PaintedThroughChangesDrawsAsAPageChangedBeforeItsFirstPaint) {
    const std::vector<Step> steps = {
        {"nothing", [](CNetMap&) {}},
        {"link end moved out of the site, nothing else told",
         [](CNetMap& m) { Get<CLinkLine>(m, kLink)->SetLinkComp(1, kDevice + 2, 0); }, true},
        {"link end back", [](CNetMap& m) { Get<CLinkLine>(m, kLink)->SetLinkComp(1, kDevice + 1, 0); }, true},
        {"link outside tied to two devices in the site, nothing else told",
         [](CNetMap& m) {
             Get<CLinkLine>(m, kLink + 2)->SetLinkComp(0, kDevice, 0);
             Get<CLinkLine>(m, kLink + 2)->SetLinkComp(1, kDevice + 1, 0);
         },
         true},
        {"and tied back",
         [](CNetMap& m) {
             Get<CLinkLine>(m, kLink + 2)->SetLinkComp(0, kDevice + 2, 0);
             Get<CLinkLine>(m, kLink + 2)->SetLinkComp(1, kDevice + 3, 0);
         },
         true},
        {"link attached to the site in the relation index alone",
         [](CNetMap& m) {
             m.GetCompRelation()->AddLinkCompRelation(Get<CLinkLine>(m, kLink), Get<CCompSite>(m, kSite), 0);
         },
         true},
        {"relations built again", [](CNetMap& m) { m.BuildCompRelationship(nullptr); }, true},
        {"device moved out of the site",
         [](CNetMap& m) { Get<CCompDevice>(m, kDevice)->SetNormalRect(CRect(40, 200, 80, 240)); }, true},
        {"device moved back", [](CNetMap& m) { Get<CCompDevice>(m, kDevice)->SetNormalRect(DeviceRect(0)); },
         true},
        {"device hidden", [](CNetMap& m) { Get<CCompDevice>(m, kDevice + 1)->SetVisible(0); }, true},
        {"device shown", [](CNetMap& m) { Get<CCompDevice>(m, kDevice + 1)->SetVisible(1); }, true},
        {"device label made a port label",
         [](CNetMap& m) { Get<CCompLabel>(m, kDeviceLabel)->SetValueType(6); }},
        {"and back", [](CNetMap& m) { Get<CCompLabel>(m, kDeviceLabel)->SetValueType(1); }},
        {"device grown into the site by its icon size",
         [](CNetMap& m) {
             Get<CCompDevice>(m, kDevice + 2)->SetNormalRect(CRect(232, 50, 272, 90));
             Get<CCompDevice>(m, kDevice + 2)->SetIconSizeLevel(2);
         }},
        {"site hidden", [](CNetMap& m) { Get<CCompSite>(m, kSite)->SetVisible(0); }, true},
        {"site shown", [](CNetMap& m) { Get<CCompSite>(m, kSite)->SetVisible(1); }, true},
        {"site widened", [](CNetMap& m) { Get<CCompSite>(m, kSite)->SetNormalRect(CRect(20, 30, 480, 130)); },
         true},
        {"link deleted", [](CNetMap& m) { Get<CLinkLine>(m, kLink + 2)->SetDeleted(1); }, true},
        {"device added in the site",
         [](CNetMap& m) {
             auto* device = new CCompDevice(1000);
             device->SetNormalRect(CRect(100, 95, 130, 125));
             device->SetObjectID(kAdded);
             m.AddCreatedComponent(device, false, true);
         },
         true},
        {"nothing at the end", [](CNetMap&) {}},
    };
    // Paints until the labels no longer move; the last paint.
    const auto settled = [](CNetMap& map) {
        std::vector<std::string> last = Paint(map);
        for (int i = 0; i < 4; ++i) {
            std::vector<std::string> next = Paint(map);
            if (next == last)
                break;
            last = std::move(next);
        }
        return last;
    };
    auto painted = MakePage();
    std::vector<std::string> before = settled(*painted);
    for (std::size_t k = 0; k < steps.size(); ++k) {
        const Step& step = steps[k];
        SCOPED_TRACE(step.name);
        step.change(*painted);
        const std::vector<std::string> first = Paint(*painted);
        if (step.redraws) {
            EXPECT_NE(first, before);
        }
        before = settled(*painted);
        auto fresh = MakePage();
        for (std::size_t i = 0; i <= k; ++i)
            steps[i].change(*fresh);
        EXPECT_EQ(before, settled(*fresh));
        if (::testing::Test::HasFailure())
            break;
    }
}

namespace {

// A page whose view cuts through two sites: what the group-site pass redraws reaches into the view from
// outside it. The sites lie left and right; the view is the middle.
//   d0, d1: in the left and right sites, outside the view; the link between them crosses the view over an
//           ungrouped device in it, so drawn with the group it lies on that device; its port label lies
//           outside the view.
//   d2: in the left site where the view overlaps it, with its name label.
//   d5: in the left site, outside the view, linked to d0 by a link outside the view whose port label is kept
//       in the view over an ungrouped device.
const CRect kView(240, 0, 560, 300);

std::unique_ptr<CNetMap> MakeViewPage() {
    auto map = std::make_unique<CNetMap>();
    map->SetIntelligentZoom(0);
    map->SetBkColor(vexa::ui::RGB(240, 250, 255));
    map->SetNetMapSize({800, 320});
    const CRect devices[] = {{40, 40, 80, 80},     {600, 40, 640, 80}, {250, 100, 290, 140},
                             {400, 250, 440, 290}, {380, 40, 420, 80}, {60, 120, 100, 160},
                             {320, 210, 360, 250}};
    for (int i = 0; i < 7; ++i) {
        auto* device = new CCompDevice(1000);
        device->SetDevNmgrID("D" + std::to_string(i));
        device->SetNormalRect(devices[i]);
        device->SetObjectID(kDevice + i);
        map->AddCreatedComponent(device, false, true);
    }
    auto* name = new CCompLabel(CRect(250, 142, 300, 156));
    name->SetObjectID(kDeviceLabel);
    name->SetValueType(1);
    name->SetValueString("D2");
    name->SetDeviceName("D2");
    name->SetParentCompID(static_cast<int>(kDevice + 2));
    map->AddCreatedComponent(name, false, true);
    const auto link = [&](uint32_t id, int from, int to, CRect labelAt) {
        auto* line = new CLinkLine(0);
        const CPoint ends[2] = {devices[from].CenterPoint(), devices[to].CenterPoint()};
        line->SetTwoPoint(ends);
        line->SetObjectID(id);
        line->SetLinkComp(0, kDevice + from, 0);
        line->SetLinkComp(1, kDevice + to, 0);
        line->SetLineThick(4);
        map->AddCreatedComponent(line, false, true);
        auto* label = new CCompLabel(labelAt);
        label->SetObjectID(kLinkLabel + (id - kLink));
        label->SetValueType(6);
        label->SetValueString("WWWW");
        label->SetPortName("Gi0/0");
        label->SetParentCompID(static_cast<int>(id));
        map->AddCreatedComponent(label, false, true);
    };
    link(kLink, 0, 1, CRect(600, 200, 660, 214));
    link(kLink + 1, 0, 5, CRect(318, 222, 362, 236));
    for (const CRect& r : {CRect(20, 20, 300, 180), CRect(580, 20, 780, 180)}) {
        auto* site = new CCompSite(r);
        site->SetObjectID(kSite + (r.left > 400));
        map->AddCreatedComponent(site, false, false);
    }
    map->BuildCompRelationship(nullptr);
    return map;
}

QImage PaintImage(CNetMap& map, const CRect& visual) {
    map.SetVisualRect(visual);
    QImage image(800, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    vexa::ui::CDC dc(&image);
    map.OnDraw(&dc, 1.0, 1, false, true, false);
    return image;
}

} // namespace

// The group-site pass draws the sites in the order it gives the page's sites, the smaller ahead, however few
// of them a paint bounded by its view draws: two overlapping sites in the view and, between them in the
// list, a narrow one outside it, which the small one is not smaller than and so cannot pass to get ahead of
// the wide one.
TEST_F(GroupSite, AViewDrawsItsSitesInTheOrderOfThePagesSites) {
    auto page = MakeViewPage();
    uint32_t id = kAdded;
    // Each goes to the head of the list: the wide one comes first, then the narrow one, then the small one.
    for (const CRect& r : {CRect(300, 200, 500, 280), CRect(600, 100, 700, 300), CRect(250, 170, 530, 290)}) {
        auto* site = new CCompSite(r);
        site->SetObjectID(id++);
        page->AddCreatedComponent(site, false, false);
    }
    page->BuildCompRelationship(nullptr);
    const auto rectangles = [&](const CRect& visual) {
        page->SetVisualRect(visual);
        Paint(*page);
        std::vector<std::string> out;
        for (const std::string& line : Paint(*page))
            if (line.rfind("Rectangle(", 0) == 0)
                out.push_back(line);
        return out;
    };
    const std::vector<std::string> whole = rectangles(CRect()), viewed = rectangles(kView);
    std::vector<std::string> inView;
    std::copy_if(whole.begin(), whole.end(), std::back_inserter(inView), [&](const std::string& line) {
        return std::find(viewed.begin(), viewed.end(), line) != viewed.end();
    });
    EXPECT_GE(viewed.size(), 3u) << ::testing::PrintToString(viewed);
    EXPECT_EQ(viewed, inView);
}

// A paint bounded by its view draws in the view what the paint of the whole page draws there: the members
// of the group that reach into the view from sites outside it are redrawn on top as on the whole page. So
// too on a page whose link is tied to a label hanging on that same link, which the rule meets again while
// it judges them.
TEST_F(GroupSite, AViewDrawsWhatTheWholePageDrawsInIt) {
    const auto at = [](const QImage& image, CPoint p) { return image.pixel(p.x, p.y) & 0xFFFFFF; };
    const std::vector<Step> pages = {
        {"as made", [](CNetMap&) {}},
        {"a link tied to its own label",
         [](CNetMap& m) { Get<CLinkLine>(m, kLink + 1)->SetLinkComp(1, kLinkLabel + 1, 0); }},
    };
    for (const Step& page : pages) {
        SCOPED_TRACE(page.name);
        auto whole = MakeViewPage();
        auto viewed = MakeViewPage();
        page.change(*whole);
        page.change(*viewed);
        const QImage all = PaintImage(*whole, CRect());
        PaintImage(*viewed, kView);
        const QImage part = PaintImage(*viewed, kView);
        // The link lies on the ungrouped device it crosses: drawn with the group, after the devices.
        const QRgb device = at(all, {385, 45}), crossed = at(all, {400, 60});
        ASSERT_NE(device, crossed);
        int differing = 0;
        for (int y = kView.top; y < kView.bottom; ++y)
            for (int x = kView.left; x < kView.right; ++x)
                differing += at(all, {x, y}) != at(part, {x, y});
        EXPECT_EQ(differing, 0);
        EXPECT_EQ(at(part, {400, 60}), crossed);
    }
}

namespace {

CCompDevice* AddPlainDevice(CNetMap& map, uint32_t id, CRect rect) {
    auto* device = new CCompDevice(1000);
    device->SetDevNmgrID("D" + std::to_string(id));
    device->SetNormalRect(rect);
    device->SetObjectID(id);
    map.AddCreatedComponent(device, false, true);
    return device;
}

CLinkLine* AddTiedLink(CNetMap& map, uint32_t id, CPoint a, CPoint b, uint32_t from, uint32_t to) {
    auto* link = new CLinkLine(0);
    const CPoint ends[2] = {a, b};
    link->SetTwoPoint(ends);
    link->SetObjectID(id);
    link->SetLinkComp(0, from, 0);
    link->SetLinkComp(1, to, 0);
    map.AddCreatedComponent(link, false, true);
    return link;
}

void AddPlainSite(CNetMap& map, uint32_t id, CRect rect) {
    auto* site = new CCompSite(rect);
    site->SetObjectID(id);
    map.AddCreatedComponent(site, false, false);
}

// Runs work on a thread with a stack of the given size, as deep judging would exhaust.
void RunWithStack(std::size_t bytes, void (*work)(void*), void* arg) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, bytes);
    struct Call {
        void (*work)(void*);
        void* arg;
    } call{work, arg};
    pthread_t thread;
    ASSERT_EQ(pthread_create(
                  &thread, &attr,
                  [](void* p) -> void* {
                      auto* c = static_cast<Call*>(p);
                      c->work(c->arg);
                      return nullptr;
                  },
                  &call),
              0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

} // namespace

// Each link is tied to a device in the site and to the next link, as a page read from a file may say: the
// rule judges the chain without a frame per link.
TEST_F(GroupSite, AChainOfLinksTiedToLinksIsJudgedInAFewFrames) {
    for (const CRect view : {CRect(0, 0, 400, 300), CRect()}) {
        SCOPED_TRACE(view.IsRectEmpty() ? "whole page" : "view");
        auto map = std::make_unique<CNetMap>();
        map->SetIntelligentZoom(0);
        AddPlainDevice(*map, 10, CRect(40, 40, 80, 80));
        constexpr uint32_t kFirst = 1000, kCount = 3000;
        for (uint32_t i = 0; i < kCount; ++i)
            AddTiedLink(*map, kFirst + i, CPoint(60, 60), CPoint(300, 60), 10, kFirst + i + 1);
        AddPlainSite(*map, 5, CRect(20, 20, 200, 200));
        map->BuildCompRelationship(nullptr);
        map->SetVisualRect(view);
        RunWithStack(
            256 * 1024, [](void* m) { Paint(*static_cast<CNetMap*>(m)); }, map.get());
    }
}

// A port label the relation index hangs on a joining link, while its own parent id names another device:
// drawn once in a view, as on the whole page.
TEST_F(GroupSite, ALabelHungOnAJoiningLinkByTheIndexAloneIsDrawnOnce) {
    const auto make = [] {
        auto m = std::make_unique<CNetMap>();
        m->SetIntelligentZoom(0);
        AddPlainDevice(*m, 10, CRect(40, 40, 80, 80));
        AddPlainDevice(*m, 11, CRect(140, 40, 180, 80));
        AddPlainDevice(*m, 12, CRect(400, 40, 440, 80));
        CLinkLine* link = AddTiedLink(*m, 50, CPoint(60, 60), CPoint(160, 60), 10, 11);
        auto* label = new CCompLabel(CRect(250, 100, 320, 114)); // in the view, away from the site
        label->SetObjectID(70);
        label->SetValueType(6);
        label->SetValueString("ZZPORT");
        label->SetPortName("ZZPORT");
        label->SetParentCompID(12);
        m->AddCreatedComponent(label, false, true);
        AddPlainSite(*m, 5, CRect(20, 20, 200, 200));
        m->BuildCompRelationship(nullptr);
        m->GetCompRelation()->AddLabelRelation(label, link);
        return m;
    };
    const auto drawn = [](const std::vector<std::string>& recorded) {
        return std::count_if(recorded.begin(), recorded.end(), [](const std::string& call) {
            return call.find("ZZPORT") != std::string::npos;
        });
    };
    for (const CRect view : {CRect(0, 0, 500, 300), CRect()}) {
        SCOPED_TRACE(view.IsRectEmpty() ? "whole page" : "view");
        auto map = make();
        map->SetVisualRect(view);
        EXPECT_EQ(drawn(Paint(*map)), 1);
    }
}

// Turning an information kind on gives the devices in a site their information labels at the next paint, as
// it gives the others.
TEST_F(GroupSite, DevicesInSitesGetInformationLabelsAsTheOthersDo) {
    const auto infoLabelsOf = [](CNetMap& map, uint32_t device) {
        int n = 0;
        for (CCompBase* c : map.GetComponentList())
            if (auto* l = dynamic_cast<CCompLabel*>(c); l && !l->IsDeleted() && l->IsDeviceInfoLabel() &&
                                                        l->GetParentCompID() == static_cast<int>(device))
                ++n;
        return n;
    };
    for (const CRect view : {CRect(0, 0, 500, 300), CRect()}) {
        SCOPED_TRACE(view.IsRectEmpty() ? "whole page" : "view");
        auto map = std::make_unique<CNetMap>();
        map->SetIntelligentZoom(0);
        // Each device with its name label, which the information labels go below.
        for (const auto& [id, rect] :
             {std::pair{10u, CRect(40, 40, 80, 80)}, std::pair{11u, CRect(300, 40, 340, 80)}}) {
            AddPlainDevice(*map, id, rect);
            auto* name = new CCompLabel(CRect(rect.left - 5, rect.bottom, rect.right + 5, rect.bottom + 14));
            name->SetObjectID(id + 20);
            name->SetValueType(1);
            name->SetValueString("D" + std::to_string(id));
            name->SetDeviceName("D" + std::to_string(id));
            name->SetParentCompID(static_cast<int>(id));
            map->AddCreatedComponent(name, false, true);
        }
        AddPlainSite(*map, 5, CRect(20, 20, 200, 200)); // around device 10 only
        map->BuildCompRelationship(nullptr);
        map->SetVisualRect(view);
        Paint(*map);
        map->SetShowMngIp(1);
        Paint(*map);
        ASSERT_GT(infoLabelsOf(*map, 11), 0);
        EXPECT_EQ(infoLabelsOf(*map, 10), infoLabelsOf(*map, 11));
    }
}
