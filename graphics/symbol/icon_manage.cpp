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
    if (!symbol_fs::Exists(m_profilePath) || !xml.Load(symbol_fs::Resolve(m_profilePath)) ||
        !ParseIconProfile(xml, entries))
        return false;
    for (IconProfileEntry& entry : entries) {
        auto found = m_icons.find(entry.type);
        if (found != m_icons.end() && found->second)
            continue; // the first entry of a type counts
        std::ifstream in(symbol_fs::Resolve(m_iconFolder + entry.iconName), std::ios::binary);
        if (!in)
            continue;
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto info = std::make_unique<_ICON_INFO>();
        info->iconName = std::move(entry.iconName);
        info->stencilName = std::move(entry.stencilName);
        info->image = std::make_unique<vexa::ui::Image>(bytes.data(), bytes.size());
        m_icons[entry.type] = std::move(info);
    }
    return true;
}

void CIconManage::Destroy() {
    m_icons.clear();
}

std::unique_ptr<CIcon> CIconManage::CerateNewIconObject(int iconType) {
    _ICON_INFO* info = m_icons[iconType].get();
    if (!info)
        info = m_icons[0].get();
    if (!info || !info->image)
        return nullptr;
    return std::make_unique<CIcon>(m_iconFolder + info->iconName, info->stencilName, info->image.get(),
                                   iconType);
}

vexa::ui::Image* CIconManage::GetIconImageObject(int iconType) {
    auto it = m_icons.find(iconType);
    return it != m_icons.end() && it->second ? it->second->image.get() : nullptr;
}

std::map<int, _ICON_INFO*> CIconManage::GetMapIconInfo() const {
    std::map<int, _ICON_INFO*> out;
    for (const auto& [type, info] : m_icons)
        out[type] = info.get();
    return out;
}
