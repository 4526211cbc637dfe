/*
 * Creates log entries in two ways. CreateEntryByType turns a kind number into an empty entry,
 * which PathNodeLog then fills from XML or compares others against. The remaining functions build
 * a filled entry for one event of the path search. Each hands ownership to the caller as a base
 * class pointer, and a null result means there is nothing to record; PathNodeLog::addLog ignores
 * null, so a result can be passed on unchecked.
 */
#include "networkmodel/path/path_node_log_entry_factory.h"

#include "networkmodel/path/path_log_failure_entries.h"
#include "networkmodel/path/path_log_note_entries.h"
#include "networkmodel/path/path_log_progress_entries.h"

using PathLogEntryPtr = std::unique_ptr<PathNodeLogEntry>;

PathLogEntryPtr PathNodeLogEntryFactory::CreateEntryByType(int logType) {
    // The enum has a fixed 32-bit underlying type, so a number read from XML that matches no
    // enumerator is still a valid value and reaches the default branch.
    const auto kind = static_cast<PathLogType>(logType);
    // A new kind needs a case here as well as its own create function; without the case, entries
    // of that kind can be saved but are left out when a log is loaded.
    switch (kind) {
    case PATH_LOG_ROUTE_ENTRY:
        // The kind is passed on in each case because some classes serve several kinds and cannot
        // tell from their type which one they are.
        return std::make_unique<PathNodeLogEntryRTE>(kind);
    case PATH_LOG_ROUTE_HOP:
        return std::make_unique<PathNodeLogEntryRH>(kind);
    case PATH_LOG_MANUAL:
        return std::make_unique<PathNodeLogEntryMenual>(kind);
    case PATH_LOG_ACL:
        return std::make_unique<PathNodeLogEntryAcl>(kind);
    case PATH_LOG_VRF:
        return std::make_unique<PathNodeLogEntryVrf>(kind);
    case PATH_LOG_PBR:
        return std::make_unique<PathNodeLogEntryPbr>(kind);
    case PATH_LOG_NAT:
        return std::make_unique<PathNodeLogEntryNat>(kind);
    case PATH_LOG_LOOP:
        return std::make_unique<PathNodeLogEntryLoop>(kind);
    case PATH_LOG_NO_RT:
        return std::make_unique<PathNodeLogEntryNoRT>(kind);
    // A missing route and a Null0 route share a class, so the stored kind is what separates them
    // after loading.
    case PATH_LOG_NO_RTE:
    case PATH_LOG_NULL0:
        return std::make_unique<PathNodeLogEntryNoRTE>(kind);
    case PATH_LOG_NO_FIXUP_RTE:
        return std::make_unique<PathNodeLogEntryNoFIX_RTE>(kind);
    case PATH_LOG_NO_DEVICE:
        return std::make_unique<PathNodeLogEntryNoDevice>(kind);
    case PATH_LOG_NO_RETRIEVE_RT:
        return std::make_unique<PathNodeLogEntryNoRetrieveRT>(kind);
    case PATH_LOG_NO_DISCOVER:
        return std::make_unique<PathNodeLogEntryNoDiscover>(kind);
    // These failures carry no data beyond their kind, so one class serves all three.
    case PATH_LOG_USER_CANCEL:
    case PATH_LOG_MAX_HOP:
    case PATH_LOG_NO_GATEWAY:
        return std::make_unique<PathNodeLogEntryNoParam>(kind);
    case PATH_LOG_MAX_RTE:
        return std::make_unique<PathNodeLogEntryMaxRTE>(kind);
    case PATH_LOG_NO_NEXT_HOP_IP:
        return std::make_unique<PathNodeLogEntryNoNextHopIP>(kind);
    default:
        // Reached for PATH_LOG_DUP_IP too, which has no entry class. Callers must check for null.
        return nullptr;
    }
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateRouteEntryLog(const std::vector<RoutingTableEntry>& routes,
                                                             const std::string& nextDevice, int hopFeatures) {
    // The default constructor argument supplies the kind, so only the fields remain to be set.
    auto entry = std::make_unique<PathNodeLogEntryRTE>();
    entry->SetRoutingTableEntries(routes, nextDevice, hopFeatures);
    // Returning the local moves it into the base class pointer; the virtual destructor lets that
    // pointer delete the derived entry.
    return entry;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateRouteHopLog(const std::string& inIntf,
                                                           const std::string& outIntf,
                                                           const std::string& nextDevice) {
    // This constructor sets the kind itself, and the argument order must match the children in,
    // out, next.
    return std::make_unique<PathNodeLogEntryRH>(inIntf, outIntf, nextDevice);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateMenualLog(const std::string& title,
                                                         const std::string& content) {
    return std::make_unique<PathNodeLogEntryMenual>(title, content);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateACLLog(const std::string& intf, const std::string& acl,
                                                      bool inbound) {
    auto entry = std::make_unique<PathNodeLogEntryAcl>();
    // The interface comes before the ACL name. Both are strings, so swapped arguments would
    // compile and give a wrong note.
    entry->SetAcl(intf, acl, inbound);
    return entry;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateVRFLog(const std::string& intf, const std::string& vrf) {
    auto entry = std::make_unique<PathNodeLogEntryVrf>();
    // Sets the interface first and the name second, the reverse of the order in which less
    // compares them.
    entry->SetVrf(intf, vrf);
    return entry;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreatePBRLog(const std::string& intf, const std::string& pbr) {
    auto entry = std::make_unique<PathNodeLogEntryPbr>();
    entry->SetPbr(intf, pbr);
    return entry;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNATLog(const std::string& inIntf, const std::string& outIntf,
                                                      const std::string& from, const std::string& to,
                                                      bool source) {
    auto entry = std::make_unique<PathNodeLogEntryNat>();
    // The interfaces come before the addresses here, although the entry stores the addresses
    // first. The flag tells a source translation from a destination one.
    entry->SetNat(inIntf, outIntf, from, to, source);
    return entry;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateLoopPathLog(const std::vector<PathNodeLog>& loopLogs,
                                                           const std::string& current) {
    // A loop entry needs at least one device log to show, so an empty list yields no entry.
    if (loopLogs.empty())
        return nullptr;
    return std::make_unique<PathNodeLogEntryLoop>(loopLogs, current);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoRouteTableLog(const std::string& vrf) {
    // The kind is given explicitly in this and the following failure functions, and it decides
    // where the entry sorts among the failures.
    return std::make_unique<PathNodeLogEntryNoRT>(PATH_LOG_NO_RT, vrf);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNotMatchRTEntryLog(const std::string& vrf,
                                                                  const std::string& destination) {
    // Takes both the VRF and the destination that found no route; CreateNull0Log uses the same
    // class with the VRF alone.
    return std::make_unique<PathNodeLogEntryNoRTE>(PATH_LOG_NO_RTE, vrf, destination);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNotMatchFixUpRTEntryLog(const std::string& destination) {
    return std::make_unique<PathNodeLogEntryNoFIX_RTE>(PATH_LOG_NO_FIXUP_RTE, destination);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNull0Log(const std::string& vrf) {
    return std::make_unique<PathNodeLogEntryNoRTE>(PATH_LOG_NULL0, vrf);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoDeviceLog(const std::string& address) {
    return std::make_unique<PathNodeLogEntryNoDevice>(PATH_LOG_NO_DEVICE, address);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateDupIpLog(const std::string&) {
    // Nothing is recorded for a duplicate address, and the argument is ignored. The function still
    // returns an entry pointer like the others, so callers need no special case.
    return nullptr;
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoRetrieveRTLog(const std::string& vrf,
                                                               const std::string& log) {
    // The VRF goes before the log text; both are strings, so the compiler would not notice a swap.
    return std::make_unique<PathNodeLogEntryNoRetrieveRT>(PATH_LOG_NO_RETRIEVE_RT, vrf, log);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoDiscoverDeviceLog(const std::string& address,
                                                                   const std::string& log) {
    return std::make_unique<PathNodeLogEntryNoDiscover>(PATH_LOG_NO_DISCOVER, address, log);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateUserCancelLog() {
    // With no fields to set, the kind alone determines the title and the place in the log.
    return std::make_unique<PathNodeLogEntryNoParam>(PATH_LOG_USER_CANCEL);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateMaxHopLog() {
    return std::make_unique<PathNodeLogEntryNoParam>(PATH_LOG_MAX_HOP);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateMaxRTE(int count) {
    // The count is handed to the entry as a number; no range is checked here.
    return std::make_unique<PathNodeLogEntryMaxRTE>(PATH_LOG_MAX_RTE, count);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoNextHopIp(const std::string& intf) {
    return std::make_unique<PathNodeLogEntryNoNextHopIP>(PATH_LOG_NO_NEXT_HOP_IP, intf);
}

PathLogEntryPtr PathNodeLogEntryFactory::CreateNoGateway() {
    // Kind 526 is the highest in use, so this entry sorts after the other failures in a log.
    return std::make_unique<PathNodeLogEntryNoParam>(PATH_LOG_NO_GATEWAY);
}
