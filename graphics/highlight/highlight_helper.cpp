/*
 * Holds the one installed highlight helper and supplies the default answers a host's helper
 * inherits. The defaults match nothing: questions answer false or null, and notifications do
 * nothing. A host therefore overrides just the operations it wants to decide. Installing passes
 * ownership of the helper to this code, which deletes the previous one when it is replaced.
 */
#include "graphics/highlight/highlight_helper.h"

// The destructor is pure virtual to keep the class abstract, but it still needs this body because
// the destructor of a derived helper calls it.
IHighlightHelper::~IHighlightHelper() = default;

namespace {
// Owning pointer, null until a host installs a helper, so callers have to test for null before
// asking anything.
IHighlightHelper* g_installed = nullptr;
} // namespace

IHighlightHelper* GetInstalledHighlightHelper() {
    return g_installed;
}

void InstallHighlightHelper(IHighlightHelper* helper) {
    // Installing the current helper again must not delete it, or the pointer stored below would
    // dangle. Null removes the helper, and deleting null is harmless. The helper must come from
    // new, and pointers obtained earlier from the getter become invalid once it is replaced.
    if (g_installed != helper)
        delete g_installed;
    g_installed = helper;
}

void IHighlightHelper::CDeviceListColorCategory_OnColorChanged(CColorCategoryImpl*) {}

// Answers false without touching the colour, so the start value stored by the caller stands. The
// other colour questions below do the same.
bool IHighlightHelper::CDeviceListColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                               vexa::ui::COLORREF*) {
    return false;
}

// The last argument is the link end; the default ignores it and gives the same answer for both
// ends.
bool IHighlightHelper::CMmLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl*, CCompBase*,
                                                                         vexa::ui::COLORREF*, int) {
    return false;
}

bool IHighlightHelper::CMvLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl*, CCompBase*,
                                                                         vexa::ui::COLORREF*, int) {
    return false;
}

// Null stands for a link without a rate record, so callers must check the result before using it.
TitledIfRate* IHighlightHelper::CIfRateCategory_GetIfRateOfLnk(CCompLink*) {
    return nullptr;
}

// This question and the next have the shape of IsDeviceMach and ApplyToDevice in CCtrlerCategory,
// which is an IOObj with no colour-category base; hence the different pointer type.
bool IHighlightHelper::CBgpBackColorCategory_IsDeviceMach(IOObj*, CCompBase*) {
    return false;
}

bool IHighlightHelper::CBgpBackColorCategory_ApplyToDevice(IOObj*, CCompBase*) {
    return false;
}

bool IHighlightHelper::CBgpBackColorCategoryBackGround_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                                      vexa::ui::COLORREF*) {
    return false;
}

bool IHighlightHelper::CLinkLineBackColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                                 vexa::ui::COLORREF*) {
    return false;
}

bool IHighlightHelper::CRpLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl*, CCompBase*,
                                                                         vexa::ui::COLORREF*, int) {
    return false;
}

bool IHighlightHelper::CLinkGroupLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl*,
                                                                                CCompBase*,
                                                                                vexa::ui::COLORREF*, int) {
    return false;
}

bool IHighlightHelper::CVLANColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                         vexa::ui::COLORREF*) {
    return false;
}

bool IHighlightHelper::CVoiceVLANColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                              vexa::ui::COLORREF*) {
    return false;
}

bool IHighlightHelper::CStpColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                        vexa::ui::COLORREF*) {
    return false;
}

void IHighlightHelper::CSiteHighlightColorCategory_OnColorChanged(CColorCategoryImpl*) {}

bool IHighlightHelper::CSiteHighlightColorCategory_GetDeviceColor(CColorCategoryImpl*, CCompBase*,
                                                                  vexa::ui::COLORREF*) {
    return false;
}
