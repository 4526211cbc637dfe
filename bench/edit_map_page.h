#pragma once
// The generated page of the editing and export benchmarks: n devices (type 1000) on a square grid 100 units
// apart, each with a name label, and link lines from each device to its right and lower neighbours; the
// page is sized to hold them with a margin of 100 and its relation index is built.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"

#include <cmath>
#include <string>
#include <vector>

namespace vexa::bench {

// Answers the devices in grid order.
inline std::vector<CCompDevice*> BuildEditMapPage(CNetMap& page, int n) {
    const int columns = static_cast<int>(std::sqrt(n));
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        const int x = (i % columns) * 100 + 50, y = (i / columns) * 100 + 50;
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(vexa::ui::CRect(x, y, x + 40, y + 40));
        device->SetDevNmgrID("R" + std::to_string(i));
        page.AddCreatedComponent(device, true, true);
        auto* label = new CCompLabel(vexa::ui::CRect(x, y + 42, x + 40, y + 54));
        label->SetParentCompID(static_cast<int>(device->GetObjectID()));
        label->SetDeviceName(device->GetDevNmgrID());
        label->SetValueType(1);
        label->SetValueString(device->GetDevNmgrID());
        page.AddCreatedComponent(label, true, true);
        devices.push_back(device);
    }
    for (int i = 0; i < n; ++i)
        for (int step : {1, columns}) {
            CCompDevice* a = devices[i];
            CCompDevice* b = devices[(i + step) % n];
            auto* link = new CLinkLine(0);
            const vexa::ui::CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(),
                                              b->GetNormalRect(1.0).CenterPoint()};
            link->SetTwoPoint(ends);
            link->SetLinkComp(0, a->GetObjectID(), -1);
            link->SetLinkComp(1, b->GetObjectID(), -1);
            page.AddCreatedComponent(link, true, true);
        }
    page.SetNetMapSize(vexa::ui::CSize(columns * 100 + 200, (n / columns + 1) * 100 + 200));
    page.BuildCompRelationship(nullptr);
    return devices;
}

} // namespace vexa::bench
