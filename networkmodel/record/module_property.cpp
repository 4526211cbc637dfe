/*
 * Keeps the modules of a device in the table "moduleproperty", one row per device name and slot.
 * ModuleTextColumns pairs the text columns with their members, and init, fillProperty and readData
 * all walk it, so that clearing, writing and reading cover the same members. The saving methods
 * fill a CAdoDBFields from a module and write it under the condition from ModuleKey; the reading
 * methods run a query, pass rows to readData and then add custom values. Changes are reported to
 * the property adaptor only where the caller asks for it.
 */
#include "networkmodel/record/module_property.h"

#include "core/db/ado_db_fields.h"
#include "core/db/curr_baseline_info.h"
#include "networkmodel/record/custom_entries.h"
#include "networkmodel/record/property_adaptor.h"
#include "networkmodel/record/property_attribute.h"
#include "networkmodel/record/record_sql.h"

#include <array>
#include <map>

using vexa::record::SqlValues;

namespace {

const char kModuleTable[] = "moduleproperty";

// The text columns but "lasttimestamp", in column order.
template <typename Module> auto ModuleTextColumns(Module& m) {
    using Text = decltype(&m.slot);
    // As a template it serves both a const module, where fillProperty reads through the pointers,
    // and a writable one, where init and readData assign through them.
    struct Column {
        const char* name;
        Text member;
    };
    // A new text column needs an entry here and a larger array size; it is then cleared, saved and
    // read without further changes. An array larger than its list would end in null pointers.
    return std::array<Column, 15>{{{"slot", &m.slot},
                                   {"devicename", &m.deviceName},
                                   {"cardtype", &m.cardType},
                                   {"ports", &m.ports},
                                   {"serialnumber", &m.serialNumber},
                                   {"hwrev", &m.hwRev},
                                   {"fwrev", &m.fwRev},
                                   {"swrev", &m.swRev},
                                   {"carddescription", &m.cardDescription},
                                   {"role", &m.role},
                                   {"macaddress", &m.macAddress},
                                   {"swversion", &m.swVersion},
                                   {"swimage", &m.swImage},
                                   {"stackport1conn", &m.stackPort1Conn},
                                   {"stackport2conn", &m.stackPort2Conn}}};
}

std::string ModuleKey(SqlValues& values, const std::string& device, const std::string& slot) {
    return "devicename=" + values.Bind(device) + " And slot=" + values.Bind(slot);
}

} // namespace

ModuleProperty::ModuleProperty() {
    // The id and isSwitch have no initialisers in the class, so this call is what gives them
    // defined values.
    init();
}

void ModuleProperty::init() {
    // readData replaces -1 when a row is read, so a module that was never loaded keeps it.
    id = -1;
    for (const auto& column : ModuleTextColumns(*this))
        column.member->clear();
    lastTimeStamp.clear();
    isSwitch = false;
    customValues.clear();
}

void ModuleProperty::fillProperty(const ModuleProperty* module, CAdoDBFields& fields,
                                  const std::string& lastTimeStamp) const {
    if (!module)
        return;
    for (const auto& column : ModuleTextColumns(*module))
        fields.AddField(column.name, vexa::record::CutText(*column.member));
    // An empty stamp leaves the column out of the field set altogether, with no fallback to the
    // module's own stamp.
    if (!lastTimeStamp.empty())
        fields.AddField("lasttimestamp", lastTimeStamp);
    fields.AddField("isswitch", module->isSwitch ? 1 : 0);
}

void ModuleProperty::readData(ModuleProperty* module, _RecordsetPtr& rs) const {
    if (!module)
        return;
    module->id = CAdoDBFields::GetFieldValueInt(rs, "id", 0);
    for (const auto& column : ModuleTextColumns(*module))
        *column.member = CAdoDBFields::GetFieldValueString(rs, column.name, "");
    module->lastTimeStamp = CAdoDBFields::GetFieldValueString(rs, "lasttimestamp", "");
    module->isSwitch = CAdoDBFields::GetFieldValueInt(rs, "isswitch", 0) != 0;
}

// The row is chosen by the module's current device name and slot. Changing either before saving
// therefore addresses another row and leaves the old one in place.
bool ModuleProperty::saveToDB(CAdoSqlEx* db, bool notify, std::string& context,
                              const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    CAdoDBFields fields;
    fillProperty(this, fields, lastTimeStamp);
    SqlValues values;
    const std::string where = ModuleKey(values, deviceName, slot);
    const bool saved = fields.SaveToDB(db, kModuleTable, where, values.Params(), true);
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    if (notify && adaptor) {
        // The adaptor takes a list of modules, so this one is copied into a list of one.
        std::vector<ModuleProperty> saved1{*this};
        adaptor->onModulePropertySaved(saved1, context);
    }
    return saved;
}

bool ModuleProperty::saveAllModulesOfDeviceToDB(std::string deviceName, std::vector<ModuleProperty>& modules,
                                                CAdoSqlEx* db, bool notify, std::string& context,
                                                const std::string& lastTimeStamp) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    // Deleting first removes modules that are no longer in the list: with slots 1, 2 and 3 stored
    // and only 1 and 3 given, slot 2 is gone afterwards. An empty list therefore clears the
    // device.
    deleteAllModulesOfDeviceFromDB(deviceName, db, false);
    for (const ModuleProperty& m : modules) {
        // Fields and values are made anew for each module, so nothing bound for one row reaches
        // the next.
        CAdoDBFields fields;
        m.fillProperty(&m, fields, lastTimeStamp);
        SqlValues values;
        const std::string where = ModuleKey(values, m.deviceName, m.slot);
        fields.SaveToDB(db, kModuleTable, where, values.Params(), true);
    }
    PropertyDataAdaptor* adaptor = PropertyAdaptor::getAdaptor();
    // One notification covers the whole list, in contrast to saveToDB, which reports a single
    // module.
    if (notify && adaptor)
        adaptor->onDeviceModulesSaved(modules, context);
    return true;
}

bool ModuleProperty::deleteAllModulesOfDeviceFromDB(std::string deviceName, CAdoSqlEx* db, bool /*unused*/) {
    // The empty slot is what makes deleteProperty drop its slot condition and take all modules of
    // the device.
    return deleteProperty(db, std::move(deviceName), std::string());
}

bool ModuleProperty::deleteFromDB(CAdoSqlEx* db) {
    // The module's own slot is passed on, so an empty one widens the delete to the whole device.
    return deleteProperty(db, deviceName, slot);
}

bool ModuleProperty::deleteProperty(CAdoSqlEx* db, std::string deviceName, std::string slot) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    std::string sql =
        std::string("Delete From ") + kModuleTable + " Where devicename= " + values.Bind(deviceName);
    if (!slot.empty())
        sql += " And slot=" + values.Bind(slot);
    // Only -2 is treated as failure.
    return vexa::record::Execute(db, sql, values) != -2;
}

bool ModuleProperty::getModuleProperty(CAdoSqlEx* db, std::string deviceName, std::string slot,
                                       ModuleProperty& module) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql = std::string("select * from ") + kModuleTable + " where " +
                            " devicename = " + values.Bind(deviceName) + " And slot=" + values.Bind(slot);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return false;
    try {
        if (!rs->GetadoEOF())
            module.readData(&module, rs);
    } catch (const _com_error&) {
        // A read error returns before the custom values are looked up, and members already
        // assigned by readData keep their new values.
        return false;
    }
    CustomMadeModuleValue::getAllItemsOfAnEntry(db, 4, module.deviceName, module.slot, module.customValues);
    return true;
}

ModuleProperty ModuleProperty::getModuleProperty(CAdoSqlEx* db, std::string deviceName, std::string slot) {
    // Starts from the cleared state, so an id of -1 in the result tells that no row was read; the
    // success flag itself is dropped.
    ModuleProperty module;
    getModuleProperty(db, std::move(deviceName), std::move(slot), module);
    return module;
}

bool ModuleProperty::getModuleProperties(CAdoSqlEx* db, std::string deviceName,
                                         std::vector<ModuleProperty>& modules) {
    db = GetValidAdoDB(db);
    if (!db)
        return false;
    SqlValues values;
    const std::string sql =
        std::string("select * from ") + kModuleTable + " where " + " devicename = " + values.Bind(deviceName);
    _RecordsetPtr rs = vexa::record::Query(db, sql, values);
    if (!rs)
        return false;
    // The map both removes duplicates and sorts by slot text. Rows with slots "2", "10", "1" and
    // again "2" give "1", "10", "2", with the second "2" row kept. Nothing reaches the caller's
    // list while rows are read, so a read error leaves modules unchanged.
    std::map<std::string, ModuleProperty> bySlot;
    try {
        for (; !rs->GetadoEOF(); rs->MoveNext()) {
            ModuleProperty m;
            m.readData(&m, rs);
            bySlot[m.slot] = m;
        }
    } catch (const _com_error&) {
        return false;
    }
    // No rows is a success, and the lookup of custom values is skipped.
    if (bySlot.empty())
        return true;
    // A separate list lets the custom values be set on this device's modules alone, before they
    // join whatever modules already holds.
    std::vector<ModuleProperty> found;
    for (auto& [slotName, m] : bySlot)
        found.push_back(std::move(m));
    setCustomMadeEntrys(db, 4, deviceName, found);
    modules.insert(modules.end(), found.begin(), found.end());
    return true;
}

bool ModuleProperty::setCustomMadeEntrys(CAdoSqlEx* db, int objectKind, std::string deviceName,
                                         std::vector<ModuleProperty>& modules) {
    // The slot plays the part of the key within the device: the helper gets it as a column name
    // and as a member of both the module and its custom value.
    return vexa::record::SetCustomEntries(db, objectKind, deviceName, modules, "modulecustomizedinfo", "slot",
                                          &ModuleProperty::slot, &CustomMadeModuleValue::slot);
}

bool ModuleProperty::saveModuleProperties(CAdoSqlEx* db, std::string /*deviceName*/,
                                          std::vector<ModuleProperty>& modules) {
    std::string noContext;
    // Saves one by one with no notification and no stamp, so the stamp column is not among the
    // fields written. Each module goes under its own device name, and existing rows of slots not
    // listed are left alone, unlike in saveAllModulesOfDeviceToDB.
    for (ModuleProperty& m : modules)
        m.saveToDB(db, false, noContext, std::string());
    return true;
}
