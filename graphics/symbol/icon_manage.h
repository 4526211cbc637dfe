#pragma once
// The hyperlink icon catalogue: reads "IconProfile.xml" from the installation's "SymbolImage/Icon/" folder,
// keeps each listed icon whose file can be read, and hands out icon objects by icon type, falling back to
// type 0. An icon's image is read once, when it is first asked for: start-up reads only the profile. The
// viewer does not start when the profile is missing or has no "Icons" element.

#include "graphics/symbol/icon_profile.h"
#include "platform/ui/gdi/image.h"

#include <map>
#include <memory>
#include <string>

// Icon types are the profile's "Type" numbers; 0 is the fallback.
using _enum_ICON_TYPE = int;

struct _ICON_INFO {
    std::string iconName;    // relative to the icon folder
    std::string stencilName;
    std::string file;                       // resolved path of the icon file
    std::unique_ptr<vexa::ui::Image> image; // null until the icon is first asked for
};

// One icon as a component holds it; the image stays the catalogue's.
class CIcon {
public:
    CIcon() = default;
    CIcon(std::string path, std::string stencil, vexa::ui::Image* image, int type)
        : m_type(type), m_path(std::move(path)), m_stencil(std::move(stencil)), m_image(image) {}

    int GetType() const { return m_type; }
    std::string GetImagePath() const { return m_path; }
    vexa::ui::Image* GetImage() const { return m_image; }
    std::string GetStencilName() const { return m_stencil; }

private:
    int m_type = -1;
    std::string m_path;
    std::string m_stencil;
    vexa::ui::Image* m_image = nullptr;
};

class CIconManage {
public:
    static inline const std::string m_strDefaultIconName = kDefaultIconName;
    static inline const std::string m_strDefaultStencilName = kDefaultStencilName;

    static CIconManage* Instance();

    bool Init();
    // Frees every record and image; Init may run again.
    void Destroy();
    // The type's icon, else type 0's; null when neither has an image. Owned by the caller.
    std::unique_ptr<CIcon> CerateNewIconObject(int iconType);
    // No fallback.
    vexa::ui::Image* GetIconImageObject(int iconType);
    // The records stay the catalogue's; a type asked for without a record maps to null.
    std::map<int, _ICON_INFO*> GetMapIconInfo() const;
    std::string GetIconFolderPath() const { return m_iconFolder; }
    std::string GetIconProfilePath() const { return m_profilePath; }
    bool DelOldIcon(int) { return true; }
    int AddNewIcon(const std::string&) { return -1; }
    bool ChangeIcon(int, const std::string&) { return true; }

private:
    CIconManage();
    // The record's image, read from its file on first use; null when the file cannot be read.
    static vexa::ui::Image* ImageOf(_ICON_INFO& info);

    std::string m_iconFolder;
    std::string m_profilePath;
    std::map<int, std::unique_ptr<_ICON_INFO>> m_icons;
};
