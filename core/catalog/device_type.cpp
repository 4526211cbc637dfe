/*
 * Answers questions about a device type number from two sources: the registers of the catalog and
 * a constant table of main types. The family predicates, apart from IsValidForCollaboration, first
 * turn the number into its main type through JudgedType and then look it up in a fixed set. Names
 * prefer the register's own name and fall back to the table. Code that uses a register pointer
 * holds the catalog lock until it is done with it; the type lists and the internet WAN names work
 * without the lock.
 */
#include "core/catalog/device_type.h"

#include "core/catalog/catalog_lock.h"
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "core/text/str_translate.h"

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

struct MainTypeName {
    int type;
    const char* name;
    const char* suffix;
};

// NameRowOf falls back to the unclassified row by its position, 8, so a row inserted or removed
// before it means changing that index too. internet_wan and unknown_ip have no row and therefore
// get the unclassified name.
constexpr std::array<MainTypeName, 19> kMainTypeNames{{
    {DeviceType::router, "Router", "s"},
    {DeviceType::l3_switch, "L3 Switch", "es"},
    {DeviceType::firewall, "Firewall", "s"},
    {DeviceType::end_system, "End System", "s"},
    {DeviceType::lan_segment, "LAN Segment", "s"},
    {DeviceType::wan_cloud, "WAN Cloud", "s"},
    {DeviceType::lan_switch, "LAN Switch", "es"},
    {DeviceType::dm_vpn, "DMVPN", "s"},
    {DeviceType::unknown, "Unclassified Device", "s"},
    {DeviceType::virtual_mpls_cloud, "MPLS Cloud", "s"},
    {DeviceType::mute_lan, "Mute LAN", "s"},
    {DeviceType::ip_phone, "IP Phone", "s"},
    {DeviceType::call_manager, "Call Manager", "s"},
    {DeviceType::load_balancer, "Load Balancer", "s"},
    {DeviceType::vlan, "VLAN", "s"},
    {DeviceType::link, "Link", "s"},
    {DeviceType::wap, "WAP", "s"},
    {DeviceType::wlc, "WLC", "s"},
    {DeviceType::site_cloud, "Site", "s"},
}};

const MainTypeName& NameRowOf(int type) {
    for (const MainTypeName& row : kMainTypeNames)
        if (row.type == type)
            return row;
    return kMainTypeNames[8]; // every other number is unclassified
}

std::string DisplayNameOf(int type) {
    return NameRowOf(type).name;
}

// What the family predicates test: the catalog type's main type when it has a register.
int JudgedType(int type) {
    // Held across both the lookup and the read, so that the register cannot be deleted in between.
    // GetMainType takes the same lock again, which requires a re-entrant lock. A type 2001
    // registered with main type 1009 is judged as 1009; without a register it stays 2001 and
    // matches no family.
    OV_Thread::Guard lock(&CatalogLock());
    OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(type);
    return reg ? reg->GetMainType() : type;
}

bool IsTypeOneOf(int type, std::initializer_list<int> types) {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Adds one entry to each vector per type, so equal positions belong together as long as both had
// the same length on entry.
void AppendNamed(std::initializer_list<int> types, std::vector<int>& ids, std::vector<std::string>& names) {
    for (int t : types) {
        ids.push_back(t);
        names.push_back(DisplayNameOf(t));
    }
}

const StrTranslate& WanNameCodec() {
    // Built once, on the first call, and shared from then on. Escaping ':' keeps "::" out of the
    // first part of a WAN name, which lets the reader split at the first "::".
    static const StrTranslate codec = [] {
        StrTranslate t('%', 'a');
        t.SetTranseChars(":");
        return t;
    }();
    return codec;
}

} // namespace

// ---- names

std::string DeviceType::Int2StrEx(int type, int plural) {
    {
        OV_Thread::Guard lock(&CatalogLock());
        if (OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(type)) {
            // Copied while the lock is held, because the register may be deleted once it is
            // released. An empty name falls through to the table, which is searched by the type
            // itself and not by its main type.
            std::string name = reg->GetTypeName();
            if (!name.empty())
                return name;
        }
    }
    // For l3_switch, plural 1 gives "L3 Switch", 2 gives "L3 Switches" and 0 gives "L3
    // Switch(es)".
    const MainTypeName& row = NameRowOf(type);
    std::string name = row.name;
    if (plural >= 2)
        name += row.suffix;
    else if (plural <= 0)
        name = name + "(" + row.suffix + ")";
    return name;
}

std::string DeviceType::Int2Str(int type, bool withMark) {
    return Int2StrEx(type, withMark ? 0 : 1);
}

std::string DeviceType::toString(int type, bool withMark) {
    return Int2Str(type, withMark);
}

int DeviceType::Str2Int(const std::string& name) {
    // Main types left out here, such as virtual_mpls_cloud and mute_lan, are found only if a
    // catalog type bears the name. Plural forms such as "Routers" do not match this table.
    static constexpr std::array<int, 15> kByName{
        router,       l3_switch, end_system, lan_segment, wan_cloud, lan_switch, firewall, load_balancer,
        call_manager, ip_phone,  vlan,       link,        dm_vpn,    wlc,        wap};
    for (int type : kByName)
        if (name == NameRowOf(type).name)
            return type;
    OV_Thread::Guard lock(&CatalogLock());
    // The list holds one register per show order, so of several types sharing an order only the
    // lowest id is compared. Hidden types take part.
    for (OVDeviceTypeRegister* reg : OVDeviceFactory::Instance()->GetRegisters(-1, true))
        if (reg->GetTypeName() == name)
            return reg->GetDeviceType();
    return unknown;
}

// ---- families

bool DeviceType::IsWanOrLan(int type) {
    return IsTypeOneOf(JudgedType(type), {lan_segment, wan_cloud, dm_vpn});
}

// The types of IsRealDevice plus LAN segment, WAN cloud, DMVPN and MPLS cloud. Links, VLANs, mute
// LANs and sites are refused.
bool DeviceType::isValidDevice(int type) {
    return IsTypeOneOf(JudgedType(type),
                       {router, l3_switch, firewall, end_system, lan_segment, wan_cloud, lan_switch, dm_vpn,
                        unknown, virtual_mpls_cloud, ip_phone, call_manager, load_balancer, wap, wlc});
}

// The union of the network devices, the end systems and the unclassified type; a type added to
// either of those families belongs here as well.
bool DeviceType::IsRealDevice(int type) {
    return IsTypeOneOf(JudgedType(type), {router, l3_switch, firewall, end_system, lan_switch, unknown,
                                          ip_phone, call_manager, load_balancer, wap, wlc});
}

bool DeviceType::IsTopoDevice(int type) {
    return IsRealDevice(type) || JudgedType(type) == virtual_mpls_cloud;
}

bool DeviceType::IsMediaDevice(int type) {
    return IsTypeOneOf(JudgedType(type), {lan_segment, wan_cloud, dm_vpn, link});
}

bool DeviceType::IsNetworkDevice(int type) {
    return IsTypeOneOf(JudgedType(type), {router, l3_switch, firewall, lan_switch, load_balancer, wap});
}

bool DeviceType::IsEndSystemDevice(int type) {
    return IsTypeOneOf(JudgedType(type), {end_system, ip_phone, call_manager, wlc});
}

bool DeviceType::IsMPLSCloud(int type) {
    return JudgedType(type) == virtual_mpls_cloud;
}

bool DeviceType::IsDeviceOnlyAddedManually(int type) {
    return IsTypeOneOf(JudgedType(type), {virtual_mpls_cloud, internet_wan});
}

// The second test needs a register: the bare number 1024 without one gives false, while a
// registered type whose main type is 1024 gives true.
bool DeviceType::IsRouterClassType(int type) {
    if (IsNetworkDevice(type))
        return true;
    OV_Thread::Guard lock(&CatalogLock());
    OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(type);
    return reg && IsTypeOneOf(reg->GetMainType(), {virtual_mpls_cloud, unknown});
}

// Tests the number as given, so a catalog type whose main type is vlan still answers true.
bool DeviceType::IsValidForCollaboration(int type) {
    return !IsTypeOneOf(type, {lan_segment, wan_cloud, mute_lan, vlan, link});
}

// ---- lists

void DeviceType::GetMainTypesOfNetworkDevices(std::vector<int>& types) {
    // The same six types as in IsNetworkDevice and in the set overload below; the three must
    // change together. Calling this twice on one vector leaves duplicates, which the set overload
    // does not.
    for (int t : {router, l3_switch, lan_switch, firewall, load_balancer, wap})
        types.push_back(t);
}

void DeviceType::GetMainTypesOfNetworkDevices(std::set<int>& types) {
    for (int t : {router, l3_switch, lan_switch, firewall, load_balancer, wap})
        types.insert(t);
}

// Lists exactly the types IsTopoDevice accepts, in the order callers receive them.
void DeviceType::GetMainTypesOfTopoDevices(std::vector<int>& types) {
    for (int t : {router, l3_switch, lan_switch, firewall, load_balancer, wap, unknown, virtual_mpls_cloud,
                  end_system, call_manager, ip_phone, wlc})
        types.push_back(t);
}

void DeviceType::GetMainTypesOfEndSystemDevices(std::vector<int>& types) {
    for (int t : {end_system, ip_phone, call_manager, wlc})
        types.push_back(t);
}

void DeviceType::GetMainDevTypes(std::vector<int>& ids, std::vector<std::string>& names) {
    AppendNamed({router, l3_switch, lan_switch, firewall, load_balancer, wlc, wap, call_manager, ip_phone,
                 end_system, unknown, virtual_mpls_cloud},
                ids, names);
}

// Covers the name table except for DMVPN and site. The names come from the table even where a
// register has its own name for the type.
void DeviceType::GetAllTypes(std::vector<int>& ids, std::vector<std::string>& names) {
    AppendNamed({unknown, router, l3_switch, firewall, end_system, lan_segment, wan_cloud, lan_switch,
                 virtual_mpls_cloud, mute_lan, load_balancer, call_manager, ip_phone, vlan, link, wlc, wap},
                ids, names);
}

// ---- internet WAN names

std::string DeviceType::GetInternetWanNameFromDevInfo(const std::string& a, const std::string& b,
                                                      const std::string& c) {
    // Only a is escaped. b may contain "::" or '(', since the reader splits at the first "::" and
    // the last '(', but c must not contain '('.
    return WanNameCodec().TranslateTo(a) + "::" + b + "(" + c + ")";
}

bool DeviceType::GetDevInfoFromInternetWanName(const std::string& name, std::string& a, std::string& b,
                                               std::string& c) {
    // Traced for "x::y(z)": split is 1, rest is "y(z)", open is 1, so b becomes "y" and c goes
    // from "z)" to "z".
    const std::string::size_type split = name.find("::");
    if (split == std::string::npos)
        return false;
    a = WanNameCodec().TranslateFrom(name.substr(0, split));
    const std::string rest = name.substr(split + 2);
    const std::string::size_type open = rest.rfind('(');
    if (open == std::string::npos)
        return false;
    b = rest.substr(0, open);
    c = rest.substr(open + 1);
    // A missing ')' is tolerated and c keeps the whole remainder. When it is there, it lies after
    // the '(', so c has at least one character to drop.
    if (!rest.empty() && rest.back() == ')')
        c.pop_back();
    return true;
}

// ---- device lists

std::string DeviceListType::GetDesciption(int type) {
    switch (type) {
    case UserDefine:
        return "User Defined";
    case IpCluster:
        return "Physical Island";
    case RoutingCluster:
        return "Routing Protocol Cluster";
    case MplsCluster:
        return "MPLS Cluster";
    case SNMPConfigCluster:
        return "SNMP Configuration Files Cluster";
    default:
        return "Unknown Type";
    }
}

// User-defined lists have a description but no folder, so they get the empty string just like
// unknown kinds; callers must check for it before building a path.
std::string DeviceListType::GetFolderName(int type) {
    switch (type) {
    case IpCluster:
        return "IpCluster";
    case RoutingCluster:
        return "RoutingCluster";
    case MplsCluster:
        return "MplsCluster";
    case SNMPConfigCluster:
        return "SNMPConfig";
    default:
        return "";
    }
}
