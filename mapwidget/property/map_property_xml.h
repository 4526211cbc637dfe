#pragma once
// The device and interface property files of a map package: one small XML document per device or
// interface, a root element "Root" with one child per field in a fixed order. The device tip reads them;
// nothing in the viewer writes them, but Save fixes the format.
//
// Load reads the fields in their order with a forward search, so an element that is missing, or that
// comes before one already read, leaves its field as it was. A missing or unparsable file, or one without
// "Root", answers false with the record untouched. A file that is not UTF-8 and carries no byte order mark
// is read as the legacy code page of older releases. Save replaces the file in one step and answers whether
// that worked; a failed write leaves the previous file as it was. Fields outside the tables are neither
// written nor read.

#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"

#include <string>

class CMapDevicePropertyXml {
public:
    explicit CMapDevicePropertyXml(std::string path) : m_path(std::move(path)) {}

    bool Save(BasicDeviceProperty& record);
    bool Load(BasicDeviceProperty& record);
    std::string GetHtmlTip() { return std::string(); }

private:
    std::string m_path;
};

class CMapInterfacePropertyXml {
public:
    explicit CMapInterfacePropertyXml(std::string path) : m_path(std::move(path)) {}

    bool Save(InterfaceSetting& record);
    bool Load(InterfaceSetting& record);
    std::string GetHtmlTip() { return std::string(); }

private:
    std::string m_path;
};
