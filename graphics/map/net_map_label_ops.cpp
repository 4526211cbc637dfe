// The page operations that labels call.
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/link/link_line.h"
#include "graphics/map/net_map.h"

bool CNetMap::IsGreaterThanZoomTH(const CCompLabel* label, double zoom) {
    if (!label)
        return false;
    const int percent = static_cast<int>((zoom + 0.005) * 100);
    return percent >=
           GetPortLabelCtrl()->GetPortLabelZoomThresh(static_cast<unsigned>(label->GetValueType()));
}

CLinkLine* CNetMap::GetLinkLineOfLabel(const CCompLabel* label, bool* atStart) {
    if (!label || label->GetDeviceName().empty())
        return nullptr;
    CCompBase* found = GetComponentByID(static_cast<uint32_t>(label->GetParentCompID()));
    auto* link =
        found && found->GetType() == 59 && !found->IsDeleted() ? dynamic_cast<CLinkLine*>(found) : nullptr;
    if (!link || !atStart)
        return link;
    for (int end = 0; end < 2; ++end) {
        if (label->GetDeviceName() == link->GetDevName(end) &&
            label->GetPortName() == link->GetPortName(end)) {
            *atStart = end == 0;
            return link;
        }
    }
    return nullptr;
}
