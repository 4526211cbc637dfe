/*
 * Runs the record classes' statements with their text values kept apart from the SQL. A caller
 * binds values through SqlValues, splices the returned placeholders into its statement, and passes
 * both to Query or Execute, which take the plain call when nothing was bound.
 */
#include "networkmodel/record/record_sql.h"

#include "core/db/ado_db_fields.h"

namespace vexa::record {

std::string CutText(const std::string& text, int length) {
    return CAdoDBFields::LimitString(text, length, false, false);
}

std::string ValueDeviceName(const std::string& deviceName) {
    return CutText(deviceName, kValueDeviceNameLength);
}

// The name is the count before the push, so the first value becomes :k0 and the second :k1;
// placeholders belong to the one SqlValues that issued them.
std::string SqlValues::Bind(const std::string& value) {
    ADOParam p;
    p.name = "k" + std::to_string(m_params.size());
    p.value = _variant_t(value);
    p.type = 203;
    p.size = static_cast<long>(value.size());
    m_params.push_back(p);
    return ":" + p.name;
}

std::string SqlValues::BindList(const std::vector<std::string>& values) {
    std::string list = "(";
    for (std::size_t i = 0; i < values.size(); ++i) {
        list += i == 0 ? "" : ",";
        list += Bind(values[i]);
    }
    return list + ")";
}

_RecordsetPtr Query(CAdoSqlEx* db, const std::string& sql, const SqlValues& values) {
    if (values.Params().empty())
        return db->DoQuery(sql.c_str());
    return db->DoQueryWithParam(sql.c_str(), values.Params());
}

int Execute(CAdoSqlEx* db, const std::string& sql, const SqlValues& values) {
    if (values.Params().empty())
        return db->DoSQL(sql.c_str(), 3);
    std::vector<ADOParam> params = values.Params();
    return db->DoSqlWithParam(sql.c_str(), params);
}

} // namespace vexa::record
