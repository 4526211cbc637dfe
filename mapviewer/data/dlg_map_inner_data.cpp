/*
 * Shows the stored data of one page, device by device: a device list, a tree of the chosen
 * device's data, and two read-only boxes for the content and its note. A newly selected row
 * refills the tree and applies m_context again, so the next device opens on the same kind of data
 * where it has some. Selecting a tree item leads through ShowSelectedItem to ResolveSelectedFile,
 * which finds the file and records the choice in m_context. The handles in m_stored and
 * m_folderDirs belong to the current tree and are dropped at each refill.
 */
#include "mapviewer/data/dlg_map_inner_data.h"

#include "core/base/pathname.h"
#include "core/text/stl_helper.h"
#include "core/text/utf8.h"
#include "graphics/comp/comp_device.h"
#include "graphics/comp/component_page.h"
#include "graphics/map/page_document.h"
#include "graphics/symbol/symbol_manager.h"
#include "guitoolkit/dialogs/input_message_dlg.h"
#include "mapviewer/data/map_data_text.h"
#include "networkmodel/datafolder/ov_data_folder.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/input_state.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <strings.h>

#include <filesystem>

namespace fs = std::filesystem;
using vexa::ui::CPoint;
using vexa::ui::CRect;
using vexa::ui::HTREEITEM;
using vexa::ui::Message;

namespace {

constexpr uint32_t kVkF = 'F';
constexpr uint32_t kVkF3 = 0x72;
constexpr const char* kContentCaption = "View selected device data here:";
constexpr const char* kNoteCaption = "View notes of this device data:";

// Dialog units of the page's layout ("MS Shell Dlg" 8) in pixels.
CRect Dlu(int x, int y, int cx, int cy) {
    // Integer division cuts fractions off. The right and bottom edges are scaled from the sums, so
    // controls that touch in dialog units also touch in pixels. Dlu(119, 14, 415, 207) gives left
    // 178, top 22, right 801 and bottom 359.
    auto px = [](int v) { return v * 3 / 2; };
    auto py = [](int v) { return v * 13 / 8; };
    return CRect(px(x), py(y), px(x + cx), py(y + cy));
}

vexa::ui::DialogControl Static(uint32_t id, const char* text, CRect rect) {
    vexa::ui::DialogControl c;
    c.kind = vexa::ui::DialogControlKind::Static;
    c.id = id;
    c.text = text;
    c.rect = rect;
    return c;
}

constexpr int K(MapDataItemKind kind) {
    return static_cast<int>(kind);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool Exists(const std::string& path) {
    // With an error code the test does not throw on a file system error: a path that can't be
    // examined counts as missing.
    std::error_code ec;
    return !path.empty() && fs::exists(path, ec);
}

// A right press on the content or note box opens the box's menu; the press goes no further.
class BoxMenuFilter : public QObject {
public:
    // The page is borrowed. It owns the filter and so has to outlive its use.
    explicit BoxMenuFilter(CDlgMapInnerData* page) : m_page(page) {}
    bool eventFilter(QObject* obj, QEvent* ev) override {
        // Qt sends this event in addition to the mouse press. Swallowing it keeps the editor's
        // standard menu from appearing as well.
        if (ev->type() == QEvent::ContextMenu)
            return true;
        // Qt reports the second of two quick presses as a double click, so both types are needed
        // to catch each right press.
        if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() != Qt::RightButton)
            return false;
        const QPoint global = me->globalPosition().toPoint();
        // The filter serves both boxes; the property set in OnInitDialog tells which one was
        // pressed.
        m_page->ShowBoxMenu(obj->property("vexaBoxId").toUInt(), CPoint(global.x(), global.y()));
        return true;
    }

private:
    CDlgMapInnerData* m_page;
};

} // namespace

CDlgMapInnerData::CDlgMapInnerData() : CDialog(IDD, nullptr) {
    // The captions are made by hand only when the resources hold no such dialog. Otherwise they
    // would exist twice.
    if (!vexa::ui::Resources::Instance().FindDialog(IDD)) {
        AddControl(Static(7054, "Select device first:", Dlu(7, 3, 94, 10)));
        AddControl(Static(7055, "Select device data:", Dlu(7, 145, 94, 10)));
        AddControl(Static(kContentCaptionId, kContentCaption, Dlu(119, 3, 412, 10)));
        AddControl(Static(kNoteCaptionId, kNoteCaption, Dlu(119, 224, 389, 10)));
    }
    OnMessage(vexa::ui::WM_NOTIFY, [this](Message& msg) -> vexa::ui::LRESULT {
        const auto* hdr = msg.Payload<vexa::ui::NMHDR>();
        // A list-view notification carries its header inside a larger structure. Taking hdr from
        // there lets the tests below treat both payload types alike.
        if (const auto* lv = msg.Payload<vexa::ui::NMLISTVIEW>())
            hdr = &lv->hdr;
        if (hdr && hdr->idFrom == kDeviceListId) {
            OnDeviceListNotify(hdr->code);
            return 0;
        }
        if (hdr && hdr->idFrom == kDataTreeId) {
            // Only clicks load data. Code that selects a tree item itself must call
            // ShowSelectedItem afterwards, as SelectFirstDevice and ApplyContext do.
            if (hdr->code == vexa::ui::NM_CLICK)
                OnTreeClick();
            return 0;
        }
        return DefWindowProc(msg);
    });
}

CDlgMapInnerData::~CDlgMapInnerData() {
    // In a destructor this call reaches this class's own OnDestroy. The child windows go while the
    // image lists and the event filter they use are still alive.
    OnDestroy();
}

void CDlgMapInnerData::OnDestroy() {
    m_content.DestroyWindow();
    m_note.DestroyWindow();
    m_tree.DestroyWindow();
    m_list.DestroyWindow();
}

bool CDlgMapInnerData::OnInitDialog() {
    CDialog::OnInitDialog();
    // In pixels this is 807 by 500.
    const CRect size = Dlu(0, 0, 538, 308);
    GetWidget()->resize(size.Width(), size.Height());

    m_list.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::LVS_ALIGNLEFT | vexa::ui::LVS_REPORT |
                      vexa::ui::LVS_SHOWSELALWAYS | vexa::ui::LVS_NOCOLUMNHEADER,
                  Dlu(5, 14, 109, 129), this, kDeviceListId);
    CSymbolManager::Instance()->GetImageListForDevice(&m_list, m_listImages, 16, true, true);
    m_list.SetImageList(&m_listImages, vexa::ui::LVSIL_SMALL);
    m_list.SetExtendedStyle(vexa::ui::LVS_EX_INFOTIP);
    m_list.InsertColumn(0, "Device", vexa::ui::LVCFMT_LEFT, m_list.GetClientRect().Width() - 21);

    m_tree.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, Dlu(5, 156, 109, 149), this, kDataTreeId);
    m_images = map_data::BuildTreeImageList(m_treeImageList, this);
    m_tree.SetImageList(&m_treeImageList, vexa::ui::TVSIL_NORMAL);

    m_content.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE, Dlu(119, 14, 415, 207), this, kContentId);
    m_note.Create(vexa::ui::WS_CHILD | vexa::ui::WS_VISIBLE | vexa::ui::ES_MULTILINE |
                      vexa::ui::ES_AUTOVSCROLL,
                  Dlu(118, 236, 415, 69), this, kNoteId);
    // Both boxes only show what is stored.
    if (auto* editor = m_content.Editor())
        editor->setReadOnly(true);
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_note.GetWidget()))
        plain->setReadOnly(true);

    // The mask limits the format to face and size. The height counts in twips, 20 to a point, so
    // 180 means 9 points.
    vexa::ui::CHARFORMAT2A cf;
    cf.dwMask = vexa::ui::CFM_FACE | vexa::ui::CFM_SIZE;
    cf.yHeight = 180; // 12 pixels at 96 dots per inch
    cf.SetFaceName("Courier New");
    m_content.SetDefaultCharFormat(cf);

    // The filter has to exist before watch installs it.
    m_boxMenuFilter = std::make_unique<BoxMenuFilter>(this);
    auto watch = [this](QAbstractScrollArea* area, uint32_t id) {
        if (!area)
            return;
        // In a Qt scroll area mouse events go to the viewport, while other events can reach the
        // area itself. Both are watched and carry the same box id.
        for (QWidget* w : {static_cast<QWidget*>(area), area->viewport()}) {
            w->setProperty("vexaBoxId", id);
            w->installEventFilter(m_boxMenuFilter.get());
        }
    };
    watch(m_content.Editor(), kContentId);
    watch(qobject_cast<QAbstractScrollArea*>(m_note.GetWidget()), kNoteId);

    // This needs rows from FillDeviceList; with an empty list it does nothing.
    SelectFirstDevice();
    return true;
}

// ---- the page's map and device list

CNetMap* CDlgMapInnerData::Map() const {
    // The page is looked up by name at each call and not cached, because the document can lose it
    // while this window is open. Callers must be ready for null.
    return map_data::FindMapByFullName(mediator, m_mapFullName);
}

int CDlgMapInnerData::SelectedRow() const {
    vexa::ui::POSITION pos = m_list.GetFirstSelectedItemPosition();
    // With several rows selected the first one counts; -1 means none.
    return pos ? m_list.GetNextSelectedItem(pos) : -1;
}

void CDlgMapInnerData::SelectRow(int row) {
    // The position moves on before the row's state is changed, so clearing a row does not disturb
    // the walk. Between clearing the old row and selecting the new one nothing may be selected, a
    // state OnDeviceListNotify ignores.
    vexa::ui::POSITION pos = m_list.GetFirstSelectedItemPosition();
    while (pos) {
        const int selected = m_list.GetNextSelectedItem(pos);
        if (selected != row)
            m_list.SetItemState(selected, 0, vexa::ui::LVIS_SELECTED);
    }
    m_list.SetItemState(row, vexa::ui::LVIS_SELECTED | vexa::ui::LVIS_FOCUSED,
                        vexa::ui::LVIS_SELECTED | vexa::ui::LVIS_FOCUSED);
    m_list.EnsureVisible(row, false);
}

void CDlgMapInnerData::FillDeviceList() {
    m_list.DeleteAllItems();
    CNetMap* map = Map();
    if (!map)
        return;
    // This list has an image list of its own that holds device symbols, so the index is used
    // without the offset the data tree needs.
    for (const auto& [name, device] : map_data::KnownDevices(*map))
        m_list.InsertItem(m_list.GetItemCount(), name,
                          CSymbolManager::Instance()->GetImageListIndex(device->GetSubType()));
}

void CDlgMapInnerData::SelectFirstDevice() {
    if (m_list.GetItemCount() == 0)
        return;
    SelectRow(0);
    // The tree is filled directly because the notification from SelectRow is ignored when row 0 is
    // already m_lastIndex. The first root item is the page's configuration file if the device has
    // one, otherwise the first data folder.
    FillDataTree(m_list.GetItemText(0, 0));
    if (HTREEITEM first = m_tree.GetRootItem()) {
        m_tree.SelectItem(first);
        m_tree.EnsureVisible(first);
        ShowSelectedItem();
    }
}

void CDlgMapInnerData::OnDeviceListNotify(uint32_t code) {
    if (code == vexa::ui::LVN_ITEMCHANGED) {
        const int row = SelectedRow();
        // One change of selection can send several notifications, for the row that loses it and
        // the row that gains it. Those without a selected row or without a new one are dropped.
        if (row < 0 || row == m_lastIndex)
            return;
        // This must be set before ApplyContext, which selects the row again and can come back
        // here. The second visit then ends at the test above.
        m_lastIndex = row;
        // Only the device changes in m_context; kind, folder and command stay. After a MAC table
        // in one folder, the next device opens on its own MAC table in that folder.
        m_context.device = m_list.GetItemText(row, 0);
        // ApplyContext returns at once while the kind is -1, so the tree has to be filled here for
        // that case.
        FillDataTree(m_context.device);
        ApplyContext(m_context, false);
        return;
    }
    if (code == vexa::ui::NM_CLICK || code == vexa::ui::NM_DBLCLK || code == vexa::ui::NM_RCLICK ||
        code == vexa::ui::NM_RDBLCLK) {
        // A click below the last row selects that row, so the page keeps a current device. With 5
        // rows that is row 4.
        CPoint pt = vexa::ui::GetMessagePos();
        m_list.ScreenToClient(pt);
        const int count = m_list.GetItemCount();
        if (m_list.HitTest(pt) < 0 && count > 0)
            SelectRow(count - 1);
    }
}

// ---- the data tree

void CDlgMapInnerData::FillDataTree(const std::string& device) {
    CNetMap* map = Map();
    // An empty name or a lost page leaves the present tree standing.
    if (device.empty() || !map)
        return;
    // Both maps are keyed by item handles that die with the items, so the three are always cleared
    // together.
    m_tree.DeleteAllItems();
    m_stored.clear();
    m_folderDirs.clear();
    const std::string fullName = PageDocument(*map).GetFullName();
    auto add = [this](const std::string& text, MapDataItemKind kind, int image, HTREEITEM parent) {
        HTREEITEM item = m_tree.InsertItem(text, image, image, parent);
        m_tree.SetItemData(item, static_cast<uintptr_t>(kind));
        return item;
    };
    if (!map_data::MapConfigFilePath(fullName, device).empty())
        add(map_data::kConfigurationFile, MapDataItemKind::MapConfigDevice, m_images.document,
            vexa::ui::TVI_ROOT);
    const std::string dataFolders = map_data::PageDataFoldersPath(fullName);
    if (dataFolders.empty())
        return;
    // For a device that is not on the map the folders are still listed, but without children.
    const bool known = component_page::FindDevice(*map, device.c_str()) != nullptr;
    for (const std::string& dir : map_data::ListFolder(dataFolders, true)) {
        // Folders are root items here and the device's data hangs directly below them.
        // ResolveSelectedFile, UpdateCaptions and Matches rely on this when they take an item's
        // parent as its folder.
        HTREEITEM folderItem = add(Pathname::transFromFileName(dir), MapDataItemKind::DataFolder,
                                   map_data::kImageDataFolder, vexa::ui::TVI_ROOT);
        m_folderDirs[folderItem] = dir;
        OVDataFolder folder(dataFolders + dir);
        if (known)
            map_data::AddDeviceDataItems(m_tree, folderItem, folder, device, m_images, m_stored);
        m_tree.Expand(folderItem, vexa::ui::TVE_EXPAND);
    }
}

std::string CDlgMapInnerData::ResolveSelectedFile() {
    CNetMap* map = Map();
    const int row = SelectedRow();
    HTREEITEM item = m_tree.GetSelectedItem();
    if (!map || row < 0 || !item)
        return {};
    const std::string device = m_list.GetItemText(row, 0);
    const int kind = static_cast<int>(m_tree.GetItemData(item));
    // Besides finding the path, this method records what is being shown. ApplyContext uses the
    // record when another device is chosen.
    m_context.dataKind = kind;
    if (kind == K(MapDataItemKind::MapConfigDevice))
        return map_data::MapConfigFilePath(PageDocument(*map).GetFullName(), device);
    // The test relies on the numbering of MapDataItemKind: the kinds stored in data folders run
    // without a gap from 7 to 12. A new kind placed in between would pass as one of them.
    if (kind < K(MapDataItemKind::FolderConfigFile) || kind > K(MapDataItemKind::ShowCommand))
        return {};

    const std::string dataFolders = map_data::PageDataFoldersPath(PageDocument(*map).GetFullName());
    HTREEITEM parent = m_tree.GetParentItem(item);
    if (dataFolders.empty() || !parent)
        return {};
    m_context.dataFolder = map_data::FolderDirOf(m_tree, m_folderDirs, parent);
    OVDataFolder folder(dataFolders + m_context.dataFolder);
    const std::string text = m_tree.GetItemText(item);
    // Cuts the qualifier out of a label: the table's label followed by "::blue" gives "blue". A
    // label without "::" belongs to the unqualified table and gives an empty string.
    auto qualifier = [&](const std::string& label) {
        if (text.find("::") == std::string::npos)
            return std::string();
        std::string q = text;
        StlHelper::replaceString(q, label + "::", "");
        m_context.execTime = q;
        return q;
    };
    std::string path;
    switch (static_cast<MapDataItemKind>(kind)) {
    case MapDataItemKind::FolderConfigFile:
        path = folder.GetConfigFilePath(device, true);
        break;
    case MapDataItemKind::RouteTable:
        path = folder.GetRouteTableFilePath(device, qualifier(map_data::kRouteTable), "", true, true);
        break;
    case MapDataItemKind::ArpTable:
        path = folder.GetArpTableFilePath(device, qualifier(map_data::kArpTable), "", true, true);
        break;
    case MapDataItemKind::MacTable:
        path = folder.GetMacTableFilePath(device, "", true, true);
        break;
    case MapDataItemKind::CdpTable:
        path = folder.GetCdpTableFilePath(device, "", true, true);
        break;
    case MapDataItemKind::ShowCommand: {
        const auto stored = m_stored.find(item);
        if (stored == m_stored.end())
            return {};
        // Command and time come from the stored entry, not from the label, and the same entry
        // leads to the file.
        m_context.showCommand = stored->second.m_strName;
        m_context.execTime = stored->second.m_strQualifier;
        path = folder.GetShowCommandFilePath(stored->second, true);
        break;
    }
    default:
        break;
    }
    return Exists(path) ? path : std::string();
}

void CDlgMapInnerData::ShowSelectedItem() {
    if (!Map())
        return;
    // Search positions refer to the text being replaced, so the search ends here. F3 then does
    // nothing until a new search is started.
    m_searchStart = -1;
    m_searchText.clear();
    if (SelectedRow() < 0 || !m_tree.GetSelectedItem())
        return;
    const std::string path = ResolveSelectedFile();
    if (!Exists(path)) {
        // Emptying both boxes keeps the previous item's data from standing under the new
        // selection.
        m_content.SetWindowText("");
        m_note.SetWindowText("");
        UpdateCaptions();
        return;
    }
    std::string data;
    std::string note;
    // Data and note share one file and are split after reading.
    map_data::SplitDataText(map_data::ReadDataFileText(path), data, note);
    m_note.SetWindowText(note);
    // A formatted copy lies beside the plain file, with the ending added to the whole name:
    // "a.txt" has "a.txt.rtf". It replaces only the content; the note still comes from the plain
    // file.
    const std::string rich = path + ".rtf";
    if (!Exists(rich)) {
        m_content.SetWindowText(data);
        m_content.SetModify(false);
    } else {
        m_content.OnOpen(rich.c_str(), 0);
    }
    UpdateCaptions();
}

void CDlgMapInnerData::UpdateCaptions() {
    CNetMap* map = Map();
    if (!map)
        return;
    // The captions are worked out from the two selections and not from m_context, so they can be
    // refreshed at any time.
    const int row = SelectedRow();
    const std::string device = row >= 0 ? m_list.GetItemText(row, 0) : std::string();
    std::string kindText;
    std::string folderText;
    if (HTREEITEM item = m_tree.GetSelectedItem()) {
        const auto kind = static_cast<MapDataItemKind>(m_tree.GetItemData(item));
        const std::string text = m_tree.GetItemText(item);
        HTREEITEM parent = m_tree.GetParentItem(item);
        const bool inFolder =
            parent && !map_data::PageDataFoldersPath(PageDocument(*map).GetFullName()).empty();
        // Adds the qualifier to the plain wording: a route table labelled with "::blue" reads
        // "route table blue". Outside a data folder the plain wording stands alone.
        auto qualified = [&](const std::string& label, const char* plain) {
            std::string out = plain;
            if (inFolder && text.find("::") != std::string::npos) {
                std::string q = text;
                StlHelper::replaceString(q, label + "::", "");
                out += " " + q;
            }
            return out;
        };
        switch (kind) {
        case MapDataItemKind::MapConfigDevice:
            kindText = "config file";
            break;
        case MapDataItemKind::FolderConfigFile:
            kindText = "config file";
            break;
        case MapDataItemKind::RouteTable:
            kindText = qualified(map_data::kRouteTable, "route table");
            break;
        case MapDataItemKind::ArpTable:
            kindText = qualified(map_data::kArpTable, "arp table");
            break;
        case MapDataItemKind::MacTable:
            kindText = "mac table";
            break;
        case MapDataItemKind::CdpTable:
            kindText = "cdp table";
            break;
        case MapDataItemKind::ShowCommand:
            // The caption shows the command's name alone, without the time that tells its outputs
            // apart.
            if (const auto stored = m_stored.find(item); inFolder && stored != m_stored.end())
                kindText = stored->second.m_strName;
            break;
        default:
            break;
        }
        if (inFolder && kind >= MapDataItemKind::FolderConfigFile && kind <= MapDataItemKind::ShowCommand)
            folderText = m_tree.GetItemText(parent);
    }
    if (!device.empty() && !kindText.empty()) {
        std::string caption = device + " | " + kindText;
        // The note caption is set before the folder is added, so only the content caption names
        // it. For device R1 and folder Lab they read "Note:(R1 | mac table)" and "R1 | mac table |
        // Lab".
        SetDlgItemText(kNoteCaptionId, "Note:(" + caption + ")");
        if (!folderText.empty())
            caption += " | " + folderText;
        SetDlgItemText(kContentCaptionId, caption);
    } else {
        // Items that show no data, such as folders, leave kindText empty and bring back the
        // general captions.
        SetDlgItemText(kContentCaptionId, kContentCaption);
        SetDlgItemText(kNoteCaptionId, kNoteCaption);
    }
}

void CDlgMapInnerData::OnTreeClick() {
    CPoint pt = vexa::ui::GetMessagePos();
    m_tree.ScreenToClient(pt);
    // A click on empty space keeps the selection and the shown data. A click on the selected item
    // reads its file again.
    if (HTREEITEM item = m_tree.HitTest(pt)) {
        m_tree.SelectItem(item);
        ShowSelectedItem();
    }
}

// ---- applying a context

bool CDlgMapInnerData::Matches(HTREEITEM item, const MapInnerDataContext& c, bool exact) const {
    const int kind = static_cast<int>(m_tree.GetItemData(item));
    if (kind != c.dataKind)
        return false;
    HTREEITEM parent = m_tree.GetParentItem(item);
    const bool inFolder =
        parent && EqualNoCase(map_data::FolderDirOf(m_tree, m_folderDirs, parent), c.dataFolder);
    const std::string text = m_tree.GetItemText(item);
    switch (static_cast<MapDataItemKind>(kind)) {
    case MapDataItemKind::MapConfigDevice:
        // The kind alone is enough, since the tree holds the data of one device.
        return true;
    case MapDataItemKind::FolderConfigFile:
    case MapDataItemKind::MacTable:
    case MapDataItemKind::CdpTable:
        return inFolder;
    case MapDataItemKind::RouteTable:
        // The wanted label is rebuilt from the qualifier and compared whole. Tables with different
        // qualifiers therefore never match each other, whatever exact says.
        return inFolder && EqualNoCase(text, map_data::QualifiedLabel(map_data::kRouteTable, c.execTime));
    case MapDataItemKind::ArpTable:
        return inFolder && EqualNoCase(text, map_data::QualifiedLabel(map_data::kArpTable, c.execTime));
    case MapDataItemKind::ShowCommand: {
        const auto stored = m_stored.find(item);
        if (!inFolder || stored == m_stored.end() || !EqualNoCase(stored->second.m_strName, c.showCommand))
            return false;
        // Without exact, any output of the command will do. If it is stored for two times, the
        // first in the tree is taken; with exact, the one whose time equals execTime.
        return !exact || c.execTime.empty() || EqualNoCase(stored->second.m_strQualifier, c.execTime);
    }
    default:
        return false;
    }
}

HTREEITEM CDlgMapInnerData::FindMatch(HTREEITEM item, const MapInnerDataContext& c, bool exact) const {
    // The item is tested before its children and the first match wins. Its siblings are not
    // visited, so ApplyContext has to go through the root items itself.
    if (Matches(item, c, exact))
        return item;
    for (HTREEITEM child = m_tree.GetChildItem(item); child; child = m_tree.GetNextSiblingItem(child))
        if (HTREEITEM found = FindMatch(child, c, exact))
            return found;
    return nullptr;
}

void CDlgMapInnerData::ApplyContext(const MapInnerDataContext& context, bool exact) {
    // No kind is asked for, so list, tree and boxes stay as they are.
    if (context.dataKind == -1)
        return;
    // A copy: selecting the row below may apply the page's own context, which context may be.
    const MapInnerDataContext c = context;
    // This comes before the row is selected because the notification handler reads m_context. It
    // would otherwise apply the previous request.
    m_context = c;
    // The row spelt exactly so first: two devices whose names differ only in case keep their own rows.
    int row = -1;
    for (int i = 0; i < m_list.GetItemCount() && row < 0; ++i)
        if (m_list.GetItemText(i, 0) == c.device)
            row = i;
    if (row < 0) {
        vexa::ui::LVFINDINFO find;
        find.flags = vexa::ui::LVFI_STRING;
        find.psz = c.device;
        row = m_list.FindItem(find, -1);
    }
    // A device found by neither search falls back to the first row.
    if (row < 0)
        row = 0;
    if (m_list.GetItemCount() > 0)
        SelectRow(row);
    // The row may have been selected already, in which case no refill took place. Handles from
    // before this call are void, so the match is looked up only afterwards.
    FillDataTree(c.device);
    HTREEITEM match = nullptr;
    for (HTREEITEM root = m_tree.GetRootItem(); root && !match; root = m_tree.GetNextSiblingItem(root))
        match = FindMatch(root, c, exact);
    // When the device lacks the wanted data, the first root item is shown instead.
    if (!match)
        match = m_tree.GetRootItem();
    if (match) {
        m_tree.SelectItem(match);
        m_tree.EnsureVisible(match);
        ShowSelectedItem();
    }
}

// ---- find and the box menus

void CDlgMapInnerData::OnFind() {
    CInputMessageDlg dlg("Find Text", "Keyword:", false, "Please input message!", nullptr,
                         "The input is invalid.", -1, "The input is too long.", nullptr, "");
    if (dlg.DoModal() != vexa::ui::IDOK)
        return;
    // A new search starts at the top of the content; a cancelled dialog leaves the running one
    // untouched.
    m_searchStart = 0;
    // The search text holds at most 254 bytes, cut between characters.
    const std::string& text = dlg.MessageStr();
    m_searchText = text.substr(0, vexa::text::Utf8CutLength(text, 254));
    FindNext();
}

void CDlgMapInnerData::FindNext() {
    // Nothing to look for (also after a failed search): nothing happens.
    if (m_searchText.empty() || m_searchStart < 0 || !m_content.Document())
        return;
    // With no flags given, Qt searches forward and ignores case.
    const QTextCursor found = m_content.Document()->find(QString::fromStdString(m_searchText), m_searchStart);
    if (found.isNull()) {
        // The search does not wrap round: after the last match it ends, and F3 stays without
        // effect until a new keyword is entered.
        m_searchStart = -1;
        m_searchText.clear();
        return;
    }
    m_content.SetSel(found.selectionStart(), found.selectionEnd());
    m_content.SetFocus();
    // The next search starts behind this match, so matches don't overlap: "aa" in "aaaa" is found
    // at 0 and 2.
    m_searchStart = found.selectionEnd();
}

bool CDlgMapInnerData::PreTranslateMessage(Message& msg) {
    if (msg.message == vexa::ui::WM_KEYDOWN) {
        // A negative key state means the key is held down. Returning true ends the message here,
        // so the focused box does not get the key too.
        if (msg.wParam == kVkF && vexa::ui::GetKeyState(vexa::ui::VK_CONTROL) < 0) {
            OnFind();
            return true;
        }
        if (msg.wParam == kVkF3) {
            FindNext();
            return true;
        }
    }
    return CDialog::PreTranslateMessage(msg);
}

void CDlgMapInnerData::ShowBoxMenu(uint32_t boxId, CPoint screenPt) {
    bool empty = true;
    if (boxId == kContentId) {
        int32_t start = 0;
        int32_t end = 0;
        m_content.GetSel(start, end);
        // An empty selection greys out Copy. A box id that is neither of the two opens no menu.
        empty = start == end;
    } else if (boxId == kNoteId) {
        int start = 0;
        int end = 0;
        m_note.GetSel(start, end);
        empty = start == end;
    } else {
        return;
    }
    vexa::ui::CMenu menu;
    menu.AppendMenu(vexa::ui::MF_STRING | (empty ? vexa::ui::MF_GRAYED : 0), kCopyCommand, "Copy");
    menu.AppendMenu(vexa::ui::MF_SEPARATOR);
    menu.AppendMenu(vexa::ui::MF_STRING, kSelectAllCommand, "Select All");
    // The choice comes back as the result and is carried out below, on the box that was pressed.
    const uint32_t chosen = vexa::ui::TrackPopupMenu(menu, vexa::ui::TPM_RETURNCMD, screenPt, this);
    if (chosen == kCopyCommand) {
        if (boxId == kContentId)
            m_content.Copy();
        else
            m_note.Copy();
    } else if (chosen == kSelectAllCommand) {
        if (boxId == kContentId) {
            m_content.SetSel(0, -1);
        } else {
            // From 0 to -1 selects the whole text, as in a standard edit control.
            m_note.SetSel(0, -1);
            if (auto* plain = qobject_cast<QPlainTextEdit*>(m_note.GetWidget()))
                plain->ensureCursorVisible();
        }
    }
}
