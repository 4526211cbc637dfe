/*
 * Compares two tagged categories by tag first and then by the base colour-category rule; a null
 * category is unequal.
 */
#include "graphics/highlight/device_back_color_category.h"

#include <cstring>

bool IsEqualTaggedCategory(IOObj* self, CColorCategoryImpl* selfCategory, CColorCategoryImpl* other) {
    auto* tagged = dynamic_cast<IOObj*>(other);
    // The qualified call bypasses virtual dispatch, which would lead back into the override that
    // called this function and recurse without end.
    return tagged && std::strcmp(tagged->ObjectTag(), self->ObjectTag()) == 0 &&
           selfCategory->CColorCategoryImpl::IsEqual(other);
}

bool CDeviceBackColorCategory::IsEqual(CColorCategoryImpl* other) {
    return IsEqualTaggedCategory(this, this, other);
}
