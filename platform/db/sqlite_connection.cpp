/*
 * Runs statements on an SQLite file inside the process. OpenSqlite opens the file, sets the lock
 * wait, replaces LIKE and tries a first query before giving out the connection, which owns the
 * handle. Execute prepares the text, refuses a second statement, binds by name, then steps through
 * the rows. Errors come either from the handle, through Fail, or from checks made here, through
 * Misuse and Bind; m_bindFailed keeps Fail from overwriting what Bind wrote.
 */
#include "platform/db/connection.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace vexa::db {

namespace {

// Searches for a part of the declared type, so "datetime" and "TIMESTAMP" both count. An
// expression such as count(*) has no declared type; SQLite gives null for it and the answer is
// false.
bool IsDateType(const char* declared) {
    if (!declared)
        return false;
    std::string t = declared;
    for (char& c : t)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return t.find("DATE") != std::string::npos || t.find("TIME") != std::string::npos;
}

// like(pattern, text[, escape]) with the system's bracket sets; the escape argument is not supported.
void SqliteLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite calls "x LIKE y" as like(y, x), so the pattern is the first argument. An ESCAPE
    // clause adds a third; it is registered too, so that it raises this error instead of reaching
    // the built-in LIKE. NULL on either side gives NULL.
    if (argc == 3) {
        sqlite3_result_error(ctx, "ESCAPE is not supported", -1);
        return;
    }
    const unsigned char* pattern = sqlite3_value_text(argv[0]);
    const unsigned char* text = sqlite3_value_text(argv[1]);
    if (!pattern || !text) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(
        ctx, LikeMatch(reinterpret_cast<const char*>(pattern), reinterpret_cast<const char*>(text)) ? 1 : 0);
}

class SqliteConnection : public Connection {
public:
    using Connection::Execute;
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    ~SqliteConnection() override { sqlite3_close_v2(m_db); }

    bool Execute(std::string_view sql, const std::vector<Param>& params, int64_t* affected,
                 ResultSet* result) override {
        if (affected)
            *affected = 0;
        if (result)
            *result = ResultSet();
        sqlite3_stmt* stmt = nullptr;
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.data(), static_cast<int>(sql.size()), &stmt, &tail) != SQLITE_OK)
            return Fail();
        if (!stmt) // only blanks or comments
            return Misuse("empty statement");
        // One text is one statement, as on the server engine: a second one would otherwise be dropped
        // unrun while the call reported success. Blanks, comments and ';' may follow.
        if (!OnlyBlanksAfter(tail, sql.data() + sql.size())) {
            sqlite3_finalize(stmt);
            return Misuse("more than one statement in the text");
        }
        bool ok = Bind(stmt, params);
        if (ok && result) {
            const int n = sqlite3_column_count(stmt);
            for (int i = 0; i < n; ++i)
                result->columns.push_back(
                    {sqlite3_column_name(stmt, i), IsDateType(sqlite3_column_decltype(stmt, i))});
        }
        // The engine's change count keeps the last INSERT, UPDATE or DELETE through any other statement;
        // only a statement that moved the running total changed rows itself.
        const sqlite3_int64 totalBefore = sqlite3_total_changes64(m_db);
        int rc = SQLITE_DONE;
        // A failed bind never steps, and rc then keeps its SQLITE_DONE. Rows nobody asked for are
        // still stepped over, because the statement has finished its work only at SQLITE_DONE.
        while (ok && (rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (!result)
                continue;
            std::vector<Value> row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i)
                row.push_back(ColumnValue(stmt, i));
            result->rows.push_back(std::move(row));
        }
        if (ok && rc != SQLITE_DONE)
            ok = false;
        if (!ok) {
            // Fail reads the handle's latest error, so it runs before finalize makes another call
            // on that handle.
            Fail();
            sqlite3_finalize(stmt);
            return false;
        }
        // After an insert of 3 rows the total has grown by 3 and sqlite3_changes64 gives 3. A
        // following "create index" leaves the total alone, so affected stays 0 although the
        // engine's count may still say 3.
        const bool changes = sqlite3_stmt_readonly(stmt) == 0 && sqlite3_total_changes64(m_db) != totalBefore;
        sqlite3_finalize(stmt);
        if (affected && changes)
            *affected = sqlite3_changes64(m_db);
        return true;
    }

    bool IsAlive() override { return true; }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        // pk is the column's place in the key counted from 1, and 0 outside it, while rows come in
        // table order. For columns a, b, c with key (c, a) the pk values are 2, 0, 1, and sorting
        // gives c, a.
        std::vector<std::pair<int, std::string>> keys;
        ResultSet rs;
        if (!Execute("select name, pk from pragma_table_info(:t)", {{"t", Value::Text(table)}}, nullptr, &rs))
            return {};
        for (const auto& row : rs.rows)
            if (row[1].integer > 0)
                keys.emplace_back(static_cast<int>(row[1].integer), row[0].text);
        std::sort(keys.begin(), keys.end());
        std::vector<std::string> names;
        for (auto& k : keys)
            names.push_back(k.second);
        return names;
    }

    bool TableExists(const std::string& table) override {
        ResultSet rs;
        return Execute(
                   "select 1 from sqlite_master where type in ('table','view') and name = :t collate nocase",
                   {{"t", Value::Text(table)}}, nullptr, &rs) &&
               !rs.rows.empty();
    }

private:
    // Binds what the text uses, then checks that each parameter of the text got a value; SQLite
    // would quietly read an unbound one as NULL. The ':' is put back because SQLite's parameter
    // names include it.
    bool Bind(sqlite3_stmt* stmt, const std::vector<Param>& params) {
        for (const Param& p : params) {
            const int index = sqlite3_bind_parameter_index(stmt, (":" + p.name).c_str());
            if (index == 0)
                continue; // a parameter the text does not use
            int rc = SQLITE_OK;
            switch (p.value.type) {
            case Value::Type::Null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case Value::Type::Integer:
                rc = sqlite3_bind_int64(stmt, index, p.value.integer);
                break;
            case Value::Type::Real:
                rc = sqlite3_bind_double(stmt, index, p.value.real);
                break;
            case Value::Type::Text:
                rc = sqlite3_bind_text64(stmt, index, p.value.text.data(), p.value.text.size(),
                                         SQLITE_TRANSIENT, SQLITE_UTF8);
                break;
            }
            if (rc != SQLITE_OK)
                return false;
        }
        // Parameter numbers start at 1. A bare '?' has a null name and "@x" lacks the ':', so
        // neither can be matched and both are refused.
        for (int i = 1; i <= sqlite3_bind_parameter_count(stmt); ++i) {
            const char* name = sqlite3_bind_parameter_name(stmt, i);
            bool given = false;
            for (const Param& p : params)
                given = given || (name && name[0] == ':' && p.name == name + 1);
            if (!given) {
                m_error = Error();
                m_error.code = SQLITE_RANGE;
                m_error.codeText = "SQLITE_RANGE";
                m_error.message = std::string("no value for parameter ") + (name ? name : "?");
                m_error.source = "SQLite";
                m_bindFailed = true;
                return false;
            }
        }
        return true;
    }

    static Value ColumnValue(sqlite3_stmt* stmt, int i) {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return Value::Int(sqlite3_column_int64(stmt, i));
        case SQLITE_FLOAT:
            return Value::Double(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return Value::Null();
        default: {
            // The text is fetched before its length, since fetching may convert the value and
            // change the byte count. An empty blob gives a null pointer, hence the "".
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
            return Value::Text(
                std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
        }
        }
    }

    bool Misuse(const char* message) {
        m_error = Error();
        m_error.code = SQLITE_MISUSE;
        m_error.codeText = "SQLITE_MISUSE";
        m_error.message = message;
        m_error.source = "SQLite";
        return false;
    }

    // Whether the text after the first statement holds no statement: it prepares to nothing, piece by
    // piece (each ';' ends an empty one).
    bool OnlyBlanksAfter(const char* tail, const char* end) {
        // For a tail of ";; -- done" each ';' prepares to nothing and moves rest one step on,
        // until the comment uses up the text. A real statement gives a non-null next and a syntax
        // error a failing rc; both return false. Nothing is stepped, so nothing runs.
        while (tail && tail < end) {
            sqlite3_stmt* next = nullptr;
            const char* rest = nullptr;
            const int rc = sqlite3_prepare_v2(m_db, tail, static_cast<int>(end - tail), &next, &rest);
            if (next)
                sqlite3_finalize(next);
            if (rc != SQLITE_OK || next)
                return false;
            if (!rest || rest <= tail)
                break;
            tail = rest;
        }
        return true;
    }

    bool Fail() {
        // Bind has already described a missing value, and the handle knows of no error for it. The
        // flag is cleared at once so that the next failure is read from the handle again.
        if (m_bindFailed) {
            m_bindFailed = false;
            return false;
        }
        m_error = Error();
        m_error.code = sqlite3_extended_errcode(m_db);
        m_error.codeText = sqlite3_errstr(m_error.code);
        m_error.message = sqlite3_errmsg(m_db);
        m_error.source = "SQLite";
        return false;
    }

    sqlite3* m_db;
    bool m_bindFailed = false;
};

} // namespace

bool StartEmbeddedEngine() {
    return sqlite3_initialize() == SQLITE_OK;
}

std::unique_ptr<Connection> OpenSqlite(const std::string& file, int timeoutSeconds, Error& error) {
    error = Error();
    error.source = "SQLite";
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite opens a temporary database for an empty name and reports success, so that case is
    // turned into SQLITE_CANTOPEN here. A failed open can still leave a handle, which has to be
    // closed after its message is copied.
    if (rc != SQLITE_OK || file.empty()) {
        error.code = rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
        error.codeText = sqlite3_errstr(error.code);
        error.message = file.empty() ? "no database file given" : (db ? sqlite3_errmsg(db) : "out of memory");
        error.connectionLost = true;
        sqlite3_close_v2(db);
        return nullptr;
    }
    // A wait of weeks is held at the longest one the engine counts in milliseconds.
    const int64_t waitMs = timeoutSeconds > 0 ? int64_t{timeoutSeconds} * 1000 : 1000;
    // 5 gives 5000 ms, and 0 or less gives 1000. 3000000 seconds would be 3000000000 ms, more than
    // an int holds, and becomes 2147483647.
    sqlite3_busy_timeout(db, static_cast<int>(std::min<int64_t>(waitMs, INT32_MAX)));
    sqlite3_extended_result_codes(db, 1);
    for (int args : {2, 3})
        sqlite3_create_function(db, "like", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, SqliteLike,
                                nullptr, nullptr);
    auto conn = std::make_unique<SqliteConnection>(db);
    // A file that is not a database fails here rather than on the first statement.
    if (!conn->Execute("select count(*) from sqlite_master")) {
        // The error is copied out because returning destroys conn, which also closes the handle.
        error = conn->LastError();
        error.connectionLost = true;
        return nullptr;
    }
    return conn;
}

} // namespace vexa::db
