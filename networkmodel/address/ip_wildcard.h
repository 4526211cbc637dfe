#pragma once
// An address with don't-care bits, as access lists write it: a set wildcard bit matches anything.
// A wildcard of 0 means the exact address.

#include "networkmodel/address/ip_address.h"

#include <cstdint>
#include <string>

class IpWildcard {
public:
    IpWildcard() = default;
    IpWildcard(const IpAddress& address, uint32_t wildcard) : m_address(address), m_wildcard(wildcard) {}
    // The wildcard text read as a dotted address (0 when it is none).
    IpWildcard(const IpAddress& address, const std::string& wildcard)
        : m_address(address), m_wildcard(IpAddress(wildcard).bitForm()) {}

    void setIpAddress(const IpAddress& address) { m_address = address; }
    void setWildcard(uint32_t wildcard) { m_wildcard = wildcard; }
    const IpAddress& getIpAddress() const { return m_address; }
    uint32_t getWildcard() const { return m_wildcard; }

    // Whether the address equals the stored one in every bit that is not a don't-care bit.
    bool matchIP(const IpAddress& address) const;
    // The address alone for an exact wildcard, else address/length of the complemented wildcard.
    std::string genIPString() const;

private:
    IpAddress m_address;
    uint32_t m_wildcard = 0;
};
