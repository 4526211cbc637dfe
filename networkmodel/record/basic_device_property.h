#pragma once
// The property record of one device: the inventory facts discovery found, free-form extra fields and the
// values of the user-defined device attributes. A plain value: every member is public and a copy copies
// everything. The device name is the record's key.

#include "networkmodel/record/custom_made_property_value.h"
#include "networkmodel/record/extra_data.h"

#include <string>
#include <vector>

class BasicDeviceProperty {
public:
    BasicDeviceProperty();
    explicit BasicDeviceProperty(std::string name);
    BasicDeviceProperty(const BasicDeviceProperty&) = default;
    BasicDeviceProperty& operator=(const BasicDeviceProperty&) = default;
    virtual ~BasicDeviceProperty() = default;

    // Numbers -1, texts empty, no custom values.
    void init();

    // Two lines: "version,100", then one CSV record of 25 fields ("0", id, deviceId, deviceType, the
    // texts sysObjectId to configFileTime, the extra-data text).
    std::string getCsvString() const;
    // False, record untouched, when the first line does not hold exactly two fields or a version-100
    // record holds fewer than 25 fields. Another version answers true and changes nothing.
    bool loadFromCsvString(const std::string& text);

    int id;
    int deviceId;
    int deviceType;
    std::string sysObjectId;
    std::string deviceName;
    std::string managementIp;
    std::string managementSubnetMask;
    std::string managementInterfaceName;
    std::string managementInterfaceMacAddress;
    std::string vendor;
    std::string model;
    std::string softwareVersion;
    std::string serialNumber;
    std::string assetTag;
    std::string systemMemory;
    std::string location;
    std::string networkCluster;
    std::string contact;
    std::string hierarchyLayer;
    std::string description;
    std::string site;
    std::string lastTimeStamp;
    std::string configFileTime;
    ExtraData extraData;
    std::vector<CustomMadeDeviceValue> customValues;
};
