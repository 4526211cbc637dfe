#pragma once
// Helpers of the layer-2 tests: switches and ports made on a page the way the page holds them.

#include "graphics/l2/comp_switch.h"
#include "graphics/l2/comp_switch_port.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"

#include <string>
#include <vector>

namespace l2test {

inline CCompSwitch* AddSwitch(CNetMap& page, vexa::ui::CRect rect, const std::string& name = "sw") {
    auto* sw = new CCompSwitch();
    sw->SetNormalRect(rect);
    sw->SetDevNmgrID(name);
    page.AddCreatedComponent(sw, true, true);
    return sw;
}

// A port of sw at (row, column) with the rectangle given (page units).
inline CCompSwitchPort* AddPort(CNetMap& page, CCompSwitch* sw, const std::string& name, int row, int column,
                                vexa::ui::CRect rect = {}) {
    auto* port = new CCompSwitchPort();
    port->SetPortName(name.c_str());
    port->SetSwitchName(sw->GetDevNmgrID().c_str());
    port->SetPositionIndex(row, column);
    port->SetNormalRect(rect);
    page.AddCreatedComponent(port, true, true);
    port->SetParentCompID(static_cast<int>(sw->GetObjectID()));
    sw->AddPort(port);
    return port;
}

inline std::vector<vexa::ui::CPoint> Points(const CLinkLine& link) {
    std::vector<vexa::ui::CPoint> out;
    for (int i = 0; i < link.GetPointNumber(); ++i)
        out.push_back(link.GetPoint(i));
    return out;
}

} // namespace l2test
