#pragma once
// The page's parts, each with one job, behind CNetMap: highlights and legends, workspace comparison results,
// the reading's kept document, the labels and their placement, the drawing passes' state, with the lock
// the viewer holds while it draws or prints and the parent window's handle. Private to graphics/map.

#include "graphics/map/net_map.h"
#include "graphics/map/page_drawing.h"
#include "graphics/map/page_file.h"
#include "graphics/map/page_highlights.h"
#include "graphics/map/page_labels.h"
#include "graphics/map/page_queries.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <mutex>

struct CNetMap::Impl {
    explicit Impl(CNetMap& page)
        : highlights(page), queries(page), labels(page), drawing(page, labels, highlights),
          file(highlights, labels) {}

    PageHighlights highlights;
    PageQueries queries;
    PageLabels labels;
    PageDrawing drawing;
    PageFile file;
    std::recursive_mutex pageLock;
    vexa::ui::WndHandle parentHandle = vexa::ui::kNullWnd;
};

// Asked of every component by the passes, so kept inline where they run.
inline bool CNetMap::IsInDrawnGroup(CCompBase* comp) const {
    return m_impl->drawing.IsInDrawnGroup(comp);
}
inline bool CNetMap::IsBlinking(CCompBase* comp) const {
    return m_impl->drawing.IsBlinking(comp);
}
inline const CComponentList& CNetMap::GetAppropriateList() const {
    return m_impl->drawing.GetAppropriateList();
}
inline bool CNetMap::PassesViewport(CCompBase* comp, const vexa::ui::CRect& real, short mode,
                                    bool selectedOnly, bool ignoreView) const {
    return m_impl->drawing.PassesViewport(comp, real, mode, selectedOnly, ignoreView);
}
inline vexa::ui::CRect CNetMap::AreaAtOne(vexa::ui::CRect area, double zoom, int viewMargin) {
    return PageDrawing::AreaAtOne(area, zoom, viewMargin);
}
inline void CNetMap::ForEachPassComponent(double zoom, short mode, bool selectedOnly, bool withDrawnParents,
                                          const std::function<void(CCompBase*)>& visit) {
    m_impl->drawing.ForEachPassComponent(zoom, mode, selectedOnly, withDrawnParents, visit);
}
