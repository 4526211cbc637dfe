#pragma once
// The value of one user-defined attribute for one object. The base class holds the values of sites and
// links (an object number); the subclasses name a device, an interface of a device or a module slot of a
// device. Attribute key and display names are copied in from the attribute's definition and never
// stored.
//
// Each class has a second constructor form taking a text between the object's identity and the value;
// that text is kept nowhere, so such a value has no attribute id until one is set.

#include <memory>
#include <string>
#include <vector>

class CAdoDBFields;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

// Storage: one value table per object kind (PropertyAttribute::getTableNameFromId); a null database means
// the current baseline's. Saves report to the property adaptor when asked to notify.
class CustomMadePropertyValue {
public:
    CustomMadePropertyValue() = default;
    CustomMadePropertyValue(int objectKind, int objectid, int attributeid, const std::string& value);
    CustomMadePropertyValue(int objectKind, int objectid, const std::string& text, const std::string& value);
    CustomMadePropertyValue(const CustomMadePropertyValue&) = default;
    CustomMadePropertyValue& operator=(const CustomMadePropertyValue&) = default;
    virtual ~CustomMadePropertyValue() = default;

    // Sites and links (kinds 5 and 6): "objectid", "attributeid", "attributevalue" of the value given
    // (null adds or reads nothing).
    void fillProperty(const CustomMadePropertyValue* value, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(CustomMadePropertyValue* value, _RecordsetPtr& rs) const;
    // Updates the row of (attribute, object), else inserts. True when one row was written.
    virtual bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context, const std::string& lastTimeStamp);

    // Removes every value of the attribute from the kind's value table.
    static bool deleteCustomMadeProperty(CAdoSqlEx* db, int objectKind, int attributeId);
    // One value per user-defined attribute of the kind, in definition order, with the stored text or
    // empty; appended to values.
    static bool getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, int objectid,
                                     std::vector<CustomMadePropertyValue>& values);

    int id = -1; // row key, assigned by the database
    int objectKind = -1;
    int objectid = -1; // the site or link; unused by the subclasses
    int attributeid = -1;
    std::string attributename;
    std::string aliasname;
    std::string attributevalue;
};

class CustomMadeDeviceValue : public CustomMadePropertyValue {
public:
    CustomMadeDeviceValue() = default;
    CustomMadeDeviceValue(int objectKind, const std::string& devicename, int attributeid,
                          const std::string& value);
    CustomMadeDeviceValue(int objectKind, const std::string& devicename, const std::string& text,
                          const std::string& value);

    using CustomMadePropertyValue::fillProperty;
    using CustomMadePropertyValue::readData;
    void fillProperty(const CustomMadeDeviceValue* value, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(CustomMadeDeviceValue* value, _RecordsetPtr& rs) const;
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                  const std::string& lastTimeStamp) override;

    static bool getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& devicename,
                                     std::vector<CustomMadeDeviceValue>& values);
    // The stored values of the devices with these record ids (none when no id names a device), or of
    // these device names (every row for an empty list). Appended to values.
    static bool getAllItems(CAdoSqlEx* db, int objectKind, const std::vector<int>& ids,
                            std::vector<CustomMadeDeviceValue>& values);
    static bool getAllItems(CAdoSqlEx* db, int objectKind, const std::vector<std::string>& names,
                            std::vector<CustomMadeDeviceValue>& values);

    std::string devicename;
};

class CustomMadeInterfaceValue : public CustomMadePropertyValue {
public:
    CustomMadeInterfaceValue() = default;
    CustomMadeInterfaceValue(int objectKind, const std::string& devicename, const std::string& interfacename,
                             int attributeid, const std::string& value);
    CustomMadeInterfaceValue(int objectKind, const std::string& devicename, const std::string& interfacename,
                             const std::string& text, const std::string& value);

    using CustomMadePropertyValue::fillProperty;
    using CustomMadePropertyValue::readData;
    void fillProperty(const CustomMadeInterfaceValue* value, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(CustomMadeInterfaceValue* value, _RecordsetPtr& rs) const;
    // Inserts, and updates when the insert is refused.
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                  const std::string& lastTimeStamp) override;

    static bool getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& devicename,
                                     const std::string& interfacename,
                                     std::vector<CustomMadeInterfaceValue>& values);

    std::string devicename;
    std::string interfacename;
};

class CustomMadeModuleValue : public CustomMadePropertyValue {
public:
    CustomMadeModuleValue() = default;
    CustomMadeModuleValue(int objectKind, const std::string& devicename, const std::string& slot,
                          int attributeid, const std::string& value);
    CustomMadeModuleValue(int objectKind, const std::string& devicename, const std::string& slot,
                          const std::string& text, const std::string& value);

    using CustomMadePropertyValue::fillProperty;
    using CustomMadePropertyValue::readData;
    void fillProperty(const CustomMadeModuleValue* value, CAdoDBFields& fields,
                      const std::string& lastTimeStamp) const;
    void readData(CustomMadeModuleValue* value, _RecordsetPtr& rs) const;
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                  const std::string& lastTimeStamp) override;

    static bool getAllItemsOfAnEntry(CAdoSqlEx* db, int objectKind, const std::string& devicename,
                                     const std::string& slot, std::vector<CustomMadeModuleValue>& values);

    std::string devicename;
    std::string slot;
};
