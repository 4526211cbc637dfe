/*
 * Supplies the out-of-line parts of the device colour categories. They share one template, which
 * creates the colour object, while the decision about a device's colour is passed to the highlight
 * helper, each category through a helper method of its own. The category passes itself along, so
 * the helper knows which one is asking.
 */
#include "mapwidget/category/device_color_categories.h"

#include "graphics/highlight/device_back_color.h"
#include "mapwidget/category/rt_change_num_back_color_category.h"
#include "mapwidget/category/stp_color_category.h"

using vexa::ui::COLORREF;

template <class Derived> CDeviceBackColor* CWidgetDeviceCategory<Derived>::CreateDeviceColor() {
    // Gives null instead of throwing when memory runs out, so callers have to allow for null.
    return new (std::nothrow) CDeviceBackgroundColor;
}

// The template's CreateDeviceColor is defined only in this source file, so each category built on
// it needs an instantiation here; a new one without it would fail to link wherever that method is
// used.
template class CWidgetDeviceCategory<CDeviceListColorCategory>;
template class CWidgetDeviceCategory<CRtHopBackColorCategory>;
template class CWidgetDeviceCategory<CSiteHighlightColorCategory>;
template class CWidgetDeviceCategory<CVLANColorCategory>;
template class CWidgetDeviceCategory<CVoiceVLANColorCategory>;
template class CWidgetDeviceCategory<CBgpBackColorCategoryBackGround>;
template class CWidgetDeviceCategory<CRtChangeNumBackColorCategory>;
template class CWidgetDeviceCategory<CStpColorCategory>;

const char* const CBgpBackColorCategoryBackGround::pszBgpAsTag = "BGP AS";
const char* const CBgpBackColorCategoryBackGround::pszBgpConfederateAsTag = "BGP(C) AS";

bool CDeviceListColorCategory::GetDeviceColor(CCompBase* comp, COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CDeviceListColorCategory_GetDeviceColor, false, this, comp,
                              color);
}

void CDeviceListColorCategory::OnColorChanged() {
    // A notification only: unlike the colour query, it returns nothing to the caller.
    TellHighlightHelper(&IHighlightHelper::CDeviceListColorCategory_OnColorChanged, this);
}

bool CSiteHighlightColorCategory::GetDeviceColor(CCompBase* comp, COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CSiteHighlightColorCategory_GetDeviceColor, false, this,
                              comp, color);
}

void CSiteHighlightColorCategory::OnColorChanged() {
    TellHighlightHelper(&IHighlightHelper::CSiteHighlightColorCategory_OnColorChanged, this);
}

bool CVLANColorCategory::GetDeviceColor(CCompBase* comp, COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CVLANColorCategory_GetDeviceColor, false, this, comp, color);
}

bool CVoiceVLANColorCategory::GetDeviceColor(CCompBase* comp, COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CVoiceVLANColorCategory_GetDeviceColor, false, this, comp,
                              color);
}

bool CBgpBackColorCategoryBackGround::GetDeviceColor(CCompBase* comp, COLORREF* color) {
    return AskHighlightHelper(&IHighlightHelper::CBgpBackColorCategoryBackGround_GetDeviceColor, false, this,
                              comp, color);
}
