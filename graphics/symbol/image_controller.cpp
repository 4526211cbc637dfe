/*
 * Manages the images of one device type: sets of state pictures by name, a mapping from keys to
 * image names, and a list of deleted images, kept in step with an image folder and its settings
 * file. Init only records defaults; the first accessor that needs more goes through EnsureLoaded,
 * which scans the folder, then reads the settings or writes fresh ones. Edits change memory first
 * and then save. The mutex is recursive because methods holding it call one another. Image
 * pointers handed out remain owned by the sets here.
 */
#include "graphics/symbol/image_controller.h"

#include "adaptor/locator/gui_map_center.h"
#include "core/catalog/device_factory.h"
#include "core/catalog/device_type_register.h"
#include "graphics/symbol/symbol_file_system.h"
#include "graphics/symbol/symbol_manager.h"
#include "graphics/tables/constant_tables.h"
#include "guitoolkit/image/save_helper.h"
#include "platform/markup/markup.h"
#include "platform/os/dir_list.h"
#include "platform/os/path_resolve.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

bool ContainsNoCase(std::string_view text, std::string_view what) {
    if (what.empty())
        return true;
    if (text.size() < what.size())
        return false;
    for (size_t i = 0; i + what.size() <= text.size(); ++i) {
        size_t k = 0;
        while (k < what.size() && Lower(text[i + k]) == Lower(what[k]))
            ++k;
        if (k == what.size())
            return true;
    }
    return false;
}

// The extension from the last dot after the last separator, dot included.
std::string_view FileExt(std::string_view name) {
    size_t slash = name.find_last_of("/\\");
    size_t dot = name.rfind('.');
    // A dot in a folder name does not count: in "a.b/c" the dot is at 1 and the slash at 3, so the
    // answer is empty.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    return name.substr(dot);
}

std::vector<std::string> StateSuffixes() {
    std::vector<std::string> out;
    // Empty suffixes are left out because ContainsNoCase finds an empty text in any name, which
    // would make every image look like a state variant.
    for (const StateImageSuffix& row : gStateImageSuffix)
        if (*row.suffix)
            out.push_back(row.suffix);
    return out;
}

// Appends to path the listed entry a file name means: the name itself when listed, else the smallest (in
// byte order) of those equal to it without regard to case. False when none is.
bool FindEntry(const std::vector<std::string>& entries, const std::string& leaf, std::string& path) {
    const std::string* found = nullptr;
    for (const std::string& entry : entries) {
        if (entry == leaf) {
            found = &entry;
            break;
        }
        if (vexa::os::EqualNoCase(entry, leaf) && (!found || entry < *found))
            found = &entry;
    }
    if (found)
        path += *found;
    return found != nullptr;
}

// Whether the path names something, a link by what it points at.
bool IsPresent(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// The error is dropped, so callers can remove every possible variant of an image without checking
// which ones exist.
void RemoveFile(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove(symbol_fs::Resolve(path), ec);
}

} // namespace

// Folds ASCII letters only and compares the rest as unsigned bytes, so bytes past ASCII sort after
// the letters. A name that is the beginning of another comes first. Keys that differ only in case
// are one key in the mapping.
bool caseBlindCompare100::operator()(std::string_view a, std::string_view b) const {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y)
            return (unsigned char)x < (unsigned char)y;
    }
    return a.size() < b.size();
}

// Collects the names of plain images, without their extension. A suffix counts anywhere in the
// name, not just at its end: with a suffix "_x", both "a_x.emf" and "a_x1.emf" are passed over,
// while "a.emf" gives "a". Names already in the vector stay, and the result counts them too.
int GetBaseImageNames(const std::string& folder, const std::vector<std::string>& suffixes,
                      std::vector<std::string>& names) {
    for (const vexa::os::DirEntry& entry : vexa::os::ListDirectory(folder, "*", vexa::os::ListFilter::Files)) {
        std::string_view ext = FileExt(entry.name);
        if (!vexa::os::EqualNoCase(ext, ".emf"))
            continue;
        std::string head = entry.name.substr(0, entry.name.size() - ext.size());
        bool suffixed = std::any_of(suffixes.begin(), suffixes.end(),
                                    [&](const std::string& s) { return ContainsNoCase(head, s); });
        if (!suffixed && std::find(names.begin(), names.end(), head) == names.end())
            names.push_back(head);
    }
    return int(names.size());
}

CImageController::CImageController() = default;
CImageController::~CImageController() = default;

// Goes from type name to symbol, from symbol to device type and from there to the register.
// Callers test the result for null.
OVDeviceTypeRegister* CImageController::FindRegister() {
    int symbol = CSymbolManager::Instance()->GetSymbolIDbyByType(m_typeName);
    OVDeviceFactory* factory = OVDeviceFactory::Instance();
    return factory->GetRegister(factory->GetDeviceTypeBySymbolID(symbol));
}

// Reads no folder: it sets the defaults and marks the controller unread, so that the first
// accessor does the loading. Without an icon from the register, the type name serves as default
// image name.
bool CImageController::Init(const std::string& typeName) {
    Lock lock(m_lock);
    m_typeName = typeName;
    if (OVDeviceTypeRegister* reg = FindRegister())
        m_defaultImageName = reg->GetDefaultIcon();
    if (m_defaultImageName.empty())
        m_defaultImageName = m_typeName;
    m_currentKey = "CurrentImage";
    // emplace leaves an existing entry alone, so a second Init does not replace the image mapped
    // to this key.
    m_keyMapping.emplace("CurrentImage", m_defaultImageName);
    m_state = State::Unread;
    m_hasLoadedSize = false;
    return true;
}

// Loads once after each Init, in an order that matters: the folder's images first, because Load
// may delete some of them, then the settings, and last the current image's size, which depends on
// both.
void CImageController::EnsureLoaded() {
    Lock lock(m_lock);
    if (m_state == State::Loaded)
        return;
    const bool cleared = m_state == State::UnreadCleared;
    m_state = State::Loaded; // what follows asks the controller again
    LoadImageA(GetImageFolder());
    // Fresh settings are written only when there is no file; one that exists but cannot be read in
    // full is left as it is.
    if (!Load() && !symbol_fs::Exists(GetImageFolder() + gImageSettingFileName))
        DoSave();
    SymbolImageSet images;
    std::string name;
    m_hasLoadedSize = GetCurrentImages(images, name) && !images.empty();
    if (m_hasLoadedSize) {
        // The size is kept apart from the images, so GetLoadedSize can still answer after
        // CleanupData has dropped them.
        const vexa::ui::Image* first = images.begin()->second;
        m_loadedWidth = short(first ? first->GetWidth() : 0);
        m_loadedHeight = short(first ? first->GetHeight() : 0);
    }
    // CleanupData was called before anything was loaded. Its effect is applied now, after the size
    // and the settings have been read, and the state stays Loaded.
    if (cleared)
        CleanupData();
}

// Unlike the other queries, this does not start a load.
bool CImageController::IsLoaded() {
    Lock lock(m_lock);
    return m_state == State::Loaded;
}

bool CImageController::GetLoadedSize(short& width, short& height) {
    Lock lock(m_lock);
    EnsureLoaded();
    if (!m_hasLoadedSize)
        return false;
    width = m_loadedWidth;
    height = m_loadedHeight;
    return true;
}

std::string CImageController::GetDefaultImageName() {
    EnsureLoaded();
    return m_defaultImageName;
}

std::string CImageController::GetCurrentKey() {
    EnsureLoaded();
    return m_currentKey;
}

std::map<std::string, std::string, caseBlindCompare100> CImageController::GetKeyMapping() {
    EnsureLoaded();
    return m_keyMapping;
}

std::set<std::string> CImageController::GetDeletedImageNames() {
    EnsureLoaded();
    return m_deletedImages;
}

bool CImageController::LoadImageA(const std::string& folder) {
    Lock lock(m_lock);
    EnsureLoaded();
    if (folder.empty())
        return false;
    std::string dir = folder;
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (dir.back() != '/')
        dir += '/';
    std::vector<std::string> names;
    GetBaseImageNames(dir, StateSuffixes(), names);
    // A folder without plain images counts as success, with nothing to add.
    if (names.empty())
        return true;
    // The folder is found and listed once; each state file is then matched from the listing as a path
    // lookup would match it, instead of one lookup (a listing for each missing file) per candidate.
    std::string real = symbol_fs::Resolve(dir);
    while (!real.empty() && real.back() == '/')
        real.pop_back();
    std::vector<std::string> entries;
    vexa::os::ListNames(real, entries);
    real += '/';
    for (const std::string& name : names) {
        if (m_imageSets.count(name))
            continue; // a name already held keeps its set
        OwnedSet set;
        for (const StateImageSuffix& row : gStateImageSuffix) {
            std::string path = real;
            // For the name "a" and a suffix "_x" this looks for "a_x.emf". FindEntry appends the
            // name as it is spelled on disk, and IsPresent then drops a link whose target is gone.
            if (FindEntry(entries, name + row.suffix + ".emf", path) && IsPresent(path))
                set[row.flag] = std::make_unique<vexa::ui::Image>(path);
        }
        m_imageSets.emplace(name, std::move(set));
    }
    return true;
}

// Expects "Default" and "Current" in that order and fails without them; "Mapping" and
// "DeleteImage" may be absent. Values read before a failure stay in effect.
bool CImageController::Load() {
    Lock lock(m_lock);
    EnsureLoaded();
    std::string folder = GetImageFolder();
    CMarkup xml;
    if (folder.empty() || !xml.Load(symbol_fs::Resolve(folder + gImageSettingFileName)))
        return false;
    if (!xml.FindElem("Root") || !xml.IntoElem())
        return false;
    if (!xml.FindElem("Default"))
        return false;
    m_defaultImageName = xml.GetData();
    if (!xml.FindElem("Current"))
        return false;
    m_currentKey = xml.GetData();
    // Marks the place after "Current", so that a file without "Mapping" still has "DeleteImage"
    // looked for from here.
    xml.SavePos("current");
    if (xml.FindElem("Mapping")) {
        xml.IntoElem();
        // Entries from the file replace those with the same key, including the default that Init
        // put under "CurrentImage".
        while (xml.FindElem("KeyName"))
            m_keyMapping[xml.GetData()] = xml.GetAttrib("ImageName");
        xml.OutOfElem();
    } else {
        xml.RestorePos("current");
    }
    if (xml.FindElem("DeleteImage")) {
        xml.IntoElem();
        while (xml.FindElem("ImageName"))
            m_deletedImages.insert(xml.GetData());
        xml.OutOfElem();
    }
    xml.OutOfElem();
    // A deleted image whose files came back is removed again.
    std::set<std::string> deleted = m_deletedImages;
    // The names are on the list already, so they are not remembered again; a save then happens
    // only if a mapping had to be repaired.
    for (const std::string& name : deleted)
        DeleteImage(name, "", false);
    return true;
}

// Rebuilds the whole file from memory, with the elements in the order Load searches for them. An
// empty mapping or deletion list writes no element, which Load accepts.
bool CImageController::DoSave() {
    Lock lock(m_lock);
    EnsureLoaded();
    std::string folder = GetImageFolder();
    if (folder.empty())
        return false;
    CMarkup xml;
    xml.AddElem("Root");
    xml.IntoElem();
    xml.AddElem("Default", m_defaultImageName);
    xml.AddElem("Current", m_currentKey);
    if (!m_keyMapping.empty()) {
        xml.AddElem("Mapping");
        xml.IntoElem();
        for (const auto& [key, image] : m_keyMapping) {
            xml.AddElem("KeyName", key);
            xml.SetAttrib("ImageName", image);
        }
        xml.OutOfElem();
    }
    if (!m_deletedImages.empty()) {
        xml.AddElem("DeleteImage");
        xml.IntoElem();
        for (const std::string& name : m_deletedImages)
            xml.AddElem("ImageName", name);
        xml.OutOfElem();
    }
    xml.OutOfElem();
    return xml.Save(symbol_fs::Resolve(folder + gImageSettingFileName));
}

std::string CImageController::GetFolder() const {
    return IsUnDevice() ? SymbolFileSystem::GetUnDeviceFolder() : SymbolFileSystem::GetDeviceFolder();
}

// LoadImageA, Load, DoSave, AddImage and DeleteImage stop when this is empty, since the file names
// built on it would have no folder.
std::string CImageController::GetImageFolder() const {
    return symbol_fs::ImageFolder(GetFolder(), m_typeName);
}

std::string CImageController::GetSettingFile() {
    Lock lock(m_lock);
    std::string folder = GetImageFolder();
    return folder.empty() ? std::string() : folder + gImageSettingFileName;
}

std::string CImageController::GetFilePathByName(const std::string& imageName, const std::string& ext) const {
    return GetImageFolder() + imageName + ext;
}
std::string CImageController::GetPngFilePathByName(const std::string& imageName) const {
    return GetFilePathByName(imageName, ".png");
}
std::string CImageController::GetEmfFilePathByName(const std::string& imageName) const {
    return GetFilePathByName(imageName, ".emf");
}

bool CImageController::IsUnDevice() const {
    return CSymbolManager::IsUnDevice(m_typeName);
}

// Falls back in two steps: an unknown key takes the current key's image, and without that mapping
// the default name. If only "CurrentImage" is mapped, to "a", then asking for "k" also gives "a".
std::string CImageController::GetImageName(const std::string& key) {
    Lock lock(m_lock);
    EnsureLoaded();
    auto it = m_keyMapping.find(key);
    if (it != m_keyMapping.end())
        return it->second;
    it = m_keyMapping.find(m_currentKey);
    if (it != m_keyMapping.end())
        return it->second;
    return m_defaultImageName;
}

std::string CImageController::GetCurrentImageName() {
    Lock lock(m_lock);
    EnsureLoaded();
    return GetImageName(m_currentKey);
}

// Saves even when the mapping already had this value; ChangeImage skips that case.
void CImageController::SetKeyPrjImageName(const std::string& key, const std::string& imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    m_keyMapping[key] = imageName;
    DoSave();
}

// With a key, only that mapping changes, and false means that it already held this name. With an
// empty key, every mapping is dropped and just the current key is left, pointing at the new image.
bool CImageController::ChangeImage(const std::string& key, const std::string& imageName, bool setDefault) {
    Lock lock(m_lock);
    EnsureLoaded();
    if (!key.empty()) {
        auto it = m_keyMapping.find(key);
        if (it != m_keyMapping.end() && it->second == imageName)
            return false;
        m_keyMapping[key] = imageName;
        DoSave();
        return true;
    }
    if (setDefault) {
        // The new default goes into the device type's register and is stored from there; the
        // default name held by this controller does not change.
        if (OVDeviceTypeRegister* reg = FindRegister()) {
            reg->SetDefaultIcon(imageName);
            GuiMapCenter::Instance()->SaveDeviceType(reg);
        }
    }
    m_keyMapping.clear();
    m_keyMapping[m_currentKey] = imageName;
    DoSave();
    return true;
}

// The pointer leads into the controller's own sets and is good only until DeleteImage or
// CleanupData erases the set.
const CImageController::OwnedSet* CImageController::FindImageSet(std::string_view imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    auto it = m_imageSets.find(imageName);
    return it == m_imageSets.end() ? nullptr : &it->second;
}

// An unknown name leaves out as it was; a known one replaces its content. The set's own images are
// in place before the symbol manager's common image step sees them.
bool CImageController::GetImages(const std::string& imageName, SymbolImageSet& out) {
    Lock lock(m_lock);
    EnsureLoaded();
    auto it = m_imageSets.find(imageName);
    if (it == m_imageSets.end())
        return false;
    out.clear();
    for (const auto& [flag, image] : it->second)
        out[flag] = image.get();
    CSymbolManager::Instance()->GetCommonImage(out);
    return true;
}

// On return imageName tells which image answered: the current one, or the default when the current
// name has no set. After false it holds the default name.
bool CImageController::GetCurrentImages(SymbolImageSet& out, std::string& imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    imageName = GetImageName(m_currentKey);
    if (GetImages(imageName, out))
        return true;
    imageName = m_defaultImageName;
    return GetImages(imageName, out);
}

// Gives each set as it was loaded, without the common image step that GetImages applies.
SymbolImageSets CImageController::GetAllImages() {
    Lock lock(m_lock);
    EnsureLoaded();
    SymbolImageSets out;
    for (const auto& [name, set] : m_imageSets) {
        SymbolImageSet& copy = out[name];
        for (const auto& [flag, image] : set)
            copy[flag] = image.get();
    }
    return out;
}

// Looks at the files on disk rather than the loaded sets, so it needs no load. A flag already
// present in out keeps its path, and the result counts such entries too.
int CImageController::GetImageFullNames(const std::string& imageName, std::map<int, std::string>& out) const {
    std::string folder = GetImageFolder();
    for (const StateImageSuffix& row : gStateImageSuffix) {
        std::string path = folder + imageName + row.suffix + ".emf";
        if (symbol_fs::Exists(path))
            out.emplace(row.flag, path);
    }
    return int(out.size());
}

int CImageController::GetCurrentImageFullNames(std::map<int, std::string>& out) {
    Lock lock(m_lock);
    EnsureLoaded();
    return GetImageFullNames(GetImageName(m_currentKey), out);
}

// The ".png" is made from the ".emf" the first time it is asked for and is reused while it exists.
// The path returned is the unresolved one; the converter gets resolved names. The answer is empty
// when the conversion fails.
std::string CImageController::GetPngFileByKey(const std::string& key) {
    std::string name = GetImageName(key);
    std::string png = GetPngFilePathByName(name);
    if (symbol_fs::Exists(png))
        return png;
    std::string emf = symbol_fs::Resolve(GetEmfFilePathByName(name));
    std::string target = symbol_fs::Resolve(png);
    return SaveHelper::pngFromPicFile(emf.c_str(), target.c_str()) ? png : std::string();
}

bool CImageController::HasImage(const std::string& imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    return m_imageSets.count(imageName) != 0;
}

// A name that is only mapped counts as well, even when no image set was loaded for it.
bool CImageController::IsRecordedImage(const std::string& imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    if (m_imageSets.count(imageName))
        return true;
    return std::any_of(m_keyMapping.begin(), m_keyMapping.end(),
                       [&](const auto& entry) { return entry.second == imageName; });
}

// DeleteImage refuses the names accepted here. One device type has a second such name, which is
// compared without regard to case.
bool CImageController::IsDefaultImage(const std::string& imageName) {
    Lock lock(m_lock);
    EnsureLoaded();
    if (vexa::os::EqualNoCase(m_typeName, "Cisco IOS Switch"))
        return imageName == m_defaultImageName || vexa::os::EqualNoCase(imageName, "L3 IOS Switch");
    return imageName == m_defaultImageName;
}

bool CImageController::AddImage(const std::string& imageName, const std::map<int, std::string>& files) {
    Lock lock(m_lock);
    EnsureLoaded();
    std::string folder = GetImageFolder();
    if (folder.empty())
        return false;
    // Makes an empty set for a new name and reuses that of a known one, so states not listed in
    // files keep their images.
    OwnedSet& set = m_imageSets[imageName];
    for (const auto& file : files) {
        const int flag = file.first;
        const std::string& source = file.second;
        auto row = std::find_if(gStateImageSuffix.begin(), gStateImageSuffix.end(),
                                [&](const StateImageSuffix& r) { return r.flag == flag; });
        // Without a row in the table there is no suffix to build the file name from, so an unknown
        // flag is skipped.
        if (row == gStateImageSuffix.end())
            continue;
        std::string target = symbol_fs::Resolve(folder + imageName + row->suffix + ".emf");
        if (set.count(flag)) {
            set.erase(flag);
            RemoveFile(target);
        }
        std::error_code ec;
        std::filesystem::copy_file(symbol_fs::Resolve(source), target,
                                   std::filesystem::copy_options::overwrite_existing, ec);
        // The image is made from the copy in the folder, not from the source. After a failed copy
        // the state has no image.
        if (!ec)
            set[flag] = std::make_unique<vexa::ui::Image>(target);
    }
    // The name has to leave the deletion list, and the file has to be saved, or the next load
    // would delete the new images.
    if (m_deletedImages.erase(imageName))
        DoSave();
    return true;
}

// A rename deletes the old image, files included, before adding the new one, so the source files
// must not be the old image's own. If the deletion is refused, nothing is added. With equal names
// only the listed states are replaced.
bool CImageController::ModifyImage(const std::string& oldName, const std::string& newName,
                                   const std::map<int, std::string>& files) {
    Lock lock(m_lock);
    if (oldName != newName && !DeleteImage(oldName, newName, true))
        return false;
    return AddImage(newName, files);
}

// Removes the image set with its files, then repairs the mappings that named it. The default image
// is refused, because the fallbacks end there. A name without a set still answers true and has its
// mappings repaired.
bool CImageController::DeleteImage(const std::string& imageName, const std::string& replacement,
                                   bool remember) {
    Lock lock(m_lock);
    EnsureLoaded();
    std::string folder = GetImageFolder();
    if (folder.empty() || IsDefaultImage(imageName))
        return false;
    bool save = false;
    auto it = m_imageSets.find(imageName);
    if (it != m_imageSets.end()) {
        m_imageSets.erase(it);
        for (const StateImageSuffix& row : gStateImageSuffix)
            RemoveFile(folder + imageName + row.suffix + ".emf");
        // The converted picture goes too, or GetPngFileByKey would keep returning it for a later
        // image of the same name.
        RemoveFile(folder + imageName + ".png");
        if (remember) {
            // Saved with the settings, so that Load can remove the image again if its files
            // return.
            m_deletedImages.insert(imageName);
            save = true;
        }
    }
    for (auto& [key, image] : m_keyMapping) {
        if (image != imageName)
            continue;
        if (!replacement.empty()) {
            image = GetImageName(replacement);
        } else if (GetImageName(m_currentKey) == imageName) {
            // The current key itself used the deleted image, so this entry and the current key
            // both move to the default.
            image = m_defaultImageName;
            // This may add an entry during the loop, which std::map allows without upsetting the
            // iteration.
            m_keyMapping[m_currentKey] = m_defaultImageName;
        } else {
            // Other keys follow the current image: with "CurrentImage" mapped to "a" and "k" to
            // "b", deleting "b" maps "k" to "a".
            image = GetImageName(m_currentKey);
        }
        save = true;
    }
    // One save after the loop covers the removal and every repaired mapping; when neither
    // happened, the file is not written.
    if (save)
        DoSave();
    return true;
}

// Empties memory only and leaves the files and saved settings alone. Before the first load it just
// records the wish, so EnsureLoaded still reads everything once and then clears. After a load the
// state stays Loaded, so nothing is read again until the next Init.
bool CImageController::CleanupData() {
    Lock lock(m_lock);
    if (m_state != State::Loaded)
        m_state = State::UnreadCleared;
    m_imageSets.clear();
    m_keyMapping.clear();
    m_deletedImages.clear();
    return true;
}
