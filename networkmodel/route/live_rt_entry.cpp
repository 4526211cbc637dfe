/*
 * Translates a route read from a device into the program's route code and into one line of listing
 * text, which takes its leading code name from RoutingTable.
 */
#include "networkmodel/route/live_rt_entry.h"

#include "networkmodel/route/routing_table.h"

OV_RoutingAlgorithm LiveRtEntry::getAlg() const {
    // Tested before the protocol: route type 3 with protocol 13 is connected, not OSPF.
    if (routeType == kDirectRoute)
        return OV_RA_CONNECTED;
    switch (protocol) {
    case 2: // local
    case 3: // network management
        return OV_RA_STATIC;
    case 8:
        return OV_RA_RIP;
    case 9:
        return OV_RA_ISIS;
    case 11:
    case 16:
        return OV_RA_EIGRP;
    case 13:
        return OV_RA_OSPF;
    case 14:
        return OV_RA_BGP;
    default:
        return OV_RA_UNKNOWN;
    }
}

std::string LiveRtEntry::ciscoText() const {
    const OV_RoutingAlgorithm alg = getAlg();
    std::string line = RoutingTable::GetAlgorithmNameByType(alg);
    line += ' ';
    line += destination;
    line += '/';
    line += mask;
    line += " [0/0] ";
    if (alg == OV_RA_CONNECTED) {
        line += "is directly connected ";
        line += interfaceName;
    } else {
        line += " via ";
        line += via;
        line += ", ";
        line += interfaceName;
    }
    return line;
}

// The copy constructor and the assignment both rely on this list, so a new field must be added
// here or copies will not carry it.
void LiveRtEntry::copy(const LiveRtEntry& other) {
    destination = other.destination;
    mask = other.mask;
    nextHopIp = other.nextHopIp;
    index = other.index;
    via = other.via;
    interfaceName = other.interfaceName;
    routeType = other.routeType;
    protocol = other.protocol;
}
