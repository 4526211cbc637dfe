#pragma once
// The property record of one device: the inventory facts discovery found, free-form extra fields and the
// values of the user-defined device attributes. A plain value: every member is public and a copy copies
// everything. The device name is the record's key.

#include "networkmodel/record/custom_made_property_value.h"
#include "networkmodel/record/extra_data.h"

#include <memory>
#include <string>
#include <vector>

class CAdoDBFields;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

// Storage: table "deviceproperty", keyed by devicename; a null database means the current baseline's.
// Nothing in the viewer calls it; it serves hosts that own a database. A process-wide cache keeps the
// 200 records most recently read by name (when the caller asks), dropping a name on every save or
// delete of it.
class BasicDeviceProperty {
public:
    BasicDeviceProperty();
    explicit BasicDeviceProperty(std::string name);
    BasicDeviceProperty(const BasicDeviceProperty&) = default;
    BasicDeviceProperty& operator=(const BasicDeviceProperty&) = default;
    virtual ~BasicDeviceProperty() = default;

    // Numbers -1, texts empty, no custom values.
    void init();

    // Two lines: "version,100", then one CSV record of 25 fields ("0", id, deviceId, deviceType, the
    // texts sysObjectId to configFileTime, the extra-data text).
    std::string getCsvString() const;
    // False, record untouched, when the first line does not hold exactly two fields or a version-100
    // record holds fewer than 25 fields. Another version answers true and changes nothing.
    bool loadFromCsvString(const std::string& text);

    // ---- storage ----
    // Both work on the record given (null does nothing), not on this object.
    void fillDeviceProperty(const BasicDeviceProperty* record, CAdoDBFields& fields,
                            const std::string& lastTimeStamp) const;
    void readData(BasicDeviceProperty* record, _RecordsetPtr& rs) const;
    // Insert or update under the normalised device name, which the record keeps.
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context, const std::string& lastTimeStamp);
    // Name, type, config time, management address and interface only: insert, else update. True when
    // one of the statements succeeded.
    bool saveBaselineInfoToDB(CAdoSqlEx* db, const std::string& lastTimeStamp, bool unused);
    bool deleteFromDB(CAdoSqlEx* db);
    static bool deleteProperty(CAdoSqlEx* db, const std::string& name);
    // True also for a name that has no row (record untouched). Custom values are appended.
    static bool getDeviceProperty(CAdoSqlEx* db, const std::string& name, BasicDeviceProperty& record,
                                  bool withCustomValues, bool addToCache);
    static BasicDeviceProperty getDeviceProperty(CAdoSqlEx* db, const std::string& name,
                                                 bool withCustomValues, bool addToCache);
    // By row number, with custom values, never through the cache.
    static BasicDeviceProperty getDeviceProperty(CAdoSqlEx* db, int id);
    static void clearCachedData();

    // ---- queries over many devices ----
    // Row numbers of one device type (-1: all but MPLS clouds), or of one main type (-1: all), sorted by
    // the attribute sortKey names: a column of the table, or a user-defined attribute (devices with a
    // value first, in value order, then the others by id). Appended to ids.
    static bool getDevicePropertyIdlist(CAdoSqlEx* db, std::vector<int>& ids, const std::string& sortKey,
                                        int deviceType);
    static bool getDevicePropertyIdlistByMainType(CAdoSqlEx* db, std::vector<int>& ids,
                                                  const std::string& sortKey, int mainType);
    // records gets one entry per id or name, filled in query order, batch by batch (101 a batch), each
    // with one custom value per user-defined device attribute.
    static bool getDevicePropertyList(CAdoSqlEx* db, const std::vector<int>& ids,
                                      std::vector<BasicDeviceProperty>& records);
    static bool getDevicePropertyList(CAdoSqlEx* db, const std::vector<std::string>& names,
                                      std::vector<BasicDeviceProperty>& records);

    int id;
    int deviceId;
    int deviceType;
    std::string sysObjectId;
    std::string deviceName;
    std::string managementIp;
    std::string managementSubnetMask;
    std::string managementInterfaceName;
    std::string managementInterfaceMacAddress;
    std::string vendor;
    std::string model;
    std::string softwareVersion;
    std::string serialNumber;
    std::string assetTag;
    std::string systemMemory;
    std::string location;
    std::string networkCluster;
    std::string contact;
    std::string hierarchyLayer;
    std::string description;
    std::string site;
    std::string lastTimeStamp;
    std::string configFileTime;
    ExtraData extraData;
    std::vector<CustomMadeDeviceValue> customValues;

private:
    static bool GetDevicePropertyFromCachedData(const std::string& name, BasicDeviceProperty& record);
    static void EraseDevicePropertyFromCachedData(const std::string& name);
    static void AddDevicePropertyToCachedData(const std::string& name, const BasicDeviceProperty& record);
};
