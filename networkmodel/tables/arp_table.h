#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

class IOVTableParsor;

// One learned address of a device's ARP table.
struct ArpRecord {
    int32_t number = 0; // the leading number of the older four-line form
    std::string mac;    // 0011.2233.4455 when normalised
    std::string ip;
    std::string interfaceName;
    std::string extra;  // carried only
    std::string vendor; // written, not read back
    int32_t flags = 0;  // carried only
};

// The comparison of one entry across two tables; result is one of the codes of ArpTable.
struct ArpRecordPair {
    ArpRecord first;
    ArpRecord second;
    int32_t result = 0;
};

// One device's ARP table, stored as a small CSV file in its data folder. Rows keep their insertion
// order; only the CSV reader drops repeated rows.
class ArpTable {
public:
    enum CompareResult { kSame = 1, kChanged = 16, kOnlyFirst = 256, kOnlySecond = 4096 };

    void InsertArpRecord(const ArpRecord& record) { m_records.push_back(record); }
    std::size_t GetCount() const { return m_records.size(); }
    ArpRecord& operator[](unsigned i) { return m_records[i]; }
    std::vector<ArpRecord>& GetRecords() { return m_records; }
    // Every record whose MAC text equals mac exactly.
    void RemoveArpRecord(const std::string& mac);
    void RemoveArpRecord(unsigned index);
    // Empties the records; time, file name and host name stay.
    void Clear() { m_records.clear(); }

    int64_t GetTime() const { return m_time; }
    void SetTime(int64_t time) { m_time = time; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    std::string GetHostname() const { return m_hostname; }
    void SetHostname(const std::string& name) { m_hostname = name; }

    static void SetParser(IOVTableParsor* parser);

    // Cuts command output into IP, MAC and interface with a rule file; a row of fewer than three
    // cells empties the table and fails.
    bool ParseArpTable(const std::string& ruleFile, const std::string& text);

    // existsOnly: only whether the file is there. A missing file leaves the table unchanged.
    bool LoadArpTable(const std::string& path, bool existsOnly);
    // The CSV form, else the older four-line form (then always true).
    bool LoadArpTable(std::istream& in);
    bool SaveArpTable(const std::string& path) const { return ExportArpTable(path); }
    bool ExportArpTable(const std::string& path) const;
    // A table file, else raw output converted by the outside parser.
    bool ImportArpTable(const std::string& path, const std::string& host, int hint);
    bool ImportArpTable(std::istream& in, const std::string& host, int hint);

    // Append the matching records to output: interface or MAC containing text ignoring case, IP
    // containing it exactly.
    void FilterArpTableWithPort(ArpTable& output, const std::string& text) const;
    void FilterArpTableWithMac(ArpTable& output, const std::string& text) const;
    void FilterArpTableWithIp(ArpTable& output, const std::string& text) const;

    // Appends the entry-by-entry comparison of first and second; this table takes no part.
    void GetArpCompareResult(ArpTable& first, ArpTable& second, std::vector<ArpRecordPair>& output) const;

protected:
    bool ExportToCSV(std::ostream& out) const;
    bool ImportFromCSV(std::istream& in);
    bool ImportFromTxt(std::istream& in, const std::string& host, int hint);

private:
    std::string ToCsv() const;

    std::vector<ArpRecord> m_records;
    int64_t m_time = 0;
    std::string m_fileName;
    std::string m_hostname;
};
