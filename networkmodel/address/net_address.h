#pragma once
// A network end point as stored paths keep it: an IPv4 address with its mask and a port (0 for none).
//
// Text forms: textFormByMaskLen gives "10.1.0.0/16:8080", toString "10.1.0.0/255.255.0.0:8080"; a full
// mask shows the address alone and a port of 0 is left out. fromString reads the first form only.
// Ordering follows the locations; the port takes no part in it, but does in equality.

#include "networkmodel/address/ip_address.h"
#include "networkmodel/address/ip_location.h"

#include <string>

class NetAddress {
public:
    NetAddress() = default;
    // fromString of the text; null when it is not accepted.
    explicit NetAddress(const std::string& text);
    // Address and mask read as dotted texts (0.0.0.0 when not).
    NetAddress(const std::string& address, const std::string& mask);
    NetAddress(const std::string& address, const std::string& mask, int port);
    explicit NetAddress(const IpLocation& location) : m_location(location) {}

    void setIpAddress(const std::string& address) { m_location.setIpAddress(IpAddress(address)); }
    void setNetmask(const std::string& mask) { m_location.setSubnetMask(IpAddress(mask)); }
    // Dotted text, "" for 0.0.0.0.
    std::string getIpAddress() const;
    std::string getNetmask() const;

    std::string textFormByMaskLen() const;
    std::string toString() const;
    // "address[/length][:port]", blanks ignored; a port part must read as a non-zero number and a mask
    // must be a length. Leaves out unchanged and answers false on refusal.
    static bool fromString(const std::string& text, NetAddress& out);

    bool equals(const NetAddress& other) const {
        return m_location == other.m_location && m_port == other.m_port;
    }
    bool operator==(const NetAddress& other) const { return equals(other); }
    bool operator!=(const NetAddress& other) const { return !equals(other); }
    // The other's address lies in this subnet; ports are not compared.
    bool matchTo(const NetAddress& other) const { return m_location.inSameNet(other.m_location); }
    bool operator<(const NetAddress& other) const { return m_location < other.m_location; }

    int getPort() const { return m_port; }
    void setPort(int port) { m_port = port; }
    // The prefix length of the mask's dotted text; -1 for a mask that is not contiguous.
    int getMaskLength() const { return IpAddress::getMaskLength(m_location.subnetMask().textForm()); }
    bool isNull() const { return m_location.isNull(); }
    IpAddress unmaskedAddress() const { return m_location.unmaskedAddress(); }
    const IpLocation& getIpLocaltion() const { return m_location; }

private:
    IpLocation m_location;
    int m_port = 0;
};
