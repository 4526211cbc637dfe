/*
 * Stores, reads and deletes device records in a database table, with a process-wide cache in front
 * of reads by name. Each storage call first resolves its database through GetValidAdoDB and gives
 * up if there is none. Names go into statements as bound values, and one column list serves both
 * writing and reading. A read by name tries the cache before the query, while saves and deletes
 * drop the name afterwards so that the next read goes to the table. Custom values come from a
 * separate lookup and are fetched anew whenever they are asked for.
 */
#include "networkmodel/record/basic_device_property.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "core/runtime/ov_thread.h"
#include "core/storage/host_name.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/record_sql.h"

#include <algorithm>
#include <array>
#include <list>
#include <map>
#include <memory>

using vexa::record::SqlValues;

namespace {

const char kDeviceTable[] = "deviceproperty";
constexpr std::size_t kMaxCachedDevices = 200;

// Names compare byte-wise; cachedNames runs from the least to the most recently used.
struct DevicePropertyCache {
    // Guards the map and the list together. Each cached name stands exactly once in both, so every
    // change has to touch both under one lock.
    OV_Thread::Mutex cachedDataLock;
    std::map<std::string, std::unique_ptr<BasicDeviceProperty>> cachedData;
    std::list<std::string> cachedNames;
};

DevicePropertyCache& Cache() {
    // Created on first use; the language makes this initialisation happen once even with several
    // threads.
    static DevicePropertyCache cache;
    return cache;
}

// Members sysObjectId to site with their columns, in member order.
template <typename Record> auto DeviceTextColumns(Record& r) {
    using Text = decltype(&r.vendor);
    struct Column {
        const char* name;
        Text member;
    };
    // The last update and configuration times are left out because fillDeviceProperty writes them
    // only under conditions. A new text column added here is both saved and read back, provided
    // the size of 18 is raised with it.
    return std::array<Column, 18>{{{"sysobjectid", &r.sysObjectId},
                                   {"devicename", &r.deviceName},
                                   {"managementip", &r.managementIp},
                                   {"managementsubnetmask", &r.managementSubnetMask},
                                   {"managementinterfacename", &r.managementInterfaceName},
                                   {"macaddressofmanagementinterface", &r.managementInterfaceMacAddress},
                                   {"vendor", &r.vendor},
                                   {"model", &r.model},
                                   {"softwareversion", &r.softwareVersion},
                                   {"serialnumber", &r.serialNumber},
                                   {"assettag", &r.assetTag},
                                   {"systemmemory", &r.systemMemory},
                                   {"location", &r.location},
                                   {"networkcluster", &r.networkCluster},
                                   {"contact", &r.contact},
                                   {"hierarchylayer", &r.hierarchyLayer},
                                   {"description", &r.description},
                                   {"site", &r.site}}};
}

} // namespace

// The row id and deviceid are not among the fields, so a save never writes them.
void BasicDeviceProperty::fillDeviceProperty(const BasicDeviceProperty* record, CAdoDBFields& fields,
                                             const std::string& lastTimeStamp) const {
    if (!record)
        return;
    fields.AddField("devicetype", record->deviceType);
    for (const auto& column : DeviceTextColumns(*record))
        fields.AddField(column.name, vexa::record::CutText(*column.member));
    fields.AddField("extradata", record->extraData.getExtraData());
    // An empty configuration time adds no field, so an update leaves the stored time in place.
    if (!record->configFileTime.empty())
        fields.AddField("configfiletime", vexa::record::CutText(record->configFileTime));
    // The time written is the argument; the record's own lastTimeStamp is not used.
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
}

// Expects rs to stand on a row. A column without a value gives 0 or an empty text, not the -1 that
// init() sets. Custom values are not touched, and a _com_error is left to the caller to catch.
void BasicDeviceProperty::readData(BasicDeviceProperty* record, _RecordsetPtr& rs) const {
    if (!record)
        return;
    record->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    record->deviceId = CAdoDBFields::GetFieldValueInt(rs, "deviceid", 0);
    record->deviceType = CAdoDBFields::GetFieldValueInt(rs, "devicetype", 0);
    for (const auto& column : DeviceTextColumns(*record))
        *column.member = CAdoDBFields::GetFieldValueString(rs, column.name, "");
    record->lastTimeStamp = CAdoDBFields::GetFieldValueString(rs, "lasttimestamp", "");
    record->configFileTime = CAdoDBFields::GetFieldValueString(rs, "configfiletime", "");
    record->extraData.setExtraData(CAdoDBFields::GetFieldValueString(rs, "extradata", ""));
}

bool BasicDeviceProperty::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                                   const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // Normalised before the fields and the condition are built, so that the name stored and the
    // name searched for are the same.
    deviceName = CHostName::GetBackendHostName(deviceName.c_str());
    CAdoDBFields fields;
    fillDeviceProperty(this, fields, lastTimeStamp);
    SqlValues values;
    // Bind keeps the value in values and returns the text that stands for it in the condition, so
    // Params() has to go along with the statement.
    const std::string where = "devicename=" + values.Bind(deviceName);
    const bool saved = fields.SaveToDB(db, kDeviceTable, where, values.Params(), true);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor)
        adaptor->onDevicePropertySaved(this, context);
    // Dropped after the write: a copy cached earlier would otherwise hide the new row from reads
    // by name.
    EraseDevicePropertyFromCachedData(deviceName);
    return saved;
}

bool BasicDeviceProperty::saveBaselineInfoToDB(CAdoSqlEx* db, const std::string& lastTimeStamp,
                                               bool /*unused*/) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fields.AddField("devicename", vexa::record::CutText(deviceName));
    fields.AddField("devicetype", deviceType);
    if (!configFileTime.empty())
        fields.AddField("configfiletime", vexa::record::CutText(configFileTime));
    // The update writes only the fields so far; the insert adds the management columns and the time.
    CAdoDBFields update = fields;
    fields.AddField("managementip", vexa::record::CutText(managementIp));
    fields.AddField("managementinterfacename", vexa::record::CutText(managementInterfaceName));
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
    SqlValues values;
    const std::string where = "devicename=" + values.Bind(deviceName);
    // The update runs only if the insert did not succeed. For a device that already has a row, it
    // changes the type and a non-empty configuration time, while the stored management address and
    // interface stay.
    const bool saved = fields.InsertIntoDB(db, kDeviceTable, where, false) ||
                       update.SaveToDB(db, kDeviceTable, where, values.Params(), true);
    EraseDevicePropertyFromCachedData(deviceName);
    return saved;
}

bool BasicDeviceProperty::deleteFromDB(CAdoSqlEx* db) {
    return deleteProperty(db, deviceName);
}

bool BasicDeviceProperty::deleteProperty(CAdoSqlEx* db, const std::string& name) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql =
        std::string("Delete From ") + kDeviceTable + " Where devicename= " + values.Bind(name);
    // Only -2 counts as failure; on any other result the name also leaves the cache.
    if (vexa::record::Execute(db, sql, values) == -2)
        return false;
    EraseDevicePropertyFromCachedData(name);
    return true;
}

bool BasicDeviceProperty::getDeviceProperty(CAdoSqlEx* db, const std::string& name,
                                            BasicDeviceProperty& record, bool withCustomValues,
                                            bool addToCache) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // A hit replaces the whole record and skips the query. On a miss, a name without a row leaves
    // the record untouched, adds nothing to the cache and still ends in true.
    if (!GetDevicePropertyFromCachedData(name, record)) {
        SqlValues values;
        const std::string sql =
            std::string("select * from ") + kDeviceTable + " where " + "devicename = " + values.Bind(name);
        _RecordsetPtr rs = vexa::record::Query(db, sql, values);
        if (!rs)
            return false;
        try {
            if (!rs->GetadoEOF()) {
                // readData fills its argument; the object it is called on plays no part.
                record.readData(&record, rs);
                // Cached before the custom values are read, so the cache does not pick up those
                // fetched below.
                if (addToCache)
                    AddDevicePropertyToCachedData(name, record);
            }
        } catch (const _com_error&) {
            return false;
        }
    }
    if (withCustomValues)
        CustomMadeDeviceValue::getAllItemsOfAnEntry(db, 1, name, record.customValues);
    return true;
}

// The success flag is not passed on; a caller can tell that no row was read by the id, which then
// stays -1.
BasicDeviceProperty BasicDeviceProperty::getDeviceProperty(CAdoSqlEx* db, const std::string& name,
                                                           bool withCustomValues, bool addToCache) {
    BasicDeviceProperty record;
    getDeviceProperty(db, name, record, withCustomValues, addToCache);
    return record;
}

BasicDeviceProperty BasicDeviceProperty::getDeviceProperty(CAdoSqlEx* db, int id) {
    BasicDeviceProperty record;
    db = GetValidAdoDB(db);
    if (!db)
        return record;
    // The id is a number, so it goes into the statement as text without binding.
    const std::string sql =
        std::string("select * from ") + kDeviceTable + " where " + "id = " + CAdoDBFields::GetNumberVal(id);
    _RecordsetPtr rs = db->DoQuery(sql.c_str());
    if (!rs)
        return record;
    try {
        if (!rs->GetadoEOF())
            record.readData(&record, rs);
    } catch (const _com_error&) {
        return record;
    }
    // Custom values are looked up by device name, which is known only once the row has been read.
    CustomMadeDeviceValue::getAllItemsOfAnEntry(db, 1, record.deviceName, record.customValues);
    return record;
}

// ---- record cache ----

void BasicDeviceProperty::clearCachedData() {
    DevicePropertyCache& cache = Cache();
    OV_Thread::Guard guard(&cache.cachedDataLock);
    cache.cachedData.clear();
    cache.cachedNames.clear();
}

bool BasicDeviceProperty::GetDevicePropertyFromCachedData(const std::string& name,
                                                          BasicDeviceProperty& record) {
    DevicePropertyCache& cache = Cache();
    OV_Thread::Guard guard(&cache.cachedDataLock);
    const auto it = cache.cachedData.find(name);
    if (it == cache.cachedData.end())
        return false;
    // Copied while the lock is held, so the caller never refers to an entry that another thread
    // may evict.
    record = *it->second;
    // A hit moves the name to the back, the most recently used end. A name already there needs no
    // search through the list, and back() has an element because a cached name is also listed.
    if (cache.cachedNames.back() != name) {
        cache.cachedNames.erase(std::find(cache.cachedNames.begin(), cache.cachedNames.end(), name));
        cache.cachedNames.push_back(name);
    }
    return true;
}

void BasicDeviceProperty::EraseDevicePropertyFromCachedData(const std::string& name) {
    DevicePropertyCache& cache = Cache();
    OV_Thread::Guard guard(&cache.cachedDataLock);
    // A name that is not in the map is not in the list either, so there is nothing to search for.
    if (cache.cachedData.erase(name) == 0)
        return;
    const auto at = std::find(cache.cachedNames.begin(), cache.cachedNames.end(), name);
    if (at != cache.cachedNames.end())
        cache.cachedNames.erase(at);
}

void BasicDeviceProperty::AddDevicePropertyToCachedData(const std::string& name,
                                                        const BasicDeviceProperty& record) {
    DevicePropertyCache& cache = Cache();
    OV_Thread::Guard guard(&cache.cachedDataLock);
    const auto it = cache.cachedData.find(name);
    if (it != cache.cachedData.end()) {
        *it->second = record; // its place in the order stays
        return;
    }
    // Makes room before adding: with 200 records cached, the 201st name pushes out the one at the
    // front, the least recently used, and the count stays at 200.
    if (cache.cachedData.size() >= kMaxCachedDevices && !cache.cachedNames.empty()) {
        cache.cachedData.erase(cache.cachedNames.front());
        cache.cachedNames.pop_front();
    }
    // The cache keeps its own copy, so later changes to the caller's record do not reach it.
    cache.cachedData.emplace(name, std::make_unique<BasicDeviceProperty>(record));
    cache.cachedNames.push_back(name);
}
