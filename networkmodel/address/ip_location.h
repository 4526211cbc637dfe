#pragma once
// An IPv4 address with its subnet mask: subnets, interface addresses and route destinations. The address
// is kept as given, not masked. Masks are expected to be ones from the top but this is not enforced;
// each operation says what it does with other masks. A location is null when its address is null.

#include "networkmodel/address/ip_address.h"

#include <cstdint>
#include <string>
#include <vector>

class IpLocation {
public:
    IpLocation() = default;
    // An address with an optional "/length" (get_ip_mask); 0/0 when the text does not parse.
    explicit IpLocation(const std::string& text);
    // Both texts read as dotted addresses (null when not); with inverted the mask text is a wildcard.
    IpLocation(const std::string& address, const std::string& mask, bool inverted);
    IpLocation(uint32_t address, uint32_t mask) : m_address(address), m_mask(mask) {}
    IpLocation(const IpAddress& address, const IpAddress& mask) : m_address(address), m_mask(mask) {}
    // The mask of the top length bits (0 gives the null mask).
    IpLocation(const IpAddress& address, int length);
    // An unsigned second argument would silently read as a length: say IpAddress(mask) instead.
    IpLocation(const IpAddress& address, uint32_t mask) = delete;

    bool operator==(const IpLocation& other) const {
        return m_address == other.m_address && m_mask == other.m_mask;
    }
    bool operator!=(const IpLocation& other) const { return !(*this == other); }
    // By address, then by mask, both unsigned.
    bool operator<(const IpLocation& other) const {
        return m_address != other.m_address ? m_address < other.m_address : m_mask < other.m_mask;
    }

    bool isNull() const { return m_address.isNull(); }
    const IpAddress& unmaskedAddress() const { return m_address; }
    const IpAddress& subnetMask() const { return m_mask; }
    void setIpAddress(const IpAddress& address) { m_address = address; }
    void setSubnetMask(const IpAddress& mask) { m_mask = mask; }
    bool isFullMask() const { return m_mask.bitForm() == 0xFFFFFFFFu; }
    void setFullMask() { m_mask = IpAddress(0xFFFFFFFFu); }
    uint32_t maskedBits() const { return m_address.bitForm() & m_mask.bitForm(); }
    IpAddress maskedAddress() const { return IpAddress(maskedBits()); }

    // ---- classful views of the address ----
    IpAddress classMask() const { return m_address.classMask(); }
    IpAddress networkAddress() const { return m_address.network(); }
    bool netMatch(const IpAddress& other) const { return m_address.netMatch(other); }
    // No host bits set.
    bool isSubnetAddress() const { return maskedBits() == m_address.bitForm(); }
    bool isHostAddress() const { return !isSubnetAddress(); }
    // Mask shorter than the class mask (unsigned comparison).
    bool isSupernet() const { return m_mask.bitForm() < classMask().bitForm(); }
    // Mask longer than the class mask.
    bool isSubnet() const { return classMask().bitForm() < m_mask.bitForm(); }
    bool summarized() const { return classMask().bitForm() >= m_mask.bitForm(); }
    // Becomes the classful network of the address with its class mask.
    void summary();
    // The all-zero subnet of a subnetted classful network.
    bool zeroSubnet() const;
    bool validMask() const { return m_mask.isValidNetMask(); }

    // ---- containment ----
    bool inSameNet(uint32_t address) const { return (address & m_mask.bitForm()) == maskedBits(); }
    bool inSameNet(const IpAddress& address) const { return inSameNet(address.bitForm()); }
    // The other mask is ignored.
    bool inSameNet(const IpLocation& other) const { return inSameNet(other.m_address); }
    // This subnet covers the other: a mask no longer than the other's, and the other's address inside.
    bool isSupernet(const IpLocation& other) const {
        return m_mask <= other.m_mask && inSameNet(other.m_address);
    }
    bool isSummarynet(const IpLocation& other) const { return other.isSupernet(*this); }

    // ---- text ----
    // 32 minus the trailing zero bits of the mask; 0 for the null mask.
    int getMaskLen() const { return IpAddress::getMaskLength(m_mask.bitForm()); }
    std::string maskTextFrom() const { return m_mask.textForm(); }
    // The address; with the mask, address, one blank and mask.
    std::string textForm(bool withMask = false) const;
    // "10.1.2.0/24".
    std::string textFormByMaskLen() const;
    // A null location gives "No IP Address" (sayNone) or ""; any other textFormByMaskLen.
    std::string textFormForUI(bool sayNone) const;

    // ---- lists ----
    // This location, then each shorter mask with the address masked by it, ending with one 0.0.0.0/0.
    std::vector<IpLocation> getAllPossibleSupnets() const;
    // Every address from the network address up to, not including, the broadcast address. The list has
    // 2^(32 - length) - 1 entries: small subnets only.
    std::vector<IpAddress> getAllSubnetsInSameNetwork() const;

    // ---- parsing ----
    // "address/length" or "address/mask" (blanks around trimmed); unchanged on false.
    bool fromString(const std::string& text);
    // Blanks removed anywhere; an address alone (mask all ones) or "address/length" with a length of
    // digits only, 0..32 (an empty length is 0). Outputs untouched on false.
    static bool get_ip_mask(const std::string& text, IpAddress& address, IpAddress& mask);
    // The first run of digits, "." and "/" in free text that get_ip_mask accepts.
    static bool has_ip_mask(const std::string& text, IpAddress& address, IpAddress& mask);

private:
    IpAddress m_address;
    IpAddress m_mask;
};
