#include "graphics/map/page_labels.h"

CPortLabelCtrl* PageLabels::PortLabelCtrl() {
    if (!portLabelCtrl)
        portLabelCtrl = std::make_unique<CPortLabelCtrl>();
    return portLabelCtrl.get();
}

void PageLabels::ForgetPaint() {
    labelsToDraw.clear();
    devicesToDraw.clear();
    linksToDraw.clear();
    possibleLabels.clear();
}
