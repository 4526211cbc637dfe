/*
 * Tests the text helpers on their own, then puts both engines through the same Check functions, so
 * that a difference in behaviour between them shows up as a failure. FreshDb supplies the database
 * for most engine tests; the Check functions create tables under fixed names and so need one
 * without them. A failed ASSERT inside a Check function leaves only that function, and the calling
 * test goes on.
 */
#include "platform/db/connection.h"

#include "testing/pg_test_server.h"
#include "testing/test_env.h"

#include <gtest/gtest.h>

namespace vexa::db {
namespace {

// Unescaped, the quoted value is "/a;b ""c""": its ';' does not end the pair and each doubled
// quote becomes one. Only the first '=' splits, so "User ID" gets u=v. Reading a missing key with
// [] would add it, which the final size would reveal.
TEST(DbConnectionText, PairsQuotesAndCase) {
    auto pairs = ParseConnectionText("Provider=X; data source = \"/a;b \"\"c\"\"\" ;Port=5;;User ID=u=v;");
    EXPECT_EQ(pairs["provider"], "X");
    EXPECT_EQ(pairs["data source"], "/a;b \"c\"");
    EXPECT_EQ(pairs["port"], "5");
    EXPECT_EQ(pairs["user id"], "u=v");
    EXPECT_EQ(pairs.size(), 4u);
}

TEST(DbIdentifier, PlainNamesOnly) {
    for (const char* ok : {"T", "_x1", "DeviceInfo"})
        EXPECT_TRUE(IsPlainIdentifier(ok)) << ok;
    for (const char* bad : {"", "1a", "\"T\"", "T;drop", "a b", "[T]", "t.x"})
        EXPECT_FALSE(IsPlainIdentifier(bad)) << bad;
}

TEST(DbPlaceholders, NumberedByFirstUseOutsideQuotes) {
    std::string out;
    std::vector<std::string> names;
    // b stands first here but a is used first in the text, so a becomes $1. The quoted ':a', the
    // cast "::int" and the comment's :zz stay untouched, and zz needs no value.
    const std::vector<Param> params{{"b", Value::Int(1)}, {"a", Value::Int(2)}};
    ASSERT_TRUE(NumberPlaceholders("select ':a', x::int, :a, :b, :a -- :zz\n", params, out, names));
    EXPECT_EQ(out, "select ':a', x::int, $1, $2, $1 -- :zz\n");
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(NumberPlaceholders("select :c", params, out, names));
    // Block comments, nested ones too, hold no placeholders.
    ASSERT_TRUE(NumberPlaceholders("select /* :c /* :d */ :e */ :b /*:a*/, :a", params, out, names));
    EXPECT_EQ(out, "select /* :c /* :d */ :e */ $1 /*:a*/, $2");
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
}

// "[%]" and "[_]" stand for the characters themselves, so "50[%]%" needs a real percent sign.
// "[[]" and "[]]" match a single bracket, and a '[' that is never closed is an ordinary character.
// In "a%b%c" the two runs take "xx" and "yy".
TEST(DbLike, BracketSetsAndCase) {
    struct Case {
        const char* pattern;
        const char* text;
        bool match;
    } cases[] = {
        {"50[%]%", "50%_off", true}, {"50[%]%", "500", false},
        {"a_c", "ABC", true},        {"[[]x", "[x", true},
        {"[]]", "]", true},          {"%[_]%", "a_b", true},
        {"%[_]%", "ab", false},      {"[^a]b", "cb", true},
        {"[^a]b", "ab", false},      {"%", "", true},
        {"a%b%c", "axxbyyc", true},  {"[x", "[x", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LikeMatch(c.pattern, c.text), c.match) << c.pattern << " ~ " << c.text;
}

void CheckEngine(Connection& db) {
    ASSERT_TRUE(db.Execute("create table t (id integer primary key, name varchar(50), born date)"));
    // Starts at -1 so that a count never written cannot pass for a result. The parameters are
    // listed in the opposite order to the text, which shows that they are matched by name.
    int64_t n = -1;
    ASSERT_TRUE(db.Execute("insert into t (id, name, born) values (:id, :name, '2012-05-03')",
                           {{"name", Value::Text("it's \\ ; \"x\"")}, {"id", Value::Int(1)}}, &n, nullptr));
    EXPECT_EQ(n, 1);
    ResultSet rs;
    ASSERT_TRUE(db.Execute("select id, name, born from t where name like :p", {{"p", Value::Text("it's%")}},
                           nullptr, &rs));
    ASSERT_EQ(rs.rows.size(), 1u);
    EXPECT_EQ(rs.rows[0][0].integer, 1);
    EXPECT_EQ(rs.rows[0][1].text, "it's \\ ; \"x\"");
    EXPECT_TRUE(rs.columns[2].isDate);
    EXPECT_FALSE(rs.columns[1].isDate);
    EXPECT_EQ(db.PrimaryKey("t"), std::vector<std::string>{"id"});
    EXPECT_TRUE(db.TableExists("t"));
    EXPECT_FALSE(db.TableExists("nothere"));
    // Repeats key 1 to provoke an error that is the statement's fault, not the connection's. It
    // has to stay the last failing statement here: the PostgreSQL test reads its code from
    // LastError afterwards.
    EXPECT_FALSE(db.Execute("insert into t (id) values (1)"));
    EXPECT_FALSE(db.LastError().message.empty());
    EXPECT_FALSE(db.LastError().connectionLost);
    EXPECT_TRUE(db.IsAlive());

    // Real values reach the table exactly, however small.
    ASSERT_TRUE(db.Execute("create table r (id integer primary key, v double precision)"));
    // 0.1 has no exact binary form and 1e-7 would vanish in fixed six-digit notation, so the exact
    // comparison below catches any rounding on the way.
    const double values[] = {0.1, 1e-7, -2.5e300, 123456.789};
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(db.Execute("insert into r (id, v) values (:id, :v)",
                               {{"id", Value::Int(i)}, {"v", Value::Double(values[i])}}, nullptr, nullptr));
    ResultSet reals;
    ASSERT_TRUE(db.Execute("select v from r order by id", {}, nullptr, &reals));
    ASSERT_EQ(reals.rows.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(reals.rows[size_t(i)][0].real, values[i]) << i;
}

// A fresh, empty database of either engine.
std::unique_ptr<Connection> FreshDb(bool postgres, const std::string& name) {
    // A database name cannot be a bound parameter, so it is joined into the text and has to be a
    // plain identifier. Drop and create are separate calls, as one text takes one statement. The
    // drop's result is ignored; if the old database remains, the create fails and null is
    // returned.
    Error error;
    if (!postgres)
        return OpenSqlite(test::TempDir() + "/" + name + ".db", 5, error);
    auto admin = OpenPostgres(ParseConnectionText(test::PgTestServer::Get()->ConnectText()), 5, error);
    if (!admin)
        return nullptr;
    admin->Execute("drop database if exists " + name);
    if (!admin->Execute("create database " + name))
        return nullptr;
    return OpenPostgres(ParseConnectionText(test::PgTestServer::Get()->ConnectText(name)), 5, error);
}

// A text holding two statements is refused whole on both engines; only blanks, comments and ';' may follow
// the one statement.
void CheckOneStatementPerText(Connection& db) {
    ASSERT_TRUE(db.Execute("create table s (x integer)"));
    EXPECT_FALSE(db.Execute("insert into s values (1); insert into s values (2)"));
    EXPECT_FALSE(db.LastError().message.empty());
    EXPECT_FALSE(db.Execute("insert into s values (1); garbage"));
    for (const char* single : {"insert into s values (3);", "insert into s values (3); -- done\n",
                               "insert into s values (3) /* done */ ;  "})
        EXPECT_TRUE(db.Execute(single)) << single << ": " << db.LastError().message;
    // Three rows, all 3, come from the three accepted texts. Had the first half of either refused
    // text run, a row with 1 would be among them.
    ResultSet rs;
    ASSERT_TRUE(db.Execute("select x from s order by x", {}, nullptr, &rs));
    ASSERT_EQ(rs.rows.size(), 3u);
    for (const auto& row : rs.rows)
        EXPECT_EQ(row[0].integer, 3);
}

TEST(DbSqlite, OneStatementPerText) {
    auto db = FreshDb(false, "one_statement");
    ASSERT_TRUE(db);
    CheckOneStatementPerText(*db);
}

TEST(DbPostgres, OneStatementPerText) {
    VEXA_REQUIRE_PG_SERVER();
    auto db = FreshDb(true, "one_statement");
    ASSERT_TRUE(db);
    CheckOneStatementPerText(*db);
}

// The affected count belongs to the statement just run: one that changes no rows gives 0, whatever ran
// before it.
void CheckAffectedRows(Connection& db) {
    ASSERT_TRUE(db.Execute("create table a (x integer)"));
    int64_t n = -1;
    ASSERT_TRUE(db.Execute("insert into a select 1 union all select 2 union all select 3", {}, &n, nullptr));
    EXPECT_EQ(n, 3);
    // The order matters, as the cases work on one table. It starts with 1, 2, 3; the first update
    // makes it 5, 2, 3, the second matches nothing, and the delete removes all three. The zeros
    // after a counting statement would show a count carried over from it.
    struct Case {
        const char* sql;
        int64_t affected;
    } cases[] = {
        {"create table b (y integer)", 0},
        {"update a set x = 5 where x = 1", 1},
        {"create index ai on a (x)", 0},
        {"update a set x = 6 where x > 100", 0},
        {"delete from a where x >= 2", 3},
        {"drop table b", 0},
        {"insert into a values (7)", 1},
        {"alter table a add column z integer", 0},
        {"select x from a", 0},
        {"select count(*) from a", 0},
    };
    for (const Case& c : cases) {
        n = -1;
        ASSERT_TRUE(db.Execute(c.sql, {}, &n, nullptr)) << c.sql << ": " << db.LastError().message;
        EXPECT_EQ(n, c.affected) << c.sql;
    }
}

TEST(DbSqlite, AffectedRowsOfEachStatement) {
    auto db = FreshDb(false, "affected_rows");
    ASSERT_TRUE(db);
    CheckAffectedRows(*db);
}

TEST(DbPostgres, AffectedRowsOfEachStatement) {
    VEXA_REQUIRE_PG_SERVER();
    auto db = FreshDb(true, "affected_rows");
    ASSERT_TRUE(db);
    CheckAffectedRows(*db);
}

TEST(DbSqlite, StatementsParametersAndErrors) {
    Error error;
    auto db = OpenSqlite(test::TempDir() + "/a.db", 5, error);
    ASSERT_TRUE(db) << error.message;
    CheckEngine(*db);
    ResultSet rs;
    // Matches only if the bracketed '%' is literal and y equals Y, so it shows that the replaced
    // LIKE is in use.
    ASSERT_TRUE(db->Execute("select 1 where 'x%y' like :p", {{"p", Value::Text("x[%]Y")}}, nullptr, &rs));
    EXPECT_EQ(rs.rows.size(), 1u);
}

// The two failures arise at different points: the text file opens but fails at the first query,
// while a file in a missing folder cannot be opened or created at all.
TEST(DbSqlite, NotADatabaseFails) {
    const std::string path = test::TempDir() + "/bad.db";
    FILE* f = std::fopen(path.c_str(), "w");
    std::fputs("this is no database file, just text that is long enough to have a header......", f);
    std::fclose(f);
    Error error;
    EXPECT_FALSE(OpenSqlite(path, 1, error));
    EXPECT_TRUE(error.connectionLost);
    EXPECT_FALSE(OpenSqlite(test::TempDir() + "/no/such/folder/x.db", 1, error));
}

TEST(DbPostgres, StatementsParametersAndErrors) {
    VEXA_REQUIRE_PG_SERVER();
    Error error;
    auto admin = OpenPostgres(ParseConnectionText(test::PgTestServer::Get()->ConnectText()), 5, error);
    ASSERT_TRUE(admin) << error.message;
    admin->Execute("drop database if exists engine_test");
    ASSERT_TRUE(admin->Execute("create database engine_test")) << admin->LastError().message;
    auto db =
        OpenPostgres(ParseConnectionText(test::PgTestServer::Get()->ConnectText("engine_test")), 5, error);
    ASSERT_TRUE(db) << error.message;
    CheckEngine(*db);
    // Statements after the duplicate key succeeded, and success leaves LastError alone, so the
    // unique violation is still there.
    EXPECT_EQ(db->LastError().codeText, "23505");
}

TEST(DbPostgres, UnreachableServerFails) {
    Error error;
    // A host starting with '/' is a socket folder, so this needs no running server.
    EXPECT_FALSE(OpenPostgres(ParseConnectionText("Data Source=/nonexistent-folder;Location=x;"), 1, error));
    EXPECT_TRUE(error.connectionLost);
    EXPECT_FALSE(error.message.empty());
}

} // namespace
} // namespace vexa::db
