// The page's highlight operations, answered by its highlight part (page_highlights.cpp).

#include "graphics/map/net_map.h"

#include "graphics/highlight/highlight_page.h"
#include "graphics/map/net_map_impl.h"
#include "platform/ui/wnd/scroll_view.h"

using vexa::ui::COLORREF;
using vexa::ui::CPoint;
using vexa::ui::CRect;

// Passes the call and its result straight through, as do nearly all the methods here. None of them
// calls NoteChange or invalidates a view itself, so a caller must not expect that from this layer.
bool CNetMap::AddColorCategory(CDeviceBackColorCategory* category) {
    return m_impl->highlights.AddColorCategory(category);
}

bool CNetMap::AddLinkLineBkColorCategory(CLinkLineBackColorCategory* category) {
    return m_impl->highlights.AddLinkLineBkColorCategory(category);
}

// The argument type selects the key: a COLORREF searches by colour, a string by description. Both
// overloads hand back a pointer to a category, so a caller can alter the category it finds.
CDeviceBackColorCategory* CNetMap::FindColorCategory(COLORREF color) {
    return m_impl->highlights.FindColorCategory(color);
}

CDeviceBackColorCategory* CNetMap::FindColorCategory(const char* description) {
    return m_impl->highlights.FindColorCategory(description);
}

void CNetMap::DeleteDeviceColorCategory(const char* description) {
    m_impl->highlights.DeleteDeviceColorCategory(description);
}

// Two results: the text goes to out and the bool is the part's own answer. Check the bool before
// using out.
bool CNetMap::GetColorCategoryObjectTag(std::string& out) const {
    return m_impl->highlights.GetColorCategoryObjectTag(out);
}

bool CNetMap::GetLinkLineBkColorCategoryObjectTag(std::string& out) const {
    return m_impl->highlights.GetLinkLineBkColorCategoryObjectTag(out);
}

// The part's reference is handed on, not a copy. A caller can add or remove entries through it
// without passing AddColorCategory, and such a change is seen by the next user of the same list.
std::vector<CDeviceBackColorCategory*>& CNetMap::GetColorCategorys() {
    return m_impl->highlights.GetColorCategorys();
}

// Unlike the device colour list above, this one is const: callers can read the list, and additions
// go through AddLinkLineBkColorCategory. The categories it points to can still be altered.
const std::vector<CLinkLineBackColorCategory*>& CNetMap::GetLinkLineBkColorCategorys() const {
    return m_impl->highlights.GetLinkLineBkColorCategorys();
}

// Fills a vector the caller owns, so it can be called on a const page and the caller may reorder
// the result without touching the list behind GetColorCategorys.
int CNetMap::GetDeviceBkColorCategorys(std::vector<CDeviceBackColorCategory*>& out) const {
    return m_impl->highlights.GetDeviceBkColorCategorys(out);
}

int CNetMap::GetLinkLineBkColorCategorys(std::vector<CLinkLineBackColorCategory*>& out) const {
    return m_impl->highlights.GetLinkLineBkColorCategorys(out);
}

// This overload needs a page that is not const and gives access to the list itself; on a const
// page the overload taking an out vector is the one that can be called.
std::vector<CLinkLineStyleCategory*>& CNetMap::GetLinkLineStyleCategories() {
    return m_impl->highlights.GetLinkLineStyleCategories();
}

// Paired like the link style categories: a changeable reference here, and a const overload below
// that fills the caller's vector.
std::vector<CCtrlerCategory*>& CNetMap::GetCtrlerCategories() {
    return m_impl->highlights.GetCtrlerCategories();
}

int CNetMap::GetLinkLineStyleCategories(std::vector<CLinkLineStyleCategory*>& out) const {
    return m_impl->highlights.GetLinkLineStyleCategories(out);
}

int CNetMap::GetCtrlerCategories(std::vector<CCtrlerCategory*>& out) const {
    return m_impl->highlights.GetCtrlerCategories(out);
}

CDeviceBackColor* CNetMap::GetDeviceBackColor(CCompBase* comp) {
    return m_impl->highlights.GetDeviceBackColor(comp);
}

CLinkLineBackColor* CNetMap::GetLinkLineBackColor(CCompBase* comp) {
    return m_impl->highlights.GetLinkLineBackColor(comp);
}

CLinkLineBackColor* CNetMap::FindLinkLineBkColor(CLinkLine* link, int end) {
    return m_impl->highlights.FindLinkLineBkColor(link, end);
}

void CNetMap::AddLinkLineBackColor(CLinkLine* link, CLinkLineBackColor* record) {
    m_impl->highlights.AddLinkLineBackColor(link, record);
}

// Keyed by component pointer, so a lookup needs the very same object; another object with an equal
// id is not found. Iteration follows the pointers' order, not the order of components on the page,
// so nothing that must be repeatable should depend on it.
std::map<CCompBase*, CLabelVisibleCtrler*>& CNetMap::GetLabelCtrlers() {
    return m_impl->highlights.GetLabelCtrlers();
}

// The same rules hold as for the label map: the key is the link object itself, and the order of
// iteration says nothing about the page.
std::map<CCompLink*, CLinkStyleCtrler*>& CNetMap::GetLinkStyleCtrlers() {
    return m_impl->highlights.GetLinkStyleCtrlers();
}

void CNetMap::ApplyDeviceBackColor(CCompBase* comp) {
    m_impl->highlights.ApplyDeviceBackColor(comp);
}

void CNetMap::ApplyLinkLineBkColor(CCompBase* comp) {
    m_impl->highlights.ApplyLinkLineBkColor(comp);
}

void CNetMap::ApplyAllDeviceBackColors() {
    m_impl->highlights.ApplyAllDeviceBackColors();
}

void CNetMap::ApplyAllLinkLineBkColors() {
    m_impl->highlights.ApplyAllLinkLineBkColors();
}

void CNetMap::ApplyDeviceCtrler(CCompBase* comp) {
    m_impl->highlights.ApplyDeviceCtrler(comp);
}

// apply is an int and is passed on as it stands, not reduced to true or false here.
void CNetMap::ApplyLabelVisCtrlers(int apply) {
    m_impl->highlights.ApplyLabelVisCtrlers(apply);
}

void CNetMap::AttachLinkStyleCtrler(CCompBase* comp) {
    m_impl->highlights.AttachLinkStyleCtrler(comp);
}

void CNetMap::ApplyLinkStyleCtrlers() {
    m_impl->highlights.ApplyLinkStyleCtrlers();
}

void CNetMap::ClearDeviceBackColors(bool alsoCategories) {
    m_impl->highlights.ClearDeviceBackColors(alsoCategories);
}

void CNetMap::ClearLinkLineBackColors(bool alsoCategories) {
    m_impl->highlights.ClearLinkLineBackColors(alsoCategories);
}

void CNetMap::ClearLabelCtrlers(bool alsoCategories) {
    // The one operation here that also changes a field of the page. The flag is set before the
    // part runs, so page code reached during the clearing already sees it, and it is set even if
    // there was nothing to clear.
    m_deviceLabelsChanged = true;
    m_impl->highlights.ClearLabelCtrlers(alsoCategories);
}

void CNetMap::ClearLinkStyleCtrlers(bool alsoCategories) {
    m_impl->highlights.ClearLinkStyleCtrlers(alsoCategories);
}

void CNetMap::DropHighlights() {
    m_impl->highlights.DropHighlights();
}

void CNetMap::CalculateColorCategorysPosition() {
    m_impl->highlights.CalculateColorCategorysPosition();
}

void CNetMap::CalculateDeviceBkColorCategorysPosition() {
    m_impl->highlights.CalculateDeviceBkColorCategorysPosition();
}

void CNetMap::CalculateLinkLineBkColorCategorysPosition() {
    m_impl->highlights.CalculateLinkLineBkColorCategorysPosition();
}

void CNetMap::CalculateLinkLineStyleCategorysPosition() {
    m_impl->highlights.CalculateLinkLineStyleCategorysPosition();
}

CRect CNetMap::GetColorCategorysBound(double zoom) {
    return m_impl->highlights.GetColorCategorysBound(zoom);
}

CRect CNetMap::GetLinkLineBkColorCategorysBound(double zoom) {
    return m_impl->highlights.GetLinkLineBkColorCategorysBound(zoom);
}

CRect CNetMap::GetLinkLineStyleCategorysBound(double zoom) {
    return m_impl->highlights.GetLinkLineStyleCategorysBound(zoom);
}

bool CNetMap::IsCategorysBoundEmpty() const {
    return m_impl->highlights.IsCategorysBoundEmpty();
}

// A null answer means that no entry lies at the point; LegendEntryAt relies on this for all three
// legends.
CDeviceBackColorCategory* CNetMap::GetHitDeviceBackColorCategory(const CPoint& point) {
    return m_impl->highlights.GetHitDeviceBackColorCategory(point);
}

CLinkLineBackColorCategory* CNetMap::GetHitLinkLineBackColorCategory(const CPoint& point) {
    return m_impl->highlights.GetHitLinkLineBackColorCategory(point);
}

CLinkLineStyleCategory* CNetMap::GetHitLinkLineStyleCategory(const CPoint& point) {
    return m_impl->highlights.GetHitLinkLineStyleCategory(point);
}

void CNetMap::DrawColorSchema(vexa::ui::CDC* dc, double zoom, int mode) {
    m_impl->highlights.DrawColorSchema(dc, zoom, mode);
}

namespace highlight_page {

// Reaches the highlight part by way of the page, as do the two map getters below. The page comes
// by reference, so a caller holding a pointer must check it first.
CLinkLineBackColor* FindLinkLineBkColor(CNetMap& page, CLinkLine* link, int end) {
    return page.FindLinkLineBkColor(link, end);
}

std::map<CCompBase*, CLabelVisibleCtrler*>& GetLabelCtrlers(CNetMap& page) {
    return page.GetLabelCtrlers();
}

std::map<CCompLink*, CLinkStyleCtrler*>& GetLinkStyleCtrlers(CNetMap& page) {
    return page.GetLinkStyleCtrlers();
}

void ExtendToCoverLegend(CNetMap& page, const CRect& area) {
    // The cast gives null when the page has no parent window or the parent is not a scroll view;
    // the extension is still asked for, just without a view.
    page.ExtendMapToCoverRect(area, nullptr, dynamic_cast<vexa::ui::CScrollView*>(page.GetParentWnd()));
}

CRect LegendBound(CNetMap& page, Legend legend, double zoom) {
    // There is no default case, so a compiler that checks enum switches can point out a newly
    // added legend. A value outside the cases falls through to the empty rectangle.
    switch (legend) {
    case Legend::DeviceColors:
        return page.GetColorCategorysBound(zoom);
    case Legend::LinkColors:
        return page.GetLinkLineBkColorCategorysBound(zoom);
    case Legend::LinkStyles:
        return page.GetLinkLineStyleCategorysBound(zoom);
    }
    return CRect();
}

bool LegendEntryAt(CNetMap& page, Legend legend, const CPoint& point) {
    // Keep these cases in step with LegendBound: a legend added to one needs its line in the
    // other.
    switch (legend) {
    case Legend::DeviceColors:
        return page.GetHitDeviceBackColorCategory(point) != nullptr;
    case Legend::LinkColors:
        return page.GetHitLinkLineBackColorCategory(point) != nullptr;
    case Legend::LinkStyles:
        return page.GetHitLinkLineStyleCategory(point) != nullptr;
    }
    return false;
}

void DrawLegends(CNetMap& page, vexa::ui::CDC* dc, double zoom, int mode) {
    // Goes through OnDrawColorSchema, not DrawColorSchema, so the page's own drawing hook decides
    // what happens.
    page.OnDrawColorSchema(dc, zoom, mode);
}

} // namespace highlight_page
