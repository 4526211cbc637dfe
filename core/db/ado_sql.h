#pragma once
// The database interface every connection class implements, and the SQL texts that differ between
// database kinds (date literals, quoting, LIKE escapes, table lookup). Kinds: 1 Oracle, 2 and 3 SQL
// Server, 4 and 5 the embedded file database, 7 PostgreSQL; -1 none. Only 4, 5 (SQLite files) and 7
// (PostgreSQL) have an engine here; the others keep their texts for what the texts are shared with.

#include "core/db/ado_variant.h"

#include <string>
#include <vector>

class _com_error;

struct SYSTEMTIME {
    unsigned short wYear = 0, wMonth = 0, wDayOfWeek = 0, wDay = 0;
    unsigned short wHour = 0, wMinute = 0, wSecond = 0, wMilliseconds = 0;
};

class IAdoSql {
public:
    virtual void ReadConfigInfo(const char* iniFile, const char* section, const char* keyPrefix) = 0;
    virtual bool InitDB() = 0;
    virtual bool Close() = 0;
    virtual bool IsInitOk() = 0;
    virtual int GetActiveDBType() = 0;
    virtual bool CloseRecordset() = 0;
    // targets: bit 0 the main connection, bit 1 the backup one (only a pair reads it).
    virtual int DoSQL(const char* sql, int targets) = 0;
    virtual int DoBatchSql(const std::vector<std::string>& statements, int targets) = 0;
    virtual bool Query(const char* sql) = 0;
    virtual void GotoFirstRecord() = 0;
    virtual void GotoLastRecord() = 0;
    virtual void GotoNextRecord() = 0;
    virtual int GetRecordCount() = 0;
    virtual bool IsEndOfRecordset() = 0;
    virtual _variant_t GetItemValueAt(long column) = 0;
    virtual _variant_t GetItemValue(const char* fieldName) = 0;
    virtual void SetItemValue(const char* fieldName, const _variant_t& value) = 0;
    virtual void AddNewRecordset() = 0;
    virtual void UpdateRecordset() = 0;
    virtual void CancelUpdate() = 0;

    // Formats "Error: 0x%08lx Msg: %s Desc: %s Src: %s" and leaves it as the thread's last error (-1).
    static void dump_com_error(const _com_error& e);

    // MAX/MIN of a column (ID when null) through Query; 0 when the query fails, gives not exactly one
    // row, or a null value. Table and column must be plain names, else 0 without a query.
    int GetMaxID(const char* table, const char* column, const char* tail);
    int GetPrevID(const char* table, int id);
    int GetNextID(const char* table, int id);
    bool IsRecordExist(const char* sql);
    // False for a name that is not a plain identifier.
    bool IsTableExist(const char* table);

    std::string FormatDate(int year, int month, int day);
    std::string FormatTime(const SYSTEMTIME& time);
    std::string FormatTime(unsigned short year, unsigned short month, unsigned short day, unsigned short hour,
                           unsigned short minute, unsigned short second);
    // Escaped text without quotes; the same enclosed in the kind's quotes; the same for a LIKE pattern.
    std::string FormatString(const std::string& text);
    std::string FormatStringField(const std::string& text);
    std::string FormatLikeField(const std::string& text);

protected:
    // Kind 4 looks the table up in the file's own catalogue; other kinds answer through the query text.
    virtual bool LookUpTable(const std::string& table);
};
