#include "networkmodel/address/ip_wildcard.h"

#include "networkmodel/address/ip_location.h"

bool IpWildcard::matchIP(const IpAddress& address) const {
    if (m_wildcard == 0)
        return address == m_address;
    return ((address.bitForm() ^ m_address.bitForm()) & ~m_wildcard) == 0;
}

std::string IpWildcard::genIPString() const {
    if (m_wildcard == 0)
        return m_address.textForm();
    return IpLocation(m_address, IpAddress(~m_wildcard)).textFormByMaskLen();
}
