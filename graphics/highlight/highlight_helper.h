#pragma once
// The host callback of the colour categories. Most of the widget library's categories do not decide which
// devices and links they match: they ask the helper installed in GraphicsCenter, at every call, and answer
// the defaults below when none is installed (no program of this system installs one, so those categories
// colour nothing while they are still stored, listed and drawn in the legend).
//
// Each operation is named after the category class that calls it. A colour question passes an in/out
// colour: the caller stores a start value, the helper writes the colour and answers true when it matches.
// Link questions also pass the link end (0 or 1). The bodies here are the defaults a host inherits.

#include "platform/ui/gdi/types.h"

class CColorCategoryImpl;
class CCompBase;
class CCompLink;
class IOObj;
// The interface-rate record of a link, defined by the widget library.
class TitledIfRate;

class IHighlightHelper {
public:
    virtual ~IHighlightHelper() = 0;

    virtual void CDeviceListColorCategory_OnColorChanged(CColorCategoryImpl* category);
    virtual bool CDeviceListColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                         vexa::ui::COLORREF* color);
    virtual bool CMmLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* category,
                                                                   CCompBase* link, vexa::ui::COLORREF* color,
                                                                   int end);
    virtual bool CMvLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* category,
                                                                   CCompBase* link, vexa::ui::COLORREF* color,
                                                                   int end);
    virtual TitledIfRate* CIfRateCategory_GetIfRateOfLnk(CCompLink* link);
    virtual bool CBgpBackColorCategory_IsDeviceMach(IOObj* category, CCompBase* comp);
    virtual bool CBgpBackColorCategory_ApplyToDevice(IOObj* category, CCompBase* comp);
    virtual bool CBgpBackColorCategoryBackGround_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                                vexa::ui::COLORREF* color);
    virtual bool CLinkLineBackColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                           vexa::ui::COLORREF* color);
    virtual bool CRpLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* category,
                                                                   CCompBase* link, vexa::ui::COLORREF* color,
                                                                   int end);
    virtual bool CLinkGroupLinkLineBackColorCategory_GetLinkLineBackColor(CColorCategoryImpl* category,
                                                                          CCompBase* link,
                                                                          vexa::ui::COLORREF* color, int end);
    virtual bool CVLANColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                   vexa::ui::COLORREF* color);
    virtual bool CVoiceVLANColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                        vexa::ui::COLORREF* color);
    virtual bool CStpColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                  vexa::ui::COLORREF* color);
    virtual void CSiteHighlightColorCategory_OnColorChanged(CColorCategoryImpl* category);
    virtual bool CSiteHighlightColorCategory_GetDeviceColor(CColorCategoryImpl* category, CCompBase* comp,
                                                            vexa::ui::COLORREF* color);
};

// The helper the host installed (through GraphicsCenter), or null. Owned: installing another, or null,
// deletes the one installed.
IHighlightHelper* GetInstalledHighlightHelper();
void InstallHighlightHelper(IHighlightHelper* helper);
