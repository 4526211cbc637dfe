#pragma once
// The process-wide interface-type table: every interface type under its full name (FastEthernet), its
// abbreviation (Fa) and its MIB names (fa), with bandwidth, delay and link properties. It converts an
// interface name between the forms and maps a name found in a collected table to the name the device
// itself uses.
//
// The table is read once from "fix_InterfaceTypeCfg.ini" in the multi-vendor data folder; a missing file
// gives an empty table, and then every conversion returns its input and every property its default.
// A name splits into its type prefix (up to the first "_" or digit) and the rest; conversions replace
// the prefix and keep the rest. Instance is not synchronised (the main thread makes the table first);
// the per-device name lists are guarded by one class-wide lock.

#include "networkmodel/interface/interface_type_item.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class InterfaceTypeCfg {
public:
    // The table, read from its file on the first call.
    static InterfaceTypeCfg* Instance();
    // Frees the table; the next Instance reads the file again. Always true.
    static bool Destroy();

    InterfaceTypeCfg(const InterfaceTypeCfg&) = delete;
    InterfaceTypeCfg& operator=(const InterfaceTypeCfg&) = delete;

    // Forgets every type; the device lists stay. True.
    bool Cleanup();

    // ---- properties, by the abbreviation of the name's type (case kept) ----
    int getBandwidth(const std::string& ifName) const; // 10000 when unknown
    int getDelay(const std::string& ifName) const;     // 100 when unknown
    bool doesHaveMacAddr(const std::string& ifName) const;
    // Carrier lines (t1-, t3-, e1-, e3-) are serial, not broadcast and not WAN whatever the table says.
    bool isSerial(const std::string& ifName) const;
    bool isBroadcast(const std::string& ifName) const;
    bool isWan(const std::string& ifName) const;
    OSPF_NetworkType getOspfNetworkType(const std::string& ifName) const;

    // ---- conversions; a name whose type is unknown comes back as given ----
    // Full to abbreviation, on the lower-cased name: FASTETHERNET0/1 -> Fa0/1.
    std::string getIfNameBknFromFull(const char* ifName) const;
    std::string getIfNameMibFromFull(const char* ifName) const;
    // Abbreviation (case kept) to the lower-cased full name: Fa0/1 -> fastethernet0/1.
    std::string getFullIfNameFromBkn(const char* ifName) const;
    // Abbreviation to the full name as the table writes it: Fa0/1 -> FastEthernet0/1.
    std::string getOriginalFullIfNameFromBkn(const char* ifName) const;
    std::string getIfNameMibFromBkn(const char* ifName) const;
    // MIB name to the lower-cased full name or the abbreviation. A "po" type is a port channel without a
    // lookup: po2/0 -> pos2/0, Po1 -> p-channel1.
    std::string getFullIfNameFromMib(const char* ifName) const;
    std::string getIfNameBknFromMib(const char* ifName) const;

    // The whole name, lower-cased, is a known full type name.
    bool isConfigedIfFullName(const char* ifName) const;
    // The type prefix of the name, case kept.
    std::string getIfTypeName(const char* ifName) const;

    // ---- names as the devices write them ----
    // The device's own name for the interface (from its list), else the abbreviated form of the name.
    std::string getBknIfName(const std::string& device, const std::string& ifName, bool isFull);
    // Replaces every device list; later loads and unloads then leave the lists alone.
    void setAllInterfaceNames(const std::map<std::string, std::vector<std::string>>& names);
    // Enters the device's list, the names of its interface records, unless it has one.
    void loadInterfaceNames(const std::string& device);
    void unloadInterfaceNames(const std::string& device);

private:
    InterfaceTypeCfg();
    ~InterfaceTypeCfg();

    void load(const std::string& path);
    const InterfaceTypeItem* findAbbreviation(const std::string& ifName) const;

    // The abbreviated form by the table: from the full name, or else from the MIB name.
    std::string getBknIfName(const std::string& ifName, bool isFull) const;
    // The best match for the name in a device's list (same rest, then the type that agrees longest).
    std::string getBknIfName(const std::vector<std::string>& names, const std::string& ifName,
                             bool isFull) const;
    // Splits into the type prefix and the rest; without "_" or a digit only the type is set.
    static void getIfTypeAndSerial(const std::string& ifName, std::string& type, std::string& rest);
    // Leading characters equal ignoring case; 0 when either is null.
    static int matchedCharacters(const char* a, const char* b);
    static bool isCarrierLineSerialIf(const std::string& ifName);

    static InterfaceTypeCfg* instance_;

    bool m_namesSet = false;
    std::map<std::string, std::vector<std::string>> m_deviceNames;
    std::map<std::string, std::unique_ptr<InterfaceTypeItem>> m_byFullName; // owns the items
    std::map<std::string, const InterfaceTypeItem*> m_byAbbreviation;
    std::map<std::string, const InterfaceTypeItem*> m_byMibName;
};
