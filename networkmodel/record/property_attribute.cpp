/*
 * Stores attribute definitions in the database and answers questions about their names, order and
 * export flags. The database answers build on two reads: a lookup of one definition by kind and
 * name, and a walk over a kind's definitions in id order. Saving and deleting look up the stored
 * row and ask the host's adaptor before they write, so a veto leaves the table as it was.
 * Key-to-display translation and the fixed orders come from built-in tables and need no database.
 */
#include "networkmodel/record/property_attribute.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/custom_made_property_value.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/record_constants.h"
#include "networkmodel/record/record_sql.h"

#include <cstddef>

using vexa::record::SqlValues;

namespace {

const char kAttributeTable[] = "propertyattribute";

// Two parallel arrays and their length. The pointers refer to the global name tables and own
// nothing. The defaults describe a kind without tables: with count 0 the search loop never touches
// the null pointers.
struct PropertyNameTables {
    const std::string* keys = nullptr;
    const std::string* shown = nullptr;
    std::size_t count = 0;
};

// Tables exist for kinds 1, 2 and 4 alone. The codes above 1000 that getTableNameFromId accepts
// have none here, so a name of kind 1001 passes through translation unchanged.
PropertyNameTables PropertyTablesOfKind(int objectKind) {
    switch (objectKind) {
    case 1:
        return {DevicePropertyColumns, DevicePropertyShowNames, kDevicePropertyCount};
    case 2:
        return {InterfacePropertyColumns, InterfacePropertyShowNames, kInterfacePropertyCount};
    case 4:
        return {ModulePropertyColumns, ModulePropertyShowNames, kModulePropertyCount};
    default:
        return {};
    }
}

// One search serves both directions, as the caller decides which array is from and which is to.
// The index of the hit is used in the other array, so both must hold count entries in the same
// order.
std::string TranslatePropertyName(const std::string* from, const std::string* to, std::size_t count,
                                  const std::string& text) {
    for (std::size_t i = 0; i < count; ++i)
        if (from[i] == text)
            return to[i];
    return text;
}

// The comparison is exact: for kind 5 "Name" is a key attribute and "name" is not. A kind absent
// from the map, such as 6, has no key attributes, so saveToDB leaves its export flags as the
// caller set them.
bool IsKeyAttribute(int objectKind, const std::string& name) {
    static const std::map<int, std::vector<std::string>> keys = {
        {1, {"devicename", "managementip", "managementinterfacename"}},
        {2, {"interfacename", "interfaceip"}},
        {4, {"cardtype", "slot"}},
        {5, {"Name"}},
    };
    const auto it = keys.find(objectKind);
    if (it == keys.end())
        return false;
    for (const std::string& key : it->second)
        if (key == name)
            return true;
    return false;
}

// The fixed attribute order of a kind; empty for kinds without one.
const std::vector<std::string>& FixedAttributeOrder(int objectKind) {
    // These 23 names are a display order, independent of the 27 entries of DevicePropertyColumns.
    // Keys such as "lasttimestamp" and "networkcluster" can be translated but do not appear in
    // this order.
    static const std::vector<std::string> device = {"devicename",
                                                    "managementip",
                                                    "managementinterfacename",
                                                    "devicetype",
                                                    "sysobjectid",
                                                    "vendor",
                                                    "model",
                                                    "softwareversion",
                                                    "serialnumber",
                                                    "macaddress",
                                                    "group",
                                                    "primarycontroller",
                                                    "secondarycontroller",
                                                    "defaultgateway",
                                                    "assettag",
                                                    "systemmemory",
                                                    "location",
                                                    "contact",
                                                    "site",
                                                    "hierarchylayer",
                                                    "description",
                                                    "findtime",
                                                    "lasttime"};
    static const std::vector<std::string> port = {
        "devicename", "interfacename",   "interfaceip", "mibindex",   "bandwidth",  "speed",
        "duplex",     "interfacestatus", "macaddress",  "moduleslot", "moduletype", "description"};
    // The same nine keys as ModulePropertyColumns in another order: here "devicename" comes first,
    // there "slot" does. An index into one list must not be used in the other.
    static const std::vector<std::string> module = {"devicename", "slot",         "cardtype",
                                                    "ports",      "serialnumber", "hwrev",
                                                    "fwrev",      "swrev",        "carddescription"};
    // Site names already read like display texts and kind 5 has no translation table, so
    // getShowName returns them unchanged.
    static const std::vector<std::string> site = {
        "Name",         "Region",       "Location/Address", "Employee Number",
        "Device Count", "Contact Name", "Phone Number",     "Email",
        "Type",         "Description"};
    // Static because the function returns a reference; a local vector would be gone when the
    // caller reads it.
    static const std::vector<std::string> none;
    switch (objectKind) {
    case 1:
        return device;
    case 2:
        return port;
    case 4:
        return module;
    case 5:
        return site;
    default:
        return none;
    }
}

// Definitions of a kind in id order; rows go to add, which answers nothing. 0 or -1.
template <typename Add> int ListDefinitions(CAdoSqlEx* db, int objectKind, int attributeType, Add add) {
    db = GetValidAdoDB(db);
    if (!db)
        return -1;
    std::string sql = std::string("Select * From ") + kAttributeTable + " Where " +
                      "objectid=" + CAdoDBFields::GetNumberVal(objectKind);
    // Type 0 adds no condition and lists every type. Type 2 narrows the list to user-defined
    // attributes.
    if (attributeType != 0)
        sql += " And attributetype=" + CAdoDBFields::GetNumberVal(attributeType);
    sql += "  order by id";
    _RecordsetPtr rs = db->DoQuery(sql.c_str());
    if (!rs)
        return -1;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            // The object lives for one pass of the loop, so add must copy what it wants to keep.
            // Both callers store a copy in their container.
            PropertyAttribute attribute;
            attribute.readData(&attribute, rs);
            add(attribute);
        }
    } catch (const _com_error&) {
        return -1;
    }
    return 0;
}

} // namespace

// The id stays -1, which saveToDB takes as "no id chosen". The remaining members keep their header
// defaults: exportable, type 1, export flag changeable.
PropertyAttribute::PropertyAttribute(int objectKind, const std::string& name)
    : objectid(objectKind), attributename(name) {}

PropertyAttribute::PropertyAttribute(int objectKind, const std::string& name, const std::string& alias,
                                     bool allowExport, int attributeType, bool allowModifyExport)
    : objectid(objectKind), attributename(name), aliasname(alias), allowexport(allowExport),
      attributetype(attributeType), allowmodifyexport(allowModifyExport) {}

// ---- storage ----

void PropertyAttribute::fillProperty(const PropertyAttribute* attribute, CAdoDBFields& fields,
                                     const std::string& lastTimeStamp, bool withId) const {
    // The values come from the argument, not from this object, so one instance can fill the fields
    // for another.
    if (!attribute)
        return;
    if (withId)
        fields.AddField("id", attribute->id);
    fields.AddField("objectid", attribute->objectid);
    // Flags are stored as 1 or 0, while readData takes any non-zero number as true.
    fields.AddField("allowexport", attribute->allowexport ? 1 : 0);
    fields.AddField("attributetype", attribute->attributetype);
    fields.AddField("allowmodifyexport", attribute->allowmodifyexport ? 1 : 0);
    fields.AddField("attributename", CAdoDBFields::LimitString(attribute->attributename, 255, false, false));
    fields.AddField("aliasname", CAdoDBFields::LimitString(attribute->aliasname, 255, false, false));
    // Without a time stamp the column is left out of the field set instead of being given an empty
    // text.
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
}

// Fills the argument and leaves this object alone unless the two are the same, as in
// result.readData(&result, rs). The time stamp written by fillProperty has no member here and is
// not read back.
void PropertyAttribute::readData(PropertyAttribute* attribute, _RecordsetPtr& rs) const {
    if (!attribute)
        return;
    attribute->objectid = CAdoDBFields::GetFieldValueInt(rs, "objectid", 0);
    attribute->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    attribute->allowexport = CAdoDBFields::GetFieldValueInt(rs, "allowexport", 0) != 0;
    attribute->attributetype = CAdoDBFields::GetFieldValueInt(rs, "attributetype", 0);
    attribute->allowmodifyexport = CAdoDBFields::GetFieldValueInt(rs, "allowmodifyexport", 0) != 0;
    attribute->attributename = CAdoDBFields::GetFieldValueString(rs, "attributename", "");
    attribute->aliasname = CAdoDBFields::GetFieldValueString(rs, "aliasname", "");
}

// Runs in a fixed order: force the key flags, check the export flag, fill the display name, ask
// the adaptor, write. The first two changes are made on this object itself and remain there even
// when a later step returns false.
bool PropertyAttribute::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                 const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // Must come before the export check. Saving "devicename" of kind 1 with allowexport false
    // turns the flag to true first, so a stored row that is already exportable sees no change and
    // the save goes on.
    if (IsKeyAttribute(objectid, attributename)) {
        allowexport = true;
        allowmodifyexport = false;
    }
    if (!allowModifyExported(db, objectid, attributename, allowexport))
        return false;
    // Done before the notice, so that the host sees the display name that will be stored. For kind
    // 1 the key "vendor" gets "Vendor"; a name outside the tables becomes its own display name.
    if (aliasname.empty())
        aliasname = getShowName(attributename, objectid);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor && !adaptor->onPropertyAttributeSaved(this, context))
        return false;
    const PropertyAttribute stored = getPropertyAttribute(db, objectid, attributename);
    CAdoDBFields fields;
    // An id is written only when the lookup found no definition and the caller set one. With a
    // definition found, the id stays out of the fields, because the value rows are tied to it.
    fillProperty(this, fields, lastTimeStamp, stored.attributename.empty() && id != -1);
    SqlValues values;
    const std::string where = "objectid=" + CAdoDBFields::GetNumberVal(objectid) +
                              " And attributename=" + values.Bind(attributename);
    return fields.SaveToDB(db, kAttributeTable, where, values.Params(), true);
}

// Goes by kind and name; the id of this object plays no part.
bool PropertyAttribute::deleteFromDB(CAdoSqlEx* db) {
    return deleteCustomMadeProperty(db, objectid, attributename);
}

// ---- statics ----

std::string PropertyAttribute::getTableNameFromId(int objectKind) {
    // The second code of a kind is not always the kind plus 1000: modules pair 4 with 1003. Codes
    // without a case, such as 3 or 1004, give the empty text, which deleteCustomMadeProperty reads
    // as "no values to remove".
    switch (objectKind) {
    case 1:
    case 1001:
        return "devicecustomizedinfo";
    case 2:
    case 1002:
        return "interfacecustomizedinfo";
    case 4:
    case 1003:
        return "modulecustomizedinfo";
    case 5:
    case 1005:
        return "sitecustomizedinfo";
    case 6:
    case 1006:
        return "linkcustomizedinfo";
    default:
        return "";
    }
}

// The lookup comes first because it supplies two things the later steps need: the real key, as
// name may be a display name, and the id under which the values are removed.
bool PropertyAttribute::deleteCustomMadeProperty(CAdoSqlEx* db, int objectKind, const std::string& name) {
    PropertyAttribute stored = getPropertyAttribute(db, objectKind, name);
    if (stored.attributename.empty())
        return true;
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    // Uses the stored key, not the caller's text. If name is "Vendor" and the definition found has
    // the key "vendor", the row is deleted by "vendor".
    const std::string sql = std::string("Delete From ") + kAttributeTable + " Where " +
                            "objectid=" + CAdoDBFields::GetNumberVal(objectKind) +
                            " And attributename=" + values.Bind(stored.attributename);
    std::string noContext;
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (adaptor && !adaptor->onCustomAttributeDeleted(&stored, noContext))
        return false;
    // Only -2 counts as a failure here; any other result lets the removal of the values go on.
    if (vexa::record::Execute(db, sql, values) == -2)
        return false;
    // The values go with the definition; a kind without a value table has none.
    if (getTableNameFromId(objectKind).empty())
        return true;
    // The definition row is already deleted at this point, so the id has to come from the copy
    // read at the start.
    return CustomMadePropertyValue::deleteCustomMadeProperty(db, objectKind, stored.id);
}

// No database, a failed query and no match all give an object with an empty attributename. Callers
// test that member and cannot tell these cases apart.
PropertyAttribute PropertyAttribute::getPropertyAttribute(CAdoSqlEx* db, int objectKind,
                                                          const std::string& name) {
    PropertyAttribute result;
    db = GetValidAdoDB(db);
    if (!db)
        return result;
    SqlValues values;
    // The id order decides between matches; a key match has no priority over a display name. If
    // row 3 has the display name "speed" and row 8 the key "speed", row 3 is returned. The name is
    // bound twice, once for each comparison.
    const std::string sql = std::string("Select * From ") + kAttributeTable + " Where " +
                            "objectid=" + CAdoDBFields::GetNumberVal(objectKind) +
                            " And ( attributename=" + values.Bind(name) +
                            " or aliasname=" + values.Bind(name) + ")  order by id";
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return result;
    try {
        if (!rs->GetadoEOF())
            result.readData(&result, rs);
    } catch (const _com_error&) {
    }
    return result;
}

int PropertyAttribute::getPropertyMapOfOneTable(std::map<std::string, PropertyAttribute>& attributes,
                                                CAdoSqlEx* db, int objectKind, int attributeType) {
    // emplace does not overwrite an existing entry, and rows arrive by rising id, so the lowest id
    // wins for a repeated name.
    return ListDefinitions(db, objectKind, attributeType,
                           [&](const PropertyAttribute& a) { attributes.emplace(a.attributename, a); });
}

int PropertyAttribute::getPropertyListOfOneTable(std::vector<PropertyAttribute>& attributes, CAdoSqlEx* db,
                                                 int objectKind, int attributeType) {
    return ListDefinitions(db, objectKind, attributeType,
                           [&](const PropertyAttribute& a) { attributes.push_back(a); });
}

// Appends to columns without clearing it. A failed read also gives -1, while a kind that has
// definitions but none exportable gives 0 and adds nothing.
int PropertyAttribute::getReportColums(std::vector<std::string>& columns, CAdoSqlEx* db, int objectKind,
                                       bool useAliasName) {
    std::vector<PropertyAttribute> all;
    if (getPropertyListOfOneTable(all, db, objectKind, 0) != 0 || all.empty())
        return -1;
    for (const PropertyAttribute& a : all)
        if (a.allowexport)
            columns.push_back(useAliasName ? a.aliasname : a.attributename);
    return 0;
}

// A definition that is not stored counts as not exportable, whereas getAttributeExportByOrder
// reports 1 for such a name.
bool PropertyAttribute::canBeExported(CAdoSqlEx* db, int objectKind, const std::string& name) {
    const PropertyAttribute stored = getPropertyAttribute(db, objectKind, name);
    return !stored.attributename.empty() && stored.allowexport;
}

// The stored permission decides, not the one in the object being saved. With allowexport 1 and
// allowmodifyexport 0 stored, a flag of true passes as no change and false is refused. A new
// definition may take either value.
bool PropertyAttribute::allowModifyExported(CAdoSqlEx* db, int objectKind, const std::string& name,
                                            bool exportFlag) {
    const PropertyAttribute stored = getPropertyAttribute(db, objectKind, name);
    if (stored.attributename.empty() || stored.allowexport == exportFlag)
        return true;
    return stored.allowmodifyexport;
}

// Reads the built-in tables only; a display name changed in the database is not seen here.
// getAttributeAliasNameByOrder is the one that uses stored names.
std::string PropertyAttribute::getShowName(const std::string& key, int objectKind) {
    const PropertyNameTables t = PropertyTablesOfKind(objectKind);
    return TranslatePropertyName(t.keys, t.shown, t.count, key);
}

// The kind matters: "Module Type" gives "moduletype" for kind 2 and "cardtype" for kind 4.
std::string PropertyAttribute::getColumName(const std::string& showName, int objectKind) {
    const PropertyNameTables t = PropertyTablesOfKind(objectKind);
    return TranslatePropertyName(t.shown, t.keys, t.count, showName);
}

std::vector<std::string> PropertyAttribute::getAttributeNamesByOrder(int objectKind, bool withUserDefined) {
    std::vector<std::string> names = FixedAttributeOrder(objectKind);
    // User-defined names are added only to a kind with a fixed order, so kind 6 gives an empty
    // list even when they are asked for. The result of the read is not checked; if it fails at
    // once, the fixed names alone are returned.
    if (withUserDefined && !names.empty()) {
        std::vector<PropertyAttribute> userDefined;
        getPropertyListOfOneTable(userDefined, nullptr, objectKind, 2);
        for (const PropertyAttribute& a : userDefined)
            names.push_back(a.attributename);
    }
    return names;
}

std::vector<std::string> PropertyAttribute::getAttributeAliasNameByOrder(int objectKind,
                                                                         bool withUserDefined) {
    std::vector<std::string> names = getAttributeNamesByOrder(objectKind, withUserDefined);
    if (names.empty())
        return names;
    // One read of the whole kind, with type 0 so that built-in and user-defined definitions are
    // both covered, replaces a query for each name.
    std::map<std::string, PropertyAttribute> stored;
    getPropertyMapOfOneTable(stored, nullptr, objectKind, 0);
    // Replaces names in place, which keeps each display name at the index of its key. A key
    // without a stored definition stays as it is.
    for (std::string& name : names) {
        const auto it = stored.find(name);
        if (it != stored.end())
            name = it->second.aliasname;
    }
    return names;
}

// Gives one flag for each name that getAttributeNamesByOrder returns for the same arguments, so
// the two lists can be read by a common index.
std::vector<int> PropertyAttribute::getAttributeExportByOrder(int objectKind, bool withUserDefined) {
    const std::vector<std::string> names = getAttributeNamesByOrder(objectKind, withUserDefined);
    std::vector<int> flags;
    if (names.empty())
        return flags;
    std::map<std::string, PropertyAttribute> stored;
    getPropertyMapOfOneTable(stored, nullptr, objectKind, 0);
    for (const std::string& name : names) {
        const auto it = stored.find(name);
        flags.push_back(it == stored.end() ? 1 : (it->second.allowexport ? 1 : 0));
    }
    return flags;
}

// Reads and changes no definition itself; the refresh is left to the host. The context passed is
// an empty local text, and anything the host writes into it is dropped.
bool PropertyAttribute::updatePropertyAttributeListFromServer() {
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (!adaptor)
        return true;
    std::string noContext;
    return adaptor->onAttributeListRequested(noContext);
}
