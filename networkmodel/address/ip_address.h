#pragma once
// One IPv4 value in host order: an address, a mask or a wildcard, as its holder uses it. A plain value
// with no heap state; 0 is the null address 0.0.0.0.
//
// Text is read with the strict dotted form (dotted_text.h); validators, mask-length rules and the
// ranges a partly typed address can denote are static helpers here. Nothing throws: failure is false,
// -1 or the null address.

#include "networkmodel/address/dotted_text.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class IpAddress {
public:
    IpAddress() = default;
    explicit IpAddress(uint32_t value) : m_value(value) {}
    // Null when the text is not exactly a dotted address.
    explicit IpAddress(const std::string& text);

    bool operator==(const IpAddress& other) const { return m_value == other.m_value; }
    bool operator!=(const IpAddress& other) const { return m_value != other.m_value; }
    bool operator<(const IpAddress& other) const { return m_value < other.m_value; }
    bool operator>(const IpAddress& other) const { return m_value > other.m_value; }
    bool operator<=(const IpAddress& other) const { return m_value <= other.m_value; }
    bool operator>=(const IpAddress& other) const { return m_value >= other.m_value; }

    uint32_t bitForm() const { return m_value; }
    bool isNull() const { return m_value == 0; }
    void invert() { m_value = ~m_value; }
    IpAddress getRevertedAddress() const { return IpAddress(~m_value); }
    std::string textForm() const;

    // Classful rules on the top bits: 0 -> /8, 10 -> /16, 110 -> /24, 111 -> 240.0.0.0.
    uint32_t classMaskBits() const;
    // As classMaskBits, but null for the null address.
    IpAddress classMask() const;
    uint32_t networkForm() const { return m_value & classMaskBits(); }
    IpAddress network() const { return IpAddress(networkForm()); }
    bool netMatch(const IpAddress& other) const { return networkForm() == other.networkForm(); }

    // Ones from the top followed only by zeros (0 and all ones included).
    bool isValidNetMask() const;
    // 32 minus the trailing zero bits; 0 for null.
    int getLeftNonZeroLen() const;
    // The trailing zero bits; 32 for null.
    int getRightZeroLen() const;
    // Whether other lies in the subnet of this address with a mask of getLeftNonZeroLen bits.
    bool doesInclude(const IpAddress& other) const;
    // This address, then each value met while clearing its low bits one at a time, ending with 0.
    std::vector<IpAddress> getAllPossibleSubnets() const;

    // ---- validators ----
    // Blanks around are fine; otherwise only digits and exactly three dots, each run at most 3 digits.
    static bool isValidIpAddress(const std::string& text);
    // Cuts text at its first "/" (in place, untrimmed) and validates what is left.
    static bool isValidIpAddress2(std::string& text);
    // isValidIpAddress2, and the cut text is neither "255.255.255.255" nor "0.0.0.0" as written.
    static bool isValidIpAddressForHost(std::string text);
    // Address, "/", and a length judged as text only: at most 2 characters, not above "32".
    static bool isValidIpAddressAndMaskLen(const std::string& text);
    // Rewrites a valid address/length to network/length, keeping the length as written.
    static bool formateIpAddressAndMaskLen(std::string& text);
    static bool isValidNetmask(const std::string& text) { return getMaskLength(text) >= 0; }

    // ---- mask lengths ----
    // Prefix length of a dotted mask of contiguous ones; -1 when the text is no mask.
    static int getMaskLength(const std::string& text);
    // 32 minus the trailing zero bits; 0 for 0. Only the lowest set bit counts.
    static int getMaskLength(uint32_t mask);
    // The top n bits set; 0 for n of 0 or less.
    static uint32_t getBitMaskByLength(int n);
    static std::string getMask(int n) { return IpAddress(getBitMaskByLength(n)).textForm(); }

    // ---- host lookups (the IPv4 addresses of interfaces that are up, loopback left out) ----
    static bool GetLocalIp(IpAddress& address);
    // Appends at most 10 addresses; true also when none is found.
    static bool GetLocalIps(std::vector<IpAddress>& addresses);
    // The host's name, "" on any failure.
    static std::string GetHostNamebyIP(const IpAddress& address);
    // A dotted address as it stands; else the first resolved address other than 127.0.0.1, or null.
    static IpAddress GetIpByHostName(const std::string& name);

    // ---- ranges ----
    // Adds, keyed by their first address, the ranges a partly typed dotted address can still denote.
    // Existing keys keep their ranges; the map is not cleared.
    static bool GetIpRangByIpPrefixStr(const std::string& text, std::map<IpAddress, IpAddress>& ranges);
    // "first<sep>last" into range, ascending. The first member is assigned before the second is read.
    static bool GetIpRangByStr(const std::string& text, std::pair<IpAddress, IpAddress>& range,
                               const std::string& separators);

private:
    // Length of one mask octet (128, 192, ... 255 and 0); -1 for any other value.
    static int getMaskLength(int octet);

    uint32_t m_value = 0;
};
