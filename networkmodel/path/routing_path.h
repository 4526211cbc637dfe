#pragma once
// A stored traffic path: the end points and gateways of a path search, the hops it found (kept by the
// device each leaves, in the order they were added), an optional layer-2 hop list, and one log per
// device. A path stores no hop order: getHopList and traverse recompute it on every call by walking
// from startDevice along master hops to the destination, backtracking over alternatives only when the
// path says the search was complete, and gathering the hops the walk left as redundant paths.
//
// The viewer reads the hop map and the addresses directly, so the fields are public.

#include "core/base/ov_guid2.h"
#include "networkmodel/address/net_address.h"
#include "networkmodel/path/device_entry.h"
#include "networkmodel/path/path_node_log.h"
#include "networkmodel/path/routing_hop.h"

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

enum PathType : int32_t {
    PATH_TYPE_CACHED_RT = 1,
    PATH_TYPE_SHORTEST = 2,
    PATH_TYPE_SIMULATION = 3,
    PATH_TYPE_LIVE = 4,
    PATH_TYPE_TRACEROUTE = 5,
    PATH_TYPE_MANUAL = 6,
    PATH_TYPE_L2 = 7,
};
// "Cached Route Table Path" ... "L2 Path"; "Unknown Path" for any other value.
std::string GetPathType(int pathType);

using RoutingHopList = std::list<RoutingHop>;
// Hops counted the same when their device, out interface and next device are.
using RoutingHopSet = std::set<RoutingHop>;

class RoutingPath {
public:
    // Identifier 0 draws a new one. createTime is now.
    explicit RoutingPath(OVGuid2 pathId);
    // Keeps the other's identifier unless newId.
    RoutingPath(const RoutingPath& other, bool newId = false);
    // Everything but natDestination, the identifier included; logs are copied deeply.
    RoutingPath& operator=(const RoutingPath& other);
    ~RoutingPath();

    // The stored fields; id, natDestination, createTime, l2Hops, log and the logs take no part.
    bool operator==(const RoutingPath& other) const;
    bool operator!=(const RoutingPath& other) const { return !(*this == other); }

    // ---- addresses and texts
    const NetAddress& getSource() const { return source; }
    const NetAddress& getDestination() const { return destination; }
    // The real (translated) address when set, else the requested one.
    const NetAddress& getRealSource() const { return realSource.isNull() ? source : realSource; }
    const NetAddress& getRealDestination() const {
        return realDestination.isNull() ? destination : realDestination;
    }
    const NetAddress& getNATDestinaton() const {
        return natDestination.isNull() ? destination : natDestination;
    }
    void setSource(const NetAddress& address) { source = address; }
    void setRealSource(const NetAddress& address) { realSource = address; }
    void setDestination(const NetAddress& address) { destination = address; }
    void setRealDestination(const NetAddress& address) { realDestination = address; }
    void setNATDestination(const NetAddress& address) { natDestination = address; }
    std::string getSrcIp() const { return source.textFormByMaskLen(); }
    std::string getDestIp() const { return destination.textFormByMaskLen(); }
    void setSrcIp(const std::string& text) { source = NetAddress(text); }
    void setDestIp(const std::string& text) { destination = NetAddress(text); }
    const std::string& getDataFolderPath() const { return dataFolder; }
    void setDataFolderPath(const std::string& path) { dataFolder = path; }
    const std::string& getApplication() const { return application; }
    void setApplication(const std::string& app) { application = app; }

    bool isForward() const { return orientation == 0 || orientation == 2; }
    bool isBidirectional() const { return orientation == 2 || orientation == 3; }
    bool isL2Path() const { return type == PATH_TYPE_L2; }

    // ---- hops
    // Ignored when it leads back to its own device other than at the real destination's address, or
    // when an equal hop is stored under its device; else stored after that device's hops.
    void addHop(const RoutingHop& hop);
    // A chain: each hop but the last stored with the next device set to the following hop's device.
    // No tests, so adding a chain twice stores it twice.
    void addHops(const RoutingHopList& chain);
    void mergePath(const RoutingPath& other);
    // Erases the first stored hop equal to the argument.
    void removeHop(const RoutingHop& hop);
    // Appends, or fills the missing interfaces of the last layer-2 hop when it is the same device
    // entered or left by the same interface.
    void AddL2Hop(const RoutingHop& hop);
    bool isEmpty() const { return hops.empty(); }
    bool inPath(const std::string& device) const { return hops.count(device) != 0; }
    // The first hop stored under the device; null when none.
    const RoutingHop* getRoutingHop(const std::string& device) const;
    RoutingHopSet getRoutingHops() const;

    // ---- hop order
    // The main path with its end hop, then the stored hops it did not reach, in set order. A path
    // without hops gives l2Hops.
    RoutingHopList getHopList() const;
    // The main path, closed with its end hop; unreached receives the stored hops not on it.
    RoutingHopList traverse(RoutingHopSet& unreached) const;
    // The main path; redundant receives the paths that start at the alternatives the walk passed by.
    // extendEnds closes the main path and each redundant one with the hop of the device it reaches
    // (through a LAN or WAN to the device beyond it when the logs say where the traffic went).
    RoutingHopList traverse(std::vector<RoutingHopList>& redundant, bool extendEnds) const;

    // ---- devices
    // Names of the real devices of the path (valid device types, LAN and WAN left out); over l2Hops for
    // a layer-2 path.
    std::set<std::string> getRelatedDevices() const;
    // Every hop's device with its type, over the hop map and then l2Hops.
    std::set<DeviceEntry> getPathDevices() const;

    // ---- logs
    const std::map<std::string, PathNodeLog>& getLogInfo() const { return logInfo; }
    // A copy of the device's log into out; false, out untouched, when it has none.
    bool getPathNodeLog(const std::string& device, PathNodeLog& out) const;
    // The tip entries of the device's log; they stay valid until the logs change.
    std::vector<const PathNodeLogEntry*> getTipPathNodeLogEntry(const std::string& device) const;
    // Stores a copy under its node name, replacing that device's log.
    void addPathNodeLog(const PathNodeLog& nodeLog);
    // Adds to the device's log (made when missing) without forcing; null is ignored.
    void addPathNodeLogEntry(std::unique_ptr<PathNodeLogEntry> entry, const std::string& device);

    OVGuid2 id;
    OVGuid2 parentId{0};
    int type = PATH_TYPE_CACHED_RT;
    // 0 forward, 1 reverse, 2 and 3 both ways.
    int orientation = 0;
    std::string name;
    std::string description;
    std::string startDevice;
    bool isPathComplete = false;
    std::string failureExpl;
    OVGuid2 mapId{0};
    std::multimap<std::string, RoutingHop> hops;
    // Local time as an OLE automation date.
    double createTime = 0.0;
    NetAddress destination;
    NetAddress realDestination;
    NetAddress natDestination;
    NetAddress source;
    NetAddress realSource;
    std::map<std::string, PathNodeLog> logInfo;
    std::string dataFolder;
    std::string application;
    NetAddress sourceGw;
    NetAddress destGw;
    std::list<RoutingHop> l2Hops;
    std::string log;

private:
    bool findMasterHop(const std::string& device, RoutingHop& hop, RoutingHopList& alternatives,
                       const RoutingHopSet& used) const;
    bool findCompletePath(RoutingHopList& path, RoutingHopList& alternatives, RoutingHopSet& used) const;
    RoutingHopList findMainPath(RoutingHopList& alternatives, RoutingHopList& replaced) const;
    void findRedundantPath(RoutingHopList& candidates, std::vector<RoutingHopList>& paths,
                           RoutingHopSet& used) const;
    bool GetLanHopByPreDevice(const std::string& previous, const std::string& lan,
                              const std::set<std::string>& excluded, RoutingHop& hop) const;
    // Whether the walk has arrived with this hop.
    bool reachesDestination(const RoutingHop& hop) const;
};
