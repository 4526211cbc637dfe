#pragma once

#include "networkmodel/address/ip_location.h"

#include <istream>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// An interface of a named device that leads to the Internet.
struct BoundInterface {
    std::string deviceName;
    int deviceType = 0;
    std::string interfaceName;
    IpLocation address;
    int id = 0;
    std::string description;

    // Device and interface name without regard to case, then address; the rest takes no part.
    bool operator<(const BoundInterface& other) const;
};

// A set of Internet-bound interfaces, unique by device, interface and address, stored as a CSV file
// headed "Internet Bound Interface".
class BoundInterfaceTable {
public:
    BoundInterfaceTable() = default;
    BoundInterfaceTable(const BoundInterfaceTable&) = default;
    BoundInterfaceTable& operator=(const BoundInterfaceTable&) = default;
    virtual ~BoundInterfaceTable() = default;

    // False when an equal entry is already there.
    bool AddEntry(const BoundInterface& entry);
    void AddEntries(const std::set<BoundInterface>& entries);
    bool DeleteEntry(const BoundInterface& entry);
    bool IsEntryExist(const BoundInterface& entry) const;
    // Entries whose device (and interface) name equal the texts exactly, case included.
    std::vector<BoundInterface> FindEntries(const std::string& device,
                                            const std::string& interfaceName) const;
    std::vector<BoundInterface> FindEntries(const std::string& device) const;
    const std::set<BoundInterface>& GetAllEntries() const { return m_entries; }

    // A wrong title line fails and keeps the entries; otherwise they are replaced.
    bool LoadFromFile(const std::string& path);
    bool SaveToFile(const std::string& path) const;

protected:
    bool LoadFromStream(std::istream& in);
    bool SaveToStream(std::ostream& out) const;

private:
    std::vector<BoundInterface> Find(const std::string& device, const std::string* interfaceName) const;

    std::set<BoundInterface> m_entries;
};
