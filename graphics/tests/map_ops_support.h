#pragma once
// Pages for the tests of the page operations: devices, labels and links made the way the page holds them,
// with the relation index built over them.

#include "graphics/comp/comp_device.h"
#include "graphics/label/comp_label.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"

#include <string>

namespace mapops {

inline CCompDevice* AddDevice(CNetMap& page, const std::string& name, vexa::ui::CRect rect,
                              int16_t type = 1000) {
    auto* device = new CCompDevice(type);
    device->SetNormalRect(rect);
    device->SetDevNmgrID(name);
    page.AddCreatedComponent(device, true, true);
    return device;
}

inline CCompLabel* AddLabel(CNetMap& page, CCompBase* parent, const std::string& device,
                            const std::string& port = "", int valueType = 3) {
    auto* label = new CCompLabel(vexa::ui::CRect(0, 0, 30, 12));
    label->SetParentCompID(parent ? static_cast<int>(parent->GetObjectID()) : 0);
    label->SetDeviceName(device);
    label->SetPortName(port);
    label->SetValueType(valueType);
    label->SetValueString(device + port);
    page.AddCreatedComponent(label, true, true);
    return label;
}

// A plain link between the two devices with port labels at both ends.
inline CLinkLine* AddLinkWithPortLabels(CNetMap& page, CCompDevice* a, CCompDevice* b, const char* portA,
                                        const char* portB, CCompLabel** labels = nullptr) {
    CLinkLine* link = page.AddLink(a, b, portA, portB, false, nullptr, 0, false);
    CCompLabel* la = AddLabel(page, link, a->GetDevNmgrID(), portA, 4);
    CCompLabel* lb = AddLabel(page, link, b->GetDevNmgrID(), portB, 4);
    if (labels)
        labels[0] = la, labels[1] = lb;
    return link;
}

} // namespace mapops
