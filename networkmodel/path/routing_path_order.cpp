// Hop order of RoutingPath: the walk from the start device along master hops, backtracking, redundant
// paths and end hops.

#include "networkmodel/path/routing_path.h"

#include "core/catalog/device_type.h"
#include "networkmodel/path/path_log_progress_entries.h"

namespace {

// The hop of the device a path arrives at, when it arrives at another device.
void CloseWithEndHop(RoutingHopList& path) {
    // The path must hold at least one hop, since back() needs an element. A last hop that names no
    // next device, or names its own device, gets no end hop.
    const RoutingHop& last = path.back();
    if (!last.nextDevice.empty() && last.nextDevice != last.curDevice)
        path.emplace_back(last.nextDevice, last.nextHopType);
}

} // namespace

// A hop into the internet ends the walk whatever its address; for other hops the next-hop address
// must equal the real destination, compared without its mask.
bool RoutingPath::reachesDestination(const RoutingHop& hop) const {
    if (hop.nextHopType == DeviceType::internet_wan)
        return true;
    // A null next hop never matches, even when the destination address is null too.
    return !hop.nextHopIp.isNull() && hop.nextHopIp == getRealDestination().unmaskedAddress();
}

// Takes the device's first unused master hop, or its first unused hop when no master is left, and
// appends the other unused hops to alternatives. With X (not master), M (master) and Y, M is
// chosen and X and Y are appended. On false, hop and alternatives are unchanged.
bool RoutingPath::findMasterHop(const std::string& device, RoutingHop& hop, RoutingHopList& alternatives,
                                const RoutingHopSet& used) const {
    const auto range = hops.equal_range(device);
    if (range.first == range.second)
        return false;
    const RoutingHop* chosen = nullptr;
    for (auto it = range.first; it != range.second && !chosen; ++it)
        if (it->second.isMaster() && !used.count(it->second))
            chosen = &it->second;
    for (auto it = range.first; it != range.second; ++it) {
        if (used.count(it->second))
            continue;
        if (!chosen)
            chosen = &it->second;
        else if (chosen != &it->second)
            alternatives.push_back(it->second);
    }
    if (!chosen)
        return false;
    hop = *chosen;
    return true;
}

// Walks on from the next device of the last hop in path. False means a device without an unused
// hop was met; the hops walked until then stay in path, which findRedundantPath relies on to keep
// branches that end early.
bool RoutingPath::findCompletePath(RoutingHopList& path, RoutingHopList& alternatives,
                                   RoutingHopSet& used) const {
    if (path.empty())
        return false;
    std::string device = path.back().nextDevice;
    // Every step uses up a hop and a used hop is never chosen again, so the walk ends.
    while (true) {
        RoutingHop hop;
        if (!findMasterHop(device, hop, alternatives, used))
            return false;
        path.push_back(hop);
        used.insert(hop);
        device = hop.nextDevice;
        if (reachesDestination(hop))
            return true;
    }
}

RoutingHopList RoutingPath::findMainPath(RoutingHopList& alternatives, RoutingHopList& replaced) const {
    RoutingHopSet used;
    RoutingHop first;
    if (!findMasterHop(startDevice, first, alternatives, used))
        return {};
    RoutingHopList path{first};
    // Marked as used so that a loop back to the start device cannot take the same hop again.
    used.insert(first);
    bool arrived = findCompletePath(path, alternatives, used);
    // Backtracking is tried only for a path flagged complete; otherwise the first walk is the
    // answer, however far it got.
    if (arrived || !isPathComplete)
        return path;

    // The search reached the destination but the walk did not: try the alternatives, latest first.
    const RoutingHopList firstWalk = path;
    const RoutingHopList firstAlternatives = alternatives;
    while (!arrived && !alternatives.empty()) {
        const RoutingHop alternative = alternatives.back();
        // Unwinds to the hop that leaves the alternative's device. With A-B, B-C, C-D walked and
        // the alternative B-E, C-D is dropped, B-C goes to replaced, and the walk resumes from E
        // behind A-B, B-E.
        while (!path.empty() && path.back().curDevice != alternative.curDevice)
            path.pop_back();
        if (path.empty())
            break;
        // Only the hop swapped out is kept, the latest in front, so that traverse can start a
        // redundant path from it.
        replaced.push_front(path.back());
        path.pop_back();
        path.push_back(alternative);
        alternatives.pop_back();
        arrived = findCompletePath(path, alternatives, used);
    }
    if (arrived)
        return path;
    // No alternative arrived, so both lists go back to their state after the first walk and match
    // the path returned.
    alternatives = firstAlternatives;
    replaced.clear();
    return firstWalk;
}

// Works candidates off as a queue: the walk from one start hop may append further alternatives,
// which get their turn later. A hop enters used when it is walked, so the branches share no hop
// with each other or with the main path the caller put in used.
void RoutingPath::findRedundantPath(RoutingHopList& candidates, std::vector<RoutingHopList>& paths,
                                    RoutingHopSet& used) const {
    while (!candidates.empty()) {
        const RoutingHop start = candidates.front();
        candidates.pop_front();
        if (used.count(start))
            continue;
        RoutingHopList path{start};
        used.insert(start);
        findCompletePath(path, candidates, used);
        paths.push_back(std::move(path));
    }
}

// Prefers a hop whose next device appears in the previous device's route log entries. Failing
// that, it takes the first hop that is not excluded and does not lead back to the previous device;
// hop is unchanged on false.
bool RoutingPath::GetLanHopByPreDevice(const std::string& previous, const std::string& lan,
                                       const std::set<std::string>& excluded, RoutingHop& hop) const {
    const auto range = hops.equal_range(lan);
    if (range.first == range.second)
        return false;
    std::vector<const PathNodeLogEntry*> routes;
    if (const auto log = logInfo.find(previous); log != logInfo.end())
        routes = log->second.getLogEntriesByLogType(PATH_LOG_ROUTE_ENTRY);
    // Where the previous device's routes said the traffic goes, first.
    for (auto it = range.first; it != range.second; ++it) {
        const std::string& next = it->second.nextDevice;
        if (excluded.count(next))
            continue;
        for (const PathNodeLogEntry* entry : routes) {
            const auto* route = dynamic_cast<const PathNodeLogEntryRTE*>(entry);
            if (route && route->getNextDevice() == next) {
                hop = it->second;
                return true;
            }
        }
    }
    for (auto it = range.first; it != range.second; ++it) {
        if (!excluded.count(it->second.nextDevice) && it->second.nextDevice != previous) {
            hop = it->second;
            return true;
        }
    }
    return false;
}

RoutingHopList RoutingPath::traverse(RoutingHopSet& unreached) const {
    RoutingHopList alternatives;
    RoutingHopList replaced;
    RoutingHopList path = findMainPath(alternatives, replaced);
    // Collected before the end hop is added, because the end hop is built here and is not an entry
    // of the hop table.
    const RoutingHopSet onPath(path.begin(), path.end());
    for (const auto& entry : hops)
        if (!onPath.count(entry.second))
            unreached.insert(entry.second);
    if (!path.empty())
        CloseWithEndHop(path);
    return path;
}

RoutingHopList RoutingPath::traverse(std::vector<RoutingHopList>& redundant, bool extendEnds) const {
    RoutingHopList alternatives;
    RoutingHopList replaced;
    RoutingHopList path = findMainPath(alternatives, replaced);
    RoutingHopSet used(path.begin(), path.end());
    // The caller's list may already hold paths; only those added from here on get their ends
    // extended.
    const std::size_t firstNew = redundant.size();
    // Replaced hops go first and so claim shared hops before the remaining alternatives do.
    findRedundantPath(replaced, redundant, used);
    findRedundantPath(alternatives, redundant, used);
    if (path.empty() || !extendEnds)
        return path;

    CloseWithEndHop(path);
    for (std::size_t i = firstNew; i < redundant.size(); ++i) {
        RoutingHopList& branch = redundant[i];
        const RoutingHop last = branch.back();
        if (last.nextDevice.empty() || last.nextDevice == last.curDevice)
            continue;
        RoutingHop beyond;
        // Through a LAN or WAN, on to the device the traffic leaves it for.
        if (DeviceType::IsWanOrLan(last.nextHopType) &&
            GetLanHopByPreDevice(last.curDevice, last.nextDevice, {}, beyond))
            branch.push_back(beyond);
        CloseWithEndHop(branch);
    }
    return path;
}

// Without routed hops the answer is l2Hops. Otherwise the walked path comes first, with its end
// hop, followed by the table's hops that are not on it, in set order.
RoutingHopList RoutingPath::getHopList() const {
    if (hops.empty())
        return l2Hops;
    RoutingHopSet unreached;
    RoutingHopList list = traverse(unreached);
    list.insert(list.end(), unreached.begin(), unreached.end());
    return list;
}
