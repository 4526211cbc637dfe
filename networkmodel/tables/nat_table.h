#pragma once
// A device's address translation rules in a fixed order: manual rules, which the user numbers, edits
// and reorders, then static, then dynamic ones. Kept as a small CSV file in the device's data folder.
// The table owns its entries; entries handed in are always copied.

#include "networkmodel/tables/nat_entry.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

class L3Packet;
class NetAddress;

class NATTable {
public:
    using EntryList = std::vector<std::unique_ptr<NATEntry>>;

    NATTable() = default;
    NATTable(const NATTable&) = delete;
    NATTable& operator=(const NATTable&) = delete;

    // Deletes every entry; the highest id seen goes back to 0.
    void CleanUp();

    const std::string& GetDeviceName() const { return m_deviceName; }
    void SetDeviceName(const std::string& name) { m_deviceName = name; }
    std::size_t GetSize() const { return m_entries.size(); }
    const EntryList& GetAllEntries() const { return m_entries; }
    int32_t GetMaxId() const { return m_maxId; }

    // ---- editing (null entries are ignored)
    // Appends a copy. An entry with id 0 is numbered first, in the caller's entry too: the id after the
    // highest, or the lowest free one once the highest id there is is held.
    void AppendEntry(NATEntry* entry);
    // Inserts a copy after the last entry of the same or a lower flag; ids are left alone.
    void AddNATEntry(const NATEntry* entry);
    // The first manual entry of the same id takes over every field of a manual entry.
    void ModifyEntry(const NATEntry* entry);
    // Deletes the manual entries with these ids.
    void DeleteNATEntry(const std::vector<int32_t>& ids);
    // Swaps the places of the manual entries a and b when both exist.
    void ChangePosition(int32_t a, int32_t b);

    // ---- queries, in table order; the pointers live until their entry is deleted
    // Entries with any address list matching the address; empty lists never match.
    std::vector<NATEntry*> FilterByAddress(const NetAddress& address) const;
    // Entries of exactly these interfaces; an empty name matches every entry on its side.
    std::vector<NATEntry*> FilterByInterface(const std::string& in, const std::string& out) const;
    // The first entry that translated the packet, or null with the packet unchanged.
    NATEntry* LocalToGlobal(L3Packet& packet) const;
    NATEntry* GlobalToLocal(L3Packet& packet) const;

    // ---- the file
    // False, the table empty, for a file without both title rows or without any rule. Rows of fewer
    // than eight cells are skipped.
    bool LoadFromFile(const std::string& path);
    // Replaces the file whole; an empty table deletes it.
    bool SaveToFile(const std::string& path) const;

protected:
    bool LoadFromStram(std::istream& in);
    bool SaveToStream(std::ostream& out) const;

private:
    bool LoadText(const std::string& text);
    std::string ToCsv() const;
    NATEntry* FindManual(int32_t id) const;
    int32_t LowestFreeId() const;

    EntryList m_entries;
    int32_t m_maxId = 0;
    std::string m_deviceName;
};
