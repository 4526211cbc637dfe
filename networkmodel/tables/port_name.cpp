/*
 * Looks port names up in the shared interface type table; ShortPortName takes two steps, feeding
 * the result of the MIB lookup to the full-name lookup.
 */
#include "networkmodel/tables/port_name.h"

#include "networkmodel/interface/interface_type_cfg.h"

namespace vexa::tables {

std::string ShortPortName(const std::string& name) {
    InterfaceTypeCfg* types = InterfaceTypeCfg::Instance();
    return types->getIfNameBknFromFull(types->getIfNameBknFromMib(name.c_str()).c_str());
}

std::string DeviceInterfaceName(const std::string& device, const std::string& name) {
    return InterfaceTypeCfg::Instance()->getBknIfName(device, name, false);
}

} // namespace vexa::tables
