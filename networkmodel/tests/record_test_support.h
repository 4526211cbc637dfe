/*
 * Turns records into ordered lists of name and text pairs, which tests compare with == and the
 * test framework can print. Both View overloads list the plain members first and then append one
 * pair per custom value, with CustomValueText writing the part the two kinds share.
 * FilledDeviceRecord supplies a device record with awkward texts for tests that write a record out
 * and read it again. A member added to a record has to be added to its View as well, or
 * comparisons won't notice it.
 */
#pragma once
// Whole-record views for comparing device and interface records in tests: every member as text, so a
// mismatch names the member.

#include "networkmodel/record/basic_device_property.h"
#include "networkmodel/record/interface_setting.h"

#include <string>
#include <utility>
#include <vector>

namespace vexa::test {

using RecordView = std::vector<std::pair<std::string, std::string>>;

// Joins the shared fields with bars in a fixed order. With id 5, kind 2, object 0, attribute 3,
// names owner and Owner and value bob the result is 5|2|0|3|owner|Owner|bob. The View overloads
// append the device or interface name, which the shared type doesn't give them here.
inline std::string CustomValueText(const CustomMadePropertyValue& v) {
    return std::to_string(v.id) + "|" + std::to_string(v.objectKind) + "|" + std::to_string(v.objectid) +
           "|" + std::to_string(v.attributeid) + "|" + v.attributename + "|" + v.aliasname + "|" +
           v.attributevalue;
}

// The extra data goes in as one text, so a difference in a single field of it shows up under
// extraData and not under the field's own name.
inline RecordView View(const BasicDeviceProperty& r) {
    RecordView v = {
        {"id", std::to_string(r.id)},
        {"deviceId", std::to_string(r.deviceId)},
        {"deviceType", std::to_string(r.deviceType)},
        {"sysObjectId", r.sysObjectId},
        {"deviceName", r.deviceName},
        {"managementIp", r.managementIp},
        {"managementSubnetMask", r.managementSubnetMask},
        {"managementInterfaceName", r.managementInterfaceName},
        {"managementInterfaceMacAddress", r.managementInterfaceMacAddress},
        {"vendor", r.vendor},
        {"model", r.model},
        {"softwareVersion", r.softwareVersion},
        {"serialNumber", r.serialNumber},
        {"assetTag", r.assetTag},
        {"systemMemory", r.systemMemory},
        {"location", r.location},
        {"networkCluster", r.networkCluster},
        {"contact", r.contact},
        {"hierarchyLayer", r.hierarchyLayer},
        {"description", r.description},
        {"site", r.site},
        {"lastTimeStamp", r.lastTimeStamp},
        {"configFileTime", r.configFileTime},
        {"extraData", r.extraData.getExtraData()},
    };
    // The key customValue repeats for each value, so two records are equal only if their values
    // agree in number and order too.
    for (const CustomMadeDeviceValue& c : r.customValues)
        v.emplace_back("customValue", CustomValueText(c) + "|" + c.devicename);
    return v;
}

// The MAC address is compared through its number, so records built from different notations of one
// address look equal here.
inline RecordView View(const InterfaceSetting& r) {
    RecordView v = {
        {"id", std::to_string(r.id)},
        {"liveStatus", std::to_string(r.liveStatus)},
        {"mibIndex", std::to_string(r.mibIndex)},
        {"bandwidth", std::to_string(r.bandwidth)},
        {"userModifiedFlag", std::to_string(r.userModifiedFlag)},
        {"macAddress", std::to_string(r.macAddress.LonglongForm())},
        {"interfaceName", r.interfaceName},
        {"deviceName", r.deviceName},
        {"interfaceIp", r.interfaceIp},
        {"interfaceIpMask", r.interfaceIpMask},
        {"moduleSlot", r.moduleSlot},
        {"moduleType", r.moduleType},
        {"interfaceStatus", r.interfaceStatus},
        {"speed", r.speed},
        {"duplex", r.duplex},
        {"description", r.description},
        {"mplsVrf", r.mplsVrf},
        {"vlan", r.vlan},
        {"voiceVlan", r.voiceVlan},
        {"routingProtocol", r.routingProtocol},
        {"counter", r.counter},
        {"multicastMode", r.multicastMode},
        {"mode", r.mode},
        {"lastTimeStamp", r.lastTimeStamp},
        {"isPhysicalIf", r.isPhysicalIf ? "1" : "0"},
        {"interfaceFullName", r.interfaceFullName},
        {"sortId", std::to_string(r.sortId)},
    };
    // Both names are appended, because one attribute can have a value on several interfaces of a
    // device.
    for (const CustomMadeInterfaceValue& c : r.customValues)
        v.emplace_back("customValue", CustomValueText(c) + "|" + c.devicename + "|" + c.interfacename);
    return v;
}

// Every member set to a distinct, non-default value; texts hold commas, quotes and line breaks.
inline BasicDeviceProperty FilledDeviceRecord() {
    // The device name goes in through the constructor and is not assigned below. The customValues
    // list stays as constructed, so a test that needs custom values has to add them.
    BasicDeviceProperty r("core-1");
    r.id = 7;
    r.deviceId = 42;
    r.deviceType = 2001;
    r.sysObjectId = "1.3.6.1.4.1.9.1.1";
    r.managementIp = "10.0.0.1";
    r.managementSubnetMask = "255.255.255.0";
    r.managementInterfaceName = "GigabitEthernet0/0";
    r.managementInterfaceMacAddress = "0011.2233.4455";
    r.vendor = "Acme, Inc.";
    r.model = "X \"9000\"";
    r.softwareVersion = "15.2(4)M";
    r.serialNumber = "SN,1";
    r.assetTag = "tag";
    r.systemMemory = "512M";
    // This text holds a bare line feed and contact holds a carriage return with a line feed, so a
    // writer or reader that converts one form into the other is noticed.
    r.location = "rack 1\nrow 2";
    r.networkCluster = "cluster";
    r.contact = "ops\r\nteam";
    r.hierarchyLayer = "core";
    r.description = "\"quoted\", and more";
    r.site = "HQ";
    r.lastTimeStamp = "2024-01-02 03:04:05";
    r.configFileTime = "2024-01-01 00:00:00";
    // One field value holds a comma and the other a line break, so the text form of the extra data
    // has to keep them apart from its own structure.
    r.extraData.setFiledValue("Role", "core, edge");
    r.extraData.setFiledValue("Group", "line\nbreak");
    return r;
}

} // namespace vexa::test
