#pragma once
// The columns of one row as name/value pairs, the INSERT and UPDATE texts built from them, and the
// writes that run them on a connection. The texts (GetInsertString, GetUpdateString) quote values for
// the database kind; the writes themselves bind every text value as a parameter. Table, column and key
// names must be plain identifiers: a row or table that holds another name makes texts empty and writes
// fail.

#include "core/db/ado_recordset.h"
#include "core/db/ado_sql_ex.h"

#include <list>
#include <map>
#include <string>
#include <vector>

enum tagFieldType {
    // Written into the SQL as it stands (a number).
    FIELD_NUMBER = 0,
    FIELD_TEXT = 1,
    // Long text: ":name" in the text, the value bound.
    FIELD_LONG_TEXT = 2,
};

class CAdoDBFields {
public:
    struct tagFieldItem {
        std::string name;
        tagFieldType type = FIELD_TEXT;
        std::string value;
    };
    using Row = std::map<std::string, tagFieldItem>;

    CAdoDBFields() = default;
    ~CAdoDBFields();

    // The first value given for a name stays.
    void AddField(const std::string& name, tagFieldType type, const std::string& value);
    void AddField(const std::string& name, int value);
    void AddField(const std::string& name, const std::string& value);
    void ClearFields();
    void AddRecord();
    void ClearRecords();

    std::string GetInsertString(const std::string& table, CAdoSqlEx* db);
    std::string GetUpdateString(const std::string& table, const std::string& where, CAdoSqlEx* db);
    std::string GetUpdateString(const std::string& table, int id, CAdoSqlEx* db);

    // Rows matching the condition; -1 when the count fails, 0 for a null database.
    int GetRecordCount(CAdoSqlEx* db, const std::string& table, const std::string& where);
    // The same with the condition's values bound to its ":name" placeholders.
    int GetRecordCount(CAdoSqlEx* db, const std::string& table, const std::string& where,
                       const std::vector<ADOParam>& whereParams);
    // Each write succeeds only when exactly one row was written.
    bool InsertIntoDB(CAdoSqlEx* db, const std::string& table, const std::string& where, bool checkFirst);
    bool SaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& where, bool checkFirst);
    // The same with the condition's values bound to its ":name" placeholders; the field values take the
    // names v0, v1, ... after them, so the condition must not use those.
    bool SaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& where,
                  const std::vector<ADOParam>& whereParams, bool checkFirst);
    bool SaveToDB(CAdoSqlEx* db, const std::string& table, int id, bool checkFirst);
    // The collected rows in one transaction: rows whose key columns match a stored row become UPDATEs,
    // the others INSERTs.
    bool BatchSaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& keyColumns);

    static std::string GetNumberVal(int value);
    // At most maxLength bytes, ending before a UTF-8 character the cut would split; with cutAtComma a
    // cut inside a list item drops that item.
    static std::string LimitString(const std::string& text, int maxLength, bool cutAtComma, bool blankForEmpty);
    // Throws _com_error for a missing field.
    static bool IsFieldValueEmpty(_RecordsetPtr& rs, const char* name);
    // The default for a missing field, a null and an empty (or blank) text; throws _com_error for a value
    // that is no 32-bit number.
    static int GetFieldValueInt(_RecordsetPtr& rs, const char* name, int defaultValue);
    static std::string GetFieldValueString(_RecordsetPtr& rs, const char* name, const char* defaultValue);

private:
    // A statement with its bound values; false when a name is not a plain identifier or a number column
    // does not hold a number.
    struct Bound {
        std::string sql;
        std::vector<ADOParam> params;
    };
    static bool BoundInsert(const Row& row, const std::string& table, Bound& out);
    static bool BoundUpdate(const Row& row, const std::string& table, const Bound& where, Bound& out);
    static bool BoundKey(const Row& row, const std::vector<std::string>& keys, Bound& out);
    static std::string ValueText(const tagFieldItem& item, CAdoSqlEx* db);
    static bool RowNamesPlain(const Row& row);
    bool WriteOne(CAdoSqlEx* db, const Bound& statement);

    Row m_fields;
    std::vector<ADOParam> m_params;
    std::list<Row> m_records;
};
