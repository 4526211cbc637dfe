#pragma once
// The page's highlights: its category lists, the records and controllers the categories produced per
// component, and the three legends laid out from the categories. The part owns every category, record and
// controller it holds; it reads the page (type, components, parent window) and marks it modified, but keeps
// nothing else of it. Private to the page: callers go through CNetMap.

#include "platform/ui/gdi/types.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CCompBase;
class CCompLink;
class CLinkLine;
class CMarkup;
class CNetMap;
class IOObj;
class CDeviceBackColor;
class CLabelVisibleCtrler;
class CLinkStyleCtrler;
class CLinkLineBackColor;
class CDeviceBackColorCategory;
class CLinkLineBackColorCategory;
class CLinkLineStyleCategory;
class CCtrlerCategory;

namespace vexa::ui {
class CDC;
} // namespace vexa::ui

class PageHighlights {
public:
    // The page is borrowed and outlives the part.
    explicit PageHighlights(CNetMap& page);
    ~PageHighlights();
    PageHighlights(const PageHighlights&) = delete;
    PageHighlights& operator=(const PageHighlights&) = delete;

    // ---- category lists
    bool AddColorCategory(CDeviceBackColorCategory* category);
    bool AddLinkLineBkColorCategory(CLinkLineBackColorCategory* category);
    CDeviceBackColorCategory* FindColorCategory(vexa::ui::COLORREF color);
    CDeviceBackColorCategory* FindColorCategory(const char* description);
    void DeleteDeviceColorCategory(const char* description);
    bool GetColorCategoryObjectTag(std::string& out) const;
    bool GetLinkLineBkColorCategoryObjectTag(std::string& out) const;
    std::vector<CDeviceBackColorCategory*>& GetColorCategorys() { return m_deviceColorCategories; }
    const std::vector<CLinkLineBackColorCategory*>& GetLinkLineBkColorCategorys() const {
        return m_linkColorCategories;
    }
    int GetDeviceBkColorCategorys(std::vector<CDeviceBackColorCategory*>& out) const;
    int GetLinkLineBkColorCategorys(std::vector<CLinkLineBackColorCategory*>& out) const;
    // Entries without a page get this part's page first.
    std::vector<CLinkLineStyleCategory*>& GetLinkLineStyleCategories();
    std::vector<CCtrlerCategory*>& GetCtrlerCategories();
    int GetLinkLineStyleCategories(std::vector<CLinkLineStyleCategory*>& out) const;
    int GetCtrlerCategories(std::vector<CCtrlerCategory*>& out) const;

    // ---- per-component stores
    CDeviceBackColor* GetDeviceBackColor(CCompBase* comp);
    bool HasDeviceBackColors() const { return !m_deviceColors.empty(); }
    CLinkLineBackColor* GetLinkLineBackColor(CCompBase* comp);
    CLinkLineBackColor* FindLinkLineBkColor(CLinkLine* link, int end);
    void AddLinkLineBackColor(CLinkLine* link, CLinkLineBackColor* record);
    std::map<CCompBase*, CLabelVisibleCtrler*>& GetLabelCtrlers() { return m_labelCtrlers; }
    std::map<CCompLink*, CLinkStyleCtrler*>& GetLinkStyleCtrlers() { return m_linkStyleCtrlers; }

    // ---- applying
    void ApplyDeviceBackColor(CCompBase* comp);
    void ApplyLinkLineBkColor(CCompBase* comp);
    void ApplyAllDeviceBackColors();
    void ApplyAllLinkLineBkColors();
    void ApplyDeviceCtrler(CCompBase* comp);
    void ApplyLabelVisCtrlers(int apply);
    void AttachLinkStyleCtrler(CCompBase* comp);
    void ApplyLinkStyleCtrlers();

    // ---- clearing
    void ClearDeviceBackColors(bool alsoCategories);
    void ClearLinkLineBackColors(bool alsoCategories);
    void ClearLabelCtrlers(bool alsoCategories);
    void ClearLinkStyleCtrlers(bool alsoCategories);
    // Deletes every record, controller and category, links given their styles back while they still exist.
    void DropHighlights();

    // ---- legends (page_highlights_legend.cpp)
    void CalculateColorCategorysPosition();
    void CalculateDeviceBkColorCategorysPosition();
    void CalculateLinkLineBkColorCategorysPosition();
    void CalculateLinkLineStyleCategorysPosition();
    vexa::ui::CRect GetColorCategorysBound(double zoom);
    vexa::ui::CRect GetLinkLineBkColorCategorysBound(double zoom);
    vexa::ui::CRect GetLinkLineStyleCategorysBound(double zoom);
    bool IsCategorysBoundEmpty() const;
    CDeviceBackColorCategory* GetHitDeviceBackColorCategory(const vexa::ui::CPoint& point);
    CLinkLineBackColorCategory* GetHitLinkLineBackColorCategory(const vexa::ui::CPoint& point);
    CLinkLineStyleCategory* GetHitLinkLineStyleCategory(const vexa::ui::CPoint& point);
    void DrawColorSchema(vexa::ui::CDC* dc, double zoom, int mode);

    // ---- drawing the records
    bool DrawDeviceColorRecord(vexa::ui::CDC* dc, CCompBase* comp, double zoom, short mode);
    bool DrawLinkColorRecords(vexa::ui::CDC* dc, CCompBase* comp, double zoom, short mode);

    // ---- reading and writing (page_highlights_io.cpp)
    void FileHighlightObject(std::unique_ptr<IOObj> obj, bool xmlForm);
    void WriteHighlightObjects(CMarkup& xml);

private:
    template <class Category>
    void LayoutLegend(const std::vector<Category*>& categories, int x0, int y0, int w, vexa::ui::CRect& area);

    CNetMap& m_page;
    std::map<CCompBase*, CDeviceBackColor*> m_deviceColors;
    std::map<CCompBase*, CLabelVisibleCtrler*> m_labelCtrlers;
    std::map<CCompLink*, CLinkStyleCtrler*> m_linkStyleCtrlers;
    std::multimap<CCompBase*, CLinkLineBackColor*> m_linkColors;
    std::vector<CDeviceBackColorCategory*> m_deviceColorCategories;
    std::vector<CLinkLineBackColorCategory*> m_linkColorCategories;
    std::vector<CLinkLineStyleCategory*> m_linkStyleCategories;
    std::vector<CCtrlerCategory*> m_ctrlerCategories;
    vexa::ui::CRect m_deviceLegendRect, m_linkLegendRect, m_linkStyleLegendRect;
};
