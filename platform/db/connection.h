#pragma once
// One connection to a relational database, whichever engine is behind it. Statements take values only as
// bound parameters, written ":name" in the text; results come back whole, as rows of typed values.
// Failures leave an Error with the engine's own code and texts; nothing is thrown and nothing is logged
// (connection texts may hold passwords).

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vexa::db {

// One value of a row or one bound parameter.
struct Value {
    enum class Type { Null, Integer, Real, Text };
    Type type = Type::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;

    static Value Null() { return {}; }
    static Value Int(int64_t v) { return {Type::Integer, v, 0, {}}; }
    static Value Double(double v) { return {Type::Real, 0, v, {}}; }
    static Value Text(std::string v) { return {Type::Text, 0, 0, std::move(v)}; }
};

struct Column {
    std::string name;
    // The column holds dates or times (declared DATE, TIME, DATETIME or TIMESTAMP); such values come back
    // as "YYYY-MM-DD[ HH:MM:SS]" or "HH:MM:SS" text.
    bool isDate = false;
};

struct ResultSet {
    std::vector<Column> columns;
    std::vector<std::vector<Value>> rows;
};

struct Param {
    std::string name; // without the leading ':'
    Value value;
};

struct Error {
    // The engine's result code (SQLite) or the five-character state as a number in base 36 (PostgreSQL).
    int code = 0;
    std::string codeText; // "SQLITE_CONSTRAINT", "23505", ...
    std::string message;
    std::string source; // "SQLite" or "PostgreSQL"
    // The connection itself is unusable (closed by the server, file gone), not only the statement.
    bool connectionLost = false;
};

class Connection {
public:
    virtual ~Connection() = default;

    // Runs one statement. affected receives the rows an INSERT, UPDATE or DELETE changed (0 for others);
    // result, when given, receives the rows a query returns. False on failure (see LastError).
    virtual bool Execute(std::string_view sql, const std::vector<Param>& params, int64_t* affected,
                         ResultSet* result) = 0;
    bool Execute(std::string_view sql) { return Execute(sql, {}, nullptr, nullptr); }

    // True while the connection can still take statements.
    virtual bool IsAlive() = 0;
    // The columns making up the primary key of a table, in key order; empty when there is none.
    virtual std::vector<std::string> PrimaryKey(const std::string& table) = 0;
    // Whether a table of that name exists (exact name; no pattern).
    virtual bool TableExists(const std::string& table) = 0;

    const Error& LastError() const { return m_error; }

protected:
    Error m_error;
};

// The name=value pairs of a connection text ("Data Source=x;Port=5432;"). Names are matched without case
// (keys are returned in lower case); a value in double quotes is read whole, ';' included, and a doubled
// quote inside stands for one. Empty pairs are skipped.
std::map<std::string, std::string> ParseConnectionText(std::string_view text);

// Opens (creating when missing) an SQLite file. The connection compares LIKE without case and reads
// "[c]" in a pattern as the literal character c. Null with error filled on failure.
std::unique_ptr<Connection> OpenSqlite(const std::string& file, int timeoutSeconds, Error& error);
// Starts the embedded engine (done again by every open); false when its library cannot run at all.
bool StartEmbeddedEngine();

// Opens a PostgreSQL connection from the pairs of a connection text: "Data Source" is the host (a folder
// is a Unix socket), "Location" or "Initial Catalog" the database, then "Port", "User ID", "Password".
// Other names are ignored.
std::unique_ptr<Connection> OpenPostgres(const std::map<std::string, std::string>& pairs, int timeoutSeconds,
                                         Error& error);

// True for a name that can stand unquoted in SQL: a letter or '_' first, then letters, digits or '_', at
// most 63 characters.
bool IsPlainIdentifier(std::string_view name);

// Rewrites ":name" placeholders outside quotes and comments to "$1", "$2", ... in the order of params
// (a name used twice gets one number); names receives the names in number order. False when the text
// names a placeholder params lacks.
bool NumberPlaceholders(std::string_view sql, const std::vector<Param>& params, std::string& out,
                        std::vector<std::string>& names);

// LIKE as the system's patterns read it: '%' any run, '_' one character, "[...]" one character of the
// set (']' first is a member, '^' first negates); ASCII letters compare without case.
bool LikeMatch(std::string_view pattern, std::string_view text);

} // namespace vexa::db
