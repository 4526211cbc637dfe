#pragma once

#include <string>

namespace vexa::tables {

// A port name as collected (MIB or full interface name) in the system's short form.
std::string ShortPortName(const std::string& name);

} // namespace vexa::tables

namespace vexa::tables {

// The name the interface-type table keeps for an abbreviated interface name of a device.
std::string DeviceInterfaceName(const std::string& device, const std::string& name);

} // namespace vexa::tables
