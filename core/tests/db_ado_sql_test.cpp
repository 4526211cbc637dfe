/*
 * Runs the database layer against real engines: CAdoSqlEx opens a connection and executes SQL,
 * CAdoDBFields collects named values and turns them into INSERT or UPDATE statements, and
 * recordsets carry the rows back. The parameterised tests repeat the same cases on an SQLite file
 * and a PostgreSQL server; the rest cover SQLite's own behaviour, unconfigured objects, the SQL
 * texts of several kinds and configuration files. Many failures show as return values with the
 * reason left in OVLastError, a shared object whose text outlives the call that set it, so a test
 * clears it before judging a report.
 */
#include "core/base/ov_error.h"
#include "core/db/ado_db_fields.h"
#include "core/db/ado_sql_ex.h"
#include "core/db/com_error.h"

#include "testing/file_helpers.h"
#include "testing/pg_test_server.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

namespace {

std::size_t FileCount(const std::string& folder) {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

std::string LastErrorText() {
    return OVLastError::Instance()->GetOVError().GetStr();
}

void ClearLastError() {
    OVLastError::Instance()->SetOVError("", 0);
}

// The same cases on an SQLite file (kind 4) and on the private PostgreSQL server (kind 7).
class DbAdoSql : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        if (GetParam() == 4) {
            m_db.SetActiveDBType(4);
            // The file name holds a semicolon, which would end the value in a connection string,
            // hence the quotes around the path.
            m_db.SetConnectString(("Data Source=\"" + vexa::test::TempDir() + "/t;1.db\";").c_str());
            return;
        }
        VEXA_REQUIRE_PG_SERVER();
        // One database per test program; each test starts from no tables.
        static const std::string name = "ado_" + std::to_string(getpid());
        // Set after the database has been created, so a failed attempt is repeated by the next
        // test. The process number in the name keeps test programs running side by side apart.
        static bool created = false;
        if (!created) {
            CAdoSqlEx admin;
            admin.SetActiveDBType(7);
            admin.SetConnectString(vexa::test::PgTestServer::Get()->ConnectText().c_str());
            ASSERT_GE(admin.DoSQL(("create database " + name).c_str(), 3), 0) << LastErrorText();
            created = true;
        }
        m_db.SetActiveDBType(7);
        m_db.SetConnectString(vexa::test::PgTestServer::Get()->ConnectText(name).c_str());
        m_db.DoSQL("drop table if exists T, Big", 3);
        // Dropping the tables has opened the connection. It is closed again because
        // OpensOnFirstUse and ConnectionStatus expect m_db to start configured but not open.
        m_db.Close();
    }

    void MakeTable() {
        ASSERT_EQ(m_db.DoSQL("create table T (ID integer primary key, Name varchar(200), Born timestamp)", 3), 0)
            << LastErrorText();
    }

    CAdoSqlEx m_db;
};

INSTANTIATE_TEST_SUITE_P(Engines, DbAdoSql, ::testing::Values(4, 7),
                         [](const auto& info) { return info.param == 4 ? "SQLite" : "PostgreSQL"; });

TEST_P(DbAdoSql, OpensOnFirstUse) {
    EXPECT_FALSE(m_db.IsInitOk());
    MakeTable();
    EXPECT_TRUE(m_db.IsInitOk());
    EXPECT_EQ(m_db.DoSQL("insert into T (ID, Name) values (1, 'a')", 3), 1);
    EXPECT_TRUE(m_db.Close());
    EXPECT_FALSE(m_db.Close());
    // After Close, IsRecordExist and GetMaxID do not reopen the connection, and GetMaxID then
    // answers 0 as for an empty table. DoSQL does reopen it, and its count of 1 shows that the
    // inserted row is still there.
    EXPECT_FALSE(m_db.IsRecordExist("select * from T")) << "Query does not open by itself";
    EXPECT_EQ(m_db.GetMaxID("T", nullptr, nullptr), 0);
    EXPECT_EQ(m_db.DoSQL("update T set Name = 'b'", 3), 1);
    EXPECT_TRUE(m_db.IsRecordExist("select * from T"));
}

TEST(DbAdoSqlUnconfigured, RefusesSilently) {
    ClearLastError();
    CAdoSqlEx db;
    // A refusal is -2, which keeps it apart from 0 for a statement that touched no row. The batch
    // below is empty, yet its answer is -2 and not 0, so the lack of a configured connection
    // outweighs the empty list.
    EXPECT_EQ(db.DoSQL("select 1", 3), -2);
    EXPECT_EQ(db.DoQuery("select 1"), nullptr);
    EXPECT_EQ(db.GetConnection(), nullptr);
    std::vector<std::string> none;
    EXPECT_EQ(db.DoBatchSql(none, 3), -2);
    EXPECT_FALSE(db.RepeatDoSQL("select 1", 3, 2, 1));
    EXPECT_EQ(LastErrorText(), "");
    // The member recordset of a never-opened object reports the null pointer.
    EXPECT_FALSE(db.Query("select 1"));
    EXPECT_NE(LastErrorText().find("0x80004003"), std::string::npos) << LastErrorText();
}

TEST(DbAdoSqlUnconfigured, KindsWithoutEngineFail) {
    for (int kind : {1, 2, 3}) {
        ClearLastError();
        CAdoSqlEx db;
        db.SetActiveDBType(kind);
        db.SetConnectString("Data Source=x;");
        EXPECT_FALSE(db.InitDB()) << kind;
        EXPECT_NE(LastErrorText().find("no database engine"), std::string::npos) << kind;
    }
}

TEST_P(DbAdoSql, BatchRollsBackAndEmptyListIsZero) {
    MakeTable();
    EXPECT_EQ(m_db.DoBatchSql({}, 3), 0);
    EXPECT_EQ(m_db.DoBatchSql({"", "", ""}, 3), 0);
    // The second statement repeats primary key 1 and fails, so the first one is undone as well and
    // the table stays empty.
    EXPECT_EQ(m_db.DoBatchSql({"insert into T (ID) values (1)", "insert into T (ID) values (1)",
                               "insert into T (ID) values (3)"},
                              3),
              -2);
    EXPECT_FALSE(m_db.IsRecordExist("select * from T"));
    // Both statements touch one row and the result is still 1, so it is not the total over the
    // batch. The empty string between them does no harm.
    EXPECT_EQ(m_db.DoBatchSql({"insert into T (ID) values (1)", "", "update T set Name = 'x'"}, 3), 1);
    EXPECT_EQ(m_db.GetMaxID("T", nullptr, nullptr), 1);
}

TEST_P(DbAdoSql, ScriptRunsEveryFragment) {
    MakeTable();
    // The script splits at semicolons into three fragments, the middle one empty. That one is
    // reported, but the third still runs, so the largest ID is 2.
    vexa::test::WriteFile(vexa::test::RootDir() + "/conf/s.sql",
                          "insert into T (ID) values (1);;insert into T (ID) values (2)");
    ClearLastError();
    m_db.ExecSQLScript("s.sql");
    EXPECT_NE(LastErrorText(), "") << "the empty fragment is reported";
    EXPECT_EQ(m_db.GetMaxID("T", "ID", nullptr), 2);
    m_db.ExecSQLScript("missing.sql"); // silently nothing
}

TEST_P(DbAdoSql, IdentifierQueries) {
    MakeTable();
    EXPECT_EQ(m_db.GetMaxID("T", nullptr, nullptr), 0) << "MAX of an empty table is null";
    for (int id : {3, 7, 9})
        m_db.DoSQL(("insert into T (ID) values (" + std::to_string(id) + ")").c_str(), 3);
    EXPECT_EQ(m_db.GetMaxID("T", nullptr, nullptr), 9);
    // The third argument is a complete clause including its "where"; of 3, 7 and 9 the largest
    // below 8 is 7. A null field name stands for ID.
    EXPECT_EQ(m_db.GetMaxID("T", "ID", "where ID < 8"), 7);
    EXPECT_EQ(m_db.GetPrevID("T", 7), 3);
    EXPECT_EQ(m_db.GetNextID("T", 7), 9);
    EXPECT_EQ(m_db.GetNextID("T", 9), 0);
    // PostgreSQL folds unquoted names to lower case, so the table may be known there as t.
    EXPECT_TRUE(m_db.IsTableExist("T") || m_db.IsTableExist("t"));
    EXPECT_FALSE(m_db.IsTableExist("Nothing"));
}

TEST_P(DbAdoSql, QuotedNamesRefused) {
    MakeTable();
    // Table and column names become part of the SQL text and cannot be bound as values, so the
    // names here with a quote, semicolon or blank are refused.
    EXPECT_FALSE(m_db.IsTableExist("T' or '1'='1"));
    EXPECT_EQ(m_db.GetMaxID("\"T\"", nullptr, nullptr), 0);
    CAdoDBFields fields;
    fields.AddField("ID", 1);
    EXPECT_EQ(fields.GetInsertString("\"T\"", &m_db), "");
    EXPECT_FALSE(fields.SaveToDB(&m_db, "T;drop table T", 1, false));
    fields.AddField("Na me", "x");
    EXPECT_FALSE(fields.SaveToDB(&m_db, "T", 1, false));
    CAdoDBFields number;
    // A number is written without quotes, so its text has to be a number; this one would end the
    // value list and start a second statement.
    number.AddField("ID", FIELD_NUMBER, "1); drop table T; --");
    EXPECT_FALSE(number.SaveToDB(&m_db, "T", 1, false));
    EXPECT_TRUE(m_db.IsTableExist("T") || m_db.IsTableExist("t"));
}

TEST_P(DbAdoSql, FieldSetWrites) {
    MakeTable();
    const std::string tricky = "it's a \\ back'slash; \"quoted\" %_[x]";
    CAdoDBFields fields;
    fields.AddField("ID", 1);
    fields.AddField("Name", tricky);
    // With the last argument true the row is looked for first and then inserted or updated; with
    // false the INSERT is tried and an UPDATE follows when it fails.
    EXPECT_TRUE(fields.SaveToDB(&m_db, "T", 1, true));
    EXPECT_EQ(fields.GetRecordCount(&m_db, "T", "ID=1"), 1);
    // Again without checking first: the INSERT fails (reported), the UPDATE decides.
    ClearLastError();
    EXPECT_TRUE(fields.SaveToDB(&m_db, "T", 1, false));
    EXPECT_NE(LastErrorText(), "");
    EXPECT_FALSE(fields.InsertIntoDB(&m_db, "T", "ID=1", true));

    _RecordsetPtr rs = m_db.DoQuery("select Name from T where ID = 1");
    ASSERT_TRUE(rs);
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), tricky);
    // The quoted text form round-trips as well.
    EXPECT_EQ(m_db.DoSQL(("update T set Name = " + m_db.FormatStringField(tricky + "!") + " where ID = 1").c_str(), 3),
              1);
    rs = m_db.DoQuery("select Name from T where ID = 1");
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), tricky + "!");
    EXPECT_EQ(CAdoDBFields::GetFieldValueInt(rs, "Missing", 42), 42);

    // An UPDATE touching two rows is no success, though both rows changed.
    m_db.DoSQL("insert into T (ID, Name) values (2, 'b')", 3);
    CAdoDBFields both;
    both.AddField("Name", "z");
    EXPECT_FALSE(both.SaveToDB(&m_db, "T", "ID>0", true));
    // The false result does not take the change back; both rows keep their new name.
    EXPECT_EQ(both.GetRecordCount(&m_db, "T", "Name='z'"), 2);
}

TEST_P(DbAdoSql, FieldSetWritesWithABoundCondition) {
    MakeTable();
    const std::string name = "O'Hara; --";
    std::vector<ADOParam> key(1);
    // The parameter is named without the colon that marks it in the condition. Its value travels
    // apart from the SQL text, so the quote, semicolon and dashes in the name need no escaping.
    key[0].name = "k0";
    key[0].value = _variant_t(name);
    for (const bool checkFirst : {true, false}) {
        SCOPED_TRACE(checkFirst);
        m_db.DoSQL("delete from T", 3);
        CAdoDBFields fields;
        fields.AddField("ID", 1);
        fields.AddField("Name", name);
        EXPECT_EQ(fields.GetRecordCount(&m_db, "T", "Name=:k0", key), 0);
        EXPECT_TRUE(fields.SaveToDB(&m_db, "T", "Name=:k0", key, checkFirst)); // inserts
        EXPECT_EQ(fields.GetRecordCount(&m_db, "T", "Name=:k0", key), 1);
        // Counting first finds the row; inserting first is refused by the primary key.
        const int id = checkFirst ? 5 : 1;
        // With checkFirst false the ID must stay 1: the INSERT has to collide with the primary key
        // to lead to the UPDATE, and with 5 it would add a second row. With true the name finds
        // the row, so the update can change its ID to 5.
        CAdoDBFields change;
        change.AddField("ID", id);
        change.AddField("Name", name);
        change.AddField("Born", "2024-01-02 03:04:05");
        EXPECT_TRUE(change.SaveToDB(&m_db, "T", "Name=:k0", key, checkFirst)); // updates that row
        _RecordsetPtr rs = m_db.DoQuery("select ID, Born from T");
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->GetRecordCount(), 1);
        EXPECT_EQ(CAdoDBFields::GetFieldValueInt(rs, "ID", 0), id);
        EXPECT_NE(CAdoDBFields::GetFieldValueString(rs, "Born", ""), "");
    }
}

TEST_P(DbAdoSql, BatchSaveUpdatesAndInserts) {
    MakeTable();
    m_db.DoSQL("insert into T (ID, Name) values (1, 'old')", 3);
    CAdoDBFields fields;
    fields.AddField("ID", 1);
    fields.AddField("Name", "new'1");
    // AddRecord closes the fields gathered so far as one record, and the next AddField begins
    // another. The batch matches records by the key column ID: 1 exists and is updated, 2 is
    // inserted.
    fields.AddRecord();
    fields.AddField("ID", 2);
    fields.AddField("Name", "new;2");
    fields.AddRecord();
    EXPECT_TRUE(fields.BatchSaveToDB(&m_db, "T", "ID"));
    EXPECT_EQ(fields.GetRecordCount(&m_db, "T", "ID>0"), 2);
    _RecordsetPtr rs = m_db.DoQuery("select Name from T order by ID");
    ASSERT_TRUE(rs);
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), "new'1");
    rs->MoveNext();
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), "new;2");

    CAdoDBFields keyless;
    keyless.AddField("Name", "x");
    keyless.AddRecord();
    EXPECT_FALSE(keyless.BatchSaveToDB(&m_db, "T", "ID"));
    EXPECT_FALSE(fields.BatchSaveToDB(&m_db, "T", "ID,\"x\""));
}

TEST_P(DbAdoSql, CountsAreThirtyTwoBit) {
    ASSERT_EQ(m_db.DoSQL("create table Big (N integer)", 3), 0);
    // 40000 lies above 32767, the largest signed 16-bit number, so a count kept in 16 bits would
    // come back wrong. The two engines need different statements to generate the rows.
    const char* fill = GetParam() == 7 ? "insert into Big select generate_series(1, 40000)"
                                       : "with recursive s(n) as (select 1 union all select n + 1 from s where n < "
                                         "40000) insert into Big select n from s";
    EXPECT_EQ(m_db.DoSQL(fill, 3), 40000) << LastErrorText();
    EXPECT_EQ(m_db.DoSQL("update Big set N = N + 1", 3), 40000);
    // The largest N is 40000 at first, 40001 after the update above and 40002 here; repeating
    // after a success would push it higher.
    EXPECT_TRUE(m_db.RepeatDoSQL("update Big set N = N + 1", 3, 3, 1));
    _RecordsetPtr rs = m_db.DoQuery("select max(N) as m from Big");
    EXPECT_EQ(CAdoDBFields::GetFieldValueInt(rs, "m", 0), 40002) << "ran exactly once";
    EXPECT_FALSE(m_db.RepeatDoSQL("update Nothing set N = 1", 3, 3, 1));
}

TEST_P(DbAdoSql, RecordsetNavigationAndEditing) {
    MakeTable();
    m_db.DoSQL("insert into T (ID, Name, Born) values (1, 'a', '2012-05-03 14:02:09')", 3);
    m_db.DoSQL("insert into T (ID, Name) values (2, '  b ')", 3);
    // Query fills the recordset inside m_db, which the navigation methods move through, while
    // DoQuery hands back a separate one, so reads through it show what has reached the database.
    ASSERT_TRUE(m_db.Query("select ID, Name, Born from T order by ID"));
    EXPECT_EQ(m_db.GetRecordCount(), 2);
    EXPECT_EQ(m_db.GetItemValueAt(2).vt, VT_DATE);
    _RecordsetPtr rs = m_db.DoQuery("select ID, Name, Born from T order by ID");
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Born", ""), "2012-05-03 14:02:09");
    m_db.GotoLastRecord();
    EXPECT_EQ(static_cast<int32_t>(m_db.GetItemValue("ID")), 2);
    m_db.GotoNextRecord();
    EXPECT_TRUE(m_db.IsEndOfRecordset());
    // Past the last row a value reads as empty instead of failing, whereas a field name that does
    // not exist throws, as checked below.
    EXPECT_EQ(m_db.GetItemValue("ID").vt, VT_EMPTY);

    m_db.GotoFirstRecord();
    m_db.SetItemValue("Name", _variant_t("changed"));
    m_db.UpdateRecordset();
    m_db.AddNewRecordset();
    m_db.SetItemValue("ID", _variant_t(3));
    m_db.SetItemValue("Name", _variant_t("added"));
    m_db.UpdateRecordset();
    m_db.AddNewRecordset();
    m_db.SetItemValue("ID", _variant_t(4));
    m_db.CancelUpdate();
    EXPECT_THROW(m_db.SetItemValue("NoSuchField", _variant_t(1)), _com_error);
    rs = m_db.DoQuery("select Name from T order by ID");
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetRecordCount(), 3);
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), "changed");
    rs->MoveLast();
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Name", ""), "added");
}

TEST_P(DbAdoSql, MovingOffAnEditedRowSavesItThere) {
    MakeTable();
    m_db.DoSQL("insert into T (ID, Name) values (1, 'a')", 3);
    m_db.DoSQL("insert into T (ID, Name) values (2, 'b')", 3);
    // Reads the names back with a fresh query, so it shows stored values and not edits still
    // pending in m_db.
    auto names = [&] {
        std::string all;
        for (_RecordsetPtr rs = m_db.DoQuery("select Name from T order by ID"); rs && !rs->GetadoEOF();
             rs->MoveNext())
            all += CAdoDBFields::GetFieldValueString(rs, "Name", "?") + ";";
        return all;
    };

    // A change, then each way off its row: the change belongs to the row it was made on.
    ASSERT_TRUE(m_db.Query("select ID, Name from T order by ID"));
    m_db.SetItemValue("Name", _variant_t("first"));
    m_db.GotoNextRecord();
    EXPECT_EQ(m_db.GetItemValue("Name").ToText(), "b");
    // No edit is pending here: the move has saved the first row, and this call must not write
    // "first" over the second one.
    m_db.UpdateRecordset();
    EXPECT_EQ(names(), "first;b;");

    m_db.SetItemValue("Name", _variant_t("second"));
    m_db.GotoFirstRecord();
    EXPECT_EQ(m_db.GetItemValue("Name").ToText(), "first");
    EXPECT_EQ(names(), "first;second;");

    m_db.SetItemValue("Name", _variant_t("again"));
    m_db.GotoLastRecord();
    m_db.SetItemValue("Name", _variant_t("last"));
    // Moving off the last row reaches the end of the set, and the edit is stored on the way.
    // UpdateRecordset then has no current row and changes nothing.
    m_db.GotoNextRecord();
    EXPECT_TRUE(m_db.IsEndOfRecordset());
    m_db.UpdateRecordset();
    EXPECT_EQ(names(), "again;last;");

    // A row being added is added before the move.
    m_db.AddNewRecordset();
    m_db.SetItemValue("ID", _variant_t(3));
    m_db.SetItemValue("Name", _variant_t("added"));
    m_db.GotoFirstRecord();
    EXPECT_EQ(m_db.GetItemValue("Name").ToText(), "again");
    EXPECT_EQ(names(), "again;last;added;");

    // So is a change or an addition pending when the next row is begun.
    m_db.SetItemValue("Name", _variant_t("before the add"));
    m_db.AddNewRecordset();
    m_db.SetItemValue("ID", _variant_t(4));
    m_db.SetItemValue("Name", _variant_t("fourth"));
    m_db.AddNewRecordset();
    m_db.SetItemValue("ID", _variant_t(5));
    m_db.SetItemValue("Name", _variant_t("fifth"));
    m_db.UpdateRecordset();
    EXPECT_EQ(names(), "before the add;last;added;fourth;fifth;");
}

TEST_P(DbAdoSql, ConnectionStatus) {
    EXPECT_FALSE(m_db.GetConnectionStatus("select 1"));
    ASSERT_TRUE(m_db.InitDB());
    EXPECT_TRUE(m_db.GetConnectionStatus("select 1"));
    EXPECT_TRUE(m_db.GetConnectionStatus("select * from Nothing")) << "only the probe failed";
}

TEST(DbAdoSqlSqlite, LikeHonoursBracketEscapes) {
    CAdoSqlEx db;
    db.SetActiveDBType(4);
    db.SetConnectString(("Data Source=" + vexa::test::TempDir() + "/l.db").c_str());
    db.DoSQL("create table L (V varchar(20))", 3);
    for (const char* v : {"50%off", "500ff", "A_b", "axb"})
        db.DoSQL(("insert into L values ('" + std::string(v) + "')").c_str(), 3);
    EXPECT_EQ(db.GetMaxID("L", "V", ("where V like '" + db.FormatLikeField("50%") + "%'").c_str()), 0);
    // FormatLikeField turns "0%" into "0[%]", so the pattern %0[%]% asks for a zero followed by a
    // real percent sign: "50%off" has it, "500ff" does not. SQLite's own LIKE has no bracket form,
    // so the database layer has to provide it.
    _RecordsetPtr rs = db.DoQuery(("select V from L where V like '%" + db.FormatLikeField("0%") + "%'").c_str());
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->GetRecordCount(), 1);
    EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "V", ""), "50%off");
    rs = db.DoQuery(("select V from L where V like '" + db.FormatLikeField("a_") + "%'").c_str());
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->GetRecordCount(), 1) << "case-insensitive, and '_' literal";
}

TEST(DbAdoSqlSqlite, DateColumnsReadWhatTheyHold) {
    CAdoSqlEx db;
    db.SetActiveDBType(4);
    db.SetConnectString(("Data Source=" + vexa::test::TempDir() + "/d.db").c_str());
    ASSERT_EQ(db.DoSQL("create table D (ID integer primary key, Born timestamp)", 3), 0);
    // The file takes any text in a date column; one whose parts are no date reads as that text.
    const struct {
        const char* stored;
        VARTYPE vt;
        const char* read;
    } cases[] = {
        {"2012-05-03 14:02:09", VT_DATE, "2012-05-03 14:02:09"},
        {"2012-05-03", VT_DATE, "2012-05-03 00:00:00"},
        {"2012-05-03T23:59:59", VT_DATE, "2012-05-03 23:59:59"},
        {"2012-05-03 1000000:00:00", VT_BSTR, "2012-05-03 1000000:00:00"},
        {"2012-05-03 14:2147483647:00", VT_BSTR, "2012-05-03 14:2147483647:00"},
        {"2012-05-03 25:00:00", VT_BSTR, "2012-05-03 25:00:00"},
        {"2012-99999999-03", VT_BSTR, "2012-99999999-03"},
        {"2012-05-2147483647", VT_BSTR, "2012-05-2147483647"},
        {"2012-00-03", VT_BSTR, "2012-00-03"},
        {"2147483647:00:00", VT_BSTR, "2147483647:00:00"},
        {"later", VT_BSTR, "later"},
    };
    // Text that forms a date comes back as VT_DATE, with 00:00:00 when no time was stored. Parts
    // out of range, such as hour 25, month 0 or numbers at the 32-bit limit, leave the value as
    // text, so it is neither lost nor turned into another date.
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        const std::string insert = "insert into D values (" + std::to_string(id) + ", '" + c.stored + "')";
        ASSERT_EQ(db.DoSQL(insert.c_str(), 3), 1) << c.stored;
        _RecordsetPtr rs = db.DoQuery(("select Born from D where ID = " + std::to_string(id)).c_str());
        ASSERT_TRUE(rs) << c.stored;
        EXPECT_EQ(rs->GetCollect("Born").vt, c.vt) << c.stored;
        EXPECT_EQ(CAdoDBFields::GetFieldValueString(rs, "Born", ""), c.read) << c.stored;
    }
}

TEST(DbAdoSqlSqlite, CompactionReplacesOnlyWhenComplete) {
    const std::string path = vexa::test::TempDir() + "/c.db";
    {
        CAdoSqlEx db;
        db.SetActiveDBType(4);
        db.SetConnectString(("Data Source=" + path).c_str());
        ASSERT_EQ(db.DoSQL("create table C (V integer)", 3), 0);
        db.DoSQL("insert into C values (7)", 3);
    }
    EXPECT_TRUE(CAdoSqlEx::CompactAccessDbFile(path.c_str()));
    CAdoSqlEx db;
    db.SetActiveDBType(4);
    db.SetConnectString(("Data Source=" + path).c_str());
    ASSERT_TRUE(db.InitDB());
    EXPECT_EQ(db.GetMaxID("C", "V", nullptr), 7);
    EXPECT_EQ(FileCount(vexa::test::TempDir()), 1u);

    const std::string text = vexa::test::TempDir() + "/notdb.db";
    // These 600 bytes are no database, so compaction must fail, report it and leave the original
    // bytes alone. The two files counted afterwards are c.db and this one.
    const std::string content(600, 'x');
    vexa::test::WriteFile(text, content);
    ClearLastError();
    EXPECT_FALSE(CAdoSqlEx::CompactAccessDbFile(text.c_str()));
    EXPECT_NE(LastErrorText(), "");
    EXPECT_EQ(vexa::test::ReadFile(text), content);
    EXPECT_EQ(FileCount(vexa::test::TempDir()), 2u) << "no half-written file left";
}

TEST(DbAdoSqlTexts, KindDialects) {
    CAdoSqlEx db;
    // The kind alone selects the dialect, so no connection is needed. Kind 7 doubles backslashes
    // for its E'...' form: a percent sign gets two backslashes in front, which the E string
    // reduces to one, the escape LIKE looks for. The LIKE text comes without quotes, so the caller
    // must place it inside E'...'.
    struct Case {
        int kind;
        const char* date;
        const char* time;
        const char* field;
        const char* like;
    } cases[] = {
        {1, "to_date('2012-5-3','YYYY-MM-DD')", "to_date('2012-5-3 4:5:6','YYYY-MM-DD HH24:MI:SS')", "'it''s\\'",
         "50[%][_]off\\"},
        {2, "'2012-5-3'", "'2012-5-3 4:5:6'", "'it''s\\'", "50[%][_]off\\"},
        {4, "'2012-5-3'", "'2012-5-3 4:5:6'", "'it''s\\'", "50[%][_]off\\"},
        {7, "'2012-5-3'", "'2012-5-3 4:5:6'", "E'it''s\\\\'", "50\\\\%\\\\_off\\\\\\\\"},
    };
    for (const Case& c : cases) {
        db.SetActiveDBType(c.kind);
        EXPECT_EQ(db.FormatDate(2012, 5, 3), c.date) << c.kind;
        EXPECT_EQ(db.FormatTime(2012, 5, 3, 4, 5, 6), c.time) << c.kind;
        EXPECT_EQ(db.FormatStringField("it's\\"), c.field) << c.kind;
        EXPECT_EQ(db.FormatLikeField("50%_off\\"), c.like) << c.kind;
    }
    db.SetActiveDBType(2);
    EXPECT_EQ(db.FormatLikeField("#*-?[]^'"), "[#][*][-][?][[][]][^]''");
}

TEST(DbAdoSqlTexts, FieldSetTexts) {
    CAdoSqlEx db;
    db.SetActiveDBType(2);
    CAdoDBFields fields;
    // Fields come out in byte order, capitals before lower case, as ID, Name, a, b, and not in the
    // order they were added. The second Name does not replace the first, a number stands without
    // quotes, and the long text becomes the placeholder :a.
    fields.AddField("b", "1");
    fields.AddField("ID", 5);
    fields.AddField("Name", "x'y");
    fields.AddField("Name", "other");
    fields.AddField("a", FIELD_LONG_TEXT, "long");
    EXPECT_EQ(fields.GetInsertString("T", &db), "Insert into T (ID,Name,a,b) Values(5,'x''y',:a,'1')");
    EXPECT_EQ(fields.GetUpdateString("T", 7, &db), "Update T Set ID=5,Name='x''y',a=:a,b='1' Where ID=7");
    EXPECT_EQ(fields.GetInsertString("T", nullptr), "");
    EXPECT_EQ(CAdoDBFields::LimitString("a,b,c", 3, true, false), "a,b");
    // With the third argument true the cut falls at a comma: 3 bytes of "a,bc,d" would be "a,b"
    // with half an item, so "a" is left.
    EXPECT_EQ(CAdoDBFields::LimitString("a,bc,d", 3, true, false), "a");
    EXPECT_EQ(CAdoDBFields::LimitString("", 10, false, true), " ");
    EXPECT_EQ(CAdoDBFields::LimitString("ab\xC3\xA9", 3, false, false), "ab");
    // Four bytes end inside the 3-byte character, so that item goes whole; in the next case 1 + 3
    // bytes fill the limit exactly and the comma after them shows that the item is complete.
    EXPECT_EQ(CAdoDBFields::LimitString("a,\xE6\x97\xA5,b", 4, true, false), "a");
    EXPECT_EQ(CAdoDBFields::LimitString("a\xE6\x97\xA5,b", 4, true, false), "a\xE6\x97\xA5");
}

TEST(DbAdoSqlConfig, ReadsPrefixedKeysWhole) {
    const std::string ini = vexa::test::TempDir() + "/db.ini";
    vexa::test::WriteFile(ini, "[DB]\nBackDBType=4\nBackConnectInfo=Data Source=" + vexa::test::TempDir() +
                                   "/cfg.db\nBackDBUser=" + std::string(25, 'u') + "\n");
    CAdoSqlEx db;
    // The prefix "Back" goes before the key names, so BackDBType is read as the kind; with a null
    // prefix the plain names are read.
    db.ReadConfigInfo(ini.c_str(), "DB", "Back");
    EXPECT_EQ(db.GetActiveDBType(), 4);
    EXPECT_TRUE(db.InitDB());
}

TEST(DbAdoSqlConfig, AnyTimeOutOpensTheFile) {
    // Weeks, the largest number the key holds, none and a negative one: each is a wait the file accepts.
    for (const char* timeOut : {"3000000", "2147483647", "0", "-5"}) {
        // As milliseconds, 3000000 seconds make 3000000000, more than a signed 32-bit number
        // holds, so such a wait cannot simply be multiplied in 32 bits.
        const std::string ini = vexa::test::TempDir() + "/timeout" + timeOut + ".ini";
        vexa::test::WriteFile(ini, "[DB]\nDBType=4\nTimeOut=" + std::string(timeOut) +
                                       "\nConnectInfo=Data Source=" + vexa::test::TempDir() +
                                       "/timeout.db\n");
        CAdoSqlEx db;
        db.ReadConfigInfo(ini.c_str(), "DB", nullptr);
        EXPECT_TRUE(db.InitDB()) << timeOut;
        EXPECT_EQ(db.DoSQL("create table if not exists W (V integer)", 3), 0) << timeOut;
    }
}

} // namespace
