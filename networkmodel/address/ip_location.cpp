/*
 * Pairs an address with a mask, reads and writes the pair as text, and lists the wider networks
 * around it or the addresses inside it. get_ip_mask reads an address with an optional bit length,
 * has_ip_mask tries it on pieces of free text, and fromString also takes a dotted mask after the
 * slash. These parsers write their results only after the checks have passed, so a refused text
 * leaves the earlier values in place.
 */
#include "networkmodel/address/ip_location.h"

#include "core/text/stl_helper.h"
#include "networkmodel/address/leading_int.h"

#include <bit>

IpLocation::IpLocation(const std::string& text) {
    get_ip_mask(text, m_address, m_mask);
}

IpLocation::IpLocation(const std::string& address, const std::string& mask, bool inverted)
    : m_address(address), m_mask(mask) {
    if (inverted)
        m_mask.invert();
}

IpLocation::IpLocation(const IpAddress& address, int length)
    : m_address(address), m_mask(IpAddress::getBitMaskByLength(length)) {}

void IpLocation::summary() {
    m_address = m_address.network();
    m_mask = m_address.classMask();
}

bool IpLocation::zeroSubnet() const {
    return maskedBits() == m_address.networkForm() && m_mask.bitForm() > classMask().bitForm();
}

std::string IpLocation::textForm(bool withMask) const {
    return withMask ? m_address.textForm() + " " + m_mask.textForm() : m_address.textForm();
}

std::string IpLocation::textFormByMaskLen() const {
    return m_address.textForm() + "/" + std::to_string(getMaskLen());
}

std::string IpLocation::textFormForUI(bool sayNone) const {
    if (isNull())
        return sayNone ? "No IP Address" : "";
    return textFormByMaskLen();
}

std::vector<IpLocation> IpLocation::getAllPossibleSupnets() const {
    std::vector<IpLocation> supernets;
    if (isNull()) {
        supernets.emplace_back();
        return supernets;
    }
    supernets.push_back(*this);
    uint32_t running = m_address.bitForm();
    for (int k = std::countr_zero(m_mask.bitForm()) + 1; k <= 31; ++k) {
        const uint32_t shortened = m_mask.bitForm() & ~((1u << k) - 1);
        running &= shortened;
        if (running == 0)
            break;
        supernets.emplace_back(running, shortened);
    }
    supernets.emplace_back();
    return supernets;
}

std::vector<IpAddress> IpLocation::getAllSubnetsInSameNetwork() const {
    std::vector<IpAddress> addresses;
    const uint32_t first = maskedBits();
    const uint32_t broadcast = m_address.bitForm() | ~m_mask.bitForm();
    for (uint32_t a = first; a < broadcast; ++a)
        addresses.emplace_back(a);
    return addresses;
}

bool IpLocation::fromString(const std::string& text) {
    const std::string trimmed = StlHelper::trump(text);
    const std::string left = StlHelper::GetLSubString(trimmed, "/");
    const std::string right = StlHelper::GetRSubString(trimmed, "/");
    if (!IpAddress::isValidIpAddress(left))
        return false;
    if (IpAddress::isValidIpAddress(right)) {
        *this = IpLocation(left, right, false);
        return true;
    }
    const int length = vexa::net::LeadingInt(right);
    // A zero length passes only when written exactly "0".
    if (right != "0" && (length < 1 || length > 32))
        return false;
    *this = IpLocation(IpAddress(left), length);
    return true;
}

bool IpLocation::get_ip_mask(const std::string& text, IpAddress& address, IpAddress& mask) {
    const std::string compact = StlHelper::EraseChars(text, " ");
    if (compact.empty())
        return false;
    const std::string::size_type slash = compact.find('/');
    if (slash == std::string::npos) {
        if (!IpAddress::isValidIpAddress(compact))
            return false;
        address = IpAddress(compact);
        mask = IpAddress(0xFFFFFFFFu);
        return true;
    }
    const std::string head = compact.substr(0, slash);
    if (!IpAddress::isValidIpAddress(head))
        return false;
    int length = 0;
    for (std::string::size_type i = slash + 1; i < compact.size(); ++i) {
        const char c = compact[i];
        if (c < '0' || c > '9')
            return false;
        length = length * 10 + (c - '0');
        // Testing after each digit also keeps a long run of digits from overflowing length.
        if (length > 32)
            return false;
    }
    address = IpAddress(head);
    mask = IpAddress(IpAddress::getBitMaskByLength(length));
    return true;
}

bool IpLocation::has_ip_mask(const std::string& text, IpAddress& address, IpAddress& mask) {
    std::string run;
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '.' || c == '/') {
            run += c;
            continue;
        }
        if (!run.empty() && get_ip_mask(run, address, mask))
            return true;
        run.clear();
    }
    // The end of the text closes the last run, which the loop has not tried yet.
    return !run.empty() && get_ip_mask(run, address, mask);
}
