#pragma once
// The definition of one attribute of a kind of network object (1 device, 2 interface, 4 module, 5 site,
// 6 link; 1001 to 1006 name the same kinds): key name, display name, export flags. Definitions live in
// table "propertyattribute"; user-defined ones (attribute type 2) keep their values in the value table of
// their kind. The statics also answer the fixed order of each kind's attributes and translate keys to
// display names. A null database means the current baseline's.

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAdoDBFields;
class CAdoSqlEx;
class _Recordset;
using _RecordsetPtr = std::shared_ptr<_Recordset>;

class PropertyAttribute {
public:
    PropertyAttribute() = default;
    PropertyAttribute(int objectKind, const std::string& name);
    PropertyAttribute(int objectKind, const std::string& name, const std::string& alias, bool allowExport,
                      int attributeType, bool allowModifyExport);
    PropertyAttribute(const PropertyAttribute&) = default;
    PropertyAttribute& operator=(const PropertyAttribute&) = default;
    virtual ~PropertyAttribute() = default;

    // ---- storage; both work on the definition given (null does nothing) ----
    void fillProperty(const PropertyAttribute* attribute, CAdoDBFields& fields,
                      const std::string& lastTimeStamp, bool withId) const;
    void readData(PropertyAttribute* attribute, _RecordsetPtr& rs) const;
    // Key attributes are forced exportable and fixed; a change of a fixed export flag, or the adaptor's
    // veto, stops the save. Updates the row of (kind, name), else inserts.
    bool saveToDB(CAdoSqlEx* db, bool notify, std::string& context, const std::string& lastTimeStamp);
    bool deleteFromDB(CAdoSqlEx* db);

    // The value table of a kind; empty for kinds without one.
    static std::string getTableNameFromId(int objectKind);
    // Removes the definition found by key or display name, and its values. True when nothing is stored;
    // false on the adaptor's veto or when a statement fails.
    static bool deleteCustomMadeProperty(CAdoSqlEx* db, int objectKind, const std::string& name);
    // By key or display name, the lowest id first; an empty attributename when none is stored.
    static PropertyAttribute getPropertyAttribute(CAdoSqlEx* db, int objectKind, const std::string& name);
    // Definitions of a kind in id order (attribute type 0: all). 0, or -1 on failure; rows read before a
    // failure stay. The map keeps the first definition of a name.
    static int getPropertyMapOfOneTable(std::map<std::string, PropertyAttribute>& attributes, CAdoSqlEx* db,
                                        int objectKind, int attributeType);
    static int getPropertyListOfOneTable(std::vector<PropertyAttribute>& attributes, CAdoSqlEx* db,
                                         int objectKind, int attributeType);
    // Names (or display names) of the exported definitions; -1 when the kind has none.
    static int getReportColums(std::vector<std::string>& columns, CAdoSqlEx* db, int objectKind,
                               bool useAliasName);
    static bool canBeExported(CAdoSqlEx* db, int objectKind, const std::string& name);
    // Whether exportFlag may be stored for the definition.
    static bool allowModifyExported(CAdoSqlEx* db, int objectKind, const std::string& name, bool exportFlag);

    // Key to display name and back through the key/display tables of kinds 1, 2 and 4. The first exact,
    // case-sensitive match wins; a text that matches nothing, or a kind without tables, comes back as
    // it is.
    static std::string getShowName(const std::string& key, int objectKind);
    static std::string getColumName(const std::string& showName, int objectKind);

    // The kind's fixed attribute order, followed by its user-defined attributes when asked; display
    // names and export flags in the same order (the name itself and 1 where nothing is stored).
    static std::vector<std::string> getAttributeNamesByOrder(int objectKind, bool withUserDefined);
    static std::vector<std::string> getAttributeAliasNameByOrder(int objectKind, bool withUserDefined);
    static std::vector<int> getAttributeExportByOrder(int objectKind, bool withUserDefined);

    static bool initSystemData() { return true; }
    // True without an adaptor, else the adaptor's answer.
    static bool updatePropertyAttributeListFromServer();

    int id = -1;
    int objectid = -1; // the object kind
    std::string attributename;
    std::string aliasname;
    bool allowexport = true;
    int attributetype = 1; // 2: user-defined
    bool allowmodifyexport = true;
};
