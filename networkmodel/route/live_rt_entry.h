#pragma once
// One route as read live from a device's IP route table: texts as the device gave them and the table's
// numeric route type and protocol codes. A plain record filled by the code that reads devices; route
// entries and path hops are built from it.

#include "networkmodel/path/ov_routing_algorithm.h"

#include <cstdint>
#include <string>

class LiveRtEntry {
public:
    // Route type of a directly connected route.
    static constexpr int32_t kDirectRoute = 3;

    LiveRtEntry() = default;
    LiveRtEntry(const LiveRtEntry& other) { copy(other); }
    LiveRtEntry& operator=(const LiveRtEntry& other) {
        if (this != &other)
            copy(other);
        return *this;
    }

    // The route code: a directly connected route is connected whatever its protocol; otherwise by the
    // protocol code, unknown (-1) for protocols without one.
    OV_RoutingAlgorithm getAlg() const;
    // The route as one line of a router's route listing; the bracket always shows 0/0.
    std::string ciscoText() const;

    std::string destination;
    std::string mask;
    std::string nextHopIp;
    int32_t index = 0;
    std::string via;
    std::string interfaceName;
    int32_t routeType = 2;
    int32_t protocol = 0;

private:
    void copy(const LiveRtEntry& other);
};
