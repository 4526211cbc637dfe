#pragma once
// The device colour categories of this library whose matches the host decides (device lists, sites, VLANs,
// voice VLANs, BGP autonomous systems) and the route hop category, which matches nothing. With no highlight
// host installed none of them colours a device; they are still stored, read back and drawn in the legend.
// Every one makes plain pie records and stores only the device colour category's block.

#include "graphics/highlight/device_back_color_category.h"
#include "mapwidget/category/tagged_category.h"

// The record every device category of this library makes for a device it colours.
template <class Derived> class CWidgetDeviceCategory : public CTagged<Derived, CDeviceBackColorCategory> {
public:
    using CTagged<Derived, CDeviceBackColorCategory>::CTagged;
    // A new pie record the caller owns; null when memory runs out.
    CDeviceBackColor* CreateDeviceColor() override;
};

class CDeviceListColorCategory : public CWidgetDeviceCategory<CDeviceListColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-DEVICE-LIST-COLOR-CATEGORY";
    CDeviceListColorCategory() = default;
    CDeviceListColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CWidgetDeviceCategory(description, color, weight) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;

protected:
    void OnColorChanged() override;
};

class CRtHopBackColorCategory : public CWidgetDeviceCategory<CRtHopBackColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-RT-HOP-COLOR-CATEGORY";
    CRtHopBackColorCategory() = default;
    CRtHopBackColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CWidgetDeviceCategory(description, color, weight) {}

    // Never: route hops are shown by the path display, the category is a legend entry only.
    bool GetDeviceColor(CCompBase*, vexa::ui::COLORREF*) override { return false; }
};

class CSiteHighlightColorCategory : public CWidgetDeviceCategory<CSiteHighlightColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-SITE-HIGHLIGHT-COLOR-CATEGORY";
    CSiteHighlightColorCategory() = default;
    CSiteHighlightColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CWidgetDeviceCategory(description, color, weight) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;

protected:
    void OnColorChanged() override;
};

class CVLANColorCategory : public CWidgetDeviceCategory<CVLANColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-VLAN-COLOR-CATEGORY";
    CVLANColorCategory() = default;
    CVLANColorCategory(const char* description, vexa::ui::COLORREF color)
        : CWidgetDeviceCategory(description, color, 0) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;
};

class CVoiceVLANColorCategory : public CWidgetDeviceCategory<CVoiceVLANColorCategory> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-VOICEVLAN-COLOR-CATEGORY";
    CVoiceVLANColorCategory() = default;
    CVoiceVLANColorCategory(const char* description, vexa::ui::COLORREF color)
        : CWidgetDeviceCategory(description, color, 0) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;
};

// The devices of one BGP autonomous system, as the host tells; the controller category that puts AS
// labels on them is CBgpBackColorCategory.
class CBgpBackColorCategoryBackGround : public CWidgetDeviceCategory<CBgpBackColorCategoryBackGround> {
public:
    static constexpr const char* kTag = "OV-OBJ-TAG-BGP-COLOR-CATEGORY";
    // Description texts hosts give AS and confederation AS categories.
    static const char* const pszBgpAsTag;
    static const char* const pszBgpConfederateAsTag;

    CBgpBackColorCategoryBackGround() = default;
    CBgpBackColorCategoryBackGround(const char* description, vexa::ui::COLORREF color, int weight)
        : CWidgetDeviceCategory(description, color, weight) {}

    bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) override;
};
