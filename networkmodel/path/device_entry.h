#pragma once

#include <string>

// A device of a group or a path: its name and device-type code. Sets of entries hold each name once
// whatever its case: ordering looks at the name only, compared without case.
struct DeviceEntry {
    DeviceEntry() = default;
    // A null name gives an empty one.
    DeviceEntry(const char* deviceName, int deviceType);
    DeviceEntry(const std::string& deviceName, int deviceType) : name(deviceName), type(deviceType) {}

    bool operator<(const DeviceEntry& other) const;

    std::string name;
    int type = 0;
};
