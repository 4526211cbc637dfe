/*
 * Adds colours, two keyboard shortcuts and an optional menu to the base edit. PreTranslateMessage
 * takes the shortcuts before normal key handling. With the edit's own menu switched on,
 * OnRButtonDown loads it, lets OnInitMenuPopup set its items, and sends the chosen id back to the
 * edit as WM_COMMAND, where OnCommand copies or passes the id to the base.
 */
#include "guitoolkit/edits/result_edit.h"

#include "guitoolkit/edits/edit_colors.h"
#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/wnd/input_state.h"

using namespace vexa::ui;

namespace {

// The print menu of the resource library, registered when first needed.
std::optional<CMenu> LoadPrintMenu() {
    Resources& res = Resources::Instance();
    // A menu already registered under this id is used as it is; the built-in one is added only
    // when loading fails.
    if (!res.LoadMenu(CResultEdit::IDR_PRINT_MENU)) {
        CMenu print;
        print.AppendMenu(MF_STRING, 57607, "&Print");
        print.AppendMenu(MF_STRING, 57606, "P&rint Setup...");
        print.AppendMenu(MF_STRING, 57609, "Print Pre&view");
        // The items are wrapped in a bar because OnRButtonDown takes submenu 0 of whatever is
        // loaded.
        CMenu bar;
        bar.AppendPopup("Print", std::move(print));
        res.AddMenu(CResultEdit::IDR_PRINT_MENU, std::move(bar));
    }
    return res.LoadMenu(CResultEdit::IDR_PRINT_MENU);
}

} // namespace

void CResultEdit::SetBackColor(COLORREF color) {
    m_backColor = color;
    // The brush is rebuilt with the colour so that the two agree; it stays empty until the first
    // call.
    m_backBrush.emplace(color);
    Invalidate();
}

void CResultEdit::SetTextColor(COLORREF color) {
    m_textColor = color;
    Invalidate();
}

const CBrush* CResultEdit::CtlColor(CDC* dc, uint32_t) {
    return edits::AnswerColorRequest(dc, m_textColor, m_backColor, m_backBrush);
}

bool CResultEdit::PreTranslateMessage(Message& msg) {
    const MessageSource* source = msg.Payload<MessageSource>();
    // Only a key press sent to this very edit counts. GetKeyState is negative while the key is
    // held down.
    if (msg.message == WM_KEYDOWN && source && source->wnd == this && GetKeyState(VK_CONTROL) < 0) {
        if (msg.wParam == 'A') {
            SetSel(0, -1);
            return true;
        }
        if (msg.wParam == 'C') {
            SendMessage(WM_COPY);
            return true;
        }
    }
    return CEdit::PreTranslateMessage(msg);
}

void CResultEdit::OnRButtonDown(uint32_t flags, CPoint pt) {
    if (!m_selfContextMenu) {
        CEdit::OnRButtonDown(flags, pt);
        return;
    }
    std::optional<CMenu> menu = LoadPrintMenu();
    CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    if (!popup)
        return;
    OnInitMenuPopup(*popup);
    CPoint screen = pt;
    ClientToScreen(screen);
    // TPM_RETURNCMD returns the chosen id instead of sending it; 0 means the menu was closed
    // without a choice.
    const uint32_t command = TrackPopupMenu(*popup, TPM_RETURNCMD, screen, this);
    if (command != 0)
        SendMessage(WM_COMMAND, command, 0);
}

void CResultEdit::OnInitMenuPopup(CMenu& popup) {
    int start = 0, end = 0;
    GetSel(start, end);
    popup.EnableMenuItem(ID_EDIT_COPY, MF_BYCOMMAND | (start == end ? MF_GRAYED : MF_ENABLED));
}

bool CResultEdit::OnCommand(uint32_t id) {
    if (!m_selfContextMenu)
        return CEdit::OnCommand(id);
    if (id == ID_EDIT_COPY)
        SendMessage(WM_COPY);
    else
        CEdit::OnCommand(id);
    // With its own menu on, the edit reports every command as handled, whatever the base answered.
    return true;
}
