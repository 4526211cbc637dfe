/*
 * Keeps a set of device interfaces sorted without regard to case and moves it to and from CSV
 * text. The comparison decides what counts as a duplicate, so adding, deleting and lookup by entry
 * all depend on it. Loading reads the file into memory, parses it as a stream and replaces the set
 * once the titles match; saving builds the whole text before the file is written. Reader and
 * writer must agree on the order of the six columns.
 */
#include "networkmodel/tables/bound_interface_table.h"

#include "core/text/csv_parser.h"
#include "networkmodel/tables/table_file.h"
#include "platform/os/path_resolve.h"

#include <cstdlib>
#include <sstream>
#include <strings.h>

bool BoundInterface::operator<(const BoundInterface& o) const {
    // A non-zero strcasecmp settles the order, and only equal names fall through to the next key.
    // So R1/Eth0 and r1/eth0 with the same address are one entry.
    if (int c = ::strcasecmp(deviceName.c_str(), o.deviceName.c_str()))
        return c < 0;
    if (int c = ::strcasecmp(interfaceName.c_str(), o.interfaceName.c_str()))
        return c < 0;
    return address < o.address;
}

bool BoundInterfaceTable::AddEntry(const BoundInterface& entry) {
    // The set does not overwrite: an entry with the same key but another description is refused
    // and the old one stays.
    return m_entries.insert(entry).second;
}

void BoundInterfaceTable::AddEntries(const std::set<BoundInterface>& entries) {
    m_entries.insert(entries.begin(), entries.end());
}

bool BoundInterfaceTable::DeleteEntry(const BoundInterface& entry) {
    // Only the key fields have to match; id, type and description of the argument are ignored.
    return m_entries.erase(entry) > 0;
}

bool BoundInterfaceTable::IsEntryExist(const BoundInterface& entry) const {
    return m_entries.count(entry) > 0;
}

std::vector<BoundInterface> BoundInterfaceTable::Find(const std::string& device,
                                                      const std::string* interfaceName) const {
    BoundInterface key;
    key.deviceName = device;
    // An empty text sorts before any other name, so without an interface the walk begins ahead of
    // the device's named interfaces.
    key.interfaceName = interfaceName ? *interfaceName : std::string();
    std::vector<BoundInterface> found;
    for (auto it = m_entries.lower_bound(key); it != m_entries.end(); ++it) {
        if (it->deviceName != device || (interfaceName && it->interfaceName != *interfaceName))
            break;
        found.push_back(*it);
    }
    return found;
}

std::vector<BoundInterface> BoundInterfaceTable::FindEntries(const std::string& device,
                                                             const std::string& interfaceName) const {
    return Find(device, &interfaceName);
}

std::vector<BoundInterface> BoundInterfaceTable::FindEntries(const std::string& device) const {
    return Find(device, nullptr);
}

bool BoundInterfaceTable::LoadFromStream(std::istream& in) {
    CSVParser csv;
    csv.LoadFromStream(in);
    static const char* const kTitles[] = {"Id",        "Device Name", "Device Type",
                                          "Interface", "IP Address",  "Description"};
    // Row 0 is the version line, whose content is not checked; row 1 must hold the titles.
    if (csv.size() < 2 || csv.GetAt(1).size() < 6)
        return false;
    for (int i = 0; i < 6; ++i)
        if (csv.GetAt(1, i) != kTitles[i])
            return false;
    m_entries.clear();
    for (unsigned row = 2; row < csv.size(); ++row) {
        const CSVLineParser& line = csv.GetAt(static_cast<int>(row));
        // A data row with any other number of cells is skipped, and the load still succeeds.
        if (line.size() != 6)
            continue;
        BoundInterface e;
        e.id = std::atoi(line.GetAt(0).c_str());
        e.deviceName = line.GetAt(1);
        e.deviceType = std::atoi(line.GetAt(2).c_str());
        e.interfaceName = line.GetAt(3);
        e.address = IpLocation(line.GetAt(4));
        e.description = line.GetAt(5);
        // Of several rows with equal keys the first one stays.
        m_entries.insert(e);
    }
    return true;
}

bool BoundInterfaceTable::SaveToStream(std::ostream& out) const {
    std::string text;
    vexa::tables::AppendCsvLine(text, {"version:1.0", "Internet Bound Interface"});
    vexa::tables::AppendCsvLine(
        text, {"Id", "Device Name", "Device Type", "Interface", "IP Address", "Description"});
    for (const BoundInterface& e : m_entries)
        vexa::tables::AppendCsvLine(text, {std::to_string(e.id), e.deviceName, std::to_string(e.deviceType),
                                           e.interfaceName, e.address.textFormByMaskLen(), e.description});
    out << text;
    return true;
}

bool BoundInterfaceTable::LoadFromFile(const std::string& path) {
    std::string text;
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    std::istringstream in(text);
    return LoadFromStream(in);
}

bool BoundInterfaceTable::SaveToFile(const std::string& path) const {
    std::ostringstream out;
    return SaveToStream(out) && vexa::tables::WriteTableFile(path, out.str());
}
