#pragma once
// Protocol-specific preference data of one route. A route entry may own one cost (SetCostInfo) and
// consults it when two routes compete; only costs of the same protocol decide between themselves.
//
// Comparisons answer 1 when this cost is preferred, -1 when the other is and 0 when neither is.
// Every field has a value from the start (unset route types -1, the rest 0); the creator of a cost
// sets what its protocol needs, the bandwidth of IGRP and EIGRP in particular.

#include "networkmodel/route/routing_protocol_type.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

class RoutingCost {
public:
    RoutingCost() = default;
    explicit RoutingCost(uint32_t routeMetric) : metric(routeMetric) {}
    RoutingCost(const RoutingCost&) = default;
    RoutingCost& operator=(const RoutingCost&) = default;
    virtual ~RoutingCost() = default;

    // A new copy of the same class, owned by the caller.
    virtual RoutingCost* clone() const = 0;
    virtual int compare(const RoutingCost& other);
    // The lower protocol code is preferred.
    virtual int compareProtocol(const RoutingCost& other);
    virtual int compareProcessID(const RoutingCost& other);
    virtual bool isConfiguredRoute() const = 0;
    virtual int typeId() const = 0;
    virtual RoutingProtocolType classId() const = 0;
    virtual bool typeMatch(const RoutingCost& other) const { return protocol == other.protocol; }
    virtual bool typeMatch(RoutingProtocolType type, int domain, int area) const;
    virtual bool isInfinity() const = 0;
    virtual uint32_t getAs() { return 0; }

    uint32_t metric = 0xFFFFFFFFu;
    int32_t protocol = RPT_NONE;
    int32_t routeType = -1;
};

class RoutingCostDirect : public RoutingCost {
public:
    RoutingCostDirect() { protocol = RPT_CONNECTED; }
    RoutingCost* clone() const override { return new RoutingCostDirect(*this); }
    bool isConfiguredRoute() const override { return true; }
    int typeId() const override { return RPT_CONNECTED; }
    RoutingProtocolType classId() const override { return RPT_CONNECTED; }
    bool isInfinity() const override { return false; }
};

class RoutingCostStatic : public RoutingCost {
public:
    enum : int32_t { kRouteToNullIf = 3 };
    RoutingCostStatic() { protocol = RPT_STATIC; }
    RoutingCost* clone() const override { return new RoutingCostStatic(*this); }
    bool isConfiguredRoute() const override { return true; }
    int typeId() const override { return RPT_STATIC; }
    RoutingProtocolType classId() const override { return RPT_STATIC; }
    bool isInfinity() const override { return false; }
    bool isStaticRouteToNullIf() const { return staticKind == kRouteToNullIf; }

    int32_t staticKind = 0;
};

class RoutingCostRip : public RoutingCost {
public:
    static const int gRipInfinityCost;
    explicit RoutingCostRip(uint32_t routeMetric) : RoutingCost(routeMetric) { protocol = RPT_RIP; }
    RoutingCost* clone() const override { return new RoutingCostRip(*this); }
    bool isConfiguredRoute() const override { return false; }
    int typeId() const override { return RPT_RIP; }
    RoutingProtocolType classId() const override { return RPT_RIP; }
    bool isInfinity() const override;
    void setVersion(int32_t v) { version = v; }
    int32_t getVersion() const { return version; }

    int32_t version = 0;
};

class RoutingCostIgrp : public RoutingCost {
public:
    static const uint32_t gIgrpInfinityCost;
    explicit RoutingCostIgrp(int32_t asNumber);
    RoutingCost* clone() const override { return new RoutingCostIgrp(*this); }
    bool isConfiguredRoute() const override { return false; }
    int typeId() const override { return as + RPT_IGRP; }
    RoutingProtocolType classId() const override { return RPT_IGRP; }
    bool typeMatch(const RoutingCost& other) const override;
    bool typeMatch(RoutingProtocolType type, int domain, int area) const override;
    bool isInfinity() const override;
    uint32_t getAs() override { return static_cast<uint32_t>(as); }
    // Composite metric; a zero bandwidth gives the class's infinity rather than a division by zero.
    virtual uint32_t cost() const;

    int32_t as = 0;
    int32_t bandwidth = 0;
    int32_t delay = 0;
    int32_t bandwidthWeight = 0;
    int32_t delayWeight = 0;
};

class RoutingCostEigrp : public RoutingCostIgrp {
public:
    static const uint32_t gEigrpInfinityCost;
    explicit RoutingCostEigrp(int32_t asNumber) : RoutingCostIgrp(asNumber) { protocol = RPT_EIGRP; }
    RoutingCost* clone() const override { return new RoutingCostEigrp(*this); }
    int typeId() const override { return as + RPT_EIGRP; }
    RoutingProtocolType classId() const override { return RPT_EIGRP; }
    // The lower AS number is preferred.
    int compareProcessID(const RoutingCost& other) override;
    bool isInfinity() const override;
    uint32_t cost() const override;
};

class RoutingCostOspf : public RoutingCost {
public:
    static const int gOspfInfinityCost;
    explicit RoutingCostOspf(int32_t areaId = -1);
    RoutingCostOspf(int32_t process, uint32_t cost, int32_t areaId, int32_t type, bool zeroSeen);
    RoutingCost* clone() const override { return new RoutingCostOspf(*this); }
    // O, O IA, O E1, O N1, O E2, O N2 in that order; an external route and the NSSA route of the same
    // type are decided by cost. Against another class: 0, reading nothing of it.
    int compare(const RoutingCost& other) override;
    bool isConfiguredRoute() const override { return false; }
    int typeId() const override { return processId + RPT_OSPF; }
    RoutingProtocolType classId() const override { return RPT_OSPF; }
    bool typeMatch(const RoutingCost& other) const override;
    bool typeMatch(RoutingProtocolType type, int domain, int area) const override;
    bool isInfinity() const override;
    uint32_t getAs() override { return static_cast<uint32_t>(area); }
    // Lower cost first, then for type-2 externals the lower forwarding cost; 0 against another class.
    int compareMetric(const RoutingCost& other) const;
    void setSourceArea(int32_t a) { sourceArea = a; }
    int32_t getSourceArea() const { return sourceArea; }
    bool seenAreaZero() const { return areaZeroSeen; }

    int32_t processId = -1;
    uint32_t ospfCost = 0;
    uint32_t forwardingCost = 0;
    int32_t area = -1;
    int32_t sourceArea = -1;
    bool areaZeroSeen = false;
};

class RoutingCostBgp : public RoutingCost {
public:
    RoutingCostBgp() { protocol = RPT_BGP; }
    RoutingCost* clone() const override { return new RoutingCostBgp(*this); }
    bool isConfiguredRoute() const override { return true; }
    int typeId() const override { return static_cast<int>(as) + RPT_BGP; }
    RoutingProtocolType classId() const override { return RPT_BGP; }
    bool typeMatch(const RoutingCost& other) const override;
    bool typeMatch(RoutingProtocolType type, int domain, int area) const override;
    bool isInfinity() const override { return false; }
    uint32_t getAs() override { return as; }
    // The lower MED is preferred.
    int compareMed(const RoutingCostBgp& other) const;

    // Each element in decimal followed by one blank, in the container's order.
    static std::string getAsPath(const std::vector<uint32_t>& path);
    static std::string getAsSet(const std::set<uint32_t>& set);
    static std::string getCommunityList(const std::set<uint32_t>& communities);

    uint32_t as = 0;
    uint32_t med = 200;
    // Tells apart two routes of one next hop and interface when one of them is deleted.
    uint32_t pathKey = 0;
};
