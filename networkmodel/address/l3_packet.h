#pragma once
// The header of one IPv4 packet as address translation sees it. Protocol and ports of -1 mean "not set"
// (any). Ports keep 16 signed bits, so 65535 reads back as -1 and ports above 32767 as negatives.

#include "networkmodel/address/ip_address.h"

#include <cstdint>
#include <string>

class L3Packet {
public:
    L3Packet() = default;
    // Texts that are no address give null addresses.
    L3Packet(const std::string& source, const std::string& destination);
    L3Packet(const std::string& source, const std::string& destination, int protocol, short sourcePort,
             int destinationPort);
    L3Packet(const IpAddress& source, const IpAddress& destination, int protocol, short sourcePort,
             int destinationPort);

    void SetSourceIP(const std::string& address) { this->source = IpAddress(address); }
    void SetDestinationIP(const std::string& address) { this->destination = IpAddress(address); }
    // The low 16 bits are kept.
    void SetSourcePort(int port) { sourcePort = static_cast<int16_t>(port); }
    void SetDestinationPort(int port) { destinationPort = static_cast<int16_t>(port); }
    void SetProtocol(int value) { protocol = value; }

    // Source and destination swapped, and their ports; the protocol kept.
    L3Packet getReverse() const;

    IpAddress source;
    IpAddress destination;
    int protocol = -1;
    int16_t sourcePort = -1;
    int16_t destinationPort = -1;
};

bool operator==(const L3Packet& a, const L3Packet& b);
