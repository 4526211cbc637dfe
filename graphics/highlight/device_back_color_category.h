#pragma once
// The abstract device colour category: a legend entry that decides which devices get its colour and makes
// the colour records for them. Stored as the tag, then the colour-category block (XML: a Tag element, then
// Color, Weight, Description).

#include "graphics/highlight/color_category_impl.h"
#include "graphics/ioobj/io_obj.h"

class CCompBase;
class CDeviceBackColor;

class CDeviceBackColorCategory : public CColorCategoryImpl, public IOObj {
public:
    CDeviceBackColorCategory() = default;
    CDeviceBackColorCategory(const char* description, vexa::ui::COLORREF color, int weight)
        : CColorCategoryImpl(description, color, weight) {}
    CDeviceBackColorCategory(const CDeviceBackColorCategory&) = default;
    ~CDeviceBackColorCategory() override = default;

    // The other category's tagged side has the same tag and the descriptions are equal; a category without
    // a tagged side is not equal.
    bool IsEqual(CColorCategoryImpl* other) override;
    // True when the category colours comp, with the colour to add in *color (the caller stores a start
    // value first).
    virtual bool GetDeviceColor(CCompBase* comp, vexa::ui::COLORREF* color) = 0;
    // A new, empty record of the kind the category uses (the caller owns it), or null.
    virtual CDeviceBackColor* CreateDeviceColor() = 0;

    bool Load(CRWFileEx& file) override { return CColorCategoryImpl::Load(file); }
    bool LoadXml(CMarkup& xml) override { return CColorCategoryImpl::LoadXml(xml); }
    bool Save(std::ostream& out) override { return IOObj::Save(out) && CColorCategoryImpl::Save(out); }
    bool SaveXml(CMarkup& xml) override { return IOObj::SaveXml(xml) && CColorCategoryImpl::SaveXml(xml); }
};

// Categories with a tagged side are equal when their tags and descriptions are (the rule of both the
// device and the link categories).
bool IsEqualTaggedCategory(IOObj* self, CColorCategoryImpl* selfCategory, CColorCategoryImpl* other);
