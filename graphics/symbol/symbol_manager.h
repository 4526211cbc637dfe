#pragma once
// The process-wide catalogue of device symbols: one CSymbol per symbol id, for every catalog device type
// with a symbol id and for the eight special symbols, each with its type's image controller, plus the
// common overlay images (neighbour, alarm) laid over any symbol. Symbols are never removed or replaced by
// a reload, so the pointers components keep stay valid until Destroy.
//
// Lookups by symbol name compare exactly; only IsUnDevice ignores case. Used on the main thread.

#include "graphics/symbol/image_controller.h"
#include "platform/ui/gdi/image_list.h"

#include <QIcon>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CSymbol;
class ImageOperation;
namespace vexa::ui {
class CWnd;
}

class CSymbolManager {
public:
    static CSymbolManager* Instance();
    static bool Destroy();

    virtual bool Cleanup() { return true; }

    // (Re)builds the catalogue from the device-type catalog and the special symbols; each type's controller
    // reads its folder when first asked (a reload drops what was read). Always 1.
    int Load();
    // Empties every controller and the icons; symbols and common images stay.
    bool CleanupData();
    void ArrangeLib();

    // ---- symbols
    CSymbol* FindSymbol(unsigned id) const;
    CSymbol* FindSymbol(const std::string& name) const;
    // The first symbol of the type whose name is name; of the type at all when name is null.
    CSymbol* FindASymbol(short compType, const char* name) const;
    // Empties out, then every symbol of the type (all for a negative type).
    void FindSymbolList(short compType, std::vector<CSymbol*>& out) const;
    const std::vector<std::unique_ptr<CSymbol>>& GetSymbols() const { return m_symbols; }
    unsigned GetMaxID() const;
    std::string GetTypeNameBySymbolID(int id) const;
    int GetSymbolIDbyByType(const std::string& typeName) const;

    // ---- images
    bool GetImages(const std::string& imageName, SymbolImageSet& out) const;
    // The first controller's owned set of that name, without copying; null when none holds it.
    const CImageController::OwnedSet* FindImageSet(std::string_view imageName) const;
    bool GetCurrentImages(int symbolId, SymbolImageSet& out, std::string& imageName) const;
    static std::string GetDefaultImageNamebyCategory(long compType);
    bool GetCommonImage(SymbolImageSet& out) const;
    // The overlays every symbol shares, read from the files Load found when they are first asked for.
    const std::map<int, std::unique_ptr<vexa::ui::Image>>& CommonImages() const;
    CImageController* GetImageControllerByImage(const std::string& imageName) const;
    CImageController* GetImageControllerByType(const std::string& typeName) const;
    bool HasImage(const std::string& imageName) const;
    bool IsDefaultImage(const std::string& imageName) const;
    int GetImageFullNames(const std::string& imageName, std::map<int, std::string>& out) const;
    std::string GetTypeNameByImageName(const std::string& imageName) const;
    int GetSymbolIDbyByImage(const std::string& imageName) const;
    std::string GetSettingFileByImage(const std::string& imageName) const;
    std::string GetSettingFileByType(const std::string& typeName) const;
    std::string GetImageNameByKey(const std::string& typeName, const std::string& key) const;
    int GetImageFullNamesByType(const std::string& typeName, const std::string& key,
                                std::map<int, std::string>& out) const;
    static bool IsUnDevice(const std::string& typeName);
    static int GetUnDeviceFolders(std::vector<std::string>& out);

    // ---- device image lists and icons
    void GetImageListForDeviceWithState(vexa::ui::CWnd* wnd, vexa::ui::CImageList& list, int size, int state,
                                        bool create, bool = false);
    void GetImageListForDevice(vexa::ui::CWnd* wnd, vexa::ui::CImageList& list, int size, bool create,
                               bool = false);
    void GetInactiveImageListForDevice(vexa::ui::CWnd* wnd, vexa::ui::CImageList& list, int size, bool create,
                                       bool = false);
    void GetAllImageListForDevice(vexa::ui::CWnd* wnd, vexa::ui::CImageList& list, int size, bool create);
    // Builds the catalogue's 16 x 16 list, the icons and the types' image indices; only once the program
    // has a frame window as its main window.
    void InitImageList();
    int GetImageListSize();
    int GetImageListIndex(int devType) const;
    int GetSymbolIDbyDevType(int devType) const;
    int GetImageListIndexByMainType(int mainType) const;
    QIcon GetIconByDevType(int devType);
    QIcon GetIconByDevMainType(int mainType);
    static bool SaveIconToFile(const QIcon& icon, const char* file, const char* mimeType);
    const vexa::ui::CImageList& GetDeviceImageList() const { return m_imageList; }

    // ---- symbol folders
    bool Refresh(const std::string& source);
    bool ChangedTypeName(const std::string& oldName, const std::string& newName);
    ImageOperation* GetImageOperation();
    void CleanImageOperation();

private:
    CSymbolManager();
    virtual ~CSymbolManager();
    CSymbolManager(const CSymbolManager&) = delete;
    CSymbolManager& operator=(const CSymbolManager&) = delete;

    CImageController* LoadImage3(const std::string& typeName, int typeCode, int symbolId);
    CImageController* LoadImage2(int symbolId, const std::string& name);
    void LoadCommonImage();
    // Sets the fields a load gives a symbol and enters it when new.
    void PlaceSymbol(CSymbol* symbol, std::unique_ptr<CSymbol> fresh, CImageController* controller);

    mutable std::map<int, std::unique_ptr<vexa::ui::Image>> m_commonImages;
    mutable std::map<int, std::string> m_commonImageFiles; // found by Load, not read yet
    std::vector<std::unique_ptr<CSymbol>> m_symbols;
    vexa::ui::CImageList m_imageList;
    std::map<int, QIcon> m_icons;
    std::unique_ptr<ImageOperation> m_imageOperation;

    static CSymbolManager* g_symbolInstance;
};
