/*
 * Static makers, with no shared state and no call order, each turn plain arguments into one log
 * entry handed back as a unique_ptr to the base class, so callers need no concrete entry type. The
 * result fits RoutingPath::addPathNodeLogEntry, which takes it by move, drops a null and files the
 * rest under a device name. A null may therefore be passed straight on, but code that dereferences
 * a result must test it first.
 */
#pragma once
// Makes path log entries by kind, filled from the arguments. The caller owns what it gets; kinds
// without an entry class (519 among them) give null, and so do an empty loop and a duplicate-address
// request, which records nothing.

#include "networkmodel/path/path_node_log_entry.h"

#include <memory>
#include <string>
#include <vector>

// Both types appear below only inside vectors taken by const reference, so declaring them is
// enough here; code that builds such a vector must include their full headers.
class PathNodeLog;
class RoutingTableEntry;

class PathNodeLogEntryFactory {
public:
    // An entry of the kind's class with empty fields.
    static std::unique_ptr<PathNodeLogEntry> CreateEntryByType(int logType);

    // Each route as its command-output line, with the chosen hop's next device and feature bits.
    static std::unique_ptr<PathNodeLogEntry> CreateRouteEntryLog(const std::vector<RoutingTableEntry>& routes,
                                                                 const std::string& nextDevice,
                                                                 int hopFeatures);
    // Three strings in a row: swapping the two interfaces, or an interface and the device, still
    // compiles, so keep the order in, out, next device.
    static std::unique_ptr<PathNodeLogEntry>
    CreateRouteHopLog(const std::string& inIntf, const std::string& outIntf, const std::string& nextDevice);
    static std::unique_ptr<PathNodeLogEntry> CreateMenualLog(const std::string& title,
                                                             const std::string& content);
    static std::unique_ptr<PathNodeLogEntry> CreateACLLog(const std::string& intf, const std::string& acl,
                                                          bool inbound);
    static std::unique_ptr<PathNodeLogEntry> CreateVRFLog(const std::string& intf, const std::string& vrf);
    static std::unique_ptr<PathNodeLogEntry> CreatePBRLog(const std::string& intf, const std::string& pbr);
    // Interfaces come first, in then out, and the from and to texts after them; all four are plain
    // strings, so the compiler can't catch a mix-up.
    static std::unique_ptr<PathNodeLogEntry> CreateNATLog(const std::string& inIntf,
                                                          const std::string& outIntf, const std::string& from,
                                                          const std::string& to, bool source);
    // Takes whole node logs rather than names, by const reference, so the caller's logs are left
    // as they are.
    static std::unique_ptr<PathNodeLogEntry> CreateLoopPathLog(const std::vector<PathNodeLog>& loopLogs,
                                                               const std::string& current);
    static std::unique_ptr<PathNodeLogEntry> CreateNoRouteTableLog(const std::string& vrf);
    static std::unique_ptr<PathNodeLogEntry> CreateNotMatchRTEntryLog(const std::string& vrf,
                                                                      const std::string& destination);
    // Unlike CreateNotMatchRTEntryLog it takes no VRF, only the destination.
    static std::unique_ptr<PathNodeLogEntry> CreateNotMatchFixUpRTEntryLog(const std::string& destination);
    static std::unique_ptr<PathNodeLogEntry> CreateNull0Log(const std::string& vrf);
    static std::unique_ptr<PathNodeLogEntry> CreateNoDeviceLog(const std::string& address);
    static std::unique_ptr<PathNodeLogEntry> CreateDupIpLog(const std::string& address);
    static std::unique_ptr<PathNodeLogEntry> CreateNoRetrieveRTLog(const std::string& vrf,
                                                                   const std::string& log);
    static std::unique_ptr<PathNodeLogEntry> CreateNoDiscoverDeviceLog(const std::string& address,
                                                                       const std::string& log);
    static std::unique_ptr<PathNodeLogEntry> CreateUserCancelLog();
    static std::unique_ptr<PathNodeLogEntry> CreateMaxHopLog();
    static std::unique_ptr<PathNodeLogEntry> CreateMaxRTE(int count);
    static std::unique_ptr<PathNodeLogEntry> CreateNoNextHopIp(const std::string& intf);
    static std::unique_ptr<PathNodeLogEntry> CreateNoGateway();
};
