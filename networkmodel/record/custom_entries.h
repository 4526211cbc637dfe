#pragma once
// Gives each record of one device its user-defined attribute values: one value per definition of the
// kind, empty until a stored row of the device's value table names the record (by its key column) and
// the attribute. Shared by the interface and module records.

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_sql.h"

#include <map>
#include <string>
#include <vector>

namespace vexa::record {

// Record keeps its values in customValues; recordKey and valueKey name the member that ties a value to
// its record (the interface name, the slot), stored in keyColumn of valueTable.
template <typename Record, typename Value>
bool SetCustomEntries(CAdoSqlEx* db, int objectKind, const std::string& deviceName,
                      std::vector<Record>& records, const std::string& valueTable, const char* keyColumn,
                      std::string Record::*recordKey, std::string Value::*valueKey) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    std::vector<PropertyAttribute> definitions;
    PropertyAttribute::getPropertyListOfOneTable(definitions, db, objectKind, 2);
    std::vector<Value> templates;
    for (const PropertyAttribute& d : definitions) {
        Value v(objectKind, deviceName, std::string(), d.id, std::string());
        v.attributename = d.attributename;
        v.aliasname = d.aliasname;
        templates.push_back(v);
    }
    // Of several records with one key, the last holds the index entry.
    std::map<std::string, Record*> byKey;
    for (Record& r : records) {
        r.customValues = templates;
        for (Value& v : r.customValues)
            v.*valueKey = r.*recordKey;
        byKey[r.*recordKey] = &r;
    }
    SqlValues values;
    _RecordsetPtr rs = Query(
        db, "select * from " + valueTable + " where devicename=" + values.Bind(ValueDeviceName(deviceName)),
        values);
    if (!rs)
        return false;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            const auto it = byKey.find(CAdoDBFields::GetFieldValueString(rs, keyColumn, ""));
            if (it == byKey.end())
                continue;
            const int attributeId = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
            for (Value& v : it->second->customValues)
                if (v.attributeid == attributeId)
                    v.readData(&v, rs);
        }
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

} // namespace vexa::record
