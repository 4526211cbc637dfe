#pragma once
// One route of a device's route table. A plain record with public fields; the entry owns its cost,
// so copying clones the cost and destroying the entry deletes it. Copies never carry the index: a
// table gives each stored entry its own.

#include "networkmodel/path/ov_routing_algorithm.h"
#include "networkmodel/route/routing_protocol_type.h"

#include <cstdint>
#include <string>
#include <vector>

class LiveRtEntry;
class RoutingCost;

// Key fields of the three-way comparison.
enum CompareItem : int32_t {
    CI_DEST_IP = 0,
    CI_DEST_MASK = 1,
    CI_NEXT_HOP = 2,
    CI_OUT_IF = 3,
    CI_ALG = 4,
    CI_DISTANCE = 5,
    CI_METRIC = 6,
};

// What a route message about the entry says; the summary line ends with its text.
enum RouteMessageKind : int32_t {
    RMK_ADD = 0,
    RMK_DELETE = 1,
    RMK_WITHDRAW = 2,
    RMK_REQUEST = 3,
    RMK_POSSIBLE_DOWN = 4,
};

class RoutingTableEntry {
public:
    static constexpr uint16_t kUnknownDistance = 0xFFFF;
    static constexpr uint32_t kUnknownMetric = 0xFFFFFFFFu;
    static constexpr uint32_t kUnknownAge = 0xFFFFFFFFu;

    RoutingTableEntry() = default;
    RoutingTableEntry(const RoutingTableEntry& other) { *this = other; }
    // A route read live: its index, its texts as addresses (0 when not dotted), interface and code.
    explicit RoutingTableEntry(const LiveRtEntry& live);
    ~RoutingTableEntry();
    // Every field but the index; the cost is cloned.
    RoutingTableEntry& operator=(const RoutingTableEntry& other);

    // Route fields: prefix, next hop, interface, distance, metric, code, star and auxFlag.
    bool operator==(const RoutingTableEntry& other) const;
    // By destination, then mask.
    bool operator<(const RoutingTableEntry& other) const;
    // Preference: 1 when this entry is preferred, -1 when the other is, 0 when neither.
    int compare(const RoutingTableEntry& other);
    // Three-way by the key fields in list order; items outside 0..6 are skipped.
    int compare(const RoutingTableEntry& other, const std::vector<CompareItem>& items) const;
    bool lessADMetric(const RoutingTableEntry& other) const;
    // Whether this candidate default should replace other: 1 or -1, never 0.
    int compareDefRoute(const RoutingTableEntry* other) const;
    bool isReferrenceIf() const { return !outIf.empty(); }
    // Takes ownership; null is ignored.
    void SetCostInfo(RoutingCost* newCost);

    static RoutingProtocolType getProtocolByRouteType(const OV_RoutingAlgorithm& code);
    static RoutingProtocolType getProtocolByRouteType(const RoutingTableEntry& entry) {
        return getProtocolByRouteType(entry.alg);
    }
    // The code text as read, else the four-character code with the candidate-default star.
    std::string getAlg() const;
    // The entry as one line of route command output.
    std::string ciscoText() const;
    // Code, prefix, [distance/metric] and the message kind's text.
    std::string toString() const;

    uint32_t index = 0;
    uint32_t destIp = 0;
    uint32_t destMask = 0;
    uint32_t nextHop = 0;
    std::string outIf;
    uint16_t distance = 0;
    uint32_t metric = 0;
    OV_RoutingAlgorithm alg = OV_RA_UNKNOWN;
    bool candidateDefault = false;
    bool auxFlag = false;
    uint8_t auxByte1 = 0;
    uint8_t auxByte2 = 0;
    uint32_t timeStamp = 0;
    uint32_t auxValue = 0;
    int32_t messageKind = RMK_ADD;
    RoutingCost* cost = nullptr;
    std::string nextDevice;
    std::string originalAlg;
};
