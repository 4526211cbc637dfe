/*
 * Walks the icon rows of an XML document and appends one entry for each to the caller's list.
 */
#include "graphics/symbol/icon_profile.h"

#include "platform/markup/markup.h"

#include <cstdlib>

bool ParseIconProfile(CMarkup& xml, std::vector<IconProfileEntry>& out) {
    if (!xml.FindElem("Icons"))
        return false;
    xml.IntoElem();
    while (xml.FindElem("Icon")) {
        IconProfileEntry entry;
        entry.type = std::atoi(xml.GetAttrib("Type").c_str());
        xml.IntoElem();
        // The search runs forward, so a stencil name is found only when it follows the icon name
        // inside the row.
        if (xml.FindElem("IconName"))
            entry.iconName = xml.GetData();
        if (xml.FindElem("StencilName"))
            entry.stencilName = xml.GetData();
        xml.OutOfElem();
        if (entry.iconName.empty() || entry.stencilName.empty()) {
            entry.iconName = kDefaultIconName;
            entry.stencilName = kDefaultStencilName;
        }
        out.push_back(std::move(entry));
    }
    xml.OutOfElem();
    return true;
}
