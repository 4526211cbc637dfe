#pragma once

#include "core/text/csv_line_parser.h"
#include "networkmodel/tables/mac_address.h"

#include <cstdint>
#include <deque>
#include <istream>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class IOVTableParsor;

// One row of a switch forwarding table.
struct MacRecord {
    MacAddress mac;
    uint32_t vlanId = 0;
    std::string portName;
    std::string ipAddress;
    std::string dnsName;
    std::string vlanName;
    std::string vendor;

    // VLAN, MAC, port, IP and DNS name; VLAN name and vendor take no part.
    bool operator<(const MacRecord& other) const;
};

// One device's MAC address table: rows by port in insertion order, and the ports each MAC was
// seen on. Read from command output through a rule file or the outside parser, thinned by the
// site's MAC and port filter files, stored as a CSV file in the device's data folder.
class MacTable {
public:
    // A port's rows in insertion order. Rows never move once read, so a large table loads without
    // copying rows that were already placed.
    using PortRows = std::deque<MacRecord>;
    using PortMacMap = std::map<std::string, PortRows>;
    using PortVlanSet = std::set<std::pair<std::string, uint32_t>>;

    MacTable() = default;

    // Empties the rows; time, host name and file name stay.
    void Clear();
    // Number of ports.
    std::size_t size() const { return m_portRecords.size(); }
    std::size_t GetRecordCount() const { return m_recordCount; }
    // Row i counting through the ports in name order; null past the end.
    MacRecord* operator[](unsigned i);
    void InsertMacRecord(const std::string& port, const MacRecord& row);
    void InsertMacRecord(const std::string& port, MacRecord&& row);
    // Adds the (port, VLAN) pairs the MAC was seen on; false when it never was.
    bool GetPortByMac(const int64_t& mac, PortVlanSet& ports) const;
    PortMacMap& GetPortMacMap() { return m_portRecords; }

    int64_t GetTime() const { return m_time; }
    void SetTime(int64_t time) { m_time = time; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& GetHostname() const { return m_hostname; }
    void SetHostname(const std::string& name) { m_hostname = name; }

    static void SetParser(IOVTableParsor* parser);

    // Cuts command output into VLAN, MAC and port with a rule file; false when the rule file does
    // not load or a row lacks a cell it needs (the table is then empty).
    bool ParseMacTable(const std::string& ruleFile, const std::string& text);
    // ParseMacTable with "fix_CliMacRule.xml" of the system configuration folder.
    bool ParseDefaultMacTable(const char* text);

    // The table file, or the older three-line layout when it is not one (always true then).
    bool LoadMacTable(std::istream& in);
    // False when the file is missing or unreadable (the table is then unchanged).
    bool LoadMacTable(const std::string& path);
    bool ExportMacTable(std::ostream& out) const;
    bool ExportMacTable(const std::string& path) const;
    bool SaveMacTable(const std::string& path) const { return ExportMacTable(path); }
    // A table file, else raw output converted by the outside parser.
    bool ImportMacTable(std::istream& in, const std::string& host, int hint);
    bool ImportMacTable(const std::string& path, const std::string& host, int hint);

    // Add the matching rows to target, which is not cleared first.
    void FilterMacTableWithVlan(MacTable& target, const std::string& filter) const;
    void FilterMacTableWithMac(MacTable& target, const std::string& filter) const;
    void FilterMacTableWithPort(MacTable& target, const std::string& filter) const;

    // Reads "fix_FilterMac.def" and "fix_FilterPort.def" once they hold a pattern; an empty list
    // is tried again on the next call.
    static void LoadFilter();

protected:
    bool ImportFromCSV(std::istream& in);
    bool ImportFromTxt(std::istream& in, const std::string& host, int hint);

private:
    std::string ToCsv() const;
    bool ImportCsvLines(CSVLineParser::LineSource& lines, std::size_t rowsHint);
    void Append(PortRows& rows, const std::string& port, MacRecord&& row);

    PortMacMap m_portRecords;
    // Filled on the first GetPortByMac, then kept up to date.
    mutable std::unordered_map<int64_t, PortVlanSet> m_macPorts;
    mutable bool m_macPortsBuilt = false;
    std::size_t m_recordCount = 0;
    int64_t m_time = 0;
    std::string m_fileName;
    std::string m_hostname;
};
