/*
 * Runs a query, keeps its whole result in memory and lets the caller move through it and edit it.
 * Open fills the rows as variants and notes the table if the query reads a single one; without
 * that table, AddNew and PutCollect refuse. Edits gather in m_changes under the state in m_edit,
 * and Update turns them into one INSERT or UPDATE, sends it through AdoConnection and then repeats
 * the change in the rows held here. The move methods write a pending edit before they leave the
 * row.
 */
#include "core/db/ado_recordset.h"

#include "platform/db/connection.h"

#include <cctype>
#include <cstdio>

namespace {

bool RecordsetSameName(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The table of "select ... from T [where ...|order ...]", empty for any other query.
std::string RecordsetOneTable(const std::string& sql) {
    // The lowered copy keeps every character at its position, so offsets found in it can cut the
    // name out of sql in its own spelling. In "Select A From T_1 Where B=2", " from " is at 8, the
    // name spans 14 to 16, and "T_1" is returned.
    std::string lower = sql;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : lower)
        if (std::isspace(static_cast<unsigned char>(c)))
            c = ' ';
    std::size_t start = lower.find_first_not_of(' ');
    if (start == std::string::npos || lower.compare(start, 7, "select ") != 0)
        return "";
    const std::size_t from = lower.find(" from ", start);
    if (from == std::string::npos)
        return "";
    std::size_t b = lower.find_first_not_of(' ', from + 6);
    std::size_t e = b;
    while (e < lower.size() && (std::isalnum(static_cast<unsigned char>(lower[e])) || lower[e] == '_'))
        ++e;
    // When nothing follows "from", b and e are both npos and the scan above did not run.
    if (b == std::string::npos || e == b || std::isdigit(static_cast<unsigned char>(lower[b])))
        return "";
    const std::size_t rest = lower.find_first_not_of(' ', e);
    // Anything else after the name, such as a comma, an alias, a join or "group by", gives the
    // empty name and so a recordset that cannot be edited.
    if (rest != std::string::npos && lower.compare(rest, 6, "where ") != 0 && lower.compare(rest, 6, "order ") != 0)
        return "";
    return sql.substr(b, e - b);
}

bool RecordsetIsTimeOfDay(int h, int mi, int s) {
    return h >= 0 && h <= 23 && mi >= 0 && mi <= 59 && s >= 0 && s <= 59;
}

// "YYYY-MM-DD[ HH:MM:SS]" or "HH:MM:SS" as a date variant; the text itself when it reads as neither, or
// when a part is out of its range (a file takes any text in a date column).
_variant_t RecordsetDateValue(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // Three parts are enough, so the time may be missing or stop early; parts not read stay 0.
    // "2024-05-06 07:08" yields 07:08:00.
    if (std::sscanf(text.c_str(), "%d-%d-%d%*[ T]%d:%d:%d", &y, &mo, &d, &h, &mi, &s) >= 3) {
        if (mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && RecordsetIsTimeOfDay(h, mi, s))
            return _variant_t::Date(y, mo, d, h, mi, s);
        return _variant_t(text);
    }
    h = mi = s = 0;
    // A time alone is placed on 30 December 1899, day zero of automation dates, so its day part is
    // 0.
    if (std::sscanf(text.c_str(), "%d:%d:%d", &h, &mi, &s) == 3 && RecordsetIsTimeOfDay(h, mi, s))
        return _variant_t::Date(1899, 12, 30, h, mi, s);
    return _variant_t(text);
}

_variant_t RecordsetValue(const vexa::db::Value& v, bool isDate) {
    using T = vexa::db::Value::Type;
    switch (v.type) {
    case T::Null: return _variant_t::Null();
    case T::Integer:
        // Values that fit 32 bits become plain ints; 2147483648 is the first positive one stored
        // as VT_I8.
        if (v.integer >= INT32_MIN && v.integer <= INT32_MAX)
            return _variant_t(static_cast<int>(v.integer));
        return _variant_t(v.integer, VT_I8);
    case T::Real: return _variant_t(v.real);
    case T::Text: return isDate ? RecordsetDateValue(v.text) : _variant_t(v.text);
    }
    return {};
}

} // namespace

vexa::db::Value ToDbValue(const _variant_t& value) {
    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL: return vexa::db::Value::Null();
    case VT_I2:
    case VT_I4:
    case VT_I8:
    case VT_BOOL: return vexa::db::Value::Int(value.vt == VT_BOOL ? value.boolVal() : value.intVal());
    case VT_R8: return vexa::db::Value::Double(value.dblVal());
    case VT_BSTR:
        return value.IsNullText() ? vexa::db::Value::Null() : vexa::db::Value::Text(value.bstrVal());
    // Dates travel to the engine as text, the form RecordsetValue turns back into a date when
    // reading.
    case VT_DATE: return vexa::db::Value::Text(value.ToText());
    default: throw _com_error(DISP_E_TYPEMISMATCH);
    }
}

[[noreturn]] void ThrowEngineError(const vexa::db::Error& error) {
    std::string description = error.message;
    if (!error.codeText.empty())
        description += " (" + error.codeText + ")";
    // The code tells a lost connection (E_FAIL) from a statement the engine refused.
    throw _com_error(error.connectionLost ? E_FAIL : DB_E_ERRORSINCOMMAND, description, error.source);
}

AdoConnection::AdoConnection(std::unique_ptr<vexa::db::Connection> connection, int dbKind)
    : kind(dbKind), m_engine(std::move(connection)) {}

AdoConnection::~AdoConnection() = default;

// Engine failures leave as _com_error, so the returned count always belongs to a statement that
// succeeded.
int64_t AdoConnection::Execute(const std::string& sql, const std::vector<vexa::db::Param>& params,
                               vexa::db::ResultSet* result) {
    if (!m_engine)
        throw _com_error(E_FAIL, "the connection is closed");
    int64_t affected = 0;
    if (!m_engine->Execute(sql, params, &affected, result))
        ThrowEngineError(m_engine->LastError());
    return affected;
}

void AdoConnection::Close() {
    // The object outlives its engine: recordsets that still hold it get the "closed" error on
    // their next Execute.
    m_engine.reset();
}

// ---- reading ----

void _Recordset::Open(const std::string& sql, const _ConnectionPtr& connection,
                      const std::vector<vexa::db::Param>& params) {
    if (!connection)
        throw _com_error(E_POINTER);
    // The old result goes before the query runs, so a failing query leaves the recordset closed. A
    // null connection throws earlier and leaves it untouched.
    Close();
    vexa::db::ResultSet rs;
    connection->Execute(sql, params, &rs);
    m_connection = connection;
    for (const auto& c : rs.columns) {
        m_names.push_back(c.name);
        m_isDate.push_back(c.isDate);
    }
    for (const auto& row : rs.rows) {
        std::vector<_variant_t> values;
        for (std::size_t i = 0; i < row.size(); ++i)
            values.push_back(RecordsetValue(row[i], m_isDate[i]));
        m_rows.push_back(std::move(values));
    }
    // An empty name here marks the recordset as read-only.
    m_table = RecordsetOneTable(sql);
    m_open = true;
}

// Drops a pending edit without writing it. The connection stays set.
void _Recordset::Close() {
    m_open = false;
    m_table.clear();
    m_names.clear();
    m_isDate.clear();
    m_rows.clear();
    m_pos = 0;
    m_edit = Edit::None;
    m_changes.clear();
}

void _Recordset::RequireOpen() const {
    if (!m_open)
        throw _com_error(ADO_E_OBJECTCLOSED);
}

void _Recordset::RequireRow() const {
    RequireOpen();
    // The position may equal the row count, which is the end state and has no current row.
    if (m_pos < 0 || m_pos >= static_cast<int64_t>(m_rows.size()))
        throw _com_error(ADO_E_NOCURRENTRECORD);
}

int32_t _Recordset::GetRecordCount() const {
    RequireOpen();
    return static_cast<int32_t>(m_rows.size());
}

bool _Recordset::GetadoEOF() const {
    RequireOpen();
    return m_pos >= static_cast<int64_t>(m_rows.size());
}

bool _Recordset::GetBOF() const {
    RequireOpen();
    return m_pos < 0 || m_rows.empty();
}

// The callers change m_pos or m_edit only after this returns. If the write throws, the position
// and the pending edit remain.
void _Recordset::SaveEdit() {
    RequireOpen();
    if (m_edit != Edit::None)
        Update();
}

void _Recordset::MoveFirst() {
    SaveEdit();
    // On an empty result this is the end position and no error, unlike MoveLast.
    m_pos = 0;
}

void _Recordset::MoveLast() {
    SaveEdit();
    if (m_rows.empty())
        throw _com_error(ADO_E_NOCURRENTRECORD);
    // Computed after SaveEdit, because saving a new row makes m_rows longer.
    m_pos = static_cast<int64_t>(m_rows.size()) - 1;
}

void _Recordset::MoveNext() {
    SaveEdit();
    // Stepping off the last row is allowed, a further step is not: with 3 rows, 2 goes to 3 and
    // the next call throws. A pending new row is saved first and becomes current, so the step then
    // ends behind it.
    if (m_pos >= static_cast<int64_t>(m_rows.size()))
        throw _com_error(ADO_E_NOCURRENTRECORD);
    ++m_pos;
}

int32_t _Recordset::FieldCount() const {
    RequireOpen();
    return static_cast<int32_t>(m_names.size());
}

int32_t _Recordset::FieldIndex(const std::string& name) const {
    RequireOpen();
    // If two columns share a name, the first one wins.
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (RecordsetSameName(m_names[i], name))
            return static_cast<int32_t>(i);
    throw _com_error(ADO_E_ITEMNOTFOUND);
}

bool _Recordset::HasField(const std::string& name) const {
    RequireOpen();
    for (const std::string& n : m_names)
        if (RecordsetSameName(n, name))
            return true;
    return false;
}

_variant_t _Recordset::GetValue(int32_t position) const {
    RequireOpen();
    if (position < 0 || position >= static_cast<int32_t>(m_names.size()))
        throw _com_error(ADO_E_ITEMNOTFOUND);
    // Pending values come first, so an edit can be read back before it is written. A row being
    // added has no position yet; its unset columns read as NULL, and this must be settled before
    // RequireRow.
    const auto change = m_changes.find(position);
    if (change != m_changes.end())
        return change->second;
    if (m_edit == Edit::Adding)
        return _variant_t::Null();
    RequireRow();
    return m_rows[static_cast<std::size_t>(m_pos)][static_cast<std::size_t>(position)];
}

_variant_t _Recordset::GetCollect(const std::string& name) const {
    return GetValue(FieldIndex(name));
}

// ---- editing ----

void _Recordset::AddNew() {
    RequireOpen();
    if (m_table.empty())
        throw _com_error(ADO_E_NOTUPDATABLE);
    // Writes any earlier edit and so leaves m_changes empty for the new row.
    SaveEdit();
    m_edit = Edit::Adding;
}

void _Recordset::PutCollect(const std::string& name, const _variant_t& value) {
    const int32_t index = FieldIndex(name);
    if (m_table.empty())
        throw _com_error(ADO_E_NOTUPDATABLE);
    // The first change outside AddNew needs a current row and starts the edit; later ones join it.
    // Changes are keyed by column index, so setting a column twice keeps the last value.
    if (m_edit == Edit::None) {
        RequireRow();
        m_edit = Edit::Changing;
    }
    m_changes[index] = value;
}

void _Recordset::CancelUpdate() {
    RequireOpen();
    m_changes.clear();
    m_edit = Edit::None;
}

// Writes the pending edit as one statement. The edit is cleared at the very end, so after an error
// it is still pending and can be tried again or dropped with CancelUpdate.
void _Recordset::Update() {
    RequireOpen();
    if (m_edit == Edit::None)
        return;
    if (!m_connection)
        throw _com_error(E_POINTER);
    std::vector<vexa::db::Param> params;
    auto bind = [&](const _variant_t& v) {
        // Names follow the order of binding: SET values come first, then the old key values, as in
        // "update T set A=:p0 where ID=:p1".
        const std::string name = "p" + std::to_string(params.size());
        params.push_back({name, ToDbValue(v)});
        return ":" + name;
    };
    std::string sql;
    if (m_edit == Edit::Adding) {
        std::string names, values;
        for (const auto& [index, value] : m_changes) {
            names += (names.empty() ? "" : ",") + m_names[static_cast<std::size_t>(index)];
            values += (values.empty() ? "" : ",") + bind(value);
        }
        // AddNew followed by no PutCollect still inserts a row, made of the column defaults.
        if (names.empty())
            sql = "insert into " + m_table + " default values";
        else
            sql = "insert into " + m_table + " (" + names + ") values (" + values + ")";
    } else {
        std::vector<std::string> key = m_connection->Engine() ? m_connection->Engine()->PrimaryKey(m_table)
                                                              : std::vector<std::string>();
        std::vector<int32_t> keyIndexes;
        for (const std::string& k : key) {
            // Part of a key could match several rows, so one key column absent from the result
            // discards the key. All columns then identify the row.
            if (!HasField(k)) {
                keyIndexes.clear();
                break;
            }
            keyIndexes.push_back(FieldIndex(k));
        }
        if (keyIndexes.empty())
            for (std::size_t i = 0; i < m_names.size(); ++i)
                keyIndexes.push_back(static_cast<int32_t>(i));
        std::string set, where;
        for (const auto& [index, value] : m_changes)
            set += (set.empty() ? "" : ",") + m_names[static_cast<std::size_t>(index)] + "=" + bind(value);
        // The condition uses the values as last read or written, not those in m_changes, so the
        // row is found even when a key column is being changed.
        const auto& row = m_rows[static_cast<std::size_t>(m_pos)];
        for (int32_t index : keyIndexes) {
            // NULL needs "is null", as comparing with "=" is never true for it.
            const _variant_t& old = row[static_cast<std::size_t>(index)];
            where += where.empty() ? "" : " and ";
            where += m_names[static_cast<std::size_t>(index)];
            where += old.vt == VT_NULL ? std::string(" is null") : "=" + bind(old);
        }
        sql = "update " + m_table + " set " + set + " where " + where;
    }
    const int64_t n = m_connection->Execute(sql, params);
    // A count of 0 means the stored row no longer has the values in the condition, for example
    // after a change made elsewhere.
    if (n != 1)
        throw _com_error(E_FAIL, "the row to update was not found once (" + std::to_string(n) + " rows)");
    if (m_edit == Edit::Adding) {
        // Columns the caller did not set are NULL in memory even where the database filled in a
        // default or generated a key; opening the query again shows those.
        std::vector<_variant_t> added(m_names.size(), _variant_t::Null());
        for (const auto& [index, value] : m_changes)
            added[static_cast<std::size_t>(index)] = value;
        m_rows.push_back(std::move(added));
        m_pos = static_cast<int64_t>(m_rows.size()) - 1;
    } else {
        // The memory row must follow the database, because the next Update takes its condition
        // from it.
        for (const auto& [index, value] : m_changes)
            m_rows[static_cast<std::size_t>(m_pos)][static_cast<std::size_t>(index)] = value;
    }
    m_changes.clear();
    m_edit = Edit::None;
}
