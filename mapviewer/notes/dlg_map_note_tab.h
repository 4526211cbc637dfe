#pragma once
// The note window of a document frame: one tab per note of the active page, each a note page with its
// editor. It switches its tabs when another page becomes active, saves modified notes before their tabs go,
// and carries the note operations (add, rename, delete, export of every note of the document to one RTF
// file). The viewer never writes a package back, so these operations are reached only through this
// interface: the tab strip's right click does nothing.
//
// The window starts hidden and is shown by the pane that holds it. While it is not visible, switching to a
// page only remembers the page: its note pages are made when the window is shown or when anything asks for
// its tabs, so a frame whose note pane is closed makes no editors.

#include "platform/ui/toolkit/xtp_dialog.h"

#include <memory>
#include <string>
#include <vector>

class CDlgMapNoteNew;
class CMapNoteTabControl;
class CNetMap;
class CTopologyBaseDoc;
class XMapNoteItemProperty;

class CDlgMapNoteTab : public vexa::ui::CXTPDialog {
public:
    static constexpr uint32_t IDD = 4389;
    static constexpr uint32_t IDC_NOTE_TABS = 10000;
    // Asks the frame of the active page to open its side panel.
    static constexpr uint32_t WM_OPEN_SIDE_PANEL = 0x04C9;

    explicit CDlgMapNoteTab(vexa::ui::CWnd* parent = nullptr);
    ~CDlgMapNoteTab() override;

    // A hidden child window of parent, without tabs until a page is switched to.
    bool Create(vexa::ui::CWnd* parent);
    void SetTopoDoc(CTopologyBaseDoc* doc) { m_pDoc = doc; }
    CTopologyBaseDoc* GetTopoDoc() const { return m_pDoc; }

    // Shows the notes of the page (sorted by title, the last one selected) in place of the current tabs,
    // saving the modified ones that go. Nothing for a null page.
    void SwitchMapNotes(CNetMap* map);
    // Sorts the page's notes and makes a tab for each at index (-1 appends).
    void AddMapNoteView(CNetMap* map, int index);
    // Writes every modified note page to its note file.
    void SaveMapNote();
    // Closes the tabs of the page (every tab for null), saving modified notes first.
    void DeleteMapNotes(CNetMap* map);
    // The selected note page, or null.
    CDlgMapNoteNew* GetCurrentMapNote() const;
    // Opens the active page's side panel, then adds a note.
    void ClickMapNoteButton();

    // ---- note operations (each does nothing without the document, a selected tab or its page) ----
    void AddMapNote();
    void RenameMapNote();
    void DelMapNote();
    // Asks for the target file (".rtf" appended unless the path's last five characters hold it).
    void ExportAllToRTF();
    // Every note of every page of the document, in tab and list order, into one RTF file.
    void ExportRTF(const std::string& path);
    // True when the selected note page's editor exists and holds no text.
    bool IsEmptyMapNote() const;

    CMapNoteTabControl& GetTabControl() {
        MakePendingNotes();
        return *m_tabs;
    }
    int GetNoteCount() const;
    CDlgMapNoteNew* GetNotePage(int index) const;

    // The ".rtf" rule of the export: appended unless the last five characters (the whole path when it is
    // shorter than six) contain ".rtf".
    static std::string ExportPath(const std::string& chosen);

    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnShowWindow(bool show, uint32_t status) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    CDlgMapNoteNew* CreateMapNoteView(CNetMap* map, XMapNoteItemProperty* note, int index);
    // Saves the page when modified, removes its tab and destroys it.
    void CloseTab(int index);
    void RepositionControls();
    // The map page of the selected note page, or null.
    CNetMap* SelectedMap() const;
    // The record the selected note page shows while the map page holds it, else the one of its caption.
    XMapNoteItemProperty* SelectedNote(CNetMap& map) const;
    void Touched(CNetMap* map);
    // Makes the tabs of the page switched to while the window was hidden.
    void MakePendingNotes() const;
    void ShowNotesOf(CNetMap* map);

    std::unique_ptr<CMapNoteTabControl> m_tabs;
    std::vector<std::unique_ptr<CDlgMapNoteNew>> m_pages; // after the tabs: they go first
    CTopologyBaseDoc* m_pDoc = nullptr;                   // borrowed
    mutable CNetMap* m_pPendingMap = nullptr;             // borrowed: switched to, its tabs not yet made
    bool m_repositioning = false;
};
