/*
 * Supplies the parts from which a device data tree is built: its images and labels, the lookup of
 * a page and its devices, the paths on disk, and the items of one device in one data folder.
 * BuildTreeImageList comes before AddDeviceDataItems, which needs the image indexes it returns. An
 * item's kind travels as its item data, while the table entry behind a route, ARP or command item
 * is kept in a map keyed by the tree handle. Those handles must therefore belong to the same tree
 * that the map is used with.
 */
#include "mapviewer/data/map_data_tree.h"

#include "core/base/pathname.h"
#include "core/storage/host_name.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/kinds.h"
#include "graphics/map/component_list.h"
#include "graphics/map/map_comp_finder.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol_manager.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "networkmodel/datafolder/folder_name_index.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/gdi/image_list.h"

#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <unordered_map>

namespace fs = std::filesystem;
using vexa::ui::HTREEITEM;

namespace map_data {

const std::string kConfigurationFiles = "Configuration Files";
const std::string kMapDataFolders = "Map DataFolders";
const std::string kAttachmentFiles = "Attachment Files";
const std::string kConfigurationFile = "Configuration File";
const std::string kConfigFile = "<config file>";
const std::string kRouteTable = "<route table>";
const std::string kArpTable = "<arp table>";
const std::string kMacTable = "<mac table>";
const std::string kCdpTable = "<cdp table>";

namespace {

constexpr uint32_t kStripId = 3497;
constexpr vexa::ui::COLORREF kStripKey = 0x0000FF00; // pure green

void AddBlank(vexa::ui::CImageList& list) {
    QImage blank(16, 16, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    list.Add(blank);
}

// An icon that cannot be added still takes up a slot as a blank image, so the fixed indexes of the
// images after it do not shift.
void AddIcon(vexa::ui::CImageList& list, uint32_t id) {
    const QIcon icon = vexa::ui::Resources::Instance().LoadIcon(id);
    if (list.Add(icon) < 0)
        AddBlank(list);
}

// Cells are 16 pixels wide, so index 5 is cut from x = 80 to 95. A strip that failed to load gives
// a null cell and ends as a blank image.
void AddStripImage(vexa::ui::CImageList& list, const QPixmap& strip, int index) {
    const QImage cell = strip.isNull() ? QImage() : strip.toImage().copy(index * 16, 0, 16, 16);
    if (cell.isNull() || list.Add(cell, kStripKey) < 0)
        AddBlank(list);
}

} // namespace

// The order of the calls fixes the indexes: strip cell 5 is image 0, the six icons are 1 to 6,
// strip cell 0 is 7 and icon 1547 is 8. Inserting an image among them would renumber those that
// follow.
TreeImages BuildTreeImageList(vexa::ui::CImageList& list, vexa::ui::CWnd* wnd) {
    list.Create(16, 16, vexa::ui::ILC_COLOR32 | vexa::ui::ILC_MASK, 1, 1);
    const QPixmap strip = vexa::ui::Resources::Instance().LoadBitmap(kStripId);
    AddStripImage(list, strip, 5);
    for (uint32_t id : {593u, 6334u, 6335u, 498u, 6332u, 319u})
        AddIcon(list, id);
    AddStripImage(list, strip, 0);
    AddIcon(list, 1547);

    TreeImages images;
    // The count before adding is the index of the next image, here 9. With 40 device symbols
    // added, showCommand becomes 49 and document 50.
    images.symbolOffset = list.GetImageCount();
    vexa::ui::CImageList symbols;
    CSymbolManager::Instance()->GetImageListForDevice(wnd, symbols, 16, true, true);
    for (int i = 0; i < symbols.GetImageCount(); ++i)
        list.Add(symbols.GetImage(i));
    images.showCommand = list.GetImageCount();
    AddIcon(list, 3507);
    images.document = list.GetImageCount();
    AddIcon(list, 501);
    return images;
}

// "<route table>" with the qualifier "red" becomes "<route table>::red"; an empty qualifier leaves
// the label bare.
std::string QualifiedLabel(const std::string& label, const std::string& qualifier) {
    return qualifier.empty() ? label : label + "::" + qualifier;
}

std::string ShowCommandLabel(const CTableItem& item) {
    return item.m_strQualifier.empty() ? item.m_strName : item.m_strName + "(" + item.m_strQualifier + ")";
}

CNetMap* FindMapByFullName(INetMapMediator* mediator, const std::string& fullName) {
    if (!mediator)
        return nullptr;
    std::vector<CNetMap*> maps;
    mediator->GetAllMaps(maps);
    // The exact name first: two pages whose names differ only in case stay apart.
    for (CNetMap* map : maps)
        if (map && map->GetFullName() == fullName)
            return map;
    // Reached when no name matches exactly; the first page in the mediator's order that differs
    // only in case wins.
    for (CNetMap* map : maps)
        if (map && strcasecmp(map->GetFullName().c_str(), fullName.c_str()) == 0)
            return map;
    return nullptr;
}

// The result follows the order of GetAllDevcies, not of the component list, and leaves out names
// without a live device. The pointers are borrowed from the page's components, so they must not
// outlive them.
std::vector<std::pair<std::string, CCompDevice*>> KnownDevices(CNetMap& map) {
    std::vector<std::string> names;
    map.GetAllDevcies(names, false, false, false, false, false);
    std::vector<std::pair<std::string, CCompDevice*>> out;
    if (!map.GetMapCompFinder())
        return out;
    // One walk over the page: for each name the first device of that name that is not deleted, as the
    // finder answers it, without a walk for every name.
    std::unordered_map<std::string, CCompDevice*> byName;
    for (CCompBase* comp : map.GetComponentList()) {
        if (!comp || comp->IsDeleted() || !IsBaseType(comp, BaseType::Device))
            continue;
        // try_emplace keeps the entry already there, so a later device with the same name does not
        // replace the first.
        if (auto* device = dynamic_cast<CCompDevice*>(comp))
            byName.try_emplace(device->GetDevNmgrID(), device);
    }
    out.reserve(names.size());
    for (const std::string& name : names)
        if (const auto found = byName.find(name); found != byName.end())
            out.emplace_back(name, found->second);
    return out;
}

std::string MapConfigFilePath(const std::string& mapFullName, const std::string& device) {
    const std::string folder = CVexaFileSystem(mapFullName, true).GetSub_ConfigFolder(false);
    if (folder.empty())
        return {};
    return FindFileNoCase(folder, CHostName::TransformHostName(device.c_str()) + ".config");
}

// For a page with the file head "site" this is "site_Folders/DataFolders/" beside the page file.
// The result ends in a slash, so a folder name can be appended directly. Nothing is created: a
// missing page or folder gives an empty string.
std::string PageDataFoldersPath(const std::string& mapFullName) {
    std::error_code ec;
    if (mapFullName.empty() || !fs::is_regular_file(mapFullName, ec))
        return {};
    const Pathname page(mapFullName);
    const std::string companion = page.dir() + page.fileHead() + "_Folders/";
    const std::string folders = companion + "DataFolders/";
    if (!fs::is_directory(companion, ec) || !fs::is_directory(folders, ec))
        return {};
    return folders;
}

std::vector<std::string> ListFolder(const std::string& folder, bool directories) {
    std::vector<std::string> names;
    std::error_code ec;
    if (folder.empty())
        return names;
    // With the error code passed in, a folder that cannot be opened yields no entries instead of
    // throwing, and the list stays empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        // A link is followed for the kind test, as a directory listing reports its target.
        const bool isDir = entry.is_directory(ec);
        // When files are asked for, sockets, devices and broken links are left out, as they are
        // neither directories nor regular files.
        if (directories ? isDir : (!isDir && entry.is_regular_file(ec)))
            names.push_back(entry.path().filename().string());
    }
    // Directory order is unspecified, so sorting keeps the list stable between calls. It compares
    // bytes: "Zeta" comes before "alpha".
    std::sort(names.begin(), names.end());
    return names;
}

// Appends the device's items under parent in a fixed order: configuration, route, ARP, MAC and CDP
// tables, then command outputs. A kind for which the folder reports nothing gets no item.
void AddDeviceDataItems(vexa::ui::CTreeCtrl& tree, HTREEITEM parent, OVDataFolder& folder,
                        const std::string& device, const TreeImages& images, StoredItems& stored) {
    // Returns the new handle so that callers can use it as the key into stored.
    auto add = [&](const std::string& text, MapDataItemKind kind, int image) {
        HTREEITEM item = tree.InsertItem(text, image, image, parent);
        tree.SetItemData(item, static_cast<uintptr_t>(kind));
        return item;
    };
    if (!folder.GetConfigFilePath(device, true).empty())
        add(kConfigFile, MapDataItemKind::FolderConfigFile, images.document);
    std::vector<CTableItem> items;
    if (folder.GetRoutingTableNames(device, items))
        for (const CTableItem& t : items)
            stored[add(QualifiedLabel(kRouteTable, t.m_strQualifier), MapDataItemKind::RouteTable,
                       images.document)] = t;
    // The vector is shared by the three queries; emptying it keeps route entries from being added
    // again as ARP tables.
    items.clear();
    if (folder.GetArpTableNames(device, items))
        for (const CTableItem& t : items)
            stored[add(QualifiedLabel(kArpTable, t.m_strQualifier), MapDataItemKind::ArpTable,
                       images.document)] = t;
    // MAC and CDP tables are asked for with an empty qualifier and get a single item with no entry
    // in stored, so code that looks up their handle there must expect to find none.
    if (!folder.GetMacTableFilePath(device, "", true, true).empty())
        add(kMacTable, MapDataItemKind::MacTable, images.document);
    if (!folder.GetCdpTableFilePath(device, "", true, true).empty())
        add(kCdpTable, MapDataItemKind::CdpTable, images.document);
    items.clear();
    if (folder.GetShowCommandOfDevice(device, items))
        for (const CTableItem& t : items)
            stored[add(ShowCommandLabel(t), MapDataItemKind::ShowCommand, images.showCommand)] = t;
}

// A directory recorded for the item wins over its text. Without one, the name is derived from the
// item's label through transToFileName.
std::string FolderDirOf(const vexa::ui::CTreeCtrl& tree, const FolderDirs& dirs, vexa::ui::HTREEITEM item) {
    const auto dir = dirs.find(item);
    return dir != dirs.end() ? dir->second : Pathname::transToFileName(tree.GetItemText(item));
}

} // namespace map_data
