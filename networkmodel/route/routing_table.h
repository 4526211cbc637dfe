#pragma once
// The route table of one device: its routes by index and grouped by exact prefix, the device's name,
// a description, the gateway of last resort the device reported, the classful major networks of its
// routes and the table's default route.
//
// The table owns its entries; every list it hands out is borrowed and stays valid until the table
// changes. Groups keep the order their entries were added in and are keyed by the destination as
// stored (not masked). Longest-prefix lookups go through an index of disjoint address ranges that is
// rebuilt at the first lookup after a change, so adding many routes stays linear.
//
// Filled from a table file, from route command output or from a list of entries; searched by the
// lookups and filters, compared by RoutingTableCmp. Failures are reported as false or null only.

#include "networkmodel/address/ip_address.h"
#include "networkmodel/address/ip_location.h"
#include "networkmodel/route/route_prefix_index.h"
#include "networkmodel/route/routing_table_entry.h"

#include <cstdint>
#include <iosfwd>
#include <map>
#include <set>
#include <string>
#include <vector>

class IOVTableParsor;
class SubnetListData;
struct SubnetEntry;

// How an age filter compares an entry's age with its value.
enum CompareType : int32_t { CT_LESS = -1, CT_EQUAL = 0, CT_GREATER = 1 };

// Combined filter criteria; null members take no part. The caller owns both.
struct RTFilterStruct {
    SubnetListData* subnetList = nullptr;
    std::set<uint32_t>* nextHops = nullptr;
};

class RoutingTable {
public:
    using EntryList = std::vector<RoutingTableEntry*>;
    using IndexMap = std::map<uint32_t, RoutingTableEntry*>;
    using NetworkMap = std::map<IpLocation, EntryList>;
    using IndexSet = std::set<uint32_t>;

    explicit RoutingTable(const char* deviceName = nullptr);
    // Adds copies of the entries in list order; the list stays the caller's.
    RoutingTable(const std::string& deviceName, const EntryList& entries);
    RoutingTable(const RoutingTable& other);
    RoutingTable& operator=(const RoutingTable& other);
    virtual ~RoutingTable();

    // ---- model ----
    // Deletes every entry and the major networks, clears the default route and the description.
    void CleanUp();
    // Stores a copy under the next free index (largest + 1, or the lowest free one after the largest
    // there is).
    virtual void AddRoute(const RoutingTableEntry* entry);
    // Stores a copy under the entry's own index (the next free one for 0); a copy whose index is
    // already held is dropped.
    void AppendRoute(const RoutingTableEntry* entry);
    // Deletes the first entry of the pattern's prefix with its next hop and interface (and, for BGP,
    // its path key). False only when the prefix has no group.
    bool DeleteRoute(RoutingTableEntry* pattern);
    // Deletes the whole group of a prefix; false when there is none.
    bool DeleteRoutes(IpLocation& prefix);
    // Assigns the entry of the same index from the given one; its group is not changed.
    bool ModifyRTEntry(RoutingTableEntry* entry);
    // Replaces every entry with copies of the given ones; the major networks stay.
    void SetRTEntryList(const EntryList& entries);
    // Every entry (null set) or those of the set's indices, ascending index.
    EntryList GetRTEntryList(const IndexSet* indices);
    RoutingTableEntry* GetRTEntryByIndex(uint32_t index) const;
    uint32_t GetMaxIndex() const;
    uint32_t GetSize() const { return static_cast<uint32_t>(entryIndexMap.size()); }
    RoutingTableEntry* GetDefRoute() const { return defRoute; }

    const std::string& GetDeviceName() const { return deviceName; }
    void SetDeviceName(const std::string& name) { deviceName = name; }
    std::string GetDescription() const { return description; }
    void SetDescription(const std::string& text) { description = text; }
    void SetLastResoltGateway(uint32_t gateway, uint32_t network) {
        lastResortGateway = gateway;
        lastResortNetwork = network;
    }
    uint32_t GetLastResortGateway() const { return lastResortGateway; }
    uint32_t GetLastResortNetwork() const { return lastResortNetwork; }

    // Changes made through the group map are seen by the next lookup.
    NetworkMap& getEntryNetworkMap();
    const NetworkMap& getEntryNetworkMap() const { return entryNetworkMap; }
    IndexMap& getEntryIndexMap() { return entryIndexMap; }
    IndexMap& GetRouteList() { return entryIndexMap; }
    bool HasMajorNetwork(IpAddress& network) const { return majorNetworkMap.count(network) != 0; }
    bool IsSubnetted(IpAddress& network) const;

    // ---- list helpers (unstable sorts) ----
    static void SortRTEntryList(EntryList& list);
    static void SortRTEntryList(EntryList& list, const std::vector<CompareItem>& items);
    static void SortRTByAdMetric(EntryList& list);
    // New copies that keep their indices; the target's old pointers are dropped, not deleted.
    static void CopyRTEntryList(const EntryList& from, EntryList& to);
    static void CopyRTEntryList(const IndexMap& from, IndexMap& to);
    static void DeleteRTEntryList(EntryList& list);
    static void DeleteRTEntryList(IndexMap& map);

    // ---- route codes and ages ----
    static OV_RoutingAlgorithm GetAlgorithmTypeByString(const char* text, bool& candidateDefault);
    // Four characters; "-   " for a code without text.
    static std::string GetAlgorithmNameByType(OV_RoutingAlgorithm code);
    // Four characters with '*' second when candidateDefault; blanks for a code without text.
    static std::string GetAlgorithmNameByType(OV_RoutingAlgorithm code, bool candidateDefault);
    static std::string GetFullAlgNameByType(OV_RoutingAlgorithm code);
    static OV_RoutingAlgorithm GetAlgByFullName(const char* name);
    // "1w2d03h", "1d02h" or "hh:mm:ss"; parts that are missing count as 0.
    static uint32_t FormatTimeToSecond(const char* text);
    // "" for 0 and for an unknown age.
    static std::string FormatSecondToTime(uint32_t seconds);

    // ---- lookups and filters ----
    // The group of the longest prefix in the table that contains the location.
    EntryList GetPossibleEntry(IpLocation& location);
    // The entries of a list sorted by destination and mask that best cover the location.
    static EntryList GetPossibleEntry(EntryList& sorted, IpLocation& location);
    // The routes that forward the address; classless false keeps a supernet or default route from
    // serving an unknown subnet of a known major network.
    EntryList LookUp(const IpAddress& address, bool classless);
    // The first route with an interface, resolving next hops recursively (at most 12 steps).
    RoutingTableEntry* IpRTLookUpFirst(IpAddress address, bool classless);
    // The group of exactly that prefix, by distance then metric.
    EntryList GetRouteEntry(IpLocation& prefix);
    RoutingTableEntry* GetAllZeroDefRoute();
    // Each filter walks the candidates (every entry for null) and answers the indices that pass.
    IndexSet FilterSubnet(SubnetEntry& subnet, IndexSet* candidates);
    IndexSet FilterSubnetList(SubnetListData& list, IndexSet* candidates);
    IndexSet FilterNextRouter(uint32_t nextHop, IndexSet* candidates);
    IndexSet FilterOutIfName(std::string& name, IndexSet* candidates);
    IndexSet FilterAlg(OV_RoutingAlgorithm code, IndexSet* candidates);
    // Entries of unknown age never pass.
    IndexSet FilterTimeStamp(uint32_t value, CompareType type, IndexSet* candidates);
    IndexSet FilterCombination(RTFilterStruct& filter, IndexSet* candidates);

    // ---- files ----
    // A table file, else route command output; a ".ort" file that held command output is rewritten
    // as a table file.
    bool ReadRTData(const char* path);
    // A table file from the stream's position.
    bool ReadRTData(std::istream& in);
    // A table file, else raw text converted by the injected parser.
    bool ImportRTData(const char* path, const char* deviceName, int kind);
    bool ImportRTData(std::istream& in, const char* deviceName, int kind);
    // The whole stream as route command output.
    bool ParseStream(std::istream& in);
    bool SaveRTData(const char* path);
    bool SaveRTData(std::ostream& out);
    bool SaveRTDataToString(std::string& text);
    bool ExportCSV(const char* path);
    bool ExportCSV(std::ostream& out);
    // Readable text lines.
    bool ExportRT(const char* path);
    static void SetParser(IOVTableParsor* parser) { m_gpParser = parser; }

    // ---- route command output ----
    // Clears the table and fills it from the text; false without any of the recognised phrases.
    bool ParseCmdString(const char* text);

protected:
    void GenerateNetworkMap();
    bool SaveCSVVersion(std::ostream& out, bool stored);
    bool ReadCSVVersion(std::istream& in);
    bool ReadBinaryVersion(std::istream& in, uint32_t header);
    bool ReadDataSet(std::istream& in);

    bool ParseRTBEntry(int kind, const std::string& line, std::string& destination, std::string& mask,
                       std::string& distance, std::string& metric, std::string& nextHop, std::string& outIf,
                       std::string& age);
    bool ParseGateway(const char* line, std::string& gateway, std::string& network);
    bool ParseDefaultRTEntry(const char* line, std::string& gateway);
    void PutEntryToList(uint32_t index, const char* destination, const char* maskLength, const char* distance,
                        const char* metric, const char* nextHop, const char* outIf, const char* age,
                        std::string& codeColumn, OV_RoutingAlgorithm code);

    bool FilterRTStruct(RTFilterStruct& filter, RoutingTableEntry& entry);

    static IOVTableParsor* m_gpParser;

private:
    void AddToMajorNetwork(const RoutingTableEntry& entry);
    // Takes ownership: index map, group, major network and default route.
    void StoreEntry(RoutingTableEntry* entry);
    // Deletes every entry; the default route is cleared.
    void ClearEntries();
    // Takes ownership; false, the entry deleted, when its index is already held.
    bool KeepEntry(RoutingTableEntry* entry);
    uint32_t NextIndex() const;
    void MarkPrefixesChanged() { m_prefixIndexStale = true; }
    // The members of the longest prefix's group, ending with null; null when no prefix contains the
    // address. slot tells the classful rule what it needs.
    RoutingTableEntry* const* LongestPrefixGroup(uint32_t address, uint32_t& slot);

    RoutingTableEntry* defRoute = nullptr;
    NetworkMap entryNetworkMap;
    IndexMap entryIndexMap;
    std::map<IpAddress, bool> majorNetworkMap;
    uint32_t lastResortGateway = 0;
    uint32_t lastResortNetwork = 0;
    std::string deviceName;
    std::string description;

    // Lookup state, rebuilt at the first lookup after a change: the index names, for each address
    // range, where its group starts in m_indexedGroups (each group followed by a null), whether the
    // group's first route is a supernet or default route, and whether the range lies in a major
    // network: all the classful rule needs.
    RoutePrefixIndex m_prefixIndex;
    std::vector<RoutingTableEntry*> m_indexedGroups;
    bool m_prefixIndexStale = true;
};
