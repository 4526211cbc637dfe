/*
 * Pins the text constants of the record headers and the two lookups between property keys and
 * display names. One helper compares a key array and a display array with a single list of
 * expected pairs, so an entry that moves in either array fails at its own index. The lookup cases
 * then pass a kind number along with the text: kinds 1, 2 and 4 answer from the device, interface
 * and module names, and a text without a match is expected back unchanged. The cases share no
 * state, so they can run in any order.
 */
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_constants.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The arrays arrive as bare pointers, which carry no length, so the caller passes the count. It is
// taken from the key array and used to read both arrays, which means shown must have at least as
// many entries as keys.
void ExpectTables(const std::string* keys, const std::string* shown, std::size_t count,
                  const Pairs& expected) {
    // The loop indexes expected without a bounds check, so a size mismatch has to end the helper
    // first. ASSERT_EQ returns from this helper only, and the calling test goes on to its next
    // table. A 28th device key against the 27 pairs listed below would be reported here as 28
    // against 27.
    ASSERT_EQ(count, expected.size());
    for (std::size_t i = 0; i < count; ++i) {
        // These are EXPECT checks, so one run reports every differing entry instead of stopping at
        // the first, and the streamed index tells which position to look at.
        EXPECT_EQ(keys[i], expected[i].first) << i;
        EXPECT_EQ(shown[i], expected[i].second) << i;
    }
}

TEST(RecordConstants, KeyAndDisplayTablesPairByIndex) {
    // Position counts as well as content. Swapping two entries in both device tables alike would
    // keep every key next to its name and still fail here, so a new property must be added to this
    // list at the same index as in the tables.
    ExpectTables(DevicePropertyColumns, DevicePropertyShowNames, std::size(DevicePropertyColumns),
                 {{"devicetype", "Device Type"},
                  {"lasttimestamp", "Last Time Stamp"},
                  {"sysobjectid", "sysObjectID"},
                  {"devicename", "Hostname"},
                  {"managementip", "Management IP"},
                  {"managementsubnetmask", "Management IP Subnet Mask"},
                  {"managementinterfacename", "Management Interface"},
                  {"macaddressofmanagementinterface", "Mac Address of Management Interface"},
                  {"vendor", "Vendor"},
                  {"model", "Model"},
                  {"softwareversion", "Software Version"},
                  {"serialnumber", "Serial Number"},
                  {"assettag", "Asset Tag"},
                  {"systemmemory", "System Memory"},
                  {"location", "Location"},
                  {"networkcluster", "Network Cluster"},
                  {"contact", "Contact"},
                  {"hierarchylayer", "Hierarchy Layer"},
                  {"description", "Description"},
                  {"site", "In Site"},
                  {"macaddress", "MAC Address"},
                  {"group", "Group"},
                  {"primarycontroller", "Primary Controller"},
                  {"secondarycontroller", "Secondary Controller"},
                  {"defaultgateway", "Default Gateway"},
                  {"findtime", "First Discovered At"},
                  {"lasttime", "Last Discovered At"}});
    // The helper knows only the number of keys, so a surplus display name at the end would go
    // unseen without this size check.
    EXPECT_EQ(std::size(DevicePropertyShowNames), std::size(DevicePropertyColumns));

    // Two keys have nearly the same display name: "livestatus" shows as "Live Status1" and
    // "interfacestatus" as "Live Status". The trailing 1 keeps the display names of this table
    // distinct, which lets "Live Status" lead back to one key.
    ExpectTables(InterfacePropertyColumns, InterfacePropertyShowNames, std::size(InterfacePropertyColumns),
                 {{"livestatus", "Live Status1"},
                  {"mibindex", "MIB Index"},
                  {"bandwidth", "Bandwidth"},
                  {"usermodifiedflag", "User Modified Flag"},
                  {"macaddress", "MAC Address"},
                  {"interfacename", "Interface Name"},
                  {"devicename", "Device Name"},
                  {"interfaceip", "Interface IP"},
                  {"interfaceipmask", "Interface IP Mask"},
                  {"moduleslot", "Slot#"},
                  {"moduletype", "Module Type"},
                  {"interfacestatus", "Live Status"},
                  {"speed", "Speed"},
                  {"duplex", "Duplex"},
                  {"description", "Description"},
                  {"mplsvrf", "MPLS VRF"},
                  {"vlan", "Vlan"},
                  {"voicevlan", "Voice Vlan"},
                  {"routingprotocol", "Routing Protocol"},
                  {"counter", "Counter"},
                  {"multicastmode", "Multicasting Mode"},
                  {"mode", "Mode"}});
    EXPECT_EQ(std::size(InterfacePropertyShowNames), std::size(InterfacePropertyColumns));

    // "cardtype" shows as "Module Type", the same text the interface table gives to "moduletype".
    // A display name therefore identifies a key only together with its kind.
    ExpectTables(ModulePropertyColumns, ModulePropertyShowNames, std::size(ModulePropertyColumns),
                 {{"slot", "Slot"},
                  {"devicename", "Device Name"},
                  {"cardtype", "Module Type"},
                  {"ports", "Ports"},
                  {"serialnumber", "Serial Number"},
                  {"hwrev", "HW Rev"},
                  {"fwrev", "FW Rev"},
                  {"swrev", "SW Rev"},
                  {"carddescription", "Description"}});
    EXPECT_EQ(std::size(ModulePropertyShowNames), std::size(ModulePropertyColumns));
}

TEST(RecordConstants, NamedTexts) {
    // Holds the address of each constant next to its literal text, so the constants must be
    // std::string objects and not macros or character arrays. Case matters in the values:
    // MACAddress and MacAddress are two constants whose texts differ only in the letters "AC".
    const std::vector<std::pair<const std::string*, const char*>> texts = {
        {&ExtraFieldPrefix, "OVField::"},
        {&ExtraFieldSeparator, "="},
        {&ExtraFieldNames::Keyword, "Keyword"},
        {&ExtraFieldNames::Root, "Root"},
        {&ExtraFieldNames::Hostname, "Hostname"},
        {&ExtraFieldNames::InterfaceName, "InterfaceName"},
        {&ExtraFieldNames::MatchedIP, "MatchedIP"},
        {&ExtraFieldNames::ASNumberList, "ASNumberList"},
        {&ExtraFieldNames::PEInterface, "PEInterface"},
        {&ExtraFieldNames::CEInterface, "CEInterface"},
        {&ExtraFieldNames::MACAddress, "MACAddress"},
        {&ExtraFieldNames::DNSName, "DNSName"},
        {&ExtraFieldNames::FileName, "FileName"},
        {&ExtraFieldNames::Text, "Text"},
        {&ExtraFieldNames::ConfigFileName, "ConfigFileName"},
        {&ExtraFieldNames::Statistics, "Statistics"},
        {&ExtraFieldNames::DeviceType, "DeviceType"},
        {&ExtraFieldNames::IPAddress, "IPAddress"},
        {&ExtraFieldNames::Vendor, "Vendor"},
        {&ExtraFieldNames::Model, "Model"},
        {&ExtraFieldNames::SoftwareVersion, "SoftwareVersion"},
        {&ExtraFieldNames::ManagementIP, "ManagementIP"},
        {&ExtraFieldNames::CallManager, "CallManager"},
        {&ExtraFieldNames::Role, "Role"},
        {&ExtraFieldNames::MacAddress, "MacAddress"},
        {&ExtraFieldNames::Group, "Group"},
        {&ExtraFieldNames::PrimaryController, "PrimaryController"},
        {&ExtraFieldNames::SecondController, "SecondController"},
        {&ExtraFieldNames::DefaultGateway, "DefaultGateway"},
        {&ExtraFieldNames::Platform, "Platform"},
        {&DeviceTypeNames::UnclassifiedDevice, "Unclassified Device"},
        {&DeviceTypeNames::Router, "Router"},
        {&DeviceTypeNames::L3Switch, "L3 Switch"},
        {&DeviceTypeNames::Firewall, "Firewall"},
        {&DeviceTypeNames::EndSystem, "End System"},
        {&DeviceTypeNames::LANSegment, "LAN Segment"},
        {&DeviceTypeNames::WANCloud, "WAN Cloud"},
        {&DeviceTypeNames::LANSwitch, "LAN Switch"},
        {&DeviceTypeNames::MPLSCloud, "MPLS Cloud"},
        {&DeviceTypeNames::MuteLAN, "Mute LAN"},
        {&DeviceTypeNames::LoadBalancer, "Load Balancer"},
        {&DeviceTypeNames::CallManager, "Call Manager"},
        {&DeviceTypeNames::IPPhone, "IP Phone"},
        {&DeviceTypeNames::VLAN, "VLAN"},
        {&DeviceTypeNames::Link, "Link"},
        {&DeviceTypeNames::GenericL2Switch, "Generic L2 Switch"},
        {&DeviceTypeNames::WAP, "WAP"},
        {&DeviceTypeNames::Site, "Site"},
        {&DeviceTypeNames::DMVPN, "DMVPN"},
        {&DeviceTypeNames::WLC, "WLC"},
        {&PromptSeparator, "&&&"},
        {&LineDelimiters, "\r\n[\r][\n]"},
        {&EmptyText, ""},
    };
    // Compares a std::string with a C string, so the contents are compared and not the addresses.
    for (const auto& [constant, text] : texts)
        EXPECT_EQ(*constant, text);
}

// The same text can have a different answer for each kind. "devicename" becomes "Hostname" for
// kind 1 but "Device Name" for kinds 2 and 4, and "Description" leads back to "description" for
// kinds 1 and 2 but to "carddescription" for kind 4.
TEST(RecordConstants, ShowAndColumnNamesByKind) {
    struct Case {
        bool toShow; // getShowName, else getColumName
        const char* text;
        int kind;
        // For a text that is not found this equals the input, so a caller cannot tell a miss from
        // a hit by the result alone.
        const char* result;
    };
    const Case cases[] = {
        {true, "site", 1, "In Site"},
        {false, "In Site", 1, "site"},
        {true, "Site", 1, "Site"}, // case-sensitive
        {false, "in site", 1, "in site"},
        {true, "devicename", 1, "Hostname"},
        {true, "devicename", 2, "Device Name"},
        {true, "devicename", 4, "Device Name"},
        {false, "Description", 1, "description"},
        {false, "Description", 2, "description"},
        {false, "Description", 4, "carddescription"},
        {true, "interfacestatus", 2, "Live Status"},
        {true, "livestatus", 2, "Live Status1"},
        {false, "Live Status", 2, "interfacestatus"},
        {false, "MAC Address", 1, "macaddress"},
        {true, "vendor", 3, "vendor"}, // kind 3 has no tables
        {false, "Vendor", 3, "Vendor"},
        {true, "vendor", 5, "vendor"},
        {true, "nosuchkey", 1, "nosuchkey"},
        {true, "", 1, ""},
    };
    for (const Case& c : cases) {
        const std::string got = c.toShow ? PropertyAttribute::getShowName(c.text, c.kind)
                                         : PropertyAttribute::getColumName(c.text, c.kind);
        // All rows share this one assertion, so the text and kind are printed to identify the row
        // that failed.
        EXPECT_EQ(got, c.result) << c.text << " kind " << c.kind;
    }
}

} // namespace
