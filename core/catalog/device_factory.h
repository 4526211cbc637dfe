#pragma once

#include "core/base/ov128_guid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class OVDevice;
class OVDeviceTypeRegister;

// The process-wide catalog of device types: one register per numbered folder below a catalog root,
// found by type id. The factory owns the registers; the pointers it hands out stay valid until the
// type is deleted, the catalog unloaded or the factory destroyed.
//
// Every operation except Instance, Destory and GetRootPathOfDeviceTypes holds the catalog lock.
// Lists that keep "one per show order" keep, of registers with equal show order, the lowest id.
class OVDeviceFactory {
public:
    OVDeviceFactory(const OVDeviceFactory&) = delete;
    OVDeviceFactory& operator=(const OVDeviceFactory&) = delete;

    // Made on first use without a lock: the first call comes from the main thread before any other
    // thread asks the catalog.
    static OVDeviceFactory* Instance();
    // Deletes the factory with every register; the next Instance makes a new, empty one. Only when no
    // other thread uses the catalog.
    static void Destory();

    // ---- loading
    // Loads the catalog below root. The same root again reloads nothing and answers whether flag
    // equals the loaded catalog's flag; another root replaces the catalog unless both the loaded
    // one and this request have the flag false, when the loaded one stays (true).
    bool ReloadDeviceTypes(const std::string& root, bool flag);
    // Writes every register to root/<id>/main.xml; false for an empty or missing root.
    bool SaveAllDeviceTypes(const std::string& root);
    // Takes over a register built by the caller; false (the caller keeps it) for an id below 1, a
    // taken id or a taken type name.
    bool AddDeviceTypeRegister(OVDeviceTypeRegister* reg);
    // Deletes the type's register and removes its folder below the loaded root.
    void DeleteDeviceType(int type);
    // The loaded root, ending in '/'; empty when none is loaded. Read without the lock.
    std::string GetRootPathOfDeviceTypes() const;

    // ---- queries
    OVDeviceTypeRegister* GetRegister(int type);
    OVDeviceTypeRegister* GetRegister(const std::string& name); // always null
    int GetTypeCount();
    // The register's main type; the type itself without a register.
    int GetMainType(int type);
    std::string GetSubTypeName(int type);
    int GetSymbolIDByDeviceType(int type);
    int GetDeviceTypeBySymbolID(int symbol);
    int GetDeviceTypeByIndex(int index);
    int GetSymbolIDByIndex(int index);
    // The first type whose name equals name without regard to case; -1 when none.
    int GetDeviceType(const char* name);
    // The register's image index; else that of the unclassified type's register; else -1.
    int GetIndexOfDeviceSubType(int type);
    OV128Guid GetDefaultDriverIDOfDeviceType(int type);
    bool DriverIsUsed(const OV128Guid& driver);
    // Action -1: a real device; -2: a topology device; else the register's action.
    bool IsValidAction(int type, int action);
    OVDevice* CreateDevice(int type);
    OVDevice* CreateDevice(const std::string& name); // always null

    // ---- lists
    // Registers of a main type (-1: all), one per show order, ascending by show order.
    std::vector<OVDeviceTypeRegister*> GetRegisters(int mainType, bool includeHidden);
    // Appends the ids of GetRegisters that out does not hold yet.
    void GetSubTypes(std::vector<int>& out, int mainType, bool includeHidden);
    int GetFirstSubTypeOfMainType(int mainType);
    // Ids and names of GetRegisters (mainType, true); the flag is not used. Returns the count.
    int GetAllDeviceTypes(std::vector<int>& ids, std::vector<std::string>& names, int mainType, bool unused);
    // Every register's id and symbol in id order; the flag is not used. Returns the count.
    int GetAllSymbols(std::vector<int>& types, std::vector<int>& symbols, bool unused);
    std::vector<int> GetTypesSupportAction(int action, bool includeHidden);
    // Router-class types, one per show order; hidden ones are filtered after that.
    std::vector<int> GetTypesCanAsGateWay(bool includeHidden);

private:
    OVDeviceFactory();
    ~OVDeviceFactory();

    bool LoadDeviceTypes(const std::string& root);
    void UnloadDeviceTypes();
    bool LoadOVDeviceTypeRegister();
    // Of the given registers, one per show order, ascending by show order.
    static std::vector<OVDeviceTypeRegister*> OnePerShowOrder(const std::vector<OVDeviceTypeRegister*>& regs);

    bool m_reloadFlag = true;
    std::string m_rootPath;
    std::map<int32_t, std::unique_ptr<OVDeviceTypeRegister>> m_registersByType;
};
