/*
 * Fills a table of ARP records from CSV, from a four-line text form or from raw device output,
 * writes it back as CSV, filters it and compares two tables. The CSV reader is the centre of the
 * loading code: stream readers try it first, and raw text is converted to CSV by the parser set
 * through SetParser and then read by it too. That reader appends, so its callers empty the table
 * beforehand. Filters and the comparison add to the output they are given and leave its earlier
 * content in place.
 */
#include "networkmodel/tables/arp_table.h"

#include "core/storage/host_name.h"
#include "core/text/cli_result_rule.h"
#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"
#include "networkmodel/address/dotted_text.h"
#include "networkmodel/tables/ov_table_parsor.h"
#include "networkmodel/tables/port_name.h"
#include "networkmodel/tables/table_file.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <sstream>
#include <unordered_map>
#include <unordered_set>

namespace {

// Shared by all tables; while it is null, raw text cannot be converted and only CSV input can be
// imported.
IOVTableParsor* g_arpParser = nullptr;

std::string Upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Only the success flag matters here; the converted number is dropped.
bool IsDottedAddress(const std::string& text) {
    bool ok = false;
    OV_AsciiToNetAddr(text.c_str(), ok);
    return ok;
}

// The line break keeps fields apart, so "ab" + "c" and "a" + "bc" give different keys. Case is
// folded, which makes entries equal whatever their spelling.
std::string EntryKey(const ArpRecord& r) {
    return StlHelper::toLower(r.ip) + '\n' + StlHelper::toLower(r.mac) + '\n' +
           StlHelper::toLower(r.interfaceName);
}

} // namespace

// Removes every record with this MAC. The comparison is exact, so case and separators must match
// the stored text.
void ArpTable::RemoveArpRecord(const std::string& mac) {
    m_records.erase(
        std::remove_if(m_records.begin(), m_records.end(), [&](const ArpRecord& r) { return r.mac == mac; }),
        m_records.end());
}

// An index past the end is ignored; after a removal the later records move down by one.
void ArpTable::RemoveArpRecord(unsigned index) {
    if (index < m_records.size())
        m_records.erase(m_records.begin() + index);
}

// Only the pointer is kept, so the parser must outlive the imports that use it.
void ArpTable::SetParser(IOVTableParsor* parser) {
    g_arpParser = parser;
}

// All or nothing: one row with fewer than three cells, or an exception, discards the rows already
// taken. The rule must deliver IP, MAC and interface in that order.
bool ArpTable::ParseArpTable(const std::string& ruleFile, const std::string& text) {
    Clear();
    CCliResultRule rule;
    try {
        if (!rule.LoadFile(ruleFile))
            return false;
        for (const std::vector<std::string>& cells : rule.ParseResult(text, false)) {
            if (cells.size() < 3) {
                Clear();
                return false;
            }
            ArpRecord r;
            r.interfaceName = vexa::tables::ShortPortName(cells[2]);
            r.ip = cells[0];
            r.mac = NormalizeToMacAddress(cells[1], 4);
            m_records.push_back(std::move(r));
        }
    } catch (const std::exception&) {
        Clear();
        return false;
    }
    return true;
}

bool ArpTable::ImportFromCSV(std::istream& in) {
    // The error state must go first, because seekg does nothing on a stream whose earlier read
    // failed.
    in.clear();
    in.seekg(0);
    CSVLineParser line;
    if (!line.ReadFromStream(in))
        return false;
    // The first line is read but not checked; the column titles must be on the second. Further
    // columns, such as the vendor, are allowed and ignored.
    if (!line.ReadFromStream(in) || line.size() < 3 || line.GetAt(0) != "Interface" ||
        line.GetAt(1) != "IP Address" || line.GetAt(2) != "MAC Address")
        return false;
    std::unordered_set<std::string> taken;
    while (line.ReadFromStream(in)) {
        if (line.size() < 3)
            continue;
        ArpRecord r;
        r.interfaceName = line.GetAt(0);
        r.ip = line.GetAt(1);
        // Counted on the raw text: "0011.2233.4455" has 12 digits and passes, "0011.2233.44" has
        // 10 and the row is skipped.
        if (CountHexDigit(line.GetAt(2)) != 12)
            continue;
        r.mac = NormalizeToMacAddress(line.GetAt(2), 4);
        if (!IsDottedAddress(r.ip) || !IsValidMacAddress(r.mac, false) ||
            !IsValidInterfaceName(r.interfaceName))
            continue;
        // Checked after normalizing, so two spellings that normalize to one MAC count as
        // duplicates and the first row stays. Interface case still matters, and records from
        // before this call are not considered.
        if (!taken.insert(r.mac + '\n' + r.ip + '\n' + r.interfaceName).second)
            continue;
        m_records.push_back(std::move(r));
    }
    return true;
}

bool ArpTable::LoadArpTable(std::istream& in) {
    Clear();
    if (ImportFromCSV(in))
        return true;
    // The older form: number, interface, IP and MAC on four lines each.
    in.clear();
    in.seekg(0);
    std::string lines[4];
    for (;;) {
        // The only way out of the loop: a group cut short by the end of input is dropped, so ten
        // lines give two records.
        for (std::string& l : lines)
            if (!std::getline(in, l))
                return true;
        ArpRecord r;
        // atoi stops at a carriage return, so this line needs no cutting; text without a number
        // gives 0.
        r.number = std::atoi(lines[0].c_str());
        for (int i = 1; i < 4; ++i)
            vexa::tables::CutAtCr(lines[i]);
        r.interfaceName = lines[1];
        r.ip = lines[2];
        r.mac = lines[3];
        m_records.push_back(std::move(r));
    }
}

bool ArpTable::LoadArpTable(const std::string& path, bool existsOnly) {
    const std::string resolved = vexa::tables::FindTableFile(path);
    // A pure existence check returns before the table is touched. A failed read below also leaves
    // the old content, since clearing happens in the stream overload.
    if (existsOnly)
        return !resolved.empty();
    std::string text;
    if (resolved.empty() || !vexa::tables::ReadTableFile(resolved, text))
        return false;
    std::istringstream in(text);
    bool ok = LoadArpTable(in);
    m_fileName = path;
    m_time = vexa::tables::FileTimeOrNow(resolved);
    return ok;
}

std::string ArpTable::ToCsv() const {
    std::string out;
    out.reserve(64 + m_records.size() * 48);
    // These two lines match what ImportFromCSV expects: one free line, then the titles. The record
    // number is not written.
    vexa::tables::AppendCsvLine(out, {"version:1.0", "hostname:" + m_hostname});
    vexa::tables::AppendCsvLine(out, {"Interface", "IP Address", "MAC Address", "Vendor"});
    for (const ArpRecord& r : m_records)
        vexa::tables::AppendCsvLine(out, {r.interfaceName, r.ip, r.mac, r.vendor});
    return out;
}

bool ArpTable::ExportToCSV(std::ostream& out) const {
    return vexa::tables::WriteTableText(out, ToCsv());
}

bool ArpTable::ExportArpTable(const std::string& path) const {
    return vexa::tables::WriteTableFile(path, ToCsv());
}

bool ArpTable::ImportFromTxt(std::istream& in, const std::string& host, int hint) {
    std::string csv;
    auto convert = [&](const std::string& text, std::string& out) {
        return g_arpParser && g_arpParser->ParseArpTable(host.c_str(), text.c_str(), hint, out);
    };
    if (!vexa::tables::ConvertRawText(in, convert, csv))
        return false;
    // The parser's output passes the same header, address and duplicate checks as a CSV file.
    std::istringstream converted(csv);
    return ImportFromCSV(converted);
}

bool ArpTable::ImportArpTable(std::istream& in, const std::string& host, int hint) {
    Clear();
    if (!in.good())
        return false;
    // The order is safe to try because a CSV attempt that returns false has added no records.
    if (!ImportFromCSV(in) && !ImportFromTxt(in, host, hint))
        return false;
    m_time = vexa::tables::NowSeconds();
    m_hostname = host;
    return true;
}

bool ArpTable::ImportArpTable(const std::string& path, const std::string& host, int hint) {
    Clear();
    std::string text;
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    std::istringstream in(text);
    return ImportArpTable(in, host, hint);
}

// Finds the text anywhere in the name, ignoring case: "gi1" matches both "Gi1/0" and "Gi10/1". An
// empty text matches every record.
void ArpTable::FilterArpTableWithPort(ArpTable& output, const std::string& text) const {
    const std::string wanted = Upper(text);
    for (const ArpRecord& r : m_records)
        if (Upper(r.interfaceName).find(wanted) != std::string::npos)
            output.InsertArpRecord(r);
}

void ArpTable::FilterArpTableWithMac(ArpTable& output, const std::string& text) const {
    const std::string wanted = Upper(text);
    for (const ArpRecord& r : m_records)
        if (Upper(r.mac).find(wanted) != std::string::npos)
            output.InsertArpRecord(r);
}

void ArpTable::FilterArpTableWithIp(ArpTable& output, const std::string& text) const {
    for (const ArpRecord& r : m_records)
        if (r.ip.find(text) != std::string::npos)
            output.InsertArpRecord(r);
}

void ArpTable::GetArpCompareResult(ArpTable& first, ArpTable& second,
                                   std::vector<ArpRecordPair>& output) const {
    const std::vector<ArpRecord>& a = first.m_records;
    const std::vector<ArpRecord>& b = second.m_records;

    // Step 1: equal entries, each record of either table matched at most once, earliest first.
    std::unordered_map<std::string, std::deque<std::size_t>> unmatchedByEntry;
    for (std::size_t j = 0; j < b.size(); ++j)
        unmatchedByEntry[EntryKey(b[j])].push_back(j);
    std::vector<bool> aMatched(a.size()), bMatched(b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto it = unmatchedByEntry.find(EntryKey(a[i]));
        if (it == unmatchedByEntry.end() || it->second.empty())
            continue;
        std::size_t j = it->second.front();
        it->second.pop_front();
        aMatched[i] = bMatched[j] = true;
        output.push_back({a[i], b[j], kSame});
    }

    // Step 2: the rest of the first table against the first unmatched record with its address.
    std::unordered_map<std::string, std::size_t> firstUnmatchedByIp;
    for (std::size_t j = 0; j < b.size(); ++j)
        if (!bMatched[j])
            firstUnmatchedByIp.emplace(StlHelper::toLower(b[j].ip), j);
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (aMatched[i])
            continue;
        // The entry is not used up, so two leftover records with one address can both be paired
        // with the same record of the second table.
        auto it = firstUnmatchedByIp.find(StlHelper::toLower(a[i].ip));
        if (it == firstUnmatchedByIp.end()) {
            output.push_back({a[i], ArpRecord(), kOnlyFirst});
            continue;
        }
        const ArpRecord& other = b[it->second];
        bool differs = StlHelper::toLower(a[i].mac) != StlHelper::toLower(other.mac) ||
                       StlHelper::toLower(a[i].interfaceName) != StlHelper::toLower(other.interfaceName);
        output.push_back({a[i], other, differs ? kChanged : kSame});
    }

    // Step 3: unmatched records of the second table whose address no pair so far starts with.
    std::unordered_set<std::string> firstIps;
    for (const ArpRecordPair& p : output)
        firstIps.insert(StlHelper::toLower(p.first.ip));
    for (std::size_t j = 0; j < b.size(); ++j) {
        if (bMatched[j] || firstIps.count(StlHelper::toLower(b[j].ip)))
            continue;
        output.push_back({ArpRecord(), b[j], kOnlySecond});
        // Keeps the set in step with the pair just added, which starts with an empty address;
        // later leftovers without an address are then passed over.
        firstIps.insert(std::string());
    }
}
