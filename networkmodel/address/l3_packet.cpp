/*
 * Builds, reverses and compares packet headers, with the text constructors converting through
 * IpAddress.
 */
#include "networkmodel/address/l3_packet.h"

#include <utility>

L3Packet::L3Packet(const std::string& source, const std::string& destination)
    : source(source), destination(destination) {}

L3Packet::L3Packet(const std::string& source, const std::string& destination, int protocol, short sourcePort,
                   int destinationPort)
    : L3Packet(IpAddress(source), IpAddress(destination), protocol, sourcePort, destinationPort) {}

// The destination port arrives as an int and is narrowed here, so 40000 is stored as -25536.
L3Packet::L3Packet(const IpAddress& source, const IpAddress& destination, int protocol, short sourcePort,
                   int destinationPort)
    : source(source), destination(destination), protocol(protocol), sourcePort(sourcePort),
      destinationPort(static_cast<int16_t>(destinationPort)) {}

// Works on a copy, so the packet itself stays as it was and reversing twice gives an equal packet.
L3Packet L3Packet::getReverse() const {
    L3Packet reverse(*this);
    std::swap(reverse.source, reverse.destination);
    std::swap(reverse.sourcePort, reverse.destinationPort);
    return reverse;
}

// A -1 is compared as a plain value here: it equals only another -1.
bool operator==(const L3Packet& a, const L3Packet& b) {
    return a.source == b.source && a.destination == b.destination && a.protocol == b.protocol &&
           a.sourcePort == b.sourcePort && a.destinationPort == b.destinationPort;
}
