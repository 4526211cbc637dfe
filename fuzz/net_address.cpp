// Reads addresses from text: the dotted parse in both forms (checked against the C library's formatted
// input), the validators and range readers, address/length texts and network addresses (each accepted
// text written back and read again), and every line as an interface-type table line.
#include "networkmodel/address/net_address.h"
#include "networkmodel/address/ip_address.h"
#include "networkmodel/address/ip_location.h"
#include "networkmodel/interface/interface_type_line.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>

namespace {

uint32_t FormattedInput(const char* text, const char* format, bool& ok) {
    int n[4];
    char probe[2];
    ok = std::sscanf(text, format, &n[0], &n[1], &n[2], &n[3], probe) == 4;
    uint32_t value = 0;
    for (int v : n) {
        if (!ok)
            break;
        ok = v >= 0 && v <= 255;
        value = value << 8 | static_cast<uint32_t>(v);
    }
    return ok ? value : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The C string ends at the first zero byte, so the dotted parses may see less than the readers
    // given the whole string.
    const char* c = text.c_str();

    bool expectedOk = false;
    bool ok = false;
    if (OV_AsciiToNetAddr(c) != FormattedInput(c, "%3d.%3d.%3d.%3d%1s", expectedOk))
        __builtin_trap();
    const uint32_t strict = OV_AsciiToNetAddr(c, ok);
    if (strict != FormattedInput(c, "%3d.%3d.%3d.%3d%1c", expectedOk) || ok != expectedOk)
        __builtin_trap();
    if (ok && IpAddress(IpAddress(strict).textForm()).bitForm() != strict)
        __builtin_trap();

    (void)IpAddress::isValidIpAddress(text);
    std::string cut = text;
    (void)IpAddress::isValidIpAddress2(cut);
    (void)IpAddress::isValidIpAddressForHost(text);
    (void)IpAddress::getMaskLength(text);
    std::string formatted = text;
    if (IpAddress::formateIpAddressAndMaskLen(formatted) && !IpAddress::isValidIpAddressAndMaskLen(formatted))
        __builtin_trap();
    std::map<IpAddress, IpAddress> ranges;
    // A range of one address is fine: low may equal high but not exceed it.
    if (IpAddress::GetIpRangByIpPrefixStr(text, ranges))
        for (const auto& [low, high] : ranges)
            if (high < low)
                __builtin_trap();
    std::pair<IpAddress, IpAddress> range;
    if (IpAddress::GetIpRangByStr(text, range, "-") && range.second < range.first)
        __builtin_trap();

    IpAddress address;
    IpAddress mask;
    if (IpLocation::get_ip_mask(text, address, mask)) {
        const IpLocation location(address, mask);
        IpLocation again;
        if (!again.fromString(location.textFormByMaskLen()) || !(again == location))
            __builtin_trap();
        // The supernet list must not be empty and must end with the default-constructed location.
        if (location.getAllPossibleSupnets().back() != IpLocation())
            __builtin_trap();
    }
    (void)IpLocation::has_ip_mask(text, address, mask);
    IpLocation parsed;
    (void)parsed.fromString(text);

    NetAddress net;
    if (NetAddress::fromString(text, net)) {
        NetAddress again;
        if (!NetAddress::fromString(net.textFormByMaskLen(), again) || again != net)
            __builtin_trap();
    }

    // Lines split at line feeds alone, so a CR stays in the line. Rejected lines skip the size
    // comparison.
    std::istringstream lines(text);
    std::string line;
    InterfaceTypeItem item;
    while (std::getline(lines, line))
        if (vexa::net::ReadInterfaceTypeLine(line, item) && item.key.size() != item.fullName.size())
            __builtin_trap();
    return 0;
}
