/*
 * Tests points and lists rectangles against deletion state read at call time, so the components
 * must outlive the queries.
 */
#include "graphics/map/occupied_area.h"

#include "graphics/comp/comp_base.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;

bool OccupiedArea::IsLive(std::size_t at) const {
    // A null component short-circuits to live; otherwise a deletion after Add frees the rectangle.
    return !m_comps[at] || !m_comps[at]->IsDeleted();
}

bool OccupiedArea::IsFreePoint(CPoint point) const {
    for (std::size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].PtInRect(point) && IsLive(i))
            return false;
    return true;
}

std::vector<CRect> OccupiedArea::LiveRects() const {
    std::vector<CRect> rects;
    rects.reserve(m_rects.size());
    for (std::size_t i = 0; i < m_rects.size(); ++i)
        if (IsLive(i))
            rects.push_back(m_rects[i]);
    return rects;
}
