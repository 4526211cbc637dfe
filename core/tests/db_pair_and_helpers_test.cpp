/*
 * Runs the database helpers against real files in the test directory, and in one case against a
 * PostgreSQL server. The pair tests write an ini file, load it and only then open the connections,
 * and the result codes tell which side answered. The remaining tests cover a connection that opens
 * on demand, a reader that unpacks script arguments, and a file system object that opens the
 * database belonging to its root folder.
 */
#include "core/base/ov_error.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/double_ado.h"
#include "core/db/ov_ado_access.h"
#include "core/db/varg_helper.h"
#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"

#include "testing/file_helpers.h"
#include "testing/pg_test_server.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>

namespace {

std::string DbPairFile(const char* name) {
    return vexa::test::TempDir() + "/" + name;
}

// The assertion needs a void function, and when it fails it leaves only this helper: the calling
// test runs on without the table.
void DbPairMakeTable(const std::string& file, const char* table) {
    CAdoSqlEx db;
    db.SetActiveDBType(4);
    db.SetConnectString(("Data Source=" + file).c_str());
    ASSERT_EQ(db.DoSQL((std::string("create table ") + table + " (ID integer)").c_str(), 3), 0);
}

// The file name is fixed, so a second call in the same directory replaces the first configuration
// rather than adding one.
std::string DbPairIni(const std::string& body) {
    const std::string ini = DbPairFile("pair.ini");
    vexa::test::WriteFile(ini, "[DB]\n" + body);
    return ini;
}

TEST(DbDoubleAdo, BackupOnlyIsActive) {
    CDoubleAdo pair;
    pair.ReadConfigInfo(DbPairIni("BackDBType=4\nBackConnectInfo=Data Source=" + DbPairFile("b.db") + "\n").c_str(),
                        "DB", nullptr);
    EXPECT_EQ(pair.GetItemValue("x").vt, VT_NULL);
    EXPECT_EQ(pair.DoSQL("create table T (ID integer)", 3), 0) << "nothing runs before InitDB";
    // The result adds 1 for an open main connection and 2 for an open backup. Only the backup is
    // configured here, so it is 2; with both open it is 3.
    EXPECT_EQ(pair.InitSomeDB(false), 2);
    EXPECT_EQ(pair.GetActiveDB(), 1);
    EXPECT_EQ(pair.GetActiveDBType(), 4);
    // On the pair, the last argument picks the sides by the same bits: 1 for main, 2 for backup, 3
    // for both.
    EXPECT_EQ(pair.DoSQL("create table T (ID integer)", 1), 0) << "the main connection is not open";
    // Neither create statement ran, the first for want of InitSomeDB and the second for want of a
    // main connection, so the table is on no side.
    EXPECT_EQ(pair.WhereTableExist("T"), 0);
}

TEST(DbDoubleAdo, WritesBothAndReportsAFailedBackup) {
    DbPairMakeTable(DbPairFile("m.db"), "T");
    DbPairMakeTable(DbPairFile("b.db"), "Other");
    CDoubleAdo pair;
    pair.ReadConfigInfo(DbPairIni("MainDBType=4\nMainConnectInfo=Data Source=" + DbPairFile("m.db") +
                                  "\nBackDBType=4\nBackConnectInfo=Data Source=" + DbPairFile("b.db") +
                                  "\nPrefer=1\n")
                            .c_str(),
                        "DB", nullptr);
    EXPECT_EQ(pair.InitSomeDB(true), 1) << "firstOnly stops at the main connection";
    pair.Close();
    EXPECT_EQ(pair.InitSomeDB(false), 3);
    // Both sides are open, and Prefer=1 makes the backup the active one.
    EXPECT_EQ(pair.GetActiveDB(), 1);
    EXPECT_EQ(pair.WhereTableExist("T"), 1);
    EXPECT_EQ(pair.WhereTableExist("Other"), 2);
    // The last error is shared, so it is emptied first; text found after the insert must then come
    // from the insert.
    OVLastError::Instance()->SetOVError("", 0);
    EXPECT_EQ(pair.DoSQL("insert into T values (1)", 3), -2) << "the backup has no table T";
    EXPECT_NE(OVLastError::Instance()->GetOVError().GetStr(), "");
    // Addressing the main side alone keeps the backup's missing table out of it, and the result is
    // one affected row.
    EXPECT_EQ(pair.DoSQL("insert into T values (2)", 1), 1);
    EXPECT_TRUE(pair.Query("select ID from Other"));
    EXPECT_EQ(pair.GetRecordCount(), 0) << "reads go to the backup";
    // Two inserts give 1, so this result is not a row count. The maximum of 6 read next shows that
    // the second insert ran too.
    EXPECT_EQ(pair.DoBatchSql({"insert into Other values (5)", "insert into Other values (6)"}, 2), 1);
    EXPECT_EQ(pair.GetMaxID("Other", nullptr, nullptr), 6);
}

TEST(DbOvAdoAccess, OpensOnDemandAndCountsWide) {
    OVAdoAccess empty;
    EXPECT_EQ(empty.ExecuteNonQueryCommand("select 1"), 0);
    OVAdoAccess access("Data Source=" + DbPairFile("a.db"));
    EXPECT_EQ(access.ExecuteNonQueryCommand("create table Big (N integer)"), 0);
    // 40000 is above 32767, so a count squeezed through a signed 16-bit value would come back as
    // -25536.
    EXPECT_EQ(access.ExecuteNonQueryCommand("with recursive s(n) as (select 1 union all select n + 1 from s "
                                            "where n < 40000) insert into Big select n from s"),
              40000);
    EXPECT_EQ(access.ExecuteNonQueryCommand("update Big set N = 0"), 40000);
    // A failed statement gives -1, which keeps it apart from the 0 of a statement that touches no
    // rows.
    EXPECT_EQ(access.ExecuteNonQueryCommand("update Nothing set N = 0"), -1);
    _RecordsetPtr rs;
    ASSERT_TRUE(access.Query("select count(*) from Big", rs));
    EXPECT_EQ(static_cast<int32_t>(rs->GetValue(0)), 40000);
    access.SetConnectionString("Data Source=" + DbPairFile("other.db"));
    EXPECT_FALSE(access.Query("select count(*) from Big", rs)) << "reopened on the new file";
}

// A script object backed by a map. An array is a "length" entry plus decimal index keys, and
// leaving a key out makes a hole, because a lookup that misses returns false and leaves the value
// untouched.
class DbScriptArray : public IScriptObject {
public:
    std::map<std::string, _variant_t> properties;
    bool GetProperty(const std::string& name, _variant_t& value) override {
        const auto it = properties.find(name);
        if (it == properties.end())
            return false;
        value = it->second;
        return true;
    }
};

TEST(DbVargHelper, ReadsInCallOrder) {
    VARIANT args[3] = {_variant_t(true), _variant_t(5), _variant_t("a")}; // last argument first
    VARGHelper reader(3, args);
    std::string s;
    int i = 0;
    bool b = false;
    // Reading walks the array from index 2 down to 0, which gives "a", 5 and true.
    reader >> s >> i >> b;
    EXPECT_TRUE(static_cast<bool>(reader));
    EXPECT_EQ(s, "a");
    EXPECT_EQ(i, 5);
    EXPECT_TRUE(b);
    reader >> i;
    EXPECT_FALSE(static_cast<bool>(reader)) << "more values than arguments";

    VARGHelper mismatch(3, args);
    i = 9;
    // The first argument is the text "a", which does not fit an int. The second is 5 and would
    // fit, so i staying 9 shows that nothing is stored after a failure.
    mismatch >> i >> i;
    EXPECT_EQ(i, 9);
    EXPECT_FALSE(static_cast<bool>(mismatch));
    EXPECT_FALSE(static_cast<bool>(VARGHelper(0, nullptr)));
}

TEST(DbVargHelper, ScriptArrays) {
    auto array = std::make_shared<DbScriptArray>();
    array->properties = {{"length", _variant_t(3)}, {"0", _variant_t("x")}, {"1", _variant_t(7)},
                         {"2", _variant_t("z")}};
    VARIANT args[1] = {_variant_t(std::static_pointer_cast<IScriptObject>(array))};
    std::vector<std::string> list;
    VARGHelper reader(1, args);
    // Index 0 is text and is kept, index 1 is a number and fails the reader, and "z" at index 2 is
    // not added after that.
    reader >> list;
    EXPECT_EQ(list, std::vector<std::string>{"x"});
    EXPECT_FALSE(static_cast<bool>(reader));

    // The argument refers to this same object, so changing its properties changes what the next
    // call sees. A length held as text is refused, even when it reads as a number.
    array->properties = {{"length", _variant_t("3")}};
    std::vector<CComVariant> elements;
    EXPECT_FALSE(VARGHelper::VtToArray(args[0], elements));
    array->properties = {{"length", _variant_t(3)}, {"0", _variant_t("x")}, {"2", _variant_t("z")}};
    EXPECT_TRUE(VARGHelper::VtToArray(args[0], elements));
    EXPECT_EQ(elements.size(), 2u) << "a missing index is skipped";
    EXPECT_FALSE(VARGHelper::VtToArray(_variant_t(1), elements));
}

// Both GetDB tests write the same two keys of fix_Graphics.ini, so each must set type and
// connection string before its first GetDB call.
TEST(DbGetDB, Type4OpensTheConfiguredFile) {
    CConf("fix_Graphics.ini").SetValue("DB", "DBType", 4);
    CConf("fix_Graphics.ini").SetValue("DB", "CONNStr", "Data Source=%Pov.db");
    std::filesystem::create_directory(vexa::test::TempDir() + "/1a2b");
    OVFileSystem fs;
    fs.SetRootFolder((vexa::test::TempDir() + "/1a2b").c_str());
    CAdoSqlEx* db = fs.GetDB();
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(db->IsInitOk());
    EXPECT_EQ(fs.GetDB(), db);
    // The %P in the connection string became the DB folder under the root, so %Pov.db ended up as
    // 1a2b/DB/ov.db. The test makes only 1a2b itself.
    EXPECT_TRUE(vexa::test::Exists(vexa::test::TempDir() + "/1a2b/DB/ov.db"));
    fs.CloseDB();
}

TEST(DbGetDB, Type7CreatesOnceThenOpens) {
    // This check has to come first, because the server pointer is dereferenced below.
    VEXA_REQUIRE_PG_SERVER();
    CConf("fix_Graphics.ini").SetValue("DB", "DBType", 7);
    CConf("fix_Graphics.ini")
        .SetValue("DB", "CONNStr", ("Data Source=" + vexa::test::PgTestServer::Get()->SocketFolder() + ";Initial Catalog=postgres;User ID=vexa;").c_str());
    vexa::test::WriteFile(vexa::test::RootDir() + "/conf/fix_CreateDBSql.ini", "create table S (ID integer);");
    char hex[32];
    // The process id keeps folder names apart between test processes running at once. Adding
    // 0x100000 gives at least six hex digits: process 4242 is 0x1092 and yields 101092.
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(getpid()) + 0x100000u);
    const std::string root = vexa::test::TempDir() + "/" + hex + "/";
    std::filesystem::create_directory(root);
    {
        // The inner block ends this object before the second one starts, so the later GetDB cannot
        // be answered from a connection held here.
        OVFileSystem fs;
        fs.SetRootFolder(root.c_str());
        CAdoSqlEx* db = fs.GetDB();
        ASSERT_NE(db, nullptr) << OVLastError::Instance()->GetOVError().GetStr();
        // PostgreSQL folds an unquoted name to lower case, so the script's table S is looked up as
        // s.
        EXPECT_TRUE(db->IsTableExist("s"));
        EXPECT_EQ(CConf((root + "UpgradeTags.ini").c_str()).GetIntValue("DB", "BeenCreated", 0), 1);
    }
    OVFileSystem again;
    again.SetRootFolder(root.c_str());
    CAdoSqlEx* db = again.GetDB();
    ASSERT_NE(db, nullptr);
    EXPECT_EQ(db->DoSQL("insert into S values (1)", 3), 1) << "the created database opened, not created again";
}

} // namespace
