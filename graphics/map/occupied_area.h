#pragma once
// The rectangles a placement search keeps clear of (those of a page's live devices and link objects), taken
// as candidates: a candidate given with its component is asked whether it was deleted only when a point
// falls in its rectangle.

#include "platform/ui/gdi/types.h"

#include <vector>

class CCompBase;

class OccupiedArea {
public:
    // A candidate rectangle; comp is asked whether it was deleted, or null for one known to be live.
    void Add(const vexa::ui::CRect& rect, const CCompBase* comp) {
        m_rects.push_back(rect);
        m_comps.push_back(comp);
    }
    // No live candidate contains the point (left and top inclusive, right and bottom exclusive).
    bool IsFreePoint(vexa::ui::CPoint point) const;
    // The rectangles of the live candidates, in the order added.
    std::vector<vexa::ui::CRect> LiveRects() const;

private:
    bool IsLive(std::size_t at) const;

    std::vector<vexa::ui::CRect> m_rects;
    std::vector<const CCompBase*> m_comps;
};
