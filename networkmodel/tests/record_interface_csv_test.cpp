/*
 * Covers the CSV form of interface records: writing a record as a line, reading lines into
 * vectors, sets or the database, and the pending files that wait in a folder until a device's
 * interfaces are needed. The first tests work on strings and files alone, the later ones on a
 * database and the baseline folder. A pending file is named after its device; queries for that
 * device store its lines as rows and then remove it. Several tests share one helper record, so its
 * values also fix the expected lines and time stamps.
 */
#include "networkmodel/tests/record_db_fixture.h"
#include "networkmodel/tests/record_test_support.h"

#include <list>
#include <set>
#include <string>

namespace {

using vexa::test::View;

InterfaceSetting CsvPort(const std::string& device, const std::string& name) {
    InterfaceSetting r;
    // The id is not part of the CSV line, so it reads back as 0.
    r.id = 12;
    r.deviceName = device;
    r.interfaceName = name;
    r.interfaceIp = "10.0.0.1";
    r.macAddress = MacAddress(std::string("0011.2233.4455"));
    r.moduleSlot = "1";
    r.moduleType = "card";
    r.interfaceStatus = "up";
    r.speed = "1G";
    r.duplex = "full";
    // Holds a quote and a comma, so the export has to wrap the field in quotes and double the
    // inner ones.
    r.description = "a \"quoted\", text";
    r.mplsVrf = "red";
    r.vlan = "10";
    r.voiceVlan = "20";
    r.routingProtocol = "ospf";
    r.counter = "ok";
    r.multicastMode = "pim";
    r.mode = "access";
    r.interfaceFullName = "GigabitEthernet0/1";
    // The "T" and the fraction show which paths rewrite a time stamp: LoadFromCSV turns it into
    // "2012-03-04 05:06:07", while a pending file's load stores it unchanged.
    r.lastTimeStamp = "2012-03-04T05:06:07.123";
    r.isPhysicalIf = false;
    r.sortId = 5;
    r.liveStatus = 2;
    r.mibIndex = 9;
    r.bandwidth = 1000;
    r.userModifiedFlag = 1;
    r.interfaceIpMask = "255.0.0.0";
    return r;
}

TEST(RecordInterfaceCsv, ExportAndReadBack) {
    InterfaceSetting source = CsvPort("r1", "Gi0/1");
    std::string text;
    EXPECT_EQ(InterfaceSetting::ExportRecordToString(source, text), 1);
    EXPECT_EQ(text,
              "r1,Gi0/1,10.0.0.1,0011.2233.4455,1,card,up,1G,full,\"a \"\"quoted\"\", text\",red,10,20,ospf,"
              "ok,pim,access,GigabitEthernet0/1,2012-03-04T05:06:07.123,0,5,2,9,1000,1,255.0.0.0\n");

    std::vector<InterfaceSetting> back;
    ASSERT_TRUE(InterfaceSetting::LoadFromCSV(text, back));
    ASSERT_EQ(back.size(), 1u);
    InterfaceSetting expected = source;
    expected.id = 0;
    expected.lastTimeStamp = "2012-03-04 05:06:07";
    EXPECT_EQ(View(back[0]), View(expected));
}

// Lines need at least 25 fields; the 26th, the mask, may be absent. A shorter or blank line is
// skipped and the load still returns true, so success says nothing about the number of records.
TEST(RecordInterfaceCsv, LineShapes) {
    struct Case {
        const char* what;
        std::string line;
        std::size_t records;
        const char* mask;
        bool physical;
        int mibIndex;
    };
    // The first 19 fields, up to the time stamp. Each case adds the rest in the order physical
    // flag, sort id, live status, MIB index, bandwidth, user flag and mask. The flag "2" counts as
    // true and an empty one as false, and "x7" reads as 0 because it does not start with a digit.
    const std::string head = "r1,Gi0/1,,,,,,,,,,,,,,,,,2012-03-04 05:06:07,";
    const Case cases[] = {
        {"26 fields", head + "1,0,1,x7,0,0,m\n", 1, "m", true, 0},
        {"25 fields: no mask", head + "2,0,1,7,0,0\n", 1, "", true, 7},
        {"an empty flag", head + ",0,1,7,0,0\n", 1, "", false, 7},
        {"24 fields: skipped", head + "1,0,1,7,0\n", 0, "", false, 0},
        {"a blank line", "\n", 0, "", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<InterfaceSetting> records;
        ASSERT_TRUE(InterfaceSetting::LoadFromCSV(c.line, records));
        ASSERT_EQ(records.size(), c.records);
        if (c.records == 0)
            continue;
        EXPECT_EQ(records[0].interfaceIpMask, c.mask);
        EXPECT_EQ(records[0].isPhysicalIf, c.physical);
        EXPECT_EQ(records[0].mibIndex, c.mibIndex);
    }
}

TEST(RecordInterfaceCsv, SetsKeepOneRecordPerKey) {
    // Two records share the key r1 and Gi0/1 and differ only in their description, which tells
    // which of them a set keeps.
    std::list<InterfaceSetting> list{CsvPort("r1", "Gi0/2"), CsvPort("r1", "Gi0/1")};
    list.back().description = "first";
    list.push_back(CsvPort("r1", "Gi0/1"));
    list.back().description = "second";
    std::string text;
    InterfaceSetting::ExportToString(list, text);

    std::vector<InterfaceSetting> vector;
    std::set<InterfaceSetting> set;
    ASSERT_TRUE(InterfaceSetting::LoadFromCSV(text, vector));
    ASSERT_TRUE(InterfaceSetting::LoadFromCSV(text, set));
    EXPECT_EQ(vector.size(), 3u);
    ASSERT_EQ(set.size(), 2u);
    // A set ignores an element whose key it already holds, so the earlier line wins. Gi0/1 sorts
    // before Gi0/2 and is therefore at the front.
    EXPECT_EQ(set.begin()->description, "first");

    std::string fromSet;
    InterfaceSetting::ExportToString(set, fromSet);
    std::vector<InterfaceSetting> again;
    // Exports append to the string, so an empty container leaves the text from the set in place.
    InterfaceSetting::ExportToString(again, fromSet); // nothing to add
    EXPECT_EQ(fromSet.substr(0, 9), "r1,Gi0/1,");

    const std::string path = vexa::test::TempPath("ports.csv");
    vexa::test::WriteFile(path, text);
    std::vector<InterfaceSetting> fromFile;
    ASSERT_TRUE(InterfaceSetting::LoadFromFile(path, fromFile));
    EXPECT_EQ(fromFile.size(), 3u);
    // A file that is missing makes the load return false, unlike a file whose lines are all
    // skipped.
    EXPECT_FALSE(InterfaceSetting::LoadFromFile(vexa::test::TempPath("missing.csv"), fromFile));
}

class RecordInterfaceCsvDb : public vexa::test::RecordDb {
protected:
    std::string PendingFile(const std::string& device) {
        // The folder comes with its trailing separator, so the name can follow directly.
        return InterfaceSetting::GetInterfaceSettingCSVFolder(true) + device + ".csv";
    }
};

TEST_F(RecordInterfaceCsvDb, PendingFileLoadsOnceAndGoes) {
    std::string text;
    InterfaceSetting first = CsvPort("r1", "Gi0/1");
    InterfaceSetting second = CsvPort("r1", "Gi0/2");
    InterfaceSetting::ExportRecordToString(first, text);
    InterfaceSetting::ExportRecordToString(second, text);
    const std::string path = PendingFile("r1");
    EXPECT_EQ(path, vexa::test::TempPath("Baseline/interfacesettingcsv/r1.csv"));
    vexa::test::WriteFile(path, text);

    // Asking for the count is enough to load the file: its two lines become rows first and are
    // then counted. The file goes afterwards, and so the explicit load below finds nothing and
    // returns false.
    EXPECT_EQ(InterfaceSetting::getNumberOfInterfaces(&m_db, "r1"), 2);
    EXPECT_FALSE(vexa::test::Exists(path));
    EXPECT_FALSE(InterfaceSetting::LoadInterfacesettingCSV("r1"));
    // Written as the line holds it: the time stamp as it stands.
    EXPECT_EQ(Column("select lasttimestamp from interfacesetting", "lasttimestamp").at(0),
              "2012-03-04T05:06:07.123");

    // A device name that leaves the folder touches no file.
    const std::string outside = vexa::test::TempPath("Baseline/x.csv");
    vexa::test::WriteFile(outside, text);
    // Joined to the folder, "../x" would lead to Baseline/x.csv, the file just written. Load and
    // both deletes have to refuse it, though deleteProperty still returns true.
    EXPECT_FALSE(InterfaceSetting::LoadInterfacesettingCSV("../x"));
    InterfaceSetting::DeleteInterfacesettingCSV("../x");
    EXPECT_TRUE(InterfaceSetting::deleteProperty(&m_db, "../x", ""));
    EXPECT_TRUE(vexa::test::Exists(outside));

    // Deletes by device delete a pending file first.
    vexa::test::WriteFile(PendingFile("r2"), text);
    // The file goes without being read. It is found by its name, r2, even though its lines speak
    // of r1.
    EXPECT_TRUE(InterfaceSetting::deleteProperty(&m_db, "r2", ""));
    EXPECT_FALSE(vexa::test::Exists(PendingFile("r2")));

    // A file that cannot be stored whole stays.
    vexa::test::WriteFile(PendingFile("r3"), text);
    // Without the table no line can be stored. The file must survive a failed load, since it is
    // the only copy of those lines.
    m_db.DoSQL("drop table interfacesetting", 3);
    EXPECT_FALSE(InterfaceSetting::LoadInterfacesettingCSV("r3"));
    EXPECT_TRUE(vexa::test::Exists(PendingFile("r3")));

    // Without a baseline folder there are no pending files.
    GetCurrBaselineInfo()->m_pFileSystem = nullptr;
    // An empty folder name stands for no folder, and a load then returns false even though r3.csv
    // is still on disk.
    EXPECT_EQ(InterfaceSetting::GetInterfaceSettingCSVFolder(true), "");
    EXPECT_FALSE(InterfaceSetting::LoadInterfacesettingCSV("r3"));
}

TEST_F(RecordInterfaceCsvDb, ImportsSaveEveryLine) {
    std::string text;
    InterfaceSetting first = CsvPort("r1", "Gi0/1");
    InterfaceSetting::ExportRecordToString(first, text);
    // Too few fields, so the import passes over this line and still succeeds.
    text += "short,line\n";
    EXPECT_EQ(InterfaceSetting::ImportToDBFromString(text), 1);
    EXPECT_EQ(Column("select lasttimestamp from interfacesetting", "lasttimestamp"),
              std::vector<std::string>{"2012-03-04T05:06:07.123"});

    const std::string path = vexa::test::TempPath("more.csv");
    InterfaceSetting second = CsvPort("r1", "Gi0/2");
    std::string more;
    InterfaceSetting::ExportRecordToString(second, more);
    vexa::test::WriteFile(path, more);
    EXPECT_TRUE(InterfaceSetting::LoadToDBFromFile(path));
    // Read back through getInterfaceProperty, the stamp has a blank and no fraction, where the
    // column read above gave the text with its "T".
    EXPECT_EQ(InterfaceSetting::getInterfaceProperty(&m_db, "r1", "Gi0/2", false).lastTimeStamp,
              "2012-03-04 05:06:07");
    EXPECT_EQ(Rows("interfacesetting"), 2);
}

// A field holding a line break is exported between quotes over two lines; the import reads it as the
// record it was, like the other readers.
TEST_F(RecordInterfaceCsvDb, ImportKeepsLineBreaksInsideFields) {
    InterfaceSetting port = CsvPort("r1", "Gi0/3");
    // Splitting the text at every line break would tear this record into two pieces, each with too
    // few fields to count.
    port.description = "uplink\nto core";
    std::string text;
    InterfaceSetting::ExportRecordToString(port, text);
    InterfaceSetting other = CsvPort("r1", "Gi0/4");
    InterfaceSetting::ExportRecordToString(other, text);
    // The result is 1 for two records as well, so it means success and is not a count.
    EXPECT_EQ(InterfaceSetting::ImportToDBFromString(text), 1);
    EXPECT_EQ(Rows("interfacesetting"), 2);
    const InterfaceSetting back = InterfaceSetting::getInterfaceProperty(&m_db, "r1", "Gi0/3", false);
    EXPECT_EQ(back.description, "uplink\nto core");
    // The mask is the last field, so its value shows that the fields after the break were not
    // shifted or lost.
    EXPECT_EQ(back.interfaceIpMask, "255.0.0.0");
    EXPECT_EQ(InterfaceSetting::getInterfaceProperty(&m_db, "r1", "Gi0/4", false).interfaceIpMask,
              "255.0.0.0");
}

// A pending line may leave its number fields empty; the load stores them as they stand, and the rows
// still read back, the empty numbers as 0.
TEST_F(RecordInterfaceCsvDb, PendingLinesWithEmptyNumbersReadBack) {
    // Only the device, interface name, status and description are filled.
    vexa::test::WriteFile(PendingFile("r5"), "r5,Gi0/1,,,,,up,,,uplink,,,,,,,,,,,,,,,\n");
    std::vector<InterfaceSetting> ports;
    EXPECT_TRUE(InterfaceSetting::getInterfaceProperties(&m_db, "r5", ports, false));
    ASSERT_EQ(ports.size(), 1u);
    EXPECT_EQ(ports[0].description, "uplink");
    // A new record starts with -1 for the MIB index and the sort id, 1 for the live status and
    // true for the physical flag. The zeros and false here therefore come from the row and are not
    // leftovers.
    EXPECT_EQ(ports[0].mibIndex, 0);
    EXPECT_EQ(ports[0].sortId, 0);
    EXPECT_FALSE(ports[0].isPhysicalIf);
    InterfaceSetting one;
    // The pending file is gone by now, so this reads the stored row, this time through the query
    // for a single interface.
    EXPECT_TRUE(InterfaceSetting::getInterfaceProperty(&m_db, "r5", "Gi0/1", one, false));
    EXPECT_EQ(one.interfaceStatus, "up");
    EXPECT_EQ(one.liveStatus, 0);
}

} // namespace
