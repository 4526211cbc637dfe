#include "graphics/map/net_map_helper.h"

bool NetMapHelper::RectOverlapsRects(const vexa::ui::CRect& rect, const std::vector<vexa::ui::CRect>& rects,
                                     int& index) {
    for (size_t i = 0; i < rects.size(); ++i) {
        vexa::ui::CRect common;
        if (common.IntersectRect(rect, rects[i])) {
            index = static_cast<int>(i);
            return true;
        }
    }
    return false;
}
