/*
 * Runs queries and statements over one connection that opens on first use, turning _com_error into
 * return values. The connection sits behind two levels of shared pointer, so when one copy of the
 * object opens or closes it, every copy sees the change.
 */
#include "core/db/ov_ado_access.h"

#include "platform/db/connection.h"

OVAdoAccess::OVAdoAccess() {
    Initialize();
}

OVAdoAccess::OVAdoAccess(std::string connectionString) : m_connectionString(std::move(connectionString)) {
    Initialize();
}

OVAdoAccess::~OVAdoAccess() {
    // Only the last copy closes the connection; an earlier one going away leaves it open for the
    // others.
    if (m_connection.use_count() == 1)
        Close();
}

void OVAdoAccess::Initialize() {
    // The embedded engine is linked in; it fails to start only when its library cannot run at all.
    if (!vexa::db::StartEmbeddedEngine())
        throw OVAdoException("Cannot create Ado instance!");
    // The outer pointer is set here and the inner one stays empty until Open, which is why IsOpen
    // tests only the inner one.
    m_connection = std::make_shared<_ConnectionPtr>();
}

bool OVAdoAccess::IsOpen() const {
    return *m_connection && (*m_connection)->IsOpen();
}

void OVAdoAccess::SetConnectionString(std::string connectionString) {
    // The close affects all copies, but the new text is stored in this object alone.
    Close();
    m_connectionString = std::move(connectionString);
}

bool OVAdoAccess::Open() {
    if (IsOpen())
        return true;
    auto pairs = vexa::db::ParseConnectionText(m_connectionString);
    const std::string provider = pairs["provider"];
    const bool server = pairs["dbtype"] == "7" || provider.find("PostgreSQL") != std::string::npos ||
                        provider.find("PgSQL") != std::string::npos;
    vexa::db::Error error;
    std::unique_ptr<vexa::db::Connection> engine =
        server ? vexa::db::OpenPostgres(pairs, 30, error)
               : vexa::db::OpenSqlite(pairs["data source"], 30, error);
    if (!engine)
        return false;
    *m_connection = std::make_shared<AdoConnection>(std::move(engine), server ? 7 : 4);
    return true;
}

bool OVAdoAccess::Close() {
    if (IsOpen())
        (*m_connection)->Close();
    // Emptying the shared inner pointer makes the next Open build a new connection.
    m_connection->reset();
    return true;
}

bool OVAdoAccess::Query(std::string sql, _RecordsetPtr& result) {
    if (!IsOpen() && !Open())
        return false;
    try {
        auto rs = std::make_shared<_Recordset>();
        rs->Open(sql, *m_connection, {});
        // Assigned only after a successful open, so on failure the caller's recordset is
        // unchanged.
        result = rs;
        return true;
    } catch (const _com_error&) {
        return false;
    }
}

int OVAdoAccess::ExecuteNonQueryCommand(std::string sql) {
    if (!IsOpen() && !Open())
        return 0;
    try {
        const int64_t n = (*m_connection)->Execute(sql, {});
        return n > INT32_MAX ? INT32_MAX : static_cast<int>(n);
    } catch (const _com_error&) {
        return -1;
    }
}
