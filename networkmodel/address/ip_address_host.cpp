// Host lookups of IpAddress, through the resolver and the interface list of the C library.
#include "networkmodel/address/ip_address.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace {

// Bounds both the interface scan of GetLocalIps and the resolver results that GetIpByHostName
// looks at.
constexpr std::size_t kMaxHostAddresses = 10;

// The cast holds only for AF_INET entries; one caller checks the family first and the other asks
// the resolver for that family alone.
uint32_t HostOrder(const sockaddr* address) {
    return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

// The IPv4 addresses of the interfaces that are up, loopback left out, in the order the system lists
// them; at most max.
std::vector<IpAddress> InterfaceAddresses(std::size_t max) {
    std::vector<IpAddress> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* entry = list; entry && found.size() < max; entry = entry->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is tested before the
        // family is read.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        if (!(entry->ifa_flags & IFF_UP) || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const IpAddress address(HostOrder(entry->ifa_addr));
        if (!address.isNull())
            found.push_back(address);
    }
    freeifaddrs(list);
    return found;
}

} // namespace

bool IpAddress::GetLocalIp(IpAddress& address) {
    // A limit of 1 stops the scan at the first usable interface. When there is none, address keeps
    // its old value.
    const std::vector<IpAddress> found = InterfaceAddresses(1);
    if (found.empty())
        return false;
    address = found.front();
    return true;
}

bool IpAddress::GetLocalIps(std::vector<IpAddress>& addresses) {
    const std::vector<IpAddress> found = InterfaceAddresses(kMaxHostAddresses);
    addresses.insert(addresses.end(), found.begin(), found.end());
    return true;
}

std::string IpAddress::GetHostNamebyIP(const IpAddress& address) {
    sockaddr_in in{};
    in.sin_family = AF_INET;
    in.sin_addr.s_addr = htonl(address.bitForm());
    char host[NI_MAXHOST];
    // NI_NAMEREQD makes a missing name an error; without it the numeric address would come back as
    // if it were the host's name.
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&in), sizeof in, host, sizeof host, nullptr, 0,
                    NI_NAMEREQD) != 0)
        return std::string();
    return host;
}

IpAddress IpAddress::GetIpByHostName(const std::string& name) {
    const IpAddress literal(name);
    if (!literal.isNull())
        return literal;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from repeating each address per type, which would
    // use up the limited number of entries inspected.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* results = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &hints, &results) != 0)
        return IpAddress();
    // Stays null when each inspected result is 127.0.0.1.
    IpAddress chosen;
    std::size_t seen = 0;
    for (addrinfo* r = results; r && seen < kMaxHostAddresses; r = r->ai_next, ++seen) {
        const IpAddress candidate(HostOrder(r->ai_addr));
        if (candidate.bitForm() != 0x7F000001u) {
            chosen = candidate;
            break;
        }
    }
    freeaddrinfo(results);
    return chosen;
}
