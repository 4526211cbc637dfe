// The file content viewer's commands, keys, editor notifications, search and input hints.
#include "guitoolkit/dialogs/file_content_dlg.h"
#include "guitoolkit/dialogs/file_content_resources.h"

#include "platform/ui/dlg/shell_services.h"
#include "platform/ui/dlg/ui_services.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <string>

using namespace vexa::ui;

namespace {

constexpr uint32_t kKeyF3 = 0x72;

// GetKeyState sets the high bit of its 16-bit result while a key is down, which makes the value
// negative.
bool Held(uint32_t vk) {
    return GetKeyState(vk) < 0;
}

} // namespace

// Pairs commands with update rules that decide whether they are enabled. The menu bar, the context
// menu and RunCommand all ask these same rules, so a condition changed here applies to all three.
void CShowFileContentDlg::BindCommands() {
    // The lambdas run long after this method returns. That works because edit refers to a member,
    // which lives as long as the dialog holding them.
    CXTPSyntaxEditCtrlExt& edit = m_wndEditCtrl;
    OnCommandId(ID_FILE_SAVE, [this] { OnFileSave(); });
    OnUpdateCommand(ID_FILE_SAVE, [this](CCmdUI& ui) { ui.Enable(m_bModified); });
    OnCommandId(ID_FILE_SAVE_AS, [this] { OnFileSaveAs(); });
    OnCommandId(ID_FILE_EXIT, [this] { OnCancel(); });

    OnCommandId(ID_EDIT_UNDO, [this, &edit] {
        edit.Undo();
        Invalidate();
    });
    OnUpdateCommand(ID_EDIT_UNDO, [&edit](CCmdUI& ui) { ui.Enable(edit.CanUndo()); });
    OnCommandId(ID_EDIT_REDO, [this, &edit] {
        edit.Redo();
        Invalidate();
    });
    OnUpdateCommand(ID_EDIT_REDO, [&edit](CCmdUI& ui) { ui.Enable(edit.CanRedo()); });
    OnCommandId(ID_EDIT_CUT, [&edit] { edit.Cut(); });
    OnUpdateCommand(ID_EDIT_CUT,
                    [this, &edit](CCmdUI& ui) { ui.Enable(m_bEditable && edit.IsSelectionExist()); });
    OnCommandId(ID_EDIT_COPY, [&edit] { edit.Copy(); });
    // Copying needs only a selection, as it changes nothing and so stays available in a read-only
    // dialog.
    OnUpdateCommand(ID_EDIT_COPY, [&edit](CCmdUI& ui) { ui.Enable(edit.IsSelectionExist()); });
    OnCommandId(ID_EDIT_PASTE, [&edit] { edit.Paste(); });
    OnUpdateCommand(ID_EDIT_PASTE, [this](CCmdUI& ui) {
        ui.Enable(m_bEditable && !UiServices::Clipboard().GetText().empty());
    });
    OnCommandId(ID_EDIT_CLEAR, [&edit] { edit.DeleteSelection(); });
    OnUpdateCommand(ID_EDIT_CLEAR,
                    [this, &edit](CCmdUI& ui) { ui.Enable(m_bEditable && edit.IsSelectionExist()); });
    OnCommandId(ID_EDIT_SELECT_ALL, [&edit] { edit.SelectAll(); });
    OnCommandId(ID_EDIT_FIND, [this] { _EditFindReplace(0); });
    OnCommandId(ID_EDIT_REPLACE, [this] { _EditFindReplace(1); });
    OnUpdateCommand(ID_EDIT_REPLACE, [this](CCmdUI& ui) { ui.Enable(m_bEditable); });
    OnCommandId(ID_EDIT_REPEAT, [this] { OnEditRepeat(); });
    // Repeat stays disabled until a find dialog has been created and holds a search text.
    OnUpdateCommand(ID_EDIT_REPEAT, [this](CCmdUI& ui) {
        ui.Enable(m_pFindReplaceDlg && !m_pFindReplaceDlg->m_csFindText.empty());
    });
    OnCommandId(ID_TOGGLE_BOOKMARK,
                [&edit] { edit.AddRemoveRowMark(edit.GetCurrentDocumentRow(), kMarkBookmark); });
    OnCommandId(ID_NEXT_BOOKMARK, [&edit] { edit.NextBookmark(); });
    OnUpdateCommand(ID_NEXT_BOOKMARK,
                    [&edit](CCmdUI& ui) { ui.Enable(!edit.GetMarkedRows(kMarkBookmark).empty()); });
    OnCommandId(ID_PREV_BOOKMARK, [&edit] { edit.PrevBookmark(); });
    OnUpdateCommand(ID_PREV_BOOKMARK,
                    [&edit](CCmdUI& ui) { ui.Enable(!edit.GetMarkedRows(kMarkBookmark).empty()); });
}

// Runs a command only if its update rule allows it, so Ctrl+S on an unmodified file does nothing.
// Returns false for a disabled command.
bool CShowFileContentDlg::RunCommand(uint32_t id) {
    CCmdUI ui(id);
    OnUpdateCmdMsg(ui);
    return ui.IsEnabled() && OnCmdMsg(id);
}

// ---- keys ----

bool CShowFileContentDlg::PreTranslateMessage(CWnd* target, Message& msg) {
    // A true result swallows the message, as WindowProc shows; false lets it go on to its target.
    const bool atEditor = target == &m_wndEditCtrl;
    if (msg.message == WM_CHAR) {
        if (!atEditor)
            return false;
        // A read-only dialog drops typed characters before the editor sees them.
        if (!m_bEditable)
            return true;
        // Outside a comment row the question mark asks the callback for a hint and is not typed.
        // Inside one it is typed like other text.
        if (msg.wParam == '?' && !m_wndEditCtrl.CurrIsCommentRow()) {
            CallbackApperceive('?', m_wndEditCtrl.GetCaretPoint());
            return true;
        }
        // Tab is reported at its key press and never typed.
        return msg.wParam == VK_TAB;
    }
    if (msg.message != WM_KEYDOWN)
        return false;
    const uint32_t vk = static_cast<uint32_t>(msg.wParam);
    // Escape is swallowed wherever the focus is, so it cannot close the dialog. Return is
    // swallowed only when aimed at the dialog itself, so the editor still gets its line breaks.
    if ((vk == VK_RETURN && target == this) || vk == VK_ESCAPE)
        return true;
    const bool ctrl = Held(VK_CONTROL);
    if (ctrl) {
        // Letters by their key codes only: lower-case codes are function and keypad keys.
        static const std::pair<uint32_t, uint32_t> shortcuts[] = {
            {'F', ID_EDIT_FIND}, {'H', ID_EDIT_REPLACE}, {'S', ID_FILE_SAVE},
            {'Z', ID_EDIT_UNDO}, {'Y', ID_EDIT_REDO},    {'A', ID_EDIT_SELECT_ALL},
            {'C', ID_EDIT_COPY}, {'X', ID_EDIT_CUT},     {'V', ID_EDIT_PASTE}};
        for (const auto& [key, command] : shortcuts)
            if (vk == key) {
                // The result is ignored on purpose: a disabled shortcut is swallowed as well and
                // never reaches the editor's own key handling.
                RunCommand(command);
                return true;
            }
    }
    // These keys move the caret away from the place a hint was made for, so the hint is cleared.
    // The key itself is not consumed here.
    switch (vk) {
    case VK_RETURN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        m_wndEditCtrl.ClearApperceiveData(true);
        break;
    default:
        break;
    }
    if (ctrl && vk == 'I') {
        CallbackApperceive(32, m_wndEditCtrl.GetCaretPoint());
        return true;
    }
    if (vk == VK_TAB) {
        CallbackApperceive(9, m_wndEditCtrl.GetCaretPoint());
        return true;
    }
    if (vk == VK_BACK) {
        // Reported before the editor handles the key, so the callback sees the text as it was
        // before the deletion. Returning false lets the deletion happen.
        CallbackApperceive(8, m_wndEditCtrl.GetCaretPoint());
        return false;
    }
    if (vk == kKeyF3) {
        RunCommand(ID_EDIT_REPEAT);
        return true;
    }
    // F2 jumps to the next bookmark and Ctrl+F2 toggles one. Both skip RunCommand and therefore
    // the update rules.
    if (vk == VK_F2) {
        if (ctrl)
            OnCmdMsg(ID_TOGGLE_BOOKMARK);
        else
            m_wndEditCtrl.NextBookmark();
        return true;
    }
    // Delete produces no WM_CHAR, so the read-only test for characters above does not cover it.
    return vk == VK_DELETE && !m_bEditable;
}

// ---- editor notifications ----

LRESULT CShowFileContentDlg::OnNotify(const SyntaxEditNotify& notify) {
    switch (notify.code) {
    case SEN_EDITCHANGING:
        return m_bEditable ? 0 : 1; // a read-only dialog vetoes every edit
    case SEN_EDITCHANGED:
        // Only an editable dialog can become modified, so a read-only one never asks about saving
        // when it closes.
        if (m_bEditable)
            SetModifiedFlag(true);
        return 0;
    case SEN_MARGINCLICKED:
        // A click in the margin toggles the bookmark of that row and puts the caret at its first
        // column.
        m_wndEditCtrl.AddRemoveRowMark(notify.row, kMarkBookmark);
        m_wndEditCtrl.SetCurPos(notify.row, 1);
        return 1;
    case SEN_RDRAGSTART:
        m_wndEditCtrl.SetRightButtonDrag(false);
        return 0;
    case SEN_RCLICK:
        ShowContextMenu();
        return 0;
    default:
        return 0;
    }
}

void CShowFileContentDlg::ShowContextMenu() {
    const auto menu = Resources::Instance().LoadMenu(IDR_EDIT_CONTEXT_MENU);
    // Without the menu resource or its first submenu there is nothing to show.
    const CMenu* first = menu ? menu->GetSubMenu(0) : nullptr;
    if (!first)
        return;
    CMenu popup = *first;
    // With the selection margin off, the bookmark commands are taken out of the menu.
    if (!m_wndEditCtrl.GetSelMargin())
        for (uint32_t id : {ID_TOGGLE_BOOKMARK, ID_NEXT_BOOKMARK, ID_PREV_BOOKMARK})
            popup.DeleteMenu(id, MF_BYCOMMAND);
    for (int i = 0; i < popup.GetMenuItemCount(); ++i) {
        const uint32_t id = popup.GetMenuItemID(i);
        // As in Win32, 0 stands for a separator and -1 for an entry that opens a submenu; neither
        // has a command to ask about.
        if (id == 0 || id == static_cast<uint32_t>(-1))
            continue;
        CCmdUI ui(id);
        OnUpdateCmdMsg(ui);
        popup.EnableMenuItem(id, ui.IsEnabled() ? MF_ENABLED : MF_GRAYED);
    }
    const CPoint at = GetCursorPos();
    CXTPCommandBars::TrackPopupMenu(&popup, TPM_RIGHTBUTTON, at.x, at.y, this);
}

// ---- search ----

void CShowFileContentDlg::_EditFindReplace(int replace) {
    // Created on first use and then kept, so its search text and options survive for OnEditRepeat.
    if (!m_pFindReplaceDlg)
        m_pFindReplaceDlg = std::make_unique<CXTPSyntaxEditFindReplaceDlgEx>();
    if (!m_wndEditCtrl.IsSelectionExist())
        m_wndEditCtrl.SelectWordAtCaret();
    std::string text = m_wndEditCtrl.GetSelectionText();
    // Only the first selected line is searched for: "ab\r\ncd" becomes "ab". Without a line break
    // find_first_of gives npos and the whole text stays.
    text = text.substr(0, text.find_first_of("\r\n"));
    // Each tab becomes four spaces, and the search resumes after them: "a\tb" becomes "a    b".
    for (size_t at = text.find('\t'); at != std::string::npos; at = text.find('\t', at + 4))
        text.replace(at, 1, "    ");
    // With nothing selected and no word at the caret, the previous search text is kept.
    if (!text.empty())
        m_pFindReplaceDlg->m_csFindText = text;
    m_pFindReplaceDlg->ShowDialog(&m_wndEditCtrl, replace != 0);
}

void CShowFileContentDlg::OnEditRepeat() {
    if (!m_pFindReplaceDlg)
        return;
    // A visible find dialog may hold text not yet read into its fields, so it is read before
    // hiding. A hidden one is used with the values it last had.
    if (m_pFindReplaceDlg->IsWindow() && m_pFindReplaceDlg->IsWindowVisible()) {
        m_pFindReplaceDlg->UpdateData(true); // what the user typed into it
        m_pFindReplaceDlg->ShowWindow(SW_HIDE);
    }
    const CXTPSyntaxEditFindReplaceDlg& dlg = *m_pFindReplaceDlg;
    const bool word = dlg.m_bMatchWholeWord != 0, matchCase = dlg.m_bMatchCase != 0;
    if (m_wndEditCtrl.Find(dlg.m_csFindText, word, matchCase, dlg.m_nSearchDirection != 0))
        return;
    // Reached when nothing was found from the current place: the search starts again from an edge
    // of the document, unless the document has no rows.
    if (m_wndEditCtrl.GetRowsCount() > 0)
        m_wndEditCtrl.FindFromEdge(dlg.m_csFindText, word, matchCase, !Held(VK_SHIFT));
}

// ---- input hints ----

bool CShowFileContentDlg::CallbackApperceive(uint32_t key, CPoint screenPoint) {
    // Hints serve typing, so a read-only dialog never asks for them, and neither does one without
    // a callback.
    if (!m_pCallback || !m_bEditable)
        return false;
    ApperceiveData data;
    data.key = key;
    data.beforeText = m_wndEditCtrl.GetBeforeText(data.lineText);
    data.x = screenPoint.x;
    data.y = screenPoint.y;
    // The data lives on this stack frame, so the callback may use the pointer only during the
    // call. A negative answer is reported as false.
    return m_pCallback(12, &data, nullptr, &m_wndEditCtrl, m_pUserData) >= 0;
}
