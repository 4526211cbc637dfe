/*
 * Exercises the database side of DeviceSetting: saving, loading, finding and deleting its row in
 * the devicesetting table. The fixture creates the table in a database file, and the tests then
 * save through the record or insert rows with plain SQL. Results are read back through Rows and
 * Column, which go around the record, so a mistake shared by its save and load would still show.
 * One test also routes a save through the process-wide baseline information, which has to be
 * cleared again afterwards.
 */
#include "networkmodel/access/device_setting.h"

#include "core/codec/ov_des.h"
#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/curr_baseline_info.h"
#include "testing/file_helpers.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Holds the connection and the two readers. A failed ASSERT in SetUp keeps the test body from
// running, so the tests may take the table for granted.
class AccessDeviceSettingDb : public ::testing::Test {
protected:
    void SetUp() override {
        m_db.SetActiveDBType(4);
        m_db.SetConnectString(("Data Source=\"" + vexa::test::TempDir() + "/access.db\";").c_str());
        // DoSQL gives 0 for creating a table, while the one-row inserts further down expect 1.
        ASSERT_EQ(
            m_db.DoSQL(
                "create table devicesetting (devicename varchar(128), curversion integer, "
                "accessmethod integer, accessability integer, livestatuas integer, "
                "telnetproxyid integer, snmpversion integer, appliceid integer, monitormethod integer, "
                "telnetport integer, sshport integer, manageip integer, livehostname varchar(128), "
                "vendor varchar(64), model varchar(64), username varchar(64), userpassword varchar(300), "
                "enablepassword varchar(300), loginprompt varchar(64), passwordprompt varchar(64), "
                "enpasswordprompt varchar(64), nonprivilegeprompt varchar(64), "
                "privilegeprompt varchar(64), snmpro varchar(300), snmprw varchar(300), devicemode text, "
                "subtype integer, snmpport integer, lasttimestamp varchar(32), driverid varchar(40), "
                "enableusername varchar(64), enableusernameprompt varchar(64), cpuexpression text, "
                "memoryexpression text, keepitem4 varchar(64))",
                3),
            0);
    }

    int Rows() {
        _RecordsetPtr rs = m_db.DoQuery("select count(*) as n from devicesetting");
        // The -1 sets a failed query apart from an empty table, which gives 0.
        return rs ? CAdoDBFields::GetFieldValueInt(rs, "n", -1) : -1;
    }

    std::string Column(const std::string& name, const char* column) {
        // The name is bound as a parameter, so names with quotes or backslashes can be looked up
        // as they are. The column cannot be bound and goes into the statement text, so pass column
        // names written in the test.
        std::vector<ADOParam> params(1);
        params[0].name = "n";
        params[0].value = _variant_t(name);
        _RecordsetPtr rs = m_db.DoQueryWithParam(
            (std::string("select ") + column + " from devicesetting where devicename = :n").c_str(), params);
        return rs && !rs->GetadoEOF() ? CAdoDBFields::GetFieldValueString(rs, column, "") : "<none>";
    }

    CAdoSqlEx m_db;
};

// Takes one record through an insert, a skipped save, a forced save and an update that leaves out
// the device type.
TEST_F(AccessDeviceSettingDb, SaveThenUpdateKeepsOneRow) {
    DeviceSetting s;
    s.setHostName("r1");
    s.setUserName("admin");
    s.setPassWord("pw");
    s.setSnmpRO("public");
    s.setType(2001);
    s.setManageIp("192.168.1.1");
    s.defModeLoginScript("");
    // The second argument forces the save of an unmodified record, and the third includes the
    // subtype column.
    ASSERT_TRUE(s.saveToDB(&m_db, false, true));
    EXPECT_FALSE(s.isModified());
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Column("r1", "userpassword"), OVDes::SimpleEncrypt("pw"));
    EXPECT_EQ(Column("r1", "snmpro"), OVDes::SimpleEncrypt("public"));
    EXPECT_EQ(Column("r1", "manageip"), std::to_string(static_cast<int32_t>(0xC0A80101u)));

    // Unmodified and not forced: nothing runs (the row's removal goes unnoticed).
    m_db.DoSQL("delete from devicesetting", 3);
    // Having nothing to save counts as success, so a true result does not prove that the row
    // exists.
    EXPECT_TRUE(s.saveDevSettingToDB(&m_db, false, true));
    EXPECT_EQ(Rows(), 0);
    ASSERT_TRUE(s.saveDevSettingToDB(&m_db, true, true));
    EXPECT_EQ(Rows(), 1);

    // Without the subtype column the stored device type stays.
    s.setType(5);
    s.setVendor("V");
    ASSERT_TRUE(s.saveToDB(&m_db, false, false));
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(Column("r1", "vendor"), "V");
    // The 2001 was written by the forced save above; the 5 now in the record did not reach the
    // table.
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&m_db, "r1"), 2001);

    DeviceSetting back;
    back.setHostName("r1");
    // A value unlike the stored 2001, so the check below proves that loading replaces the type.
    back.setType(77);
    ASSERT_TRUE(back.loadFromDB(&m_db));
    EXPECT_EQ(back.getUserName(), "admin");
    EXPECT_EQ(back.getPassWord(), "pw");
    EXPECT_EQ(back.getSnmpRO(), "public");
    EXPECT_EQ(back.getType(), 2001);
    EXPECT_EQ(back.getManageIpAddr().textForm(), "192.168.1.1");
    EXPECT_EQ(back.getDeviceModeString(), s.getDeviceModeString());
    EXPECT_TRUE(DeviceSetting::isExistDeviceSettingInDB(&m_db, "r1"));
}

// Covers the values that loading replaces or splits instead of taking them over unchanged.
TEST_F(AccessDeviceSettingDb, RowValuesReadAsTheTableKeepsThem) {
    ASSERT_EQ(
        m_db.DoSQL("insert into devicesetting (devicename, curversion, snmpport, subtype, passwordprompt, "
                   "enpasswordprompt, keepitem4, livehostname) values "
                   "('r2', 0, 0, 0, 'Password:&&&Enable:', '', '', '')",
                   3),
        1);
    DeviceSetting s;
    s.setHostName("r2");
    // Set before the load because the row's subtype is 0: a stored 0 leaves the record's own type
    // alone, so 42 must survive.
    s.setType(42);
    ASSERT_TRUE(s.loadDevSettingFromDB(&m_db));
    // The "&&&" in the passwordprompt column separates two prompts, the login one before it and
    // the enable one after it.
    EXPECT_EQ(s.getPasswordPrompt(), "Password:");
    EXPECT_EQ(s.getEnPasswordPrompt(), "Enable:");
    // The zeros in the row stand for unset values: port 0 reads as 161 and version 0 as 410.
    EXPECT_EQ(s.getSNMPPort(), 161);
    EXPECT_EQ(s.getCurVersion(), 410);
    EXPECT_EQ(s.getType(), 42);

    // Loaded: no further query until Reset.
    m_db.DoSQL("update devicesetting set snmpport = 1161", 3);
    EXPECT_TRUE(s.loadDevSettingFromDB(&m_db));
    EXPECT_EQ(s.getSNMPPort(), 161);
    s.Reset();
    // The host name is not set again after Reset, yet the row is still found.
    ASSERT_TRUE(s.loadDevSettingFromDB(&m_db));
    EXPECT_EQ(s.getSNMPPort(), 1161);

    // The second source of the enable password prompt.
    m_db.DoSQL("update devicesetting set passwordprompt = 'pw:', keepitem4 = 'kept:'", 3);
    DeviceSetting t;
    t.setHostName("r2");
    ASSERT_TRUE(t.loadDevSettingFromDB(&m_db));
    EXPECT_EQ(t.getPasswordPrompt(), "pw:");
    // passwordprompt has no "&&&" part now and enpasswordprompt is still empty from the insert, so
    // keepitem4 supplies the prompt.
    EXPECT_EQ(t.getEnPasswordPrompt(), "kept:");
}

// Both names have a row of their own, so the vendor tells which one was looked up: "L" means the
// live host name goes before the host name when both are set.
TEST_F(AccessDeviceSettingDb, LookupByLiveHostName) {
    m_db.DoSQL("insert into devicesetting (devicename, vendor) values ('live', 'L')", 3);
    m_db.DoSQL("insert into devicesetting (devicename, vendor) values ('name', 'N')", 3);
    DeviceSetting s;
    s.setHostName("name");
    s.setLiveHostName("live");
    ASSERT_TRUE(s.loadDevSettingFromDB(&m_db));
    EXPECT_EQ(s.getVendor(), "L");
}

TEST_F(AccessDeviceSettingDb, MissingRowsAndNoConnection) {
    DeviceSetting s;
    s.setHostName("none");
    s.setVendor("before");
    EXPECT_FALSE(s.loadDevSettingFromDB(&m_db));
    // A load that finds no row leaves the fields as they were.
    EXPECT_EQ(s.getVendor(), "before");
    EXPECT_FALSE(s.loadFromDB(&m_db)); // falls back to a file read without a path
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&m_db, "none"), -1);
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&m_db, "none"));
    // Deleting reports false when there was no row to remove, not just when the statement fails.
    EXPECT_FALSE(DeviceSetting::delFromDB("none", &m_db));
    EXPECT_FALSE(DeviceSetting::delFromDB("", &m_db));
    EXPECT_EQ(DeviceSetting::getTypeFromDB(nullptr, "none"), -1);
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&m_db, ""));
    EXPECT_FALSE(s.saveDevSettingToDB(nullptr, true, true));
    EXPECT_FALSE(s.saveToDB(nullptr, true, true)); // no current baseline either
    EXPECT_FALSE(DeviceSetting::delFromDB("none", nullptr));
}

// A secret the cipher cannot keep is refused, as the file save refuses it, rather than stored empty.
TEST_F(AccessDeviceSettingDb, SecretTooLongForTheCipherKeepsTheRow) {
    DeviceSetting s;
    s.setHostName("r1");
    s.setPassWord("pw");
    s.setSnmpRO("public");
    ASSERT_TRUE(s.saveToDB(&m_db, false, true));
    // The unary plus turns each lambda into a plain function pointer. Without it the four closures
    // have different types and the braced list would not compile. Each length is above the 127
    // characters that still fit.
    for (auto set : {+[](DeviceSetting& d) { d.setPassWord(std::string(128, 'p')); },
                     +[](DeviceSetting& d) { d.setEnablePW(std::string(200, 'e')); },
                     +[](DeviceSetting& d) { d.setSnmpRO(std::string(128, 'r')); },
                     +[](DeviceSetting& d) { d.setSnmpRW(std::string(300, 'w')); }}) {
        // Working on a copy changes one secret per round, so the refusal can be put down to that
        // secret alone.
        DeviceSetting d = s;
        set(d);
        EXPECT_FALSE(d.saveDevSettingToDB(&m_db, true, true));
        // The record must stay marked as modified, or a later unforced save would skip it and
        // report success.
        EXPECT_TRUE(d.isModified());
        EXPECT_EQ(Column("r1", "userpassword"), OVDes::SimpleEncrypt("pw"));
        EXPECT_EQ(Column("r1", "snmpro"), OVDes::SimpleEncrypt("public"));
        // A secret that was never set is stored as the enciphered empty text, not as an empty
        // column.
        EXPECT_EQ(Column("r1", "enablepassword"), OVDes::SimpleEncrypt(""));
        EXPECT_EQ(Column("r1", "snmprw"), OVDes::SimpleEncrypt(""));
    }
    DeviceSetting fresh;
    fresh.setHostName("r2");
    fresh.setPassWord(std::string(128, 'p'));
    // The same refusal for a record that has no row yet: the count stays at 1, so no partial row
    // is left behind.
    EXPECT_FALSE(fresh.saveToDB(&m_db, false, true));
    EXPECT_EQ(Rows(), 1);

    // 127 characters still fit.
    s.setPassWord(std::string(127, 'p'));
    ASSERT_TRUE(s.saveToDB(&m_db, false, true));
    DeviceSetting back;
    back.setHostName("r1");
    ASSERT_TRUE(back.loadDevSettingFromDB(&m_db));
    EXPECT_EQ(back.getPassWord(), std::string(127, 'p'));
}

// A row whose number columns hold what no 32-bit number can take (text, or an address as an unsigned
// number) is a failed read, not an error thrown at the caller.
TEST_F(AccessDeviceSettingDb, NumbersOutOfReachFailTheRead) {
    // The value is pasted into the statement as written, so a text needs its own SQL quotes.
    struct Case {
        const char* column;
        const char* value;
    };
    for (const Case& c : {Case{"manageip", "3232235777"}, Case{"subtype", "'router'"},
                          Case{"snmpport", "'x161'"}, Case{"curversion", "99999999999"}}) {
        SCOPED_TRACE(c.column);
        m_db.DoSQL("delete from devicesetting", 3);
        // The insert has to succeed: the table accepts these values in integer columns, and the
        // trouble shows only when they are read.
        ASSERT_EQ(m_db.DoSQL((std::string("insert into devicesetting (devicename, ") + c.column +
                              ") values ('r9', " + c.value + ")")
                                 .c_str(),
                             3),
                  1);
        DeviceSetting s;
        s.setHostName("r9");
        // Starts as true so that a throw, which would skip the assignment, also fails the next
        // check.
        bool loaded = true;
        EXPECT_NO_THROW(loaded = s.loadDevSettingFromDB(&m_db));
        EXPECT_FALSE(loaded);
        EXPECT_NO_THROW(loaded = s.loadFromDB(&m_db));
        EXPECT_FALSE(loaded);
        bool exists = false;
        // Existence does not depend on the number columns, so the row is still found although it
        // cannot be loaded.
        EXPECT_NO_THROW(exists = DeviceSetting::isExistDeviceSettingInDB(&m_db, "r9"));
        EXPECT_TRUE(exists);
        // getTypeFromDB is tried just for the round that spoils the column it returns.
        if (std::string(c.column) == "subtype") {
            int type = 0;
            EXPECT_NO_THROW(type = DeviceSetting::getTypeFromDB(&m_db, "r9"));
            EXPECT_EQ(type, -1);
        }
    }
}

TEST_F(AccessDeviceSettingDb, NamesWithQuotesAreValuesNotStatements) {
    for (const char* name : {"a", "b"}) {
        DeviceSetting s;
        s.setHostName(name);
        ASSERT_TRUE(s.saveToDB(&m_db, false, true));
    }
    // Within a quoted literal this text would close the quote and make the condition true for
    // every row. Both rows surviving the delete shows that it was compared as a name.
    const std::string crafted = "x' or '1'='1";
    EXPECT_FALSE(DeviceSetting::delFromDB(crafted, &m_db));
    EXPECT_EQ(Rows(), 2);
    EXPECT_FALSE(DeviceSetting::isExistDeviceSettingInDB(&m_db, crafted));

    DeviceSetting q;
    q.setHostName("O'Brien");
    q.setType(9);
    ASSERT_TRUE(q.saveToDB(&m_db, false, true));
    // The first save inserts and the forced second one updates, so the count goes from 2 to 3 and
    // not to 4.
    ASSERT_TRUE(q.saveToDB(&m_db, true, true));
    EXPECT_EQ(Rows(), 3);
    EXPECT_EQ(DeviceSetting::getTypeFromDB(&m_db, "O'Brien"), 9);
    DeviceSetting back;
    back.setHostName("O'Brien");
    EXPECT_TRUE(back.loadDevSettingFromDB(&m_db));
    EXPECT_TRUE(DeviceSetting::delFromDB("O'Brien", &m_db));
    EXPECT_EQ(Rows(), 2);
}

TEST_F(AccessDeviceSettingDb, SaveGoesToTheBaselineDatabaseWhateverTheName) {
    // Names no file could carry are plain values to the database: the row is written, no file.
    const std::string dir = vexa::test::TempDir() + "/dbnames/";
    std::filesystem::create_directories(dir);
    // With a database set here, save writes the row there and leaves the folder it is given alone.
    GetCurrBaselineInfo()->m_pAdoDB = &m_db;
    for (const char* name : {"r1", "core/1", "a\\b", "..", "."}) {
        DeviceSetting s;
        s.setHostName(name);
        s.setPassWord("pw");
        // EXPECT and not ASSERT, because an early return would leave the baseline pointing at this
        // fixture's connection.
        EXPECT_TRUE(s.save(dir.c_str(), false)) << name;
        EXPECT_EQ(Column(name, "userpassword"), OVDes::SimpleEncrypt("pw")) << name;
    }
    // The baseline information outlives the fixture while m_db does not, and other tests count on
    // there being no current baseline.
    GetCurrBaselineInfo()->m_pAdoDB = nullptr;
    EXPECT_EQ(Rows(), 5);
    EXPECT_TRUE(vexa::test::FolderNames(dir).empty());
}

} // namespace
