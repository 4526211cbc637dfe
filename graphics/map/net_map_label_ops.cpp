// The page operations that labels call.
#include "graphics/label/comp_label.h"
#include "graphics/label/port_label_ctrl.h"
#include "graphics/map/net_map.h"

bool CNetMap::IsGreaterThanZoomTH(const CCompLabel* label, double zoom) {
    if (!label)
        return false;
    const int percent = static_cast<int>((zoom + 0.005) * 100);
    return percent >=
           GetPortLabelCtrl()->GetPortLabelZoomThresh(static_cast<unsigned>(label->GetValueType()));
}
