/*
 * Ranks the costs of competing routes and tells which protocol instance a cost belongs to. The
 * base class gives neutral answers, and each protocol overrides the comparisons it can decide.
 * Overrides that need another cost's own fields cast it first and answer 0 or false when the class
 * differs.
 */
#include "networkmodel/route/routing_cost.h"

#include "networkmodel/path/ov_routing_algorithm.h"
#include "networkmodel/route/route_format.h"

// RIP, IGRP and OSPF costs are infinite from these values upward; EIGRP's is the largest 32-bit
// number, so it is tested for equality.
const int RoutingCostRip::gRipInfinityCost = 16;
const uint32_t RoutingCostIgrp::gIgrpInfinityCost = 16777215u;
const int RoutingCostOspf::gOspfInfinityCost = 16777215;
const uint32_t RoutingCostEigrp::gEigrpInfinityCost = 4294967295u;

namespace {

using vexa::route::Preference;

template <typename T> std::string NumbersText(const T& numbers) {
    std::string text;
    for (uint32_t n : numbers)
        text += std::to_string(n) + ' ';
    return text;
}

} // namespace

// ---- base

int RoutingCost::compare(const RoutingCost&) {
    return 0;
}

// Decided by the stored protocol field alone: connected (1) beats static (2), and equal codes give
// 0.
int RoutingCost::compareProtocol(const RoutingCost& other) {
    return Preference(protocol < other.protocol, other.protocol < protocol);
}

int RoutingCost::compareProcessID(const RoutingCost&) {
    return 0;
}

bool RoutingCost::typeMatch(RoutingProtocolType type, int, int) const {
    return type == classId();
}

// ---- RIP

bool RoutingCostRip::isInfinity() const {
    return metric >= static_cast<uint32_t>(gRipInfinityCost);
}

// ---- IGRP and EIGRP

RoutingCostIgrp::RoutingCostIgrp(int32_t asNumber) : RoutingCost(0), as(asNumber) {
    protocol = RPT_IGRP;
    routeType = OV_RA_IGRP;
}

bool RoutingCostIgrp::typeMatch(const RoutingCost& other) const {
    // An EIGRP cost passes this cast too, being derived from IGRP, so the protocol test is what
    // keeps the two apart.
    const auto* igrp = dynamic_cast<const RoutingCostIgrp*>(&other);
    return protocol == other.protocol && igrp && igrp->as == as;
}

bool RoutingCostIgrp::typeMatch(RoutingProtocolType type, int domain, int) const {
    // A domain of -1 matches any AS; classId is virtual, so EIGRP uses this check unchanged.
    return type == classId() && (domain == -1 || domain == as);
}

bool RoutingCostIgrp::isInfinity() const {
    return cost() >= gIgrpInfinityCost;
}

// Bandwidth 1544 with both weights 1 and delay 2000 gives 6476 + 2000 = 8476. The division drops
// fractions, so a bandwidth above 10000000 contributes nothing.
uint32_t RoutingCostIgrp::cost() const {
    if (bandwidth == 0)
        return gIgrpInfinityCost;
    // 32-bit arithmetic that wraps, as the routers compute it.
    const uint32_t scaled =
        static_cast<uint32_t>(10000000 / bandwidth) * static_cast<uint32_t>(bandwidthWeight);
    return scaled + static_cast<uint32_t>(delayWeight) * static_cast<uint32_t>(delay);
}

int RoutingCostEigrp::compareProcessID(const RoutingCost& other) {
    const auto* eigrp = dynamic_cast<const RoutingCostEigrp*>(&other);
    if (!eigrp)
        return 0;
    return Preference(as < eigrp->as, eigrp->as < as);
}

bool RoutingCostEigrp::isInfinity() const {
    return cost() == gEigrpInfinityCost;
}

uint32_t RoutingCostEigrp::cost() const {
    if (bandwidth == 0)
        return gEigrpInfinityCost;
    const uint32_t scaled =
        static_cast<uint32_t>(10000000 / bandwidth) * static_cast<uint32_t>(bandwidthWeight);
    // Only the bandwidth term is multiplied by 256: bandwidth 1544, both weights 1 and delay
    // 512000 give 6476 * 256 + 512000 = 2169856.
    return scaled * 256u + static_cast<uint32_t>(delayWeight) * static_cast<uint32_t>(delay);
}

// ---- OSPF

RoutingCostOspf::RoutingCostOspf(int32_t areaId) : area(areaId), sourceArea(areaId) {
    protocol = RPT_OSPF;
}

// The forwarding cost starts equal to the route's cost and the source area equal to its area; both
// can be changed afterwards.
RoutingCostOspf::RoutingCostOspf(int32_t process, uint32_t cost, int32_t areaId, int32_t type, bool zeroSeen)
    : processId(process), ospfCost(cost), forwardingCost(cost), area(areaId), sourceArea(areaId),
      areaZeroSeen(zeroSeen) {
    protocol = RPT_OSPF;
    routeType = type;
}

bool RoutingCostOspf::typeMatch(const RoutingCost& other) const {
    const auto* ospf = dynamic_cast<const RoutingCostOspf*>(&other);
    return protocol == other.protocol && ospf && ospf->processId == processId && ospf->area == area;
}

// Process and area must both match exactly; unlike IGRP and BGP, -1 is no wildcard here.
bool RoutingCostOspf::typeMatch(RoutingProtocolType type, int domain, int areaId) const {
    return type == RPT_OSPF && domain == processId && areaId == area;
}

bool RoutingCostOspf::isInfinity() const {
    return ospfCost >= static_cast<uint32_t>(gOspfInfinityCost);
}

int RoutingCostOspf::compareMetric(const RoutingCost& other) const {
    const auto* o = dynamic_cast<const RoutingCostOspf*>(&other);
    if (!o)
        return 0;
    // The costs differ here, so when this one is not lower the other must win, hence the constant
    // true.
    if (ospfCost != o->ospfCost)
        return Preference(ospfCost < o->ospfCost, true);
    if (routeType == OV_RA_OSPF_E2 || routeType == OV_RA_OSPF_N2)
        return Preference(forwardingCost < o->forwardingCost, o->forwardingCost < forwardingCost);
    return 0;
}

// The larger route type code wins, except between E1 and N1 or E2 and N2, where cost has a say.
// Two inter-area routes from different areas prefer the one in area 0 before cost is looked at.
int RoutingCostOspf::compare(const RoutingCost& other) {
    const auto* o = dynamic_cast<const RoutingCostOspf*>(&other);
    if (!o)
        return 0;
    const int32_t a = routeType;
    const int32_t b = o->routeType;
    if (a > b) {
        if ((a == OV_RA_OSPF_E1 && b == OV_RA_OSPF_N1) || (a == OV_RA_OSPF_E2 && b == OV_RA_OSPF_N2)) {
            if (sourceArea == o->area)
                return 1;
            // The external route loses only to a strictly better metric: E1 at 30 loses to N1 at
            // 20, but at 20 each E1 wins.
            return compareMetric(other) == -1 ? -1 : 1;
        }
        return 1;
    }
    if (a == b) {
        if (a == OV_RA_OSPF_IA && area != o->area) {
            if (area == 0)
                return 1;
            if (o->area == 0)
                return -1;
        }
        return compareMetric(other);
    }
    // Seen from the NSSA side, a tie goes to the external route, so this one needs a strictly
    // better metric.
    if ((a == OV_RA_OSPF_N1 && b == OV_RA_OSPF_E1) || (a == OV_RA_OSPF_N2 && b == OV_RA_OSPF_E2))
        return compareMetric(other) == 1 ? 1 : -1;
    return -1;
}

// ---- BGP

bool RoutingCostBgp::typeMatch(const RoutingCost& other) const {
    const auto* bgp = dynamic_cast<const RoutingCostBgp*>(&other);
    return protocol == other.protocol && bgp && bgp->as == as;
}

bool RoutingCostBgp::typeMatch(RoutingProtocolType type, int domain, int) const {
    // The -1 test comes before the cast, which would otherwise turn -1 into AS 4294967295.
    return type == classId() && (domain == -1 || static_cast<uint32_t>(domain) == as);
}

int RoutingCostBgp::compareMed(const RoutingCostBgp& other) const {
    return Preference(med < other.med, other.med < med);
}

std::string RoutingCostBgp::getAsPath(const std::vector<uint32_t>& path) {
    return NumbersText(path);
}
std::string RoutingCostBgp::getAsSet(const std::set<uint32_t>& set) {
    return NumbersText(set);
}
std::string RoutingCostBgp::getCommunityList(const std::set<uint32_t>& communities) {
    return NumbersText(communities);
}
