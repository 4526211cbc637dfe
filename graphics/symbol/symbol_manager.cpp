/*
 * Keeps the symbols in one vector and answers lookups by walking it in order, so the first match
 * wins. Load empties the controllers, walks the catalog's device types and then the special
 * symbols, reusing the symbol and controller an id already has, and ends with the common overlays
 * and the image list. Image queries reach a controller either through the symbol with the type's
 * name or by asking each controller in turn whether it holds the image.
 */
#include "graphics/symbol/symbol_manager.h"

#include "core/catalog/device_factory.h"
#include "graphics/kinds.h"
#include "graphics/symbol/image_operation.h"
#include "graphics/symbol/symbol.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/tables/constant_tables.h"
#include "platform/os/path_resolve.h"

#include <algorithm>

CSymbolManager* CSymbolManager::g_symbolInstance = nullptr;

CSymbolManager::CSymbolManager() = default;
CSymbolManager::~CSymbolManager() = default;

CSymbolManager* CSymbolManager::Instance() {
    if (!g_symbolInstance)
        g_symbolInstance = new CSymbolManager();
    return g_symbolInstance;
}

// Deletes the symbols with the catalogue, so pointers to them must be dropped first. The next
// Instance call makes a new, empty catalogue that needs its own Load.
bool CSymbolManager::Destroy() {
    delete g_symbolInstance;
    g_symbolInstance = nullptr;
    return true;
}

// ---- loading -------------------------------------------------------------------------------------------------

void CSymbolManager::PlaceSymbol(CSymbol* symbol, std::unique_ptr<CSymbol> fresh, CImageController* controller) {
    // The setter deletes nothing, which is right here: LoadImage2 returned either the controller
    // this symbol already holds or a new one for a symbol that had none.
    symbol->SetImageController(controller);
    symbol->SizeFromCurrentImages();
    // Null for a symbol already in the vector, which must not be entered twice. Growing the vector
    // moves the owning pointers, not the symbols, so raw CSymbol pointers stay valid.
    if (fresh)
        m_symbols.push_back(std::move(fresh));
}

int CSymbolManager::Load() {
    // Drops what the controllers and icons hold from the previous load; the symbols themselves
    // stay and are found again by id below.
    CleanupData();
    OVDeviceFactory* factory = OVDeviceFactory::Instance();
    std::vector<int> types;
    std::vector<std::string> names;
    factory->GetAllDeviceTypes(types, names, -1, true);
    // The two lists are read in parallel by index. If their lengths differ, the device types are
    // left out altogether, while the special symbols still load.
    if (!types.empty() && types.size() == names.size()) {
        for (size_t i = 0; i < types.size(); ++i) {
            // Several device types may share a symbol id. The second one then finds the symbol the
            // first one entered and overwrites its type and names, so the last type in the list
            // determines them.
            int id = factory->GetSymbolIDByDeviceType(types[i]);
            if (id == -1)
                continue;
            // Runs before the symbol is looked up or made: for a new id LoadImage2 finds no symbol
            // and creates the controller, which PlaceSymbol attaches further down.
            CImageController* controller = LoadImage3(names[i], types[i], id);
            CSymbol* symbol = FindSymbol(unsigned(id));
            std::unique_ptr<CSymbol> fresh;
            if (!symbol) {
                fresh = std::make_unique<CSymbol>(0);
                symbol = fresh.get();
            }
            symbol->SetObjectID(unsigned(id));
            // Stores the main type, not the device type itself, so searches by type such as
            // FindASymbol must be given main types.
            symbol->SetType(factory->GetMainType(types[i]));
            symbol->SetName(names[i]);
            symbol->SetImageName(names[i]);
            PlaceSymbol(symbol, std::move(fresh), controller);
        }
    }
    // Same steps as above, with ids and types taken from the table. Coming second, a special
    // symbol would take over the fields of a device symbol with the same id.
    for (const SpecialSymbolInfo& row : gSpecialSymbolInfo) {
        CImageController* controller = LoadImage2(row.symbolID, row.name);
        CSymbol* symbol = FindSymbol(unsigned(row.symbolID));
        std::unique_ptr<CSymbol> fresh;
        if (!symbol) {
            fresh = std::make_unique<CSymbol>(0);
            symbol = fresh.get();
        }
        symbol->SetObjectID(unsigned(row.symbolID));
        symbol->SetType(row.compType);
        symbol->SetName(row.name);
        symbol->SetImageName(row.name);
        PlaceSymbol(symbol, std::move(fresh), controller);
    }
    LoadCommonImage();
    // Comes last because the list is built from the symbols entered above, and CleanupData has
    // emptied the icons.
    InitImageList();
    return 1;
}

// Makes sure the type has a folder before its controller is set up. In a shared workspace without
// a baseline the device folder is empty and this step is skipped.
CImageController* CSymbolManager::LoadImage3(const std::string& typeName, int, int symbolId) {
    std::string device = SymbolFileSystem::GetDeviceFolder();
    if (!device.empty())
        symbol_fs::MakeFolder(device + typeName);
    return LoadImage2(symbolId, typeName);
}

// Returns the controller the symbol already holds, set up again for name, or a new one. Nobody
// owns a new one until PlaceSymbol gives it to its symbol, so the caller must pass it on.
CImageController* CSymbolManager::LoadImage2(int symbolId, const std::string& name) {
    CSymbol* symbol = FindSymbol(unsigned(symbolId));
    CImageController* controller = symbol ? symbol->GetImageController() : nullptr;
    if (!controller)
        controller = new CImageController();
    controller->Init(name);
    return controller;
}

void CSymbolManager::LoadCommonImage() {
    // Destroys the overlays read so far, so image pointers obtained from GetCommonImage end with
    // each Load. Only paths are collected here, and a row whose file does not exist gets no entry.
    m_commonImages.clear();
    m_commonImageFiles.clear();
    for (const CommonStateImageName& row : gCommonStateImageNames) {
        std::string path = SymbolFileSystem::GetUnDeviceFolder() + "Common Image/" + row.name + ".emf";
        if (symbol_fs::Exists(path))
            m_commonImageFiles[row.flag] = symbol_fs::Resolve(path);
    }
}

const std::map<int, std::unique_ptr<vexa::ui::Image>>& CSymbolManager::CommonImages() const {
    for (const auto& [flag, file] : m_commonImageFiles)
        m_commonImages[flag] = std::make_unique<vexa::ui::Image>(file);
    // Emptying the path list marks the reading as done: later calls skip the loop and return the
    // same image objects until the next Load.
    m_commonImageFiles.clear();
    return m_commonImages;
}

bool CSymbolManager::CleanupData() {
    for (const auto& symbol : m_symbols)
        if (CImageController* controller = symbol->GetImageController())
            controller->CleanupData();
    m_icons.clear();
    return true;
}

// Only the owning pointers move, so symbol addresses hold. Symbols with equal ids keep their
// relative order, but the new order can change which symbol a first-match lookup by name or image
// returns.
void CSymbolManager::ArrangeLib() {
    std::stable_sort(m_symbols.begin(), m_symbols.end(),
                     [](const auto& a, const auto& b) { return a->GetObjectID() < b->GetObjectID(); });
}

// ---- symbols -------------------------------------------------------------------------------------------------

CSymbol* CSymbolManager::FindSymbol(unsigned id) const {
    // Load converts ids to unsigned in the same way when storing them, so a negative int still
    // matches itself: with a 32-bit int, -2 is 4294967294 on both sides.
    for (const auto& symbol : m_symbols)
        if (symbol->GetObjectID() == id)
            return symbol.get();
    return nullptr;
}

CSymbol* CSymbolManager::FindSymbol(const std::string& name) const {
    for (const auto& symbol : m_symbols)
        if (symbol->GetName() == name)
            return symbol.get();
    return nullptr;
}

CSymbol* CSymbolManager::FindASymbol(short compType, const char* name) const {
    for (const auto& symbol : m_symbols)
        if (symbol->GetType() == compType && (!name || symbol->GetName() == name))
            return symbol.get();
    return nullptr;
}

void CSymbolManager::FindSymbolList(short compType, std::vector<CSymbol*>& out) const {
    out.clear();
    for (const auto& symbol : m_symbols)
        if (compType < 0 || symbol->GetType() == compType)
            out.push_back(symbol.get());
}

unsigned CSymbolManager::GetMaxID() const {
    // An empty catalogue also gives 0, so the result alone does not show that a symbol exists.
    unsigned max = 0;
    for (const auto& symbol : m_symbols)
        max = std::max(max, symbol->GetObjectID());
    return max;
}

std::string CSymbolManager::GetTypeNameBySymbolID(int id) const {
    CSymbol* symbol = FindSymbol(unsigned(id));
    return symbol ? symbol->GetName() : std::string();
}

int CSymbolManager::GetSymbolIDbyByType(const std::string& typeName) const {
    CSymbol* symbol = FindSymbol(typeName);
    return symbol ? int(symbol->GetObjectID()) : -1;
}

// ---- images --------------------------------------------------------------------------------------------------

bool CSymbolManager::GetImages(const std::string& imageName, SymbolImageSet& out) const {
    for (const auto& symbol : m_symbols)
        if (symbol->GetImages(imageName, out))
            return true;
    return false;
}

const CImageController::OwnedSet* CSymbolManager::FindImageSet(std::string_view imageName) const {
    for (const auto& symbol : m_symbols)
        if (CImageController* controller = symbol->GetImageController())
            if (const CImageController::OwnedSet* set = controller->FindImageSet(imageName))
                return set;
    return nullptr;
}

bool CSymbolManager::GetCurrentImages(int symbolId, SymbolImageSet& out, std::string& imageName) const {
    CSymbol* symbol = FindSymbol(unsigned(symbolId));
    if (!symbol || !symbol->GetImageController())
        return false;
    if (symbol->GetImageController()->GetCurrentImages(out, imageName))
        return true;
    // A symbol without current images borrows the standard set of its category, looked up in all
    // symbols and not just its own controller. A firewall symbol, for instance, falls back to
    // "Cisco PIX Firewall". On success imageName becomes the fallback's name, so the caller knows
    // which set it received.
    std::string fallback = GetDefaultImageNamebyCategory(symbol->GetType());
    if (!GetImages(fallback, out))
        return false;
    imageName = fallback;
    return true;
}

std::string CSymbolManager::GetDefaultImageNamebyCategory(long compType) {
    switch (compType) {
    case Code(DevType::L3Switch):
        return "Cisco IOS Switch";
    case Code(DevType::Firewall):
        return "Cisco PIX Firewall";
    case Code(DevType::EndSystem):
        return "End System";
    case Code(DevType::LanSwitch):
        return "Cisco Catalyst Switch";
    case Code(DevType::DmVpn):
        return "DMVPN";
    case Code(DevType::MplsCloud):
        return "MPLS Cloud";
    case Code(DevType::IpPhone):
        return "IP Phone";
    case Code(DevType::CallManager):
        return "Call Manager";
    case Code(DevType::LoadBalancer):
        return "F5 Load Balancer";
    case Code(DevType::Wap):
        return "Cisco WAP";
    case Code(DevType::Wlc):
        return "WLC";
    // Types without a case of their own get the router set, so the result is never empty.
    default:
        return "Cisco Router";
    }
}

bool CSymbolManager::GetCommonImage(SymbolImageSet& out) const {
    // Adds to out without emptying it, replacing entries with the same flag. The pointers stay
    // owned by the catalogue and must not be deleted by the caller.
    for (const auto& [flag, image] : CommonImages())
        out[flag] = image.get();
    return true;
}

CImageController* CSymbolManager::GetImageControllerByImage(const std::string& imageName) const {
    for (const auto& symbol : m_symbols)
        if (CImageController* controller = symbol->GetImageController())
            if (controller->HasImage(imageName))
                return controller;
    return nullptr;
}

CImageController* CSymbolManager::GetImageControllerByType(const std::string& typeName) const {
    // The type name is matched against the symbol's name, which Load sets to the device type's or
    // special symbol's name.
    CSymbol* symbol = FindSymbol(typeName);
    return symbol ? symbol->GetImageController() : nullptr;
}

bool CSymbolManager::HasImage(const std::string& imageName) const {
    return GetImageControllerByImage(imageName) != nullptr;
}

bool CSymbolManager::IsDefaultImage(const std::string& imageName) const {
    CImageController* controller = GetImageControllerByImage(imageName);
    // An image no controller holds counts as not default, so false does not prove that the image
    // exists.
    return controller && controller->IsDefaultImage(imageName);
}

int CSymbolManager::GetImageFullNames(const std::string& imageName, std::map<int, std::string>& out) const {
    CImageController* controller = GetImageControllerByImage(imageName);
    return controller ? controller->GetImageFullNames(imageName, out) : 0;
}

std::string CSymbolManager::GetTypeNameByImageName(const std::string& imageName) const {
    for (const auto& symbol : m_symbols)
        if (CImageController* controller = symbol->GetImageController())
            if (controller->HasImage(imageName))
                return symbol->GetName();
    return {};
}

int CSymbolManager::GetSymbolIDbyByImage(const std::string& imageName) const {
    for (const auto& symbol : m_symbols)
        if (CImageController* controller = symbol->GetImageController())
            if (controller->HasImage(imageName))
                return int(symbol->GetObjectID());
    return -1;
}

std::string CSymbolManager::GetSettingFileByImage(const std::string& imageName) const {
    CImageController* controller = GetImageControllerByImage(imageName);
    return controller ? controller->GetSettingFile() : std::string();
}

std::string CSymbolManager::GetSettingFileByType(const std::string& typeName) const {
    CImageController* controller = GetImageControllerByType(typeName);
    return controller ? controller->GetSettingFile() : std::string();
}

std::string CSymbolManager::GetImageNameByKey(const std::string& typeName, const std::string& key) const {
    CImageController* controller = GetImageControllerByType(typeName);
    return controller ? controller->GetImageName(key) : std::string();
}

int CSymbolManager::GetImageFullNamesByType(const std::string& typeName, const std::string& key,
                                            std::map<int, std::string>& out) const {
    CImageController* controller = GetImageControllerByType(typeName);
    // An unknown type leaves out as it was; the value returned is then the number of entries the
    // caller brought along.
    if (!controller)
        return int(out.size());
    std::string image = controller->GetImageName(key);
    // The image assigned to a key may lie with another type's controller, so the holder is
    // searched across the catalogue. If none has it, the type's current image supplies the files
    // instead.
    CImageController* holder = GetImageControllerByImage(image);
    if (!holder)
        return controller->GetCurrentImageFullNames(out);
    holder->GetImageFullNames(image, out);
    return int(out.size());
}

bool CSymbolManager::IsUnDevice(const std::string& typeName) {
    return std::any_of(gSpecialSymbolInfo.begin(), gSpecialSymbolInfo.end(),
                       [&](const SpecialSymbolInfo& row) { return vexa::os::EqualNoCase(typeName, row.name); });
}

// Appends to out and returns its whole size: two entries already there plus the eight special
// symbols give 10. Only path strings are built; no folder is checked or created.
int CSymbolManager::GetUnDeviceFolders(std::vector<std::string>& out) {
    for (const SpecialSymbolInfo& row : gSpecialSymbolInfo)
        out.push_back(SymbolFileSystem::GetUnDeviceFolder() + row.name + "/");
    return int(out.size());
}
