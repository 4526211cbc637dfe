/*
 * Keeps the catalog of device types in memory, one owned register per type id, loaded from a root
 * folder whose numbered sub-folders each describe a type. ReloadDeviceTypes decides whether to
 * fill, keep or replace the catalog, and the queries then look registers up by id or scan them by
 * symbol, image index or name. Lists meant for display pass through OnePerShowOrder, which sorts
 * them and keeps one type per position. Operations hold the catalog lock and call each other while
 * holding it, so the lock has to stay re-entrant.
 */
#include "core/catalog/device_factory.h"

#include "core/base/folder_functions.h"
#include "core/base/pathname.h"
#include "core/catalog/catalog_lock.h"
#include "core/catalog/device_type.h"
#include "core/catalog/device_type_register.h"
#include "core/text/stl_helper.h"
#include "platform/markup/number_text.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <algorithm>
#include <new>

namespace {

OVDeviceFactory* g_deviceFactory = nullptr;

// Adds a separator only where one is missing, so "cat" and "cat/" both give "cat/" and names can
// be appended directly.
std::string FactoryWithSeparator(const std::string& path) {
    return Pathname(path).appendSlash().data();
}

} // namespace

using FactoryLock = OV_Thread::Guard;

OVDeviceFactory::OVDeviceFactory() {
    LoadOVDeviceTypeRegister();
}

OVDeviceFactory::~OVDeviceFactory() {
    FactoryLock lock(&CatalogLock());
    UnloadDeviceTypes();
}

OVDeviceFactory* OVDeviceFactory::Instance() {
    if (!g_deviceFactory)
        g_deviceFactory = new OVDeviceFactory;
    return g_deviceFactory;
}

// All registers go with the factory, so pointers obtained from GetRegister or the lists end here.
// The next Instance call builds a new factory with an empty catalog.
void OVDeviceFactory::Destory() {
    delete g_deviceFactory;
    g_deviceFactory = nullptr;
}

bool OVDeviceFactory::LoadOVDeviceTypeRegister() {
    return true;
}

// ---- loading

bool OVDeviceFactory::ReloadDeviceTypes(const std::string& root, bool flag) {
    FactoryLock lock(&CatalogLock());
    if (root.empty() || !vexa::os::PathExists(root))
        return false;
    // The comparison is on text, against the stored root that ends in a separator. The same root
    // with the same flag is a success without reading anything; with the other flag the answer is
    // false and the catalog stays as it is.
    if (root == m_rootPath)
        return flag == m_reloadFlag;
    if (m_registersByType.empty()) {
        m_reloadFlag = flag;
        return LoadDeviceTypes(root);
    }
    if (m_reloadFlag || flag) {
        UnloadDeviceTypes();
        // Set after the unload, which puts the flag back to true. If the load then fails, the
        // catalog stays empty, as the old one is already gone.
        m_reloadFlag = flag;
        return LoadDeviceTypes(root);
    }
    return true; // both without the flag: the loaded catalog stays
}

// Takes no lock itself; ReloadDeviceTypes holds it around the call.
bool OVDeviceFactory::LoadDeviceTypes(const std::string& root) {
    if (root.empty() || !vexa::os::PathExists(root))
        return false;
    const std::string dir = FactoryWithSeparator(root);
    // A root that exists but cannot be searched (a file, a folder without read access) loads nothing
    // and keeps no root, so a later reload of it is not taken for the catalog already loaded.
    std::vector<std::string> names;
    if (!vexa::os::ListNames(vexa::os::ResolvePath(dir), names))
        return false;
    // Sorted by name, so which folder keeps a duplicate id never depends on the file system.
    for (const vexa::os::DirEntry& e : vexa::os::ListDirectory(dir, "*", vexa::os::ListFilter::Folders)) {
        // Folders with other characters in their names are not device types and are passed over.
        if (!StlHelper::DoesContainOnlyNumbers(e.name))
            continue;
        // atoi's reading, held at the int range: a long number never wraps round to a small id.
        const int id = vexa::markup::ParseLeadingInt32(e.name);
        if (id <= 0)
            continue;
        std::unique_ptr<OVDeviceTypeRegister> reg(new (std::nothrow) OVDeviceTypeRegister);
        if (!reg)
            break;
        // The folder's number is set before Load, so it remains in place when loading supplies no
        // id of its own.
        reg->SetDeviceTypeID(id);
        reg->Load(dir + e.name); // an unreadable folder still gives a register with its number
        // "ID" in main.xml wins over the folder's number; a taken id stays with the earlier folder.
        const int type = reg->GetDeviceType();
        // try_emplace leaves the pointer alone when the id is taken, and the unused register is
        // freed at the end of the turn. If folder 5 declares ID 9, it is read before folder 9 and
        // keeps that id, and the register of folder 9 is dropped.
        m_registersByType.try_emplace(type, std::move(reg));
    }
    m_rootPath = dir;
    return true;
}

void OVDeviceFactory::UnloadDeviceTypes() {
    m_registersByType.clear();
    m_rootPath.clear();
    // With the flag true, a later reload replaces registers that were added by hand in the
    // meantime, even when it is called with false.
    m_reloadFlag = true;
}

bool OVDeviceFactory::SaveAllDeviceTypes(const std::string& root) {
    FactoryLock lock(&CatalogLock());
    if (root.empty() || !vexa::os::PathExists(root))
        return false;
    const std::string dir = FactoryWithSeparator(root);
    // Sub-folders are named by the catalog id, not by the folder a type came from: a type read
    // from folder 5 with ID 9 is saved under "9/". The factory's own root does not change.
    for (auto& [type, reg] : m_registersByType)
        reg->Save(dir + std::to_string(type) + "/", false);
    return true;
}

// The factory takes the register over only when it answers true; after false it still belongs to
// the caller. Ids below 1 and names already found among the listed registers are refused, the
// names compared with case.
bool OVDeviceFactory::AddDeviceTypeRegister(OVDeviceTypeRegister* reg) {
    FactoryLock lock(&CatalogLock());
    if (!reg || reg->GetDeviceType() < 1)
        return false;
    const std::string name = reg->GetTypeName();
    for (OVDeviceTypeRegister* known : GetRegisters(-1, true))
        if (known->GetTypeName() == name)
            return false;
    const int type = reg->GetDeviceType();
    // Tested before the unique_ptr is made, because a failed emplace would destroy it and with it
    // a register the caller still owns.
    if (m_registersByType.count(type) != 0)
        return false;
    m_registersByType.emplace(type, std::unique_ptr<OVDeviceTypeRegister>(reg));
    return true;
}

// Removes the type from memory and also its folder on disk, when a root is loaded. An id that is
// not in the catalog touches neither. Pointers to the register are invalid afterwards.
void OVDeviceFactory::DeleteDeviceType(int type) {
    FactoryLock lock(&CatalogLock());
    const auto it = m_registersByType.find(type);
    if (it == m_registersByType.end())
        return;
    m_registersByType.erase(it);
    if (!m_rootPath.empty())
        DeleteFolder(vexa::os::ResolvePath(m_rootPath + std::to_string(type)).c_str());
}

std::string OVDeviceFactory::GetRootPathOfDeviceTypes() const {
    return m_rootPath;
}

// ---- queries

OVDeviceTypeRegister* OVDeviceFactory::GetRegister(int type) {
    FactoryLock lock(&CatalogLock());
    const auto it = m_registersByType.find(type);
    return it == m_registersByType.end() ? nullptr : it->second.get();
}

OVDeviceTypeRegister* OVDeviceFactory::GetRegister(const std::string&) {
    return nullptr;
}

int OVDeviceFactory::GetTypeCount() {
    FactoryLock lock(&CatalogLock());
    return static_cast<int>(m_registersByType.size());
}

// A type without a register counts as its own main type, so the caller gets its argument back
// rather than -1.
int OVDeviceFactory::GetMainType(int type) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg ? reg->GetMainType() : type;
}

std::string OVDeviceFactory::GetSubTypeName(int type) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg ? reg->GetTypeName() : std::string();
}

// Gives the register's default symbol, while GetDeviceTypeBySymbolID compares GetSymbolID, so the
// two need not be inverses of each other.
int OVDeviceFactory::GetSymbolIDByDeviceType(int type) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg ? reg->GetDefaultSymbolID() : -1;
}

int OVDeviceFactory::GetDeviceTypeBySymbolID(int symbol) {
    FactoryLock lock(&CatalogLock());
    for (auto& [type, reg] : m_registersByType)
        if (reg->GetSymbolID() == symbol)
            return type;
    return -1;
}

// Takes no lock; the callers hold it while they use the register. When several types share an
// image index, the lowest id wins.
OVDeviceTypeRegister* OVDeviceFactory::FirstWithImageIndex(int index) {
    for (auto& [type, reg] : m_registersByType)
        if (reg->GetImageIndex() == index)
            return reg.get();
    return nullptr;
}

int OVDeviceFactory::GetDeviceTypeByIndex(int index) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = FirstWithImageIndex(index);
    return reg ? reg->GetDeviceType() : -1;
}

int OVDeviceFactory::GetSymbolIDByIndex(int index) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = FirstWithImageIndex(index);
    return reg ? reg->GetSymbolID() : -1;
}

// Case is ignored, unlike the name check in AddDeviceTypeRegister. Null is looked up as the empty
// name.
int OVDeviceFactory::GetDeviceType(const char* name) {
    FactoryLock lock(&CatalogLock());
    const std::string wanted = name ? name : "";
    for (auto& [type, reg] : m_registersByType)
        if (vexa::os::EqualNoCase(reg->GetTypeName(), wanted))
            return type;
    return -1;
}

int OVDeviceFactory::GetIndexOfDeviceSubType(int type) {
    FactoryLock lock(&CatalogLock());
    if (OVDeviceTypeRegister* reg = GetRegister(type))
        return reg->GetImageIndex();
    // A type that is not in the catalog borrows the image of the unknown type; -1 is left for a
    // catalog without that one too.
    if (OVDeviceTypeRegister* unknown = GetRegister(DeviceType::unknown))
        return unknown->GetImageIndex();
    return -1;
}

OV128Guid OVDeviceFactory::GetDefaultDriverIDOfDeviceType(int type) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg ? reg->GetDefaultDirverID() : OV128Guid();
}

bool OVDeviceFactory::DriverIsUsed(const OV128Guid& driver) {
    FactoryLock lock(&CatalogLock());
    for (auto& [type, reg] : m_registersByType)
        if (reg->GetDefaultDirverID() == driver)
            return true;
    return false;
}

bool OVDeviceFactory::IsValidAction(int type, int action) {
    FactoryLock lock(&CatalogLock());
    // -1 and -2 are not action ids but ask for the class of the type, real or topology device.
    // They need no register, so they are answered even for types outside the catalog.
    if (action == -1)
        return DeviceType::IsRealDevice(type);
    if (action == -2)
        return DeviceType::IsTopoDevice(type);
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg && reg->IsValidAction(action);
}

OVDevice* OVDeviceFactory::CreateDevice(int type) {
    FactoryLock lock(&CatalogLock());
    OVDeviceTypeRegister* reg = GetRegister(type);
    return reg ? reg->CreateDevice() : nullptr;
}

OVDevice* OVDeviceFactory::CreateDevice(const std::string&) {
    return nullptr;
}

// ---- lists

std::vector<OVDeviceTypeRegister*>
OVDeviceFactory::OnePerShowOrder(const std::vector<OVDeviceTypeRegister*>& regs) {
    // The map sorts by show order and drops later registers of an order already present. Types 3
    // and 8 at order 20 and type 5 at order 10 give 5, 3.
    std::map<int32_t, OVDeviceTypeRegister*> byOrder;
    for (OVDeviceTypeRegister* reg : regs)
        byOrder.emplace(reg->GetShowOrder(), reg); // the first (lowest id) of an order stays
    std::vector<OVDeviceTypeRegister*> out;
    out.reserve(byOrder.size());
    for (const auto& [order, reg] : byOrder)
        out.push_back(reg);
    return out;
}

// A main type of -1 takes all main types. Visibility is filtered before the show order, so a
// hidden type that was not asked for cannot push out a visible one.
std::vector<OVDeviceTypeRegister*> OVDeviceFactory::GetRegisters(int mainType, bool includeHidden) {
    FactoryLock lock(&CatalogLock());
    std::vector<OVDeviceTypeRegister*> taken;
    for (auto& [type, reg] : m_registersByType)
        if ((includeHidden || reg->IsVisible()) && (mainType == -1 || reg->GetMainType() == mainType))
            taken.push_back(reg.get());
    return OnePerShowOrder(taken);
}

// Adds to the list without clearing it and skips ids already there, so calls for several main
// types can build one list without duplicates.
void OVDeviceFactory::GetSubTypes(std::vector<int>& out, int mainType, bool includeHidden) {
    FactoryLock lock(&CatalogLock());
    for (OVDeviceTypeRegister* reg : GetRegisters(mainType, includeHidden)) {
        const int type = reg->GetDeviceType();
        if (std::find(out.begin(), out.end(), type) == out.end())
            out.push_back(type);
    }
}

int OVDeviceFactory::GetFirstSubTypeOfMainType(int mainType) {
    // Stops -1 from reaching GetRegisters, where it would mean every main type. Hidden types take
    // part, and the first one is the lowest in show order.
    if (mainType <= 0)
        return -1;
    std::vector<int> types;
    GetSubTypes(types, mainType, true);
    return types.empty() ? -1 : types.front();
}

// The two lists run in parallel, one name per id. Types that share a show order appear once, so
// the count can be lower than GetTypeCount.
int OVDeviceFactory::GetAllDeviceTypes(std::vector<int>& ids, std::vector<std::string>& names, int mainType,
                                       bool) {
    FactoryLock lock(&CatalogLock());
    ids.clear();
    names.clear();
    for (OVDeviceTypeRegister* reg : GetRegisters(mainType, true)) {
        ids.push_back(reg->GetDeviceType());
        names.push_back(reg->GetTypeName());
    }
    return static_cast<int>(ids.size());
}

// Walks the whole catalog, hidden types included and without the show-order filter, so the result
// has one pair for each register.
int OVDeviceFactory::GetAllSymbols(std::vector<int>& types, std::vector<int>& symbols, bool) {
    FactoryLock lock(&CatalogLock());
    types.clear();
    symbols.clear();
    for (auto& [type, reg] : m_registersByType) {
        types.push_back(type);
        symbols.push_back(reg->GetSymbolID());
    }
    return static_cast<int>(types.size());
}

std::vector<int> OVDeviceFactory::GetTypesSupportAction(int action, bool includeHidden) {
    FactoryLock lock(&CatalogLock());
    std::vector<OVDeviceTypeRegister*> passing;
    for (auto& [type, reg] : m_registersByType) {
        if (!includeHidden && !reg->IsVisible())
            continue;
        bool supports = false;
        if (action == -1)
            supports = DeviceType::IsRealDevice(type);
        else if (action == -2)
            supports = DeviceType::IsTopoDevice(type);
        else
            supports = reg->IsValidAction(action) && reg->CanBeShown();
        if (supports)
            passing.push_back(reg.get());
    }
    // The filter on show order runs last, so a type that lacks the action cannot displace one of
    // equal order that has it.
    std::vector<int> out;
    for (OVDeviceTypeRegister* reg : OnePerShowOrder(passing))
        out.push_back(reg->GetDeviceType());
    return out;
}

std::vector<int> OVDeviceFactory::GetTypesCanAsGateWay(bool includeHidden) {
    FactoryLock lock(&CatalogLock());
    std::vector<OVDeviceTypeRegister*> routers;
    for (auto& [type, reg] : m_registersByType)
        if (DeviceType::IsRouterClassType(type))
            routers.push_back(reg.get());
    // The show-order filter comes first, so a hidden type can hide a visible one of equal order.
    std::vector<int> out;
    // If hidden type 2 and visible type 6 share an order, type 2 is kept and then dropped as
    // hidden, so neither is listed unless hidden types are asked for.
    for (OVDeviceTypeRegister* reg : OnePerShowOrder(routers))
        if (includeHidden || reg->IsVisible())
            out.push_back(reg->GetDeviceType());
    return out;
}
