/*
 * Fills a table of forwarding rows grouped by port, answers which ports a MAC was seen on, and
 * writes the rows back as CSV. Rule-file parsing and the CSV import both drop rows through one
 * process-wide set of site filters; the older three-line layout bypasses them. Raw text goes
 * through the outside parser, whose CSV takes the same import path as a saved file. Rows are added
 * through Append, which keeps the record count and the MAC index in step with them. The filter
 * methods copy matching rows into a second table.
 */
#include "networkmodel/tables/mac_table.h"

#include "core/runtime/ov_thread.h"
#include "core/storage/host_name.h"
#include "core/storage/ov_file_system.h"
#include "core/text/cli_result_rule.h"
#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"
#include "networkmodel/tables/ov_table_parsor.h"
#include "networkmodel/tables/port_name.h"
#include "networkmodel/tables/row_index_set.h"
#include "networkmodel/tables/table_file.h"

#include <cstdlib>
#include <functional>
#include <sstream>

namespace {

// Shared by all tables and not deleted here. While it is null, ImportFromTxt converts nothing and
// fails.
IOVTableParsor* g_macParser = nullptr;

// Site filters: loaded once they hold a pattern, read-only afterwards.
struct MacFilters {
    OV_Thread::Mutex mutex;
    std::vector<std::string> macPatterns;
    std::vector<std::string> portPatterns;
};

MacFilters& Filters() {
    static MacFilters filters;
    return filters;
}

void ReadPatterns(const std::string& fileName, std::vector<std::string>& patterns) {
    // A list that is already filled is left alone, so repeated calls do not add the same patterns
    // twice.
    if (!patterns.empty())
        return;
    std::string text;
    if (!vexa::tables::ReadTableFile(OVFileSystem::GetSystemConfFolder() + fileName, text))
        return;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        StlHelper::trim(line, " \r\t");
        if (!line.empty())
            patterns.push_back(line);
    }
}

// A snapshot of both lists, taken after loading them under the lock.
struct FilterSnapshot {
    std::vector<std::string> mac;
    std::vector<std::string> port;

    static bool Matches(const std::vector<std::string>& patterns, const std::string& value) {
        for (const std::string& p : patterns)
            if (StlHelper::MatchWithQuestionMark(p.c_str(), value.c_str(), true))
                return true;
        return false;
    }
    // Patterns meet the MAC text as the source wrote it, not a normalised form, so they must use
    // the same separators.
    bool DropsMac(const std::string& text) const { return Matches(mac, text); }
    bool DropsPort(const std::string& text) const { return Matches(port, text); }
};

// LoadFilter has released the mutex before it is taken again here. The copies let an import test
// its rows without holding the lock.
FilterSnapshot CurrentFilters() {
    MacTable::LoadFilter();
    MacFilters& f = Filters();
    OV_Thread::Guard guard(&f.mutex);
    return {f.macPatterns, f.portPatterns};
}

// Uses the same five fields as MacRecord::operator<, because rows that SameRow calls equal must
// hash alike. The VLAN goes above the 48 address bits; VLAN bits lost in the shift can only cause
// collisions, which SameRow settles.
uint64_t RowHash(const MacRecord& r) {
    uint64_t h = vexa::tables::RowIndexSet::Mix(static_cast<uint64_t>(r.mac.LonglongForm()) ^
                                                (static_cast<uint64_t>(r.vlanId) << 48));
    for (const std::string* s : {&r.portName, &r.ipAddress, &r.dnsName})
        h = vexa::tables::RowIndexSet::Mix(h ^ std::hash<std::string>()(*s));
    return h;
}

// Equal means neither sorts before the other, so rows differing only in VLAN name or vendor count
// as the same row.
bool SameRow(const MacRecord& a, const MacRecord& b) {
    return !(a < b) && !(b < a);
}

} // namespace

// The first field that differs decides. A field added here must also go into RowHash, or the
// repeat check would miss equal rows.
bool MacRecord::operator<(const MacRecord& o) const {
    if (vlanId != o.vlanId)
        return vlanId < o.vlanId;
    if (mac != o.mac)
        return mac < o.mac;
    if (int c = portName.compare(o.portName))
        return c < 0;
    if (int c = ipAddress.compare(o.ipAddress))
        return c < 0;
    return dnsName.compare(o.dnsName) < 0;
}

void MacTable::Clear() {
    m_portRecords.clear();
    m_macPorts.clear();
    // The flag must fall together with the index; otherwise GetPortByMac would search an empty
    // index and never rebuild it.
    m_macPortsBuilt = false;
    m_recordCount = 0;
}

MacRecord* MacTable::operator[](unsigned i) {
    if (i >= m_recordCount)
        return nullptr;
    for (auto& [port, rows] : m_portRecords) {
        if (i < rows.size())
            return &rows[i];
        // Takes off the rows of the port passed over: with ports of 3 and 2 rows, i = 4 becomes 1,
        // the second port's second row.
        i -= static_cast<unsigned>(rows.size());
    }
    return nullptr;
}

void MacTable::InsertMacRecord(const std::string& port, const MacRecord& row) {
    InsertMacRecord(port, MacRecord(row));
}

void MacTable::InsertMacRecord(const std::string& port, MacRecord&& row) {
    Append(m_portRecords[port], port, std::move(row));
}

void MacTable::Append(PortRows& rows, const std::string& port, MacRecord&& row) {
    // Before the first GetPortByMac there is no index to maintain. Afterwards the pair must be
    // added here, while row still holds its values; the move below empties its strings.
    if (m_macPortsBuilt)
        m_macPorts[row.mac.LonglongForm()].emplace(port, row.vlanId);
    rows.push_back(std::move(row));
    ++m_recordCount;
}

bool MacTable::GetPortByMac(const int64_t& mac, PortVlanSet& ports) const {
    // Built on the first question: loading a large table should not pay for an index nobody asks.
    if (!m_macPortsBuilt) {
        for (const auto& [port, rows] : m_portRecords)
            for (const MacRecord& r : rows)
                m_macPorts[r.mac.LonglongForm()].emplace(port, r.vlanId);
        m_macPortsBuilt = true;
    }
    auto it = m_macPorts.find(mac);
    if (it == m_macPorts.end())
        return false;
    // The set is not cleared, so a caller can gather the ports of several MACs in one set.
    ports.insert(it->second.begin(), it->second.end());
    return true;
}

void MacTable::SetParser(IOVTableParsor* parser) {
    g_macParser = parser;
}

void MacTable::LoadFilter() {
    MacFilters& f = Filters();
    // Held across both reads, so two threads cannot fill the same list at once.
    OV_Thread::Guard guard(&f.mutex);
    ReadPatterns("fix_FilterMac.def", f.macPatterns);
    ReadPatterns("fix_FilterPort.def", f.portPatterns);
}

bool MacTable::ParseMacTable(const std::string& ruleFile, const std::string& text) {
    Clear();
    // Taken once, so all rows of this parse meet the same patterns.
    const FilterSnapshot filters = CurrentFilters();
    CCliResultRule rule;
    // A rule file that throws while loading is reported like one that is refused: false, with the
    // table already empty.
    try {
        if (!rule.LoadFile(ruleFile))
            return false;
    } catch (const std::exception&) {
        return false;
    }
    for (const std::vector<std::string>& cells : rule.ParseResult(text, false)) {
        // Cells 0 and 1 are needed by every row; cell 2 only by a row that is kept.
        if (cells.size() < 2) {
            Clear();
            return false;
        }
        MacRecord row;
        row.vlanId = static_cast<uint32_t>(std::atoi(cells[0].c_str()));
        const std::string& macText = cells[1];
        // Checked before the port cell is required, so a heading or other line without a valid MAC
        // is skipped even when it has just two cells.
        if (!IsValidMacAddress(macText, false) || filters.DropsMac(macText))
            continue;
        if (cells.size() < 3) {
            Clear();
            return false;
        }
        std::string port = StlHelper::trump(cells[2]);
        // The port filter sees the name before ShortPortName shortens it, so patterns must match
        // the form in the command output.
        if (filters.DropsPort(port))
            continue;
        row.mac = MacAddress(Str2LongLong(macText));
        row.portName = vexa::tables::ShortPortName(port);
        // The row is passed as an lvalue and copied, so the port reference into row.portName stays
        // valid during the insert.
        InsertMacRecord(row.portName, row);
    }
    return true;
}

bool MacTable::ParseDefaultMacTable(const char* text) {
    return ParseMacTable(OVFileSystem::GetSystemConfFolder() + "fix_CliMacRule.xml", text ? text : "");
}

bool MacTable::ImportFromCSV(std::istream& in) {
    // seekg does nothing on a stream in a failed state, so the state is cleared first. This lets a
    // stream be read again after an earlier attempt ran to its end.
    in.clear();
    in.seekg(0);
    CSVLineParser::StreamLines lines(in);
    // A stream does not tell its line count, so 1024 is just a starting size.
    return ImportCsvLines(lines, 1024);
}

// Expects the table to hold no rows yet, since repeats are looked for among the rows of this
// import alone. A false return comes before any row is added, so the caller can try another layout
// on a table that is still empty.
bool MacTable::ImportCsvLines(CSVLineParser::LineSource& lines, std::size_t rowsHint) {
    CSVLineParser line;
    // The version and host name line must be there, but its content is not looked at.
    if (!line.ReadRecord(lines, 2))
        return false;
    if (!line.ReadRecord(lines, 7) || line.size() < 3 || line.GetAt(0) != "VLan ID" ||
        line.GetAt(1) != "Mac Address" || line.GetAt(2) != "Port Name")
        return false;
    // The seventh column is optional; without this heading vlanName stays empty.
    const bool hasVlanName = line.size() > 6 && line.GetAt(6) == "VLan Name";
    const FilterSnapshot filters = CurrentFilters();
    // Rows go straight to their port; the repeat check finds a taken row through (port rows, index).
    std::vector<std::pair<const PortRows*, uint32_t>> taken;
    // The pointers stay good because std::map does not move its nodes, and the indexes because
    // rows are only added at the back.
    taken.reserve(rowsHint);
    vexa::tables::RowIndexSet seen(rowsHint);
    std::string lastPort;
    PortRows* portRows = nullptr;
    while (line.ReadRecord(lines, 7)) {
        const unsigned n = line.size();
        // A short line is passed over here, whereas ParseMacTable gives up the whole table for
        // one.
        if (n < 3)
            continue;
        const std::string& macText = line.GetAt(1);
        if (!IsValidMacAddress(macText, false) || filters.DropsMac(macText))
            continue;
        std::string port = StlHelper::trump(line.GetAt(2));
        if (filters.DropsPort(port))
            continue;
        MacRecord row;
        row.vlanId = static_cast<uint32_t>(std::atoi(line.GetAt(0).c_str()));
        row.mac = MacAddress(Str2LongLong(macText));
        // The port name is kept as the file has it, without ShortPortName.
        row.portName = std::move(port);
        if (n > 4)
            row.ipAddress = line.GetAt(4);
        if (n > 5)
            row.dnsName = line.GetAt(5);
        if (hasVlanName && n > 6)
            row.vlanName = line.GetAt(6);
        // The number this row will have in taken if it is new. Each successful Insert must
        // therefore be followed by exactly one addition to taken, or later comparisons would look
        // at the wrong row.
        const auto index = static_cast<uint32_t>(taken.size());
        if (!seen.Insert(RowHash(row), index,
                         [&](uint32_t i) { return SameRow((*taken[i].first)[taken[i].second], row); }))
            continue;
        // Neighbouring rows of one port reuse the pointer and save a map lookup. The null test
        // covers a first row whose port name is empty and so equals the initial lastPort.
        if (!portRows || row.portName != lastPort) {
            lastPort = row.portName;
            portRows = &m_portRecords[lastPort];
        }
        // Must come before Append: the current size is the index the row is about to get. Append
        // is given lastPort because row, with its portName, is moved away.
        taken.emplace_back(portRows, static_cast<uint32_t>(portRows->size()));
        Append(*portRows, lastPort, std::move(row));
    }
    return true;
}

bool MacTable::LoadMacTable(std::istream& in) {
    Clear();
    if (ImportFromCSV(in))
        return true;
    // The older layout: VLAN, MAC and port on three lines each, taken as they stand.
    in.clear();
    in.seekg(0);
    std::string vlan, mac, port;
    while (std::getline(in, vlan)) {
        // An unfinished last group is dropped: eight lines give two rows.
        if (!std::getline(in, mac))
            return true;
        if (!std::getline(in, port))
            break;
        vexa::tables::CutAtCr(vlan);
        vexa::tables::CutAtCr(mac);
        vexa::tables::CutAtCr(port);
        MacRecord row;
        row.vlanId = static_cast<uint32_t>(std::atoi(vlan.c_str()));
        row.mac = MacAddress(Str2LongLong(mac));
        row.portName = port;
        InsertMacRecord(port, row);
    }
    return true;
}

bool MacTable::LoadMacTable(const std::string& path) {
    const std::string resolved = vexa::tables::FindTableFile(path);
    std::string text;
    if (resolved.empty() || !vexa::tables::ReadTableFile(resolved, text))
        return false;
    // Read from the text itself: a large table is not copied into a stream first.
    Clear();
    vexa::tables::TextLines lines(text);
    // The line count serves as the size hint, so the repeat check starts out large enough for the
    // file.
    bool ok = ImportCsvLines(lines, vexa::tables::CountLines(text));
    if (!ok) {
        // The stream overload clears the table, tries the CSV layout again and then falls back to
        // three lines per row.
        std::istringstream in(text);
        ok = LoadMacTable(in);
    }
    // Keeps the path as the caller gave it, while the time comes from the file that was actually
    // found.
    m_fileName = path;
    m_time = vexa::tables::FileTimeOrNow(resolved);
    return ok;
}

std::string MacTable::ToCsv() const {
    std::string out;
    // 48 bytes a row is an estimate; the string still grows when rows are longer.
    out.reserve(64 + m_recordCount * 48);
    vexa::tables::AppendCsvLine(out, {"version:1.0", "hostname:" + m_hostname});
    // ImportCsvLines compares the first three headings and the last one exactly, so a change here
    // must be made there too.
    vexa::tables::AppendCsvLine(
        out, {"VLan ID", "Mac Address", "Port Name", "Vendor", "IP Address", "DNS Name", "VLan Name"});
    // The VLAN is written as a signed number so that atoi reads it back: 4294967295 goes out as -1
    // and returns as the same value.
    for (const auto& [port, rows] : m_portRecords)
        for (const MacRecord& r : rows)
            vexa::tables::AppendCsvLine(out, {std::to_string(static_cast<int>(r.vlanId)), r.mac.UpperDotted(),
                                              r.portName, r.vendor, r.ipAddress, r.dnsName, r.vlanName});
    return out;
}

bool MacTable::ExportMacTable(std::ostream& out) const {
    return vexa::tables::WriteTableText(out, ToCsv());
}

bool MacTable::ExportMacTable(const std::string& path) const {
    return vexa::tables::WriteTableFile(path, ToCsv());
}

bool MacTable::ImportFromTxt(std::istream& in, const std::string& host, int hint) {
    std::string csv;
    auto convert = [&](const std::string& text, std::string& out) {
        return g_macParser && g_macParser->ParseMacTable(host.c_str(), text.c_str(), hint, out);
    };
    if (!vexa::tables::ConvertRawText(in, convert, csv))
        return false;
    // The parser must deliver the layout ToCsv writes, with the leading line and the headings. Its
    // rows then pass the site filters and the repeat check like those of a file.
    std::istringstream converted(csv);
    return ImportFromCSV(converted);
}

bool MacTable::ImportMacTable(std::istream& in, const std::string& host, int hint) {
    Clear();
    if (in.fail())
        return false;
    if (!ImportFromCSV(in) && !ImportFromTxt(in, host, hint))
        return false;
    // Set after a successful import; a failed one leaves the old time and host name beside an
    // empty table.
    m_time = vexa::tables::NowSeconds();
    m_hostname = host;
    return true;
}

bool MacTable::ImportMacTable(const std::string& path, const std::string& host, int hint) {
    // Cleared before the file is read, so an unreadable file leaves an empty table, unlike
    // LoadMacTable with a path.
    Clear();
    std::string text;
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    std::istringstream in(text);
    return ImportMacTable(in, host, hint);
}

// The target must be a different table, as adding rows to the one being walked would invalidate
// the loop's iterators. The same holds for the two filters below.
void MacTable::FilterMacTableWithVlan(MacTable& target, const std::string& filter) const {
    const uint32_t vlan = static_cast<uint32_t>(std::atoi(filter.c_str()));
    for (const auto& [port, rows] : m_portRecords)
        for (const MacRecord& r : rows) {
            // An empty filter takes all rows. A row with a VLAN name is matched by that name
            // alone: "10" finds "Floor10" but not VLAN 10 named "Office". Rows without a name
            // compare the number, and a filter that is not numeric counts as 0 there.
            bool match =
                filter.empty() ||
                (r.vlanName.empty() ? r.vlanId == vlan
                                    : StlHelper::findIgnoreCase(r.vlanName, filter, 0) != std::string::npos);
            if (match)
                target.InsertMacRecord(r.portName, r);
        }
}

void MacTable::FilterMacTableWithMac(MacTable& target, const std::string& filter) const {
    // The filter's own form picks the text to search: "2233.44" is looked for in 0011.2233.4455,
    // "223344" in 001122334455. Colons or dashes occur in neither form, so a filter holding them
    // finds nothing.
    const bool dotted = filter.find('.') != std::string::npos;
    for (const auto& [port, rows] : m_portRecords)
        for (const MacRecord& r : rows) {
            std::string text = dotted ? r.mac.UpperDotted() : r.mac.UpperPlain();
            if (StlHelper::findIgnoreCase(text, filter, 0) != std::string::npos)
                target.InsertMacRecord(r.portName, r);
        }
}

void MacTable::FilterMacTableWithPort(MacTable& target, const std::string& filter) const {
    for (const auto& [port, rows] : m_portRecords)
        for (const MacRecord& r : rows)
            if (StlHelper::findIgnoreCase(r.portName, filter, 0) != std::string::npos)
                target.InsertMacRecord(r.portName, r);
}
