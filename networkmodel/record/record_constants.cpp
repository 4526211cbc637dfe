/*
 * Defines the shared texts of the device, interface and module records. The key and display arrays
 * are the part with structure: property_attribute.cpp finds a text in one array of a kind and
 * returns the entry at the same index of the other. These strings are built at program start, so a
 * static object in another source file must not rely on them in its own constructor.
 */
#include "networkmodel/record/record_constants.h"

namespace ExtraFieldNames {
const std::string Keyword("Keyword");
const std::string Root("Root");
const std::string Hostname("Hostname");
const std::string InterfaceName("InterfaceName");
const std::string MatchedIP("MatchedIP");
const std::string ASNumberList("ASNumberList");
const std::string PEInterface("PEInterface");
const std::string CEInterface("CEInterface");
// Differs from MacAddress further down in letter case only. The two are separate keys, and an
// exact comparison does not match one with the other.
const std::string MACAddress("MACAddress");
const std::string DNSName("DNSName");
const std::string FileName("FileName");
const std::string Text("Text");
const std::string ConfigFileName("ConfigFileName");
const std::string Statistics("Statistics");
const std::string DeviceType("DeviceType");
const std::string IPAddress("IPAddress");
const std::string Vendor("Vendor");
const std::string Model("Model");
const std::string SoftwareVersion("SoftwareVersion");
const std::string ManagementIP("ManagementIP");
const std::string CallManager("CallManager");
} // namespace ExtraFieldNames

// With the separator below, an entry for the key Vendor and the value X reads "OVField::Vendor=X".
const std::string ExtraFieldPrefix("OVField::");
const std::string ExtraFieldSeparator("=");

namespace ExtraFieldNames {
const std::string Role("Role");
const std::string MacAddress("MacAddress");
const std::string Group("Group");
const std::string PrimaryController("PrimaryController");
const std::string SecondController("SecondController");
const std::string DefaultGateway("DefaultGateway");
const std::string Platform("Platform");
} // namespace ExtraFieldNames

namespace DeviceTypeNames {
// The texts contain spaces and differ from their identifiers, as in L3Switch and "L3 Switch", so
// code should compare with the constants and not with the identifier's spelling.
const std::string UnclassifiedDevice("Unclassified Device");
const std::string Router("Router");
const std::string L3Switch("L3 Switch");
const std::string Firewall("Firewall");
const std::string EndSystem("End System");
const std::string LANSegment("LAN Segment");
const std::string WANCloud("WAN Cloud");
const std::string LANSwitch("LAN Switch");
const std::string MPLSCloud("MPLS Cloud");
const std::string MuteLAN("Mute LAN");
const std::string LoadBalancer("Load Balancer");
const std::string CallManager("Call Manager");
const std::string IPPhone("IP Phone");
const std::string VLAN("VLAN");
const std::string Link("Link");
const std::string GenericL2Switch("Generic L2 Switch");
const std::string WAP("WAP");
const std::string Site("Site");
const std::string DMVPN("DMVPN");
const std::string WLC("WLC");
} // namespace DeviceTypeNames

// A new property needs an entry here, one at the same index of the display array, and a higher
// count in the header. With too many entries the array does not compile; with too few it does, and
// the rest become empty strings.
const std::string DevicePropertyColumns[kDevicePropertyCount] = {
    "devicetype",
    "lasttimestamp",
    "sysobjectid",
    "devicename",
    "managementip",
    "managementsubnetmask",
    "managementinterfacename",
    "macaddressofmanagementinterface",
    "vendor",
    "model",
    "softwareversion",
    "serialnumber",
    "assettag",
    "systemmemory",
    "location",
    "networkcluster",
    "contact",
    "hierarchylayer",
    "description",
    "site",
    "macaddress",
    "group",
    "primarycontroller",
    "secondarycontroller",
    "defaultgateway",
    "findtime",
    "lasttime",
};
// Index 3 pairs "devicename" with "Hostname" and index 19 pairs "site" with "In Site". Display
// texts should stay unique within the array, because the way back to the key stops at the first
// match.
const std::string DevicePropertyShowNames[kDevicePropertyCount] = {
    "Device Type",
    "Last Time Stamp",
    "sysObjectID",
    "Hostname",
    "Management IP",
    "Management IP Subnet Mask",
    "Management Interface",
    "Mac Address of Management Interface",
    "Vendor",
    "Model",
    "Software Version",
    "Serial Number",
    "Asset Tag",
    "System Memory",
    "Location",
    "Network Cluster",
    "Contact",
    "Hierarchy Layer",
    "Description",
    "In Site",
    "MAC Address",
    "Group",
    "Primary Controller",
    "Secondary Controller",
    "Default Gateway",
    "First Discovered At",
    "Last Discovered At",
};

// The same key can show differently by kind: "devicename" is "Device Name" here and "Hostname" for
// a device. Index 11, "interfacestatus", is the key that "Live Status" leads back to.
const std::string InterfacePropertyColumns[kInterfacePropertyCount] = {
    "livestatus",
    "mibindex",
    "bandwidth",
    "usermodifiedflag",
    "macaddress",
    "interfacename",
    "devicename",
    "interfaceip",
    "interfaceipmask",
    "moduleslot",
    "moduletype",
    "interfacestatus",
    "speed",
    "duplex",
    "description",
    "mplsvrf",
    "vlan",
    "voicevlan",
    "routingprotocol",
    "counter",
    "multicastmode",
    "mode",
};
// Index 0 and index 11 show different texts on purpose: "Live Status1" and "Live Status".
const std::string InterfacePropertyShowNames[kInterfacePropertyCount] = {
    "Live Status1",
    "MIB Index",
    "Bandwidth",
    "User Modified Flag",
    "MAC Address",
    "Interface Name",
    "Device Name",
    "Interface IP",
    "Interface IP Mask",
    "Slot#",
    "Module Type",
    "Live Status",
    "Speed",
    "Duplex",
    "Description",
    "MPLS VRF",
    "Vlan",
    "Voice Vlan",
    "Routing Protocol",
    "Counter",
    "Multicasting Mode",
    "Mode",
};

// Pairs by index with the array below, although the two are laid out differently: index 2 is
// "cardtype" and "Module Type", index 5 is "hwrev" and "HW Rev".
const std::string ModulePropertyColumns[kModulePropertyCount] = {
    "slot", "devicename", "cardtype", "ports", "serialnumber", "hwrev", "fwrev", "swrev", "carddescription",
};
const std::string ModulePropertyShowNames[kModulePropertyCount] = {
    "Slot",   "Device Name", "Module Type", "Ports",       "Serial Number",
    "HW Rev", "FW Rev",      "SW Rev",      "Description",
};

const std::string PromptSeparator("&&&");
// The escapes are real control characters, so the text holds eight characters, four of them
// distinct: carriage return, line feed and the two square brackets.
const std::string LineDelimiters("\r\n[\r][\n]");
const std::string EmptyText;
