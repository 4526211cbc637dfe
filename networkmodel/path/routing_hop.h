#pragma once
// One step of a stored traffic path: the device the traffic leaves and by which interface, the device
// and address it goes to, the route that sent it there, and feature bits saying how the hop was found.
// A plain value; its fields are read and written directly.
//
// Two orderings matter: operator< (device, out interface and next device joined into one text) decides
// when two hops are the same in a set, while operator== compares the route fields and ignores the
// feature bits and the in interface.

#include "core/catalog/device_type.h"
#include "networkmodel/address/ip_address.h"
#include "networkmodel/address/ip_location.h"
#include "networkmodel/path/ov_routing_algorithm.h"

#include <string>

class LiveRtEntry;
class RoutingTableEntry;

class RoutingHop {
public:
    // Feature bits of routeHopType.
    enum : int {
        RHT_LB = 1,      // one of several load-shared hops
        RHT_MAIN = 2,    // the hop to follow when a device has several
        RHT_STANDBY = 4, // standby member of a redundancy group
        RHT_FIXUP = 8,   // from a fix-up route table
        RHT_CLI = 16,    // from a route table read by command line
        RHT_SNMP = 32,   // from a route table read by SNMP
        RHT_L2 = 64,     // a layer-2 hop
        RHT_HSRP = 128,  // the next hop is an HSRP virtual address
        RHT_VRRP = 256,  // the next hop is a VRRP virtual address
        RHT_GLBP = 512,  // the next hop is a GLBP virtual address
    };
    // Device type of an unknown address, the type of both ends of a new hop.
    static constexpr int kUnknownDeviceType = DeviceType::unknown_ip;

    RoutingHop() = default;
    explicit RoutingHop(const std::string& device) : curDevice(device) {}
    RoutingHop(const std::string& device, int deviceType) : curDevice(device), type(deviceType) {}
    // The note argument is accepted for callers' sake and not kept.
    RoutingHop(const std::string& device, const IpLocation& dest, const IpAddress& nextIp,
               const std::string& next, const std::string& note, OV_RoutingAlgorithm algorithm);
    // The route's prefix, next hop, next device and code; the interface in its abbreviated form.
    RoutingHop(const std::string& device, const RoutingTableEntry& route);
    // A route read live: its prefix (the mask text as a mask), next-hop text and code; the interface in
    // its abbreviated form.
    RoutingHop(const std::string& device, const LiveRtEntry& live);

    // By curDevice + outIntf + nextDevice as one text, byte by byte: "a"+"bc" and "ab"+"c" are the same.
    bool operator<(const RoutingHop& other) const;
    // All route fields; routeHopType and inIntf take no part.
    bool operator==(const RoutingHop& other) const;
    bool operator!=(const RoutingHop& other) const { return !(*this == other); }
    // Same device, next-hop address and next device.
    bool equalRoute(const RoutingHop& other) const {
        return curDevice == other.curDevice && nextHopIp == other.nextHopIp && nextDevice == other.nextDevice;
    }

    // ---- feature bits
    // The flags with every bit of feature set (on) or cleared.
    static int SetHopFeature(int flags, int feature, bool on) {
        return on ? (flags | feature) : (flags & ~feature);
    }
    // Every bit of feature is set; a feature of 0 is always present.
    static bool IsHopHasFeature(int flags, int feature) { return (flags & feature) == feature; }

    bool isLoadBalance() const { return has(RHT_LB); }
    bool isMaster() const { return has(RHT_MAIN); }
    bool isStandby() const { return has(RHT_STANDBY); }
    bool isFromFixup() const { return has(RHT_FIXUP); }
    bool isFromCli() const { return has(RHT_CLI); }
    bool isFromSNMP() const { return has(RHT_SNMP); }
    bool isL2Hop() const { return has(RHT_L2); }
    bool isUseHSRP() const { return has(RHT_HSRP); }
    bool isUseVRRP() const { return has(RHT_VRRP); }
    bool isUseGLBP() const { return has(RHT_GLBP); }
    void setLoadBalance(bool on) { set(RHT_LB, on); }
    void setMaster(bool on) { set(RHT_MAIN, on); }
    void setStandby(bool on) { set(RHT_STANDBY, on); }
    void setFromFixup(bool on) { set(RHT_FIXUP, on); }
    void setFromCli(bool on) { set(RHT_CLI, on); }
    void setFromSNMP(bool on) { set(RHT_SNMP, on); }
    void setL2Hop(bool on) { set(RHT_L2, on); }
    void setUseHSRP(bool on) { set(RHT_HSRP, on); }
    void setUseVRRP(bool on) { set(RHT_VRRP, on); }
    void setUseGLBP(bool on) { set(RHT_GLBP, on); }

    std::string curDevice;
    int type = kUnknownDeviceType;
    std::string nextDevice;
    IpAddress nextHopIp;
    std::string outIntf;
    int nextHopType = kUnknownDeviceType;
    int routeHopType = 0;
    OV_RoutingAlgorithm alg = OV_RA_UNKNOWN;
    IpLocation destination;
    std::string inIntf;

private:
    bool has(int feature) const { return IsHopHasFeature(routeHopType, feature); }
    void set(int feature, bool on) { routeHopType = SetHopFeature(routeHopType, feature, on); }
};
