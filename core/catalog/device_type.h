#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

// The main device types (the numbers a catalog type's "Category" names), their display names and
// families. Predicates and names ask the device factory first, so a catalog type answers like its
// main type; those take the catalog lock, everything else works on constants.
class DeviceType {
public:
    DeviceType() = default;
    DeviceType(const DeviceType&) {}
    DeviceType& operator=(const DeviceType&) { return *this; }

    static constexpr int router = 1000;
    static constexpr int l3_switch = 1001;
    static constexpr int firewall = 1002;
    static constexpr int end_system = 1004;
    static constexpr int lan_segment = 1007;
    static constexpr int wan_cloud = 1008;
    static constexpr int lan_switch = 1009;
    static constexpr int dm_vpn = 1010;
    static constexpr int unknown = 1021;
    static constexpr int virtual_mpls_cloud = 1024;
    static constexpr int mute_lan = 1026;
    static constexpr int ip_phone = 1027;
    static constexpr int call_manager = 1028;
    static constexpr int load_balancer = 1030;
    static constexpr int vlan = 1033;
    static constexpr int link = 1034;
    static constexpr int unknown_ip = 1036;
    static constexpr int internet_wan = 1037;
    static constexpr int wap = 1047;
    static constexpr int wlc = 1048;
    static constexpr int site_cloud = 5000;

    // Catalog sub-types known by number.
    static int GetLWAPType() { return 3034; }
    static int GetCiscoIPPhoneType() { return 3002; }
    static int GetCatalystSwitchType() { return 2060; }
    static int GetIOSSwitchType() { return 2001; }
    static bool IsLWAP(int type) { return type == 3034; }
    static bool IsCiscoIPPhone(int type) { return type == 3002; }

    // ---- names
    // A catalog type's own name (no plural mark); else the display name with a mark: plural 1 none,
    // 2 or more the suffix ("Routers"), 0 or less the suffix in parentheses ("Router(s)").
    static std::string Int2StrEx(int type, int plural);
    // withMark: Int2StrEx (type, 0), else Int2StrEx (type, 1).
    static std::string Int2Str(int type, bool withMark);
    static std::string toString(int type, bool withMark);
    // The type of a main display name (exact), else of a catalog type's name; else unclassified.
    static int Str2Int(const std::string& name);

    // ---- families (a catalog type is judged by its main type)
    static bool IsWanOrLan(int type);
    static bool isValidDevice(int type);
    static bool IsRealDevice(int type);
    static bool IsTopoDevice(int type);
    static bool IsMediaDevice(int type);
    static bool IsNetworkDevice(int type);
    static bool IsEndSystemDevice(int type);
    static bool IsMPLSCloud(int type);
    static bool IsDeviceOnlyAddedManually(int type);
    // A network device, or a catalog type whose main type is an MPLS cloud or unclassified.
    static bool IsRouterClassType(int type);
    // Without asking the catalog: false for segments, clouds, mute LANs, VLANs and links.
    static bool IsValidForCollaboration(int type);

    // ---- lists (appended; nothing is cleared)
    static void GetMainTypesOfNetworkDevices(std::vector<int>& types);
    static void GetMainTypesOfNetworkDevices(std::set<int>& types);
    static void GetMainTypesOfTopoDevices(std::vector<int>& types);
    static void GetMainTypesOfEndSystemDevices(std::vector<int>& types);
    static void GetMainDevTypes(std::vector<int>& ids, std::vector<std::string>& names);
    static void GetAllTypes(std::vector<int>& ids, std::vector<std::string>& names);

    // ---- internet WAN names: "a::b(c)", with ':' and '%' in a escaped
    static std::string GetInternetWanNameFromDevInfo(const std::string& a, const std::string& b,
                                                     const std::string& c);
    // False without "::" (nothing set) or without "(" after it (a already set).
    static bool GetDevInfoFromInternetWanName(const std::string& name, std::string& a, std::string& b,
                                              std::string& c);
};

// The kinds of device lists and their folders.
class DeviceListType {
public:
    DeviceListType() = default;
    DeviceListType(const DeviceListType&) {}
    DeviceListType& operator=(const DeviceListType&) { return *this; }

    static constexpr int UserDefine = 0;
    static constexpr int IpCluster = 1;
    static constexpr int RoutingCluster = 2;
    static constexpr int MplsCluster = 3;
    static constexpr int SNMPConfigCluster = 4;

    static std::string GetDesciption(int type);
    static std::string GetFolderName(int type);
};

// A plain record of a device's system facts; nothing in the viewer fills it.
struct DevSystem {
    std::string text1;
    std::string text2;
    int32_t number1 = 0;
    std::string text3;
    std::string text4;
    std::string text5;
    int32_t number2 = 0;
    int32_t number3 = 0;
};
