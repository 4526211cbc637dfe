/*
 * Reads the blocked ports of a switch from stored text, or from raw command output after
 * conversion, and answers in which VLANs a port is blocked. The loading paths all end in
 * LoadStpData, which checks the two head lines, fills the rows and keeps the text that SaveToFile
 * writes. The converter is shared by all tables and has to be set before raw output can be
 * imported.
 */
#include "networkmodel/tables/stp_table.h"

#include "core/text/csv_parser.h"
#include "core/text/stl_helper.h"
#include "networkmodel/tables/ov_table_parsor.h"
#include "networkmodel/tables/table_file.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <sstream>

namespace {

// Not owned: the host must keep the parser alive while it is set here.
IOVTableParsor* g_stpParser = nullptr;

constexpr long long kMaxStpFileSize = 10'000'000;

} // namespace

void STPTable::Clear() {
    m_rows.clear();
    m_text.clear();
    m_name.clear();
    m_time = 0;
}

void STPTable::SetParser(IOVTableParsor* parser) {
    g_stpParser = parser;
}

bool STPTable::LoadStpData(const char* data) {
    // Rows and text go before the first check, so a failed load leaves neither. For that reason
    // data must not point into this table's own text.
    m_rows.clear();
    m_text.clear();
    if (!data || std::strncmp(data, "version:100", 11) != 0)
        return false;
    CSVParser csv;
    csv.Load(data);
    if (csv.size() < 2)
        return false;
    const CSVLineParser& head = csv.GetAt(0);
    if (head.size() < 2)
        return false;
    const std::string nameField = head.GetAt(1).substr(0, 255);
    std::size_t at = nameField.find("name:");
    if (at != std::string::npos) {
        std::string name = nameField.substr(at + 5);
        // Cuts the carriage return of a CRLF line end: "name:sw1\r" gives "sw1".
        std::size_t cr = name.find('\r');
        m_name = cr == std::string::npos ? name : name.substr(0, cr);
    }
    const CSVLineParser& titles = csv.GetAt(1);
    if (titles.size() < 3 || titles.GetAt(0) != "ID" || titles.GetAt(1) != "Blockedport" ||
        titles.GetAt(2) != "VLAN")
        return false;
    // The ID cell is not kept, and rows with fewer than three cells are skipped.
    for (unsigned i = 2; i < csv.size(); ++i) {
        const CSVLineParser& line = csv.GetAt(static_cast<int>(i));
        if (line.size() < 3)
            continue;
        STPTableEntry row;
        row.port = line.GetAt(1);
        row.vlan = line.GetAt(2);
        m_rows.push_back(std::move(row));
    }
    m_text = data;
    return true;
}

bool STPTable::ParseBinfile(const char* path) {
    m_rows.clear();
    if (!path || !*path)
        return false;
    const std::string resolved = vexa::tables::FindTableFile(path);
    struct stat st {};
    // The size is checked before the file is read into memory.
    if (resolved.empty() || ::stat(resolved.c_str(), &st) != 0 || st.st_size > kMaxStpFileSize)
        return false;
    std::string text;
    if (!vexa::tables::ReadTableFile(resolved, text))
        return false;
    return LoadStpData(text.c_str());
}

bool STPTable::ImportStpTable(std::istream& in, const std::string& host, int hint) {
    Clear();
    if (in.fail())
        return false;
    std::string text = StlHelper::fromStram(in);
    if (text.empty())
        return false;
    // Stored text is tried first, so the converter sees only what this refuses. Its result must
    // pass the same check, and m_text then holds the converted form, not the raw output.
    if (LoadStpData(text.c_str()))
        return true;
    std::string converted;
    return g_stpParser && g_stpParser->ParseStpTable(host.c_str(), text.c_str(), hint, converted) &&
           LoadStpData(converted.c_str());
}

bool STPTable::ImportStpTable(const std::string& path, const std::string& host, int hint) {
    Clear();
    std::string text;
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    std::istringstream in(text);
    return ImportStpTable(in, host, hint);
}

bool STPTable::SaveToFile(const char* path) const {
    return path && vexa::tables::WriteTableFile(path, m_text);
}

int STPTable::GetBlockedVlans(const std::string& port, const std::set<int>& vlans,
                              std::set<int>& blocked) const {
    for (const STPTableEntry& row : m_rows) {
        if (row.port != port)
            continue;
        // "VLAN0010" becomes "vlan0010", then "0010", then 10; a plain "10" gives 10 directly.
        std::string vlan = StlHelper::toLower(row.vlan);
        if (vlan.find("vlan") != std::string::npos)
            vlan.erase(0, 4);
        int number = std::atoi(vlan.c_str());
        if (vlans.count(number))
            blocked.insert(number);
    }
    // The set is not emptied first, so VLANs the caller had already put in are counted too.
    return static_cast<int>(blocked.size());
}
