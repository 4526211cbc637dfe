#pragma once
// A main and a backup connection configured from one INI section ("Main..." and "Back..." keys,
// "Prefer"). Reads go to the active connection (the preferred one when open, else the other); DoSQL
// writes to every targeted open connection and fails (-2) when any of them failed.

#include "core/db/ado_recordset.h"
#include "core/db/ado_sql.h"

#include <string>

class CDoubleAdo : public IAdoSql {
public:
    CDoubleAdo() = default;
    virtual ~CDoubleAdo();

    void ReadConfigInfo(const char* iniFile, const char* section, const char* ignored) override;
    bool InitDB() override { return InitSomeDB(false) > 0; }
    bool Close() override;
    bool IsInitOk() override { return m_nInitState > 0; }
    int GetActiveDBType() override { return m_nActive < 0 ? -1 : m_nDBType[m_nActive]; }
    bool CloseRecordset() override;
    int DoSQL(const char* sql, int targets) override;
    // Runs the list as one transaction on each targeted open connection; -2 when any failed.
    int DoBatchSql(const std::vector<std::string>& statements, int targets) override;
    bool Query(const char* sql) override;
    void GotoFirstRecord() override;
    void GotoLastRecord() override;
    void GotoNextRecord() override;
    int GetRecordCount() override;
    bool IsEndOfRecordset() override;
    // A null variant without an active connection or on failure.
    _variant_t GetItemValueAt(long column) override;
    _variant_t GetItemValue(const char* fieldName) override;
    void SetItemValue(const char* fieldName, const _variant_t& value) override;
    void AddNewRecordset() override;
    void UpdateRecordset() override;
    void CancelUpdate() override;

    // Opens the configured connections (only the first that opens with firstOnly); the open mask.
    int InitSomeDB(bool firstOnly);
    int GetInitState() const { return m_nInitState; }
    int GetActiveDB() const { return m_nActive; }
    // -1 for an index other than 0 or 1.
    int GetDbType(int index) const { return index == 0 || index == 1 ? m_nDBType[index] : -1; }
    // Mask of the open connections whose database holds the table.
    int WhereTableExist(const char* table);

private:
    _Recordset* Active() const;

    int m_nInitState = 0;
    int m_nActive = -1;
    int m_nDBType[2] = {-1, -1};
    std::string m_strConnect[2];
    std::string m_strUser[2];
    std::string m_strPasswd[2];
    int m_nTimeOut[2] = {3, 3};
    int m_nPrefer = 0;
    _ConnectionPtr m_pConnection[2];
    _RecordsetPtr m_pRecordset[2];
};
