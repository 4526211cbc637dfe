#pragma once
// The record of one interface of one device. (deviceName, interfaceName) identifies it in the table, in
// the CSV files and in the order of operator<. A plain value: every member is public and copies are
// independent.

#include "networkmodel/record/custom_made_property_value.h"
#include "networkmodel/tables/mac_address.h"

#include <string>
#include <vector>

class InterfaceSetting {
public:
    InterfaceSetting();
    InterfaceSetting(const InterfaceSetting&) = default;
    InterfaceSetting& operator=(const InterfaceSetting&) = default;
    virtual ~InterfaceSetting() = default;

    // Back to the construction defaults.
    void init();

    // By deviceName, then interfaceName, both byte-wise; no other member takes part.
    bool operator<(const InterfaceSetting& other) const;

    // Order of port names within a device: loopbacks first, then by the text before the first digit,
    // then the numbers split at "/" and "." compared as numbers. Names beginning with a digit are
    // equivalent among themselves. A strict weak order, so it can drive a sort.
    static bool PortNameLess(const std::string& a, const std::string& b);

    int id;
    int liveStatus;
    int mibIndex; // -1: none
    int bandwidth;
    int userModifiedFlag;
    MacAddress macAddress;
    std::string interfaceName;
    std::string deviceName;
    std::string interfaceIp;
    std::string interfaceIpMask;
    std::string moduleSlot;
    std::string moduleType;
    std::string interfaceStatus;
    std::string speed;
    std::string duplex;
    std::string description;
    std::string mplsVrf;
    std::string vlan;
    std::string voiceVlan;
    std::string routingProtocol;
    std::string counter;
    std::string multicastMode;
    std::string mode;
    std::string lastTimeStamp;
    bool isPhysicalIf;
    std::string interfaceFullName;
    int sortId; // position in the device's list of interfaces
    std::vector<CustomMadeInterfaceValue> customValues;
};
