#pragma once

#include <istream>
#include <set>
#include <string>
#include <vector>

class IOVTableParsor;

// One blocked port of a switch and the VLAN it is blocked in, as the file writes them.
struct STPTableEntry {
    std::string port;
    std::string vlan;
    int number = 0; // carried only
};

// The blocked ports of one switch, kept with the stored text they were read from: the file is
// written back byte for byte.
class STPTable {
public:
    // Empties rows, text and name; time 0; the file name stays.
    void Clear();
    const std::string& GetText() const { return m_text; }
    const std::string& GetName() const { return m_name; }
    const std::vector<STPTableEntry>& GetEntries() const { return m_rows; }
    void SetFileName(const std::string& name) { m_fileName = name; }
    const std::string& GetFileName() const { return m_fileName; }
    void SetTime(int time) { m_time = time; }
    int GetTime() const { return m_time; }

    static void SetParser(IOVTableParsor* parser);

    // The stored form: "version:100" with "name:" on line 1, the titles ID, Blockedport, VLAN on
    // line 2, rows after.
    bool LoadStpData(const char* data);
    // A stored file of at most 10,000,000 bytes.
    bool ParseBinfile(const char* path);
    // Stored text, else raw output converted by the outside parser.
    bool ImportStpTable(const std::string& path, const std::string& host, int hint);
    bool ImportStpTable(std::istream& text, const std::string& host, int hint);
    bool SaveToFile(const char* path) const;

    // Inserts into blocked the VLANs of vlans in which port is blocked; answers blocked's size.
    int GetBlockedVlans(const std::string& port, const std::set<int>& vlans, std::set<int>& blocked) const;

private:
    std::vector<STPTableEntry> m_rows;
    std::string m_text;
    std::string m_name;
    std::string m_fileName;
    int m_time = 0;
};
