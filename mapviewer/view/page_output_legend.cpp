// The page view's highlight legend window: made on first use, shown with the view and re-laid out when
// the page's categories change.

#include "graphics/kinds.h"
#include "graphics/map/net_map.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/legend/dlg_highlight_graph.h"
#include "mapviewer/view/topology_base_view.h"
#include "platform/ui/wnd/messages.h"

// Creates the legend on demand and decides when it shows. The first GetHighlightGraphWnd call
// builds the window, and later calls return the same one, held in m_pLegend. ShowLegend records
// the user-visible state in m_bShowLegend, which ShowChildWnd and UpdateLinkLegend read back.
void CTopologyBaseView::LegendDeleter::operator()(CDlgHighlightGraph* legend) const {
    delete legend;
}

CDlgHighlightGraph* CTopologyBaseView::GetHighlightGraphWnd() {
    if (!m_pLegend) {
        m_pLegend.reset(new CDlgHighlightGraph(this, m_pNetMap));
        m_pLegend->Create();
    }
    return m_pLegend.get();
}

int CTopologyBaseView::IsLengendVisible() const {
    return m_pLegend && m_pLegend->IsWindow() && m_pLegend->IsWindowVisible();
}

void CTopologyBaseView::ShowLegend(bool show) {
    // With no window yet, m_bShowLegend keeps its value as well.
    if (!m_pLegend)
        return;
    m_pLegend->ShowWindow(show ? vexa::ui::SW_SHOW : vexa::ui::SW_HIDE);
    m_bShowLegend = show;
}

int CTopologyBaseView::IsHighlightLegendEmpty() {
    if (!m_pNetMap)
        return true;
    // The bounds are read after this recalculation. One non-empty rectangle out of the three is
    // enough for the legend to count as filled.
    m_pNetMap->CalculateColorCategorysPosition();
    return m_pNetMap->GetColorCategorysBound(1.0).IsRectEmpty() &&
           m_pNetMap->GetLinkLineBkColorCategorysBound(1.0).IsRectEmpty() &&
           m_pNetMap->GetLinkLineStyleCategorysBound(1.0).IsRectEmpty();
}

void CTopologyBaseView::ShowChildWnd(int show) {
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    if (!doc || !doc->GetNetMapMediator() || !doc->GetNetMapMediator()->GetActiveMap() || !m_pNetMap)
        return;
    const int16_t type = m_pNetMap->GetNetMapType();
    // Layer3 is tested without m_bShowLegend, so with that flag off the window may still be
    // created, but ShowWithView then gets false.
    const bool wanted =
        (type == Code(PageType::Layer2) && m_bShowLegend) ||
        (type == Code(PageType::Layer3) && !IsHighlightLegendEmpty() && !m_pNetMap->IsMonitoring());
    if (wanted)
        GetHighlightGraphWnd()->ShowWithView(show && m_bShowLegend);
}

void CTopologyBaseView::UpdateLinkLegend() {
    // This check comes first because GetHighlightGraphWnd would otherwise create a window for a
    // page that shows none.
    if (!m_bShowLegend || !m_pNetMap || m_pNetMap->GetNetMapType() != Code(PageType::Layer2))
        return;
    GetHighlightGraphWnd()->UpdateLayout(true);
    Invalidate();
}

void CTopologyBaseView::ResetRectWnd() {
    GetHighlightGraphWnd()->UpdateLayout(true);
}
