/*
 * Converts end points between text and a location plus port, leaving the address and mask work to
 * IpLocation. Both text forms share WithPort, so they treat the port alike.
 */
#include "networkmodel/address/net_address.h"

#include "networkmodel/address/leading_int.h"

NetAddress::NetAddress(const std::string& text) {
    // The result can be ignored because a refused text leaves the members at their defaults.
    fromString(text, *this);
}

NetAddress::NetAddress(const std::string& address, const std::string& mask)
    : m_location(address, mask, false) {}

NetAddress::NetAddress(const std::string& address, const std::string& mask, int port)
    : m_location(address, mask, false), m_port(port) {}

std::string NetAddress::getIpAddress() const {
    return m_location.unmaskedAddress().isNull() ? std::string() : m_location.unmaskedAddress().textForm();
}

std::string NetAddress::getNetmask() const {
    return m_location.subnetMask().isNull() ? std::string() : m_location.subnetMask().textForm();
}

namespace {

std::string WithPort(std::string text, int port) {
    if (port != 0)
        text += ":" + std::to_string(port);
    return text;
}

} // namespace

std::string NetAddress::textFormByMaskLen() const {
    return WithPort(m_location.isFullMask() ? m_location.textForm() : m_location.textFormByMaskLen(), m_port);
}

std::string NetAddress::toString() const {
    std::string text = m_location.textForm();
    if (!m_location.isFullMask())
        text += "/" + m_location.maskTextFrom();
    return WithPort(std::move(text), m_port);
}

bool NetAddress::fromString(const std::string& text, NetAddress& out) {
    const std::string::size_type colon = text.find(':');
    int port = 0;
    if (colon != std::string::npos) {
        port = vexa::net::LeadingInt(std::string_view(text).substr(colon + 1));
        if (port == 0)
            return false;
    }
    IpAddress address;
    IpAddress mask;
    if (!IpLocation::get_ip_mask(text.substr(0, colon), address, mask))
        return false;
    // Written only after both parts were accepted, which keeps out unchanged on refusal.
    out.m_location = IpLocation(address, mask);
    out.m_port = port;
    return true;
}
