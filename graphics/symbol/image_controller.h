#pragma once
// The images of one device type (or special symbol): every EMF of the type's folder decoded once into image
// sets by image name and state flag, the key-to-image mapping and the default image name, and the names the
// user deleted. The mapping, the current key, the default and the deleted names live in the folder's
// "Setting.xml", rewritten after each change. Init only names the type and its default; the folder's images
// and settings are read (and a missing "Setting.xml" written) when the controller is first asked about
// them, with the answers an immediate read would have given. Writes into a read-only installation fail
// quietly; the answers do not depend on them.
//
// Every operation that touches the sets or the mapping holds the controller's re-entrant lock. Image sets
// handed out hold pointers the controller keeps owning; they stay valid until CleanupData or destruction.

#include "platform/ui/gdi/image.h"

#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class OVDeviceTypeRegister;

// Orders names without regard to ASCII letter case.
struct caseBlindCompare100 {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

// State flag -> image, borrowed from whoever owns the images.
using SymbolImageSet = std::map<int, vexa::ui::Image*>;
// Image name -> its image set.
using SymbolImageSets = std::map<std::string, SymbolImageSet, caseBlindCompare100>;

// The .emf files of folder whose names (without extension) contain none of the suffixes (case ignored),
// each name once, in name order. Returns the list's size.
int GetBaseImageNames(const std::string& folder, const std::vector<std::string>& suffixes,
                      std::vector<std::string>& names);

class CImageController {
public:
    // Images of one name, owned.
    using OwnedSet = std::map<int, std::unique_ptr<vexa::ui::Image>>;

    CImageController();
    ~CImageController();
    CImageController(const CImageController&) = delete;
    CImageController& operator=(const CImageController&) = delete;

    // Sets up the controller for a type: default image from the catalog register or the type name and the
    // "CurrentImage" key now; the folder's images and its settings (written when the folder has none) on
    // first use. A reload's Init drops what an earlier one left unread. True.
    bool Init(const std::string& typeName);
    // Whether the folder's images and settings have been read since the last Init.
    bool IsLoaded();
    // The size of the first image of the current set as the folder's read left it (before any change
    // or cleanup), reading the folder if still unread; false when that set was missing or empty.
    bool GetLoadedSize(short& width, short& height);
    // Loads every base name's state images of the folder; a name already held keeps its set.
    bool LoadImageA(const std::string& folder);
    bool Load();   // reads "Setting.xml"
    bool DoSave(); // writes "Setting.xml"

    std::string GetFolder() const;
    // GetFolder + type name + "/", created (one level) when missing; empty without a folder.
    std::string GetImageFolder() const;
    std::string GetSettingFile();
    std::string GetFilePathByName(const std::string& imageName, const std::string& ext) const;
    std::string GetPngFilePathByName(const std::string& imageName) const;
    std::string GetEmfFilePathByName(const std::string& imageName) const;
    bool IsUnDevice() const;
    std::string GetTypeName() const { return m_typeName; }

    std::string GetDefaultImageName();
    std::string GetImageName(const std::string& key);
    std::string GetCurrentImageName();
    void SetKeyPrjImageName(const std::string& key, const std::string& imageName);
    bool ChangeImage(const std::string& key, const std::string& imageName, bool setDefault);

    // Replaces out with the name's set, the catalogue's common overlays written over it; false (out
    // untouched) when the name has no set.
    bool GetImages(const std::string& imageName, SymbolImageSet& out);
    bool GetCurrentImages(SymbolImageSet& out, std::string& imageName);
    SymbolImageSets GetAllImages();
    // The owned set of a name without copying it (null when none): what drawing reads.
    const OwnedSet* FindImageSet(std::string_view imageName);

    int GetImageFullNames(const std::string& imageName, std::map<int, std::string>& out) const;
    int GetCurrentImageFullNames(std::map<int, std::string>& out);
    // The key's image as PNG, made from its plain EMF on first request; empty when that fails.
    std::string GetPngFileByKey(const std::string& key);

    // Whether the sets hold the name.
    bool HasImage(const std::string& imageName);
    bool IsRecordedImage(const std::string& imageName);
    bool IsDefaultImage(const std::string& imageName);
    bool AddImage(const std::string& imageName, const std::map<int, std::string>& files);
    bool ModifyImage(const std::string& oldName, const std::string& newName,
                     const std::map<int, std::string>& files);
    bool DeleteImage(const std::string& imageName, const std::string& replacement, bool remember);
    // Drops every image, the mapping and the deleted names; keeps default, current key and type name.
    bool CleanupData();

    std::string GetCurrentKey();
    std::map<std::string, std::string, caseBlindCompare100> GetKeyMapping();
    std::set<std::string> GetDeletedImageNames();

private:
    // The device type register of the controller's type, null when the catalog has none.
    OVDeviceTypeRegister* FindRegister();
    // Reads the folder's images and settings when Init left them unread (and drops them again when
    // CleanupData came in between, as it would have after an immediate read).
    void EnsureLoaded();

    // Unread: Init's folder read is still to come; Cleared: so is the CleanupData that followed it.
    enum class State { Loaded, Unread, UnreadCleared };
    State m_state = State::Loaded;
    bool m_hasLoadedSize = false;
    short m_loadedWidth = 0;
    short m_loadedHeight = 0;

    std::map<std::string, OwnedSet, caseBlindCompare100> m_imageSets;
    std::string m_defaultImageName;
    std::string m_currentKey;
    std::map<std::string, std::string, caseBlindCompare100> m_keyMapping;
    std::set<std::string> m_deletedImages;
    std::string m_typeName;
    std::recursive_mutex m_lock;
};
