#pragma once

#include <array>

// The actions a device type may support, in the order every file and list walks them.
struct DeviceAction {
    int id;
    const char* key;  // element name in main.xml and modified.xml, key of the text form
    const char* name; // display name
};

inline constexpr std::array<DeviceAction, 26> kDeviceActions{{
    {7, "SNMP", "SNMP"},
    {44, "Monitor", "Monitor"},
    {8, "Telnet", "Telnet/SSH"},
    {18, "DeviceConfig", "CLI Configuration File"},
    {24, "RoutingTable", "Route Table"},
    {25, "FixupRouteTable", "Fix-up Route Table"},
    {30, "CdpTable", "NDP Table (LLDP or CDP)"},
    {51, "NatTable", "NAT Table"},
    {26, "ArpTable", "ARP Table"},
    {28, "MacTable", "MAC Table"},
    {52, "StpTable", "STP Table"},
    {13, "IPSLA", "IP SLA"},
    {17, "LiveAdvancedToolsIPAccounting", "IP Accounting"},
    {55, "NetFlow", "NetFlow"},
    {11, "DeviceSetting", "Device Settings"},
    {43, "Tune", "Tune Live Access"},
    {48, "Retrieve", "Retrieve Live Data"},
    {14, "LiveAdvancedToolsPingFrom", "Ping from"},
    {15, "LiveAdvancedToolsTraceRouteFrom", "Traceroute from"},
    {16, "LiveAdvancedToolsCiscoPing", "Proxy Ping"},
    {4, "ExtendofLanInterface", "Extend LAN Neighbor"},
    {5, "ExtendofWanInterface", "Extend WAN Neighbor"},
    {6, "ExtendofBGPRouting", "Extend BGP Neighbor"},
    {21, "DesignReader", "Design Reader"},
    {54, "LinkGroup", "Link Group"},
    {22, "DuplicateIPManagement", "Duplicate IP Management"},
}};
