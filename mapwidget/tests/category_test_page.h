#pragma once
// A small page for the widget library's highlight tests to hang controllers on.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/comp_relation_index.h"
#include "graphics/map/net_map.h"

#include <string>

namespace cattest {

// A page with devices, links and labels added the way the page's own operations add them.
class Page {
public:
    CCompDevice* Device(const std::string& name, vexa::ui::CRect rect, int16_t type = 1000) {
        auto* device = new CCompDevice(type);
        device->SetDevNmgrID(name);
        device->SetNormalRect(rect);
        map.AddCreatedComponent(device, true, true);
        return device;
    }
    CCompLabel* Label(CCompBase* parent, int kind, const std::string& text, bool visible = true) {
        auto* label = new CCompLabel(vexa::ui::CRect(0, 0, 60, 14));
        label->SetParentCompID(static_cast<int>(parent->GetObjectID()));
        label->SetValueType(kind);
        label->SetValueString(text);
        label->SetValueAlias(text);
        label->SetVisible(visible ? 1 : 0);
        map.AddCreatedComponent(label, true, true);
        map.GetCompRelation()->AddLabelRelation(label, parent);
        return label;
    }
    CLinkLine* Link(CCompBase* a, CCompBase* b) {
        auto* link = new CLinkLine(0);
        vexa::ui::CPoint ends[2] = {a->GetNormalRect(1.0).CenterPoint(), b->GetNormalRect(1.0).CenterPoint()};
        link->SetTwoPoint(ends);
        link->SetLinkComp(0, a->GetObjectID(), 0);
        link->SetLinkComp(1, b->GetObjectID(), 0);
        map.AddCreatedComponent(link, true, true);
        return link;
    }

    CNetMap map;
};

} // namespace cattest
