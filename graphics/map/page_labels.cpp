/*
 * Makes the label settings on first request, empties the lists a paint filled without deleting the
 * components in them, and turns a label's zoomed rectangle into view coordinates to repaint it.
 */
#include "graphics/map/page_labels.h"

#include "graphics/comp/component_page.h"
#include "graphics/label/comp_label.h"
#include "platform/ui/wnd/scroll_view.h"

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

void PageLabels::InvalidateLabelArea(vexa::ui::CWnd* wnd, CCompLabel* label) {
    auto* view = dynamic_cast<vexa::ui::CScrollView*>(wnd);
    if (!view || !label)
        return;
    vexa::ui::CRect r = label->GetRealRect(component_page::GetActiveZoom(m_page));
    const vexa::ui::CPoint scroll = view->GetScrollPosition();
    r.OffsetRect(-scroll.x, -scroll.y);
    // A label from 300 to 360 with a scroll of 100 is repainted from 180 to 280.
    r.InflateRect(20, 20);
    view->InvalidateRect(&r, false);
}
