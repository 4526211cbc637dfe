// Hit tests ask the store's spatial index for what lies near the point; they must answer what a walk of the
// whole list from the top answers, at any zoom, for devices, thick, bent, curved, routed, zig-zag and long
// diagonal links, labels and components the index keeps aside, also after they moved.

#include "graphics/comp/comp_site.h"
#include "graphics/link/link_flash.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"
#include "graphics/text/comp_text_ex.h"
#include "map_ops_support.h"
#include "platform/ui/testing/ui_test_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// The topmost visible component the point hits, found by walking the whole list.
CCompBase* WalkedHit(CNetMap& page, CPoint point, bool devicesOnly) {
    const CComponentList& list = page.GetComponentList();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        CCompBase* comp = *it;
        if (!comp || (devicesOnly && comp->GetBaseType() != 6) || !page.IsComponentVisiable(comp))
            continue;
        if (comp->IsPointIn(point, page.GetActiveZoom()))
            return comp;
    }
    return nullptr;
}

class MapHit : public vexa::ui::testing::AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        InitGraphics();
    }
};

} // namespace

TEST_F(MapHit, AnswersAsAWalkFromTheTopAtEveryZoom) {
    CNetMap page;
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < 24; ++i) {
        const int x = (i % 6) * 170 + (i / 6) * 13, y = (i / 6) * 150;
        devices.push_back(mapops::AddDevice(page, "D" + std::to_string(i), CRect(x, y, x + 40, y + 40)));
        devices[i]->SetSelected(1); // a selected device is hit anywhere in its rectangle
        mapops::AddLabel(page, devices[i], devices[i]->GetDevNmgrID(), "", 1)
            ->SetNormalRect(CRect(x - 5, y + 42, x + 45, y + 56));
    }
    std::vector<CLinkLine*> links;
    for (int i = 0; i + 1 < 24; i += 2)
        links.push_back(mapops::AddLinkWithPortLabels(page, devices[i], devices[i + 1], "Gi0/0", "Gi0/1"));
    links[1]->SetLineThick(9);
    links[2]->SetLinkType(4); // bent: hit further beside its points
    links[3]->SetLinkType(1); // curved, its adjust point not placed yet
    // A long diagonal link across the whole area, filed in coarser cells than the rest.
    auto* diagonal = new CLinkLine(0);
    const CPoint far[2] = {CPoint(-3000, -2500), CPoint(4100, 3300)};
    diagonal->SetTwoPoint(far);
    page.AddCreatedComponent(diagonal, true, true);
    auto* bolt = new CLinkFlash();
    bolt->SetTwoPoint(CPoint(620, 250), CPoint(760, 330));
    page.AddCreatedComponent(bolt, true, true);
    auto* route = new CLinkLine(0);
    std::vector<CPoint> points = {{40, 520}, {300, 520}, {300, 650}, {600, 650}};
    route->SetPointArray(points);
    page.AddCreatedComponent(route, true, true);
    auto* box = new CCompTextEx();
    box->SetNormalRect(CRect(300, 380, 420, 440));
    page.AddCreatedComponent(box, true, true);
    auto* site = new CCompSite(CRect(-20, -20, 400, 200));
    page.AddCreatedComponent(site, true, false);
    page.BuildCompRelationship(nullptr);

    const auto expectAgreement = [&](const std::string& what) {
        for (const double zoom : {0.25, 1.0, 4.0}) {
            page.SetActiveZoom(zoom);
            int hits = 0;
            for (int y = -60; y <= 700; y += 23)
                for (int x = -60; x <= 1200; x += 29) {
                    const CPoint point(static_cast<int>(x * zoom), static_cast<int>(y * zoom));
                    CCompBase* walked = WalkedHit(page, point, false);
                    hits += walked != nullptr;
                    ASSERT_EQ(page.OnPassComponent(point), walked)
                        << what << ", zoom " << zoom << " at " << x << ", " << y;
                    if (zoom == 1.0)
                        ASSERT_EQ(static_cast<CCompBase*>(page.GetHittedDevice(point)),
                                  WalkedHit(page, point, true))
                            << what << " at " << x << ", " << y;
                }
            EXPECT_GT(hits, 20) << what << ", zoom " << zoom;
        }
        page.SetActiveZoom(1.0);
    };
    expectAgreement("as made");
    devices[3]->OnOffset(500, 300, 1.0);
    const CPoint ends[2] = {CPoint(100, 600), CPoint(900, 640)};
    links[4]->SetTwoPoint(ends);
    links[0]->SetLineThick(14);
    box->SetNormalRect(CRect(700, 500, 900, 560));
    devices[7]->SetVisible(0);
    bolt->OnOffset(-200, 90, 1.0);
    // The same box, the inner corner elsewhere.
    points = {{40, 520}, {40, 650}, {380, 650}, {600, 650}};
    route->SetPointArray(points);
    expectAgreement("after moves");
    // A shift moves the unplaced adjust point of the curved link, whose box then reaches the page's corner.
    page.OffsetMapContent(vexa::ui::CSize(30, 20));
    page.OffsetMapContent(vexa::ui::CSize(-30, -20));
    const CPoint across[2] = {CPoint(1300, -900), CPoint(-700, 1500)};
    diagonal->SetTwoPoint(across);
    expectAgreement("after a shift and back");
}
