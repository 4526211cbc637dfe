// Route table files: the stored and export CSV versions, the older binary versions (read only), the
// readable export, and the fallbacks to route command output and to the injected table parser.
#include "networkmodel/route/routing_table.h"

#include "core/base/pathname.h"
#include "core/text/csv_line_parser.h"
#include "networkmodel/address/dotted_text.h"
#include "networkmodel/route/route_format.h"
#include "networkmodel/tables/ov_table_parsor.h"
#include "networkmodel/tables/table_file.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <sstream>

namespace {

// ReadDataSet recognises a stored file by its first four bytes, so this mark must stay four
// characters long and differ from the start of the export mark.
const char* const kStoredMark = "0310";
const char* const kExportMark = "version:1.0";
const char* const kHostnameTag = "hostname:";
// The order is the file format: ReadCSVVersion fetches fields by these positions and
// SaveRTDataToString writes them in the same order. A new column can only go at the end without
// shifting the others.
const char* const kColumns[] = {"Index",    "DestIp", "DestMask", "NextHop",    "TimeStamp",  "Metric",
                                "Distance", "Alg",    "OutIf",    "NextDevice", "OriginalAlg"};
// The eleventh column, OriginalAlg, is optional on reading, so files with just the first ten still
// load.
constexpr std::size_t kNeededColumns = 10;
// Caps the length a binary text may claim, so a damaged length field cannot cause a huge
// allocation.
constexpr int32_t kMaxBinaryText = 1024;

using vexa::route::DottedText;

std::string DottedOrEmpty(uint32_t address) {
    return address == 0 ? std::string() : DottedText(address);
}

uint32_t FromDottedText(const std::string& text) {
    return OV_AsciiToNetAddr(text.c_str());
}

// Reads the leading digits and stops at the first other character: "12x" gives 12. Text without
// leading digits, or a number too large for 32 bits, leaves 0.
uint32_t Decimal(const std::string& text) {
    uint32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// ---- binary versions

class BinaryReader {
public:
    // Holds a reference, so the stream must outlive the reader.
    explicit BinaryReader(std::istream& in) : m_in(in) {}

    // Builds the value from little-endian bytes whatever the host's byte order: 01 02 00 00 gives
    // 513. On a short read it returns false and leaves the value unchanged.
    template <typename T> bool Read(T& value) {
        unsigned char bytes[sizeof(T)];
        if (!m_in.read(reinterpret_cast<char*>(bytes), sizeof(T)))
            return false;
        uint64_t v = 0;
        for (std::size_t i = sizeof(T); i-- > 0;)
            v = (v << 8) | bytes[i];
        value = static_cast<T>(v);
        return true;
    }
    // Consumes a 32-bit word and passes when the wanted bit is set; its other bits are ignored.
    // The tags sit between field groups, so a reader that has lost its place tends to fail here.
    bool Tag(uint32_t bit) {
        uint32_t tag = 0;
        return Read(tag) && (tag & bit) != 0;
    }
    // A 32-bit length and that many bytes; the text ends at the first zero byte.
    bool Text(std::string& text) {
        int32_t length = 0;
        // The negative check must come before the cast to size_t below, which would turn -1 into
        // an enormous size.
        if (!Read(length) || length < 0 || length > kMaxBinaryText)
            return false;
        std::string bytes(static_cast<std::size_t>(length), '\0');
        if (length > 0 && !m_in.read(bytes.data(), length))
            return false;
        text.assign(bytes.c_str());
        return true;
    }
    // True exactly at the end of the input.
    bool AtEnd() { return m_in.peek() == std::char_traits<char>::eof(); }

private:
    std::istream& m_in;
};

// Translates the code numbers of version 100 files. The first match returns, so 9 becomes 14 and
// is not mapped on to 18, although 14 is itself an old code. Numbers without a pair, such as 5,
// pass unchanged.
OV_RoutingAlgorithm FromOldCode(int8_t code) {
    static const int kOld[][2] = {{9, 14},  {10, 13}, {11, 12}, {12, 10}, {13, 15},
                                  {14, 18}, {15, 19}, {16, 20}, {17, 21}, {18, 22},
                                  {19, 23}, {20, 24}, {21, 25}, {22, 11}, {23, 9}};
    for (const auto& pair : kOld)
        if (pair[0] == code)
            return static_cast<OV_RoutingAlgorithm>(pair[1]);
    return static_cast<OV_RoutingAlgorithm>(code);
}

} // namespace

// ---- reading

bool RoutingTable::ReadDataSet(std::istream& in) {
    // Clearing comes before the format is known, so input that is then rejected still costs the
    // table its former entries.
    ClearEntries();
    const std::istream::pos_type start = in.tellg();
    char mark[4];
    bool ok = false;
    if (in.read(mark, 4)) {
        // "vers" is the start of the export mark. ReadCSVVersion compares the whole mark later, so
        // this test merely picks the reader.
        if (std::memcmp(mark, kStoredMark, 4) == 0 || std::memcmp(mark, "vers", 4) == 0) {
            // The CSV reader needs the mark as part of its first line, so the stream goes back to
            // where it began. The binary reader gets the four bytes as header instead and
            // continues after them.
            in.seekg(start);
            ok = ReadCSVVersion(in);
        } else {
            uint32_t header = 0;
            // Counts down so that the first byte in the file ends up lowest in the header.
            for (int i = 3; i >= 0; --i)
                header = (header << 8) | static_cast<unsigned char>(mark[i]);
            ok = ReadBinaryVersion(in, header);
        }
    }
    // Runs after a failed read too, so the network map is rebuilt for the entries kept before the
    // failure.
    GenerateNetworkMap();
    return ok;
}

bool RoutingTable::ReadCSVVersion(std::istream& in) {
    CSVLineParser line;
    if (!line.ReadFromStream(in) || line.size() == 0)
        return false;
    const std::string& mark = line.GetAt(0);
    if (mark == kStoredMark) {
        if (line.size() < 5)
            return false;
        deviceName = line.GetAt(1);
        description = line.GetAt(2);
        lastResortGateway = FromDottedText(line.GetAt(3));
        lastResortNetwork = FromDottedText(line.GetAt(4));
    } else if (mark == kExportMark) {
        if (line.size() < 2)
            return false;
        const std::string& host = line.GetAt(1);
        // The tag may stand anywhere in the second field: "hostname:R1" gives R1. Without the tag
        // the device name keeps its former value.
        const std::size_t at = host.find(kHostnameTag);
        if (at != std::string::npos)
            deviceName = host.substr(at + std::strlen(kHostnameTag));
    } else {
        return false;
    }

    if (!line.ReadFromStream(in) || line.size() < kNeededColumns)
        return false;
    // The header row must match name for name, because the rows below are read purely by position.
    for (std::size_t i = 0; i < kNeededColumns; ++i)
        if (line.GetAt(static_cast<int>(i)) != kColumns[i])
            return false;
    if (line.size() > kNeededColumns && line.GetAt(kNeededColumns) != kColumns[kNeededColumns])
        return false;

    while (line.ReadFromStream(in)) {
        // A short row is skipped, not treated as a failure, so one damaged line does not lose the
        // rest.
        if (line.size() < kNeededColumns)
            continue;
        auto* e = new RoutingTableEntry;
        e->index = Decimal(line.GetAt(0));
        e->destIp = FromDottedText(line.GetAt(1));
        e->destMask = FromDottedText(line.GetAt(2));
        e->nextHop = FromDottedText(line.GetAt(3));
        // An empty field means unknown and becomes the all-ones mark, while a written 0 stays 0.
        // SaveRTDataToString does the reverse, and metric and distance follow the same rule.
        const std::string& age = line.GetAt(4);
        e->timeStamp = age.empty() ? RoutingTableEntry::kUnknownAge : Decimal(age);
        const std::string& metric = line.GetAt(5);
        e->metric = metric.empty() ? RoutingTableEntry::kUnknownMetric : Decimal(metric);
        const std::string& distance = line.GetAt(6);
        e->distance =
            distance.empty() ? RoutingTableEntry::kUnknownDistance : static_cast<uint16_t>(Decimal(distance));
        e->alg = GetAlgorithmTypeByString(line.GetAt(7).c_str(), e->candidateDefault);
        e->outIf = line.GetAt(8);
        e->nextDevice = line.GetAt(9);
        if (line.size() > kNeededColumns)
            e->originalAlg = line.GetAt(kNeededColumns);
        KeepEntry(e);
    }
    return true;
}

bool RoutingTable::ReadBinaryVersion(std::istream& in, uint32_t header) {
    // The top bit marks a binary table file. Other input is refused here, which lets the callers
    // try their text fallbacks.
    if ((header & 0x80000000u) == 0)
        return false;
    // The version is told by the low bits: 0x6E is 110 and 0xD2 is 210. A low byte of 0x64
    // contains neither pattern and gives 100.
    const int version = (header & 0x6E) == 0x6E ? 110 : ((header & 0xD2) == 0xD2 ? 210 : 100);
    BinaryReader r(in);
    uint8_t spare = 0;
    // The order of this chain is the file layout. Each read advances the stream and the chain
    // stops at the first failure, so the terms cannot be reordered.
    if (!r.Text(deviceName) || !r.Tag(1u << 30) || !r.Text(description) || !r.Tag(1u << 29) ||
        !r.Read(lastResortGateway) || !r.Read(lastResortNetwork) || !r.Tag(1u << 28) || !r.Read(spare))
        return false;
    // Ends well only on a record boundary. A record cut short returns false, but the records
    // before it have already been kept.
    while (!r.AtEnd()) {
        RoutingTableEntry e;
        int8_t code = 0;
        uint8_t star = 0;
        if (!r.Tag(1u << 7) || !r.Read(e.index) || !r.Read(e.destIp) || !r.Read(e.destMask) ||
            !r.Read(e.nextHop) || !r.Read(e.timeStamp) || !r.Read(e.metric) || !r.Read(e.distance) ||
            !r.Read(code) || !r.Read(star) || !r.Tag(1u << 3) || !r.Text(e.outIf))
            return false;
        // The next device is present in version 210 records only; reading it for another version
        // would eat into the next record.
        if (version == 210 && (!r.Tag(1u << 2) || !r.Text(e.nextDevice)))
            return false;
        e.alg = version == 100 ? FromOldCode(code) : static_cast<OV_RoutingAlgorithm>(code);
        e.candidateDefault = star == 1;
        // Copying drops the index, so it is set by hand before the entry is kept.
        auto* stored = new RoutingTableEntry(e);
        stored->index = e.index;
        KeepEntry(stored);
    }
    return true;
}

bool RoutingTable::ReadRTData(std::istream& in) {
    return ReadDataSet(in);
}

bool RoutingTable::ReadRTData(const char* path) {
    std::string bytes;
    if (!path || !*path || !vexa::tables::ReadTableFile(path, bytes))
        return false;
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    // The table formats are tried first, and only input they reject is parsed as command output.
    // ParseStream rewinds the same stream to see the text from its beginning.
    if (ReadDataSet(in))
        return true;
    if (!ParseStream(in))
        return false;
    // Peers expect a ".ort" holding command output to become a table file.
    if (Pathname(path).fileExt() == ".ort")
        SaveRTData(path);
    return true;
}

bool RoutingTable::ParseStream(std::istream& in) {
    if (in.fail())
        return false;
    // Clears a leftover end-of-file state before seeking; a stream that has failed was refused
    // above.
    in.clear();
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // Covers empty input and also the -1 that tellg returns on failure, which must not reach the
    // size cast below.
    if (size <= 0)
        return false;
    in.seekg(0, std::ios::beg);
    std::string text(static_cast<std::size_t>(size), '\0');
    in.read(text.data(), size);
    // Trims the buffer to the bytes really read, as a stream may deliver fewer than the position
    // suggested.
    text.resize(static_cast<std::size_t>(in.gcount()));
    const auto started = std::chrono::steady_clock::now();
    const bool ok = ParseCmdString(text.c_str());
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started)
            .count();
    std::printf("Parse and sort Time: %d\n", static_cast<int>(took));
    return ok;
}

bool RoutingTable::ImportRTData(const char* path, const char* name, int kind) {
    std::string bytes;
    if (!path || !*path || !vexa::tables::ReadTableFile(path, bytes))
        return false;
    std::istringstream in(bytes, std::ios::in | std::ios::binary);
    return ImportRTData(in, name, kind);
}

bool RoutingTable::ImportRTData(std::istream& in, const char* name, int kind) {
    if (in.fail())
        return false;
    // Input already in a table format is taken as it is; name and kind matter just for the
    // conversion below.
    if (ReadDataSet(in))
        return true;
    std::string stored;
    if (!vexa::tables::ConvertRawText(
            in,
            [&](const std::string& raw, std::string& out) {
                // Without an injected parser the conversion fails and the import returns false. A
                // null name is passed on as empty text.
                return m_gpParser && m_gpParser->ParseRouteTable(name ? name : "", raw.c_str(), kind, out);
            },
            stored))
        return false;
    // The parser's output is read like a file, so it must be in a format ReadDataSet accepts.
    std::istringstream converted(stored, std::ios::in | std::ios::binary);
    return ReadDataSet(converted);
}

// ---- writing

bool RoutingTable::SaveCSVVersion(std::ostream& out, bool stored) {
    if (!out)
        return false;
    std::string text;
    SaveRTDataToString(text);
    if (!stored) {
        // Same rows under the export version's first line.
        text.erase(0, text.find('\n') + 1);
        std::string first;
        // This line carries the mark and host name alone, so an export loses the description and
        // both last-resort addresses.
        vexa::tables::AppendCsvLine(first, {kExportMark, kHostnameTag + deviceName});
        text.insert(0, first);
    }
    out << text;
    return true;
}

bool RoutingTable::SaveRTDataToString(std::string& text) {
    text.clear();
    vexa::tables::AppendCsvLine(text, {kStoredMark, deviceName, description, DottedOrEmpty(lastResortGateway),
                                       DottedOrEmpty(lastResortNetwork)});
    vexa::tables::AppendCsvLine(text,
                                {kColumns[0], kColumns[1], kColumns[2], kColumns[3], kColumns[4], kColumns[5],
                                 kColumns[6], kColumns[7], kColumns[8], kColumns[9], kColumns[10]});
    for (const auto& [index, e] : entryIndexMap) {
        if (!e)
            continue;
        // The values must follow the order of kColumns. Unknown age, metric and distance become
        // empty fields, which keeps them distinct from a real 0. Destination and mask are written
        // even when 0, but a next hop of 0 is left empty.
        vexa::tables::AppendCsvLine(
            text,
            {std::to_string(e->index), DottedText(e->destIp), DottedText(e->destMask),
             DottedOrEmpty(e->nextHop),
             e->timeStamp == RoutingTableEntry::kUnknownAge ? std::string() : std::to_string(e->timeStamp),
             e->metric == RoutingTableEntry::kUnknownMetric ? std::string() : std::to_string(e->metric),
             e->distance == RoutingTableEntry::kUnknownDistance ? std::string() : std::to_string(e->distance),
             GetAlgorithmNameByType(e->alg, e->candidateDefault), e->outIf, e->nextDevice, e->originalAlg});
    }
    return true;
}

bool RoutingTable::SaveRTData(std::ostream& out) {
    return SaveCSVVersion(out, true);
}

bool RoutingTable::SaveRTData(const char* path) {
    std::ostringstream out;
    // The text is completed in memory first, so the file is not touched when building it fails.
    return path && SaveCSVVersion(out, true) && vexa::tables::WriteTableFile(path, out.str());
}

bool RoutingTable::ExportCSV(std::ostream& out) {
    return SaveCSVVersion(out, false);
}

bool RoutingTable::ExportCSV(const char* path) {
    std::ostringstream out;
    return path && SaveCSVVersion(out, false) && vexa::tables::WriteTableFile(path, out.str());
}

bool RoutingTable::ExportRT(const char* path) {
    if (!path)
        return false;
    std::string text = deviceName + ": " + description + "\nRoute entries\n";
    for (const auto& [index, e] : entryIndexMap) {
        if (!e)
            continue;
        // Unknown values are not blanked in this readable form: they appear as 65535 for distance
        // and 4294967295 for metric.
        text += GetAlgorithmNameByType(e->alg, e->candidateDefault) + ' ' + DottedText(e->destIp) + '/' +
                std::to_string(IpAddress::getMaskLength(e->destMask)) + " [" + std::to_string(e->distance) +
                '/' + std::to_string(e->metric) + "] ";
        if (e->alg == OV_RA_CONNECTED)
            text += "is directly connected " + e->outIf;
        else
            text += DottedText(e->nextHop) + ' ' + e->outIf + ' ';
        text += '\n';
    }
    return vexa::tables::WriteTableFile(path, text);
}
