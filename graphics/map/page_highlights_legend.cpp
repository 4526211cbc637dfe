// The page's three highlight legends: their layout in unzoomed page coordinates, their areas at a zoom, hit
// tests on their colour boxes and their drawing.

#include "graphics/map/page_highlights.h"

#include "graphics/comp/component_page.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/highlight_page.h"
#include "graphics/highlight/link_line_back_color_category.h"
#include "graphics/highlight/link_line_style_category.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/gdi_objects.h"
#include "platform/ui/wnd/wnd.h"

#include <algorithm>

using vexa::ui::CPoint;
using vexa::ui::CRect;

namespace {

// Legend layout in unzoomed page units.
constexpr int kLegendOrigin = 15;     // left and top of the first legend
constexpr int kLegendGap = 15;        // between one legend's right edge and the next
constexpr int kColorBoxWidth = 18;    // colour categories
constexpr int kStyleSampleWidth = 60; // link style categories
constexpr int kRowsPerColumn = 6;
constexpr int kMinRowHeight = 18;
constexpr int kRowGap = 5;
constexpr int kFirstRowOffset = 2;
// A row of the minimum height 18 gets a box 8 high.
constexpr int kBoxHeightLoss = 10; // colour box height below the row height
constexpr int kTextGap = 5;
// It covers the 5 before the text too, so 15 units stay free between the widest text and the next
// column's box.
constexpr int kColumnExtra = 20;
constexpr int kFrameMargin = 10;

// The sort is stable, so categories of equal weight keep their places from one layout to the next.
template <class Category> void SortByWeight(std::vector<Category*>& categories) {
    std::stable_sort(categories.begin(), categories.end(),
                     [](const Category* a, const Category* b) { return CColorCategoryImpl::Less(a, b); });
}

// The legend never grows beyond its unzoomed size.
CRect ZoomedArea(const CRect& area, double zoom) {
    // A zoom of 2.0 counts as 1.0. At 0.5 an edge at 5 becomes 2, because the cast cuts off the
    // fraction.
    const double z = std::min(zoom, 1.0);
    return CRect(static_cast<int>(area.left * z), static_cast<int>(area.top * z),
                 static_cast<int>(area.right * z), static_cast<int>(area.bottom * z));
}

// The point must be in the same unzoomed units as the stored colour boxes. Only the box counts as
// a hit, not the text beside it, and the first match in list order wins.
template <class Category>
Category* HitCategory(const std::vector<Category*>& categories, const CRect& area, const CPoint& point) {
    if (!area.PtInRect(point))
        return nullptr;
    for (Category* category : categories)
        if (category && category->GetColorPos().PtInRect(point))
            return category;
    return nullptr;
}

template <class Category>
void DrawLegend(vexa::ui::CDC* dc, const std::vector<Category*>& categories, const CRect& area, double z,
                int mode) {
    if (area.IsRectEmpty() || categories.empty())
        return;
    // The frame is drawn after the entries, and null entries are skipped.
    for (Category* category : categories)
        if (category)
            category->OnDraw(dc, z, static_cast<short>(mode));
    const CRect r = ZoomedArea(area, z);
    const vexa::ui::CPen old = dc->SelectObject(vexa::ui::CPen(vexa::ui::PS_DOT, 1, vexa::ui::RGB(0, 0, 0)));
    dc->MoveTo(r.left, r.top);
    dc->LineTo(r.right, r.top);
    dc->LineTo(r.right, r.bottom);
    dc->LineTo(r.left, r.bottom);
    dc->LineTo(r.left, r.top);
    // The previous pen goes back in, so later drawing on this context does not come out dotted.
    dc->SelectObject(old);
}

} // namespace

// Fills columns from top to bottom, six rows each, and stores the positions in the categories
// themselves. An empty list empties the area. Without a window or device context the area stays as
// the caller left it.
template <class Category>
void PageHighlights::LayoutLegend(const std::vector<Category*>& categories, int x0, int y0, int w,
                                  CRect& area) {
    if (categories.empty()) {
        area.SetRectEmpty();
        return;
    }
    vexa::ui::CWnd* wnd = component_page::GetParentWnd(m_page);
    if (!wnd)
        return;
    vexa::ui::CDC* dc = wnd->GetDC();
    if (!dc)
        return;
    // The widest and the tallest text set one size for the whole legend, so its rows and columns
    // line up.
    int maxWidth = 0;
    int rowHeight = kMinRowHeight;
    for (Category* category : categories) {
        const vexa::ui::CSize size = category->GetTextSize(dc);
        maxWidth = std::max(maxWidth, static_cast<int>(size.cx));
        rowHeight = std::max(rowHeight, static_cast<int>(size.cy));
    }
    const int n = static_cast<int>(categories.size());
    const int rows = std::min(n, kRowsPerColumn);
    // Rounds up: 6 categories need one column, 7 need two.
    const int cols = (n + kRowsPerColumn - 1) / kRowsPerColumn;
    const int pitch = maxWidth + w + kColumnExtra;
    for (int j = 0; j < n; ++j) {
        // With x0 and y0 at 15 and rows 18 high, the eighth category (j = 7) lands in the second
        // column and second row, at y = 15 + 2 + 23 = 40.
        const int x = x0 + (j / kRowsPerColumn) * pitch;
        const int y = y0 + kFirstRowOffset + (j % kRowsPerColumn) * (rowHeight + kRowGap);
        categories[j]->SetColorPos(CRect(x, y, x + w, y + rowHeight - kBoxHeightLoss));
        categories[j]->SetTextPos(CRect(x + w + kTextGap, y, x + w + kTextGap + maxWidth, y + rowHeight));
    }
    // Seven colour categories with text 50 wide have a pitch of 88, so from 15, 15 the area is 5,
    // 5, 191, 153.
    area = CRect(x0 - kFrameMargin, y0 - kFrameMargin, x0 + cols * pitch, y0 + rows * (rowHeight + kRowGap));
    // The page grows to hold the legend; no undo step is recorded for it.
    highlight_page::ExtendToCoverLegend(m_page, area);
    wnd->ReleaseDC(dc);
}

// Sorts the page's own list, not a copy, so whatever walks that list later sees the new order.
void PageHighlights::CalculateDeviceBkColorCategorysPosition() {
    SortByWeight(m_deviceColorCategories);
    LayoutLegend(m_deviceColorCategories, kLegendOrigin, kLegendOrigin, kColorBoxWidth, m_deviceLegendRect);
}

void PageHighlights::CalculateLinkLineBkColorCategorysPosition() {
    SortByWeight(m_linkColorCategories);
    // Needs the device legend laid out first. If that ends at 191, this one starts at 206 and its
    // frame at 196, which leaves 5 units between the frames.
    const int x0 = m_deviceLegendRect.IsRectEmpty() ? kLegendOrigin : m_deviceLegendRect.right + kLegendGap;
    LayoutLegend(m_linkColorCategories, x0, kLegendOrigin, kColorBoxWidth, m_linkLegendRect);
}

void PageHighlights::CalculateLinkLineStyleCategorysPosition() {
    // The page's list keeps its order; hosts may have appended null entries.
    std::vector<CLinkLineStyleCategory*> categories;
    // The copy holds the same category objects, so the positions set during layout reach the
    // page's entries.
    for (CLinkLineStyleCategory* category : m_linkStyleCategories)
        if (category)
            categories.push_back(category);
    SortByWeight(categories);
    // Falls back to the device legend when there is no link colour legend, so no hole is left
    // between them.
    const CRect& reference = m_linkLegendRect.IsRectEmpty() ? m_deviceLegendRect : m_linkLegendRect;
    const int x0 = reference.IsRectEmpty() ? kLegendOrigin : reference.right + kLegendGap;
    LayoutLegend(categories, x0, kLegendOrigin, kStyleSampleWidth, m_linkStyleLegendRect);
}

// The areas are emptied first, so a layout that gives up early leaves no stale area behind. The
// order then matters, as each legend starts where the ones before it end.
void PageHighlights::CalculateColorCategorysPosition() {
    m_deviceLegendRect.SetRectEmpty();
    m_linkLegendRect.SetRectEmpty();
    m_linkStyleLegendRect.SetRectEmpty();
    CalculateDeviceBkColorCategorysPosition();
    CalculateLinkLineBkColorCategorysPosition();
    CalculateLinkLineStyleCategorysPosition();
}

CRect PageHighlights::GetColorCategorysBound(double zoom) {
    if (m_deviceLegendRect.IsRectEmpty() || m_deviceColorCategories.empty())
        return CRect();
    return ZoomedArea(m_deviceLegendRect, zoom);
}

CRect PageHighlights::GetLinkLineBkColorCategorysBound(double zoom) {
    if (m_linkLegendRect.IsRectEmpty() || m_linkColors.empty())
        return CRect();
    return ZoomedArea(m_linkLegendRect, zoom);
}

CRect PageHighlights::GetLinkLineStyleCategorysBound(double zoom) {
    if (m_linkStyleLegendRect.IsRectEmpty() || m_linkStyleCategories.empty())
        return CRect();
    return ZoomedArea(m_linkStyleLegendRect, zoom);
}

// Looks only at the areas of the last layout; a list emptied since then does not change the answer
// until the next one.
bool PageHighlights::IsCategorysBoundEmpty() const {
    return m_deviceLegendRect.IsRectEmpty() && m_linkLegendRect.IsRectEmpty() &&
           m_linkStyleLegendRect.IsRectEmpty();
}

// Tested at zoom 1.0 because the colour boxes are stored unzoomed; the caller has to convert a
// point from a zoomed view first.
CDeviceBackColorCategory* PageHighlights::GetHitDeviceBackColorCategory(const CPoint& point) {
    return HitCategory(m_deviceColorCategories, GetColorCategorysBound(1.0), point);
}

CLinkLineBackColorCategory* PageHighlights::GetHitLinkLineBackColorCategory(const CPoint& point) {
    return HitCategory(m_linkColorCategories, GetLinkLineBkColorCategorysBound(1.0), point);
}

CLinkLineStyleCategory* PageHighlights::GetHitLinkLineStyleCategory(const CPoint& point) {
    return HitCategory(m_linkStyleCategories, GetLinkLineStyleCategorysBound(1.0), point);
}

// Entries and frames get the same capped zoom, so they stay together when the page is enlarged
// beyond 1.0.
void PageHighlights::DrawColorSchema(vexa::ui::CDC* dc, double zoom, int mode) {
    const double z = std::min(zoom, 1.0);
    DrawLegend(dc, m_deviceColorCategories, m_deviceLegendRect, z, mode);
    DrawLegend(dc, m_linkColorCategories, m_linkLegendRect, z, mode);
    DrawLegend(dc, m_linkStyleCategories, m_linkStyleLegendRect, z, mode);
}
