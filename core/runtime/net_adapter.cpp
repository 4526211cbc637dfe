/*
 * Lists network adapters from a sysfs-style directory tree and asks the drivers for permanent
 * hardware addresses. The tree supplies names, types and the physical check, while the address
 * comes from an ioctl on a socket, so replacing the root changes the former but not the latter.
 * DriverGetMACadresses joins the two: it lists by type, filters by backing device, then queries
 * each name that remains. The root path is the only shared state and is guarded by a mutex.
 */
#include "core/runtime/net_adapter.h"

#include <linux/ethtool.h>
#include <linux/sockios.h>
#include <net/if.h>
#include <net/if_arp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Room for the longest hardware address a driver reports.
constexpr uint32_t kMaxAddrLen = 32;

std::mutex g_rootLock;
std::string g_root = "/sys/class/net";

// Returns a copy made under the lock, so a caller's path stays valid when the root is replaced
// meanwhile.
std::string Root() {
    std::lock_guard lock(g_rootLock);
    return g_root;
}

int ReadInt(const fs::path& file, int fallback) {
    std::ifstream in(file);
    int value = fallback;
    // A failed number extraction may overwrite value with 0, so the fallback is chosen explicitly
    // instead of returning value.
    return in >> value ? value : fallback;
}

// The adapter's type from its hardware type, wireless adapters told apart from wired Ethernet.
int AdapterType(const fs::path& dir) {
    std::error_code ec;
    // A missing or unreadable type file gives -1, which ends in the default case as type 1.
    switch (ReadInt(dir / "type", -1)) {
    case ARPHRD_ETHER:
        // Both kinds report the Ethernet hardware type, so the presence of either wireless entry
        // decides. With the error code overload a failed lookup counts as absent instead of
        // throwing.
        return fs::exists(dir / "wireless", ec) || fs::exists(dir / "phy80211", ec) ? kNetAdapterWireless
                                                                                    : kNetAdapterEthernet;
    case ARPHRD_LOOPBACK:
        return kNetAdapterLoopback;
    case ARPHRD_PPP:
        return 23;
    case ARPHRD_TUNNEL:
    case ARPHRD_TUNNEL6:
    case ARPHRD_SIT:
    case ARPHRD_IPGRE:
    case ARPHRD_NONE:
        return 131;
    default:
        return 1;
    }
}

// Adapter names are single path components of the tree; anything else is refused.
bool ValidName(const char* name) {
    // The length limit leaves room for the terminating NUL in ifr_name, so the later copy into it
    // never cuts a name short.
    return name && *name && std::strlen(name) < IFNAMSIZ && !std::strchr(name, '/') &&
           std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

} // namespace

void SetNetAdapterRoot(const std::string& root) {
    std::lock_guard lock(g_rootLock);
    g_root = root.empty() ? "/sys/class/net" : root;
}

bool GetNetAdapterNames(std::list<std::string>& out, int interfaceType, int /*unused*/) {
    std::error_code ec;
    fs::directory_iterator it(Root(), ec);
    if (ec) {
        std::printf("Reading the network adapters failed: %s\n", ec.message().c_str());
        return false;
    }
    std::vector<fs::path> adapters;
    for (; it != fs::directory_iterator(); it.increment(ec))
        adapters.push_back(it->path());
    // Directory iteration has no defined order; sorting here is what makes the output order
    // stable.
    std::sort(adapters.begin(), adapters.end());
    for (const fs::path& dir : adapters) {
        const int type = AdapterType(dir);
        const std::string name = dir.filename().string();
        std::printf("Adapter %s: type %d\n", name.c_str(), type);
        // Names are appended, so whatever the caller's list already held stays in front.
        if (interfaceType == -1 || type == interfaceType)
            out.push_back(name);
    }
    return true;
}

bool IsPhysicalNetAdapter(const char* adapterName) {
    std::error_code ec;
    return ValidName(adapterName) && fs::exists(fs::path(Root()) / adapterName / "device", ec);
}

std::string DriverGetMACadress(const char* adapterName) {
    if (!ValidName(adapterName))
        return "";
    // The socket only serves as a handle for the ioctl; nothing is sent through it.
    const int sock = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (sock < 0)
        return "";
    // The permanent address comes with a header telling its length.
    alignas(ethtool_perm_addr) unsigned char buf[sizeof(ethtool_perm_addr) + kMaxAddrLen] = {};
    auto* request = reinterpret_cast<ethtool_perm_addr*>(buf);
    request->cmd = ETHTOOL_GPERMADDR;
    // On the way in, size tells the driver how much room follows the header; on the way out it
    // holds the address length. That is why it is checked again below before it bounds the loop.
    request->size = kMaxAddrLen;
    ifreq ifr{};
    std::strncpy(ifr.ifr_name, adapterName, IFNAMSIZ - 1);
    ifr.ifr_data = reinterpret_cast<char*>(request);
    const bool ok =
        ::ioctl(sock, SIOCETHTOOL, &ifr) == 0 && request->size > 0 && request->size <= kMaxAddrLen;
    ::close(sock);
    if (!ok)
        return "";
    std::string text;
    for (uint32_t i = 0; i < request->size; ++i) {
        char byte[4];
        // Only the first byte goes without a dash: 00, 1A, 2B become "00-1A-2B". The longest
        // piece, a dash and two digits, fills the four chars with its NUL.
        std::snprintf(byte, sizeof byte, i ? "-%02X" : "%02X", request->data[i]);
        text += byte;
    }
    std::printf("%s\n", text.c_str());
    return text;
}

std::set<std::string> DriverGetMACadresses() {
    std::set<std::string> addresses;
    std::list<std::string> names;
    // The answer is not needed: when listing fails, names stays empty and so does the returned
    // set.
    GetNetAdapterNames(names, kNetAdapterEthernet, 0);
    for (const std::string& name : names) {
        if (IsPhysicalNetAdapter(name.c_str()))
            addresses.insert(DriverGetMACadress(name.c_str()));
    }
    return addresses;
}
