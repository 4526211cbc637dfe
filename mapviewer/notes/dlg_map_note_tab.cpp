/*
 * Shows the notes of a map page as tabs and carries out adding, renaming, deleting and exporting
 * them. m_pages owns the note pages, while the tab strip is given plain pointers to them.
 * Switching map pages while the window is hidden only stores the map in m_pPendingMap; its tabs
 * are built when the window shows or when a getter first needs them. Note operations start from
 * the selected tab's map, change its note list and the tabs, and mark the page modified through
 * Touched. Export reads the document's note records instead of the tabs.
 */
#include "mapviewer/notes/dlg_map_note_tab.h"

#include "core/settings/global_set.h"
#include "core/storage/vexa_file_system.h"
#include "graphics/map/map_note_item_property.h"
#include "graphics/map/page_document.h"
#include "graphics/map/page_notes.h"
#include "graphics/storage/map_storage_helper.h"
#include "guitoolkit/dialogs/file_dialog_ex.h"
#include "guitoolkit/richtext/serial_edit.h"
#include "mapviewer/doc/net_map_mediator.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/dlg_map_note_name.h"
#include "mapviewer/notes/dlg_map_note_new.h"
#include "mapviewer/notes/map_note_tab_control.h"
#include "platform/ui/app/frame_wnd.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/app/view.h"
#include "platform/ui/wnd/edit.h"

#include <algorithm>
#include <utility>

using namespace vexa::ui;

namespace {

constexpr uint32_t kScratchEditId = 1001;
constexpr char kRtfType[] = "RTF";

// Accepts a null page, since GetNotePage can return one. False means either that there was nothing
// to save or that saving failed.
bool SaveWhenModified(CDlgMapNoteNew* page) {
    if (!page || !page->GetEditor().IsWindow() || !page->GetEditor().GetModify())
        return false;
    return page->GetEditor().SaveNoteFile();
}

// The returned function holds a reference to map and must not outlive it; its users give it to a
// dialog that is local to the call.
CDlgMapNoteName::TitleTaken NoteTitleTaken(CNetMap& map) {
    return [&map](const std::string& title) { return NotesOf(map).Find(title) != nullptr; };
}

} // namespace

void CDlgMapNoteTab::RegisterTemplate() {
    Resources& res = Resources::Instance();
    if (!res.FindDialog(IDD))
        res.AddDialog(IDD, DialogTemplate{"", false, CSize(279, 237), {}});
}

CDlgMapNoteTab::CDlgMapNoteTab(CWnd* parent)
    : CXTPDialog((RegisterTemplate(), IDD), parent), m_tabs(std::make_unique<CMapNoteTabControl>()) {}

CDlgMapNoteTab::~CDlgMapNoteTab() {
    // The pages go first, while the tab strip they were created in still exists.
    m_pages.clear();
    DestroyWindow();
}

bool CDlgMapNoteTab::Create(CWnd* parent) {
    if (!CreateChild(parent))
        return false;
    // Until a pane takes it, a shown child would lie over its parent's other windows.
    ShowWindow(SW_HIDE);
    return true;
}

void CDlgMapNoteTab::OnShowWindow(bool show, uint32_t status) {
    CXTPDialog::OnShowWindow(show, status);
    if (show)
        MakePendingNotes();
}

void CDlgMapNoteTab::MakePendingNotes() const {
    // The pending map is cleared before the tabs are built: ShowNotesOf closes old tabs through
    // GetNotePage, which comes back here and would otherwise start the same work again.
    if (CNetMap* map = std::exchange(m_pPendingMap, nullptr))
        // Only the tabs change here; the window's own state is unchanged for its callers.
        const_cast<CDlgMapNoteTab*>(this)->ShowNotesOf(map);
}

bool CDlgMapNoteTab::OnInitDialog() {
    CXTPDialog::OnInitDialog();
    CreateCommandBars();
    m_tabs->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, CRect(), this, IDC_NOTE_TABS);
    // The strip's right click reaches an empty handler: notes are read, not edited, in the viewer.
    OnMessage(WM_NOTIFY, [](Message&) -> LRESULT { return 0; });
    RepositionControls();
    return true;
}

void CDlgMapNoteTab::OnSize(uint32_t type, int cx, int cy) {
    CXTPDialog::OnSize(type, cx, cy);
    RepositionControls();
}

void CDlgMapNoteTab::RepositionControls() {
    // The flag ends a nested call, should moving the strip lead back here.
    if (m_repositioning || !IsWindow() || !m_tabs->IsWindow())
        return;
    m_repositioning = true;
    CRect client = GetClientRect();
    // Docked bars take their height off the top: with bars 30 high in a client area 200 high, the
    // strip runs from 30 to 200.
    if (CXTPCommandBars* bars = GetCommandBars())
        client.top += bars->GetDockedHeight();
    m_tabs->MoveWindow(client);
    m_repositioning = false;
}

int CDlgMapNoteTab::GetNoteCount() const {
    MakePendingNotes();
    return m_tabs->GetItemCount();
}

CDlgMapNoteNew* CDlgMapNoteTab::GetNotePage(int index) const {
    MakePendingNotes();
    return dynamic_cast<CDlgMapNoteNew*>(m_tabs->GetItemWnd(index));
}

CDlgMapNoteNew* CDlgMapNoteTab::GetCurrentMapNote() const {
    // Needed although GetNotePage does the same: GetCurSel is evaluated before that call and would
    // otherwise give a position among the tabs about to be replaced.
    MakePendingNotes();
    return GetNotePage(m_tabs->GetCurSel());
}

CNetMap* CDlgMapNoteTab::SelectedMap() const {
    CDlgMapNoteNew* page = GetCurrentMapNote();
    return page ? page->GetNetMap() : nullptr;
}

XMapNoteItemProperty* CDlgMapNoteTab::SelectedNote(CNetMap& map) const {
    // Titles read from a page need not be unique, nor survive the tab's text unchanged, so the caption
    // alone can name another note or none.
    const std::vector<XMapNoteItemProperty*>& all = NotesOf(map).All();
    // The page's note pointer may be stale, so it is only compared with the list, not
    // dereferenced, and returned when found there.
    if (CDlgMapNoteNew* page = GetCurrentMapNote())
        if (std::find(all.begin(), all.end(), page->GetNote()) != all.end())
            return page->GetNote();
    return NotesOf(map).Find(m_tabs->GetItemText(m_tabs->GetCurSel()));
}

// Needs both map and m_pDoc to be set; the note operations test them before calling.
void CDlgMapNoteTab::Touched(CNetMap* map) {
    PageDocument(*map).SetModified(true);
    m_pDoc->SetWndTitle();
}

// ---- tabs

CDlgMapNoteNew* CDlgMapNoteTab::CreateMapNoteView(CNetMap* map, XMapNoteItemProperty* note, int index) {
    if (!m_pDoc || !map || !note || !m_tabs->IsWindow())
        return nullptr;
    auto page = std::make_unique<CDlgMapNoteNew>(m_tabs.get());
    page->SetTopoDoc(m_pDoc);
    page->SetNetMap(map);
    page->SetNote(note);
    if (!page->CreateChild(m_tabs.get()))
        return nullptr;
    if (index < 0)
        index = m_tabs->GetItemCount();
    // The strip gets a plain pointer. Ownership stays with the local unique_ptr until the
    // push_back, so a failed insert destroys the page on return.
    index = m_tabs->InsertItem(index, note->Title, page.get());
    if (index < 0)
        return nullptr;
    page->SendMessage(WM_INITIALUPDATE);
    page->LoadMapNote(note->DocName, note->Content);
    const CRect client = m_tabs->GetClientRect();
    page->MoveWindow(CRect(0, 0, client.Width(), client.Height()));
    // Each new page is selected as it is made, so after a run of them the last one is in front.
    m_tabs->SetCurSel(index);
    m_pages.push_back(std::move(page));
    return m_pages.back().get();
}

void CDlgMapNoteTab::CloseTab(int index) {
    // Fetched before the tab is deleted, because afterwards index no longer names this page.
    CDlgMapNoteNew* page = GetNotePage(index);
    SaveWhenModified(page);
    // The strip lets go of the page before m_pages destroys it. A null page matches no entry, so
    // nothing is erased then.
    m_tabs->DeleteItem(index);
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [page](const auto& p) { return p.get() == page; });
    if (it != m_pages.end())
        m_pages.erase(it);
}

void CDlgMapNoteTab::AddMapNoteView(CNetMap* map, int index) {
    if (!map)
        return;
    NotesOf(*map).Sort(true);
    // The list is copied: making a page never changes it, but the copy keeps that from mattering.
    const std::vector<XMapNoteItemProperty*> notes = NotesOf(*map).All();
    // The position moves on only when a tab was made: starting at 2, three notes take tabs 2, 3
    // and 4, but if the second fails the third takes 3. A negative index is left alone and keeps
    // appending.
    for (XMapNoteItemProperty* note : notes)
        if (CreateMapNoteView(map, note, index) && index >= 0)
            ++index;
}

void CDlgMapNoteTab::SwitchMapNotes(CNetMap* map) {
    if (!map)
        return;
    if (!IsWindowVisible()) {
        // The tabs that are to go keep their place until the window shows, but their changes are saved now.
        SaveMapNote();
        // Stored only after the save: SaveMapNote reaches MakePendingNotes through GetNotePage,
        // which would otherwise build this map's tabs while the window is still hidden.
        m_pPendingMap = map;
        return;
    }
    // Drops a map left from an earlier hidden switch, so that the getters used below do not build
    // its tabs as well.
    m_pPendingMap = nullptr;
    ShowNotesOf(map);
}

void CDlgMapNoteTab::ShowNotesOf(CNetMap* map) {
    // New tabs go behind the old ones, then the first tab is closed once for each old one. With 2
    // old and 3 new tabs, positions 0 and 1 are old; two calls of CloseTab(0) leave the 3 new
    // ones.
    const int old = m_tabs->GetItemCount();
    AddMapNoteView(map, -1);
    for (int i = 0; i < old; ++i)
        CloseTab(0);
}

void CDlgMapNoteTab::SaveMapNote() {
    // A page switched to while hidden has no note page yet, so nothing of it can be modified.
    for (int i = 0; i < m_tabs->GetItemCount(); ++i)
        SaveWhenModified(GetNotePage(i));
}

void CDlgMapNoteTab::DeleteMapNotes(CNetMap* map) {
    // Done before the loop, because GetNotePage would otherwise build tabs for the very map being
    // removed. A null map stands for all maps.
    if (!map || m_pPendingMap == map)
        m_pPendingMap = nullptr;
    // Runs backwards, since closing a tab shifts those behind it.
    for (int i = m_tabs->GetItemCount() - 1; i >= 0; --i) {
        CDlgMapNoteNew* page = GetNotePage(i);
        if (!map || (page && page->GetNetMap() == map))
            CloseTab(i);
    }
}

void CDlgMapNoteTab::ClickMapNoteButton() {
    // SendMessage returns only after the frame has handled the request, so the panel comes before
    // the name dialog. Without a host, view or frame that step is skipped and AddMapNote still
    // runs.
    INetMapMediator* host = m_pDoc ? m_pDoc->GetNetMapMediator() : nullptr;
    if (host && host->GetActiveMap())
        if (auto* view = dynamic_cast<CView*>(host->GetActiveView()))
            if (CFrameWnd* frame = view->GetParentFrame())
                frame->SendMessage(WM_OPEN_SIDE_PANEL);
    AddMapNote();
}

// ---- note operations

void CDlgMapNoteTab::AddMapNote() {
    CNetMap* map = SelectedMap();
    if (!m_pDoc || !map)
        return;
    CDlgMapNoteName dlg(NoteTitleTaken(*map), 0, this);
    // With 2 notes the suggestion is "Note3". It may already exist, for instance after a deletion;
    // the dialog then refuses it on OK.
    dlg.SetName("Note" + std::to_string(NotesOf(*map).Count() + 1));
    if (dlg.DoModal() != IDOK)
        return;
    auto note = std::make_unique<XMapNoteItemProperty>();
    note->Title = dlg.GetName();
    note->Author = CGlobalSet::Instance()->GetCurUser();
    note->DocType = kRtfType;
    note->DocName = MapStorageHelper::GetNoteGUIDName();
    note->Time = PageNotes::TimeNow();
    note->own = true;
    // If the list refuses the note, the unique_ptr still owns and frees it; ownership is released
    // only after Add has succeeded.
    if (!NotesOf(*map).Add(note.get(), 0))
        return;
    XMapNoteItemProperty* added = note.release(); // the page owns it now
    Touched(map);
    CreateMapNoteView(map, added, -1);
}

void CDlgMapNoteTab::RenameMapNote() {
    CNetMap* map = SelectedMap();
    // Read after SelectedMap, which may first replace the tabs with those of the pending map.
    const int index = m_tabs->GetCurSel();
    if (!m_pDoc || !map)
        return;
    const std::string old = m_tabs->GetItemText(index);
    CDlgMapNoteName dlg(NoteTitleTaken(*map), 1, this);
    dlg.SetName(old);
    if (dlg.DoModal() != IDOK)
        return;
    // The note is looked up before the tab's text changes, because SelectedNote can fall back on
    // finding it by the old caption.
    if (XMapNoteItemProperty* note = SelectedNote(*map))
        note->Title = dlg.GetName();
    m_tabs->SetItemText(index, dlg.GetName());
    Touched(map);
}

void CDlgMapNoteTab::DelMapNote() {
    CNetMap* map = SelectedMap();
    const int index = m_tabs->GetCurSel();
    if (!m_pDoc || !map)
        return;
    PageNotes& notes = NotesOf(*map);
    if (!notes.CanDelete()) {
        AfxMessageBox("The map must have at least one map note!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (AfxMessageBox("Are you sure you want to delete the map note?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (!notes.Delete(SelectedNote(*map)))
        return;
    Touched(map);
    // The tab is removed by hand instead of through CloseTab, which would first save a modified
    // page and so write out a note that has just been deleted.
    CDlgMapNoteNew* page = GetNotePage(index);
    m_tabs->DeleteItem(index);
    auto it = std::find_if(m_pages.begin(), m_pages.end(), [page](const auto& p) { return p.get() == page; });
    if (it != m_pages.end())
        m_pages.erase(it);
}

bool CDlgMapNoteTab::IsEmptyMapNote() const {
    // No selected page, or a page without an editor, counts as not empty.
    CDlgMapNoteNew* page = GetCurrentMapNote();
    return page && page->GetEditor().IsWindow() && page->GetEditor().GetTextLength() == 0;
}

std::string CDlgMapNoteTab::ExportPath(const std::string& chosen) {
    // Only the last five characters are searched, and case counts: "notes.rtf" gives "s.rtf" and
    // is kept, while "notes.txt" gives "s.txt" and becomes "notes.txt.rtf". Shorter names are
    // searched whole, which keeps the subtraction from wrapping.
    const std::string tail = chosen.size() < 6 ? chosen : chosen.substr(chosen.size() - 5);
    return tail.find(".rtf") == std::string::npos ? chosen + ".rtf" : chosen;
}

void CDlgMapNoteTab::ExportAllToRTF() {
    if (!m_pDoc)
        return;
    CFileDialogEx dlg(false, "", "", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "RTF File (*.rtf)|*.rtf||",
                      nullptr, 259);
    if (dlg.DoModal() != IDOK)
        return;
    ExportRTF(ExportPath(dlg.GetPathName()));
}

// Joins the notes of all the document's maps in a temporary editor, created without WS_VISIBLE,
// and saves that as one file. The editor is a child of this window, which must therefore exist.
void CDlgMapNoteTab::ExportRTF(const std::string& path) {
    if (!m_pDoc)
        return;
    CSerialEdit scratch;
    if (!scratch.Create(WS_CHILD | WS_BORDER | ES_MULTILINE, CRect(0, 0, 100, 100), this, kScratchEditId))
        return;
    auto append = [&scratch](const std::string& text) {
        // An empty selection at the end makes ReplaceSel add text without replacing what is there.
        const int32_t end = scratch.GetTextLength();
        scratch.SetSel(end, end);
        scratch.ReplaceSel(text, false);
    };
    std::vector<CNetMap*> maps;
    m_pDoc->GetAllMaps(maps);
    for (CNetMap* map : maps) {
        const std::string folder =
            CVexaFileSystem(PageDocument(*map).GetFullName(), false).GetSub_NoteFolder(false);
        for (const XMapNoteItemProperty* note : NotesOf(*map).All()) {
            if (note->DocType != kRtfType) {
                append(note->Title + "\r\n" + note->Author + "\r\n" + note->Time + "\r\n" + note->Content +
                       "\r\n");
                continue;
            }
            // Without a note folder an RTF note is left out entirely, heading included; notes of
            // other types were already written from their Content above.
            if (folder.empty())
                continue;
            append(note->Title + "\r\n" + note->Author + "\r\n" + note->Time + "\r\n");
            // For a name that is not a plain file name, the heading and the closing line break are
            // still written, but no file is opened.
            if (CDlgMapNoteNew::IsPlainFileName(note->DocName)) {
                const int32_t end = scratch.GetTextLength();
                scratch.SetSel(end, end);
                scratch.OnAppendOpen((folder + note->DocName).c_str());
            }
            append("\r\n");
        }
    }
    // OnSave takes no path, so the target is set on the editor first.
    scratch.SetFilePath(path.c_str());
    scratch.OnSave();
    scratch.DestroyWindow();
}
