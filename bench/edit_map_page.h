#pragma once
// The generated page of the editing, page-operation and export benchmarks: n devices (type 1000) on a square
// grid 100 units apart, each with a name label, and link lines from each device to its right and lower
// neighbours; the page is sized to hold them with a margin of 100 and its relation index is built.
// By default the links wrap (the last of a row to the first of the next, the bottom row to the top); the
// size-growth benchmarks leave the wrapping links out, so that the surroundings of any point are the same
// on every page size, give the devices a symbol (a device without one is not hit under the mouse), and may
// give each link a port label at each end and make every second one a BGP link.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol.h"

#include <cmath>
#include <string>
#include <vector>

namespace vexa::bench {

struct EditPageShape {
    bool wrap = true;
    bool symbols = false;
    bool portLabels = false;
    bool bgpEverySecond = false;
};

inline int EditPageColumns(int n) {
    return static_cast<int>(std::sqrt(n));
}

// Where device i of a page of n stands.
inline vexa::ui::CRect EditPageCell(int i, int n) {
    const int columns = EditPageColumns(n);
    const int x = (i % columns) * 100 + 50, y = (i / columns) * 100 + 50;
    return vexa::ui::CRect(x, y, x + 40, y + 40);
}

inline CCompLabel* AddEditPageLabel(CNetMap& page, CCompBase* parent, const vexa::ui::CRect& rect,
                                    const std::string& device, const std::string& port, int kind) {
    auto* label = new CCompLabel(rect);
    label->SetParentCompID(static_cast<int>(parent->GetObjectID()));
    label->SetDeviceName(device);
    label->SetPortName(port);
    label->SetValueType(kind);
    label->SetValueString(port.empty() ? device : port);
    page.AddCreatedComponent(label, true, true);
    return label;
}

// The 40 x 40 symbol the devices share, made once.
inline CSymbol* EditPageSymbol() {
    static CSymbol* symbol = [] {
        auto* made = new CSymbol(1000);
        made->SetOriginWidth(40);
        made->SetOriginHeight(40);
        return made;
    }();
    return symbol;
}

// Answers the devices in grid order.
inline std::vector<CCompDevice*> BuildEditMapPage(CNetMap& page, int n, EditPageShape shape = {}) {
    const int columns = EditPageColumns(n);
    std::vector<CCompDevice*> devices;
    for (int i = 0; i < n; ++i) {
        const vexa::ui::CRect cell = EditPageCell(i, n);
        auto* device = new CCompDevice(1000);
        device->SetNormalRect(cell);
        device->SetDevNmgrID("R" + std::to_string(i));
        if (shape.symbols)
            device->SetSymbol(EditPageSymbol());
        page.AddCreatedComponent(device, true, true);
        AddEditPageLabel(page, device,
                         vexa::ui::CRect(cell.left, cell.bottom + 2, cell.right, cell.bottom + 14),
                         device->GetDevNmgrID(), "", 1);
        devices.push_back(device);
    }
    int links = 0;
    for (int i = 0; i < n; ++i)
        for (int step : {1, columns}) {
            const bool wraps = step == 1 ? (i + 1) % columns == 0 || i + 1 >= n : i + columns >= n;
            if (wraps && !shape.wrap)
                continue;
            CCompDevice* a = devices[i];
            CCompDevice* b = devices[(i + step) % n];
            auto* link = new CLinkLine(shape.bgpEverySecond ? links % 2 : 0);
            ++links;
            const vexa::ui::CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(),
                                              b->GetNormalRect(1.0).CenterPoint()};
            link->SetTwoPoint(ends);
            link->SetLinkComp(0, a->GetObjectID(), -1);
            link->SetLinkComp(1, b->GetObjectID(), -1);
            if (shape.portLabels) {
                link->SetDevName(0, a->GetDevNmgrID().c_str());
                link->SetDevName(1, b->GetDevNmgrID().c_str());
                link->SetPortName(0, "Gi0/0");
                link->SetPortName(1, "Gi0/1");
            }
            page.AddCreatedComponent(link, true, true);
            if (shape.portLabels) {
                AddEditPageLabel(page, link, vexa::ui::CRect(0, 0, 40, 12), a->GetDevNmgrID(), "Gi0/0", 4);
                AddEditPageLabel(page, link, vexa::ui::CRect(0, 0, 40, 12), b->GetDevNmgrID(), "Gi0/1", 4);
            }
        }
    page.SetNetMapSize(vexa::ui::CSize(columns * 100 + 200, (n / columns + 1) * 100 + 200));
    page.BuildCompRelationship(nullptr);
    return devices;
}

} // namespace vexa::bench
