#pragma once
// The generated large page of the page benchmarks: n devices (type 1000) on a grid of 80 units, 200 to a
// row, and 2n link lines (type 59) between them with the elements of their records, written as XML through
// the page's own writer. Aborts when the page cannot be written.

#include "graphics/comp/comp_device.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/module/graphics_module.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace vexa::bench {

inline void WriteGeneratedMapPage(const std::string& path, int n) {
    InitGraphics(); // the library's component creators
    CNetMap page;
    page.SetFullName(path);
    page.SetName("Generated page");
    page.AddDefaultMapNote();
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        auto* d = static_cast<CCompDevice*>(CNetMap::CreateComponent(1000));
        d->SetNormalRect({(i % 200) * 80, (i / 200) * 80, (i % 200) * 80 + 40, (i / 200) * 80 + 40});
        d->SetDeviceID(i + 1);
        d->SetDevNmgrID("Router-" + std::to_string(i) + ".core.example.net");
        d->SetImageName("L3 Switch");
        d->SetSymbolID(2);
        page.AddCreatedComponent(d, true, true);
        devices.push_back(d);
    }
    for (int i = 0; i < 2 * n; ++i) {
        auto* l = static_cast<CLinkLine*>(CNetMap::CreateComponent(59));
        const CCompDevice* a = devices[i % n];
        const CCompDevice* b = devices[(i * 7 + 1) % n];
        l->SetLinkComp(0, a->GetObjectID(), -1);
        l->SetLinkComp(1, b->GetObjectID(), -1);
        l->SetDevName(0, a->GetDevNmgrID().c_str());
        l->SetDevName(1, b->GetDevNmgrID().c_str());
        l->SetPortName(0, ("GigabitEthernet0/" + std::to_string(i % 48)).c_str());
        l->SetPortName(1, ("GigabitEthernet1/" + std::to_string(i % 24)).c_str());
        l->SetPortIP(0, ("10." + std::to_string(i % 250) + ".0.1").c_str());
        l->SetPortIP(1, ("10." + std::to_string(i % 250) + ".0.2").c_str());
        l->SetMidCaption("link " + std::to_string(i));
        const vexa::ui::CPoint ends[2] = {{(i % 200) * 80 + 20, 20}, {((i * 7 + 1) % 200) * 80 + 20, 60}};
        l->SetTwoPoint(ends);
        page.AddCreatedComponent(l, true, true);
    }
    if (!page.Save())
        std::abort();
}

} // namespace vexa::bench
