#pragma once
// The record of one module (card) of a device, keyed by device name and slot. A plain value: every
// member is public and copies are independent. Storage: table "moduleproperty"; a null database means
// the current baseline's.

#include "networkmodel/record/custom_made_property_value.h"

#include <memory>
#include <string>
#include <vector>

class CAdoDBFields;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

class ModuleProperty {
public:
    ModuleProperty();
    ModuleProperty(const ModuleProperty&) = default;
    ModuleProperty& operator=(const ModuleProperty&) = default;
    virtual ~ModuleProperty() = default;

    void init();

    // Both work on the module given (null does nothing); readData leaves customValues alone. The
    // module's own lastTimeStamp is read, never written.
    void fillProperty(const ModuleProperty* module, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(ModuleProperty* module, _RecordsetPtr& rs) const;
    // Updates the row of (device, slot), else inserts.
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context, const std::string& lastTimeStamp);
    // Deletes the device's modules, then saves each under its own device name and slot. True with a
    // database.
    static bool saveAllModulesOfDeviceToDB(std::string deviceName, std::vector<ModuleProperty>& modules,
                                           CAdoSqlEx* db, bool notify, std::string& context,
                                           const std::string& lastTimeStamp);
    static bool deleteAllModulesOfDeviceFromDB(std::string deviceName, CAdoSqlEx* db, bool unused);
    bool deleteFromDB(CAdoSqlEx* db);
    // One module, or every module of the device for an empty slot.
    static bool deleteProperty(CAdoSqlEx* db, std::string deviceName, std::string slot);
    // True also when no row is found; the module's custom values are appended either way.
    static bool getModuleProperty(CAdoSqlEx* db, std::string deviceName, std::string slot,
                                  ModuleProperty& module);
    static ModuleProperty getModuleProperty(CAdoSqlEx* db, std::string deviceName, std::string slot);
    // One module per slot (the row read last), in byte-wise slot order, with custom values; appended.
    static bool getModuleProperties(CAdoSqlEx* db, std::string deviceName,
                                    std::vector<ModuleProperty>& modules);
    static bool setCustomMadeEntrys(CAdoSqlEx* db, int objectKind, std::string deviceName,
                                    std::vector<ModuleProperty>& modules);
    // Saves every module to db (the current baseline's for null). True.
    static bool saveModuleProperties(CAdoSqlEx* db, std::string deviceName,
                                     std::vector<ModuleProperty>& modules);

    int id;
    std::string slot;
    std::string deviceName;
    std::string cardType;
    std::string ports;
    std::string serialNumber;
    std::string hwRev;
    std::string fwRev;
    std::string swRev;
    std::string cardDescription;
    std::string lastTimeStamp;
    std::string role;
    std::string macAddress; // as given, not normalised
    std::string swVersion;
    std::string swImage;
    std::string stackPort1Conn;
    std::string stackPort2Conn;
    bool isSwitch;
    std::vector<CustomMadeModuleValue> customValues;
};
