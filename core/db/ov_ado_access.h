#pragma once
// A small self-contained database wrapper: one connection text, one connection opened on demand, a
// query that hands back a recordset and a statement that returns the rows it changed. It reports nothing
// to the last error; only an engine that cannot start at all throws OVAdoException.

#include "core/db/ado_recordset.h"

#include <string>

class OVAdoException {
public:
    explicit OVAdoException(std::string message) : m_message(std::move(message)) {}
    const std::string& GetMessage() const { return m_message; }

private:
    std::string m_message;
};

class OVAdoAccess {
public:
    OVAdoAccess();
    // The text takes the connection form of the database classes, with "Provider" or "DBType" choosing
    // the engine: a kind of 7 (or a PostgreSQL provider) opens a server, anything else an SQLite file.
    explicit OVAdoAccess(std::string connectionString);
    OVAdoAccess(const OVAdoAccess&) = default;
    OVAdoAccess& operator=(const OVAdoAccess&) = default;
    virtual ~OVAdoAccess();

    // Closes an open connection, then keeps the new text for the next open.
    void SetConnectionString(std::string connectionString);
    bool Open();
    bool Close();
    bool Query(std::string sql, _RecordsetPtr& result);
    // The rows changed; 0 when the connection does not open, -1 when the statement fails.
    int ExecuteNonQueryCommand(std::string sql);

private:
    bool IsOpen() const;
    void Initialize();

    std::shared_ptr<_ConnectionPtr> m_connection; // shared by copies, like the connection object
    std::string m_connectionString;
};
