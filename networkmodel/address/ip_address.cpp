/*
 * Implements the arithmetic and text rules of an IPv4 value: classful masks, mask lengths, subnet
 * lists, validation and the expansion of partly typed addresses into ranges. The validators build
 * on one another, with the plain address check at the bottom; it tests the shape of the text and
 * leaves the range of each number to the dotted parser. The work is done on the one host-order
 * word or on the arguments, so the calls need no particular order.
 */
#include "networkmodel/address/ip_address.h"

#include "core/text/stl_helper.h"
#include "networkmodel/address/leading_int.h"

#include <algorithm>
#include <bit>

IpAddress::IpAddress(const std::string& text) {
    bool ok = false;
    m_value = OV_AsciiToNetAddr(text.c_str(), ok);
}

std::string IpAddress::textForm() const {
    char buffer[16];
    const int length = OV_NetAddrIntoAscii(m_value, buffer);
    return std::string(buffer, static_cast<std::size_t>(length));
}

uint32_t IpAddress::classMaskBits() const {
    if ((m_value & 0x80000000u) == 0)
        return 0xFF000000u;
    if ((m_value & 0xC0000000u) == 0x80000000u)
        return 0xFFFF0000u;
    if ((m_value & 0xE0000000u) == 0xC0000000u)
        return 0xFFFFFF00u;
    return 0xF0000000u;
}

IpAddress IpAddress::classMask() const {
    // The null address has a clear top bit and would otherwise get 255.0.0.0.
    return isNull() ? IpAddress() : IpAddress(classMaskBits());
}

bool IpAddress::isValidNetMask() const {
    // Contiguous ones from the top: the complement is a run of low ones, so adding 1 leaves no overlap.
    const uint32_t inverse = ~m_value;
    return (inverse & (inverse + 1)) == 0;
}

int IpAddress::getLeftNonZeroLen() const {
    return m_value == 0 ? 0 : 32 - std::countr_zero(m_value);
}

int IpAddress::getRightZeroLen() const {
    return std::countr_zero(m_value);
}

bool IpAddress::doesInclude(const IpAddress& other) const {
    const uint32_t mask = getBitMaskByLength(getLeftNonZeroLen());
    return (other.m_value & mask) == (m_value & mask);
}

std::vector<IpAddress> IpAddress::getAllPossibleSubnets() const {
    std::vector<IpAddress> subnets{*this};
    uint32_t running = m_value;
    if (running == 0)
        return subnets;
    for (int k = 1; k <= 31; ++k) {
        const uint32_t cleared = running & ~((1u << k) - 1);
        if (cleared == running)
            continue;
        running = cleared;
        subnets.emplace_back(running);
        if (running == 0)
            return subnets;
    }
    // Reached only when the top bit is set, since clearing 31 low bits leaves it standing; the
    // closing null address has yet to be added.
    subnets.emplace_back();
    return subnets;
}

// ---- validators ----

bool IpAddress::isValidIpAddress(const std::string& text) {
    const std::string trimmed = StlHelper::trump(text);
    int dots = 0;
    int run = 0;
    for (char c : trimmed) {
        if (c == '.') {
            ++dots;
            run = 0;
        } else if (c >= '0' && c <= '9') {
            if (++run > 3)
                return false;
        } else {
            return false;
        }
    }
    if (dots != 3)
        return false;
    bool ok = false;
    OV_AsciiToNetAddr(trimmed.c_str(), ok);
    return ok;
}

bool IpAddress::isValidIpAddress2(std::string& text) {
    const std::string::size_type slash = text.find('/');
    if (slash != std::string::npos)
        text.erase(slash);
    return isValidIpAddress(text);
}

bool IpAddress::isValidIpAddressForHost(std::string text) {
    return isValidIpAddress2(text) && text != "255.255.255.255" && text != "0.0.0.0";
}

bool IpAddress::isValidIpAddressAndMaskLen(const std::string& text) {
    const std::string trimmed = StlHelper::trump(text);
    const std::string::size_type slash = trimmed.find('/');
    if (slash == std::string::npos || !isValidIpAddress(trimmed.substr(0, slash)))
        return false;
    const std::string length = trimmed.substr(slash + 1);
    // The length is judged as text: "7" and "" pass, "33" and "4a" compare above "32".
    return length.size() < 2 || (length.size() == 2 && length.compare("32") <= 0);
}

bool IpAddress::formateIpAddressAndMaskLen(std::string& text) {
    if (!isValidIpAddressAndMaskLen(text))
        return false;
    const std::string trimmed = StlHelper::trump(text);
    const std::string::size_type slash = trimmed.find('/');
    const IpAddress address(StlHelper::trump(trimmed.substr(0, slash)));
    const std::string length = trimmed.substr(slash + 1);
    text = IpAddress(address.m_value & getBitMaskByLength(vexa::net::LeadingInt(length))).textForm() + "/" +
           length;
    return true;
}

// ---- mask lengths ----

int IpAddress::getMaskLength(const std::string& text) {
    if (!isValidIpAddress(text))
        return -1;
    const std::vector<std::string> octets = StlHelper::splitString(text, ".");
    if (octets.size() != 4)
        return -1;
    int total = 0;
    bool partial = false;
    for (const std::string& octet : octets) {
        const int value = vexa::net::LeadingInt(octet);
        if (partial && value != 0)
            return -1;
        const int length = getMaskLength(value);
        if (length < 0)
            return -1;
        partial = length < 8;
        total += length;
    }
    return total;
}

int IpAddress::getMaskLength(uint32_t mask) {
    return mask == 0 ? 0 : 32 - std::countr_zero(mask);
}

int IpAddress::getMaskLength(int octet) {
    if (octet < 0 || octet > 255)
        return -1;
    // 192 has two ones and 0xFF00 >> 2 ends in 0xC0, which matches, so the length is 2; 160 also
    // has two ones but does not match and gives -1.
    const int ones = std::popcount(static_cast<unsigned>(octet));
    // The ones must form one run that reaches the octet's top bit.
    return ((0xFF00u >> ones) & 0xFFu) == static_cast<unsigned>(octet) ? ones : -1;
}

uint32_t IpAddress::getBitMaskByLength(int n) {
    if (n <= 0)
        return 0;
    if (n >= 32)
        return 0xFFFFFFFFu;
    return ~(0xFFFFFFFFu >> n);
}

// ---- ranges ----

bool IpAddress::GetIpRangByIpPrefixStr(const std::string& text, std::map<IpAddress, IpAddress>& ranges) {
    if (text.empty())
        return false;
    std::vector<uint32_t> groups;
    // The digits typed since the last dot, while groups holds the numbers already closed by one:
    // "10.2" gives the group 10 and an open "2".
    std::string open;
    for (char c : text) {
        if (c == '.') {
            if (open.empty())
                return false;
            groups.push_back(static_cast<uint32_t>(vexa::net::LeadingInt(open)));
            open.clear();
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        // A group that begins with 0 continues only with zeros.
        if (!open.empty() && open[0] == '0' && c != '0')
            return false;
        open += c;
        if (open.size() > 3)
            return false;
    }
    const std::size_t n = groups.size();
    if (n > 4 || (n == 4 && !open.empty()))
        return false;
    uint32_t base = 0;
    for (std::size_t i = 0; i < n; ++i)
        base += groups[i] << (24 - 8 * i);
    const uint64_t value = open.empty() ? 0 : static_cast<uint64_t>(vexa::net::LeadingInt(open));
    // With four groups the shift is -8, but open is then empty, so value is 0 and the function
    // returns before using it.
    const int shift = 24 - 8 * static_cast<int>(n);
    const uint64_t block = n == 0 ? 0xFFFFFFFFull : (n == 4 ? 0 : (1ull << (32 - 8 * n)) - 1);
    if (value == 0) {
        ranges.emplace(IpAddress(base), IpAddress(static_cast<uint32_t>(base + block)));
        return true;
    }
    for (uint64_t m = 1; m <= 100 && value * m < 256; m *= 10) {
        const uint64_t low = (value * m) << shift;
        // For "10.2" and m of 100 the upper bound would be 299, which carries into the group
        // before it; block caps it at 255. The 64-bit type is needed because 300 << 24 does not
        // fit in 32 bits.
        const uint64_t high = std::min((((value + 1) * m) << shift) - 1, block);
        ranges.emplace(IpAddress(static_cast<uint32_t>(base + low)),
                       IpAddress(static_cast<uint32_t>(base + high)));
    }
    return true;
}

bool IpAddress::GetIpRangByStr(const std::string& text, std::pair<IpAddress, IpAddress>& range,
                               const std::string& separators) {
    std::vector<std::string> parts;
    StlHelper::splitString(text, separators, parts);
    if (parts.size() != 2)
        return false;
    range.first = IpAddress(parts[0]);
    if (range.first.isNull())
        return false;
    range.second = IpAddress(parts[1]);
    if (range.second.isNull())
        return false;
    if (range.first > range.second)
        std::swap(range.first, range.second);
    return true;
}
