/*
 * Reads and writes a neighbour table as CSV, passing rows that are not yet translated through a
 * parser shared by all tables. Loads and imports empty the table first and then meet in
 * ImportFromCSV, which takes the device name from the first line before it translates any row,
 * since the parser needs that name. Raw command output is first converted to the same CSV form and
 * takes the same path. Two flags carry the outcome: one says that the table changed and the other
 * that no row was left untranslated.
 */
#include "networkmodel/tables/cdp_table.h"

#include "core/text/csv_line_parser.h"
#include "core/text/stl_helper.h"
#include "networkmodel/address/dotted_text.h"
#include "networkmodel/tables/ov_table_parsor.h"
#include "networkmodel/tables/port_name.h"
#include "networkmodel/tables/table_file.h"

#include <sstream>

namespace {

// One pointer for the whole process, not owned here; while it is null, rows are stored as read and
// the table counts as untranslated.
IOVTableParsor* g_cdpParser = nullptr;

} // namespace

void CDPTable::SetParser(IOVTableParsor* parser) {
    g_cdpParser = parser;
}

void CDPTable::Clear() {
    m_entries.clear();
    m_deviceName.clear();
    m_time = 0;
}

void CDPTable::Translate(CDPTableEntry& entry, IOVTableParsor& parser) {
    bool changed = false;
    auto translateInterface = [&](const std::string& device, std::string& name) {
        // A false return leaves both flags alone. A true return without a change marks the whole
        // table untranslated, so a later load tries again.
        if (!parser.TranslateInterface(device.c_str(), name, changed))
            return;
        if (changed)
            m_modified = true;
        else
            m_translated = false;
    };
    translateInterface(m_deviceName, entry.localInterface);
    // Must run before the neighbour's interface is translated, because it may replace the device
    // name used for that lookup.
    if (parser.ResolveDevice(entry.interfaceAddress.c_str(), entry.deviceName, changed)) {
        if (changed) {
            entry.interfaceName = vexa::tables::DeviceInterfaceName(entry.deviceName, entry.interfaceName);
            m_modified = true;
        } else {
            m_translated = false;
        }
    }
    translateInterface(entry.deviceName, entry.interfaceName);
    bool dotted = false;
    if (!entry.interfaceAddress.empty()) {
        OV_AsciiToNetAddr(entry.interfaceAddress.c_str(), dotted);
        // Comes last because ResolveDevice above still needs the address. Only a dotted address
        // can be dropped.
        if (dotted && !parser.KeepAddress(entry.interfaceAddress.c_str())) {
            entry.interfaceAddress.clear();
            m_modified = true;
        }
    }
}

bool CDPTable::ImportFromCSV(std::istream& in) {
    // Clearing the state and rewinding lets a stream that was already read be parsed from its
    // start.
    in.clear();
    in.seekg(0);
    CSVLineParser line;
    if (!line.ReadFromStream(in) || line.size() < 2)
        return false;
    const bool storedTranslated = line.size() >= 3 && line.GetAt(2) == "translated:true";
    const std::string& nameField = line.GetAt(1);
    std::size_t at = nameField.find("name:");
    // Skips the five characters of the label: "name:R1" gives "R1".
    if (at != std::string::npos)
        m_deviceName = nameField.substr(at + 5);
    if (!line.ReadFromStream(in) || line.size() < 5 || line.GetAt(0) != "ID" ||
        line.GetAt(1) != "Local Interface" || line.GetAt(2) != "Device Name" ||
        line.GetAt(3) != "Interface Name" || line.GetAt(4) != "Interface Address")
        return false;
    // Cleared again below by any line that stays untranslated.
    m_translated = true;
    m_modified = false;
    while (line.ReadFromStream(in)) {
        if (line.size() < 5)
            continue;
        CDPTableEntry e;
        e.localInterface = line.GetAt(1);
        e.deviceName = line.GetAt(2);
        e.interfaceName = line.GetAt(3);
        e.interfaceAddress = line.GetAt(4);
        // The platform is optional: a row of five cells is accepted and leaves it empty. The ID
        // cell is ignored, as ToCsv numbers the rows afresh from 1.
        if (line.size() == 6)
            e.platform = line.GetAt(5);
        // Rows of a file marked translated bypass the parser, so such a load leaves the table
        // unmodified.
        if (!storedTranslated) {
            if (g_cdpParser)
                Translate(e, *g_cdpParser);
            else
                m_translated = false;
        }
        m_entries.push_back(std::move(e));
    }
    return true;
}

bool CDPTable::LoadCdpTable(std::istream& in) {
    Clear();
    return ImportFromCSV(in);
}

bool CDPTable::LoadCdpTable(const std::string& path, bool existsOnly) {
    const std::string resolved = vexa::tables::FindTableFile(path);
    if (existsOnly)
        return !resolved.empty();
    // A missing file also leaves the table empty; only the existence check above keeps the old
    // content.
    Clear();
    std::string text;
    if (resolved.empty() || !vexa::tables::ReadTableFile(resolved, text))
        return false;
    std::istringstream in(text);
    bool ok = LoadCdpTable(in);
    m_fileName = path;
    // Set after the stream load, whose Clear resets the time to 0, and before the write-back, so
    // it is the time of the file as it was read.
    m_time = vexa::tables::FileTimeOrNow(resolved);
    // Store what the parser translated, so the next read finds it done.
    if (ok && m_modified)
        (void)SaveCdpTable(resolved);
    return ok;
}

std::string CDPTable::ToCsv() const {
    std::string out;
    vexa::tables::AppendCsvLine(
        out, {"version:100", "name:" + m_deviceName, m_translated ? "translated:true" : "translated:false"});
    vexa::tables::AppendCsvLine(
        out, {"ID", "Local Interface", "Device Name", "Interface Name", "Interface Address", "Platform"});
    int id = 0;
    for (const CDPTableEntry& e : m_entries)
        vexa::tables::AppendCsvLine(out, {std::to_string(++id), e.localInterface, e.deviceName,
                                          e.interfaceName, e.interfaceAddress, e.platform});
    return out;
}

bool CDPTable::ExportToCSV(std::ostream& out) const {
    return vexa::tables::WriteTableText(out, ToCsv());
}

bool CDPTable::SaveCdpTable(const std::string& path) const {
    return vexa::tables::WriteTableFile(path, ToCsv());
}

bool CDPTable::ImportFromTxt(std::istream& in, const std::string& host, int hint) {
    std::string csv;
    auto convert = [&](const std::string& text, std::string& out) {
        return g_cdpParser && g_cdpParser->ParseCdpTable(host.c_str(), text.c_str(), hint, out);
    };
    if (!vexa::tables::ConvertRawText(in, convert, csv))
        return false;
    std::istringstream converted(csv);
    return ImportFromCSV(converted);
}

bool CDPTable::ImportCdpTable(std::istream& in, const std::string& host, int hint) {
    Clear();
    if (!in.good())
        return false;
    // The CSV reader adds rows only after both header lines pass, so a failed first try leaves no
    // entries behind for the conversion.
    return ImportFromCSV(in) || ImportFromTxt(in, host, hint);
}

bool CDPTable::ImportCdpTable(const std::string& path, const std::string& host, int hint) {
    Clear();
    std::string text;
    if (!vexa::tables::ReadTableFile(path, text))
        return false;
    std::istringstream in(text);
    return ImportCdpTable(in, host, hint);
}
