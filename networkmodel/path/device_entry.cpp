/*
 * Builds device entries and orders them by name, a shorter name before a longer one that begins
 * with it.
 */
#include "networkmodel/path/device_entry.h"

#include <algorithm>
#include <cctype>

DeviceEntry::DeviceEntry(const char* deviceName, int deviceType)
    : name(deviceName ? deviceName : ""), type(deviceType) {}

bool DeviceEntry::operator<(const DeviceEntry& other) const {
    // std::tolower is undefined for negative values, hence unsigned char.
    return std::lexicographical_compare(
        name.begin(), name.end(), other.name.begin(), other.name.end(),
        [](unsigned char a, unsigned char b) { return std::tolower(a) < std::tolower(b); });
}
