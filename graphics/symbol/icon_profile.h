#pragma once
// The hyperlink icon profile ("IconProfile.xml"): which icon file and stencil stand for each icon type.
// Reading needs no images, so the profile can be checked on its own.

#include <string>
#include <vector>

class CMarkup;

// Taken, together, by a row that lacks its icon or its stencil name.
inline constexpr const char* kDefaultIconName = "default.emf";
inline constexpr const char* kDefaultStencilName = "Earth";

struct IconProfileEntry {
    int type = 0;
    std::string iconName;    // relative to the icon folder
    std::string stencilName;
};

// The "Icon" rows of the document's top "Icons" element in file order: the type as atoi reads the "Type"
// attribute; a row missing its icon or stencil name gets the two defaults both. False without a
// top "Icons" element.
bool ParseIconProfile(CMarkup& xml, std::vector<IconProfileEntry>& out);
