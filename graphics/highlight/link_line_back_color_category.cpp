/*
 * Supplies the shared behaviour of the link colour categories: default records for links and
 * devices, the device colour answer, and the XML form. Loading and saving let the colour-category
 * base handle its part first and then add the line thickness and style through two helpers that
 * other link categories can share.
 */
#include "graphics/highlight/link_line_back_color_category.h"

#include "graphics/highlight/device_back_color.h"
#include "graphics/highlight/device_back_color_category.h"
#include "graphics/highlight/highlight_helper.h"
#include "graphics/highlight/link_line_back_color.h"
#include "platform/markup/markup.h"

void ReadLineElements(CMarkup& xml, int16_t& thick, int16_t& style) {
    int value = 0;
    if (xml.GetData("LineThick", value))
        thick = static_cast<int16_t>(value);
    // "LineTStyle" is the categories' element; records and controllers write "LineStyle".
    if (xml.GetData("LineTStyle", value))
        style = static_cast<int16_t>(value);
}

void WriteLineElements(CMarkup& xml, int16_t thick, int16_t style) {
    xml.AddElem("LineThick", static_cast<int>(thick));
    xml.AddElem("LineTStyle", static_cast<int>(style));
}

bool CLinkLineBackColorCategory::IsEqual(CColorCategoryImpl* other) {
    return IsEqualTaggedCategory(this, this, other);
}

CLinkLineBackColor* CLinkLineBackColorCategory::CreateLinkLineColor() {
    return new CLinkLineBackgroundColor;
}

bool CLinkLineBackColorCategory::GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) {
    IHighlightHelper* helper = GetInstalledHighlightHelper();
    // The category passes itself along so that the helper can answer for this one. Without a
    // helper the colour is left as it was.
    return helper && helper->CLinkLineBackColorCategory_GetDeviceColor(this, comp, color);
}

CDeviceBackColor* CLinkLineBackColorCategory::CreateDeviceColor() {
    return new CDeviceBackgroundColor;
}

bool CLinkLineBackColorCategory::LoadXml(CMarkup& xml) {
    if (!CColorCategoryImpl::LoadXml(xml))
        return false;
    ReadLineElements(xml, m_lineThick, m_lineStyle);
    return true;
}

bool CLinkLineBackColorCategory::SaveXml(CMarkup& xml) {
    // Both bases have a SaveXml, so each is called by name, the tag first; LoadXml has no such
    // step for the tag.
    if (!IOObj::SaveXml(xml) || !CColorCategoryImpl::SaveXml(xml))
        return false;
    WriteLineElements(xml, m_lineThick, m_lineStyle);
    return true;
}
