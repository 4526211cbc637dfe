#include "networkmodel/tables/port_name.h"

namespace vexa::tables {

std::string ShortPortName(const std::string& name) {
    return name;
}

} // namespace vexa::tables

namespace vexa::tables {

std::string DeviceInterfaceName(const std::string&, const std::string& name) {
    return name;
}

} // namespace vexa::tables
