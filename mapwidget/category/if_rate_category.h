#pragma once
// The interface-rate style category: the links whose interface rate (as the host tells it) has the
// category's text take its colour, thickness and dash style. The category's description is its rate's text,
// and its style is kept per rate text in the settings file "InterfaceRateLineStyle.ini" of the configuration
// folder: section "Global" key "Count", then sections "Cat0", "Cat1", ... with "Name" (the rate text),
// "Color" ("r,g,b"), "LineThick" and "LineStyle". Reading matches names without regard to case and the
// last match wins; writing matches exactly and appends a section when none matches.
//
// Records: the link style category's, then the rate's title (read back as its first word), the rate and
// "[END]"; XML the link style category's, then InterfaceRateType and BandWidth (both required).

#include "graphics/highlight/link_line_style_category.h"
#include "mapwidget/category/tagged_category.h"

#include <memory>

class TitledIfRate;

class CIfRateCategory : public CTagged<CIfRateCategory, CLinkLineStyleCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-IF-RATE-CATEGORY";
    static constexpr const char* kStyleFile = "InterfaceRateLineStyle.ini";

    CIfRateCategory();
    CIfRateCategory(const char* description, vexa::ui::COLORREF color, int weight);
    // A copy holds a rate of its own.
    CIfRateCategory(const CIfRateCategory& other);
    CIfRateCategory& operator=(const CIfRateCategory& other);
    ~CIfRateCategory() override;

    // Takes the rate (null: a rate of 0 without a title), takes its style from the settings file and its
    // text as the description.
    void SetRate(TitledIfRate* rate);
    // Still the category's.
    TitledIfRate* GetRate() const { return m_rate.get(); }

    // Another interface-rate category whose rate has the same text.
    bool IsEqual(CColorCategoryImpl* other) override;
    // The host's rate of the link, a new object the caller deletes; null without a host.
    static TitledIfRate* GetIfRateOfLnk(CCompLink* link);
    // A live, visible link of a page, with both ends on components that are not MPLS clouds, whose rate
    // text is the description exactly.
    bool IsLinkLineMach(CCompLink* link) override;
    void InitialLnkLnStyleFromCfg() override;
    void SaveLnkLnStyleToCfg() override;

    bool Load(CRWFileEx& file) override;
    bool LoadXml(CMarkup& xml) override;
    bool Save(std::ostream& out) override;
    bool SaveXml(CMarkup& xml) override;

private:
    std::unique_ptr<TitledIfRate> m_rate;
};
