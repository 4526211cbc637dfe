/*
 * Builds, copies, compares and prints single routes. Equality and operator< read the route's own
 * fields, while the one-argument compare asks the owned costs first and falls back on distance and
 * then metric. The printed forms take the prefix length from the mask and the code name from
 * RoutingTable, so a line depends on alg and the star together. The cost pointer is the one
 * resource held here: assignment, SetCostInfo and the destructor each delete it, so it must have a
 * single owner.
 */
#include "networkmodel/route/routing_table_entry.h"

#include "networkmodel/address/ip_address.h"
#include "networkmodel/route/live_rt_entry.h"
#include "networkmodel/route/route_format.h"
#include "networkmodel/route/routing_cost.h"
#include "networkmodel/route/routing_table.h"

#include <strings.h>

namespace {

using vexa::route::DottedText;
using vexa::route::Preference;

// Needs nothing but operator<, so it serves strings as well as numbers. Unsigned values are not
// subtracted, which would wrap: 1 against 4294967295 gives -1.
template <typename T> int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A default-constructed entry has age 0, so 0 counts as unknown along with the all-ones mark, and
// the printed line then leaves the age out.
bool KnownAge(uint32_t age) {
    return age != 0 && age != RoutingTableEntry::kUnknownAge;
}

} // namespace

// Distance, metric, age and cost are not taken from the live route. They keep the header's
// defaults, so distance and metric read 0 here, not the unknown marks.
RoutingTableEntry::RoutingTableEntry(const LiveRtEntry& live)
    : index(static_cast<uint32_t>(live.index)), destIp(IpAddress(live.destination).bitForm()),
      destMask(IpAddress(live.mask).bitForm()), nextHop(IpAddress(live.nextHopIp).bitForm()),
      outIf(live.interfaceName), alg(live.getAlg()) {}

RoutingTableEntry::~RoutingTableEntry() {
    delete cost;
}

RoutingTableEntry& RoutingTableEntry::operator=(const RoutingTableEntry& other) {
    // Without this check a self-assignment would delete the cost and then clone the freed object.
    // The copy constructor also comes through here and relies on cost starting as null.
    if (this == &other)
        return *this;
    destIp = other.destIp;
    destMask = other.destMask;
    nextHop = other.nextHop;
    outIf = other.outIf;
    distance = other.distance;
    metric = other.metric;
    alg = other.alg;
    candidateDefault = other.candidateDefault;
    auxFlag = other.auxFlag;
    auxByte1 = other.auxByte1;
    auxByte2 = other.auxByte2;
    timeStamp = other.timeStamp;
    auxValue = other.auxValue;
    messageKind = other.messageKind;
    nextDevice = other.nextDevice;
    originalAlg = other.originalAlg;
    delete cost;
    cost = other.cost ? other.cost->clone() : nullptr;
    return *this;
}

// Age, cost, index and next device are left out, so the same route read again with a later age
// still compares equal.
bool RoutingTableEntry::operator==(const RoutingTableEntry& o) const {
    return destIp == o.destIp && destMask == o.destMask && nextHop == o.nextHop && outIf == o.outIf &&
           distance == o.distance && metric == o.metric && alg == o.alg &&
           candidateDefault == o.candidateDefault && auxFlag == o.auxFlag;
}

bool RoutingTableEntry::operator<(const RoutingTableEntry& o) const {
    return destIp != o.destIp ? destIp < o.destIp : destMask < o.destMask;
}

int RoutingTableEntry::compare(const RoutingTableEntry& other) {
    const bool bothCosts = cost && other.cost;
    if (bothCosts) {
        const int c = cost->compare(*other.cost);
        // A cost result counts only between routes of one protocol. Across protocols it is dropped
        // and distance decides first.
        if (c != 0 && cost->protocol == other.cost->protocol)
            return c;
    }
    // The distances differ at this point, so the answer is never 0: 90 against 110 gives 1.
    if (distance != other.distance)
        return Preference(distance < other.distance, true);
    if (bothCosts) {
        const int c = cost->compareProtocol(*other.cost);
        if (c != 0)
            return c;
    }
    return Preference(metric < other.metric, other.metric < metric);
}

// The first item that differs decides, and an empty list gives 0. The sign is an ordering, not a
// preference: a lower distance gives -1 here but 1 in the one-argument compare.
int RoutingTableEntry::compare(const RoutingTableEntry& o, const std::vector<CompareItem>& items) const {
    for (CompareItem item : items) {
        int c = 0;
        switch (item) {
        case CI_DEST_IP:
            c = ThreeWay(destIp, o.destIp);
            break;
        case CI_DEST_MASK:
            c = ThreeWay(destMask, o.destMask);
            break;
        case CI_NEXT_HOP:
            c = ThreeWay(nextHop, o.nextHop);
            break;
        case CI_OUT_IF:
            c = ThreeWay(outIf, o.outIf);
            break;
        case CI_ALG:
            c = ThreeWay<int32_t>(alg, o.alg);
            break;
        case CI_DISTANCE:
            c = ThreeWay(distance, o.distance);
            break;
        case CI_METRIC:
            c = ThreeWay(metric, o.metric);
            break;
        default:
            break;
        }
        if (c != 0)
            return c;
    }
    return 0;
}

bool RoutingTableEntry::lessADMetric(const RoutingTableEntry& o) const {
    return distance != o.distance ? distance < o.distance : metric < o.metric;
}

int RoutingTableEntry::compareDefRoute(const RoutingTableEntry* other) const {
    if (distance < other->distance)
        return 1;
    if (other->metric != 0)
        return 1;
    if (destIp != 0 && other->destIp == 0)
        return 1;
    return -1;
}

// The cost handed over must have no other owner, since this entry deletes it on replacement,
// assignment or destruction.
void RoutingTableEntry::SetCostInfo(RoutingCost* newCost) {
    if (!newCost)
        return;
    delete cost;
    cost = newCost;
}

// Folds route variants into their protocol: the six OSPF codes all give RPT_OSPF, and both EIGRP
// codes give RPT_EIGRP.
RoutingProtocolType RoutingTableEntry::getProtocolByRouteType(const OV_RoutingAlgorithm& code) {
    switch (code) {
    case OV_RA_CONNECTED:
        return RPT_CONNECTED;
    case OV_RA_STATIC:
        return RPT_STATIC;
    case OV_RA_EIGRP:
    case OV_RA_EIGRP_EX:
        return RPT_EIGRP;
    case OV_RA_IGRP:
        return RPT_IGRP;
    case OV_RA_OSPF_N2:
    case OV_RA_OSPF_E2:
    case OV_RA_OSPF_N1:
    case OV_RA_OSPF_E1:
    case OV_RA_OSPF_IA:
    case OV_RA_OSPF:
        return RPT_OSPF;
    case OV_RA_RIP:
        return RPT_RIP;
    case OV_RA_BGP:
        return RPT_BGP;
    case OV_RA_FIXUP:
        return RPT_FIXUP;
    default:
        return code == 16 || code == 17 ? RPT_BGP : RPT_NONE; // unnamed BGP codes
    }
}

std::string RoutingTableEntry::getAlg() const {
    return originalAlg.empty() ? RoutingTable::GetAlgorithmNameByType(alg, candidateDefault) : originalAlg;
}

std::string RoutingTableEntry::ciscoText() const {
    std::string text =
        getAlg() + ' ' + DottedText(destIp) + '/' + std::to_string(IpAddress::getMaskLength(destMask)) + ' ';
    // A static route without a next hop prints like a connected one. This test comes before the
    // Null0 test, so such a route through Null0 is also shown as directly connected.
    if (alg == OV_RA_CONNECTED || (alg == OV_RA_STATIC && nextHop == 0))
        return text + "is directly connected, " + outIf;
    if (::strcasecmp(outIf.c_str(), "Null0") != 0) {
        // An unknown value leaves its side blank while the brackets and slash stay: distance
        // unknown and metric 20 print as "[/20]".
        text += '[';
        if (distance != kUnknownDistance)
            text += std::to_string(distance);
        text += '/';
        if (metric != kUnknownMetric)
            text += std::to_string(metric);
        text += "]  via ";
        if (nextHop != 0)
            text += DottedText(nextHop);
        text += ", ";
        if (KnownAge(timeStamp))
            text += RoutingTable::FormatSecondToTime(timeStamp) + ", ";
        return text + outIf;
    }
    text += "is a summary,via null0, ";
    if (KnownAge(timeStamp))
        text += RoutingTable::FormatSecondToTime(timeStamp) + ", ";
    return text;
}

std::string RoutingTableEntry::toString() const {
    static const char* const kKindText[] = {" ADD ", " DELETE ", " WITHDRAW ", " REQUEST ", " POSSIBLEDOWN "};
    // Prints the stored numbers as they are, so an unknown distance shows as 65535. The code name
    // comes from alg even when originalAlg is set.
    std::string text = RoutingTable::GetAlgorithmNameByType(alg, candidateDefault) + ' ' +
                       DottedText(destIp) + '/' + std::to_string(IpAddress::getMaskLength(destMask)) + " [" +
                       std::to_string(distance) + '/' + std::to_string(metric) + "] ";
    // messageKind is a plain integer, so the range check keeps the index within the five texts;
    // another value adds nothing.
    if (messageKind >= RMK_ADD && messageKind <= RMK_POSSIBLE_DOWN)
        text += kKindText[messageKind];
    return text;
}
