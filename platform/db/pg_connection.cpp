/*
 * Runs statements on a PostgreSQL server through libpq. OpenPostgres turns connection pairs into
 * libpq keywords and hands a working PGconn to a PgConnection, which owns it until destruction.
 * Execute numbers the placeholders, sends the values as text beside the statement and copies the
 * reply into typed values before the PGresult is cleared; PrimaryKey and TableExists are catalog
 * queries run through it. A failure fills m_error, and a later success leaves it as it was.
 */
#include "platform/db/connection.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vexa::db {

namespace {

// The shortest text that reads back as the same double, in the C form the server parses (no locale).
std::string RealText(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    // The longest shortest-form double takes 24 characters, such as -2.2250738585072014e-308, so
    // 32 are enough.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Type identifiers of the built-in date and time types, and of the integer and floating types.
enum : Oid {
    kBool = 16,
    kInt8 = 20,
    kInt2 = 21,
    kInt4 = 23,
    kOid = 26,
    kFloat4 = 700,
    kFloat8 = 701,
    kDate = 1082,
    kTime = 1083,
    kTimestamp = 1114,
    kTimestampTz = 1184,
    kNumeric = 1700
};

// Whether a command tag names a statement that changes rows; the server also counts the rows a query
// returned or a cursor moved over.
bool ChangesRows(const char* tag) {
    // A tag reads "INSERT 0 3", "UPDATE 1" or "SELECT 5". The last matches no verb, so five rows
    // read are not reported as five rows changed.
    const std::string_view t = tag ? tag : "";
    for (std::string_view verb : {"INSERT ", "UPDATE ", "DELETE ", "MERGE "})
        if (t.substr(0, verb.size()) == verb)
            return true;
    return false;
}

// Reads the state as one base-36 number: "23505" gives 2*36^4 + 3*36^3 + 5*36^2 + 0*36 + 5 =
// 3505685. Even "ZZZZZ", 60466175, fits an int.
int StateCode(const char* state) {
    return state ? static_cast<int>(std::strtol(state, nullptr, 36)) : 0;
}

class PgConnection : public Connection {
public:
    using Connection::Execute;
    explicit PgConnection(PGconn* conn) : m_conn(conn) {}
    ~PgConnection() override { PQfinish(m_conn); }

    bool Execute(std::string_view sql, const std::vector<Param>& params, int64_t* affected,
                 ResultSet* result) override {
        if (affected)
            *affected = 0;
        if (result)
            *result = ResultSet();
        std::string text;
        std::vector<std::string> names;
        if (!NumberPlaceholders(sql, params, text, names)) {
            m_error = Error();
            m_error.source = "PostgreSQL";
            m_error.codeText = "07002";
            m_error.code = StateCode("07002");
            m_error.message = "a placeholder has no value";
            return false;
        }
        std::vector<const Param*> ordered;
        // The search cannot miss, as NumberPlaceholders has just confirmed that params holds each
        // name. ordered[i] belongs to $i+1.
        for (const std::string& name : names)
            ordered.push_back(
                &*std::find_if(params.begin(), params.end(), [&](const Param& p) { return p.name == name; }));
        std::vector<const char*> values;
        // Sized once up front: values keeps c_str() pointers into these strings, and growing the
        // vector could move them and leave the pointers dangling.
        std::vector<std::string> storage(ordered.size());
        for (std::size_t i = 0; i < ordered.size(); ++i) {
            const Value& v = ordered[i]->value;
            switch (v.type) {
            case Value::Type::Null:
                // libpq takes a null pointer as SQL NULL. The continue skips the push after the
                // switch, so each parameter adds one entry and keeps its number.
                values.push_back(nullptr);
                continue;
            case Value::Type::Integer:
                storage[i] = std::to_string(v.integer);
                break;
            case Value::Type::Real:
                storage[i] = RealText(v.real);
                break;
            case Value::Type::Text:
                storage[i] = v.text;
                break;
            }
            values.push_back(storage[i].c_str());
        }
        // With no parameter types given, the server infers them from the statement. The final 0
        // asks for results as text, which CellValue relies on. This call accepts one statement per
        // text; the server refuses a text with two before running either.
        PGresult* res = PQexecParams(m_conn, text.c_str(), static_cast<int>(values.size()), nullptr,
                                     values.data(), nullptr, nullptr, 0);
        const ExecStatusType status = PQresultStatus(res);
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            // Fail reads strings that res owns, so it has to come before PQclear.
            Fail(res);
            PQclear(res);
            return false;
        }
        if (affected && ChangesRows(PQcmdStatus(res))) {
            const char* n = PQcmdTuples(res);
            *affected = n && *n ? std::strtoll(n, nullptr, 10) : 0;
        }
        if (result && status == PGRES_TUPLES_OK) {
            const int cols = PQnfields(res);
            for (int c = 0; c < cols; ++c) {
                const Oid t = PQftype(res, c);
                result->columns.push_back(
                    {PQfname(res, c), t == kDate || t == kTime || t == kTimestamp || t == kTimestampTz});
            }
            for (int r = 0; r < PQntuples(res); ++r) {
                std::vector<Value> row;
                for (int c = 0; c < cols; ++c)
                    row.push_back(CellValue(res, r, c));
                result->rows.push_back(std::move(row));
            }
        }
        PQclear(res);
        return true;
    }

    bool IsAlive() override { return PQstatus(m_conn) == CONNECTION_OK; }

    std::vector<std::string> PrimaryKey(const std::string& table) override {
        // to_regclass gives null for an unknown table, so no rows match and the list stays empty.
        // array_position puts the columns in key order: a key declared (b, a) gives b first, even
        // when a is the table's first column.
        ResultSet rs;
        const char* sql =
            "select a.attname from pg_index i join pg_attribute a on a.attrelid = i.indrelid and "
            "a.attnum = any(i.indkey) where i.indrelid = to_regclass(:t) and i.indisprimary "
            "order by array_position(i.indkey, a.attnum)";
        if (!Execute(sql, {{"t", Value::Text(table)}}, nullptr, &rs))
            return {};
        std::vector<std::string> names;
        for (const auto& row : rs.rows)
            names.push_back(row[0].text);
        return names;
    }

    bool TableExists(const std::string& table) override {
        ResultSet rs;
        return Execute("select 1 from pg_statio_user_tables where relname = :t", {{"t", Value::Text(table)}},
                       nullptr, &rs) &&
               !rs.rows.empty();
    }

private:
    static Value CellValue(PGresult* res, int r, int c) {
        if (PQgetisnull(res, r, c))
            return Value::Null();
        const char* text = PQgetvalue(res, r, c);
        switch (PQftype(res, c)) {
        case kInt2:
        case kInt4:
        case kInt8:
        case kOid:
            return Value::Int(std::strtoll(text, nullptr, 10));
        case kBool:
            return Value::Int(text[0] == 't' ? 1 : 0);
        case kFloat4:
        case kFloat8:
        case kNumeric:
            return Value::Double(std::strtod(text, nullptr));
        default:
            return Value::Text(text);
        }
    }

    void Fail(PGresult* res) {
        m_error = Error();
        m_error.source = "PostgreSQL";
        // A failure noticed by libpq rather than the server, such as a dropped link, carries no
        // state, so 08006 is used. connectionLost comes from PQstatus, not from the code.
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        m_error.codeText = state ? state : "08006";
        m_error.code = StateCode(m_error.codeText.c_str());
        const char* primary = res ? PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
        m_error.message = primary ? primary : PQerrorMessage(m_conn);
        while (!m_error.message.empty() && m_error.message.back() == '\n')
            m_error.message.pop_back();
        m_error.connectionLost = PQstatus(m_conn) != CONNECTION_OK;
    }

    PGconn* m_conn;
};

} // namespace

std::unique_ptr<Connection> OpenPostgres(const std::map<std::string, std::string>& pairs, int timeoutSeconds,
                                         Error& error) {
    error = Error();
    error.source = "PostgreSQL";
    std::vector<std::string> keys, values;
    auto add = [&](const char* key, const char* name) {
        const auto it = pairs.find(name);
        // Missing or empty pairs are left out, so libpq applies its own defaults for them.
        if (it != pairs.end() && !it->second.empty()) {
            keys.emplace_back(key);
            values.push_back(it->second);
        }
    };
    add("host", "data source");
    add("dbname", "initial catalog");
    add("dbname", "location"); // the later one wins: libpq reads the last repeated keyword
    add("port", "port");
    add("user", "user id");
    add("password", "password");
    keys.emplace_back("connect_timeout");
    // libpq waits without limit on a zero or negative timeout, so at least 2 seconds are passed: 0
    // becomes 2, 5 stays 5.
    values.push_back(std::to_string(std::max(timeoutSeconds, 2)));
    keys.emplace_back("client_encoding");
    values.emplace_back("UTF8");
    std::vector<const char*> k, v;
    // Pointers are taken only after keys and values have stopped growing, as a push could move the
    // strings.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].c_str());
        v.push_back(values[i].c_str());
    }
    k.push_back(nullptr);
    v.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn || PQstatus(conn) != CONNECTION_OK) {
        error.codeText = "08001";
        error.code = StateCode("08001");
        error.message = conn ? PQerrorMessage(conn) : "out of memory";
        while (!error.message.empty() && error.message.back() == '\n')
            error.message.pop_back();
        error.connectionLost = true;
        PQfinish(conn);
        return nullptr;
    }
    // By default libpq prints notices to stderr, for instance when "drop database if exists" finds
    // nothing; this empty processor discards them.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return std::make_unique<PgConnection>(conn);
}

} // namespace vexa::db
