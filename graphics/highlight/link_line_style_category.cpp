/*
 * Gives links a category's colour, thickness and dash style for a time, draws its legend sample,
 * and stores the category. InsertLink puts a style controller on a link and files it in the page's
 * map; ClearLinks deletes the controllers there, and their destructors put the old styles back.
 * Both need the page set through SetNetMap first and do nothing without it.
 */
#include "graphics/highlight/link_line_style_category.h"

#include "graphics/drawing/block_reader.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/highlight_page.h"
#include "graphics/highlight/link_line_back_color_category.h"
#include "graphics/highlight/link_style_ctrler.h"
#include "graphics/link/link_line.h"
#include "platform/markup/markup.h"
#include "platform/ui/gdi/dc.h"
#include "platform/ui/gdi/graphics.h"

#include <memory>
#include <string_view>

CLinkLineStyleCategory::CLinkLineStyleCategory() {
    Init(2, 0, 0);
}

CLinkLineStyleCategory::CLinkLineStyleCategory(vexa::ui::COLORREF color, int16_t thick, int style,
                                               const char* description)
    : CColorCategoryImpl(description, 0, 0) {
    Init(thick, style, color);
}

// Also drops the page, so after a second call InsertLink and ClearLinks do nothing until SetNetMap
// is called again.
void CLinkLineStyleCategory::Init(int16_t thick, int style, vexa::ui::COLORREF color) {
    SetColor(color);
    m_lineThick = thick;
    m_lineStyle = static_cast<int16_t>(style);
    m_netMap = nullptr;
    m_editable = true;
}

bool CLinkLineStyleCategory::IsEqual(CColorCategoryImpl* other) {
    return IsEqualTaggedCategory(this, this, other);
}

bool CLinkLineStyleCategory::operator<(const CLinkLineStyleCategory& other) const {
    // std::string_view compares through char_traits<char>, which orders as unsigned bytes.
    return std::string_view(GetDescription()) < std::string_view(other.GetDescription());
}

void CLinkLineStyleCategory::OnDraw(vexa::ui::CDC* dc, double zoom, short) {
    vexa::ui::Graphics graphics(dc);
    if (dc->IsPrinting())
        graphics.SetPageUnit(vexa::ui::UnitPixel);
    const vexa::ui::CRect box = GetRealRect(GetColorPos(), zoom);
    vexa::ui::Pen pen(vexa::ui::Color::FromCOLORREF(GetColor()), float(m_lineThick));
    pen.SetDashStyle(static_cast<vexa::ui::DashStyle>(m_lineStyle));
    // Integer division puts the line on a whole coordinate: a box from 10 to 31 gives 20.
    const float y = float((box.top + box.bottom) / 2);
    graphics.DrawLine(&pen, vexa::ui::PointF(float(box.left), y), vexa::ui::PointF(float(box.right), y));
    DrawDescription(graphics, dc, zoom);
}

void CLinkLineStyleCategory::InsertLink(CLinkLine* link) {
    if (!link || link->IsDeleted() || !m_netMap)
        return;
    auto ctrler = std::make_unique<CLinkStyleCtrler>();
    ctrler->Init(m_netMap, link);
    // Must come after Init, which binds the link to read from, and before Apply, or the new style
    // would be saved as the old one.
    ctrler->SaveOldStyle();
    ctrler->SetLineColor(GetColor());
    ctrler->SetLineThick(m_lineThick);
    ctrler->SetLineStyle(m_lineStyle);
    // emplace leaves an existing entry alone, so the first controller of a link stays. A link of
    // thickness 1 given 2 and then 4 still goes back to 1, because the second controller, which
    // saved 2, is dropped unbound.
    const bool inserted = highlight_page::GetLinkStyleCtrlers(*m_netMap).emplace(link, ctrler.get()).second;
    ctrler->Apply();
    if (inserted) {
        // The page's map holds the pointer from here on, and ClearLinks deletes it.
        ctrler.release();
        return;
    }
    // The registered controller stays and will give back the style from before it; the new one goes
    // without restoring, so the link shows the new style until then.
    ctrler->Init(m_netMap, nullptr);
}

void CLinkLineStyleCategory::ClearLinks() {
    if (!m_netMap)
        return;
    auto& ctrlers = highlight_page::GetLinkStyleCtrlers(*m_netMap);
    for (auto& entry : ctrlers)
        delete entry.second;
    // The entries now point to deleted controllers, so they must go before the map is used again.
    ctrlers.clear();
}

bool CLinkLineStyleCategory::Load(CRWFileEx& file) {
    if (!CColorCategoryImpl::Load(file))
        return false;
    CBlockReader reader(file);
    // Read as a number and seeded from the member, so a block that ends before this value keeps
    // the present setting.
    int editable = m_editable ? 1 : 0;
    const int r = reader.Values(m_lineThick, m_lineStyle, editable);
    m_editable = editable != 0;
    if (r != 1)
        return r == 0;
    reader.SkipToEnd();
    return true;
}

bool CLinkLineStyleCategory::Save(std::ostream& out) {
    // The tag goes first because the reader picks the class by it; the lines below form a second
    // block after the colour category's own.
    if (!IOObj::Save(out) || !CColorCategoryImpl::Save(out))
        return false;
    out << m_lineThick << "\n" << m_lineStyle << "\n" << (m_editable ? 1 : 0) << "\n";
    MapStorageHelper::AddEndFlag(out);
    return true;
}

bool CLinkLineStyleCategory::LoadXml(CMarkup& xml) {
    if (!CColorCategoryImpl::LoadXml(xml))
        return false;
    ReadLineElements(xml, m_lineThick, m_lineStyle);
    int editable = 0;
    if (xml.GetData("Editable", editable))
        m_editable = editable != 0;
    return true;
}

bool CLinkLineStyleCategory::SaveXml(CMarkup& xml) {
    if (!IOObj::SaveXml(xml) || !CColorCategoryImpl::SaveXml(xml))
        return false;
    WriteLineElements(xml, m_lineThick, m_lineStyle);
    xml.AddElem("Editable", m_editable ? 1 : 0);
    return true;
}
