#pragma once
// The connection and recordset objects the database classes hand around. A connection is one engine
// session shared by every copy of its pointer; a recordset holds the rows of one query whole, so its
// count and moves never go back to the engine. A recordset of a plain one-table query can also add and
// change rows: AddNew or PutCollect start an edit, Update writes it back (a changed row is found again by
// the table's primary key, or by all the values it was read with when the table has none), CancelUpdate
// drops it; a move off the row, or AddNew, writes the edit back first. Failures throw _com_error, as the
// callers expect of these objects.

#include "core/db/ado_variant.h"
#include "core/db/com_error.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vexa::db {
class Connection;
struct Error;
struct Param;
struct ResultSet;
struct Value;
} // namespace vexa::db

// One open engine session; kind is the database kind it was opened for.
struct AdoConnection {
    AdoConnection(std::unique_ptr<vexa::db::Connection> connection, int dbKind);
    ~AdoConnection();

    // Runs a statement; throws _com_error with the engine's texts on failure.
    int64_t Execute(const std::string& sql, const std::vector<vexa::db::Param>& params,
                    vexa::db::ResultSet* result = nullptr);
    // Closes the session; later statements throw E_FAIL.
    void Close();
    bool IsOpen() const { return m_engine != nullptr; }
    vexa::db::Connection* Engine() const { return m_engine.get(); }

    int kind;

private:
    std::unique_ptr<vexa::db::Connection> m_engine;
};
using _ConnectionPtr = std::shared_ptr<AdoConnection>;

// Throws the _com_error that reports an engine failure: E_FAIL when the connection is gone,
// DB_E_ERRORSINCOMMAND when only the statement failed; the description carries the engine's code and text.
[[noreturn]] void ThrowEngineError(const vexa::db::Error& error);

class _Recordset {
public:
    // State values: closed or open.
    enum { adStateClosed = 0, adStateOpen = 1 };

    // Runs the query on the connection and holds its rows; throws _com_error on failure. An open
    // recordset is closed first.
    void Open(const std::string& sql, const _ConnectionPtr& connection,
              const std::vector<vexa::db::Param>& params);
    void Close();
    int GetState() const { return m_open ? adStateOpen : adStateClosed; }
    _ConnectionPtr GetActiveConnection() const { return m_connection; }
    void PutActiveConnection(const _ConnectionPtr& connection) { m_connection = connection; }

    int32_t GetRecordCount() const;
    bool GetadoEOF() const;
    bool GetBOF() const;
    void MoveFirst();
    void MoveLast();
    void MoveNext();

    int32_t FieldCount() const;
    // The value of the current row's field at a 0-based position or by name (names compare without case).
    _variant_t GetValue(int32_t position) const;
    _variant_t GetCollect(const std::string& name) const;
    bool HasField(const std::string& name) const;

    // Editing (see the file comment).
    void AddNew();
    void PutCollect(const std::string& name, const _variant_t& value);
    void Update();
    void CancelUpdate();

private:
    void RequireOpen() const;
    int32_t FieldIndex(const std::string& name) const;
    void RequireRow() const;
    // Writes a pending edit back before the recordset leaves its row; throws when that fails.
    void SaveEdit();

    bool m_open = false;
    _ConnectionPtr m_connection;
    std::string m_table; // the one table of the query, empty when the query is not updatable
    std::vector<std::string> m_names;
    std::vector<bool> m_isDate;
    std::vector<std::vector<_variant_t>> m_rows;
    int64_t m_pos = 0;

    enum class Edit { None, Adding, Changing };
    Edit m_edit = Edit::None;
    std::map<int32_t, _variant_t> m_changes;
};
using _RecordsetPtr = std::shared_ptr<_Recordset>;

// The bound form of a variant (texts, numbers, dates as "YYYY-MM-DD HH:MM:SS" text).
vexa::db::Value ToDbValue(const _variant_t& value);
