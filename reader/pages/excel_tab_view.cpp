/*
 * Shows the pages of an open package as tabs and keeps their files in step with them. Each entry
 * of m_pages owns a map and the view that draws it, and the code relies on tab i being m_pages[i].
 * Opened and newly inserted pages both go through AddPageView; a click on another tab goes through
 * SwitchPage to SelectPageView, which activates the view and switches the notes. The tab control's
 * m_nRememberedTab is the page being left on the next switch, so code that changes the selection
 * directly sets it too. Inserting, deleting and renaming from the tab menu also mark the package
 * modified.
 */
#include "reader/pages/excel_tab_view.h"

#include "adaptor/locator/gui_map_viewer_center.h"
#include "core/base/ov_guid2.h"
#include "core/settings/global_set.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/comp/comp_base.h"
#include "graphics/kinds.h"
#include "graphics/map/component_list.h"
#include "graphics/map/net_map.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/dlg_map_note_tab.h"
#include "mapwidget/archive/map_path.h"
#include "mapwidget/archive/save_as_xmap.h"
#include "platform/docengine/node.h"
#include "platform/docengine/node_factory_registry.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "reader/pages/dlg_map_name.h"
#include "reader/pages/page_names.h"
#include "reader/view/topology_view.h"

#include <algorithm>
#include <filesystem>
#include <strings.h>
#include <utility>

namespace fs = std::filesystem;
using namespace vexa::ui;

namespace {

// The extend-neighbour mark of devices, switches, ports and sites; the viewer draws no expansion signs.
constexpr int kExtendNeighborMark = 0x80;

// Only the one bit is cleared and the rest of the state survives: 0x83 becomes 0x03. Components
// that are neither devices nor sites are left untouched.
void ClearExtendNeighborMarks(CNetMap& map) {
    for (CCompBase* comp : map.GetComponentList())
        if (IsBaseType(comp, BaseType::Device) || IsType(comp, CompType::Site))
            comp->SetState(comp->GetState() & ~kExtendNeighborMark);
}

// Gives the tab order on opening. LoadMaps sorts with stable_sort, so pages with equal guids stay
// in the order of the file list.
bool ComparePagesByGuid(const std::unique_ptr<CNetMap>& a, const std::unique_ptr<CNetMap>& b) {
    return a->GetPageGuid() < b->GetPageGuid();
}

// Errors are dropped, and a path that does not exist is not an error, so callers cannot tell from
// this call whether anything was removed.
void RemoveTree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
}

// A page added, removed or renamed changes the package: closing it then asks to save.
void MarkPackageModified(CDocument* document) {
    if (auto* doc = dynamic_cast<CTopologyBaseDoc*>(document)) {
        doc->SetModifiedFlag(true);
        doc->SetWndTitle();
    }
}

fs::path CompanionFolder(const fs::path& pageFile) {
    return vexa::reader::CompanionFolderOf(pageFile.string());
}

constexpr const char* kRenameFailed = "The system failed to rename the map page.";

} // namespace

// ---- COVExcelTabCtrl

void COVExcelTabCtrl::OnTabClicked(int index) {
    // A negative index means no tab was hit. A click on the remembered tab only activates its view
    // and notes again; a click on another one stores the new index first and passes both on, so
    // going from tab 0 to tab 2 calls SwitchPage(2, 0).
    if (index < 0)
        return;
    auto* host = dynamic_cast<CExcelTabView*>(GetParent());
    if (index == m_nRememberedTab) {
        if (host)
            host->SelectPageView(index);
        return;
    }
    const int old = m_nRememberedTab;
    m_nRememberedTab = index;
    if (host)
        host->SwitchPage(index, old);
}

// ---- CExcelTabView: window

CExcelTabView::CExcelTabView() {
    // Right-clicks on the tab bar arrive as notifications from the child control. The payload is
    // null for a notification of another type, and the control ids are compared by their low 16
    // bits only.
    OnMessage(WM_NOTIFY, [this](Message& msg) -> LRESULT {
        const auto* notice = msg.Payload<TabNotify>();
        if (notice && notice->code == NM_RCLICK && (notice->idFrom & 0xFFFF) == (kTabCtrlId & 0xFFFF))
            ShowTabMenu(notice->screenPoint);
        return 0;
    });
}

CExcelTabView::~CExcelTabView() {
    // The windows are destroyed here, while the maps their views point to are still alive; the
    // members go only after this body. Views in m_detached have lost their parent, so they need a
    // loop of their own.
    for (auto& page : m_pages)
        if (page.view && page.view->IsWindow())
            page.view->DestroyWindow();
    for (auto& view : m_detached)
        if (view->IsWindow())
            view->DestroyWindow();
}

int CExcelTabView::OnCreate() {
    if (CView::OnCreate() == -1)
        return -1;
    m_pTabCtrl = std::make_unique<COVExcelTabCtrl>();
    // Created with an empty rectangle; OnSize later stretches it over the whole client area.
    if (!m_pTabCtrl->Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabCtrlId))
        return -1;
    m_pTabCtrl->SetGripperPosition(30, true);
    return 0;
}

CDlgMapNoteTab* CExcelTabView::GetNoteWindow() {
    // Made when first asked for (its pane opening, above all): until then nobody sees the notes.
    if (m_pNoteWnd || !IsWindow())
        return m_pNoteWnd;
    // SwitchNotes does nothing while there is no note window, so a window made late has to catch
    // up here with the document and the page now active.
    m_pNoteWnd = dynamic_cast<CDlgMapNoteTab*>(GuiMapViewerCenter::Instance()->GetMapNoteTabDlg(GetParentFrame()));
    if (!m_pNoteWnd)
        return nullptr;
    m_pNoteWnd->SetTopoDoc(dynamic_cast<CTopologyBaseDoc*>(GetDocument()));
    if (CNetMap* map = GetActiveMap())
        m_pNoteWnd->SwitchMapNotes(map);
    return m_pNoteWnd;
}

void CExcelTabView::OnDestroy() {
    // The notes go before the window that holds them, and the pointer is cleared so that later
    // SwitchNotes and GetCurrentMapNote calls find no window.
    if (m_pNoteWnd) {
        m_pNoteWnd->DeleteMapNotes(nullptr);
        if (m_pNoteWnd->IsWindow())
            m_pNoteWnd->DestroyWindow();
        m_pNoteWnd = nullptr;
    }
    CView::OnDestroy();
}

void CExcelTabView::OnSize(uint32_t type, int cx, int cy) {
    CView::OnSize(type, cx, cy);
    if (m_pTabCtrl && m_pTabCtrl->IsWindow())
        m_pTabCtrl->MoveWindow(CRect(0, 0, cx, cy));
}

// The page views paint themselves; invalidating one from here would bring this view's paint back behind it
// without end.
void CExcelTabView::OnDraw(CDC*) {}

void CExcelTabView::OnInitialUpdate() {
    CView::OnInitialUpdate();
    m_bInitialUpdated = true;
    // The document window's initial update reaches the page shown now; the other pages get theirs when
    // they are first shown.
    if (CTopologyView* shown = ActivePageView())
        BringUp(shown);
}

// Sends the initial update to a view that has not had it, and does nothing before this view has
// had its own. MakeActiveView can therefore call it on each activation, and a page opened in the
// background is set up when first shown.
void CExcelTabView::BringUp(CTopologyView* view) {
    if (view && m_bInitialUpdated && !view->HadInitialUpdate())
        view->SendMessage(WM_INITIALUPDATE);
}

// ---- the page host

void CExcelTabView::GetAllMaps(std::vector<CNetMap*>& maps) {
    // The pointers are borrowed and in tab order; each one is valid only until its page is
    // deleted.
    maps.clear();
    for (auto& page : m_pages)
        maps.push_back(page.map.get());
}

void CExcelTabView::GetAllViews(std::vector<CWnd*>& views) {
    views.clear();
    if (!m_pTabCtrl)
        return;
    for (auto& page : m_pages)
        if (page.view)
            views.push_back(page.view.get());
}

bool CExcelTabView::IsModified() {
    return std::any_of(m_pages.begin(), m_pages.end(), [](const Page& p) { return p.map->IsModified(); });
}

// One page with a non-zero status and no need-save mark is enough for false; without pages the
// answer is true.
bool CExcelTabView::IsOutOfRecentList() {
    if (m_pages.empty())
        return true;
    for (auto& page : m_pages)
        if (page.map->GetStatus() != 0 && !page.map->IsNeedSaveDlg())
            return false;
    return true;
}

// Accepts any index, so callers can pass a selection of -1 straight through. The result is also
// null for a page whose view DetachViews has taken away.
CTopologyView* CExcelTabView::PageViewAt(int index) const {
    return index >= 0 && size_t(index) < m_pages.size() ? m_pages[index].view.get() : nullptr;
}

CTopologyView* CExcelTabView::ActivePageView() const {
    if (!m_pTabCtrl || !m_pTabCtrl->IsWindow())
        return nullptr;
    return PageViewAt(m_pTabCtrl->GetCurSel());
}

CNetMap* CExcelTabView::GetActiveMap() {
    CTopologyView* view = ActivePageView();
    return view ? view->GetNetMap() : nullptr;
}

CWnd* CExcelTabView::GetActiveView() {
    return ActivePageView();
}

// Reads the files, sorts what could be read and adds a tab for each. A file that fails is skipped,
// and the result is false only when no page is left to show.
bool CExcelTabView::LoadMaps(std::vector<std::string>& files) {
    if (files.empty())
        return false;
    std::vector<std::unique_ptr<CNetMap>> loaded;
    for (const std::string& path : files) {
        auto map = std::make_unique<CNetMap>();
        map->SetFullName(path);
        if (!map->LoadHead())
            continue;
        map->SetName(CNetMap::ExtractNameFromFullPath(path));
        if (map->GetStatus() == vexa::docengine::Document::kHeadLoaded) {
            // A page whose body cannot be read stays out: shown empty, a save would write it over its file.
            if (!map->Load())
                continue;
            map->SetShowNotePane(map->IsShowNotesWhenOpen() != 0);
            map->AddDefaultMapNote();
            // Cleared after the note pane setting and the default note, so that nothing done while
            // opening counts as a change by the user.
            map->SetModified(false);
        }
        CGlobalSet::Instance()->m_crCurMapBack = static_cast<int>(map->GetBkColor());
        ClearExtendNeighborMarks(*map);
        loaded.push_back(std::move(map));
    }
    if (loaded.empty())
        return false;
    // Sorting has to come before the tabs are made, because AddPageView appends each page at the
    // end.
    std::stable_sort(loaded.begin(), loaded.end(), ComparePagesByGuid);
    for (auto& map : loaded) {
        // The map is moved into AddPageView, which destroys it on failure, so the raw pointer may
        // be used only when a view came back.
        CNetMap* raw = map.get();
        if (AddPageView(std::move(map), false, false))
            raw->RearrangeDeviceLabels(false);
    }
    if (m_pages.empty())
        return false;
    // AddPageView was told not to select, so the first tab is chosen here. The remembered tab is
    // set with it; otherwise the next click would be compared with a stale index.
    m_pTabCtrl->SetCurSel(0);
    m_pTabCtrl->m_nRememberedTab = 0;
    if (CTopologyView* first = PageViewAt(0)) {
        MakeActiveView(first);
        SwitchNotes(first->GetNetMap());
    }
    MakeActiveView(ActivePageView());
    return true;
}

// Takes the page views out of the tab control and the document without destroying them. The maps
// stay in m_pages with an empty view, and the views wait in m_detached until the destructor
// destroys their windows.
void CExcelTabView::DetachViews() {
    if (m_pTabCtrl && m_pTabCtrl->IsWindow())
        m_pTabCtrl->DeleteAllItems();
    for (auto& page : m_pages) {
        if (!page.view)
            continue;
        page.view->ShowWindow(SW_HIDE);
        page.view->SetParent(nullptr);
        if (CDocument* doc = page.view->GetDocument())
            doc->RemoveView(page.view.get());
        m_detached.push_back(std::move(page.view));
    }
    // The active view may be one of those just detached, so the frame is given this view instead.
    if (CFrameWnd* frame = GetParentFrame())
        frame->SetActiveView(this, false);
}

std::unique_ptr<CNetMap> CExcelTabView::CreatePageMap(const char* name, int kind, bool keepStatus) {
    std::unique_ptr<vexa::docengine::Node> node(
        vexa::docengine::NodeFactoryRegistry::Instance()->CreateNode(CNetMap::kNodeType));
    auto* map = dynamic_cast<CNetMap*>(node.get());
    if (!map)
        return nullptr;
    // Ownership is released only once the cast has succeeded; a node of another type is still
    // freed by its own pointer.
    node.release();
    std::unique_ptr<CNetMap> page(map);
    std::vector<std::string> names;
    for (auto& p : m_pages)
        names.push_back(p.map->GetName());
    const std::string ext = kind == 2 ? ".l2map" : ".vexa";
    auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument());
    // The unzip path is joined as plain text and so must end with a slash: with "/tmp/p/", kind 2
    // and the name "Core", the page file is "/tmp/p/VexaMaps/Core.l2map".
    const std::string maps = (doc ? doc->GetUnZipPath() : std::string()) + "VexaMaps/";
    const bool named = name && *name;
    std::string pageName = named ? std::string(name) : vexa::reader::NextPageName(kind, names);
    // A page left out on opening keeps its file and companion folder here: a default name passes them by.
    while (!named && vexa::reader::PageFileTaken(maps + pageName + ext, pageName)) {
        // Adding the taken name to the list makes NextPageName pass over it on the next round.
        names.push_back(pageName);
        std::string next = vexa::reader::NextPageName(kind, names);
        if (next == pageName)
            break; // the numbers ran past the int range: no larger name to take
        pageName = std::move(next);
    }
    page->SetPageGuid(OVGuid2::GenerateGuid());
    page->SetName(pageName);
    page->SetExtension(ext);
    page->SetNetMapType(static_cast<int16_t>(kind));
    page->SetFullName(maps + pageName + ext);
    page->AddDefaultMapNote();
    std::error_code ec;
    fs::create_directories(fs::path(page->GetFullName()).parent_path(), ec);
    // Read before Save, which may change it, so that keepStatus can put the old value back
    // afterwards.
    const auto status = page->GetStatus();
    page->Save();
    if (keepStatus) {
        page->SetStatus(status);
        page->SetNeedSaveDlg(false);
    } else {
        page->SetNeedSaveDlg(true);
    }
    return page;
}

CTopologyBaseView* CExcelTabView::AddNewMap(int kind, const char* name, bool keepStatus) {
    if (CTopologyView* current = ActivePageView())
        current->ShowChildWnd(0);
    std::unique_ptr<CNetMap> map = CreatePageMap(name, kind, keepStatus);
    if (!map)
        return nullptr;
    // A new page takes its display settings from the page shown before it, except the background
    // colour when that page is monitoring. CreatePageMap has already written the file by now, so
    // these settings are not in it yet.
    const int remembered = m_pTabCtrl ? m_pTabCtrl->m_nRememberedTab : -1;
    if (CTopologyView* from = PageViewAt(remembered)) {
        CNetMap* src = from->GetNetMap();
        if (!src->IsMonitoring())
            map->SetBkColor(src->GetBkColor());
        map->ShowNotesWhenOpen(src->IsShowNotesWhenOpen() != 0);
        map->ShowAlarmIcon(src->IsShowAlarmIcon());
        map->SetExportExtendNbrSign(src->IsExportExtendNbrSign());
        map->SetShowDevType(src->IsShowDevType());
        map->SetShowIosVersion(src->IsShowIosVersion());
        map->SetShowMngIp(src->IsShowMngIp());
        map->SetShowSerialNumber(src->IsShowSerialNumber());
        map->SetShowVendorModel(src->IsShowVendorModel());
    }
    return AddPageView(std::move(map), true, true);
}

// Takes over the map and returns its view, or null on failure, in which case the map is destroyed.
// With select false the tab is added but the selection and the notes stay as they are.
CTopologyView* CExcelTabView::AddPageView(std::unique_ptr<CNetMap> map, bool initialUpdate, bool select) {
    if (!map || !m_pTabCtrl)
        return nullptr;
    auto view = std::make_unique<CTopologyView>();
    view->SetNetMap(map.get());
    if (CDocument* doc = GetDocument())
        doc->AddView(view.get());
    // The counter only goes up, so an id is not reused after a deletion: with three pages added
    // and one deleted, the next page still gets a fourth id.
    const uint32_t id = AFX_IDW_PANE_FIRST + static_cast<uint32_t>(m_nViewCounter++);
    // Made hidden: the tab control's page stack shows the current page's view, so one never shown costs no
    // styling until its tab is chosen.
    if (!view->Create(m_pTabCtrl.get(), CRect(), id, WS_CHILD | WS_HSCROLL | WS_VSCROLL)) {
        // Undoes the AddView above, so the document does not keep a pointer to a view about to be
        // freed.
        if (CDocument* doc = view->GetDocument())
            doc->RemoveView(view.get());
        return nullptr;
    }
    CTopologyView* raw = view.get();
    map->SetParentWnd(raw);
    CNetMap* page = map.get();
    // The page enters the list before any message is sent or its tab is inserted, so code that
    // runs in response can already find it by index.
    m_pages.push_back({std::move(map), std::move(view)});
    if (initialUpdate)
        raw->SendMessage(WM_INITIALUPDATE);
    // Inserting at the end matches the push_back above and keeps tab and page indexes equal.
    const int index = m_pTabCtrl->InsertItem(m_pTabCtrl->GetItemCount(), page->GetName(), raw);
    if (select) {
        m_pTabCtrl->SetCurSel(index);
        m_pTabCtrl->m_nRememberedTab = index;
        page->SortMapNote(true);
        SwitchNotes(page);
    }
    MakeActiveView(raw);
    raw->SendMessage(WM_MAP_CHANGED);
    return raw;
}

void CExcelTabView::MakeActiveView(CTopologyView* view) {
    BringUp(view);
    CFrameWnd* frame = GetParentFrame();
    if (view && frame && frame->IsWindow())
        frame->SetActiveView(view);
}

void CExcelTabView::SwitchNotes(CNetMap* map) {
    if (m_pNoteWnd && map)
        m_pNoteWnd->SwitchMapNotes(map);
}

void CExcelTabView::ShowPageChildren(int index, bool show) {
    if (CTopologyView* view = PageViewAt(index))
        view->ShowChildWnd(show ? 1 : 0);
}

// Changes the active view and the notes but not the selected tab; callers take care of the tab and
// of m_nRememberedTab.
void CExcelTabView::SelectPageView(int index) {
    if (!m_pTabCtrl || index < 0 || index >= m_pTabCtrl->GetItemCount())
        return;
    CTopologyView* view = PageViewAt(index);
    if (!view)
        return;
    MakeActiveView(view);
    SwitchNotes(view->GetNetMap());
}

// The new page is activated first, then the old page's child windows are hidden and the new one's
// shown. The old index is checked against the tab count because it may no longer name a tab.
void CExcelTabView::SwitchPage(int newIndex, int oldIndex) {
    if (newIndex == oldIndex)
        return;
    if (newIndex >= 0)
        SelectPageView(newIndex);
    const int count = m_pTabCtrl ? m_pTabCtrl->GetItemCount() : 0;
    if (oldIndex >= 0 && oldIndex < count)
        ShowPageChildren(oldIndex, false);
    if (newIndex >= 0 && newIndex < count) {
        ShowPageChildren(newIndex, true);
        MakeActiveView(PageViewAt(newIndex));
    }
}

void CExcelTabView::SetActiveMapIndex(int index) {
    if (!m_pTabCtrl)
        return;
    const int count = m_pTabCtrl->GetItemCount();
    const int remembered = m_pTabCtrl->m_nRememberedTab;
    // The page being left has to be handled here, before m_nRememberedTab is overwritten below.
    if (remembered >= 0 && remembered < count)
        ShowPageChildren(remembered, false);
    if (index < 0 || index >= count)
        return;
    m_pTabCtrl->SetCurSel(index);
    m_pTabCtrl->m_nRememberedTab = index;
    SelectPageView(index);
    ShowPageChildren(index, true);
}

void CExcelTabView::ActivateView(CWnd* view) {
    if (view == ActivePageView())
        return;
    if (CTopologyView* active = ActivePageView())
        active->ShowChildWnd(0);
    // When no page has this view, the index ends at m_pages.size(), which SetActiveMapIndex does
    // not accept, so the selected tab stays the same.
    int index = 0;
    while (size_t(index) < m_pages.size() && m_pages[index].view.get() != view)
        ++index;
    SetActiveMapIndex(index);
}

// Names are compared without regard to case, so "CORE" finds "Core", and the first match in tab
// order wins. Nothing happens when no page is active or the active one already has the name.
void CExcelTabView::ActivateMapByName(std::string& name) {
    CNetMap* active = GetActiveMap();
    if (!active || strcasecmp(active->GetName().c_str(), name.c_str()) == 0)
        return;
    for (size_t i = 0; i < m_pages.size(); ++i)
        if (strcasecmp(m_pages[i].map->GetName().c_str(), name.c_str()) == 0) {
            SetActiveMapIndex(static_cast<int>(i));
            return;
        }
}

CWnd* CExcelTabView::GetCurrentMapNote() {
    return m_pNoteWnd ? m_pNoteWnd->GetCurrentMapNote() : nullptr;
}

// ---- the tab menu

int CExcelTabView::TabAtScreenPoint(CPoint screenPt) const {
    // The result is -1 when the point lies on no tab; ShowTabMenu uses that to leave out Delete
    // and Rename.
    if (!m_pTabCtrl || !m_pTabCtrl->IsWindow())
        return -1;
    CPoint pt = screenPt;
    m_pTabCtrl->ScreenToClient(pt);
    return m_pTabCtrl->HitTest(pt);
}

void CExcelTabView::ShowTabMenu(CPoint screenPt) {
    CMenu menu;
    menu.AppendMenu(MF_STRING, ID_INSERT_L3_PAGE, "Insert L3 Page");
    menu.AppendMenu(MF_STRING, ID_INSERT_L2_PAGE, "Insert L2 Page");
    if (TabAtScreenPoint(screenPt) >= 0) {
        menu.AppendMenu(MF_STRING, ID_DELETE_PAGE, "Delete Page");
        menu.AppendMenu(MF_STRING, ID_RENAME_PAGE, "Rename Page...");
    }
    // TPM_RETURNCMD makes the call return the chosen id instead of sending a command, and 0 when
    // the menu is dismissed. Delete and Rename then use the point of the right-click, so they act
    // on the tab under it, which need not be the selected one.
    switch (TrackPopupMenu(menu, TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY, screenPt, this)) {
    case ID_INSERT_L3_PAGE:
        if (AddNewMap(1, nullptr, true))
            MarkPackageModified(GetDocument());
        break;
    case ID_INSERT_L2_PAGE:
        if (auto* view = dynamic_cast<CTopologyView*>(AddNewMap(2, nullptr, true))) {
            view->UpdateLinkLegend();
            view->ResetRectWnd();
            MarkPackageModified(GetDocument());
        }
        break;
    case ID_DELETE_PAGE:
        DeletePageAt(screenPt);
        break;
    case ID_RENAME_PAGE:
        RenamePageAt(screenPt);
        break;
    default:
        break;
    }
}

void CExcelTabView::DeletePageAt(CPoint screenPt) {
    const int index = TabAtScreenPoint(screenPt);
    if (index < 0 || size_t(index) >= m_pages.size())
        return;
    if (m_pTabCtrl->GetItemCount() == 1) {
        AfxMessageBox("The map must have at least one map page!", MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox("Are you sure you want to delete the map page?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Moved into a local so that the map and the view outlive their list entry and are freed only
    // at the end, after the frame and the document have let go of the view.
    Page page = std::move(m_pages[index]);
    const std::string file = page.map->GetFullName();
    std::error_code ec;
    if (fs::exists(file, ec)) {
        const std::string companion = CVexaFileSystem(file, false).GetMapFolder(false);
        if (!companion.empty() && fs::exists(companion, ec))
            RemoveTree(companion);
        fs::remove(file, ec);
    }
    // Tab and entry are removed together, so later pages shift equally in both: after deleting
    // index 1, the former page 2 is at 1 in each.
    m_pTabCtrl->DeleteItem(index);
    m_pages.erase(m_pages.begin() + index);
    // The frame must not keep a view whose window is destroyed a few lines below.
    if (CFrameWnd* frame = GetParentFrame(); frame && frame->GetActiveView() == page.view.get())
        frame->SetActiveView(this, false);
    if (CDocument* doc = page.view->GetDocument())
        doc->RemoveView(page.view.get());
    page.view->DestroyWindow();
    MarkPackageModified(GetDocument());
    // The remembered index may now be too high or name another page: with two tabs and the second
    // deleted, it has to become 0.
    const int current = m_pTabCtrl->GetCurSel();
    if (current >= 0) {
        m_pTabCtrl->m_nRememberedTab = current;
        SelectPageView(current);
        ShowPageChildren(current, true);
        MakeActiveView(PageViewAt(current));
    }
}

// Gives a page file a new name in the same folder with the same extension, and moves its companion
// folder along. Returns the new path, or an empty string when nothing was renamed:
// "maps/Core.vexa" with "Edge" gives "maps/Edge.vexa".
std::string CExcelTabView::MovePageFile(const std::string& pageFile, const std::string& newName) {
    const fs::path oldPath(pageFile);
    const fs::path newPath = oldPath.parent_path() / (newName + oldPath.extension().string());
    if (vexa::reader::PageFileTaken(pageFile, newName))
        return {};
    std::error_code ec;
    // A page without a file on disk has nothing to move and only gets its new path.
    if (!fs::exists(oldPath, ec))
        return newPath.string();
    // Both copies are made before anything is removed; a copy that fails takes back what it made.
    if (!fs::copy_file(oldPath, newPath, fs::copy_options::none, ec)) {
        // A file that already exists under the new name was not made by this copy, so it is left
        // in place.
        if (ec != std::errc::file_exists)
            fs::remove(newPath, ec);
        return {};
    }
    const fs::path oldFolder = CompanionFolder(oldPath);
    const fs::path newFolder = CompanionFolder(newPath);
    // symlink_status does not follow links, so a companion that is itself a link does not count as
    // a folder and is not copied.
    if (fs::is_directory(fs::symlink_status(oldFolder, ec))) {
        fs::copy(oldFolder, newFolder, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (ec) {
            RemoveTree(newFolder.string());
            fs::remove(newPath, ec);
            return {};
        }
        RemoveTree(oldFolder.string());
    }
    // A failure here is ignored: the page is already complete under its new name.
    fs::remove(oldPath, ec);
    return newPath.string();
}

void CExcelTabView::RenamePageAt(CPoint screenPt) {
    const int index = TabAtScreenPoint(screenPt);
    if (index < 0 || size_t(index) >= m_pages.size() || !GetDocument())
        return;
    CNetMap* map = m_pages[index].map.get();
    CDlgMapName dlg(map, this, m_pTabCtrl->GetItemText(index), this);
    if (dlg.DoModal() != IDOK)
        return;
    // Done before MovePageFile copies the page file, while the map still has its old name and
    // path.
    if (m_pNoteWnd)
        m_pNoteWnd->SaveMapNote();
    const std::string newPath = MovePageFile(map->GetFullName(), dlg.GetName());
    if (newPath.empty()) {
        // The page keeps its name and its file.
        AfxMessageBox(vexa::reader::PageFileTaken(map->GetFullName(), dlg.GetName())
                          ? vexa::reader::kPageNameTaken
                          : kRenameFailed,
                      MB_OK | MB_ICONSTOP);
        return;
    }
    // Map, notes and tab change only after the files have moved, so a failed move leaves them as
    // they were.
    map->SetName(dlg.GetName());
    map->SetFullName(newPath);
    SwitchNotes(map);
    m_pTabCtrl->SetItemText(index, dlg.GetName());
    MarkPackageModified(GetDocument());
}

// Renames the page that carries the package's own name, and the package path with it. Returns 1
// after a rename and also when no tab has that name, 0 when the name is unchanged, and -1 when the
// package does not unpack or the page file cannot be moved.
int CExcelTabView::RenameMap(std::string& newName, std::string& packagePath) {
    const std::string oldName = fs::path(packagePath).stem().string();
    int index = -1;
    for (int i = 0; m_pTabCtrl && i < m_pTabCtrl->GetItemCount(); ++i)
        if (m_pTabCtrl->GetItemText(i) == oldName && PageViewAt(i)) {
            index = i;
            break;
        }
    if (index < 0)
        return 1;
    if (newName == oldName)
        return 0;
    CMapPath paths;
    if (!CSaveAsXMap::ExtractVexa(packagePath.c_str(), paths, false, false, nullptr, false))
        return -1;
    CNetMap* map = m_pages[index].map.get();
    const std::string newPath = MovePageFile(map->GetFullName(), newName);
    if (newPath.empty()) {
        RemoveTree(paths.GetUnZipPath());
        return -1;
    }
    map->SetName(newName);
    map->SetFullName(newPath);
    const fs::path package(packagePath);
    // The new package path keeps the folder and the extension: "/data/Core.vexa" renamed to "Edge"
    // becomes "/data/Edge.vexa".
    const std::string newPackage =
        (package.parent_path() / (newName + package.extension().string())).string();
    paths.SetZipPath(newPackage);
    m_pTabCtrl->SetItemText(index, newName);
    if (auto* doc = dynamic_cast<CTopologyBaseDoc*>(GetDocument())) {
        // Both the path name and the zip path have to name the new package before SaveAction runs.
        doc->SetZipPath({});
        doc->SetPathName(newPackage, true);
        doc->SetZipPath(newPackage);
        doc->SaveAction();
    }
    // The fresh copy served only to check that the package still unpacks.
    RemoveTree(paths.GetUnZipPath());
    return 1;
}
