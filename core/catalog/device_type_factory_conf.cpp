/*
 * Gathers the raw definition texts as soon as the object is constructed and leaves parsing them to
 * the caller.
 */
#include "core/catalog/device_type_factory_conf.h"

#include "core/settings/conf.h"
#include "core/storage/multi_vendor_file_system.h"
#include "core/storage/ov_file_system.h"

OVDeviceTypeFactoryConf::OVDeviceTypeFactoryConf() {
    Load();
}

void OVDeviceTypeFactoryConf::Load() {
    const std::string root = MultiVendorFileSystem::GetMultiVendorRootFolder();
    if (root.empty())
        return;
    CConf conf((root + "fix_DeviceTypeRegister.ini").c_str());
    std::vector<std::string> sections;
    conf.GetIniAllSection(sections);
    const std::string prefix = "DeviceTypeRegister_";
    // Keeps only names that begin with the prefix. Nothing is cleared first, so another Load adds
    // the same texts again.
    for (const std::string& section : sections)
        if (section.compare(0, prefix.size(), prefix) == 0)
            m_registerTexts.push_back(conf.GetIniSectionValue(section.c_str()));
}

std::string OVDeviceTypeFactoryConf::GetDllPath() const {
    return OVFileSystem::GetSystemBinFolder();
}
