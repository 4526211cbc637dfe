/*
 * Converts device and interface records to small XML documents and back, using tables that pair an
 * element name with a pointer to a string member. Save and Load of a record walk the same table,
 * which keeps the written order and the searched order equal. SaveDocument and LoadDocument handle
 * the root element, the file and the turning of exceptions into false, while the lambdas passed to
 * them deal only with the fields.
 */
#include "mapwidget/property/map_property_xml.h"

#include "core/text/legacy_text.h"
#include "platform/markup/markup.h"
#include "platform/os/whole_file.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <functional>

namespace {

constexpr const char* kRoot = "Root";

struct DeviceField {
    const char* element;
    // A pointer to member, not to a string, so one constant table serves every record:
    // record.*member picks the field of the record at hand. It fits std::string fields only;
    // numbers and flags need lines of their own in Save and Load.
    std::string BasicDeviceProperty::*member;
};

// The file's order; "assertTag" is the element's spelling.
constexpr DeviceField kDeviceFields[] = {
    {"sysObjectId", &BasicDeviceProperty::sysObjectId},
    {"hostname", &BasicDeviceProperty::deviceName},
    {"managementIp", &BasicDeviceProperty::managementIp},
    {"managementSubnetMask", &BasicDeviceProperty::managementSubnetMask},
    {"managementInterfaceName", &BasicDeviceProperty::managementInterfaceName},
    {"managementInterfaceMacAddress", &BasicDeviceProperty::managementInterfaceMacAddress},
    {"vendor", &BasicDeviceProperty::vendor},
    {"model", &BasicDeviceProperty::model},
    {"softwareVersion", &BasicDeviceProperty::softwareVersion},
    {"serialNumber", &BasicDeviceProperty::serialNumber},
    {"assertTag", &BasicDeviceProperty::assetTag},
    {"systemMemory", &BasicDeviceProperty::systemMemory},
    {"location", &BasicDeviceProperty::location},
    {"networkCluster", &BasicDeviceProperty::networkCluster},
    {"contact", &BasicDeviceProperty::contact},
    {"hierarchyLayer", &BasicDeviceProperty::hierarchyLayer},
    {"description", &BasicDeviceProperty::description},
};

// The interface file's elements between the four numbers and the physical-interface flag.
struct InterfaceText {
    const char* element;
    std::string InterfaceSetting::*member;
};

// The order is part of the file format. Were "vlan" moved before "mplsvrf", a file holding them in
// today's order would yield its vlan, and the forward search would then miss mplsvrf behind it.
constexpr InterfaceText kInterfaceTexts[] = {
    {"strIfName", &InterfaceSetting::interfaceName},
    {"deviceName", &InterfaceSetting::deviceName},
    {"interfaceIp", &InterfaceSetting::interfaceIp},
    {"interfaceIpMask", &InterfaceSetting::interfaceIpMask},
    {"moduleSlot", &InterfaceSetting::moduleSlot},
    {"moduleType", &InterfaceSetting::moduleType},
    {"interfaceStatus", &InterfaceSetting::interfaceStatus},
    {"speed", &InterfaceSetting::speed},
    {"duplex", &InterfaceSetting::duplex},
    {"description", &InterfaceSetting::description},
    {"mplsvrf", &InterfaceSetting::mplsVrf},
    {"vlan", &InterfaceSetting::vlan},
    {"routingProtocol", &InterfaceSetting::routingProtocol},
    {"counter", &InterfaceSetting::counter},
    {"multicastMode", &InterfaceSetting::multicastMode},
    {"mode", &InterfaceSetting::mode},
};

// A document "Root" holding what fill adds, written to path.
bool SaveDocument(const std::string& path, const std::function<void(CMarkup&)>& fill) {
    // The whole document is built in memory before the file is touched, so an exception from fill
    // ends in false with nothing written.
    try {
        CMarkup xml;
        xml.AddElem(kRoot);
        xml.IntoElem();
        fill(xml);
        xml.OutOfElem();
        return vexa::os::WriteFileReplacing(path, xml.GetDoc());
    } catch (const std::exception&) {
        return false;
    }
}

// read runs inside "Root" of the file at path. Files of older releases hold their texts in the legacy
// code page, mostly without a declaration naming it: text that is not UTF-8 and has no byte order mark
// is converted before it is parsed.
bool LoadDocument(const std::string& path, const std::function<void(CMarkup&)>& read) {
    // An exception out of read also answers false, but fields it had already filled keep their new
    // values.
    try {
        std::string text;
        if (!vexa::os::ReadWholeFile(path, text))
            return false;
        if (IsLegacyText(text))
            text = LegacyTextToUtf8(text);
        CMarkup xml;
        // Both tests come before read runs; that order is what keeps the record untouched when the
        // text does not parse or has another root.
        if (!xml.SetDoc(text) || !xml.FindElem(kRoot))
            return false;
        xml.IntoElem();
        read(xml);
        xml.OutOfElem();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

bool CMapDevicePropertyXml::Save(BasicDeviceProperty& record) {
    // Capturing the record by reference is enough, as SaveDocument calls the lambda before it
    // returns.
    return SaveDocument(m_path, [&record](CMarkup& xml) {
        for (const DeviceField& field : kDeviceFields)
            xml.AddElem(field.element, record.*field.member);
    });
}

bool CMapDevicePropertyXml::Load(BasicDeviceProperty& record) {
    return LoadDocument(m_path, [&record](CMarkup& xml) {
        // The result of each search is ignored, so a "Root" with none of these elements still
        // loads with true and changes nothing.
        for (const DeviceField& field : kDeviceFields)
            xml.GetData(field.element, record.*field.member);
    });
}

bool CMapInterfacePropertyXml::Save(InterfaceSetting& record) {
    return SaveDocument(m_path, [&record](CMarkup& xml) {
        // The four numbers precede the table's texts, and the flag and full name follow them; Load
        // must ask in this same sequence.
        xml.AddElem("ID", record.id);
        xml.AddElem("iLiveStatus", record.liveStatus);
        xml.AddElem("iMibIndex", record.mibIndex);
        xml.AddElem("iRefBandwidth", record.bandwidth);
        for (const InterfaceText& field : kInterfaceTexts)
            xml.AddElem(field.element, record.*field.member);
        xml.AddElem("isPhysicalIf", record.isPhysicalIf ? 1 : 0);
        xml.AddElem("interfacefullname", record.interfaceFullName);
    });
}

bool CMapInterfacePropertyXml::Load(InterfaceSetting& record) {
    return LoadDocument(m_path, [&record](CMarkup& xml) {
        xml.GetData("ID", record.id);
        xml.GetData("iLiveStatus", record.liveStatus);
        xml.GetData("iMibIndex", record.mibIndex);
        // Read through a long so there is a wider value to clamp: where long has 64 bits,
        // 3000000000 is stored as 2147483647. The record is assigned only when the element was
        // found, so the 0 here never reaches it.
        long bandwidth = 0;
        if (xml.GetData("iRefBandwidth", bandwidth)) // held at the 32-bit limits, as the int fields are
            record.bandwidth = static_cast<int>(std::clamp<long>(bandwidth, INT_MIN, INT_MAX));
        for (const InterfaceText& field : kInterfaceTexts)
            xml.GetData(field.element, record.*field.member);
        // The flag goes through an int because the file holds 1 or 0. Any non-zero number reads as
        // true, and a missing element keeps the record's flag.
        int physical = 0;
        if (xml.GetData("isPhysicalIf", physical))
            record.isPhysicalIf = physical != 0;
        xml.GetData("interfacefullname", record.interfaceFullName);
    });
}
