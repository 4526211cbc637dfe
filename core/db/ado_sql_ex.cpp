/*
 * Runs statements and queries over one engine session whose kind and connection text come from an
 * ini section. The statement methods open the session on demand through InitDB, while Query needs
 * it open already. Query fills the member recordset that the Goto, GetItemValue and edit methods
 * work on; DoQuery and DoQueryWithParam hand out a recordset of their own. Most failures end as
 * the thread's last error through dump_com_error, and the caller sees only -2, false, null or an
 * empty value.
 */
#include "core/db/ado_sql_ex.h"

#include "core/base/ov_error.h"
#include "core/runtime/ov_thread.h"
#include "core/settings/conf.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "platform/db/connection.h"
#include "platform/os/path_resolve.h"
#include "platform/os/whole_file.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>
#include <unistd.h>

namespace {

// Counts beyond 32 bits are clamped; no statement here changes that many rows.
int AdoSqlCount(int64_t n) {
    return static_cast<int>(std::min<int64_t>(n, std::numeric_limits<int>::max()));
}

std::vector<vexa::db::Param> AdoSqlParams(const std::vector<ADOParam>& params) {
    std::vector<vexa::db::Param> out;
    for (const ADOParam& p : params)
        out.push_back({p.name, ToDbValue(p.value)});
    return out;
}

// Rolls a transaction back unless it was committed.
class AdoSqlTransaction {
public:
    // If BEGIN throws, the object was never constructed, so its destructor does not run and no
    // ROLLBACK is sent.
    explicit AdoSqlTransaction(AdoConnection& c) : m_c(c) { m_c.Execute("BEGIN", {}); }
    ~AdoSqlTransaction() {
        // ROLLBACK goes straight to the engine because AdoConnection::Execute throws on failure,
        // and a throw from a destructor, perhaps during unwinding, would end the process. The
        // engine is null once the session has been closed.
        if (!m_done && m_c.Engine())
            m_c.Engine()->Execute("ROLLBACK");
    }
    void Commit() {
        m_c.Execute("COMMIT", {});
        // Set only after COMMIT has succeeded, so a failed commit is still rolled back.
        m_done = true;
    }

private:
    AdoConnection& m_c;
    bool m_done = false;
};

} // namespace

// The recordset exists from the start, and Close swaps in a new one, so the cursor methods can use
// the pointer without testing it.
CAdoSqlEx::CAdoSqlEx() : m_pRecordset(std::make_shared<_Recordset>()) {}

CAdoSqlEx::~CAdoSqlEx() {
    if (m_bInit)
        Close();
}

OV_Thread::Mutex* CAdoSqlEx::GetDBLock() {
    // One mutex for the whole process, shared by all objects however many files they have open.
    static OV_Thread::Mutex lock;
    return &lock;
}

OV_Thread::Mutex* CAdoSqlEx::LockFor() const {
    return m_nDBType == 4 ? GetDBLock() : nullptr;
}

// Keys are the prefix plus a fixed name, so prefix "Bak" reads BakDBType. A missing type gives -1,
// which InitDB refuses. Nothing is opened here; call this before InitDB.
void CAdoSqlEx::ReadConfigInfo(const char* iniFile, const char* section, const char* keyPrefix) {
    const std::string prefix = keyPrefix ? keyPrefix : "";
    CConf conf(iniFile);
    m_nDBType = conf.GetIntValue(section, (prefix + "DBType").c_str(), -1);
    m_nTimeOut = conf.GetIntValue(section, (prefix + "TimeOut").c_str(), 3);
    m_strConnect = conf.GetIniKeyValue(section, (prefix + "ConnectInfo").c_str(), "");
    m_strUser = conf.GetIniKeyValue(section, (prefix + "DBUser").c_str(), "");
    m_strPasswd = conf.GetIniKeyValue(section, (prefix + "DBPasswd").c_str(), "");
}

void CAdoSqlEx::SetConnectString(const char* text) {
    if (text)
        m_strConnect = text;
}

bool CAdoSqlEx::InitDB() {
    // Repeated calls cost nothing, which lets the other methods call this first each time.
    if (m_bInit)
        return true;
    if (m_nDBType < 0 || m_strConnect.empty())
        return false;
    auto pairs = vexa::db::ParseConnectionText(m_strConnect);
    vexa::db::Error error;
    std::unique_ptr<vexa::db::Connection> engine;
    if (m_nDBType == 4 || m_nDBType == 5) {
        engine = vexa::db::OpenSqlite(pairs["data source"], m_nTimeOut, error);
    } else if (m_nDBType == 7) {
        // A user or password inside the connection text wins; the separate ini values only fill a
        // gap.
        if (!m_strUser.empty() && pairs["user id"].empty())
            pairs["user id"] = m_strUser;
        if (!m_strPasswd.empty() && pairs["password"].empty())
            pairs["password"] = m_strPasswd;
        engine = vexa::db::OpenPostgres(pairs, m_nTimeOut, error);
    } else {
        dump_com_error(_com_error(E_FAIL, "no database engine for kind " + std::to_string(m_nDBType), "CAdoSqlEx"));
        return false;
    }
    if (!engine) {
        // Thrown and caught on the spot so that ThrowEngineError remains the one place that turns
        // an engine error into a _com_error.
        try {
            ThrowEngineError(error);
        } catch (const _com_error& e) {
            dump_com_error(e);
        }
        return false;
    }
    m_pConnection = std::make_shared<AdoConnection>(std::move(engine), m_nDBType);
    if (!m_pRecordset)
        m_pRecordset = std::make_shared<_Recordset>();
    m_bInit = true;
    return true;
}

bool CAdoSqlEx::Close() {
    if (!m_bInit)
        return false;
    // Must run while m_bInit is still true, since CloseRecordset does nothing otherwise.
    CloseRecordset();
    // Recordsets and callers of GetConnection may hold copies of this pointer, so dropping ours
    // would not end the session. Closing it explicitly does, and their later statements throw
    // E_FAIL.
    if (m_pConnection)
        m_pConnection->Close();
    m_pConnection.reset();
    m_pRecordset = std::make_shared<_Recordset>();
    m_bInit = false;
    return true;
}

bool CAdoSqlEx::CloseRecordset() {
    if (!m_bInit)
        return false;
    if (m_pRecordset && m_pRecordset->GetState() != _Recordset::adStateClosed)
        m_pRecordset->Close();
    return true;
}

int CAdoSqlEx::DoSQL(const char* sql, int) {
    if (!InitDB())
        return -2;
    try {
        OV_Thread::Guard guard(LockFor());
        return AdoSqlCount(m_pConnection->Execute(sql ? sql : "", {}));
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return -2;
}

bool CAdoSqlEx::DoSQLWithoutReturn(const char* sql, int) {
    if (!InitDB())
        return false;
    try {
        OV_Thread::Guard guard(LockFor());
        if (m_nDBType == 4) {
            // Declared after the guard and so destroyed before it: a rollback finishes while the
            // lock is still held.
            AdoSqlTransaction transaction(*m_pConnection);
            m_pConnection->Execute(sql ? sql : "", {});
            transaction.Commit();
        } else {
            m_pConnection->Execute(sql ? sql : "", {});
        }
        return true;
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return false;
}

int CAdoSqlEx::DoBatchSql(const std::vector<std::string>& statements, int) {
    // Each text becomes a statement without parameters, so plain batches get the same single
    // transaction as bound ones.
    std::vector<BoundStatement> bound;
    for (const std::string& s : statements)
        bound.push_back({s, {}});
    return DoBatchSqlWithParam(bound);
}

int CAdoSqlEx::DoBatchSqlWithParam(const std::vector<BoundStatement>& statements) {
    if (!InitDB())
        return -2;
    try {
        OV_Thread::Guard guard(LockFor());
        AdoSqlTransaction transaction(*m_pConnection);
        // The batch applies whole or not at all. The result is the count of the last non-empty
        // statement, not a sum: counts of 3, 5 and 2 return 2, and a batch of empty texts returns
        // 0.
        int64_t last = 0;
        for (const BoundStatement& s : statements)
            if (!s.sql.empty())
                last = m_pConnection->Execute(s.sql, AdoSqlParams(s.params));
        transaction.Commit();
        return AdoSqlCount(last);
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return -2;
}

// Only the opening is retried. Once a session is open the statement runs a single time and its
// outcome is final. The pause also follows the last failed attempt, so 3 attempts at 500 ms sleep
// 1500 ms before false.
bool CAdoSqlEx::RepeatDoSQL(const char* sql, int targets, int attempts, int pauseMs) {
    for (int i = 0; i < attempts; ++i) {
        if (InitDB())
            return DoSQL(sql, targets) != -2;
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
    }
    return false;
}

int CAdoSqlEx::DoSqlWithParam(const char* sql, std::vector<ADOParam>& params) {
    if (params.empty())
        return DoSQL(sql, 3);
    if (!InitDB())
        return -2;
    try {
        return AdoSqlCount(m_pConnection->Execute(sql ? sql : "", AdoSqlParams(params)));
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return -2;
}

// ---- queries ----

bool CAdoSqlEx::Query(const char* sql) {
    try {
        // A missing session is thrown here so that it is reported the same way as a failed
        // statement.
        if (!m_pConnection)
            throw _com_error(E_POINTER);
        m_pRecordset->Open(sql ? sql : "", m_pConnection, {});
        return true;
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
    return false;
}

_RecordsetPtr CAdoSqlEx::CreateRecordPtr() {
    if (!InitDB())
        return nullptr;
    // A new recordset for each call, so reading it does not disturb the rows or position left by
    // Query.
    auto rs = std::make_shared<_Recordset>();
    rs->PutActiveConnection(m_pConnection);
    return rs;
}

_RecordsetPtr CAdoSqlEx::DoQuery(const char* sql) {
    return DoQueryWithParam(sql, {});
}

_RecordsetPtr CAdoSqlEx::DoQueryWithParam(const char* sql, const std::vector<ADOParam>& params) {
    _RecordsetPtr rs = CreateRecordPtr();
    if (!rs)
        return nullptr;
    try {
        OV_Thread::Guard guard(LockFor());
        rs->Open(sql ? sql : "", m_pConnection, AdoSqlParams(params));
        return rs;
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
    return nullptr;
}

bool CAdoSqlEx::GetConnectionStatus(const char* probeSql) {
    if (!m_bInit)
        return false;
    // The engine's own check comes first; the probe statement is sent only when that passes.
    if (!m_pConnection || !m_pConnection->Engine() || !m_pConnection->Engine()->IsAlive())
        return false;
    try {
        _Recordset probe;
        probe.Open(probeSql ? probeSql : "", m_pConnection, {});
        return true;
    } catch (const _com_error& e) {
        // ThrowEngineError uses E_FAIL for a lost connection and DB_E_ERRORSINCOMMAND for a
        // rejected statement. A probe that names an unknown table therefore still reports a live
        // connection.
        return e.Error() != E_FAIL;
    }
}

_ConnectionPtr CAdoSqlEx::GetConnection() {
    // The result can be ignored: after a failed opening the pointer returned is null.
    InitDB();
    return m_pConnection;
}

bool CAdoSqlEx::LookUpTable(const std::string& table) {
    if (m_nDBType != 4 && m_nDBType != 5)
        return IAdoSql::LookUpTable(table);
    // Asking the engine leaves the member recordset alone, whereas the base version replaces its
    // rows through Query.
    return m_pConnection && m_pConnection->Engine() && m_pConnection->Engine()->TableExists(table);
}

// ---- the member recordset ----

void CAdoSqlEx::GotoFirstRecord() {
    // Moving off an edited row writes the edit back first, so a failed write also surfaces here,
    // visible only as the last error. The other two moves behave alike.
    try {
        m_pRecordset->MoveFirst();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CAdoSqlEx::GotoLastRecord() {
    try {
        m_pRecordset->MoveLast();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CAdoSqlEx::GotoNextRecord() {
    try {
        m_pRecordset->MoveNext();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

int CAdoSqlEx::GetRecordCount() {
    try {
        return m_pRecordset->GetRecordCount();
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return 0;
}

bool CAdoSqlEx::IsEndOfRecordset() {
    try {
        return m_pRecordset->GetadoEOF();
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    // Answering true on failure lets a loop that reads until the end stop.
    return true;
}

_variant_t CAdoSqlEx::GetItemValueAt(long column) {
    try {
        return m_pRecordset->GetValue(static_cast<int32_t>(column));
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    // A failed read yields an empty variant, which AdoSqlFirstValue turns into 0.
    return {};
}

_variant_t CAdoSqlEx::GetItemValue(const char* fieldName) {
    try {
        return m_pRecordset->GetCollect(fieldName ? fieldName : "");
    } catch (const _com_error& e) {
        dump_com_error(e);
    } catch (...) {
    }
    return {};
}

void CAdoSqlEx::SetItemValue(const char* fieldName, const _variant_t& value) {
    // Nothing is caught here, so a _com_error from PutCollect reaches the caller.
    m_pRecordset->PutCollect(fieldName ? fieldName : "", value);
}

void CAdoSqlEx::AddNewRecordset() {
    try {
        m_pRecordset->AddNew();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CAdoSqlEx::UpdateRecordset() {
    // There is no return value, so a caller learns of a failed write only from the last error.
    try {
        m_pRecordset->Update();
    } catch (const _com_error& e) {
        dump_com_error(e);
    }
}

void CAdoSqlEx::CancelUpdate() {
    m_pRecordset->CancelUpdate();
}

// ---- files ----

void CAdoSqlEx::ExecSQLScript(const std::string& fileName) {
    const std::string path = vexa::os::ResolvePath(OVFileSystem::GetSystemConfFolder() + fileName);
    std::string content;
    if (!vexa::os::ReadWholeFile(path, content))
        return;
    std::vector<std::string> fragments;
    // The text is cut at semicolons without regard to SQL syntax, so a script must not have one
    // inside a literal or a trigger body. Each piece runs on its own: a failing one neither stops
    // the rest nor undoes the earlier ones.
    StlHelper::splitString(content, ";", fragments);
    for (const std::string& fragment : fragments)
        DoSQL(fragment.c_str(), 3);
}

bool CAdoSqlEx::CompactAccessDbFile(const char* dbPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code form reports a bad path as false instead of throwing.
    if (!dbPath || !fs::is_regular_file(dbPath, ec)) {
        dump_com_error(_com_error(E_INVALIDARG, "no database file to compact", "CAdoSqlEx"));
        return false;
    }
    // A fresh empty file beside the original: same file system, so the final rename is atomic.
    std::string target = std::string(dbPath) + ".compact-XXXXXX";
    // mkstemp writes the chosen name back into target and creates the file. Only the name is
    // needed, so the descriptor is closed at once; VACUUM INTO accepts an existing file as long as
    // it is empty.
    const int fd = mkstemp(target.data());
    if (fd < 0) {
        dump_com_error(_com_error(E_FAIL, "cannot create a file beside the database", "CAdoSqlEx"));
        return false;
    }
    ::close(fd);
    bool done = false;
    {
        // The enclosing block ends the SQLite session before the rename replaces the file it was
        // reading.
        vexa::db::Error error;
        auto db = vexa::db::OpenSqlite(dbPath, 5, error);
        if (db && db->Execute("VACUUM INTO :target", {{"target", vexa::db::Value::Text(target)}}, nullptr, nullptr))
            done = true;
        else
            error = db ? db->LastError() : error;
        if (!done) {
            try {
                ThrowEngineError(error);
            } catch (const _com_error& e) {
                dump_com_error(e);
            }
        }
    }
    // If the rename fails, the original is still in place and the copy is removed below.
    if (done && std::rename(target.c_str(), dbPath) != 0) {
        dump_com_error(_com_error(E_FAIL, "cannot replace the database file", "CAdoSqlEx"));
        done = false;
    }
    // After a successful rename the temporary name no longer exists, so only a failure leaves
    // something to delete.
    if (!done)
        fs::remove(target, ec);
    return done;
}
