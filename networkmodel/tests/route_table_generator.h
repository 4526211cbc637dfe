#pragma once
// Generated route tables for the lookup tests and the route table benchmark: prefixes from /8 to /32,
// many nested inside earlier ones, some load-balanced over two or three next hops, and a candidate
// default 0.0.0.0/0 first. With quirks, a few destinations carry host bits and a few masks have holes.

#include "networkmodel/route/routing_table_entry.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace vexa::test {

inline uint32_t MaskOfLength(int length) {
    return length <= 0 ? 0 : ~uint32_t{0} << (32 - length);
}

inline std::vector<RoutingTableEntry> GenerateRoutes(std::size_t count, uint32_t seed, bool quirks = false) {
    static const OV_RoutingAlgorithm kCodes[] = {OV_RA_OSPF, OV_RA_OSPF_IA, OV_RA_EIGRP,    OV_RA_STATIC,
                                                 OV_RA_RIP,  OV_RA_BGP,     OV_RA_CONNECTED};
    std::mt19937 rng(seed);
    std::vector<RoutingTableEntry> routes;
    routes.reserve(count);
    std::vector<std::pair<uint32_t, int>> prefixes;

    RoutingTableEntry def;
    def.nextHop = 0x0A000001;
    def.alg = OV_RA_STATIC;
    def.candidateDefault = true;
    def.distance = 1;
    routes.push_back(def);

    while (routes.size() < count) {
        const unsigned roll = rng() % 10;
        uint32_t dest = 0;
        int length = 0;
        if (roll < 4 && !prefixes.empty()) {
            const auto [outer, outerLength] = prefixes[rng() % prefixes.size()];
            if (outerLength >= 32)
                continue;
            length = outerLength + 1 + static_cast<int>(rng() % static_cast<unsigned>(32 - outerLength));
            dest =
                (outer | (static_cast<uint32_t>(rng()) & ~MaskOfLength(outerLength))) & MaskOfLength(length);
        } else {
            length = 8 + static_cast<int>(rng() % 25);
            dest = static_cast<uint32_t>(rng()) & MaskOfLength(length);
        }
        if (dest == 0)
            continue;
        uint32_t mask = MaskOfLength(length);
        if (quirks && roll == 9 && rng() % 4 == 0) {
            if (rng() % 2 && length < 32)
                dest |= 1; // host bits set
            else
                mask ^= 0x00010000; // a hole in the mask
        }
        prefixes.emplace_back(dest & MaskOfLength(length), length);
        const int paths = rng() % 8 == 0 ? 2 + static_cast<int>(rng() % 2) : 1;
        for (int p = 0; p < paths && routes.size() < count; ++p) {
            RoutingTableEntry e;
            e.destIp = dest;
            e.destMask = mask;
            e.nextHop = 0x0A000000u | (rng() & 0xFFFF);
            e.alg = kCodes[rng() % 7];
            e.outIf =
                e.alg == OV_RA_STATIC && rng() % 2 ? std::string() : "Gi0/" + std::to_string(rng() % 48);
            e.distance = static_cast<uint16_t>(rng() % 200);
            e.metric = rng() % 100000;
            e.timeStamp = rng() % 900000;
            routes.push_back(e);
        }
    }
    return routes;
}

} // namespace vexa::test
