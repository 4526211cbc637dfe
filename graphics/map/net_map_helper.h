#pragma once
// Rectangle lookups the page and its components share.

#include "platform/ui/gdi/types.h"

#include <vector>

class NetMapHelper {
public:
    // The first rectangle of rects whose intersection with rect is not empty: its index and true; false
    // (index untouched) when none.
    static bool RectOverlapsRects(const vexa::ui::CRect& rect, const std::vector<vexa::ui::CRect>& rects,
                                  int& index);
};
