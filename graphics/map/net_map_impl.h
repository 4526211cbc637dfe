#pragma once
// The page's parts, each with one job, behind CNetMap: the store of its components, the index of their
// relations, highlights and legends, workspace comparison results, the reading's kept document, the labels
// and their placement, the drawing passes, the notes, with the lock the viewer holds while it draws or prints
// and the parent window's handle. Private to graphics/map.

#include "graphics/map/comp_relation_index.h"
#include "graphics/map/component_store.h"
#include "graphics/map/net_map.h"
#include "graphics/map/page_drawing.h"
#include "graphics/map/page_file.h"
#include "graphics/map/page_highlights.h"
#include "graphics/map/page_labels.h"
#include "graphics/map/page_notes.h"
#include "graphics/map/page_queries.h"
#include "platform/ui/wnd/wnd_handle.h"

#include <mutex>

struct CNetMap::Impl {
    explicit Impl(CNetMap& page)
        : relation(&page), highlights(page), queries(page), labels(page, store, drawing),
          drawing(page, labels, highlights), file(highlights, labels) {}

    // First in, last out: the other parts borrow the components.
    ComponentStore store;
    CCompRelation relation;
    PageHighlights highlights;
    PageQueries queries;
    PageLabels labels;
    PageDrawing drawing;
    PageFile file;
    PageNotes notes;
    std::recursive_mutex pageLock;
    vexa::ui::WndHandle parentHandle = vexa::ui::kNullWnd;
};
