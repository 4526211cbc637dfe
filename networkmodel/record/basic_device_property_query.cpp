/*
 * Lists device ids in the order of a sort key and loads full device records from the
 * deviceproperty table. A caller usually gets ids first and then passes them, or device names, to
 * getDevicePropertyList. The sort key is looked up as an attribute definition, whose type decides
 * between ordering by a table column and ordering by a user-defined value. Loading fetches the
 * attribute values and definitions once, then reads the devices in batches and joins both in
 * memory by device name and attribute id. The id listings append to the caller's vector, while
 * record loading resizes it.
 */
#include "networkmodel/record/basic_device_property.h"

#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_sql.h"

#include <log4cpp/Category.hh>

#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <utility>

using vexa::record::SqlValues;

namespace {

// Upper limit of items in one "in" list. With 250 ids the batches cover the indexes 0 to 100, 101
// to 201 and 202 to 249.
constexpr std::size_t kDeviceBatch = 101;

// The columns a sort key may name: it goes into the statement's text, so nothing else is accepted.
bool IsDevicePropertyColumn(const std::string& name) {
    // The comparison is exact, so a name must be given in lower case as listed here. A column
    // added to the table can only be sorted on once it is added to this set.
    static const std::set<std::string> columns = {"id",
                                                  "deviceid",
                                                  "devicetype",
                                                  "sysobjectid",
                                                  "devicename",
                                                  "managementip",
                                                  "managementsubnetmask",
                                                  "managementinterfacename",
                                                  "macaddressofmanagementinterface",
                                                  "vendor",
                                                  "model",
                                                  "softwareversion",
                                                  "serialnumber",
                                                  "assettag",
                                                  "systemmemory",
                                                  "location",
                                                  "networkcluster",
                                                  "contact",
                                                  "hierarchylayer",
                                                  "description",
                                                  "site",
                                                  "lasttimestamp",
                                                  "configfiletime",
                                                  "extradata"};
    return columns.count(name) > 0;
}

// Ids of the devices with a value of the attribute, in value order, then every other id ascending.
bool IdsByCustomValue(CAdoSqlEx* db, int attributeId, std::vector<int>& ids) {
    // The two tables are tied by device name, and the inner join drops stored values whose device
    // has no row in deviceproperty.
    const std::string valued =
        "select deviceproperty.id as id from devicecustomizedinfo inner join deviceproperty on "
        "devicecustomizedinfo.devicename = deviceproperty.devicename where devicecustomizedinfo.attributeid "
        "= " +
        CAdoDBFields::GetNumberVal(attributeId) + " order by devicecustomizedinfo.attributevalue";
    _RecordsetPtr rs = db->DoQuery(valued.c_str());
    if (!rs)
        return false;
    // Serves both passes: it drops repeats within the first query and keeps the second from
    // listing a device again. If the first query gives 5, 2, 5 and the table holds 1, 2 and 5, the
    // result is 5, 2, 1.
    std::set<int> seen;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            const int id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
            if (seen.insert(id).second)
                ids.push_back(id);
        }
        rs = db->DoQuery("select id from deviceproperty order by id");
        if (!rs)
            return false;
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            const int id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
            if (seen.count(id) == 0)
                ids.push_back(id);
        }
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

// The kind-1 listing: keep decides per row (reading what else it needs).
bool IdsByColumn(CAdoSqlEx* db, std::string sql, const std::string& sortColumn, std::vector<int>& ids,
                 const std::function<bool(_RecordsetPtr&)>& keep) {
    // An empty sort column adds no "order by", which leaves the row order to the database.
    if (!sortColumn.empty()) {
        if (!IsDevicePropertyColumn(sortColumn))
            return false;
        sql += " order by " + sortColumn;
    }
    _RecordsetPtr rs = db->DoQuery(sql.c_str());
    if (!rs)
        return false;
    try {
        // keep is called while the recordset stands on the row and before the id is read, so it
        // may read fields but must not move the recordset. Ids appended before a read error stay
        // in the vector even though false is returned.
        for (; !rs->GetadoEOF(); rs->MoveNext())
            if (keep(rs))
                ids.push_back(CAdoDBFields::GetFieldValueInt(rs, "id", 0));
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

// One batch's "in" list: the items and their log texts.
struct BatchList {
    std::string sql;
    // Must go to the query together with sql. It stays empty for an id list, whose numbers are
    // written straight into the text.
    SqlValues values;
};

// Fills records batch by batch; listOf builds the "in" list of items [first, last] and logs them.
bool LoadDeviceBatches(
    CAdoSqlEx* db, std::size_t count, const std::string& column,
    const std::function<void(std::size_t, std::size_t, BatchList&, log4cpp::Category&)>& listOf,
    const std::vector<CustomMadeDeviceValue>& loaded, const std::vector<PropertyAttribute>& definitions,
    std::vector<BasicDeviceProperty>& records) {
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    // The last loaded value of each (device, attribute).
    std::map<std::pair<std::string, int>, const CustomMadeDeviceValue*> byDevice;
    // The map stores pointers into loaded, so that vector must not change while the batches are
    // read.
    for (const CustomMadeDeviceValue& v : loaded)
        byDevice[{v.devicename, v.attributeid}] = &v;

    // One slot per item asked for. k counts rows read across all batches, not items, so items that
    // match no device leave unfilled records at the end rather than gaps in the middle.
    records.resize(count);
    std::size_t k = 0;
    for (std::size_t i = 0; i < count; i += kDeviceBatch) {
        // Inclusive index of the batch's final item: for 250 items and i = 202 it is min(303, 250)
        // - 1 = 249. The loop condition keeps count above i, so the subtraction cannot wrap.
        const std::size_t last = std::min(i + kDeviceBatch, count) - 1;
        log.info("Begin to org sql search");
        BatchList list;
        listOf(i, last, list, log);
        // The name order holds within one batch only, and the batches follow each other in input
        // order. Records therefore cannot be matched to the ids or names by index.
        const std::string sql =
            "select * from deviceproperty where " + column + " in " + list.sql + " order by devicename";
        log.info("Begin to exe sql " + sql);
        _RecordsetPtr rs = vexa::record::Query(db, sql, list.values);
        log.info("End to exe sql ");
        if (!rs)
            continue;
        log.info("Begin to read  sql result");
        try {
            for (; !rs->GetadoEOF(); rs->MoveNext()) {
                // More rows than items can come back if several rows share one value of the
                // column. The throw is caught just below, which ends the load with false instead
                // of writing past the vector.
                if (k >= records.size())
                    throw _com_error(E_FAIL);
                BasicDeviceProperty& record = records[k++];
                record.readData(&record, rs);
                // Goes by definitions, not by stored rows, so each record gets the same attributes
                // in the same order, with empty text where the device has no value.
                for (const PropertyAttribute& d : definitions) {
                    const auto it = byDevice.find({record.deviceName, d.id});
                    CustomMadeDeviceValue v = it == byDevice.end() ? CustomMadeDeviceValue() : *it->second;
                    // Loaded values carry no attribute names and a default value carries no
                    // identity either, so these members are set in both cases.
                    v.attributeid = d.id;
                    v.attributename = d.attributename;
                    v.aliasname = d.aliasname;
                    v.devicename = record.deviceName;
                    record.customValues.push_back(v);
                }
            }
        } catch (const _com_error&) {
            log.info("Failed to read  sql result");
            return false;
        }
        log.info("End to read  sql result");
    }
    return true;
}

} // namespace

bool BasicDeviceProperty::getDevicePropertyIdlist(CAdoSqlEx* db, std::vector<int>& ids,
                                                  const std::string& sortKey, int deviceType) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // The sort key is resolved among the definitions of object kind 1. Type 2 is a user-defined
    // attribute and type 1 a column of deviceproperty; any other type ends the listing with false.
    const PropertyAttribute attribute = PropertyAttribute::getPropertyAttribute(db, 1, sortKey);
    if (attribute.attributetype == 2)
        return IdsByCustomValue(db, attribute.id, ids);
    if (attribute.attributetype != 1)
        return false;
    std::string sql = "select id from deviceproperty";
    // A type of -1 lists all devices but those of type 1024. Passing 1024 itself does list them.
    sql += deviceType == -1 ? std::string(" where devicetype <> 1024")
                            : " where devicetype = " + CAdoDBFields::GetNumberVal(deviceType);
    return IdsByColumn(db, sql, attribute.attributename, ids, [](_RecordsetPtr&) { return true; });
}

bool BasicDeviceProperty::getDevicePropertyIdlistByMainType(CAdoSqlEx* db, std::vector<int>& ids,
                                                            const std::string& sortKey, int mainType) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    const PropertyAttribute attribute = PropertyAttribute::getPropertyAttribute(db, 1, sortKey);
    if (attribute.attributetype == 2)
        return IdsByCustomValue(db, attribute.id, ids);
    if (attribute.attributetype != 1)
        return false;
    // The main type is not read from the table but worked out per row from devicetype, which is
    // why that column is selected along with the id.
    return IdsByColumn(db, "select id, devicetype from deviceproperty where devicetype <> 1024",
                       attribute.attributename, ids, [mainType](_RecordsetPtr& rs) {
                           if (mainType == -1)
                               return true;
                           OVDeviceTypeRegister* reg = OVDeviceFactory::Instance()->GetRegister(
                               CAdoDBFields::GetFieldValueInt(rs, "devicetype", 0));
                           // A device whose type has no register entry matches no main type and is
                           // left out, except under -1, which returns before the lookup.
                           return reg && reg->GetMainType() == mainType;
                       });
}

bool BasicDeviceProperty::getDevicePropertyList(CAdoSqlEx* db, const std::vector<int>& ids,
                                                std::vector<BasicDeviceProperty>& records) {
    db = GetValidAdoDB(db);
    if (!db || ids.empty())
        return false;
    std::vector<CustomMadeDeviceValue> values;
    // Loads the values of all the devices at once, before any batch runs; LoadDeviceBatches then
    // only looks them up.
    CustomMadeDeviceValue::getAllItems(db, 1, ids, values);
    std::vector<PropertyAttribute> definitions;
    PropertyAttribute::getPropertyListOfOneTable(definitions, db, 1, 2);
    // Writes the separator with each number and the closing bracket with the last: ids 7 and 9
    // give "(7,9)". An int takes at most 11 characters, so 32 are enough.
    auto listOf = [&ids](std::size_t first, std::size_t last, BatchList& list, log4cpp::Category& log) {
        list.sql = "(";
        for (std::size_t i = first; i <= last; ++i) {
            char item[32];
            std::snprintf(item, sizeof item, i < last ? "%d," : "%d)", ids[i]);
            list.sql += item;
            log.info(std::string("Add") + item + " to org sql search");
        }
    };
    return LoadDeviceBatches(db, ids.size(), "id", listOf, values, definitions, records);
}

bool BasicDeviceProperty::getDevicePropertyList(CAdoSqlEx* db, const std::vector<std::string>& names,
                                                std::vector<BasicDeviceProperty>& records) {
    db = GetValidAdoDB(db);
    // Returning here on an empty list also matters for getAllItems below, which reads every stored
    // row when given no names.
    if (!db || names.empty())
        return false;
    std::vector<CustomMadeDeviceValue> values;
    CustomMadeDeviceValue::getAllItems(db, 1, names, values);
    std::vector<PropertyAttribute> definitions;
    PropertyAttribute::getPropertyListOfOneTable(definitions, db, 1, 2);
    // Names are bound as values, unlike the ids; the quoted form made by FormatStringField goes to
    // the log only.
    auto listOf = [&names, db](std::size_t first, std::size_t last, BatchList& list, log4cpp::Category& log) {
        list.sql = "(";
        for (std::size_t i = first; i <= last; ++i) {
            list.sql += list.values.Bind(names[i]);
            list.sql += i < last ? "," : ")";
            log.info("Add" + db->FormatStringField(names[i]) + " to org sql search");
        }
    };
    return LoadDeviceBatches(db, names.size(), "devicename", listOf, values, definitions, records);
}
