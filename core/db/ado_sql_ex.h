#pragma once
// One database connection: configured from an INI section or a connection text, opened on first use,
// every failure turned into a result code plus the thread's last error (never logged: connection texts
// and passwords stay out of every message). Kinds 4 and 5 open the SQLite file named by "Data Source";
// kind 7 opens a PostgreSQL server ("Data Source" host or socket folder, "Location" or
// "Initial Catalog" database, "Port", "User ID", "Password"); other kinds have no engine and fail to open.

#include "core/db/ado_recordset.h"
#include "core/db/ado_sql.h"

#include <string>
#include <vector>

namespace OV_Thread {
class Mutex;
}

// One bound value of DoSqlWithParam, named as its ":name" placeholder in the text (without the ':').
struct ADOParam {
    std::string name;
    _variant_t value;
    int type = 0;      // the declared data type (kept for callers; the engine reads the value's own type)
    int direction = 1; // input
    long size = 0;
};

class CAdoSqlEx : public IAdoSql {
public:
    CAdoSqlEx();
    CAdoSqlEx(const CAdoSqlEx&) = default;
    CAdoSqlEx& operator=(const CAdoSqlEx&) = default;
    virtual ~CAdoSqlEx();

    void ReadConfigInfo(const char* iniFile, const char* section, const char* keyPrefix) override;
    bool InitDB() override;
    bool Close() override;
    bool IsInitOk() override { return m_bInit; }
    int GetActiveDBType() override { return m_nDBType; }
    bool CloseRecordset() override;
    // The rows the statement changed (32-bit); -2 on failure or when the connection does not open.
    int DoSQL(const char* sql, int targets) override;
    // One transaction; the count of the last statement run (0 when none), -2 after a rollback.
    int DoBatchSql(const std::vector<std::string>& statements, int targets) override;
    bool Query(const char* sql) override;
    void GotoFirstRecord() override;
    void GotoLastRecord() override;
    void GotoNextRecord() override;
    int GetRecordCount() override;
    bool IsEndOfRecordset() override;
    _variant_t GetItemValueAt(long column) override;
    _variant_t GetItemValue(const char* fieldName) override;
    // Throws _com_error.
    void SetItemValue(const char* fieldName, const _variant_t& value) override;
    void AddNewRecordset() override;
    void UpdateRecordset() override;
    // Throws _com_error.
    void CancelUpdate() override;

    virtual bool DoSQLWithoutReturn(const char* sql, int targets);
    // False when the connection is gone; true when it is alive, even if the probe itself failed.
    virtual bool GetConnectionStatus(const char* probeSql);

    void SetConnectString(const char* text);
    void SetActiveDBType(int kind) { m_nDBType = kind; }
    // Waits pauseMs and tries again only while the connection does not open; a statement that reached the
    // engine is never run twice. True when it ran.
    bool RepeatDoSQL(const char* sql, int targets, int attempts, int pauseMs);
    // Values bound to ":name" placeholders; the rows changed, -2 on failure.
    int DoSqlWithParam(const char* sql, std::vector<ADOParam>& params);
    // The same for several statements in one transaction (no text is executed without its values).
    struct BoundStatement {
        std::string sql;
        std::vector<ADOParam> params;
    };
    int DoBatchSqlWithParam(const std::vector<BoundStatement>& statements);
    _RecordsetPtr CreateRecordPtr();
    _RecordsetPtr DoQuery(const char* sql);
    _RecordsetPtr DoQueryWithParam(const char* sql, const std::vector<ADOParam>& params);
    _ConnectionPtr GetConnection();
    // Runs each ';'-separated fragment of a file in the configuration folder; a failing fragment is
    // reported and the next still runs.
    void ExecSQLScript(const std::string& fileName);
    // Rewrites an SQLite file compactly into a new file beside it, renamed over it only when complete;
    // on failure the original is untouched.
    static bool CompactAccessDbFile(const char* dbPath);

protected:
    bool LookUpTable(const std::string& table) override;

private:
    static OV_Thread::Mutex* GetDBLock();
    // The DB lock for kind 4, else no lock.
    OV_Thread::Mutex* LockFor() const;

    bool m_bInit = false;
    int m_nDBType = -1;
    std::string m_strConnect;
    std::string m_strUser;
    std::string m_strPasswd;
    int m_nTimeOut = 30;
    _ConnectionPtr m_pConnection;
    _RecordsetPtr m_pRecordset;
};
