/*
 * Reads, saves and deletes user-defined attribute values. Saving fills a field list from the
 * object, builds a condition naming the attribute and the object, lets CAdoDBFields write the row
 * and can report to the property adaptor. Reading one entry goes through ReadValuesOfAnEntry,
 * which lays out one value per definition and then fills in the stored rows. The bulk device reads
 * return the stored rows alone, without definitions. Site and link values choose their table by
 * object kind, whereas device, interface and module values each have a fixed table.
 */
#include "networkmodel/record/custom_made_property_value.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_sql.h"

#include <log4cpp/Category.hh>

#include <cstdio>

using vexa::record::SqlValues;

namespace {

// The subclasses use these names whatever objectKind they are given; for them the kind only
// selects the attribute definitions.
const char kDeviceValueTable[] = "devicecustomizedinfo";
const char kInterfaceValueTable[] = "interfacecustomizedinfo";
const char kModuleValueTable[] = "modulecustomizedinfo";

// Site and link values only; other kinds name no table.
std::string BaseValueTable(int objectKind) {
    // Only 5 and 6 are rows keyed by an object number, which is what the base class's condition
    // and fields rely on.
    return objectKind == 5 || objectKind == 6 ? PropertyAttribute::getTableNameFromId(objectKind)
                                              : std::string();
}

void AddTimeStamp(CAdoDBFields& fields, const std::string& lastTimeStamp) {
    // With an empty stamp the column is left out of the field list altogether, rather than being
    // written as empty text.
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
}

// One value per user-defined attribute of the kind (made by make, identity filled in), appended to out;
// then each row of the query fills the first value in out with its attribute id.
template <typename Value, typename Make>
bool ReadValuesOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& table, const std::string& where,
                         const SqlValues& values, std::vector<Value>& out, Make make) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // The query runs before anything is appended, so a missing database or a refused query leaves
    // out as it was. The text in where and the bound values must come from the same SqlValues
    // object.
    _RecordsetPtr rs = vexa::record::Query(db, "select * from " + table + " where " + where, values);
    if (!rs)
        return false;
    std::vector<PropertyAttribute> definitions;
    // The 2 asks for the user-defined attributes, the same type number that the device listing
    // tests for in attributetype.
    PropertyAttribute::getPropertyListOfOneTable(definitions, db, objectKind, 2);
    for (const PropertyAttribute& d : definitions) {
        // make supplies the identity, such as the device and interface names, so a value that has
        // no stored row still tells which object it belongs to.
        Value v = make();
        v.attributeid = d.id;
        v.objectKind = objectKind;
        v.attributename = d.attributename;
        v.aliasname = d.aliasname;
        out.push_back(v);
    }
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            const int attributeId = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
            // The search starts at the front of out, so the caller should pass a vector without
            // values for these attributes from another entry. Rows whose attribute has no
            // definition match nothing and are dropped; if two rows carry the same attribute, the
            // later one overwrites the earlier.
            for (Value& v : out) {
                if (v.attributeid == attributeId) {
                    // readData is not virtual. The static type Value picks the overload, so each
                    // class reads its own key columns.
                    v.readData(&v, rs);
                    break;
                }
            }
        }
    } catch (const _com_error&) {
        // The values appended so far stay in out, partly filled, so the result must be checked
        // before they are used.
        return false;
    }
    return true;
}

} // namespace

// ---- sites and links ----

void CustomMadePropertyValue::fillProperty(const CustomMadePropertyValue* value, CAdoDBFields& fields,
                                           const std::string& lastTimeStamp) const {
    // The fields are taken from value, not from this object; saveToDB passes the object itself.
    if (!value)
        return;
    fields.AddField("objectid", value->objectid);
    fields.AddField("attributeid", value->attributeid);
    // The text passes through CutText with 255 on its way to the column, while attributevalue in
    // memory keeps its full form.
    fields.AddField("attributevalue", vexa::record::CutText(value->attributevalue, 255));
    AddTimeStamp(fields, lastTimeStamp);
}

void CustomMadePropertyValue::readData(CustomMadePropertyValue* value, _RecordsetPtr& rs) const {
    if (!value)
        return;
    // The attribute names and the object kind are not touched: they do not come from the row but
    // are set by ReadValuesOfAnEntry.
    value->attributeid = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
    value->objectid = CAdoDBFields::GetFieldValueInt(rs, "objectid", 0);
    value->attributevalue = CAdoDBFields::GetFieldValueString(rs, "attributevalue", "");
}

bool CustomMadePropertyValue::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                       const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    // Attribute and object together identify the row. Both are numbers, so they are written into
    // the text and nothing has to be bound.
    const std::string where = "attributeid=" + CAdoDBFields::GetNumberVal(attributeid) +
                              " And objectid=" + CAdoDBFields::GetNumberVal(objectid);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor && (objectKind == 5 || objectKind == 6))
        adaptor->onCustomValueSaved(this, context);
    return fields.SaveToDB(db, BaseValueTable(objectKind), where, true);
}

bool CustomMadePropertyValue::deleteCustomMadeProperty(CAdoSqlEx* db, int objectKind, int attributeId) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // Asks PropertyAttribute for the table directly instead of using BaseValueTable, so deletion
    // is not limited to kinds 5 and 6.
    const std::string sql = "Delete From " + PropertyAttribute::getTableNameFromId(objectKind) + " Where " +
                            "attributeid=" + CAdoDBFields::GetNumberVal(attributeId);
    // Only -2 counts as failure; any other result, including 0, gives true.
    return db->DoSQL(sql.c_str(), 3) != -2;
}

bool CustomMadePropertyValue::getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, int objectid,
                                                   std::vector<CustomMadePropertyValue>& values) {
    // The object number is part of the condition's text, hence the empty SqlValues. The lambda
    // sets nothing but the object number, since the kind and the attribute are filled in
    // afterwards.
    return ReadValuesOfAnEntry(db, objectKind, BaseValueTable(objectKind),
                               "objectid=" + CAdoDBFields::GetNumberVal(objectid), SqlValues(), values, [&] {
                                   CustomMadePropertyValue v;
                                   v.objectid = objectid;
                                   return v;
                               });
}

// ---- devices ----

void CustomMadeDeviceValue::fillProperty(const CustomMadeDeviceValue* value, CAdoDBFields& fields,
                                         const std::string& lastTimeStamp) const {
    if (!value)
        return;
    // The device name is stored as it is, without the ValueDeviceName step that interface and
    // module values go through. The condition in saveToDB and the reads below use the same plain
    // name, and the listing query joins on it.
    fields.AddField("devicename", value->devicename);
    fields.AddField("attributeid", value->attributeid);
    fields.AddField("attributevalue", vexa::record::CutText(value->attributevalue, 255));
    AddTimeStamp(fields, lastTimeStamp);
}

void CustomMadeDeviceValue::readData(CustomMadeDeviceValue* value, _RecordsetPtr& rs) const {
    if (!value)
        return;
    // id is the row's own key in the value table, not the id of the device.
    value->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    value->attributeid = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
    value->devicename = CAdoDBFields::GetFieldValueString(rs, "devicename", "");
    value->attributevalue = CAdoDBFields::GetFieldValueString(rs, "attributevalue", "");
}

bool CustomMadeDeviceValue::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                     const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    // Holds the device name bound into the condition. Its Params must be passed along with where,
    // because the text alone does not carry the name.
    SqlValues values;
    const std::string where = " attributeid=" + CAdoDBFields::GetNumberVal(attributeid) +
                              " And devicename=" + values.Bind(devicename);
    // The result is kept until after the adaptor call, which depends on notify and on an adaptor
    // being there, not on the outcome of the write.
    const bool saved = fields.SaveToDB(db, kDeviceValueTable, where, values.Params(), true);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor)
        adaptor->onCustomDeviceValueSaved(this, context);
    return saved;
}

bool CustomMadeDeviceValue::getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& devicename,
                                                 std::vector<CustomMadeDeviceValue>& values) {
    SqlValues bound;
    // The condition is built before the call because bound must already hold the name when the
    // query runs.
    const std::string where = "devicename=" + bound.Bind(devicename);
    return ReadValuesOfAnEntry(db, objectKind, kDeviceValueTable, where, bound, values, [&] {
        CustomMadeDeviceValue v;
        v.devicename = devicename;
        return v;
    });
}

bool CustomMadeDeviceValue::getAllItems(CAdoSqlEx* db, int objectKind, const std::vector<int>& ids,
                                        std::vector<CustomMadeDeviceValue>& values) {
    // No ids means no restriction: the empty name list makes the other overload read the whole
    // table. This differs from ids that match no device, which give no values.
    if (ids.empty())
        return getAllItems(db, objectKind, std::vector<std::string>(), values);
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    log.info("Begin to org sql search");
    // Works in two steps, since values are keyed by device name: ids are turned into names here
    // and the names into values by the other overload. All ids go into a single statement, so 4
    // and 8 give "id in(4,8)".
    std::string sql = "select * from deviceproperty where id in(";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        char item[1024];
        std::snprintf(item, sizeof item, i + 1 < ids.size() ? "%d," : "%d)", ids[i]);
        sql += item;
        log.info(std::string("Add") + item + " to org sql search");
    }
    log.info("Begin to exe CustomMadeDeviceValue::getAllItems sql " + sql);
    _RecordsetPtr rs = db->DoQuery(sql.c_str());
    log.info("End to exe CustomMadeDeviceValue::getAllItems sql ");
    if (!rs)
        return false;
    std::vector<std::string> names;
    try {
        // Names are gathered completely before the second query starts; a read error here returns
        // false with values untouched.
        for (; !rs->GetadoEOF(); rs->MoveNext())
            names.push_back(CAdoDBFields::GetFieldValueString(rs, "devicename", ""));
    } catch (const _com_error&) {
        return false;
    }
    // Ids that name no device have no values (the by-names form would read every row).
    if (names.empty())
        return true;
    return getAllItems(db, objectKind, names, values);
}

bool CustomMadeDeviceValue::getAllItems(CAdoSqlEx* db, int /*objectKind*/,
                                        const std::vector<std::string>& names,
                                        std::vector<CustomMadeDeviceValue>& values) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    log.info("Begin to org sql search");
    std::string sql = std::string("select * from ") + kDeviceValueTable;
    SqlValues bound;
    // Without names no "where" is added and the statement returns every row of the table.
    if (!names.empty()) {
        sql += " where devicename in";
        // BindList supplies the list text and binds the names in bound, which therefore has to
        // accompany sql into the query.
        sql += bound.BindList(names);
        for (const std::string& name : names)
            log.info("Add" + db->FormatStringField(name) + " to org sql search");
    }
    log.info("Begin to exe CustomMadeDeviceValue::getAllItems sql " + sql);
    _RecordsetPtr rs = vexa::record::Query(db, sql, bound);
    log.info("End to exe CustomMadeDeviceValue::getAllItems sql ");
    if (!rs)
        return false;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            CustomMadeDeviceValue v;
            // Sets the row key, attribute id, device name and text only. The object kind and
            // attribute names keep their defaults; LoadDeviceBatches later copies the names from
            // the definitions.
            v.readData(&v, rs);
            values.push_back(v);
        }
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

// ---- interfaces ----

void CustomMadeInterfaceValue::fillProperty(const CustomMadeInterfaceValue* value, CAdoDBFields& fields,
                                            const std::string& lastTimeStamp) const {
    if (!value)
        return;
    fields.AddField("attributeid", value->attributeid);
    fields.AddField("interfacename", value->interfacename);
    // The device name is stored in the form ValueDeviceName gives it. Every condition on this
    // table has to use the same form, as saveToDB, getAllItemsOfAnEntry and SetCustomEntries do,
    // or the rows would not be found.
    fields.AddField("devicename", vexa::record::ValueDeviceName(value->devicename));
    fields.AddField("attributevalue", vexa::record::CutText(value->attributevalue, 255));
    AddTimeStamp(fields, lastTimeStamp);
}

void CustomMadeInterfaceValue::readData(CustomMadeInterfaceValue* value, _RecordsetPtr& rs) const {
    if (!value)
        return;
    value->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    value->attributeid = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
    value->interfacename = CAdoDBFields::GetFieldValueString(rs, "interfacename", "");
    // Takes the name as the row holds it, which may differ from the one the caller passed in if
    // ValueDeviceName changed it.
    value->devicename = CAdoDBFields::GetFieldValueString(rs, "devicename", "");
    value->attributevalue = CAdoDBFields::GetFieldValueString(rs, "attributevalue", "");
}

bool CustomMadeInterfaceValue::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                        const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    SqlValues values;
    // An interface name is only meaningful within its device, so the condition needs the
    // attribute, the device and the interface together.
    const std::string where = " attributeid=" + CAdoDBFields::GetNumberVal(attributeid) +
                              " And devicename=" + values.Bind(vexa::record::ValueDeviceName(devicename)) +
                              " And interfacename=" + values.Bind(interfacename);
    // The final false selects inserting first and updating on refusal; the other classes pass true
    // to update first.
    const bool saved = fields.SaveToDB(db, kInterfaceValueTable, where, values.Params(), false);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor)
        adaptor->onCustomInterfaceValueSaved(this, context);
    return saved;
}

bool CustomMadeInterfaceValue::getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind,
                                                    const std::string& devicename,
                                                    const std::string& interfacename,
                                                    std::vector<CustomMadeInterfaceValue>& values) {
    SqlValues bound;
    // Only the condition uses the converted device name; the lambda below gives the values the
    // caller's own name, which stays on those without a stored row.
    const std::string where = "devicename=" + bound.Bind(vexa::record::ValueDeviceName(devicename)) +
                              " And interfacename=" + bound.Bind(interfacename);
    return ReadValuesOfAnEntry(db, objectKind, kInterfaceValueTable, where, bound, values, [&] {
        CustomMadeInterfaceValue v;
        v.devicename = devicename;
        v.interfacename = interfacename;
        return v;
    });
}

// ---- modules ----

void CustomMadeModuleValue::fillProperty(const CustomMadeModuleValue* value, CAdoDBFields& fields,
                                         const std::string& lastTimeStamp) const {
    if (!value)
        return;
    fields.AddField("attributeid", value->attributeid);
    // The slot is a text key and goes through CutText like the value, whereas an interface name is
    // stored as given.
    fields.AddField("slot", vexa::record::CutText(value->slot, 255));
    fields.AddField("devicename", vexa::record::ValueDeviceName(value->devicename));
    fields.AddField("attributevalue", vexa::record::CutText(value->attributevalue, 255));
    AddTimeStamp(fields, lastTimeStamp);
}

void CustomMadeModuleValue::readData(CustomMadeModuleValue* value, _RecordsetPtr& rs) const {
    if (!value)
        return;
    value->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    value->attributeid = CAdoDBFields::GetFieldValueInt(rs, "attributeid", 0);
    // The slot is read back as text, so it can serve as the key by which SetCustomEntries ties a
    // row to its record.
    value->slot = CAdoDBFields::GetFieldValueString(rs, "slot", "");
    value->devicename = CAdoDBFields::GetFieldValueString(rs, "devicename", "");
    value->attributevalue = CAdoDBFields::GetFieldValueString(rs, "attributevalue", "");
}

bool CustomMadeModuleValue::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                     const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    SqlValues values;
    // Same three-part key as for interfaces, with the slot in place of the interface name.
    const std::string where = " attributeid=" + CAdoDBFields::GetNumberVal(attributeid) +
                              " And devicename=" + values.Bind(vexa::record::ValueDeviceName(devicename)) +
                              " And slot=" + values.Bind(slot);
    const bool saved = fields.SaveToDB(db, kModuleValueTable, where, values.Params(), true);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor)
        adaptor->onCustomModuleValueSaved(this, context);
    return saved;
}

bool CustomMadeModuleValue::getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& devicename,
                                                 const std::string& slot,
                                                 std::vector<CustomMadeModuleValue>& values) {
    SqlValues bound;
    // The device name is converted as in fillProperty, so that the condition meets the rows that
    // saveToDB wrote.
    const std::string where = "devicename=" + bound.Bind(vexa::record::ValueDeviceName(devicename)) +
                              " And slot=" + bound.Bind(slot);
    // The lambda captures by reference, which is fine because ReadValuesOfAnEntry calls it before
    // returning and does not keep it.
    return ReadValuesOfAnEntry(db, objectKind, kModuleValueTable, where, bound, values, [&] {
        CustomMadeModuleValue v;
        v.devicename = devicename;
        v.slot = slot;
        return v;
    });
}
