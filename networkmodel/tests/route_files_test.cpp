/*
 * Checks that a RoutingTable survives being written out and read back, and how its readers treat
 * damaged or foreign input. Sample supplies a table whose entries cover ordinary, empty and
 * unnamed values, and the text exports are compared with exact strings for it. BinaryTable
 * assembles byte images field by field for ReadRTData, which also takes stored CSV, version-line
 * CSV and router command output. The import test swaps in a parser through the static SetParser,
 * which is shared state and has to be reset before the local parser dies.
 */
#include "networkmodel/route/routing_table.h"
#include "networkmodel/tests/route_test_support.h"
#include "networkmodel/tests/tables_test_support.h"

#include "testing/file_helpers.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using vexa::test::Ip;
using vexa::test::PrefixText;
using vexa::test::ReadFile;
using vexa::test::Route;
using vexa::test::TempPath;
using vexa::test::WriteFile;

// Rows put Metric before Distance while Route takes the distance first, so Route's 90, 2172416
// shows up in a row as 2172416,90.
const std::string kHeader =
    "Index,DestIp,DestMask,NextHop,TimeStamp,Metric,Distance,Alg,OutIf,NextDevice,OriginalAlg\n";

// The order of the AddRoute calls matters, because the tests expect the entries at indexes 1, 2
// and 3.
RoutingTable Sample() {
    RoutingTable table("R1");
    // The comma makes the writer quote this field, so the round trip also covers quoting.
    table.SetDescription("core, east");
    table.SetLastResoltGateway(Ip("10.0.0.1"), Ip("0.0.0.0"));
    RoutingTableEntry a = Route("10.1.0.0/16", "10.0.0.2", "Se0", OV_RA_EIGRP_EX, 90, 2172416);
    a.candidateDefault = true;
    a.timeStamp = 3725;
    a.nextDevice = "R2";
    a.originalAlg = "D*EX";
    // All ones in distance, metric and time stamp stand for no value. The CSV writer leaves those
    // fields empty, whereas the readable export prints the distance and metric as 65535 and
    // 4294967295.
    RoutingTableEntry b = Route("10.2.0.0/24", "", "Et0", OV_RA_CONNECTED, 0xFFFF, 0xFFFFFFFFu);
    b.timeStamp = 0xFFFFFFFFu;
    // Code 7 has no text, so the CSV holds four blanks and the code cannot be recovered. The zero
    // metric is a real value and is written as 0, not left empty.
    RoutingTableEntry c = Route("10.3.0.0/24", "10.0.0.3", "Et1", OV_RoutingAlgorithm(7), 1, 0);
    table.AddRoute(&a);
    table.AddRoute(&b);
    table.AddRoute(&c);
    return table;
}

// A binary table: header, name, description, gateway pair, then the given entries.
class BinaryTable {
public:
    explicit BinaryTable(uint32_t header) {
        U32(header);
        Text("R1");
        // Each part after the name is introduced by a word with a single bit set, bit 30 for the
        // description and bit 29 for the gateway pair, so a marker and its data have to stay
        // together.
        U32(1u << 30);
        Text("old");
        U32(1u << 29);
        U32(Ip("10.0.0.1"));
        U32(0);
        U32(1u << 28);
        m_bytes += '\0';
    }
    // Appends 48 bytes when there is no next device: 4 for the marker, 24 for six words, 4 single
    // bytes, 4 for the interface marker and 12 for the text Serial0. The cuts in the damaged-file
    // test depend on this size. Returning the object lets calls be chained.
    BinaryTable& Entry(uint32_t index, const char* prefix, int8_t code, bool withNextDevice = false) {
        RoutingTableEntry e = Route(prefix, "10.0.0.2");
        U32(1u << 7);
        // The last two words are the time stamp and the metric, which BinaryVersions reads back as
        // 30 and 5.
        for (uint32_t v : {index, e.destIp, e.destMask, e.nextHop, 30u, 5u})
            U32(v);
        m_bytes += static_cast<char>(110);
        m_bytes += '\0';
        m_bytes += static_cast<char>(code);
        m_bytes += '\1';
        U32(1u << 3);
        Text("Serial0");
        if (withNextDevice) {
            U32(1u << 2);
            Text("R2");
        }
        return *this;
    }
    // Shifting puts the low byte first whatever the host's byte order: 0x800000D2 becomes D2 00 00
    // 80.
    void U32(uint32_t v) {
        for (int i = 0; i < 4; ++i)
            m_bytes += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    // The length counts the closing zero byte, so R1 is written as length 3 followed by three
    // bytes.
    void Text(const std::string& text) {
        U32(static_cast<uint32_t>(text.size() + 1));
        m_bytes += text;
        m_bytes += '\0';
    }
    // The reference is writable so that tests can truncate the image or append broken data to it.
    std::string& Bytes() { return m_bytes; }

private:
    std::string m_bytes;
};

TEST(RouteFiles, StoredCsvRoundTrip) {
    RoutingTable table = Sample();
    std::string text;
    ASSERT_TRUE(table.SaveRTDataToString(text));
    EXPECT_EQ(text, "0310,R1,\"core, east\",10.0.0.1,\n" + kHeader +
                        "1,10.1.0.0,255.255.0.0,10.0.0.2,3725,2172416,90,D*EX,Se0,R2,D*EX\n"
                        "2,10.2.0.0,255.255.255.0,,,,,C   ,Et0,,\n"
                        "3,10.3.0.0,255.255.255.0,10.0.0.3,0,0,1,    ,Et1,,\n");

    const std::string path = TempPath("stored.ort");
    ASSERT_TRUE(table.SaveRTData(path.c_str()));
    EXPECT_EQ(ReadFile(path), text);
    RoutingTable back;
    ASSERT_TRUE(back.ReadRTData(path.c_str()));
    EXPECT_EQ(back.GetDeviceName(), "R1");
    EXPECT_EQ(back.GetDescription(), "core, east");
    EXPECT_EQ(back.GetLastResortGateway(), Ip("10.0.0.1"));
    ASSERT_EQ(back.GetSize(), 3u);
    for (uint32_t i = 1; i <= 3; ++i) {
        const RoutingTableEntry& a = *table.GetRTEntryByIndex(i);
        const RoutingTableEntry& b = *back.GetRTEntryByIndex(i);
        EXPECT_EQ(b.index, i);
        EXPECT_EQ(b.timeStamp, a.timeStamp);
        EXPECT_EQ(b.nextDevice, a.nextDevice);
        EXPECT_EQ(b.originalAlg, a.originalAlg);
        // Entry 3 is left out of the full comparison because its alg changes from 7 to
        // OV_RA_UNKNOWN on the way through the text.
        if (i != 3) {
            EXPECT_TRUE(b == a) << i;
        }
    }
    EXPECT_EQ(back.GetRTEntryByIndex(3)->alg, OV_RA_UNKNOWN); // code 7 has no text
    // Reading leaves the default route unset even though entry 1 was written with the starred code
    // D*EX.
    EXPECT_EQ(back.GetDefRoute(), nullptr);
}

TEST(RouteFiles, CsvReaderCases) {
    // The header may lack the eleventh column, but nine columns or a different eleventh name fail
    // the whole read. Bad rows do not: a nine-field row, a blank line and a ten-field row together
    // still succeed with one entry, and so do two rows sharing index 4.
    const struct {
        std::string text;
        bool ok;
        std::size_t entries;
    } cases[] = {
        {"0310,R1,d,,\n" + kHeader + "1,10.1.0.0,255.255.0.0,,,,,O   ,Se0,,\n", true, 1},
        {"0310,R1,d,\n" + kHeader, false, 0}, // four fields: not a table file, and no command output
        {"0310,R1,d,,\nIndex,DestIp,DestMask,NextHop,TimeStamp,Metric,Distance,Alg,OutIf,NextDevice\n"
         "1,10.1.0.0,255.255.0.0,,,,,O   ,Se0,\n",
         true, 1},
        {"0310,R1,d,,\nIndex,DestIp,DestMask,NextHop,TimeStamp,Metric,Distance,Alg,OutIf,NextDevice,Other\n",
         false, 0},
        {"0310,R1,d,,\nIndex,DestIp,DestMask,NextHop,TimeStamp,Metric,Distance,Alg,OutIf\n", false, 0},
        {"0310,R1,d,,\n" + kHeader +
             "1,10.1.0.0,255.255.0.0,,,,,O   ,Se0\n\n2,10.2.0.0,255.255.0.0,,,,,O   ,Se0,\n",
         true, 1},
        {"0310,R1,d,,\n" + kHeader +
             "4,10.1.0.0,255.255.0.0,,,,,O   ,Se0,,\n4,10.2.0.0,255.255.0.0,,,,,O   ,Se0,,\n",
         true, 1},
        {"", false, 0},
    };
    for (const auto& c : cases) {
        const std::string path = TempPath("cases.ort");
        WriteFile(path, c.text);
        RoutingTable table;
        EXPECT_EQ(table.ReadRTData(path.c_str()), c.ok) << c.text;
        EXPECT_EQ(table.GetSize(), c.entries) << c.text;
    }

    // The first row has ten fields under an eleven-column header and a next hop that is not an
    // address; it is still accepted.
    std::istringstream in("0310,R1,d,,\n" + kHeader + "1,10.1.0.0,255.255.0.0,bad,,,,D*EX,Se0,R7\n" +
                          "9,10.1.0.0,255.255.0.0,,,,,O   ,Se0,,\n");
    RoutingTable table;
    ASSERT_TRUE(table.ReadRTData(in));
    const RoutingTableEntry& e = *table.GetRTEntryByIndex(1);
    // Empty numeric fields come back as all ones, the same values that the writer turns into empty
    // fields.
    EXPECT_EQ(e.distance, 0xFFFF);
    EXPECT_EQ(e.metric, 0xFFFFFFFFu);
    EXPECT_EQ(e.timeStamp, 0xFFFFFFFFu);
    EXPECT_EQ(e.nextHop, 0u);
    EXPECT_EQ(e.alg, OV_RA_EIGRP_EX);
    // The flag has no column of its own; it comes from the star in D*EX.
    EXPECT_TRUE(e.candidateDefault);
    EXPECT_EQ(e.nextDevice, "R7");
    // Both rows of 10.1.0.0/16 form one group.
    EXPECT_EQ(table.getEntryNetworkMap().size(), 1u);
}

TEST(RouteFiles, ExportVersionKeepsWhatItDoesNotCarry) {
    RoutingTable table = Sample();
    std::ostringstream out;
    ASSERT_TRUE(table.ExportCSV(out));
    EXPECT_EQ(out.str().substr(0, out.str().find('\n') + 1), "version:1.0,hostname:R1\n");

    RoutingTable target("old");
    // The version line carries a host name but no description, so reading must replace "old" and
    // leave "kept" alone.
    target.SetDescription("kept");
    std::istringstream in(out.str());
    ASSERT_TRUE(target.ReadRTData(in));
    EXPECT_EQ(target.GetDeviceName(), "R1");
    EXPECT_EQ(target.GetDescription(), "kept");
    EXPECT_EQ(target.GetSize(), 3u);

    std::ostringstream failed;
    // The stream is broken before the call, so a save that ignored the stream state would wrongly
    // report success.
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(table.SaveRTData(failed));
}

TEST(RouteFiles, ReadableExport) {
    RoutingTable table = Sample();
    const std::string path = TempPath("export.txt");
    ASSERT_TRUE(table.ExportRT(path.c_str()));
    EXPECT_EQ(ReadFile(path), "R1: core, east\n"
                              "Route entries\n"
                              "D*EX 10.1.0.0/16 [90/2172416] 10.0.0.2 Se0 \n"
                              "C    10.2.0.0/24 [65535/4294967295] is directly connected Et0\n"
                              "     10.3.0.0/24 [1/0] 10.0.0.3 Et1 \n");
}

TEST(RouteFiles, BinaryVersions) {
    {
        BinaryTable file(0x80000000u); // version 100
        // In version 100 the algorithm codes are translated: 9 becomes OSPF, 23 becomes OSPF_N2
        // and 3 becomes CONNECTED. The blocks below show code 9 meaning OSPF_N2 in versions 110
        // and 210.
        file.Entry(1, "10.1.0.0/16", 9).Entry(2, "10.2.0.0/16", 23).Entry(3, "10.3.0.0/16", 3);
        std::istringstream in(file.Bytes());
        RoutingTable table;
        ASSERT_TRUE(table.ReadRTData(in));
        EXPECT_EQ(table.GetDeviceName(), "R1");
        EXPECT_EQ(table.GetDescription(), "old");
        EXPECT_EQ(table.GetLastResortGateway(), Ip("10.0.0.1"));
        ASSERT_EQ(table.GetSize(), 3u);
        EXPECT_EQ(table.GetRTEntryByIndex(1)->alg, OV_RA_OSPF);
        EXPECT_EQ(table.GetRTEntryByIndex(2)->alg, OV_RA_OSPF_N2);
        EXPECT_EQ(table.GetRTEntryByIndex(3)->alg, OV_RA_CONNECTED);
        const RoutingTableEntry& e = *table.GetRTEntryByIndex(1);
        EXPECT_EQ(e.distance, 110);
        EXPECT_EQ(e.timeStamp, 30u);
        EXPECT_EQ(e.metric, 5u);
        EXPECT_TRUE(e.candidateDefault);
        EXPECT_EQ(e.outIf, "Serial0");
    }
    {
        // The low byte holds the version number itself here, 0xD2 being 210, unlike the headers
        // for versions 100 and 110.
        BinaryTable file(0x800000D2u); // version 210 carries the next device
        file.Entry(1, "10.1.0.0/16", 9, true);
        std::istringstream in(file.Bytes());
        RoutingTable table;
        ASSERT_TRUE(table.ReadRTData(in));
        EXPECT_EQ(table.GetRTEntryByIndex(1)->alg, OV_RA_OSPF_N2); // stored unchanged
        EXPECT_EQ(table.GetRTEntryByIndex(1)->nextDevice, "R2");
    }
    {
        BinaryTable file(0x800000FFu); // version 110
        file.Entry(1, "10.1.0.0/16", 9);
        std::istringstream in(file.Bytes());
        RoutingTable table;
        ASSERT_TRUE(table.ReadRTData(in));
        EXPECT_EQ(table.GetRTEntryByIndex(1)->alg, OV_RA_OSPF_N2);
    }
}

TEST(RouteFiles, DamagedBinaryFilesAnswerFalseKeepingWhatWasRead) {
    BinaryTable whole(0x80000000u);
    whole.Entry(1, "10.1.0.0/16", 9).Entry(2, "10.2.0.0/16", 9);
    const std::string bytes = whole.Bytes();
    // All three cuts are shorter than the 48 bytes of entry 2, so entry 1 stays whole. They drop
    // the last zero byte, then the interface length and text, then all but the marker and index.
    for (std::size_t cut : {bytes.size() - 1, bytes.size() - 12, bytes.size() - 40}) {
        const std::string path = TempPath("cut.ort");
        WriteFile(path, bytes.substr(0, cut));
        RoutingTable table;
        EXPECT_FALSE(table.ReadRTData(path.c_str())) << cut;
        EXPECT_EQ(table.GetSize(), 1u) << cut;
        EXPECT_EQ(ReadFile(path), bytes.substr(0, cut)); // not rewritten
    }
    BinaryTable oversized(0x80000000u);
    oversized.Entry(1, "10.1.0.0/16", 9);
    oversized.U32(1u << 7);
    // Zeros fill the six words and four single bytes of a second entry, so that the reader gets as
    // far as the interface text.
    oversized.Bytes().append(4 * 6 + 4, '\0');
    oversized.U32(1u << 3);
    oversized.U32(1025);
    // The announced 1025 bytes are really there, so the read does not simply run out of data.
    oversized.Bytes().append(1025, 'x');
    std::istringstream in(oversized.Bytes());
    RoutingTable table;
    EXPECT_FALSE(table.ReadRTData(in));
    EXPECT_EQ(table.GetSize(), 1u);

    BinaryTable negative(0x80000000u);
    // Keeps just the header word, so the next word is taken as the name's length; as a signed
    // 32-bit number it is -1.
    negative.Bytes().resize(4);
    negative.U32(0xFFFFFFFFu);
    std::istringstream negativeIn(negative.Bytes());
    EXPECT_FALSE(table.ReadRTData(negativeIn));
}

TEST(RouteFiles, CommandOutputIsRewrittenOnlyInOrtFiles) {
    const std::string output = vexa::test::kRouterOutput;
    for (const char* name : {"R1$red$.ort", "R1$red$.txt", "R1$red$.ORT"}) {
        const std::string path = TempPath(name);
        WriteFile(path, output);
        RoutingTable table;
        ASSERT_TRUE(table.ReadRTData(path.c_str())) << name;
        EXPECT_EQ(table.GetSize(), 7u);
        // The comparison is case-sensitive: the .ORT file is read like the others but keeps its
        // original text.
        const bool rewritten = std::string(name).ends_with(".ort");
        EXPECT_EQ(ReadFile(path).starts_with("0310,"), rewritten) << name;
        if (rewritten) {
            // The second read takes the stored form, which must yield the same routes and gateway
            // as the command output did.
            RoutingTable back;
            ASSERT_TRUE(back.ReadRTData(path.c_str()));
            EXPECT_EQ(back.GetSize(), 7u);
            EXPECT_EQ(back.GetLastResortGateway(), vexa::test::Ip("10.1.1.1"));
        }
    }
    RoutingTable table;
    EXPECT_FALSE(table.ReadRTData(TempPath("missing.ort").c_str()));
    EXPECT_FALSE(table.ReadRTData(""));
    EXPECT_FALSE(table.ReadRTData(static_cast<const char*>(nullptr)));
}

TEST(RouteFiles, ImportGoesThroughTheInjectedParser) {
    RoutingTable table;
    std::istringstream raw(vexa::test::kRouterOutput);
    EXPECT_FALSE(table.ImportRTData(raw, "R1", 3)); // raw output is not parsed on this path

    vexa::test::FakeTableParser parser;
    parser.convert = true;
    // One route here against seven in the raw output, so a size of 1 shows that the entries came
    // from the parser's text.
    parser.csv = "0310,R1,d,,\n" + kHeader + "1,10.1.0.0,255.255.0.0,,,,,O   ,Se0,,\n";
    RoutingTable::SetParser(&parser);
    std::istringstream again(vexa::test::kRouterOutput);
    EXPECT_TRUE(table.ImportRTData(again, "R1", 3));
    // The parser is a local object, and the static pointer would outlive it and reach later tests.
    RoutingTable::SetParser(nullptr);
    EXPECT_EQ(parser.lastHost, "R1");
    EXPECT_EQ(parser.lastHint, 3);
    EXPECT_EQ(table.GetSize(), 1u);

    // With the parser already reset, this shows that stored CSV imports without one.
    std::istringstream stored(parser.csv);
    RoutingTable direct;
    EXPECT_TRUE(direct.ImportRTData(stored, "R1", 0));
    EXPECT_FALSE(direct.ImportRTData(static_cast<const char*>(nullptr), "R1", 0));
}

} // namespace
