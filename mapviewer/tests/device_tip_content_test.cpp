// What the device tip writes: the title line and the property lines of a device or an interface record,
// with the separators between items and the package's values escaped.

#include "mapviewer/bubble/dlg_map_device_tip.h"
#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"

#include <gtest/gtest.h>

namespace {

// The expected markup of one labelled item. The value is inserted as it is, so cases with special
// characters have to pass it already escaped.
std::string Item(const char* label, const char* value) {
    return std::string("<span class=\"red\">") + label + ":</span> " + value;
}

// The separators follow the position of an item among those written, not its field: a comma after
// the first, a break after the second, and so on. Vendor and model together count as one item, so
// the full device has a comma after "Acme R1000" and a break after the management IP. With serial
// and location alone, a comma stands between them.
TEST(DeviceTipContent, DeviceLines) {
    struct Case {
        const char* name;
        BasicDeviceProperty record;
        std::string lines;
    };
    const auto device = [](const char* vendor, const char* model, const char* ip, const char* version,
                           const char* serial, const char* location) {
        BasicDeviceProperty r;
        r.vendor = vendor;
        r.model = model;
        r.managementIp = ip;
        r.softwareVersion = version;
        r.serialNumber = serial;
        r.location = location;
        return r;
    };
    // A model without a vendor keeps the blank that would join the two, but with both missing no
    // blank is written.
    const Case cases[] = {
        {"full device", device("Acme", "R1000", "10.0.0.1", "15.2", "SN7", "Lab 2"),
         "Acme R1000," + Item("Mgmt IP", "10.0.0.1") + "<br />" + Item("SW Version", "15.2") + "," +
             Item("Serial #", "SN7") + "<br />" + Item("Location", "Lab 2")},
        {"serial and location", device("", "", "", "", "SN7", "Lab 2"),
         Item("Serial #", "SN7") + "," + Item("Location", "Lab 2")},
        {"serial alone: no trailing comma", device("", "", "", "", "SN7", ""), Item("Serial #", "SN7")},
        {"model alone keeps the blank", device("", "R1000", "", "", "", ""), " R1000"},
        {"nothing known", device("", "", "", "", "", ""), ""},
        {"markup in values is text", device("<b>A</b>", "&", "", "", "", "<img src=x>"),
         "&lt;b&gt;A&lt;/b&gt; &amp;," + Item("Location", "&lt;img src=x&gt;")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgMapDeviceTip::GetDeviceProperty(c.record), c.lines) << c.name;
}

// Uses the same alternation of comma and break. In the first case the break after the second item
// is written although nothing follows it.
TEST(DeviceTipContent, InterfaceLines) {
    struct Case {
        const char* name;
        InterfaceSetting record;
        std::string lines;
    };
    const auto port = [](const char* ip, const char* mask, const char* mac, int bandwidth, const char* routing,
                         const char* multicast) {
        InterfaceSetting r;
        r.interfaceIp = ip;
        r.interfaceIpMask = mask;
        r.macAddress = MacAddress(mac);
        r.bandwidth = bandwidth;
        r.routingProtocol = routing;
        r.multicastMode = multicast;
        return r;
    };
    const Case cases[] = {
        {"MAC and bandwidth 1000", port("", "", "00:11:22:aa:bb:cc", 1000, "", ""),
         Item("MAC", "0011.22aa.bbcc") + "," + Item("Bandwidth", "1000Kbps") + "<br />"},
        {"every field", port("10.1.1.1", "255.255.255.0", "0011.22aa.bbcc", 100, "OSPF", "<sparse>"),
         Item("Interface IP", "10.1.1.1/24") + "," + Item("MAC", "0011.22aa.bbcc") + "<br />" +
             Item("Bandwidth", "100Kbps") + "," + Item("Routing Protocol", "OSPF") + "<br />" +
             Item("Multicasting Mode", "&lt;sparse&gt;")},
        {"the zero MAC is left out", port("", "", "", 0, "EIGRP", ""), Item("Routing Protocol", "EIGRP")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgMapDeviceTip::GetInterfaceProperty(c.record), c.lines) << c.name;
}

// The underscore belongs to the interface part, so an empty interface name leaves the device name
// alone.
TEST(DeviceTipContent, TitleNamesTheInterfaceAfterTheDevice) {
    EXPECT_EQ(CDlgMapDeviceTip::GetTitle("R1", ""), "R1");
    EXPECT_EQ(CDlgMapDeviceTip::GetTitle("R1", "Gi0/1"), "R1_Gi0/1");
}

} // namespace
