// Hit tests ask the store's spatial index for what lies near the point; they must answer what a walk of the
// whole list from the top answers, at any zoom, for devices, thick and bent links, labels and components the
// index keeps aside, also after they moved.

#include "graphics/comp/comp_site.h"
#include "graphics/link/link_line.h"
#include "graphics/map/component_list.h"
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
                        ASSERT_EQ(static_cast<CCompBase*>(page.GetHittedDevice(point)), WalkedHit(page, point, true))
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
    expectAgreement("after moves");
}
