#pragma once

#include "networkmodel/address/ip_location.h"
#include "networkmodel/route/routing_table.h"

#include <string>

namespace vexa::test {

inline uint32_t Ip(const char* text) { return IpAddress(std::string(text)).bitForm(); }

// A route for "a.b.c.d/len" with the given next hop ("" for none) and interface.
inline RoutingTableEntry Route(const char* prefix, const char* nextHop = "", const char* outIf = "",
                               OV_RoutingAlgorithm alg = OV_RA_OSPF, uint16_t distance = 110, uint32_t metric = 20) {
    IpLocation location{std::string(prefix)};
    RoutingTableEntry e;
    e.destIp = location.unmaskedAddress().bitForm();
    e.destMask = location.subnetMask().bitForm();
    e.nextHop = *nextHop ? Ip(nextHop) : 0;
    e.outIf = outIf;
    e.alg = alg;
    e.distance = distance;
    e.metric = metric;
    return e;
}

// "a.b.c.d/len" of a route.
inline std::string PrefixText(const RoutingTableEntry& e) {
    return IpLocation(e.destIp, e.destMask).textFormByMaskLen();
}

} // namespace vexa::test
