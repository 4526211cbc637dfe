/*
 * Builds hops from loose values, a stored route or a live route, and gives them an order and an
 * equality. Both route constructors shorten the interface name through InterfaceTypeCfg, so their
 * hops can be compared by outIntf as text.
 */
#include "networkmodel/path/routing_hop.h"

#include "networkmodel/interface/interface_type_cfg.h"
#include "networkmodel/route/live_rt_entry.h"
#include "networkmodel/route/routing_table_entry.h"

#include <array>
#include <string_view>

RoutingHop::RoutingHop(const std::string& device, const IpLocation& dest, const IpAddress& nextIp,
                       const std::string& next, const std::string& /*note*/, OV_RoutingAlgorithm algorithm)
    : curDevice(device), nextDevice(next), nextHopIp(nextIp), alg(algorithm), destination(dest) {}

RoutingHop::RoutingHop(const std::string& device, const RoutingTableEntry& route)
    : curDevice(device), nextDevice(route.nextDevice), nextHopIp(route.nextHop),
      outIntf(InterfaceTypeCfg::Instance()->getIfNameBknFromFull(route.outIf.c_str())), alg(route.alg),
      destination(route.destIp, route.destMask) {}

// nextDevice stays empty here, as nothing is read from the live entry for it.
RoutingHop::RoutingHop(const std::string& device, const LiveRtEntry& live)
    : curDevice(device), nextHopIp(live.nextHopIp),
      outIntf(InterfaceTypeCfg::Instance()->getIfNameBknFromFull(live.interfaceName.c_str())),
      alg(live.getAlg()), destination(live.destination, live.mask, false) {}

namespace {

// The three texts of a hop read as one, without joining them.
class JoinedHopText {
public:
    // The parts are views into the hop's own strings, so the hop must outlive this reader and stay
    // unchanged meanwhile.
    explicit JoinedHopText(const RoutingHop& hop) : m_parts{hop.curDevice, hop.outIntf, hop.nextDevice} {}

    // The next byte, or -1 at the end.
    int next() {
        // A loop, not a single test, because several empty parts in a row must be skipped.
        while (m_part < m_parts.size()) {
            // Without the unsigned cast a byte of 0x80 or more could come out negative and be
            // taken for the end mark.
            if (m_pos < m_parts[m_part].size())
                return static_cast<unsigned char>(m_parts[m_part][m_pos++]);
            ++m_part;
            m_pos = 0;
        }
        return -1;
    }

private:
    std::array<std::string_view, 3> m_parts;
    std::size_t m_part = 0;
    std::size_t m_pos = 0;
};

} // namespace

bool RoutingHop::operator<(const RoutingHop& other) const {
    JoinedHopText a(*this);
    JoinedHopText b(other);
    while (true) {
        // The end mark -1 is below every byte, so a text sorts before its own extension: "R1e0"
        // against "R1e0R2" gives -1 against 'R' at the fifth step, and the first is less.
        const int ca = a.next();
        const int cb = b.next();
        if (ca != cb)
            return ca < cb;
        // Both texts ended together. Equal hops must give false, as std::set requires, and this is
        // also what ends the loop.
        if (ca < 0)
            return false;
    }
}

// Stricter than operator<: two hops that differ only in nextHopIp are unequal here yet count as
// one in a set.
bool RoutingHop::operator==(const RoutingHop& other) const {
    return curDevice == other.curDevice && destination == other.destination && nextHopIp == other.nextHopIp &&
           nextDevice == other.nextDevice && type == other.type && outIntf == other.outIntf &&
           alg == other.alg && nextHopType == other.nextHopType;
}
