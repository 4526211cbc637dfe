/*
 * Keeps the contents of a stored path: copying and comparing it, adding and removing hops, and
 * answering questions about its devices and logs. Hops sit in a multimap under their own
 * curDevice, a key that each adding method keeps and that removeHop and getRoutingHop look up by.
 * Layer-2 hops live apart in l2Hops, and logs in logInfo under their node name. Set the
 * destination before calling addHop, which consults it.
 */
#include "networkmodel/path/routing_path.h"

#include "core/catalog/device_type.h"
#include "core/runtime/ov_time.h"

std::string GetPathType(int pathType) {
    switch (pathType) {
    case PATH_TYPE_CACHED_RT:
        return "Cached Route Table Path";
    case PATH_TYPE_SHORTEST:
        return "Shortest Path";
    case PATH_TYPE_SIMULATION:
        return "Simulation Path";
    case PATH_TYPE_LIVE:
        return "Live Network Path";
    case PATH_TYPE_TRACEROUTE:
        return "Traceroute Path";
    case PATH_TYPE_MANUAL:
        return "Manual Path";
    case PATH_TYPE_L2:
        return "L2 Path";
    default:
        return "Unknown Path";
    }
}

RoutingPath::RoutingPath(OVGuid2 pathId)
    : id(static_cast<long long>(pathId) == 0 ? OVGuid2::GenerateGuid() : pathId),
      createTime(static_cast<double>(COleDateTime::GetCurrentTime())) {}

RoutingPath::RoutingPath(const RoutingPath& other, bool newId) {
    *this = other;
    // Must follow the assignment, which copies the other path's id and would overwrite a new one.
    if (newId)
        id = OVGuid2::GenerateGuid();
}

// Members are listed by hand, and the copy constructor relies on this list too, so a field added
// to the class is not copied until it is added here.
RoutingPath& RoutingPath::operator=(const RoutingPath& other) {
    if (this == &other)
        return *this;
    id = other.id;
    parentId = other.parentId;
    description = other.description;
    source = other.source;
    realSource = other.realSource;
    destination = other.destination;
    realDestination = other.realDestination;
    failureExpl = other.failureExpl;
    orientation = other.orientation;
    hops = other.hops;
    isPathComplete = other.isPathComplete;
    mapId = other.mapId;
    name = other.name;
    startDevice = other.startDevice;
    type = other.type;
    createTime = other.createTime;
    l2Hops = other.l2Hops;
    sourceGw = other.sourceGw;
    destGw = other.destGw;
    log = other.log;
    logInfo = other.logInfo;
    dataFolder = other.dataFolder;
    application = other.application;
    return *this;
}

RoutingPath::~RoutingPath() = default;

// The hop maps are compared element by element in stored order, so the same hops added under one
// device in a different order make the paths unequal. Feature bits don't count, since
// RoutingHop::operator== ignores them.
bool RoutingPath::operator==(const RoutingPath& other) const {
    return static_cast<long long>(parentId) == static_cast<long long>(other.parentId) &&
           description == other.description && source == other.source && realSource == other.realSource &&
           destination == other.destination && realDestination == other.realDestination &&
           failureExpl == other.failureExpl && orientation == other.orientation && hops == other.hops &&
           isPathComplete == other.isPathComplete &&
           static_cast<long long>(mapId) == static_cast<long long>(other.mapId) && name == other.name &&
           startDevice == other.startDevice && type == other.type && sourceGw == other.sourceGw &&
           destGw == other.destGw && dataFolder == other.dataFolder && application == other.application;
}

// ---- hops

void RoutingPath::addHop(const RoutingHop& hop) {
    if (hop.curDevice == hop.nextDevice && hop.nextHopIp != getRealDestination().unmaskedAddress())
        return;
    // An equal hop can only lie under the same device, so this range is enough. Equality ignores
    // routeHopType, so a repeat that differs only in its flags is dropped and the stored flags
    // stay.
    const auto range = hops.equal_range(hop.curDevice);
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == hop)
            return;
    // A multimap puts a new element after those with the same key, which keeps a device's hops in
    // the order they were added.
    hops.emplace(hop.curDevice, hop);
}

void RoutingPath::addHops(const RoutingHopList& chain) {
    for (auto it = chain.begin(); it != chain.end(); ++it) {
        // Works on a copy because the chain is const. A chain A, B, C is stored as A to B and B to
        // C, while C keeps whatever next device it came with.
        RoutingHop hop = *it;
        const auto next = std::next(it);
        if (next != chain.end())
            hop.nextDevice = next->curDevice;
        hops.emplace(hop.curDevice, hop);
    }
}

// Brings over only the hop map, without a duplicate test; addresses, logs and l2Hops of this path
// stay as they were.
void RoutingPath::mergePath(const RoutingPath& other) {
    for (const auto& [device, hop] : other.hops)
        hops.emplace(device, hop);
}

void RoutingPath::removeHop(const RoutingHop& hop) {
    const auto range = hops.equal_range(hop.curDevice);
    for (auto it = range.first; it != range.second; ++it) {
        if (it->second == hop) {
            // Erasing invalidates the iterator, so the method must leave at once. A hop stored
            // twice needs two calls.
            hops.erase(it);
            return;
        }
    }
}

void RoutingPath::AddL2Hop(const RoutingHop& hop) {
    if (!l2Hops.empty()) {
        RoutingHop& last = l2Hops.back();
        // Only the last hop is looked at, so entries for one device merge only when they arrive in
        // succession. A last hop R1 with in e0 and no out, followed by R1 with in e0 and out e1,
        // becomes one hop with in e0 and out e1; names already filled are kept.
        if (last.curDevice == hop.curDevice && (last.outIntf == hop.outIntf || last.inIntf == hop.inIntf)) {
            if (last.outIntf.empty())
                last.outIntf = hop.outIntf;
            if (last.inIntf.empty())
                last.inIntf = hop.inIntf;
            return;
        }
    }
    l2Hops.push_back(hop);
}

const RoutingHop* RoutingPath::getRoutingHop(const std::string& device) const {
    const auto it = hops.find(device);
    // The pointer leads into the hop map and dangles once that hop is erased or the path is
    // assigned to.
    return it == hops.end() ? nullptr : &it->second;
}

// Can return fewer hops than are stored: those alike in device, out interface and next device
// collapse to the first one met, even if their next-hop addresses differ.
RoutingHopSet RoutingPath::getRoutingHops() const {
    RoutingHopSet all;
    for (const auto& entry : hops)
        all.insert(entry.second);
    return all;
}

// ---- devices

std::set<std::string> RoutingPath::getRelatedDevices() const {
    std::set<std::string> devices;
    auto isReal = [](int deviceType) {
        return DeviceType::isValidDevice(deviceType) && !DeviceType::IsWanOrLan(deviceType);
    };
    auto visit = [&](const RoutingHop& hop) {
        if (isReal(hop.type))
            devices.insert(hop.curDevice);
        // The next device is visited as well because the last device of a path may have no hop of
        // its own.
        if (!hop.nextDevice.empty() && isReal(hop.nextHopType))
            devices.insert(hop.nextDevice);
    };
    if (isL2Path()) {
        for (const RoutingHop& hop : l2Hops)
            visit(hop);
    } else {
        for (const auto& entry : hops)
            visit(entry.second);
    }
    return devices;
}

// Unlike getRelatedDevices it neither filters by type nor looks at next devices, and it reads both
// hop stores whatever the path type.
std::set<DeviceEntry> RoutingPath::getPathDevices() const {
    std::set<DeviceEntry> devices;
    for (const auto& entry : hops)
        devices.insert(DeviceEntry(entry.second.curDevice, entry.second.type));
    for (const RoutingHop& hop : l2Hops)
        devices.insert(DeviceEntry(hop.curDevice, hop.type));
    return devices;
}

// ---- logs

bool RoutingPath::getPathNodeLog(const std::string& device, PathNodeLog& out) const {
    const auto it = logInfo.find(device);
    if (it == logInfo.end())
        return false;
    out = it->second;
    return true;
}

std::vector<const PathNodeLogEntry*> RoutingPath::getTipPathNodeLogEntry(const std::string& device) const {
    const auto it = logInfo.find(device);
    return it == logInfo.end() ? std::vector<const PathNodeLogEntry*>() : it->second.getTipEntries();
}

void RoutingPath::addPathNodeLog(const PathNodeLog& nodeLog) {
    logInfo.insert_or_assign(nodeLog.getNodeName(), nodeLog);
}

void RoutingPath::addPathNodeLogEntry(std::unique_ptr<PathNodeLogEntry> entry, const std::string& device) {
    // Tested before the map is touched, so a null entry doesn't leave an empty log behind for the
    // device.
    if (!entry)
        return;
    // The first argument is the key and the second builds the PathNodeLog, only when the device
    // has none; an existing log is left in place and added to.
    auto it = logInfo.try_emplace(device, device).first;
    it->second.addLog(std::move(entry), false);
}
