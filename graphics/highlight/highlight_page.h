#pragma once
// The page's highlights as its highlight records, categories and legends see them. They hold their page
// as a borrowed CNetMap pointer; what they ask of its highlights goes through these functions, which the
// page defines (net_map_highlight.cpp), so they need not include the page.

#include "platform/ui/gdi/types.h"

#include <map>

class CCompBase;
class CCompLink;
class CLinkLine;
class CLabelVisibleCtrler;
class CLinkLineBackColor;
class CLinkStyleCtrler;
class CNetMap;

namespace vexa::ui {
class CDC;
} // namespace vexa::ui

namespace highlight_page {

// The colour bands drawn at one end (0 or 1) of a link, or null.
CLinkLineBackColor* FindLinkLineBkColor(CNetMap& page, CLinkLine* link, int end);
// The label controllers of the page's components, one per component; the page owns the controllers it holds.
std::map<CCompBase*, CLabelVisibleCtrler*>& GetLabelCtrlers(CNetMap& page);
// The style controllers of the page's links, one per link; the page owns the controllers it holds.
std::map<CCompLink*, CLinkStyleCtrler*>& GetLinkStyleCtrlers(CNetMap& page);
// Grows the page to hold a legend's area (unzoomed page coordinates), its view following; no undo step.
void ExtendToCoverLegend(CNetMap& page, const vexa::ui::CRect& area);

// ---- the three legends, for the windows that show them
enum class Legend { DeviceColors, LinkColors, LinkStyles };
// The legend's area at the zoom; empty without categories.
vexa::ui::CRect LegendBound(CNetMap& page, Legend legend, double zoom);
// Whether a category of the legend lies under the point, in the coordinates the legends are laid out in.
bool LegendEntryAt(CNetMap& page, Legend legend, const vexa::ui::CPoint& point);
// Draws the three legends at the zoom in the drawing mode.
void DrawLegends(CNetMap& page, vexa::ui::CDC* dc, double zoom, int mode);

} // namespace highlight_page
