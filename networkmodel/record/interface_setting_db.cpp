/*
 * Moves interface records between InterfaceSetting objects and the table "interfacesetting", where
 * a row is found by device name and interface name. InterfaceTextColumns pairs the text columns
 * with their members, and both fillProperty and readData walk that list, so a column is written
 * and read through the same entry. The methods that take a database first turn the pointer given
 * into a usable one with GetValidAdoDB, then build SQL whose values go through SqlValues. Several
 * of them call LoadInterfacesettingCSV before a query or DeleteInterfacesettingCSV before a
 * delete, ahead of the database check. Lookups of many devices run in groups of limited size.
 */
#include "networkmodel/record/interface_setting.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/custom_entries.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_sql.h"

#include <log4cpp/Category.hh>

#include <algorithm>
#include <array>
#include <map>

using vexa::record::SqlValues;

namespace {

const char kInterfaceTable[] = "interfacesetting";
// The most device names put into one "in" list. The two list methods step through their input by
// this amount, so 250 names make groups of 101, 101 and 48.
constexpr std::size_t kInterfaceBatch = 101;

// The text members with their columns, "macaddress" aside.
template <typename Record> auto InterfaceTextColumns(Record& r) {
    using Text = decltype(&r.vlan);
    // The member type follows the constness of the record: a const record gives pointers to const
    // strings for fillProperty, a plain one gives writable pointers for readData.
    struct Column {
        const char* name;
        Text member;
    };
    // The size must be raised with each entry added. Too small a number does not compile, while
    // too large a one leaves entries with null pointers that the loops would dereference. The
    // pointers lead into r, so the array must not outlive the record.
    return std::array<Column, 18>{{{"interfacename", &r.interfaceName},
                                   {"devicename", &r.deviceName},
                                   {"interfaceip", &r.interfaceIp},
                                   {"interfaceipmask", &r.interfaceIpMask},
                                   {"moduleslot", &r.moduleSlot},
                                   {"moduletype", &r.moduleType},
                                   {"interfacestatus", &r.interfaceStatus},
                                   {"speed", &r.speed},
                                   {"duplex", &r.duplex},
                                   {"description", &r.description},
                                   {"mplsvrf", &r.mplsVrf},
                                   {"vlan", &r.vlan},
                                   {"voicevlan", &r.voiceVlan},
                                   {"routingprotocol", &r.routingProtocol},
                                   {"counter", &r.counter},
                                   {"multicastmode", &r.multicastMode},
                                   {"mode", &r.mode},
                                   {"interfacefullname", &r.interfaceFullName}}};
}

// "devicename=" device " And interfacename=" interface, values bound.
std::string InterfaceKey(SqlValues& values, const std::string& device, const std::string& port) {
    // The bound values live in the caller's SqlValues, so the Params of that same object must go
    // along with the text returned.
    return "devicename=" + values.Bind(device) + " And interfacename=" + values.Bind(port);
}

// Reads every row of rs into a default record appended to records; false on a read error.
bool AppendInterfaceRows(_RecordsetPtr& rs, std::vector<InterfaceSetting>& records) {
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            // A fresh record for each row keeps values of the row before from carrying over,
            // customValues included, which readData does not set.
            InterfaceSetting r;
            r.readData(&r, rs);
            records.push_back(r);
        }
    } catch (const _com_error&) {
        // Rows appended before the error stay in records, so a caller that gets false may still
        // hold part of the result.
        return false;
    }
    return true;
}

// The names from first on, at most kInterfaceBatch of them.
std::vector<std::string> DeviceGroup(const std::vector<std::string>& names, std::size_t first) {
    // The minimum cuts the last group short: with 250 names and first at 202, first + 101 is 303
    // and last becomes 250, giving 48 names. first must not be past the end of names.
    const std::size_t last = std::min(first + kInterfaceBatch, names.size());
    return std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(first),
                                    names.begin() + static_cast<std::ptrdiff_t>(last));
}

} // namespace

// Reads from the record given, not from this object. The id is not among the fields, though
// readData does read it.
void InterfaceSetting::fillProperty(const InterfaceSetting* record, CAdoDBFields& fields,
                                    const std::string& lastTimeStamp) const {
    if (!record)
        return;
    fields.AddField("livestatus", record->liveStatus);
    fields.AddField("mibindex", record->mibIndex);
    fields.AddField("bandwidth", record->bandwidth);
    fields.AddField("usermodifiedflag", record->userModifiedFlag);
    // The flag is stored as 1 or 0, and readData takes every value but 0 as true.
    fields.AddField("isphysicalif", record->isPhysicalIf ? 1 : 0);
    fields.AddField("sortid", record->sortId);
    // The address is kept outside the text column list because its member is a MacAddress, which
    // has to be turned into text here and rebuilt from text in readData.
    fields.AddField("macaddress", vexa::record::CutText(record->macAddress.TextForm(4)));
    for (const auto& column : InterfaceTextColumns(*record))
        fields.AddField(column.name, vexa::record::CutText(*column.member));
    // The stamp given by the caller wins, and an empty one falls back to the record's own.
    // saveInterfaceProperties relies on this when it passes an empty string.
    fields.AddField("lasttimestamp", lastTimeStamp.empty() ? record->lastTimeStamp : lastTimeStamp);
}

// Overwrites the members that have a column and leaves customValues to the callers that load them
// separately. An error raised by the recordset is not caught here, so callers wrap the call in a
// try block.
void InterfaceSetting::readData(InterfaceSetting* record, _RecordsetPtr& rs) const {
    if (!record)
        return;
    record->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    record->liveStatus = CAdoDBFields::GetFieldValueInt(rs, "livestatus", 0);
    record->mibIndex = CAdoDBFields::GetFieldValueInt(rs, "mibindex", 0);
    record->bandwidth = CAdoDBFields::GetFieldValueInt(rs, "bandwidth", 0);
    record->userModifiedFlag = CAdoDBFields::GetFieldValueInt(rs, "usermodifiedflag", 0);
    record->sortId = CAdoDBFields::GetFieldValueInt(rs, "sortid", 0);
    record->isPhysicalIf = CAdoDBFields::GetFieldValueInt(rs, "isphysicalif", 0) != 0;
    record->macAddress = MacAddress(CAdoDBFields::GetFieldValueString(rs, "macaddress", ""));
    for (const auto& column : InterfaceTextColumns(*record))
        *column.member = CAdoDBFields::GetFieldValueString(rs, column.name, "");
    record->lastTimeStamp = CAdoDBFields::GetFieldValueString(rs, "lasttimestamp", "");
}

// Writes the full field set under the record's own device and interface name. The result is that
// of the write alone; the notification has no part in it.
bool InterfaceSetting::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    SqlValues values;
    const std::string where = InterfaceKey(values, deviceName, interfaceName);
    const bool saved = fields.SaveToDB(db, kInterfaceTable, where, values.Params(), false);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor)
        adaptor->onInterfaceSettingSaved(this, context);
    return saved;
}

// Writes a smaller set of fields than saveToDB: speed, duplex, counter, the MAC address and the
// module columns, among others, are not passed on. With insert set it adds a row at once, without
// looking for an existing one; otherwise it only goes on to write when the key has a row.
bool InterfaceSetting::saveBaselineInfoToDB(CAdoSqlEx* db, std::string /*unused*/, bool /*unusedFlag*/,
                                            bool insert) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    // The first entry spells out std::pair because the element type of the list is deduced from
    // it; the bare braces after it are converted to that type.
    for (const auto& [name, text] : {std::pair{"interfacename", &interfaceName},
                                     {"devicename", &deviceName},
                                     {"description", &description},
                                     {"mplsvrf", &mplsVrf},
                                     {"routingprotocol", &routingProtocol},
                                     {"multicastmode", &multicastMode},
                                     {"voicevlan", &voiceVlan},
                                     {"vlan", &vlan},
                                     {"mode", &mode},
                                     {"interfacefullname", &interfaceFullName}})
        fields.AddField(name, vexa::record::CutText(*text));
    fields.AddField("livestatus", liveStatus);
    fields.AddField("isphysicalif", isPhysicalIf ? 1 : 0);
    // An empty stamp is left out of the field set instead of being written as empty text.
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
    // The mask depends on the address: when interfaceIp is empty, neither column is passed, even
    // if a mask is set.
    if (!interfaceIp.empty()) {
        fields.AddField("interfaceip", vexa::record::CutText(interfaceIp));
        fields.AddField("interfaceipmask", vexa::record::CutText(interfaceIpMask));
    }
    fields.AddField("sortid", sortId);
    // Bandwidth is passed for a new row only, so an update does not carry it.
    if (insert) {
        fields.AddField("bandwidth", bandwidth);
        return fields.InsertIntoDB(db, kInterfaceTable, "", false);
    }
    // An update of the key's row: counting first never inserts when the row is there.
    SqlValues values;
    const std::string where = InterfaceKey(values, deviceName, interfaceName);
    // Three outcomes: a negative count is a failure and gives false, 0 gives true with nothing
    // written, and 1 or more goes on to SaveToDB with the same condition and values.
    const int rows = fields.GetRecordCount(db, kInterfaceTable, where, values.Params());
    if (rows <= 0)
        return rows == 0; // an update of no row still ran
    return fields.SaveToDB(db, kInterfaceTable, where, values.Params(), true);
}

// Passes the record's own key on, so a record with an empty interfaceName removes all rows of its
// device.
bool InterfaceSetting::deleteFromDB(CAdoSqlEx* db) {
    return deleteProperty(db, deviceName, interfaceName);
}

bool InterfaceSetting::deleteProperty(CAdoSqlEx* db, std::string deviceName, std::string interfaceName) {
    DeleteInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    std::string sql =
        std::string("Delete From ") + kInterfaceTable + " Where devicename= " + values.Bind(deviceName);
    // Without an interface name the condition stops at the device, and every interface row of it
    // is deleted.
    if (!interfaceName.empty())
        sql += " And interfacename=" + values.Bind(interfaceName);
    // Only -2 counts as failure; any other result of Execute is reported as success.
    return vexa::record::Execute(db, sql, values) != -2;
}

// Clears out a device's rows that were not stamped with lastTimeStamp, or all of its rows when the
// stamp is empty. After saving the current interfaces with one stamp, a call with that stamp
// leaves just those.
bool InterfaceSetting::deleteDeviceProperty(CAdoSqlEx* db, const std::string& deviceName,
                                            const std::string& lastTimeStamp) {
    DeleteInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    std::string sql =
        std::string("Delete From ") + kInterfaceTable + " Where devicename= " + values.Bind(deviceName);
    // In SQL a comparison with NULL is not true, so rows without a stamp need the second test. The
    // parentheses keep the "or" inside the device condition; without them unstamped rows of other
    // devices would go too. With stamp "B", rows stamped "A" or NULL are deleted and rows stamped
    // "B" stay.
    if (!lastTimeStamp.empty())
        sql += " and (lasttimestamp <> " + values.Bind(lastTimeStamp) + " or lasttimestamp is NULL)";
    return vexa::record::Execute(db, sql, values) != -2;
}

// Sets the type on all interface rows of the device that share the slot. Records already read into
// memory keep their old moduleType.
bool InterfaceSetting::modifyModuleType(CAdoSqlEx* db, const std::string& deviceName,
                                        const std::string& moduleSlot, const std::string& moduleType) {
    LoadInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql = "update interfacesetting set moduletype=" + values.Bind(moduleType) +
                            " where devicename=" + values.Bind(deviceName) +
                            " and moduleslot=" + values.Bind(moduleSlot);
    return vexa::record::Execute(db, sql, values) != -2;
}

// True means that the query ran, not that a row was found. With no row, readData is not called and
// the record keeps the column values it came with. Only the first row is read.
bool InterfaceSetting::getInterfaceProperty(CAdoSqlEx* db, std::string deviceName, std::string interfaceName,
                                            InterfaceSetting& record, bool withCustomValues) {
    LoadInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db || deviceName.empty() || interfaceName.empty())
        return false;
    SqlValues values;
    const std::string sql = std::string("select * from ") + kInterfaceTable + " where " +
                            " devicename = " + values.Bind(deviceName) +
                            " And interfacename=" + values.Bind(interfaceName);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return false;
    try {
        if (!rs->GetadoEOF())
            record.readData(&record, rs);
    } catch (const _com_error&) {
        return false;
    }
    if (withCustomValues)
        CustomMadeInterfaceValue::getAllItemsOfAnEntry(db, 2, record.deviceName, record.interfaceName,
                                                       record.customValues);
    return true;
}

InterfaceSetting InterfaceSetting::getInterfaceProperty(CAdoSqlEx* db, std::string deviceName,
                                                        std::string interfaceName, bool withCustomValues) {
    // The success flag is dropped here, so a failed query and a missing row look alike to the
    // caller. Use the other overload where the difference matters.
    InterfaceSetting record;
    getInterfaceProperty(db, std::move(deviceName), std::move(interfaceName), record, withCustomValues);
    return record;
}

// Appends to names without clearing them first, in whatever order the database returns the rows.
// After a read error the names already added remain.
bool InterfaceSetting::getInterfaceNames(CAdoSqlEx* db, const std::string& deviceName,
                                         std::vector<std::string>& names) {
    LoadInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db || deviceName.empty())
        return false;
    SqlValues values;
    const std::string sql = std::string("select interfacename from ") + kInterfaceTable + " where " +
                            " devicename = " + values.Bind(deviceName);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return false;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext())
            names.push_back(CAdoDBFields::GetFieldValueString(rs, "interfacename", ""));
    } catch (const _com_error&) {
        return false;
    }
    return true;
}

// A result of 0 stands for no interfaces, but also for an empty device name, no database or a
// failed query.
int InterfaceSetting::getNumberOfInterfaces(CAdoSqlEx* db, const std::string& deviceName) {
    LoadInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db || deviceName.empty())
        return 0;
    SqlValues values;
    const std::string sql = std::string("select count(*) as count_val from ") + kInterfaceTable + " where " +
                            " devicename = " + values.Bind(deviceName);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return 0;
    try {
        return rs->GetadoEOF() ? 0 : CAdoDBFields::GetFieldValueInt(rs, "count_val", 0);
    } catch (const _com_error&) {
        return 0;
    }
}

// Appends the device's interfaces in sortid order.
bool InterfaceSetting::getInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                              std::vector<InterfaceSetting>& records, bool withCustomValues) {
    LoadInterfacesettingCSV(deviceName);
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql = std::string("select * from ") + kInterfaceTable + " where " +
                            " devicename = " + values.Bind(deviceName) + " order by sortid";
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs || !AppendInterfaceRows(rs, records))
        return false;
    // Custom values are added after all rows are read, in one call for the whole list. The outcome
    // of that call does not change the result.
    if (withCustomValues)
        setCustomMadeEntrys(db, 2, deviceName, records);
    return true;
}

bool InterfaceSetting::getInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                              std::map<std::string, InterfaceSetting>& records,
                                              bool withCustomValues) {
    std::vector<InterfaceSetting> list;
    const bool ok = getInterfaceProperties(db, std::move(deviceName), list, withCustomValues);
    // Copies what was read even when ok is false. If two rows share an interface name, the one
    // with the higher sortid comes later and replaces the other, as it replaces an entry already
    // in the caller's map.
    for (const InterfaceSetting& r : list)
        records[r.interfaceName] = r;
    return ok;
}

// The text is compared with the column as given, and fillProperty writes that column in
// TextForm(4), so mac has to be in that form to match. Custom values are not loaded.
bool InterfaceSetting::getInterfacePropertiyFromMac(CAdoSqlEx* db, std::string mac,
                                                    std::vector<InterfaceSetting>& records, bool /*unused*/) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql =
        std::string("select * from ") + kInterfaceTable + " where " + " macaddress = " + values.Bind(mac);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    return rs && AppendInterfaceRows(rs, records);
}

bool InterfaceSetting::setCustomMadeEntrys(CAdoSqlEx* db, int objectKind, std::string deviceName,
                                           std::vector<InterfaceSetting>& records) {
    // The two member pointers tell the shared helper which field holds the interface name in the
    // record and in the custom value, so that it can match them.
    return vexa::record::SetCustomEntries(db, objectKind, deviceName, records, "interfacecustomizedinfo",
                                          "interfacename", &InterfaceSetting::interfaceName,
                                          &CustomMadeInterfaceValue::interfacename);
}

bool InterfaceSetting::saveInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                               std::vector<InterfaceSetting>& records) {
    std::string noContext;
    // Each record is saved with notify off, so the adaptor gets one call for the device below
    // instead of one per interface. The results of the single saves are not collected.
    for (InterfaceSetting& r : records)
        r.saveToDB(db, false, noContext, std::string());
    if (PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor()) {
        std::vector<std::string> devices{deviceName};
        adaptor->onInterfacePropertiesSaved(devices, 4, noContext);
    }
    return true;
}

bool InterfaceSetting::getInterfaceSettingPropertyList(CAdoSqlEx* db,
                                                       const std::vector<std::string>& deviceNames,
                                                       std::vector<InterfaceSetting>& records) {
    db = GetValidAdoDB(db);
    if (!db || deviceNames.empty())
        return false;
    // Custom values are not loaded by this method, unlike in getInterfaceProperties.
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    for (std::size_t i = 0; i < deviceNames.size(); i += kInterfaceBatch) {
        const std::vector<std::string> group = DeviceGroup(deviceNames, i);
        for (const std::string& name : group)
            LoadInterfacesettingCSV(name);
        SqlValues values;
        // The ordering holds within one group only; across groups the records follow the order of
        // the groups in deviceNames.
        const std::string sql = "select * from interfacesetting where devicename in " +
                                values.BindList(group) + " order by devicename";
        _RecordsetPtr rs = vexa::record::Query(db, sql, values);
        if (!rs) {
            log.info("Failed  to exe  sql");
            // A group whose query fails is skipped and the next one still runs, so true does not
            // promise rows from every group. A read error ends the whole call instead.
            continue;
        }
        if (!AppendInterfaceRows(rs, records)) {
            log.info("Failed to read  sql result");
            return false;
        }
    }
    return true;
}

bool InterfaceSetting::deleteInterfaceSettingPropertyList(CAdoSqlEx* db,
                                                          const std::vector<std::string>& deviceNames) {
    db = GetValidAdoDB(db);
    if (!db || deviceNames.empty())
        return false;
    log4cpp::Category& log = log4cpp::Category::getInstance("brell");
    for (std::size_t i = 0; i < deviceNames.size(); i += kInterfaceBatch) {
        const std::vector<std::string> group = DeviceGroup(deviceNames, i);
        for (const std::string& name : group)
            DeleteInterfacesettingCSV(name);
        SqlValues values;
        const std::string sql = "Delete From interfacesetting Where devicename in " + values.BindList(group);
        // A failed group is logged and the loop goes on, so the result stays true once there is a
        // database and at least one name.
        if (vexa::record::Execute(db, sql, values) == -2)
            log.info("Failed to  to exe delete interfacesettingh by devicelist sql ");
    }
    return true;
}
