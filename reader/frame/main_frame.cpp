/*
 * Binds the frame's commands and messages to handlers once, in the constructor, and turns what
 * arrives later into calls on the application object and on process-wide singletons. Files reach
 * the application's open functions by three routes: the start page, a drop and a shell command,
 * the last two after checks made here. The start page pointer is shared by creation, activation
 * and the destructor, so it has to be null or name a living window. Setup depends on order:
 * command icons are set before the tool bar fills its gaps. Closing first asks every question that
 * can cancel it, then tears down the singletons, then closes the windows.
 */
#include "reader/frame/main_frame.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "adaptor/locator/ov_graphics_center.h"
#include "core/catalog/device_factory.h"
#include "core/settings/global_set.h"
#include "core/settings/ov_environment.h"
#include "core/storage/ov_file_system.h"
#include "core/text/stl_helper.h"
#include "graphics/map/net_map_node_factory.h"
#include "graphics/map/page_document.h"
#include "graphics/symbol/icon_manage.h"
#include "graphics/symbol/symbol_manager.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "mapviewer/center/map_inner_data_context.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/linked_data_info.h"
#include "networkmodel/interface/interface_type_cfg.h"
#include "platform/docengine/node_factory_registry.h"
#include "platform/os/process.h"
#include "platform/ui/app/docking_pane.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "reader/app/app_parts.h"
#include "reader/app/vexa_reader_app.h"
#include "reader/center/check_update_page.h"
#include "reader/docframe/child_frame.h"
#include "reader/frame/support_log.h"
#include "reader/guires/gui_res_images.h"
#include "reader/guires/gui_res_tables.h"
#include "reader/pages/excel_tab_view.h"
#include "reader/startpage/start_page_frame.h"
#include "reader/startpage/startup_view.h"
#include "reader/view/topology_view.h"
#include "update/engine/ov_ver_update_center_impl.h"

#include <QGuiApplication>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <unistd.h>

using namespace vexa::ui;

namespace {

constexpr uint32_t ID_OPEN_VEXA = 32823;
constexpr uint32_t ID_WEB_SITE = 33022;
constexpr uint32_t ID_FORUM = 34270;
constexpr uint32_t ID_CONTACT_US = 33030;
constexpr uint32_t ID_SUBMIT_TICKET = 33899;
constexpr uint32_t ID_IGNORED = 34089;
constexpr uint32_t ID_SUPPORT_LOG = 33598;
constexpr uint32_t ID_STANDARD_BAR = 59392;
constexpr uint32_t ID_START_PAGE = 32954;
constexpr uint32_t ID_HELP = 34815;
constexpr uint32_t ID_CHECK_UPDATE = 34398;
constexpr uint32_t ID_OPTIONS = 33019;
constexpr uint32_t ID_CLOSE_ALL = 34218;
constexpr uint32_t ID_SAVE = 32824;
constexpr uint32_t kTabMenuId = 122;
// Commands of the page that the standard tool bar carries.
constexpr uint32_t ID_ZOOM_100 = 34809;
constexpr uint32_t ID_DATA_BROWSER = 34811;
constexpr uint32_t ID_EDIT_WITH = 34812;
constexpr uint32_t ID_CROP = 32981;
// The first length that is refused: a command of 519 characters is taken, one of 520 is not.
constexpr size_t kMaxShellCommand = 520;
// Counted in bytes, and it covers the whole caption: the mnemonic mark, the number, the space and
// the "..." of a cut name.
constexpr size_t kRecentCaptionLimit = 51;
// Also the width of one cell in the standard bar's strip, so the strip's drawing and this value
// have to change together.
constexpr int kStandardBarImageSize = 32;
// The standard tool bar's buttons (0: separator).
const std::vector<uint32_t> kStandardBarCommands = {ID_OPEN_VEXA,
                                                    ID_FILE_PRINT,
                                                    0,
                                                    CTopologyView::ID_ZOOM_IN,
                                                    CTopologyView::ID_ZOOM_OUT,
                                                    ID_ZOOM_100,
                                                    0,
                                                    ID_DATA_BROWSER,
                                                    0,
                                                    ID_EDIT_WITH,
                                                    0,
                                                    ID_APP_ABOUT};

void OpenResource(const std::string& target) {
    OVFileSystem::ShellOpenResouce(target.c_str(), WindowHandle{}, 1);
}

// Gives the extension with its dot in lower case, so "Map.VEXA" yields ".vexa". A dot before the
// last separator belongs to a folder: "a.b/file" yields an empty string. A name that is nothing
// but an extension, such as ".zip", yields itself.
std::string LowerExtension(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return {};
    std::string ext = path.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext;
}

} // namespace

CMainFrame::CMainFrame() {
    BindCommands();
}

// OnStartPageClosed nulls the pointer, so a start page that has reported its end is not touched
// here.
CMainFrame::~CMainFrame() {
    // The start page goes with the tab area, after this part of the frame: it must not call back.
    if (m_pStartPageFrame)
        if (auto* view = dynamic_cast<CStartupView*>(m_pStartPageFrame->GetActiveView()))
            view->SetHost(nullptr);
}

// Runs once, from the constructor, before any window exists. The handlers only capture the frame,
// and look up bars, child windows and singletons each time they run, so nothing they use has to
// exist yet.
void CMainFrame::BindCommands() {
    OnCommandId(ID_OPEN_VEXA, [] { GuiMapViewerCenter::Instance()->SelectOpenMap(); });
    OnCommandId(ID_WEB_SITE, [] { OpenResource(CGlobalSet::Instance()->GetOnlineUrl()); });
    OnCommandId(ID_FORUM, [] { OpenResource(CGlobalSet::Instance()->GetOrvantForum()); });
    OnCommandId(ID_CONTACT_US, [] { OpenResource(CGlobalSet::Instance()->GetEmailInfo()); });
    OnCommandId(ID_SUBMIT_TICKET, [] { OpenResource(TicketAddress(CGlobalSet::Instance()->GetFeedback())); });
    // Bound to an empty handler, so the command is accepted and does nothing.
    OnCommandId(ID_IGNORED, [] {});
    OnCommandId(ID_SUPPORT_LOG, [this] { MakeSupportLog(); });
    OnCommandId(ID_HELP, [] { OpenResource(CGlobalSet::Instance()->GetManual()); });
    // Toggles the bar: its new state is the opposite of its present visibility. The command's id
    // differs from the bar's own id, which is what the lookup needs.
    OnCommandId(ID_STANDARD_BAR, [this] {
        if (CToolBar* bar = FindToolBar(kStandardBarId))
            ShowControlBar(bar, !bar->IsVisible());
    });
    OnUpdateCommand(ID_STANDARD_BAR, [this](CCmdUI& ui) {
        CToolBar* bar = FindToolBar(kStandardBarId);
        ui.SetCheck(bar && bar->IsVisible());
    });
    OnCommandId(ID_START_PAGE, [this] { CreateStartPage(); });
    // Goes through the window's own WM_CLOSE handling, so a document window can still refuse to
    // close.
    OnCommandId(ID_FILE_CLOSE, [this] {
        if (CMDIChildWnd* active = MDIGetActive())
            active->SendMessage(WM_CLOSE);
    });
    OnUpdateCommand(ID_FILE_CLOSE, [this](CCmdUI& ui) { ui.Enable(!GetChildFrames().empty()); });
    OnCommandId(ID_CHECK_UPDATE, [] { OVVerUpdateCenterImpl::Instance()->ManualUpdate(nullptr); });
    OnCommandId(ID_OPTIONS, [this] { OnOptions(); });
    OnCommandId(ID_APP_ABOUT, [this] { vexa::reader::ShowAboutDialog(this); });

    OnMessage(WM_SHOW_LINKED_DATA, [this](Message& msg) -> LRESULT {
        if (const auto* info = msg.Payload<LinkedDataInfo>())
            OnShowLinkedData(*info);
        return 0;
    });
    OnMessage(WM_UPDATE_REQUEST_REBOOT, [this](Message&) -> LRESULT {
        OVVerUpdateCenterImpl::Instance()->ExeReboot(true);
        // The flag is set before the close message is posted, because OnClose reads it to decide
        // whether to start the launcher.
        if (CVexaReaderApp* app = CVexaReaderApp::Get())
            app->m_bRestartRequested = true;
        PostMessage(WM_CLOSE);
        return 0;
    });
    OnMessage(WM_UPDATE_REQUEST_RELOAD, [](Message&) -> LRESULT {
        OVVerUpdateCenterImpl::Instance()->ExeReloadData();
        return 0;
    });
    OnMessage(WM_DDE_EXECUTE, [this](Message& msg) -> LRESULT {
        const auto* command = msg.Payload<std::string>();
        // The reply is 1 only when the command was accepted; a message without a text payload and
        // a refused command both give 0.
        return command && OnDdeExecute(*command) ? 1 : 0;
    });
    OnMessage(WM_DROPFILES, [this](Message& msg) -> LRESULT {
        if (const auto* dropped = msg.Payload<DroppedFiles>())
            DropFiles(dropped->paths);
        return 0;
    });
}

// Returns -1 when the base class or the standard tool bar fails, which are the two things the
// frame can't do without.
int CMainFrame::OnCreate() {
    if (CMDIFrameWnd::OnCreate() == -1)
        return -1;
    // Without the pan-and-zoom window the frame goes without that pane only.
    GuiMapViewerCenter* center = GuiMapViewerCenter::Instance();
    if (center->CreatePanZoomBar(kPanZoomWndId, this)) {
        // A pane that already exists under this id is reused; a new one is made only when there is
        // none.
        CDockingPane* pane = FindPane(kPanZoomPaneId);
        if (!pane) {
            const QScreen* screen = QGuiApplication::primaryScreen();
            // About a quarter of the screen: a height of 1080 gives 280, the fraction being
            // dropped. Without a primary screen the height is 200.
            const int height = screen ? static_cast<int>(screen->geometry().height() * 0.26) : 200;
            // Closed at start: its dock is made when it first shows.
            pane = CreatePane(kPanZoomPaneId, "Pan and Zoom", DockPosition::Right, CRect(0, 0, 350, height),
                              true);
        }
        if (pane)
            pane->Attach(center->GetPanZoomBarWnd());
        // Applies to a reused pane as well as a new one, so the pane is closed at start in both
        // cases.
        ClosePane(kPanZoomPaneId);
    }

    // Has to come before SetStandardBarImages, which takes a command without an icon at that
    // moment as one that needs a strip image.
    SetCommandIcons();
    CToolBar* bar = AddToolBar(kStandardBarId, "Standard Bar", kStandardBarCommands);
    if (!bar)
        return -1;
    SetStandardBarImages(*bar);
    SetButtonCaption(ID_OPEN_VEXA, "Open");
    SetButtonCaption(ID_CROP, "Crop Size");
    SetButtonCaption(ID_DATA_BROWSER, "Browser");
    SetButtonCaption(ID_EDIT_WITH, "Edit with Orvant");
    EnableTabGroups(true);

    OVFileSystem layout;
    OVDeviceFactory::Instance()->ReloadDeviceTypes(layout.GetDeviceTypeFolder(false), false);
    OVGraphicsCenter::Instance()->Refresh(
        OVFileSystem::GetSystemResourceFolder() + "SymbolImage/Vectorgraph/", false);
    return 0;
}

// Walks the bar's commands and cuts a 32-pixel cell from the strip for each one that still has no
// icon. Separators have no cell, so the strip holds the images of the real buttons side by side,
// in the order of kStandardBarCommands. Adding, removing or moving a button means the same change
// in the strip.
void CMainFrame::SetStandardBarImages(CToolBar& bar) {
    // The bar's own images stand for the buttons whose commands have no icon of their own.
    const QPixmap strip = Resources::Instance().LoadBitmap(guires::kStandardBarStripId);
    int cell = 0;
    for (uint32_t command : kStandardBarCommands) {
        if (command == 0)
            continue;
        // The cell is counted before the icon check, so a button that keeps its own icon still
        // uses up its place. ID_ZOOM_100 is the fifth real command, hence cell 4 at x = 128,
        // whatever the four before it did.
        const int x = cell++ * kStandardBarImageSize;
        // The second test leaves a button without an image when its cell would reach past the
        // right edge of the strip.
        if (!GetCommandIcon(command).isNull() || x + kStandardBarImageSize > strip.width())
            continue;
        SetCommandQIcon(command, QIcon(strip.copy(x, 0, kStandardBarImageSize, kStandardBarImageSize)));
    }
    if (bar.Bar())
        bar.Bar()->setIconSize(QSize(kStandardBarImageSize, kStandardBarImageSize));
}

// Index 0 with "/maps/R&D.vexa" gives "&1 R&&D.vexa": the folder is dropped, the number starts at
// 1 and becomes the mnemonic. The doubling comes before the cut, so each added '&' counts towards
// the limit.
std::string CMainFrame::RecentFileCaption(size_t index, const std::string& path) const {
    const size_t sep = path.find_last_of("/\\");
    std::string title = sep == std::string::npos ? path : path.substr(sep + 1);
    // A '&' of the name is shown as it is, not taken for the item's mnemonic.
    StlHelper::replaceString(title, "&", "&&");
    return ShortenCaption("&" + std::to_string(index + 1) + " " + title, kRecentCaptionLimit);
}

// InitUI gets this frame and runs before the automatic check starts. The frame also handles the
// two WM_UPDATE_REQUEST messages.
void CMainFrame::StartUpdates() {
    OVVerUpdateCenterImpl::Instance()->InitUI(this);
    OVVerUpdateCenterImpl::Instance()->StartAutoUpdate();
}

int CMainFrame::TabGroupForNewWindow(const CMDIChildWnd* child) const {
    if (dynamic_cast<const CChildFrame*>(child))
        return 0;
    return CMDIFrameWnd::TabGroupForNewWindow(child);
}

// Sets icons in three passes: single icons, the strip, then single icons again. A command found in
// more than one pass is set again by the later one, so the order of the passes matters.
void CMainFrame::SetCommandIcons() {
    for (const guires::CommandIcon& c : guires::CommandIconsBeforeStrip())
        SetCommandIcon(c.command, c.icon);
    const auto strip = guires::StripCommands();
    SetCommandIconStrip(guires::kStripBitmapId, std::vector<uint32_t>(strip.begin(), strip.end()), 16);
    for (const guires::CommandIcon& c : guires::CommandIconsAfterStrip())
        SetCommandIcon(c.command, c.icon);
}

void CMainFrame::CreateStartPage() {
    // The window test guards against a pointer whose window has already been destroyed; in that
    // case a new start page is made.
    if (m_pStartPageFrame && m_pStartPageFrame->IsWindow()) {
        MDIActivate(m_pStartPageFrame);
        return;
    }
    m_pStartPageFrame = CreateStartPageFrame(*this, this);
}

void CMainFrame::CreateStartPageBehind() {
    // Read before the start page is made, since making it can change which window is active.
    vexa::ui::CMDIChildWnd* active = MDIGetActive();
    CreateStartPage();
    // Does nothing when no window was active or the start page itself was, and checks that the
    // earlier window still exists before going back to it.
    if (active && active != m_pStartPageFrame && active->IsWindow())
        MDIActivate(active);
}

void CMainFrame::OpenExistingFile(const std::string& path) {
    if (CVexaReaderApp* app = CVexaReaderApp::Get())
        app->OpenExistingFile(path);
}

// Looks in two places: the child frame's active view may be the page itself, or a tab view whose
// active tab is the page. Any other view, and an active window that is not a CChildFrame, gives
// null.
CTopologyView* CMainFrame::GetActivePageView() const {
    auto* child = dynamic_cast<CChildFrame*>(MDIGetActive());
    if (!child)
        return nullptr;
    CView* view = child->GetActiveView();
    if (auto* page = dynamic_cast<CTopologyView*>(view))
        return page;
    if (auto* tabs = dynamic_cast<CExcelTabView*>(view))
        return dynamic_cast<CTopologyView*>(tabs->GetActiveView());
    return nullptr;
}

// Collects the active page's document, map and device into a context and hands it to the viewer
// center. It returns without a message when the link is not a data link, or when the page, its
// document, the mediator or the map is missing.
void CMainFrame::OnShowLinkedData(const LinkedDataInfo& info) {
    if (info.linkKind == kNotDataLink)
        return;
    CTopologyView* view = GetActivePageView();
    if (!view)
        return;
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(view->GetDocument());
    CNetMap* map = view->GetNetMap();
    if (!doc || !doc->GetNetMapMediator() || !map)
        return;
    MapInnerDataContext context;
    context.mediator = doc->GetNetMapMediator();
    context.mapFullName = PageDocument(*map).GetFullName();
    context.device = info.device;
    // The last component of the data path, whichever separator it uses.
    std::string folder = info.dataFolder;
    // Trailing separators go first, otherwise the part after the last one would be empty.
    // "/data/R1/" becomes "/data/R1" and then "R1"; a path made only of separators ends up empty.
    while (!folder.empty() && (folder.back() == '/' || folder.back() == '\\'))
        folder.pop_back();
    const size_t slash = folder.find_last_of("/\\");
    context.dataFolder = slash == std::string::npos ? folder : folder.substr(slash + 1);
    // Only the default case fills in the command and its execution time; for configuration files
    // and routing tables those fields keep their initial values.
    switch (info.linkKind) {
    case kLinkedConfigFile:
        context.dataKind = 7;
        break;
    case kLinkedRoutingTable:
        context.dataKind = 8;
        break;
    default:
        context.dataKind = 12;
        context.showCommand = info.showCommand;
        context.execTime = info.execTime;
        break;
    }
    GuiMapViewerCenter::Instance()->ShowTabMapDataWnd(context, this);
}

// True means the command was accepted, not that something opened: a command that comes while the
// frame is disabled or a modal window is up is dropped, not kept for later, and still returns
// true.
bool CMainFrame::OnDdeExecute(const std::string& command) {
    if (command.size() >= kMaxShellCommand)
        return false;
    // A modal window's loop runs under the work that waits on it (quitting's save question walks the open
    // documents): while one is up the frame counts as disabled, and the command opens nothing.
    if (IsWindowEnabled() && !QGuiApplication::modalWindow())
        if (CVexaReaderApp* app = CVexaReaderApp::Get())
            app->OnDDECommand(command);
    return true;
}

// The count is checked before the type, so dropping several files is refused even when each could
// be opened alone. The type test uses the lower-case extension and doesn't look into the file.
void CMainFrame::DropFiles(const std::vector<std::string>& paths) {
    if (paths.empty())
        return;
    if (paths.size() > 1) {
        AfxMessageBox("The dragging multi-files is not supported for Vexa Reader.");
        return;
    }
    const std::string ext = LowerExtension(paths.front());
    if (ext != ".vexa" && ext != ".l2map" && ext != ".vsd") {
        AfxMessageBox("The format of the file is not supported.");
        return;
    }
    if (CVexaReaderApp* app = CVexaReaderApp::Get())
        app->OpenExistingFile(paths.front());
}

// Text that fits comes back unchanged, and so does any text when the limit is 3 or less, as there
// would be no room for a character beside the dots.
std::string CMainFrame::ShortenCaption(const std::string& text, size_t limit) {
    if (limit <= 3 || text.size() <= limit)
        return text;
    // With a limit of 51, 48 bytes are kept. If byte 48 is the second byte of a character that
    // starts at 47, keep drops to 47 and the result is 50 bytes long.
    size_t keep = limit - 3;
    // A UTF-8 character is never cut: step back over continuation bytes to its first byte.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    return text.substr(0, keep) + "...";
}

// The placeholders are replaced one after another in the same string, so each step works on the
// result of the one before. A major version of 5 with a minor version of "2" fills "{ver}" with
// "5.2".
std::string CMainFrame::TicketAddress(const std::string& feedbackTemplate) {
    std::string address = feedbackTemplate;
    const CVersion& shown = OVEnvironment::Instance()->GetCurrentVersionShow();
    StlHelper::replaceString(address, "{pd}", shown.GetRunModelFullStr());
    StlHelper::replaceString(address, "{ver}",
                             std::to_string(shown.GetMajorVersion()) + "." + shown.GetMinorVersion());
    StlHelper::replaceString(address, "{pid}", CVexaReaderApp::GetProductString());
    return address;
}

// Checks the chosen path step by step, with a message for each refusal, before any work begins.
// The archive is built synchronously, so the frame waits until it is done.
void CMainFrame::MakeSupportLog() {
    CFileDialogEx dlg(false, ".zip", "TechSupportLog.zip", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                      "Log Files (*.zip)|*.zip||", this, 260);
    if (dlg.DoModal() != IDOK)
        return;
    UpdateWindow();
    const std::string path = dlg.GetPathName();
    if (LowerExtension(path) != ".zip") {
        AfxMessageBox("The file should be a ZIP file.", MB_ICONWARNING);
        return;
    }
    // A file named just ".zip" passes the extension test but has an empty title, and the title
    // names both the archive and the folder inside it.
    if (vexa::reader::ArchiveTitle(path).empty()) {
        AfxMessageBox("The name is invalid", MB_ICONWARNING);
        return;
    }
    // The old file is replaced only once the new archive is complete; here it must at least be replaceable.
    std::error_code ec;
    const std::filesystem::path target(path);
    // Write access is asked of the folder, not of the old file, because a rename over the target
    // changes the folder's entry. A bare file name has no parent path, so "." stands for the
    // current folder.
    if (std::filesystem::exists(target, ec) &&
        (std::filesystem::is_directory(target, ec) ||
         ::access((target.parent_path().empty() ? "." : target.parent_path().c_str()), W_OK) != 0)) {
        AfxMessageBox("The system failed to delete the file.", MB_ICONWARNING);
        return;
    }
    vexa::reader::SupportLogResult result;
    {
        // The block ends the wait cursor before any of the result messages appears.
        CWaitCursor wait;
        result = vexa::reader::MakeSupportLogArchive(OVFileSystem::GetSystemBinFolder(),
                                                     OVFileSystem::GetSystemRootFolder() + "log/", path);
    }
    // Tested before the checker's outcome: a failed checker still leaves a usable archive and only
    // changes the message.
    if (!result.archived)
        AfxMessageBox("The Tech Support Log file could not be created: " + result.error + ".",
                      MB_ICONWARNING);
    else if (result.checkerFailed)
        AfxMessageBox("The Tech Support Log file has been created, but the system checker failed.",
                      MB_ICONWARNING);
    else
        AfxMessageBox("The Tech Support Log file has been created successfully.", MB_ICONINFORMATION);
}

void CMainFrame::OnOptions() {
    ShowUpdateOptions(this);
}

// Sent, not posted: the window has dealt with the request when this returns, and the close-all
// loop relies on that when it counts the windows again.
void CMainFrame::CloseTab(CMDIChildWnd* child) {
    if (child)
        child->SendMessage(WM_CLOSE);
}

void CMainFrame::OnTabRightClick(CMDIChildWnd* child, CPoint screenPt) {
    if (!child)
        return;
    // The clicked tab becomes the active one first, so a menu command sent to the frame, which
    // looks up the active window, acts on that tab.
    child->MDIActivate();
    std::optional<CMenu> menu = Resources::Instance().LoadMenu(kTabMenuId);
    if (!menu || menu->GetMenuItemCount() < 1)
        return;
    CMenu* popup = menu->GetSubMenu(0);
    if (!popup)
        return;
    popup->DeleteMenu(ID_SAVE, MF_BYCOMMAND);
    // TPM_RETURNCMD makes the call return the chosen id instead of sending the command, so the
    // close commands can be handled here. Zero means the menu was dismissed.
    const uint32_t command = TrackPopupMenu(*popup, TPM_RIGHTBUTTON | TPM_RETURNCMD, screenPt, this);
    if (command == ID_FILE_CLOSE) {
        CloseTab(child);
    } else if (command == ID_CLOSE_ALL) {
        // Stops when a pass leaves as many windows as it found: one of them refused to close.
        for (auto frames = GetChildFrames(); !frames.empty();) {
            // The list is fetched anew after each close, so no pointer to a destroyed window is
            // used. With three windows the count goes 3, 2, 1, 0; if the second refuses, it stays
            // at 2 and the loop ends.
            CloseTab(frames.front());
            auto after = GetChildFrames();
            if (after.size() >= frames.size())
                break;
            frames = std::move(after);
        }
    } else if (command != 0) {
        SendMessage(WM_COMMAND, command);
    }
}

// Runs in two halves. Up to the save question each refusal returns with the program intact; after
// that the singletons are destroyed, so no step that can cancel the close may be added below that
// point.
void CMainFrame::OnClose() {
    if (vexa::reader::Splash(vexa::reader::SplashStep::Destroy))
        UpdateWindow();
    OVVerUpdateCenterImpl* update = OVVerUpdateCenterImpl::Instance();
    // Kept in a local because it is needed twice: to ask about quitting, and to cancel the update
    // once the documents are settled.
    const bool updating = !update->IsCanClose();
    if (updating && AfxMessageBox("Updating new version now ,Quit now?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Modified documents are asked about while what saving needs is still there; Cancel keeps the program,
    // and its update going.
    if (CVexaReaderApp* app = CVexaReaderApp::Get(); app && !app->SaveAllModified())
        return;
    if (updating)
        update->CancelUpdate(true, true);
    // The singletons go before any document closes; a document must not need them while closing.
    update->CleanUp();
    CGlobalSet::Destroy();
    InterfaceTypeCfg::Destroy();
    // The graphics library's page factory is handed back first, so the next start registers it anew.
    UnregisterNetMapNodeFactory();
    vexa::docengine::NodeFactoryRegistry::Instance()->Cleanup();
    CSymbolManager::Destroy();
    CIconManage::Instance()->Destroy();
    OVDeviceFactory::Destory();
    GuiMapViewerCenter::Destroy();

    CVexaReaderApp* app = CVexaReaderApp::Get();
    // Copied before the base class closes the frame, so the code after that call needs neither the
    // application object nor a member of this window.
    const bool restart = app && app->m_bRestartRequested;
    CMDIFrameWnd::OnClose();
    if (restart) {
        // Started last, when the base class has finished closing. The arguments go as a list, so a
        // space in the folder's path doesn't split them.
        vexa::os::ProcessStart launcher;
        launcher.argv = {OVFileSystem::GetSystemBinFolder() + "updatelauncher", "reboot"};
        vexa::os::StartProcess(launcher);
    }
}
