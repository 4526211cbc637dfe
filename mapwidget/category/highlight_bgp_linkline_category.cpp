/*
 * Sets the look of the two kinds of BGP link category and keeps the links handed to it. The
 * constructor runs Initial, which fixes dash, thickness, description and colour from one title
 * test. Load and Save wrap the base record and add an empty block of their own, so the links have
 * to be handed in again after a load.
 */
#include "mapwidget/category/highlight_bgp_linkline_category.h"

#include "graphics/drawing/block_reader.h"

#include <cstring>

namespace {

constexpr const char* kExternalTitle = "EBGP";
constexpr const char* kInternalTitle = "IBGP";
constexpr vexa::ui::COLORREF kExternalColor = 0x0000FF; // red
constexpr vexa::ui::COLORREF kInternalColor = 0xFF0000; // blue
constexpr int kDashStyle = 1;
constexpr int16_t kThickness = 2;

} // namespace

CHighlightBGPLinklineCategory::CHighlightBGPLinklineCategory(const std::string& title) {
    Initial(title);
}

CHighlightBGPLinklineCategory::~CHighlightBGPLinklineCategory() {
    ClearLinks();
}

void CHighlightBGPLinklineCategory::Initial(const std::string& title) {
    SetLineStyle(kDashStyle);
    SetLineThick(kThickness);
    // The match is exact, so "ebgp" or any other text falls to "IBGP".
    const bool external = title == kExternalTitle;
    SetDescription(external ? kExternalTitle : kInternalTitle);
    SetColor(external ? kExternalColor : kInternalColor);
}

bool CHighlightBGPLinklineCategory::operator==(const CHighlightBGPLinklineCategory& other) const {
    // Only the description counts; colour, line style and held links may differ.
    return std::strcmp(GetDescription(), other.GetDescription()) == 0;
}

bool CHighlightBGPLinklineCategory::AddLinkLine(CCompLink* link) {
    if (!link)
        return false;
    m_links.insert(link);
    return true;
}

bool CHighlightBGPLinklineCategory::DeleteLinkLine(CCompLink* link) {
    return link && m_links.erase(link) != 0;
}

bool CHighlightBGPLinklineCategory::Load(CRWFileEx& file) {
    if (!CLinkLineStyleCategory::Load(file))
        return false;
    // The base has read its own block; this one must be consumed too, or the next record would
    // start at its end mark.
    CBlockReader reader(file);
    return reader.SkipToEnd();
}

bool CHighlightBGPLinklineCategory::Save(std::ostream& out) {
    if (!CLinkLineStyleCategory::Save(out))
        return false;
    MapStorageHelper::AddEndFlag(out);
    return true;
}
