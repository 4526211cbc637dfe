/*
 * Converts a page to its document base, which needs CNetMap's complete type.
 */
#include "graphics/map/page_document.h"

#include "graphics/map/net_map.h"

vexa::docengine::Document& PageDocument(CNetMap& page) {
    return page;
}

const vexa::docengine::Document& PageDocument(const CNetMap& page) {
    return page;
}
