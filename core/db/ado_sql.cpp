/*
 * Composes the SQL text that varies with the database kind and answers small questions, such as
 * the highest id or whether a table exists, on top of the virtual calls a connection class
 * supplies. The lookups built here run Query and then read the answer through GetRecordCount and
 * GetItemValueAt, so they share the object's current result with the caller's own queries. The
 * formatters only ask GetActiveDBType and return text.
 */
#include "core/db/ado_sql.h"

#include "core/base/ov_error.h"
#include "core/db/com_error.h"
#include "platform/db/connection.h"

#include <cstdio>

void IAdoSql::dump_com_error(const _com_error& e) {
    char head[32];
    // Going through uint32_t keeps a negative code from being sign-extended where unsigned long
    // has 64 bits: E_FAIL prints as 0x80004005.
    std::snprintf(head, sizeof head, "0x%08lx", static_cast<unsigned long>(static_cast<uint32_t>(e.Error())));
    const std::string text = std::string("Error: ") + head + " Msg: " + e.ErrorMessage() +
                             " Desc: " + e.Description() + " Src: " + e.Source();
    OVLastError::Instance()->SetOVError(text, -1);
}

namespace {

// A result of 0 covers a failed query, a row count other than one, a null and an unconvertible
// value, so callers cannot tell these from a stored 0.
int AdoSqlFirstValue(IAdoSql& db, const std::string& sql) {
    if (!db.Query(sql.c_str()) || db.GetRecordCount() != 1)
        return 0;
    const _variant_t v = db.GetItemValueAt(0);
    // MAX and MIN over no rows still give one row holding null, so the count check alone does not
    // catch an empty table.
    if (v.vt == VT_EMPTY || v.vt == VT_NULL)
        return 0;
    try {
        return static_cast<int32_t>(v);
    } catch (const _com_error& e) {
        IAdoSql::dump_com_error(e);
        return 0;
    }
}

} // namespace

int IAdoSql::GetMaxID(const char* table, const char* column, const char* tail) {
    if (!table || !vexa::db::IsPlainIdentifier(table) || (column && !vexa::db::IsPlainIdentifier(column)))
        return 0;
    // With no column and the tail "where id < 9", table users gives "select MAX(ID) from users
    // where id < 9".
    std::string sql = std::string("select MAX(") + (column ? column : "ID") + ") from " + table + " ";
    if (tail)
        sql += tail;
    return AdoSqlFirstValue(*this, sql);
}

// With ids 3, 5 and 9, asking for 5 gives 3; asking for 3 matches nothing and gives 0.
int IAdoSql::GetPrevID(const char* table, int id) {
    if (!table || !vexa::db::IsPlainIdentifier(table))
        return 0;
    return AdoSqlFirstValue(*this, std::string("select MAX(ID) from ") + table + " where id < " + std::to_string(id));
}

int IAdoSql::GetNextID(const char* table, int id) {
    if (!table || !vexa::db::IsPlainIdentifier(table))
        return 0;
    return AdoSqlFirstValue(*this, std::string("select MIN(ID) from ") + table + " where id > " + std::to_string(id));
}

bool IAdoSql::IsRecordExist(const char* sql) {
    return Query(sql) && GetRecordCount() > 0;
}

bool IAdoSql::IsTableExist(const char* table) {
    if (!IsInitOk() || !table || !vexa::db::IsPlainIdentifier(table))
        return false;
    return LookUpTable(table);
}

// The name goes between the quotes unescaped, so it must already have passed IsPlainIdentifier, as
// it has in IsTableExist.
bool IAdoSql::LookUpTable(const std::string& table) {
    const char* prefix = nullptr;
    switch (GetActiveDBType()) {
    case 1: prefix = "SELECT * FROM tabs WHERE table_name = '"; break;
    case 2: prefix = "SELECT * FROM sysobjects WHERE xtype = 'U' and name = '"; break;
    case 7: prefix = "select * from pg_statio_user_tables where relname='"; break;
    default: return false;
    }
    return Query((prefix + table + "'").c_str()) && GetRecordCount() > 0;
}

std::string IAdoSql::FormatDate(int year, int month, int day) {
    char text[96];
    switch (GetActiveDBType()) {
    case 1: std::snprintf(text, sizeof text, "to_date('%d-%d-%d','YYYY-MM-DD')", year, month, day); break;
    default: std::snprintf(text, sizeof text, "'%d-%d-%d'", year, month, day); break;
    }
    return text;
}

std::string IAdoSql::FormatTime(const SYSTEMTIME& t) {
    return FormatTime(t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond);
}

std::string IAdoSql::FormatTime(unsigned short year, unsigned short month, unsigned short day,
                                unsigned short hour, unsigned short minute, unsigned short second) {
    char text[128];
    if (GetActiveDBType() == 1)
        std::snprintf(text, sizeof text, "to_date('%d-%d-%d %d:%d:%d','YYYY-MM-DD HH24:MI:SS')", year, month, day,
                      hour, minute, second);
    else
        std::snprintf(text, sizeof text, "'%d-%d-%d %d:%d:%d'", year, month, day, hour, minute, second);
    return text;
}

// O'Neil becomes O''Neil. Kind 7 also doubles backslashes, because FormatStringField puts the text
// in an E'' literal, where a backslash starts an escape.
std::string IAdoSql::FormatString(const std::string& text) {
    const bool pg = GetActiveDBType() == 7;
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '\'')
            out += "''";
        else if (c == '\\' && pg)
            out += "\\\\";
        else
            out += c;
    }
    return out;
}

std::string IAdoSql::FormatStringField(const std::string& text) {
    return (GetActiveDBType() == 7 ? "E'" : "'") + FormatString(text) + "'";
}

std::string IAdoSql::FormatLikeField(const std::string& text) {
    const bool pg = GetActiveDBType() == 7;
    std::string out;
    for (char c : text) {
        if (c == '\'') {
            out += "''";
        } else if (pg) {
            // Two readers strip backslashes here, the E'' literal and then LIKE. A percent sign
            // gets two, of which one reaches LIKE and makes it literal; a backslash becomes four,
            // then two, then one.
            if (c == '%' || c == '_')
                out += std::string("\\\\") + c;
            else if (c == '\\')
                out += "\\\\\\\\";
            else
                out += c;
        } else if (std::string_view("#%*-?[]^_").find(c) != std::string_view::npos) {
            // Each listed character gets its own brackets, so 50% becomes 50[%].
            out += '[';
            out += c;
            out += ']';
        } else {
            out += c;
        }
    }
    return out;
}
