/*
 * Turns a technology number into its fixed name with a switch over the header's constants. The
 * numbering has a gap, so 7, 8 and 9 fall to the default answer just as 0, 19 or a negative number
 * does.
 */
#include "networkmodel/address/network_catalog.h"

std::string NetworkCatalog::toString(int technology) {
    switch (technology) {
    case routing:
        return "ROUTING_OV";
    case ospf:
        return "OSPF_OV";
    case eigrp:
        return "EIGRP_OV";
    case igrp:
        return "IGRP_OV";
    case rip:
        return "RIP_OV";
    case bgp:
        return "BGP_OV";
    case redistribution:
        return "REDISTRIBUTION_OV";
    case multicasting:
        return "MULTICASTING_OV";
    case mpls:
        return "MPLS_OV";
    case isdn:
        return "ISDN_OV";
    case frameRelay:
        return "FRAME_RELAY_OV";
    case atm:
        return "ATM_OV";
    case voip:
        return "VOIP_OV";
    case qos:
        return "QOS_OV";
    case nat:
        return "NAT_OV";
    default:
        return "UNKNOWN_OV";
    }
}
