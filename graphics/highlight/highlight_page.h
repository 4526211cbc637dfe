#pragma once
// The page as its highlight records and categories see it. They hold their page as a borrowed CNetMap
// pointer; what they ask of its highlights goes through these functions, which the page defines
// (net_map_highlight.cpp), so they need not include the page.

#include "platform/ui/gdi/types.h"

#include <map>

class CCompBase;
class CCompLink;
class CLinkLine;
class CLabelVisibleCtrler;
class CLinkLineBackColor;
class CLinkStyleCtrler;
class CNetMap;

namespace highlight_page {

// The colour bands drawn at one end (0 or 1) of a link, or null.
CLinkLineBackColor* FindLinkLineBkColor(CNetMap& page, CLinkLine* link, int end);
// The label controllers of the page's components, one per component; the page owns the controllers it holds.
std::map<CCompBase*, CLabelVisibleCtrler*>& GetLabelCtrlers(CNetMap& page);
// The style controllers of the page's links, one per link; the page owns the controllers it holds.
std::map<CCompLink*, CLinkStyleCtrler*>& GetLinkStyleCtrlers(CNetMap& page);
// Grows the page to hold a legend's area (unzoomed page coordinates), its view following; no undo step.
void ExtendToCoverLegend(CNetMap& page, const vexa::ui::CRect& area);

} // namespace highlight_page
