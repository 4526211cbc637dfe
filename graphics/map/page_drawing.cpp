// The drawing part: the viewport test and the spatial-index candidates every pass walks.

#include "graphics/map/page_drawing.h"

#include "graphics/comp/comp_base.h"
#include "graphics/geometry/geometry_functions.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/page_labels.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

using vexa::ui::CRect;

PageDrawing::PageDrawing(CNetMap& page, PageLabels& labels) : m_page(page), m_labels(labels) {}

CRect PageDrawing::AreaAtOne(CRect area, double zoom, int viewMargin) {
    if (!(zoom > 0))
        zoom = 1.0;
    const double margin = viewMargin / zoom + 2.0;
    const auto clamp = [](double v) {
        return static_cast<int32_t>(std::clamp(v, double(INT32_MIN / 2), double(INT32_MAX / 2)));
    };
    area.NormalizeRect();
    return CRect(clamp(std::floor(area.left / zoom - margin)), clamp(std::floor(area.top / zoom - margin)),
                 clamp(std::ceil(area.right / zoom + margin)), clamp(std::ceil(area.bottom / zoom + margin)));
}

bool PageDrawing::PassCandidates(double zoom, bool selectedOnly, bool withDrawnParents,
                                 std::vector<CCompBase*>& out) {
    // Printing empties the visual rectangle to draw the whole page, or sets it to the share of one sheet.
    const CRect visual = m_page.GetVisualRect();
    if (groupSitePhase == 2 || selectedOnly || visual.IsRectEmpty() || !(zoom > 0))
        return false;
    // What is drawn at another zoom lies within its filed box scaled, give or take pens, arrows and
    // rounding in view units.
    ComponentStore& store = m_page.GetStore();
    const CRect area = AreaAtOne(visual, zoom, 32);
    store.Query(area, out);
    if (withDrawnParents) {
        const std::size_t queried = out.size();
        for (const auto& [id, comp] : m_labels.devicesToDraw)
            store.AppendChildren(id, out);
        for (const auto& [id, comp] : m_labels.linksToDraw)
            store.AppendChildren(id, out);
        if (out.size() != queried)
            store.SortByOrder(out);
    }
    return true;
}

void PageDrawing::ForEachPassComponent(double zoom, short /*mode*/, bool selectedOnly, bool withDrawnParents,
                                       const std::function<void(CCompBase*)>& visit) {
    std::vector<CCompBase*> comps;
    if (!PassCandidates(zoom, selectedOnly, withDrawnParents, comps)) {
        if (groupSitePhase == 2) {
            for (CCompBase* comp : groupSiteList)
                visit(comp);
            return;
        }
        // The page's list as the store's array, read in order where the list is chased node by node; a copy,
        // as a visit may change the list.
        comps = m_page.GetStore().Array();
        for (CCompBase* comp : comps)
            visit(comp);
        return;
    }
    ComponentStore& store = m_page.GetStore();
    const CComponentList& list = m_page.GetComponentList();
    store.ClearExtentsTouched();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        visit(comps[i]);
        if (!store.ExtentsTouched())
            continue;
        // The answer no longer holds for what follows: the rest of the list is walked in full.
        auto rest = std::find(list.begin(), list.end(), comps[i]);
        if (rest != list.end())
            ++rest;
        for (; rest != list.end(); ++rest)
            visit(*rest);
        return;
    }
}

const CComponentList& PageDrawing::GetAppropriateList() const {
    return groupSitePhase == 2 ? groupSiteList : m_page.GetComponentList();
}

bool PageDrawing::PassesViewport(CCompBase* comp, const CRect& real, short /*mode*/, bool selectedOnly,
                                 bool ignoreView) const {
    if (selectedOnly)
        return true;
    const CRect visual = m_page.GetVisualRect();
    if (visual.IsRectEmpty() || ignoreView)
        return !IsBlinking(comp);
    return IsRectIntersect(real, visual) && !IsBlinking(comp);
}
