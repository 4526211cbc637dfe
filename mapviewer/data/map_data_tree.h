#pragma once
// What the map data pane and the device data page share: the item labels, the image list in its fixed
// order, the folders of a page's stored data, and the data items of one device in one data folder.

#include "networkmodel/datafolder/table_item.h"
#include "platform/ui/wnd/tree_ctrl.h"

#include <map>
#include <string>
#include <vector>

class CCompDevice;
class CNetMap;
class INetMapMediator;
class OVDataFolder;

namespace vexa::ui {
class CImageList;
class CWnd;
} // namespace vexa::ui

namespace map_data {

extern const std::string kConfigurationFiles; // "Configuration Files"
extern const std::string kMapDataFolders;     // "Map DataFolders"
extern const std::string kAttachmentFiles;    // "Attachment Files"
extern const std::string kConfigurationFile;  // "Configuration File"
extern const std::string kConfigFile;         // "<config file>"
extern const std::string kRouteTable;         // "<route table>"
extern const std::string kArpTable;           // "<arp table>"
extern const std::string kMacTable;           // "<mac table>"
extern const std::string kCdpTable;           // "<cdp table>"

// Fixed indices of the image list, then the places found while building it.
enum FixedImage : int {
    kImageFolderClosed = 0,
    kImageDataFolder = 1,
    kImagePage = 8,
    kImageAttachment = 7,
    kFirstSymbolImage = 9,
};
struct TreeImages {
    int symbolOffset = kFirstSymbolImage;
    int showCommand = -1;
    int document = -1;
};

// Fills list (created here, 16 x 16) in the fixed order: the resource images, the device symbols, the
// show-command and the document image. A resource that is missing adds a blank image in its place, so the
// indices that items store stay right.
TreeImages BuildTreeImageList(vexa::ui::CImageList& list, vexa::ui::CWnd* wnd);

// "<route table>" or "<route table>::qualifier"; the same for ARP tables.
std::string QualifiedLabel(const std::string& label, const std::string& qualifier);
// The command name, directly followed by "(time)" when the output has a time.
std::string ShowCommandLabel(const CTableItem& item);

// The page among the mediator's pages of that full name: the one spelt exactly so, else the first that
// differs only in case; null when none.
CNetMap* FindMapByFullName(INetMapMediator* mediator, const std::string& fullName);
// The page's devices in page order that its finder knows, with their components.
std::vector<std::pair<std::string, CCompDevice*>> KnownDevices(CNetMap& map);

// The device's configuration file in the page's own configuration folder (a name in other case when none is
// spelt exactly so); empty when it does not exist.
std::string MapConfigFilePath(const std::string& mapFullName, const std::string& device);
// The page's "DataFolders" folder with a trailing separator; empty when the page file or a level of the
// folder is missing.
std::string PageDataFoldersPath(const std::string& mapFullName);
// The names of the directories (or plain files) directly in a folder, sorted by name.
std::vector<std::string> ListFolder(const std::string& folder, bool directories);

// Data folder items by the folder's name on disk, which the item's label (decoded) may not give back.
using FolderDirs = std::map<vexa::ui::HTREEITEM, std::string>;
// The folder's name on disk of a data folder item; an item not recorded, its label encoded as a file name.
std::string FolderDirOf(const vexa::ui::CTreeCtrl& tree, const FolderDirs& dirs, vexa::ui::HTREEITEM item);

using StoredItems = std::map<vexa::ui::HTREEITEM, CTableItem>;
// Adds the data items of a device in a data folder under parent: configuration, route and ARP tables,
// MAC and CDP tables, show-command outputs; the listed table items are kept under their tree items.
void AddDeviceDataItems(vexa::ui::CTreeCtrl& tree, vexa::ui::HTREEITEM parent, OVDataFolder& folder,
                        const std::string& device, const TreeImages& images, StoredItems& stored);

} // namespace map_data
