#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class IOVTableParsor;

// One neighbour seen on a local interface.
struct CDPTableEntry {
    std::string localInterface;
    std::string interfaceName; // the neighbour's interface
    std::string deviceName;    // the neighbour
    std::string interfaceAddress;
    std::string platform;
    int32_t number = 1;

    // The platform takes no part.
    bool operator==(const CDPTableEntry& other) const {
        return localInterface == other.localInterface && interfaceName == other.interfaceName &&
               deviceName == other.deviceName && interfaceAddress == other.interfaceAddress &&
               number == other.number;
    }
    // Empties what operator== compares; the platform stays.
    void clear() {
        localInterface.clear();
        interfaceName.clear();
        deviceName.clear();
        interfaceAddress.clear();
        number = 1;
    }
};

// One device's CDP neighbour table, stored as a small CSV file in its data folder. A table whose
// names are not yet translated is passed through the outside parser while it is read, and a table
// that changed that way is written back at once, so the file is translated only once.
class CDPTable {
public:
    std::vector<CDPTableEntry>& GetCdpEntryList() { return m_entries; }
    const std::string& GetDeviceName() const { return m_deviceName; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    int64_t GetTime() const { return m_time; }
    void SetTime(int64_t time) { m_time = time; }
    bool IsTranslated() const { return m_translated; }
    // The last read translated something (and a load from a file wrote it back).
    bool IsModified() const { return m_modified; }

    static void SetParser(IOVTableParsor* parser);

    // Empties entries and device name, time 0; file name and flags stay.
    void Clear();

    // existsOnly: only whether the file is there.
    bool LoadCdpTable(const std::string& path, bool existsOnly);
    bool LoadCdpTable(std::istream& in);
    bool SaveCdpTable(const std::string& path) const;
    // A table file, else raw output converted by the outside parser.
    bool ImportCdpTable(const std::string& path, const std::string& host, int hint);
    bool ImportCdpTable(std::istream& in, const std::string& host, int hint);

protected:
    bool ImportFromCSV(std::istream& in);
    bool ExportToCSV(std::ostream& out) const;
    bool ImportFromTxt(std::istream& in, const std::string& host, int hint);

private:
    std::string ToCsv() const;
    void Translate(CDPTableEntry& entry, IOVTableParsor& parser);

    std::vector<CDPTableEntry> m_entries;
    std::string m_deviceName;
    std::string m_fileName;
    int64_t m_time = 0;
    bool m_modified = false;
    bool m_translated = false;
};
