/*
 * Collects column values, builds SQL from them and runs it on a connection the caller passes in.
 * AddField fills m_fields; the single-row writes use that row directly, while AddRecord moves it
 * to m_records, where BatchSaveToDB picks it up. The Bound builders return statement text together
 * with its parameters, and RowNamesPlain vets names and number texts for the insert and update
 * builders first. The static helpers at the end read typed values from a recordset, and the
 * counting and batch code here uses them too.
 */
#include "core/db/ado_db_fields.h"

#include "core/db/com_error.h"
#include "core/text/stl_helper.h"
#include "core/text/utf8.h"
#include "platform/db/connection.h"

#include <cctype>
#include <cstdio>

namespace {

// A number column's text: an optional sign, digits, an optional fraction and exponent, or NULL.
bool FieldsIsNumber(const std::string& text) {
    // Just these two spellings pass; "Null" is refused.
    if (text == "NULL" || text == "null")
        return true;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digits = false;
    // The new index is at least 1, so assigning it to the bool records that a digit was seen.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        digits = ++i;
    // Digits on one side of the point are enough: ".5" and "5." pass, while "." leaves digits
    // false.
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]));)
            digits = ++i;
    // The exponent is consumed only when a digit follows. In "1e" the index stays on the 'e', and
    // the final comparison with the size refuses the text.
    if (digits && i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '-' || text[j] == '+'))
            ++j;
        if (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) {
            while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                ++j;
            i = j;
        }
    }
    return digits && i == text.size();
}

// The placeholder of one bound value; names are numbered so an UPDATE's key never meets its SET value.
std::string FieldsBind(std::vector<ADOParam>& params, const std::string& value) {
    ADOParam p;
    // The number is the count of parameters already bound: after two condition values the next
    // name is v2. Callers must therefore keep adding to one vector for as long as the values
    // belong to one statement.
    p.name = "v" + std::to_string(params.size());
    p.value = _variant_t(value);
    p.type = 203;
    p.size = static_cast<long>(value.size());
    params.push_back(p);
    return ":" + p.name;
}

} // namespace

CAdoDBFields::~CAdoDBFields() {
    ClearFields();
    ClearRecords();
}

void CAdoDBFields::AddField(const std::string& name, tagFieldType type, const std::string& value) {
    // Row is a sorted map, so columns appear in the SQL in name order and not in the order they
    // were added.
    m_fields.emplace(name, tagFieldItem{name, type, value});
}

void CAdoDBFields::AddField(const std::string& name, int value) {
    AddField(name, FIELD_NUMBER, GetNumberVal(value));
}

void CAdoDBFields::AddField(const std::string& name, const std::string& value) {
    AddField(name, FIELD_TEXT, value);
}

// m_params holds values bound for the current row's texts, so it is emptied together with the
// fields.
void CAdoDBFields::ClearFields() {
    m_fields.clear();
    m_params.clear();
}

// Stores a copy of the current row and starts a new one. An empty row is not stored, so calling
// this twice in a row adds nothing.
void CAdoDBFields::AddRecord() {
    if (!m_fields.empty())
        m_records.push_back(m_fields);
    ClearFields();
}

void CAdoDBFields::ClearRecords() {
    m_records.clear();
}

// ---- texts ----

bool CAdoDBFields::RowNamesPlain(const Row& row) {
    // Number values are checked along with the names because they go into the SQL without quotes:
    // "12abc" in a number column rejects the whole row.
    for (const auto& [name, item] : row)
        if (!vexa::db::IsPlainIdentifier(name) || (item.type == FIELD_NUMBER && !FieldsIsNumber(item.value)))
            return false;
    return true;
}

std::string CAdoDBFields::ValueText(const tagFieldItem& item, CAdoSqlEx* db) {
    if (item.type == FIELD_NUMBER)
        return item.value;
    if (item.type == FIELD_LONG_TEXT)
        return ":" + item.name;
    // The only branch that uses db; both callers have refused a null one before they get here.
    return db->FormatStringField(item.value);
}

std::string CAdoDBFields::GetInsertString(const std::string& table, CAdoSqlEx* db) {
    if (!db || !vexa::db::IsPlainIdentifier(table) || !RowNamesPlain(m_fields))
        return "";
    std::string names, values;
    for (const auto& [name, item] : m_fields) {
        names += (names.empty() ? "" : ",") + name;
        values += (values.empty() ? "" : ",") + ValueText(item, db);
        // The text carries just the placeholder ":name", so the value itself is kept in m_params
        // under the same name.
        if (item.type == FIELD_LONG_TEXT)
            m_params.push_back({item.name, _variant_t(item.value), 203, 1, static_cast<long>(item.value.size())});
    }
    return "Insert into " + table + " (" + names + ") Values(" + values + ")";
}

std::string CAdoDBFields::GetUpdateString(const std::string& table, const std::string& where, CAdoSqlEx* db) {
    if (!db || !vexa::db::IsPlainIdentifier(table) || !RowNamesPlain(m_fields))
        return "";
    std::string set;
    for (const auto& [name, item] : m_fields) {
        set += (set.empty() ? "" : ",") + name + "=" + ValueText(item, db);
        if (item.type == FIELD_LONG_TEXT)
            m_params.push_back({item.name, _variant_t(item.value), 203, 1, static_cast<long>(item.value.size())});
    }
    // The condition is appended as it stands; the caller must have quoted its values.
    return "Update " + table + " Set " + set + " Where " + where;
}

std::string CAdoDBFields::GetUpdateString(const std::string& table, int id, CAdoSqlEx* db) {
    return GetUpdateString(table, "ID=" + std::to_string(id), db);
}

// ---- bound statements ----

bool CAdoDBFields::BoundInsert(const Row& row, const std::string& table, Bound& out) {
    // Adds to out.params without clearing it, so the caller passes a fresh Bound. An empty row is
    // refused, as it would give an INSERT without columns.
    if (!vexa::db::IsPlainIdentifier(table) || !RowNamesPlain(row) || row.empty())
        return false;
    std::string names, values;
    for (const auto& [name, item] : row) {
        names += (names.empty() ? "" : ",") + name;
        values += values.empty() ? "" : ",";
        values += item.type == FIELD_NUMBER ? item.value : FieldsBind(out.params, item.value);
    }
    out.sql = "Insert into " + table + " (" + names + ") Values(" + values + ")";
    return true;
}

bool CAdoDBFields::BoundUpdate(const Row& row, const std::string& table, const Bound& where, Bound& out) {
    if (!vexa::db::IsPlainIdentifier(table) || !RowNamesPlain(row) || row.empty())
        return false;
    // The condition's parameters go first so that its placeholders keep their names. With the
    // condition "ID=:v0" a text column C becomes "C=:v1", and the statement reads "Update T Set
    // C=:v1 Where ID=:v0".
    out.params = where.params;
    std::string set;
    for (const auto& [name, item] : row) {
        set += (set.empty() ? "" : ",") + name + "=";
        set += item.type == FIELD_NUMBER ? item.value : FieldsBind(out.params, item.value);
    }
    out.sql = "Update " + table + " Set " + set + " Where " + where.sql;
    return true;
}

// Joins the key columns into one condition, such as "A=:v0 and B=5" for a text A and a number B.
// It fails when the row lacks a key column; out.params may then already hold values of earlier
// keys, so a failed Bound must be dropped.
bool CAdoDBFields::BoundKey(const Row& row, const std::vector<std::string>& keys, Bound& out) {
    std::string condition;
    for (const std::string& key : keys) {
        const auto it = row.find(key);
        if (it == row.end() || !vexa::db::IsPlainIdentifier(key))
            return false;
        condition += condition.empty() ? "" : " and ";
        condition += key + "=";
        condition += it->second.type == FIELD_NUMBER ? it->second.value : FieldsBind(out.params, it->second.value);
    }
    out.sql = condition;
    return !condition.empty();
}

bool CAdoDBFields::WriteOne(CAdoSqlEx* db, const Bound& statement) {
    std::vector<ADOParam> params = statement.params;
    // Any result other than 1 is a failure, including an UPDATE whose condition matched no row.
    return db->DoSqlWithParam(statement.sql.c_str(), params) == 1;
}

// ---- writing ----

int CAdoDBFields::GetRecordCount(CAdoSqlEx* db, const std::string& table, const std::string& where) {
    return GetRecordCount(db, table, where, {});
}

int CAdoDBFields::GetRecordCount(CAdoSqlEx* db, const std::string& table, const std::string& where,
                                 const std::vector<ADOParam>& whereParams) {
    if (!db)
        return 0;
    if (!vexa::db::IsPlainIdentifier(table))
        return -1;
    const std::string sql = "Select count(*) as count_val From " + table + " Where " + where;
    _RecordsetPtr rs =
        whereParams.empty() ? db->DoQuery(sql.c_str()) : db->DoQueryWithParam(sql.c_str(), whereParams);
    // The failure value -1 is not above 0, so the writes that check first treat a failed count
    // like "no such row" and go on to the INSERT.
    if (!rs)
        return -1;
    try {
        if (rs->GetadoEOF())
            return -1;
    } catch (const _com_error&) {
        return -1;
    }
    return GetFieldValueInt(rs, "count_val", 0);
}

bool CAdoDBFields::InsertIntoDB(CAdoSqlEx* db, const std::string& table, const std::string& where,
                                bool checkFirst) {
    // The statement is built before the connection is used, so a bad name or number fails without
    // any query. The condition matters only with checkFirst.
    Bound insert;
    if (!db || !BoundInsert(m_fields, table, insert))
        return false;
    if (checkFirst && GetRecordCount(db, table, where) > 0)
        return false;
    return WriteOne(db, insert);
}

bool CAdoDBFields::SaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& where, bool checkFirst) {
    return SaveToDB(db, table, where, {}, checkFirst);
}

bool CAdoDBFields::SaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& where,
                            const std::vector<ADOParam>& whereParams, bool checkFirst) {
    Bound insert, update;
    if (!db || !BoundInsert(m_fields, table, insert) ||
        !BoundUpdate(m_fields, table, Bound{where, whereParams}, update))
        return false;
    // One count decides between the two statements, and just one of them runs.
    if (checkFirst)
        return WriteOne(db, GetRecordCount(db, table, where, whereParams) > 0 ? update : insert);
    // The INSERT goes first and its failure leads to the UPDATE. This depends on a unique key in
    // the table that refuses a row already there; without one, a second row would be added.
    return WriteOne(db, insert) || WriteOne(db, update);
}

bool CAdoDBFields::SaveToDB(CAdoSqlEx* db, const std::string& table, int id, bool checkFirst) {
    return SaveToDB(db, table, "ID=" + std::to_string(id), checkFirst);
}

// Works in three steps: one query fetches the stored keys of all collected rows, the matches
// become UPDATEs and the rest INSERTs, then all statements go out in one batch. Nothing is written
// before that last call, so an earlier false leaves the table as it was.
bool CAdoDBFields::BatchSaveToDB(CAdoSqlEx* db, const std::string& table, const std::string& keyColumns) {
    std::vector<std::string> keys;
    StlHelper::splitString(keyColumns, ",", keys);
    if (!db || keys.empty() || !vexa::db::IsPlainIdentifier(table))
        return false;
    for (const std::string& key : keys)
        if (!vexa::db::IsPlainIdentifier(key))
            return false;
    // Every row's key condition, numbered apart so all of them can share one query.
    Bound query;
    std::vector<bool> keyed;
    for (const Row& row : m_records) {
        Bound key;
        // Starting from the shared parameters continues the numbering. Two rows with a text key A
        // give "(A=:v0)or(A=:v1)". The key is a separate copy, so values bound before a failure
        // never reach the query.
        key.params = query.params;
        const bool ok = BoundKey(row, keys, key);
        keyed.push_back(ok);
        if (!ok)
            continue;
        query.sql += (query.sql.empty() ? "(" : "or(") + key.sql + ")";
        query.params = key.params;
    }
    // At least one row must have all key columns; otherwise nothing is written.
    if (query.sql.empty())
        return false;
    _RecordsetPtr rs = db->DoQueryWithParam(("select " + keyColumns + " from " + table + " where " + query.sql).c_str(),
                                            query.params);
    if (!rs)
        return false;
    std::vector<bool> matched(m_records.size(), false);
    std::vector<CAdoSqlEx::BoundStatement> statements;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            std::vector<std::string> stored;
            for (const std::string& key : keys)
                stored.push_back(GetFieldValueString(rs, key.c_str(), ""));
            std::size_t i = 0;
            // There is no break after a match: several collected rows with the same key each get
            // an UPDATE, in the order they were collected.
            for (auto row = m_records.begin(); row != m_records.end(); ++row, ++i) {
                if (matched[i] || !keyed[i])
                    continue;
                bool same = true;
                // Keys are compared as text, and the stored side has lost its outer blanks. A
                // number key given as "07" does not equal a stored "7". The call to at() cannot
                // fail, because keyed[i] means the row has every key column.
                for (std::size_t k = 0; k < keys.size() && same; ++k)
                    same = row->at(keys[k]).value == stored[k];
                if (!same)
                    continue;
                matched[i] = true;
                // A fresh Bound restarts the names at v0, since each statement carries its own
                // parameters.
                Bound where, update;
                if (!BoundKey(*row, keys, where) || !BoundUpdate(*row, table, where, update))
                    return false;
                statements.push_back({update.sql, update.params});
            }
        }
    } catch (const _com_error& e) {
        IAdoSql::dump_com_error(e);
        return false;
    }
    std::size_t i = 0;
    for (auto row = m_records.begin(); row != m_records.end(); ++row, ++i) {
        // Rows without a complete key were never matched, so they are inserted too.
        if (matched[i])
            continue;
        Bound insert;
        if (!BoundInsert(*row, table, insert))
            return false;
        statements.push_back({insert.sql, insert.params});
    }
    if (statements.empty())
        return false;
    return db->DoBatchSqlWithParam(statements) != -2;
}

// ---- static helpers ----

std::string CAdoDBFields::GetNumberVal(int value) {
    return std::to_string(value);
}

std::string CAdoDBFields::LimitString(const std::string& text, int maxLength, bool cutAtComma,
                                      bool blankForEmpty) {
    if (maxLength < 0)
        maxLength = 0;
    // The blank replaces a text that was empty from the start, not one that the cut below makes
    // empty.
    if (static_cast<std::size_t>(maxLength) >= text.size())
        return text.empty() && blankForEmpty ? " " : text;
    // Never inside a multibyte character: a broken one is no text, and a server refuses it.
    const std::size_t cut = vexa::text::Utf8CutLength(text, static_cast<std::size_t>(maxLength));
    std::string kept = text.substr(0, cut);
    // The first dropped byte tells whether an item was split. "ab,cd,ef" limited to 5 keeps
    // "ab,cd" because a comma follows; limited to 4, "ab,c" falls back to "ab". A single item
    // without a comma stays cut.
    if (cutAtComma && text[cut] != ',') {
        const std::size_t comma = kept.rfind(',');
        if (comma != std::string::npos)
            kept.erase(comma);
    }
    return kept;
}

bool CAdoDBFields::IsFieldValueEmpty(_RecordsetPtr& rs, const char* name) {
    if (!rs)
        throw _com_error(E_POINTER);
    const _variant_t v = rs->GetCollect(name ? name : "");
    return v.vt == VT_EMPTY || v.vt == VT_NULL;
}

int CAdoDBFields::GetFieldValueInt(_RecordsetPtr& rs, const char* name, int defaultValue) {
    if (!rs)
        throw _com_error(E_POINTER);
    _variant_t v;
    try {
        // The default also covers a closed recordset or one without a current row, as GetCollect
        // throws the same error type for these.
        v = rs->GetCollect(name ? name : "");
    } catch (const _com_error&) {
        return defaultValue;
    }
    if (v.vt == VT_EMPTY || v.vt == VT_NULL)
        return defaultValue;
    // An empty text is no value either: a number column written from a blank field holds one.
    if (v.vt == VT_BSTR && v.bstrVal().find_first_not_of(' ') == std::string::npos)
        return defaultValue;
    // Converted outside the try, so a value that is not a number reaches the caller as an error
    // and is not hidden behind the default.
    return static_cast<int32_t>(v);
}

std::string CAdoDBFields::GetFieldValueString(_RecordsetPtr& rs, const char* name, const char* defaultValue) {
    const std::string fallback = defaultValue ? defaultValue : "";
    if (!rs)
        throw _com_error(E_POINTER);
    _variant_t v;
    try {
        v = rs->GetCollect(name ? name : "");
    } catch (const _com_error&) {
        return fallback;
    }
    if (v.vt == VT_EMPTY || v.vt == VT_NULL)
        return fallback;
    if (v.vt == VT_BSTR) {
        const std::string& s = v.bstrVal();
        const std::size_t b = s.find_first_not_of(' ');
        // Strips blanks at both ends, but not tabs: "  ab " gives "ab". A text of blanks gives the
        // empty text, not the default.
        return b == std::string::npos ? "" : s.substr(b, s.find_last_not_of(' ') - b + 1);
    }
    return v.ToText();
}
