#pragma once
// One note page of the note window: a child dialog filled by the note's rich-text editor. Loading shows the
// note file (or the note's plain Content when there is none) and leaves the editor read-only; a change
// after loading marks the map page modified. Enter and Escape never close it.

#include "mapviewer/notes/hyper_link_edit.h"
#include "platform/ui/toolkit/xtp_dialog.h"

#include <string>

class CNetMap;
class CTopologyBaseDoc;
class XMapNoteItemProperty;

class CDlgMapNoteNew : public vexa::ui::CXTPDialog {
public:
    static constexpr uint32_t IDD = 3836;
    static constexpr uint32_t IDC_NOTE_EDIT = 5330;
    // Commands of the note menu.
    static constexpr uint32_t ID_NOTE_CUT = 7;
    static constexpr uint32_t ID_NOTE_COPY = 8;
    static constexpr uint32_t ID_NOTE_PASTE = 9;
    static constexpr uint32_t ID_NOTE_SELECT_ALL = 10;
    static constexpr uint32_t ID_NOTE_INSERT_HYPERLINK = 12;

    explicit CDlgMapNoteNew(vexa::ui::CWnd* parent = nullptr);
    ~CDlgMapNoteNew() override;

    void SetTopoDoc(CTopologyBaseDoc* doc) { m_pDoc = doc; }
    CTopologyBaseDoc* GetTopoDoc() const { return m_pDoc; }
    void SetNetMap(CNetMap* map) { m_pNetMap = map; }
    CNetMap* GetNetMap() const { return m_pNetMap; }
    // The record this page shows; the map page's note list owns it and may have let it go since.
    void SetNote(XMapNoteItemProperty* note) { m_pNote = note; }
    XMapNoteItemProperty* GetNote() const { return m_pNote; }
    CHyperLinkEdit& GetEditor() { return m_edit; }

    // Shows the note file of that name in the page's note folder, else content as plain text (unmodified);
    // then the editor is loaded and read-only with the caret at the end. A name that is not a plain file
    // name (a separator, "." or "..") is never opened. Nothing without the editor, document or map page.
    void LoadMapNote(const std::string& fileName, const std::string& content);

    // The note menu at a screen point, for the editor only: Copy (greyed without a selection), Select All.
    void OnContextMenu(vexa::ui::CWnd* wnd, vexa::ui::CPoint screenPt);
    // Runs the insert-hyperlink dialog for this page's editor.
    void OnInsertHyperlink();

    // True for a name that stays inside its folder: not empty, no separator, not "." or "..".
    static bool IsPlainFileName(const std::string& name);

    static void RegisterTemplate();

protected:
    bool OnInitDialog() override;
    void OnSize(uint32_t type, int cx, int cy) override;
    void OnOK() override {}
    void OnCancel() override {}
    bool OnCommand(uint32_t id) override;
    vexa::ui::LRESULT DefWindowProc(vexa::ui::Message& msg) override;

private:
    void OnNoteChange();

    CHyperLinkEdit m_edit;
    CTopologyBaseDoc* m_pDoc = nullptr; // borrowed
    CNetMap* m_pNetMap = nullptr;       // borrowed
    XMapNoteItemProperty* m_pNote = nullptr; // borrowed; compared with the page's list before use
};
