#pragma once
// Statements of the record classes: the texts keep their fixed shape, every text value goes in as a
// bound ":k<N>" placeholder, and integers the code formats itself stay in the text.

#include "core/db/ado_sql_ex.h"

#include <string>
#include <vector>

namespace vexa::record {

// The first length characters of a text, as every record write cuts its text columns.
std::string CutText(const std::string& text, int length = 255);

// The interface and module value tables keep this much of a device name; their keys and lookups use the
// name as stored.
constexpr int kValueDeviceNameLength = 63;
std::string ValueDeviceName(const std::string& deviceName);

class SqlValues {
public:
    // The placeholder of a new bound text value.
    std::string Bind(const std::string& value);
    // "(" placeholders joined by "," ")".
    std::string BindList(const std::vector<std::string>& values);

    const std::vector<ADOParam>& Params() const { return m_params; }

private:
    std::vector<ADOParam> m_params;
};

_RecordsetPtr Query(CAdoSqlEx* db, const std::string& sql, const SqlValues& values);
// Rows changed, -2 on failure.
int Execute(CAdoSqlEx* db, const std::string& sql, const SqlValues& values);

} // namespace vexa::record
