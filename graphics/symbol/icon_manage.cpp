/*
 * Keeps one process-wide table from icon type to icon record and loads the pictures lazily. Init
 * fills the table from the profile and has to run before icons are asked for; ImageOf later turns
 * a record's resolved path into an image. Icons handed out carry a plain pointer to that image,
 * which is good only until Destroy empties the table.
 */
#include "graphics/symbol/icon_manage.h"

#include "core/storage/ov_file_system.h"
#include "graphics/symbol/icon_profile.h"
#include "graphics/symbol/symbol_file_system.h"
#include "platform/markup/markup.h"

#include <fstream>
#include <iterator>
#include <vector>

CIconManage::CIconManage()
    : m_iconFolder(OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Icon/"),
      m_profilePath(m_iconFolder + "IconProfile.xml") {}

CIconManage* CIconManage::Instance() {
    static CIconManage instance;
    return &instance;
}

bool CIconManage::Init() {
    // The folder follows the installation root, which tests and relocated installs set late.
    m_iconFolder = OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Icon/";
    m_profilePath = m_iconFolder + "IconProfile.xml";
    CMarkup xml;
    std::vector<IconProfileEntry> entries;
    // The table is not touched until the profile has been parsed, so a failure here leaves earlier
    // records in place.
    if (!symbol_fs::Exists(m_profilePath) || !xml.Load(symbol_fs::Resolve(m_profilePath)) ||
        !ParseIconProfile(xml, entries))
        return false;
    for (IconProfileEntry& entry : entries) {
        auto found = m_icons.find(entry.type);
        // A record can be null, left by a lookup of an unknown type; such a place may still be
        // filled.
        if (found != m_icons.end() && found->second)
            continue; // the first entry of a type counts
        std::string file = symbol_fs::Resolve(m_iconFolder + entry.iconName);
        // Opening only tests that the file can be read. A skipped row leaves no record, so a later
        // row of the same type can supply one.
        if (!std::ifstream(file, std::ios::binary))
            continue;
        auto info = std::make_unique<_ICON_INFO>();
        info->iconName = std::move(entry.iconName);
        info->stencilName = std::move(entry.stencilName);
        info->file = std::move(file);
        m_icons[entry.type] = std::move(info);
    }
    return true;
}

void CIconManage::Destroy() {
    m_icons.clear();
}

vexa::ui::Image* CIconManage::ImageOf(_ICON_INFO& info) {
    if (!info.image) {
        std::ifstream in(info.file, std::ios::binary);
        if (!in)
            return nullptr;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        info.image = std::make_unique<vexa::ui::Image>(bytes.data(), bytes.size());
    }
    return info.image.get();
}

std::unique_ptr<CIcon> CIconManage::CerateNewIconObject(int iconType) {
    // Indexing adds a null record for an unknown type.
    _ICON_INFO* info = m_icons[iconType].get();
    if (!info)
        info = m_icons[0].get();
    vexa::ui::Image* image = info ? ImageOf(*info) : nullptr;
    if (!image)
        return nullptr;
    // The icon keeps the type asked for, even when the picture came from type 0.
    return std::make_unique<CIcon>(m_iconFolder + info->iconName, info->stencilName, image, iconType);
}

vexa::ui::Image* CIconManage::GetIconImageObject(int iconType) {
    auto it = m_icons.find(iconType);
    return it != m_icons.end() && it->second ? ImageOf(*it->second) : nullptr;
}

std::map<int, _ICON_INFO*> CIconManage::GetMapIconInfo() const {
    std::map<int, _ICON_INFO*> out;
    for (const auto& [type, info] : m_icons)
        out[type] = info.get();
    return out;
}
