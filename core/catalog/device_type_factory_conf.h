#pragma once

#include <string>
#include <vector>

// The device-type definitions of the multi-vendor file "fix_DeviceTypeRegister.ini": the key=value
// lines of every section named "DeviceTypeRegister_..." in file order, each text in the form
// OVDeviceTypeRegister::ParserConf reads. The device factory does not read this file.
class OVDeviceTypeFactoryConf {
public:
    // Reads the file.
    OVDeviceTypeFactoryConf();

    // Appends the definitions of the file; a missing file adds none.
    void Load();
    std::vector<std::string> GetAllRegister() const { return m_registerTexts; }
    // The folder of the core library's own file, ending in '/'.
    std::string GetDllPath() const;

private:
    std::vector<std::string> m_registerTexts;
};
