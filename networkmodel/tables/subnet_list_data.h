#pragma once

#include "networkmodel/address/ip_address.h"
#include "networkmodel/address/ip_location.h"

#include <cstdint>
#include <set>
#include <string>

class OVGuid2;

// One subnet of a subnet list and the rule a route must meet to match it.
struct SubnetEntry {
    enum MatchType { kExact = 0, kContainsRoute = 1, kInsideRoute = 2, kAddressInRoute = 3 };

    uint32_t address = 0;
    uint32_t mask = 0;
    int matchType = kExact;
    IpAddress gateway;
    std::string description;

    // Address and mask only, both unsigned.
    bool operator<(const SubnetEntry& o) const {
        return address != o.address ? address < o.address : mask < o.mask;
    }
    bool operator==(const SubnetEntry& o) const { return address == o.address && mask == o.mask; }
};

// A named set of subnets kept in a "SubnetList" XML file; the route-table filters ask whether a
// route matches one entry or any entry of a list.
class SubnetListData {
public:
    SubnetListData(const char* name = nullptr, const char* description = nullptr);
    SubnetListData(const std::string& name, const std::set<SubnetEntry>& entries);
    SubnetListData(const SubnetListData& other) { *this = other; }
    virtual SubnetListData& operator=(const SubnetListData& other);
    // Name, description, flag, count and entries.
    bool operator==(const SubnetListData& other) const;

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::string& GetDescription() const { return m_description; }
    void SetDescription(const std::string& text) { m_description = text; }
    bool IsSystemCreate() const { return m_systemCreate; }
    void SetIsSystemCreate(bool value) { m_systemCreate = value; }
    int GetCount() const { return m_count; }

    // The entries themselves; the count is not adjusted for changes made through it.
    std::set<SubnetEntry>& GetSubnetList() { return m_entries; }
    void SetSubnetList(const std::set<SubnetEntry>& entries);
    // 1 when added (or removed, or found), 0 when an entry of the same address and mask was (or was
    // not) held.
    int AddSubnetEntry(const SubnetEntry& entry);
    int DelSubnetEntry(const SubnetEntry& entry);
    int FindSubnetEntry(const SubnetEntry& entry) const;
    void AddSubnetList(const SubnetListData* other);

    // The identifiers are not part of the file.
    bool Save(const std::string& path, const OVGuid2& id) const;
    // Adds the file's entries to those held; an entry without "Ip" or "Mask" is skipped.
    bool Load(const std::string& path, OVGuid2& id);
    // Name, description and count only.
    bool LoadHead(const std::string& path, OVGuid2& id);

    static bool FilterEntry(const SubnetEntry& entry, const IpLocation& route);
    static bool FilterEntryList(const SubnetListData& list, const IpLocation& route);

private:
    std::string m_name;
    std::string m_description;
    bool m_systemCreate = false;
    int m_count = 0;
    std::set<SubnetEntry> m_entries;
};
