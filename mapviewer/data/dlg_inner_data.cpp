/*
 * Builds a tree of a document's stored data and turns the chosen item into a request for the
 * device data browser. Creating the window runs BuildTree, which gives each item its kind as item
 * data and keeps what a label can't carry reliably in side maps keyed by item handle. A double
 * click, or View in the right-click menu, first selects the item under the cursor and then reaches
 * OpenSelectedItem. There MakeContext climbs from the item to its device and folder to fill the
 * request, while attachments take their own route.
 */
#include "mapviewer/data/dlg_inner_data.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/base/pathname.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_device.h"
#include "graphics/map/net_map.h"
#include "graphics/symbol/symbol_manager.h"
#include "mapviewer/center/gui_map_viewer_center_impl.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/data/map_data_attachment.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/input_state.h"

using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::HTREEITEM;
using vexa::ui::Message;

namespace {

int Kind(const vexa::ui::CTreeCtrl& tree, HTREEITEM item) {
    return static_cast<int>(tree.GetItemData(item));
}

constexpr int K(MapDataItemKind kind) {
    return static_cast<int>(kind);
}

} // namespace

CDlgInnerData::CDlgInnerData(vexa::ui::CWnd* parent) : CDialog(IDD, parent) {
    // Notifications from other controls go on to the default handler. Those from the tree end here
    // with 0, also when their code is neither of the two handled.
    OnMessage(vexa::ui::WM_NOTIFY, [this](Message& msg) -> vexa::ui::LRESULT {
        const auto* hdr = msg.Payload<vexa::ui::NMHDR>();
        if (!hdr || hdr->idFrom != kTreeId)
            return DefWindowProc(msg);
        if (hdr->code == vexa::ui::NM_DBLCLK)
            OnTreeDoubleClick();
        else if (hdr->code == vexa::ui::NM_RCLICK)
            OnTreeRightClick();
        return 0;
    });
}

CDlgInnerData::~CDlgInnerData() {
    // Members die in reverse order of declaration, so m_imageList would go before m_tree.
    // Destroying the window here means it is gone while its images still exist.
    m_tree.DestroyWindow();
}

bool CDlgInnerData::Create(vexa::ui::CWnd* parent) {
    return CreateChild(parent);
}

bool CDlgInnerData::OnInitDialog() {
    CDialog::OnInitDialog();
    // 232 x 206 dialog units.
    GetWidget()->resize(348, 335);
    m_tree.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, CRect(0, 0, 347, 335), this, kTreeId);
    // This has to come before BuildTree: AddPage takes its image numbers from m_images, including
    // the offset of the device symbols.
    m_images = map_data::BuildTreeImageList(m_imageList, this);
    m_tree.SetImageList(&m_imageList, vexa::ui::TVSIL_NORMAL);
    BuildTree();
    return true;
}

void CDlgInnerData::OnSize(uint32_t type, int cx, int cy) {
    // The resize in OnInitDialog comes before m_tree.Create, so a size change can arrive while
    // there is no tree window to move.
    if (m_tree.IsWindow())
        m_tree.MoveWindow(CRect(0, 0, cx, cy), true);
    CDialog::OnSize(type, cx, cy);
}

bool CDlgInnerData::OnCommand(uint32_t id) {
    // The command comes from the menu in OnTreeRightClick, which has already selected the clicked
    // item.
    if (id == kViewCommand) {
        OpenSelectedItem();
        return true;
    }
    return CDialog::OnCommand(id);
}

// ---- building the tree

void CDlgInnerData::BuildTree() {
    if (!mediator)
        return;
    std::vector<CNetMap*> maps;
    mediator->GetAllMaps(maps);
    // A page whose full name is not an existing path gets no item at all.
    for (CNetMap* map : maps)
        if (map && Pathname(map->GetFullName()).exists())
            AddPage(*map);
    // These stay null when no page supplied such an item, for instance when none of the pages has
    // devices.
    for (HTREEITEM item : {m_firstPage, m_firstConfigGroup, m_firstDataFolder})
        if (item)
            m_tree.Expand(item, vexa::ui::TVE_EXPAND);
}

void CDlgInnerData::AddPage(CNetMap& map) {
    // The kind goes into the item data because clicks, Ancestor and MakeContext all decide by it
    // and not by the label.
    auto add = [this](const std::string& text, MapDataItemKind kind, int image, HTREEITEM parent) {
        HTREEITEM item = m_tree.InsertItem(text, image, image, parent);
        m_tree.SetItemData(item, static_cast<uintptr_t>(kind));
        return item;
    };
    const std::string fullName = map.GetFullName();
    HTREEITEM page = add(map.GetName(), MapDataItemKind::Page, map_data::kImagePage, vexa::ui::TVI_ROOT);
    m_pageFullNames[page] = fullName;
    if (!m_firstPage)
        m_firstPage = page;
    std::vector<std::string> names;
    // The names serve just for this test: a page without devices stays a bare page item. The
    // devices listed below come from KnownDevices.
    map.GetAllDevcies(names, false, false, false, false, false);
    if (names.empty())
        return;

    // One finder walk for the whole page: the symbol image of each known device.
    const std::vector<std::pair<std::string, CCompDevice*>> devices = map_data::KnownDevices(map);
    // Device symbols sit behind the tree's own images in one list, hence the offset: symbol index
    // 5 with an offset of 10 gives image 15. A sub type of -1 is looked up as 2.
    auto symbolImage = [this](CCompDevice* device) {
        const int subType = device->GetSubType();
        return CSymbolManager::Instance()->GetImageListIndex(subType == -1 ? 2 : subType) +
               m_images.symbolOffset;
    };

    HTREEITEM configGroup =
        add(map_data::kConfigurationFiles, MapDataItemKind::ConfigGroup, m_images.document, page);
    if (!m_firstConfigGroup)
        m_firstConfigGroup = configGroup;
    // Only devices with a configuration file in the page are listed, so the group may end up with
    // no children.
    for (const auto& [name, device] : devices)
        if (!map_data::MapConfigFilePath(fullName, name).empty())
            add(name, MapDataItemKind::MapConfigDevice, symbolImage(device), configGroup);

    HTREEITEM folderGroup =
        add(map_data::kMapDataFolders, MapDataItemKind::DataFolderGroup, m_images.document, page);
    const std::string dataFolders = map_data::PageDataFoldersPath(fullName);
    if (dataFolders.empty())
        return;
    for (const std::string& dir : map_data::ListFolder(dataFolders, true)) {
        // The label is a converted form of the directory name, while paths need the name as it is
        // on disk. That is why dir is kept in m_folderDirs under the item's handle.
        HTREEITEM folderItem = add(Pathname::transFromFileName(dir), MapDataItemKind::DataFolder,
                                   map_data::kImageDataFolder, folderGroup);
        m_folderDirs[folderItem] = dir;
        if (!m_firstDataFolder)
            m_firstDataFolder = folderItem;
        OVDataFolder folder(dataFolders + dir);
        // Each known device gets an item under each folder, with or without data there: 3 folders
        // and 4 devices make 12 device items. AddDeviceDataItems then hangs the tables and command
        // outputs below and is handed m_stored for their details.
        for (const auto& [name, device] : devices) {
            HTREEITEM deviceItem = add(name, MapDataItemKind::FolderDevice, symbolImage(device), folderItem);
            map_data::AddDeviceDataItems(m_tree, deviceItem, folder, name, m_images, m_stored);
        }
    }

    HTREEITEM attachments =
        add(map_data::kAttachmentFiles, MapDataItemKind::AttachmentGroup, map_data::kImagePage, page);
    const std::string docs = CVexaFileSystem(fullName, false).GetSub_ExtDocFolder(false);
    if (docs.empty())
        return;
    for (const std::string& file : map_data::ListFolder(docs, false))
        add(file, MapDataItemKind::Attachment, map_data::kImageAttachment, attachments);
}

// ---- names around an item

HTREEITEM CDlgInnerData::Ancestor(HTREEITEM item, int kind) const {
    // The walk starts at the item itself, so a page or folder item is found as its own ancestor. A
    // null item gives null.
    for (; item; item = m_tree.GetParentItem(item))
        if (Kind(m_tree, item) == kind)
            return item;
    return nullptr;
}

std::string CDlgInnerData::GetPageFullName(HTREEITEM item) const {
    // The page item keeps its page's full name: two pages whose names differ only in case stay apart.
    HTREEITEM page = Ancestor(item, K(MapDataItemKind::Page));
    const auto known = m_pageFullNames.find(page);
    if (known == m_pageFullNames.end() || !mediator)
        return {};
    std::vector<CNetMap*> maps;
    // The tree is not rebuilt when the document changes, so the remembered name is checked against
    // the pages the mediator has now. A page whose full name has changed since gives an empty
    // string.
    mediator->GetAllMaps(maps);
    for (CNetMap* map : maps)
        if (map && map->GetFullName() == known->second)
            return known->second;
    return {};
}

std::string CDlgInnerData::GetDataFolderName(HTREEITEM item) const {
    HTREEITEM folder = Ancestor(item, K(MapDataItemKind::DataFolder));
    if (!folder)
        return {};
    return map_data::FolderDirOf(m_tree, m_folderDirs, folder);
}

std::string CDlgInnerData::GetDeviceName(HTREEITEM item) const {
    // Devices under the configuration group have the kind MapConfigDevice and are not found here.
    // MakeContext reads their name from the item's own text.
    HTREEITEM device = Ancestor(item, K(MapDataItemKind::FolderDevice));
    return device ? m_tree.GetItemText(device) : std::string();
}

// ---- opening

bool CDlgInnerData::MakeContext(HTREEITEM item, MapInnerDataContext& context) const {
    if (!item)
        return false;
    const int kind = Kind(m_tree, item);
    // These fields are written before the kind is judged, so the context is partly filled even
    // when the result is false. Use it only after true.
    context.mediator = mediator;
    context.mapFullName = GetPageFullName(item);
    context.dataKind = kind;
    const auto stored = m_stored.find(item);
    switch (static_cast<MapDataItemKind>(kind)) {
    case MapDataItemKind::MapConfigDevice:
    case MapDataItemKind::FolderDevice:
        // A device item inside a data folder asks for the same thing as one in the configuration
        // group: kind 3, the device's name and no data folder.
        context.dataKind = K(MapDataItemKind::MapConfigDevice);
        context.device = m_tree.GetItemText(item);
        return true;
    case MapDataItemKind::FolderConfigFile:
    case MapDataItemKind::MacTable:
    case MapDataItemKind::CdpTable:
        context.device = GetDeviceName(item);
        context.dataFolder = GetDataFolderName(item);
        return true;
    case MapDataItemKind::RouteTable:
    case MapDataItemKind::ArpTable:
        // The qualifier is taken from the stored entry and not cut out of the label. Without an
        // entry there is no request to make.
        if (stored == m_stored.end())
            return false;
        context.device = GetDeviceName(item);
        context.dataFolder = GetDataFolderName(item);
        context.execTime = stored->second.m_strQualifier;
        return true;
    case MapDataItemKind::ShowCommand:
        if (stored == m_stored.end())
            return false;
        context.device = GetDeviceName(item);
        context.dataFolder = GetDataFolderName(item);
        context.showCommand = stored->second.m_strName;
        context.execTime = stored->second.m_strQualifier;
        return true;
    default:
        return false;
    }
}

void CDlgInnerData::OpenSelectedItem() {
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!item)
        return;
    if (Kind(m_tree, item) == K(MapDataItemKind::Attachment)) {
        // The base OK action is skipped: on this modeless pane it would hide the pane for good.
        map_data::OpenAttachment(GetPageFullName(item), m_tree.GetItemText(item));
        return;
    }
    MapInnerDataContext context;
    // Pages, groups and folders yield no request, so opening them does nothing.
    if (MakeContext(item, context))
        GuiMapViewerCenter::Instance()->ShowTabMapDataWnd(context, GuiMapViewerCenterImpl::GetMainWnd());
}

HTREEITEM CDlgInnerData::SelectItemUnderCursor() {
    // The message position is in screen coordinates and has to be converted before the hit test.
    // Over empty space the old selection stays, which is why callers must look at the returned
    // item.
    CPoint pt = vexa::ui::GetMessagePos();
    m_tree.ScreenToClient(pt);
    HTREEITEM item = m_tree.HitTest(pt);
    if (item)
        m_tree.SelectItem(item);
    return item;
}

void CDlgInnerData::OnTreeDoubleClick() {
    // Without this test a double click on empty space would open whatever was selected before.
    if (SelectItemUnderCursor())
        OpenSelectedItem();
}

void CDlgInnerData::OnTreeRightClick() {
    HTREEITEM item = SelectItemUnderCursor();
    if (!item)
        return;
    // Kinds that only group other items get no menu, since View would have nothing to open.
    switch (static_cast<MapDataItemKind>(Kind(m_tree, item))) {
    case MapDataItemKind::Page:
    case MapDataItemKind::ConfigGroup:
    case MapDataItemKind::DataFolderGroup:
    case MapDataItemKind::DataFolder:
    case MapDataItemKind::AttachmentGroup:
        return;
    default:
        break;
    }
    vexa::ui::CMenu bar;
    vexa::ui::CMenu data;
    // The popup is moved into bar, so from there on it is reached through GetSubMenu(0) and no
    // longer through data.
    data.AppendMenu(vexa::ui::MF_STRING, kViewCommand, "View");
    bar.AppendPopup("Data", std::move(data));
    // TPM_RETURNCMD hands the choice back as the result, with 0 for a dismissed menu. A real
    // choice is then sent as WM_COMMAND and arrives in OnCommand.
    const uint32_t chosen =
        vexa::ui::TrackPopupMenu(*bar.GetSubMenu(0), vexa::ui::TPM_RETURNCMD, vexa::ui::GetCursorPos(), this);
    if (chosen != 0)
        SendMessage(vexa::ui::WM_COMMAND, chosen);
}
