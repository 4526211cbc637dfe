#pragma once
// The record of one interface of one device. (deviceName, interfaceName) identifies it in the table, in
// the CSV files and in the order of operator<. A plain value: every member is public and copies are
// independent.

#include "networkmodel/record/custom_made_property_value.h"
#include "networkmodel/tables/mac_address.h"

#include <list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAdoDBFields;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

// Storage: table "interfacesetting", one row per (devicename, interfacename); a null database means the
// current baseline's. A device's rows may also wait in a pending CSV file below the current baseline's
// folder ("interfacesettingcsv/<device>.csv"): the reads of a named device load it into the table first
// and the deletes by device delete it first. A device name holding "/", "\" or "..", or a baseline
// without a folder, has no pending file.
class InterfaceSetting {
public:
    InterfaceSetting();
    InterfaceSetting(const InterfaceSetting&) = default;
    InterfaceSetting& operator=(const InterfaceSetting&) = default;
    virtual ~InterfaceSetting() = default;

    // Back to the construction defaults.
    void init();

    // By deviceName, then interfaceName, both byte-wise; no other member takes part.
    bool operator<(const InterfaceSetting& other) const;

    // Order of port names within a device: loopbacks first, then by the text before the first digit,
    // then the numbers split at "/" and "." compared as numbers. Names beginning with a digit are
    // equivalent among themselves. A strict weak order, so it can drive a sort.
    static bool PortNameLess(const std::string& a, const std::string& b);

    // ---- storage ----
    // Both work on the record given (null does nothing); readData leaves customValues alone.
    void fillProperty(const InterfaceSetting* record, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(InterfaceSetting* record, _RecordsetPtr& rs) const;
    // Inserts, and updates the row of the key when the insert is refused (the table's unique key).
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context, const std::string& lastTimeStamp);
    // The baseline columns only: an insert with insert set, else an update of the key's row.
    bool saveBaselineInfoToDB(CAdoSqlEx* db, std::string unused, bool unusedFlag, bool insert);
    bool deleteFromDB(CAdoSqlEx* db);
    // One row, or every row of the device for an empty interface name.
    static bool deleteProperty(CAdoSqlEx* db, std::string deviceName, std::string interfaceName);
    // The device's rows whose time stamp differs from lastTimeStamp or is missing (all for an empty one).
    static bool deleteDeviceProperty(CAdoSqlEx* db, const std::string& deviceName,
                                     const std::string& lastTimeStamp);
    static bool modifyModuleType(CAdoSqlEx* db, const std::string& deviceName, const std::string& moduleSlot,
                                 const std::string& moduleType);
    // True also when no row is found (record untouched); false for an empty name.
    static bool getInterfaceProperty(CAdoSqlEx* db, std::string deviceName, std::string interfaceName,
                                     InterfaceSetting& record, bool withCustomValues);
    static InterfaceSetting getInterfaceProperty(CAdoSqlEx* db, std::string deviceName,
                                                 std::string interfaceName, bool withCustomValues);
    static bool getInterfaceNames(CAdoSqlEx* db, const std::string& deviceName,
                                  std::vector<std::string>& names);
    static int getNumberOfInterfaces(CAdoSqlEx* db, const std::string& deviceName);
    // The device's records in ascending sortid, appended.
    static bool getInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                       std::vector<InterfaceSetting>& records, bool withCustomValues);
    static bool getInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                       std::map<std::string, InterfaceSetting>& records,
                                       bool withCustomValues);
    // Rows whose stored dotted MAC text equals mac exactly.
    static bool getInterfacePropertiyFromMac(CAdoSqlEx* db, std::string mac,
                                             std::vector<InterfaceSetting>& records, bool unused);
    // Every record gets one value per user-defined attribute of the kind, stored text or empty.
    static bool setCustomMadeEntrys(CAdoSqlEx* db, int objectKind, std::string deviceName,
                                    std::vector<InterfaceSetting>& records);
    // Saves every record to db (the current baseline's for null), then notifies the adaptor. True.
    static bool saveInterfaceProperties(CAdoSqlEx* db, std::string deviceName,
                                        std::vector<InterfaceSetting>& records);
    // 101 devices a statement.
    static bool getInterfaceSettingPropertyList(CAdoSqlEx* db, const std::vector<std::string>& deviceNames,
                                                std::vector<InterfaceSetting>& records);
    static bool deleteInterfaceSettingPropertyList(CAdoSqlEx* db,
                                                   const std::vector<std::string>& deviceNames);

    // ---- CSV: one record a line, 26 fields (25 without the mask), no header ----
    // The pending-file folder below the current baseline's folder; empty when it has none, or when create
    // is set and the folder cannot be made.
    static std::string GetInterfaceSettingCSVFolder(bool create);
    // Loads the device's pending file into the table and deletes it once every line is stored. False
    // when there is no file or a line failed (the file then stays).
    static bool LoadInterfacesettingCSV(const std::string& deviceName);
    static void DeleteInterfacesettingCSV(const std::string& deviceName);
    static int ExportRecordToString(InterfaceSetting& record, std::string& text);
    static int ExportToString(std::list<InterfaceSetting>& records, std::string& text);
    static int ExportToString(std::vector<InterfaceSetting>& records, std::string& text);
    static int ExportToString(std::set<InterfaceSetting>& records, std::string& text);
    // Saves every line's record to the current baseline's database (time stamps as they stand). 1.
    static int ImportToDBFromString(const std::string& text);
    // The loaders answer true when the file or text was read (and, for the database loads, every line
    // stored). The file readers normalise time stamps ("T" and fractions).
    static bool LoadToDBFromFile(std::string path);
    static bool LoadFileToDB(std::string path);
    static bool LoadFromFile(std::string path, std::vector<InterfaceSetting>& records);
    static bool LoadFromFile(std::string path, std::set<InterfaceSetting>& records);
    static bool LoadFromCSV(const std::string& text, std::set<InterfaceSetting>& records);
    static bool LoadFromCSV(const std::string& text, std::vector<InterfaceSetting>& records);

    int id;
    int liveStatus;
    int mibIndex; // -1: none
    int bandwidth;
    int userModifiedFlag;
    MacAddress macAddress;
    std::string interfaceName;
    std::string deviceName;
    std::string interfaceIp;
    std::string interfaceIpMask;
    std::string moduleSlot;
    std::string moduleType;
    std::string interfaceStatus;
    std::string speed;
    std::string duplex;
    std::string description;
    std::string mplsVrf;
    std::string vlan;
    std::string voiceVlan;
    std::string routingProtocol;
    std::string counter;
    std::string multicastMode;
    std::string mode;
    std::string lastTimeStamp;
    bool isPhysicalIf;
    std::string interfaceFullName;
    int sortId; // position in the device's list of interfaces
    std::vector<CustomMadeInterfaceValue> customValues;
};
