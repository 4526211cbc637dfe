#pragma once
// The BGP link style category: IBGP links blue, EBGP links red, both dashed and 2 thick. It matches no link
// through the page's attach step; the host hands it its links instead, which it keeps but does not store.
//
// Records: the link style category's, then an empty block "[END]"; XML the link style category's only.

#include "graphics/highlight/link_line_style_category.h"
#include "mapwidget/category/tagged_category.h"

#include <set>
#include <string>

class CHighlightBGPLinklineCategory : public CTagged<CHighlightBGPLinklineCategory, CLinkLineStyleCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-LINK-CATEGORY";

    // The empty title makes an "IBGP" category.
    explicit CHighlightBGPLinklineCategory(const std::string& title = std::string());
    CHighlightBGPLinklineCategory(const CHighlightBGPLinklineCategory&) = default;
    CHighlightBGPLinklineCategory& operator=(const CHighlightBGPLinklineCategory&) = default;
    ~CHighlightBGPLinklineCategory() override;

    // Dashed, 2 thick; "EBGP" in red for the title "EBGP", else "IBGP" in blue.
    void Initial(const std::string& title);
    void SetTitle(const std::string& title) { SetDescription(title); }
    std::string GetTitle() const { return GetDescription(); }
    bool operator==(const CHighlightBGPLinklineCategory& other) const;

    // False for null; a link already held stays once.
    bool AddLinkLine(CCompLink* link);
    // Whether the link was held; false for null.
    bool DeleteLinkLine(CCompLink* link);
    int GetLinkCount() const { return static_cast<int>(m_links.size()); }
    // Forgets the links; unlike the base's, the page's style controllers stay.
    void ClearLinks() { m_links.clear(); }

    bool Load(CRWFileEx& file) override;
    bool Save(std::ostream& out) override;

private:
    std::set<CCompLink*> m_links; // borrowed
};
