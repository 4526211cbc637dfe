/*
 * Shows one map note in a rich-text editor that fills the window. The owner sets the document and
 * map page, creates the window, which makes the editor in OnInitDialog, and then calls
 * LoadMapNote. Once loading is marked finished, the editor's change notifications pass through
 * DefWindowProc to OnNoteChange. The context menu feeds its choice into the same OnCommand that
 * serves the other note commands.
 */
#include "mapviewer/notes/dlg_map_note_new.h"

#include "graphics/map/map_note_file.h"
#include "graphics/map/page_document.h"
#include "mapviewer/doc/topology_base_doc.h"
#include "mapviewer/notes/dlg_insert_url.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/wnd/edit.h"

#include <QScrollBar>
#include <QTextEdit>

using namespace vexa::ui;

namespace {

// The line width notes are laid out at, in twips, whatever the page's width.
constexpr int32_t kNoteLineWidth = 5500;

} // namespace

void CDlgMapNoteNew::RegisterTemplate() {
    Resources& res = Resources::Instance();
    if (!res.FindDialog(IDD))
        res.AddDialog(IDD, DialogTemplate{"", false, CSize(432, 161), {}});
}

CDlgMapNoteNew::CDlgMapNoteNew(CWnd* parent) : CXTPDialog((RegisterTemplate(), IDD), parent) {}

CDlgMapNoteNew::~CDlgMapNoteNew() {
    // The editor's widget is a child of this window's: it goes with this window.
    DestroyWindow();
}

bool CDlgMapNoteNew::IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

bool CDlgMapNoteNew::OnInitDialog() {
    CXTPDialog::OnInitDialog();
    CreateCommandBars();
    const uint32_t style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_BORDER | WS_VSCROLL | WS_HSCROLL |
                           ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN;
    // The editor starts with an empty rectangle and gets its size from OnSize. The dialog still
    // opens when the editor cannot be made, so later code has to test m_edit.IsWindow().
    if (!m_edit.Create(style, CRect(), this, IDC_NOTE_EDIT))
        return true;
    // ENM_CHANGE makes the editor send EN_CHANGE, which DefWindowProc waits for; without it an
    // edit would not mark the map page modified.
    m_edit.SetEventMask(ENM_CHANGE | ENM_LINK | ENM_SELCHANGE);
    m_edit.SetOptions(ECOOP_OR, ECO_SAVESEL | ECO_NOHIDESEL | ECO_AUTOHSCROLL | ECO_AUTOVSCROLL);
    m_edit.SetAutoURLDetect(true);
    m_edit.SetAcceptDrops(false);
    // 5500 twips is about 3.8 inches, at 1440 twips to the inch.
    m_edit.SetTargetDevice(nullptr, kNoteLineWidth);
    return true;
}

void CDlgMapNoteNew::OnSize(uint32_t type, int cx, int cy) {
    CXTPDialog::OnSize(type, cx, cy);
    if (m_edit.IsWindow())
        m_edit.MoveWindow(CRect(0, 0, cx, cy));
}

void CDlgMapNoteNew::LoadMapNote(const std::string& fileName, const std::string& content) {
    if (!m_edit.IsWindow() || !m_pDoc || !m_pNetMap)
        return;
    const std::string folder = IsPlainFileName(fileName) ? NoteFolderOf(*m_pNetMap) : std::string();
    if (folder.empty() || !m_edit.OpenNoteFile(folder + fileName)) {
        m_edit.SetWindowText(content);
        // A modify flag left set by filling in the text would make the tab window save this page
        // when its tab closes.
        m_edit.SetModify(false);
    }
    // Set only once the text is in, so that OnNoteChange ignores the changes made by loading.
    m_edit.SetLoaded(true);
    const int32_t length = m_edit.GetTextLength();
    m_edit.SetSel(length, length);
    // Moving the caret to the end can scroll the view, so both bars go back to the start
    // afterwards.
    m_edit.Editor()->horizontalScrollBar()->setValue(0);
    m_edit.Editor()->verticalScrollBar()->setValue(0);
    m_edit.SetReadOnly(true);
}

void CDlgMapNoteNew::OnNoteChange() {
    if (!m_edit.IsLoaded() || !m_pNetMap)
        return;
    PageDocument(*m_pNetMap).SetModified(true);
    if (m_pDoc)
        m_pDoc->SetWndTitle();
}

LRESULT CDlgMapNoteNew::DefWindowProc(Message& msg) {
    if (msg.message == WM_COMMAND && HIWORD(msg.wParam) == EN_CHANGE && LOWORD(msg.wParam) == IDC_NOTE_EDIT) {
        OnNoteChange();
        return 0;
    }
    return CXTPDialog::DefWindowProc(msg);
}

void CDlgMapNoteNew::OnContextMenu(CWnd* wnd, CPoint screenPt) {
    if (wnd != &m_edit || !m_edit.IsWindow())
        return;
    CMenu menu;
    menu.AppendMenu(MF_STRING | (m_edit.GetSelectionType() == SEL_EMPTY ? MF_GRAYED : 0), ID_NOTE_COPY,
                    "Copy");
    menu.AppendMenu(MF_SEPARATOR, 0, "Separator");
    menu.AppendMenu(MF_STRING, ID_NOTE_SELECT_ALL, "Select All");
    // TPM_RETURNCMD hands back the chosen id instead of sending a command message, so the command
    // is run here; 0 means nothing was chosen.
    const int command = CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY, screenPt.x,
                                                        screenPt.y, this, nullptr, GetCommandBars());
    if (command != 0)
        OnCommand(static_cast<uint32_t>(command));
}

bool CDlgMapNoteNew::OnCommand(uint32_t id) {
    switch (id) {
    case ID_NOTE_CUT:
        m_edit.Cut();
        return true;
    case ID_NOTE_COPY:
        m_edit.Copy();
        return true;
    case ID_NOTE_PASTE:
        m_edit.Paste();
        return true;
    case ID_NOTE_SELECT_ALL:
        m_edit.SetSel(0, -1);
        return true;
    case ID_NOTE_INSERT_HYPERLINK:
        OnInsertHyperlink();
        return true;
    // Taken as handled with nothing done, so these ids do not reach CXTPDialog.
    case 11:
    case 13:
        return true;
    default:
        return CXTPDialog::OnCommand(id);
    }
}

void CDlgMapNoteNew::OnInsertHyperlink() {
    // The dialog finds the editor by casting its parent to CDlgMapNoteNew, so the parent must be
    // this page.
    CDlgInsertUrl dlg(this);
    dlg.DoModal();
}
