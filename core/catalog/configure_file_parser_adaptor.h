#pragma once

#include "core/base/ov128_guid.h"

#include <string>

struct OVDeviceBaseInfo;
struct DeviceInfo;

// Replaceable parsers of device configuration files. The base answers false and touches nothing;
// a module that parses configurations installs its own adaptor process-wide. The int arguments are
// passed through to that parser unread.
class CConfigureFileParserAdaptor {
public:
    CConfigureFileParserAdaptor() = default;
    CConfigureFileParserAdaptor(const CConfigureFileParserAdaptor&) = default;
    CConfigureFileParserAdaptor& operator=(const CConfigureFileParserAdaptor&) = default;
    virtual ~CConfigureFileParserAdaptor() = default;

    virtual bool ParserBaseInfoFromConfigFile(OVDeviceBaseInfo& info, const std::string& file,
                                              const OV128Guid& driver, int option);
    virtual bool ParserBaseInfoFromConfigFileContent(OVDeviceBaseInfo& info, const std::string& content,
                                                     const OV128Guid& driver, int option);
    virtual bool ParserBaseInfoFromConfigFileWithNDTable(OVDeviceBaseInfo& info, const std::string& file,
                                                         const OV128Guid& driver, int option);
    virtual bool ParserBaseInfoFromConfigFileContentWithNDTable(OVDeviceBaseInfo& info,
                                                                const std::string& content,
                                                                const OV128Guid& driver, int option);
    virtual bool ParserAllFromConfigFile(DeviceInfo** out, const std::string& file, const OV128Guid& driver,
                                         int option);

    // The installed adaptor; null when none is.
    static CConfigureFileParserAdaptor* GetConfigureFileParserAdaptor();
    // Installs an adaptor and takes it over; the one installed before is deleted unless it is the
    // same object. Null uninstalls. Install before parsers run on other threads.
    static void SetConfigureFileParserAdaptor(CConfigureFileParserAdaptor* adaptor);
};

// Finds vendor and model in a device description. The base answers false.
class QueryVendorModelAdaptor {
public:
    QueryVendorModelAdaptor() = default;
    QueryVendorModelAdaptor(const QueryVendorModelAdaptor&) = default;
    QueryVendorModelAdaptor& operator=(const QueryVendorModelAdaptor&) = default;
    virtual ~QueryVendorModelAdaptor() = default;

    virtual bool GetVendorModel(const char* text, std::string& vendor, std::string& model, int* option);
};
