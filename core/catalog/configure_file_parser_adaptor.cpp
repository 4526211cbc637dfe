/*
 * Holds the process-wide parser for device configuration files and the default answers used when a
 * parser overrides nothing. Callers fetch the installed adaptor and call its virtual methods,
 * which answer false here and leave their output arguments untouched. The holder owns the adaptor,
 * so installing another one ends the life of the previous object.
 */
#include "core/catalog/configure_file_parser_adaptor.h"

namespace {

// Installed once at start-up and kept until replaced; left to the process end otherwise.
CConfigureFileParserAdaptor* g_installedParserAdaptor = nullptr;

} // namespace

bool CConfigureFileParserAdaptor::ParserBaseInfoFromConfigFile(OVDeviceBaseInfo&, const std::string&,
                                                               const OV128Guid&, int) {
    return false;
}

bool CConfigureFileParserAdaptor::ParserBaseInfoFromConfigFileContent(OVDeviceBaseInfo&, const std::string&,
                                                                      const OV128Guid&, int) {
    return false;
}

bool CConfigureFileParserAdaptor::ParserBaseInfoFromConfigFileWithNDTable(OVDeviceBaseInfo&,
                                                                          const std::string&,
                                                                          const OV128Guid&, int) {
    return false;
}

bool CConfigureFileParserAdaptor::ParserBaseInfoFromConfigFileContentWithNDTable(OVDeviceBaseInfo&,
                                                                                 const std::string&,
                                                                                 const OV128Guid&, int) {
    return false;
}

bool CConfigureFileParserAdaptor::ParserAllFromConfigFile(DeviceInfo**, const std::string&, const OV128Guid&,
                                                          int) {
    return false;
}

// The pointer is borrowed: callers must not delete it, nor keep it across a later
// SetConfigureFileParserAdaptor call that replaces the object.
CConfigureFileParserAdaptor* CConfigureFileParserAdaptor::GetConfigureFileParserAdaptor() {
    return g_installedParserAdaptor;
}

void CConfigureFileParserAdaptor::SetConfigureFileParserAdaptor(CConfigureFileParserAdaptor* adaptor) {
    // Without this test, installing the same object again would delete it and then store the
    // dangling pointer. The adaptor must come from new, because it is released with delete.
    if (adaptor == g_installedParserAdaptor)
        return;
    delete g_installedParserAdaptor;
    g_installedParserAdaptor = adaptor;
}

bool QueryVendorModelAdaptor::GetVendorModel(const char*, std::string&, std::string&, int*) {
    return false;
}
