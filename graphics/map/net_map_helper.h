#pragma once
// Lookups and searches the page and its components share: rectangle tests against the occupied rectangles
// of a page, the free-place searches around switches and switch ports, and small page services that the
// page operations and their commands use alike.
//
// A point is free when no occupied rectangle contains it (left and top inclusive, right and bottom
// exclusive). Every search returns its first free candidate; a step that is not positive would never
// reach a new candidate, so such a search answers its start point at once.

#include "platform/ui/gdi/types.h"

#include <string>
#include <vector>

class CCompBase;
class CNetMap;

namespace vexa::ui {
class CScrollView;
class CWnd;
} // namespace vexa::ui

class NetMapHelper {
public:
    // The first rectangle of rects whose intersection with rect is not empty: its index and true; false
    // (index untouched) when none.
    static bool RectOverlapsRects(const vexa::ui::CRect& rect, const std::vector<vexa::ui::CRect>& rects,
                                  int& index);
    // The first rectangle holding rect's top-left corner, or failing that its bottom-right corner.
    static bool PtsInRects(const vexa::ui::CRect& rect, const std::vector<vexa::ui::CRect>& rects,
                           int& index);

    // On a layer-2 page, a switch's name becomes the name of its port called port.
    static void TranferSwitchNameToCompSwitchPortName(std::string& name, const char* port, CNetMap* map);
    // Beside a switch or a switch port, stepping away from the switch; rows alternate +30, -30 and 0
    // from call to call.
    static vexa::ui::CPoint GetSpaceAroundSwitch_Switch(CCompBase* comp, int step, CNetMap* map);
    // Below a port (above one in the switch's top row), one row after another.
    static vexa::ui::CPoint GetSpaceAroundSwitch_NOSwitch(CCompBase* port, int deviceType, int distance, int,
                                                          CNetMap* map);
    // Out from the port's side, leaving the host itself out of the occupied rectangles.
    static vexa::ui::CPoint GetAppropriatePosSwitch_Host(vexa::ui::CPoint& start, CCompBase* port,
                                                         CCompBase* host, CNetMap* map);
    // The first square of half size around point, then step by step below and above it, whose two corners
    // are free.
    static vexa::ui::CPoint GetAppropriatePos(vexa::ui::CPoint& point, CNetMap* map, int step, int halfSize);
    static vexa::ui::CPoint GetAppropriatePosSwitch(vexa::ui::CPoint& point, CNetMap* map) {
        return GetAppropriatePos(point, map, 50, 60);
    }

    // ---- page services
    // In a scroll view: the page area shifted by the scroll position, grown by 20 and repainted without
    // erasing. Nothing for an empty area or another window.
    static void InvalidateInView(vexa::ui::CWnd* wnd, vexa::ui::CRect area);
    // The view's scroll sizes for the page's size at its zoom (nothing without a view).
    static void SetScrollSizes(vexa::ui::CScrollView* view, CNetMap& map);
};
