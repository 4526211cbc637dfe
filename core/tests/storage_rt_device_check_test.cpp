/*
 * Exercises the registry of unknown next hop addresses together with its database table, log line
 * and message box. The fixture puts an SQLite database into the shared baseline info and clears
 * the registry's two maps before and after a test, because the registry is a single shared object.
 * Init reads rows into the device map, while the row writer and DeleteItem change table and map
 * together. A second map keeps messages and is filled and cleared separately.
 */
#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/curr_baseline_info.h"
#include "core/storage/next_hop_arrow.h"
#include "core/storage/rt_device_check.h"
#include "core/storage/unknown_device_info.h"
#include "core/tests/fake_window_bridge.h"
#include "testing/log_capture.h"
#include "testing/file_helpers.h"

#include <gtest/gtest.h>
#include <log4cpp/Priority.hh>

#include <string>
#include <utility>
#include <vector>

// Reaches the registry's private row writer.
struct CRTDeviceCheckTester {
    // The record is taken by value, so the caller's copy stays as it was whatever the row writer
    // does to its argument.
    static void Append(CRTDeviceCheck* check, uint32_t address, CRTUnknowDevMes record) {
        check->AppendSaveOneItem(address, record);
    }
};

namespace {

// The registry over an SQLite baseline database holding table "unknownip".
class StorageRtDeviceCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // Copied before anything is changed, so that TearDown can put the shared info back.
        m_baseline = *GetCurrBaselineInfo();
        // Type and connect string have to be in place before the first statement runs.
        db.SetActiveDBType(4);
        db.SetConnectString(("Data Source=" + vexa::test::TempPath("baseline.db")).c_str());
        // Creating a table is expected to return 0, whereas the inserts in AddRow must return more
        // than 0.
        ASSERT_EQ(
            db.DoSQL("create table unknownip (id integer primary key, nexthopip varchar(64), "
                     "edgedevice varchar(64), edgeintf varchar(64), ipfrom varchar(64), ipmask varchar(64), "
                     "intfdesc varchar(64))",
                     1),
            0);
        // The shared info now points at a member of this fixture. TearDown has to restore the old
        // value before that member is destroyed.
        GetCurrBaselineInfo()->m_pAdoDB = &db;
        check->Clear();
        check->ClearSaveMes();
    }
    void TearDown() override {
        check->Clear();
        check->ClearSaveMes();
        *GetCurrBaselineInfo() = m_baseline;
    }

    // Leaves the id to SQLite, which numbers the rows of a new table from 1. The load test relies
    // on this when it expects id 2.
    void AddRow(const std::string& nextHop, const std::string& edge) {
        ASSERT_GT(db.DoSQL(("insert into unknownip (nexthopip, edgedevice) values ('" + nextHop + "', '" +
                            edge + "')")
                               .c_str(),
                           1),
                  0);
    }
    // "nexthopip|edgedevice" of every row, in id order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // Reads the table directly and not through the registry, so a test can tell a changed row
        // from a changed map entry. A query without a record set gives an empty list.
        _RecordsetPtr rs = db.DoQuery("select nexthopip, edgedevice from unknownip order by id");
        for (; rs && !rs->GetadoEOF(); rs->MoveNext())
            rows.push_back(CAdoDBFields::GetFieldValueString(rs, "nexthopip", "") + "|" +
                           CAdoDBFields::GetFieldValueString(rs, "edgedevice", ""));
        return rows;
    }

    CAdoSqlEx db;
    CRTDeviceCheck* check = CRTDeviceCheck::Instance();

private:
    _CurrBaselineInfo m_baseline;
};

TEST(StorageRtAddressKey, FirstOctetLowest) {
    // The first octet sits in the lowest byte: 192 + 168 * 256 + 1 * 65536 + 1 * 16777216 =
    // 16885952. Text that is no address gives 4294967295, the largest 32-bit value, and so does an
    // octet above 255.
    const std::vector<std::pair<std::string, uint32_t>> cases = {
        {"192.168.1.1", 16885952u},      {"10.0.0.1", 16777226u},    {"0.0.0.0", 0u},
        {"not an address", 4294967295u}, {"1.2.3.256", 4294967295u}, {"", 4294967295u},
    };
    for (const auto& [text, key] : cases)
        EXPECT_EQ(CRTDeviceCheck::AddressKey(text), key) << text;
    EXPECT_EQ(CRTDeviceCheck::DottedAddress(16885952u), "192.168.1.1");
}

TEST_F(StorageRtDeviceCheck, LoadKeepsOneEntryPerAddress) {
    AddRow("10.0.0.1", "first");
    // Blanks and tabs around the address are cut off before the key is made, so this row meets the
    // first one under the same key and replaces it. That is why the entry below has the text and
    // the id of the second row.
    AddRow(" 10.0.0.1\t", "second");
    AddRow("  ", "blank");
    AddRow("bogus", "bad");
    check->Init();
    const CRTDeviceCheck::DeviceMap& devices = check->GetDevices();
    // Four rows leave two entries: the pair shares a key, the blank address is skipped, and
    // "bogus" is kept under the key for unreadable addresses.
    ASSERT_EQ(devices.size(), 2u);
    const CRTUnknowDevMes& entry = devices.at(CRTDeviceCheck::AddressKey("10.0.0.1"));
    EXPECT_EQ(entry.strEdgeDevice, "second");
    EXPECT_EQ(entry.strNextHopIp, "10.0.0.1");
    EXPECT_EQ(entry.nId, 2);
    EXPECT_EQ(devices.at(4294967295u).strEdgeDevice, "bad");
}

TEST_F(StorageRtDeviceCheck, SavesATextHoldingAQuote) {
    CRTUnknowDevMes record;
    record.strNextHopIp = "10.0.0.5' or '1'='1";
    record.strEdgeDevice = "edge";
    AddRow("10.0.0.6", "other");
    // The map key comes from the first argument and is not worked out from the record's address,
    // so 5 is valid here.
    CRTDeviceCheckTester::Append(check, 5, record);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.6|other", "10.0.0.5' or '1'='1|edge"}));
    EXPECT_EQ(check->GetDevices().at(5).strEdgeDevice, "edge");

    // Saving again updates the row it finds.
    record.strEdgeDevice = "moved";
    // The row is found by its address and changed in place, so the number of rows and their order
    // stay the same.
    CRTDeviceCheckTester::Append(check, 5, record);
    EXPECT_EQ(Rows(), (std::vector<std::string>{"10.0.0.6|other", "10.0.0.5' or '1'='1|moved"}));

    // A record without an address is not stored; neither is what InsertItem makes.
    CRTDeviceCheckTester::Append(check, 7, CRTUnknowDevMes());
    EXPECT_TRUE(check->InsertItem(CRTDeviceCheck::AddressKey("10.0.0.8"), "found", true, false));
    EXPECT_EQ(Rows().size(), 2u);
    // The record without an address is left out of the map as well as the table.
    EXPECT_EQ(check->ExistedItem(7), 0);
}

TEST_F(StorageRtDeviceCheck, DeletesByDottedText) {
    AddRow("10.0.0.1", "a");
    AddRow("10.0.0.2", "b");
    check->Init();
    // Works on both sides: the row is matched by the text and the map entry goes with it.
    check->DeleteItem("10.0.0.1");
    EXPECT_EQ(Rows(), std::vector<std::string>{"10.0.0.2|b"});
    EXPECT_EQ(check->ExistedItem(CRTDeviceCheck::AddressKey("10.0.0.1")), 0);
    EXPECT_NE(check->ExistedItem(CRTDeviceCheck::AddressKey("10.0.0.2")), 0);

    // Without a database neither the table nor the map changes.
    GetCurrBaselineInfo()->m_pAdoDB = nullptr;
    check->DeleteItem("10.0.0.2");
    EXPECT_NE(check->ExistedItem(CRTDeviceCheck::AddressKey("10.0.0.2")), 0);
    // Init empties the map before it reads, so without a database the old entries are gone and
    // nothing takes their place.
    check->Init();
    EXPECT_TRUE(check->GetDevices().empty());
    // Still works because Rows asks the fixture's own db and not the pointer that was just
    // cleared.
    EXPECT_EQ(Rows(), std::vector<std::string>{"10.0.0.2|b"});
}

TEST_F(StorageRtDeviceCheck, WritesTheExactLogLine) {
    log4cpp::Category& gui = log4cpp::Category::getInstance("gui");
    // The category is shared by the whole process, so its level is remembered here and put back
    // after the two calls. DEBUG lets the lines through.
    const log4cpp::Priority::Value before = gui.getPriority();
    gui.setPriority(log4cpp::Priority::DEBUG);
    vexa::test::LogCapture capture("gui");
    CRTUnknowDevMes record;
    check->Log(CRTDeviceCheck::AddressKey("192.168.1.1"), record);
    record.strResults[0] = "r1";
    record.strResults[6] = "r7";
    record.nStatus = -3;
    check->Log(1u, record);
    gui.setPriority(before);
    // After 700 and the key come seven result texts and the status, each after a tab, which makes
    // eight tabs even when all texts are empty. Index 0 is the first column and index 6 the
    // seventh.
    EXPECT_EQ(capture.lines,
              (std::vector<std::string>{"700 16885952\t\t\t\t\t\t\t\t0\n", "700 1\tr1\t\t\t\t\t\tr7\t-3\n"}));
}

TEST_F(StorageRtDeviceCheck, InsertItemReportsOnlyWhenAsked) {
    vexa::test::FakeWindowBridge bridge;
    // The keys 0 and 4294967295 are refused, and the fourth argument decides whether a box says
    // so. Three refused calls therefore give two boxes and no entry.
    EXPECT_FALSE(check->InsertItem(0, "x", true, false));
    EXPECT_TRUE(bridge.boxes.empty());
    EXPECT_FALSE(check->InsertItem(0, "x", true, true));
    EXPECT_FALSE(check->InsertItem(4294967295u, "x", false, true));
    ASSERT_EQ(bridge.boxes.size(), 2u);
    EXPECT_EQ(bridge.boxes[0].text, "The system failed to discover the IP address.");
    EXPECT_EQ(bridge.boxes[0].type, 0u);
    EXPECT_TRUE(check->GetDevices().empty());

    EXPECT_TRUE(check->InsertItem(9, "first", false, true));
    // For a known key, false means that no entry was added, not that nothing changed: a text that
    // is not empty replaces the first result, an empty one leaves it. This case opens no box even
    // when reporting is on.
    EXPECT_FALSE(check->InsertItem(9, "", false, true));
    EXPECT_EQ(check->GetDevices().at(9).strResults[0], "first");
    EXPECT_FALSE(check->InsertItem(9, "second", false, true));
    EXPECT_EQ(check->GetDevices().at(9).strResults[0], "second");
    EXPECT_EQ(bridge.boxes.size(), 2u);
}

TEST_F(StorageRtDeviceCheck, MessageMapKeepsFirstRecords) {
    check->InsertItem(9, "device", false, false);
    check->SaveItemMes(9);
    check->SaveItemMes(8); // unknown: nothing
    CRTUnknowDevMes other;
    other.strResults[0] = "other";
    // Key 9 already has a message, so this record is dropped, while key 10 is new and takes it.
    check->SaveItemMes(9, other);
    check->SaveItemMes(10, other);
    // Runs after the saves because it sets the value on records that are already in the message
    // map.
    check->SetsaveMesAccessMethod(4);
    // A reference to the live map, so it still shows the current content after Clear further down.
    CRTDeviceCheck::DeviceMap& messages = check->GetSaveMesDevices();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages.at(9).strResults[0], "device");
    EXPECT_EQ(messages.at(10).nAccessMethod, 4);

    check->GetDevices().at(9).strResults[5] = "same";
    check->ClearLastTimeSame();
    EXPECT_EQ(check->GetDevices().at(9).strResults[5], "");
    check->Clear();
    EXPECT_EQ(messages.size(), 2u); // Clear leaves the message map
}

TEST(StorageNextHopArrow, OrderingLeavesOutTheSecondNumber) {
    CNextHopArrow a, b;
    a.strText1 = b.strText1 = "r1";
    a.nValue2 = 1;
    b.nValue2 = 2;
    EXPECT_FALSE(a == b);
    // The second number counts for equality but not for order. Two arrows that differ only there
    // are unequal, yet a std::set or std::map using this order would treat them as the same key.
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    b.nValue1 = 1;
    EXPECT_TRUE(a < b);

    CUnknownDeviceInfo device;
    CUnInterfaceInfo port;
    port.strText1 = "eth0";
    device.PushInfo(port);
    device.SetManageIP("10.0.0.9");
    EXPECT_EQ(device.GetIfInfo().size(), 1u);
    EXPECT_EQ(device.GetManageIP(), "10.0.0.9");
}

} // namespace
