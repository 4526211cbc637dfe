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
    explicit Impl(CNetMap& page) : highlights(page), queries(page), labels(page), file(highlights, labels) {}

    PageHighlights highlights;
    PageQueries queries;
    PageLabels labels;
    PageDrawing drawing;
    PageFile file;
    std::recursive_mutex pageLock;
    vexa::ui::WndHandle parentHandle = vexa::ui::kNullWnd;
};

// Asked of every component by the drawing passes, so kept inline where they run.
inline bool CNetMap::IsInDrawnGroup(CCompBase* comp) const {
    return m_impl->drawing.groupSitePhase == 1 && m_impl->drawing.groupSiteSet.count(comp) != 0;
}
