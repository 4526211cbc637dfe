#pragma once

#include "networkmodel/address/ip_location.h"
#include "networkmodel/route/routing_table.h"

#include <string>

namespace vexa::test {

inline uint32_t Ip(const char* text) {
    return IpAddress(std::string(text)).bitForm();
}

// A route for "a.b.c.d/len" with the given next hop ("" for none) and interface.
inline RoutingTableEntry Route(const char* prefix, const char* nextHop = "", const char* outIf = "",
                               OV_RoutingAlgorithm alg = OV_RA_OSPF, uint16_t distance = 110,
                               uint32_t metric = 20) {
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

#include "networkmodel/interface/interface_type_cfg.h"

namespace vexa::test {

// An interface name as the parser and the hops store it.
inline std::string ShortIf(const char* name) {
    return InterfaceTypeCfg::Instance()->getIfNameBknFromFull(name);
}

// Route command output of a router: legend, gateway, subnet header, a second path, a route wrapped
// over two lines, a summary and static routes.
inline const char* const kRouterOutput =
    "R1#show ip route\r\n"
    "Codes: C - connected, S - static, R - RIP, B - BGP\r\n"
    "       D - EIGRP, EX - EIGRP external, O - OSPF, IA - OSPF inter area\r\n"
    "       * - candidate default\r\n"
    "\r\n"
    "Gateway of last resort is 10.1.1.1 to network 0.0.0.0\r\n"
    "\r\n"
    "     10.0.0.0/24 is subnetted, 2 subnets\r\n"
    "C       10.1.1.0 is directly connected, Ethernet0\r\n"
    "O       10.2.2.0/24 [110/2] via 10.1.1.2, 00:00:10, Ethernet0\r\n"
    "                  [110/2] via 10.1.1.3, 00:00:10, Ethernet1\r\n"
    "O       10.3.3.0/24\r\n"
    "           [110/2] via 10.1.1.2, 00:00:10, Ethernet0\r\n"
    "D       10.9.0.0/16 is a summary, 00:01:00, Null0\r\n"
    "S*   0.0.0.0/0 [1/0] via 10.1.1.1\r\n"
    "S       10.5.0.0/16 [1/0] via 10.1.1.1, Ethernet0\r\n";

} // namespace vexa::test
