#pragma once

#include "core/base/ov128_guid.h"
#include "core/base/ov_error.h"

#include <iosfwd>
#include <string>
#include <vector>

class CMarkup;
class OVDeviceTypeRegister;

// The basic facts of a device and the full device record. Both are defined by the parsers that
// implement the hooks below; the catalog only passes them through.
struct OVDeviceBaseInfo;
struct DeviceInfo;

// The object a catalog type creates for one device (OVDeviceTypeRegister::CreateDevice). It knows its
// type's register and an XML document, both borrowed, and its driver. Device-specific parsers derive
// from it and replace the stream hooks; the base parses nothing.
class OVDevice : public OVError {
public:
    OVDevice() = default;
    OVDevice(const OVDevice&) = default;
    OVDevice& operator=(const OVDevice&) = default;
    virtual ~OVDevice() = default;

    // A new copy on the heap; the caller owns it.
    virtual OVDevice* Clone() const;
    // The register's default symbol; -1 without a register.
    virtual int GetDefineSymbolID();

    OVDeviceTypeRegister* GetRegister() const { return m_typeRegister; }
    CMarkup* GetXMLFile() const { return m_xmlFile; }
    void SetXMLFile(CMarkup* xml) { m_xmlFile = xml; }
    OV128Guid GetDriverID() const { return m_driverId; }
    void SetDriverID(const OV128Guid& driver) { m_driverId = driver; }

    // Opens the configuration file and hands its stream to OnParserAllFromStream.
    bool ParserAllFromConfigFile(const std::string& file, DeviceInfo** out);

    // Whether the file holds an exported SNMP device description.
    static bool IsSNMPConfigFile(const std::string& file);
    static bool IsSNMPConfigContent(const std::string& text);
    // Whether the file is a configuration this product family generated for a generic device.
    static bool IsGenericDeviceConfigFile(const std::string& file);

protected:
    // False for an empty name or a file that does not open.
    virtual bool OnParserAllFromConfigFile(const std::string& file, DeviceInfo** out);
    virtual bool OnParserAllFromStream(const std::string& file, std::istream& in, DeviceInfo** out);
    virtual bool OnParserBaseInfoFromStream(std::istream& in, OVDeviceBaseInfo& info);
    virtual bool OnParserEnableBaseInfoFromStream(std::istream& in, OVDeviceBaseInfo& info);

private:
    friend class OVDeviceTypeRegister; // stores itself in the devices it creates

    bool OnParserFromStream(std::istream& in, OVDeviceBaseInfo& info, const std::vector<void*>& parsers);

    OVDeviceTypeRegister* m_typeRegister = nullptr;
    CMarkup* m_xmlFile = nullptr;
    OV128Guid m_driverId;
};
