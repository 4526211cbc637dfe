/*
 * Fits a rich edit to the height of its content and runs a context menu with clipboard and font
 * commands. OnCreate turns on resize requests, and OnEnRequestresize answers each one by placing
 * the window from m_rcInit and m_nVertAlign. The setters of those two fields only store a value,
 * so ReCalSize must follow for a new placement to show. The font dialog works in pixels and the
 * control in twips, so RunFontDialog converts both ways.
 */
#include "guitoolkit/richtext/autosize_rich_edit_ctrl.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/dlg/font_dialog.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/dlg/message_box.h"
#include "platform/ui/dlg/ui_services.h"

using namespace vexa::ui;

int CAutosizeRichEditCtrl::OnCreate() {
    if (CRichEditCtrl::OnCreate() == -1)
        return -1;
    EnableReCalSize(true);
    return 0;
}

void CAutosizeRichEditCtrl::EnableReCalSize(bool enable) {
    // Reading the mask first keeps the other event bits as they are.
    const uint32_t mask = GetEventMask();
    SetEventMask(enable ? mask | ENM_REQUESTRESIZE : mask & ~ENM_REQUESTRESIZE);
}

void CAutosizeRichEditCtrl::OnEnRequestresize(NMHDR* hdr, LRESULT* result) {
    *result = 0;
    // The cast works because REQRESIZE begins with its NMHDR.
    CRect rc = reinterpret_cast<REQRESIZE*>(hdr)->rc;
    const int height = rc.Height();
    if (m_nVertAlign == 0) {
        rc.top = m_rcInit.top;
    } else if (m_nVertAlign == 1) {
        // Shifts the top by the distance between the two centres. With an initial span of 10 to
        // 110 and a request of 0 to 40, the shift is 60 - 20 = 40, giving 40 to 80. Content taller
        // than the initial rectangle sticks out at both ends.
        rc.top += (m_rcInit.top + m_rcInit.bottom) / 2 - (rc.top + rc.bottom) / 2;
    } else {
        rc.top = m_rcInit.bottom - height;
    }
    rc.bottom = rc.top + height;
    // Must be taken before left and right are overwritten, or the widths would always match.
    const bool sameWidth = rc.Width() == m_rcInit.Width();
    rc.left = m_rcInit.left;
    rc.right = m_rcInit.right;
    m_size = CSize(rc.Width(), rc.Height());
    MoveWindow(rc, true);
    if (sameWidth && GetParent())
        GetParent()->SendMessage(WM_COMMAND, (static_cast<WPARAM>(EN_REQUESTRESIZE) << 16) | GetDlgCtrlID(),
                                 static_cast<LPARAM>(GetSafeHwnd()));
}

void CAutosizeRichEditCtrl::OnRButtonDown(uint32_t, CPoint point) {
    // Keeps the selection drawn when the control loses the focus, as it does to the font dialog.
    HideSelection(false, true);
    const std::optional<CMenu> menu = Resources::Instance().LoadMenu(kMenuId);
    const CMenu* popup = menu ? menu->GetSubMenu(0) : nullptr;
    // Stays 0 when the menu cannot be loaded or is dismissed, and the switch then does nothing.
    uint32_t command = 0;
    if (popup) {
        CPoint screen = point;
        ClientToScreen(screen);
        // TPM_RETURNCMD hands back the chosen id, which the switch needs.
        command = TrackPopupMenu(*popup, TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen, this);
    }
    SetFocus();
    switch (command) {
    case ID_EDIT_CUT:
        SendMessage(WM_CUT);
        break;
    case ID_EDIT_COPY:
        SendMessage(WM_COPY);
        break;
    case ID_EDIT_PASTE:
        SendMessage(WM_PASTE);
        break;
    case ID_EDIT_SELECT_ALL:
        SetSel(0, -1);
        break;
    case ID_FORMAT_FONT:
        RunFontDialog();
        break;
    default:
        break;
    }
}

void CAutosizeRichEditCtrl::RunFontDialog() {
    CHARFORMAT2A cf;
    // Decided once, before the dialog, so that reading and applying the format use the same case.
    const bool selection = SendMessage(EM_SELECTIONTYPE) != SEL_EMPTY;
    if (selection)
        GetSelectionCharFormat(cf);
    else
        GetDefaultCharFormat(cf);
    FontDialogRequest request;
    LOGFONT& lf = request.font;
    lf.lfCharSet = cf.bCharSet;
    lf.lfPitchAndFamily = cf.bPitchAndFamily;
    // A twip is 1/1440 inch, so one pixel is 15 twips: 240 twips, or 12 points, become 16 pixels.
    lf.lfHeight = cf.yHeight / 15; // pixels at 96 dots per inch
    lf.lfItalic = (cf.dwEffects & CFE_ITALIC) ? 1 : 0;
    lf.lfUnderline = (cf.dwEffects & CFE_UNDERLINE) ? 1 : 0;
    lf.lfStrikeOut = (cf.dwEffects & CFE_STRIKEOUT) ? 1 : 0;
    lf.lfWeight = (cf.dwEffects & CFE_BOLD) ? 700 : 400;
    lf.SetFaceName(cf.FaceName());
    request.color = cf.crTextColor;
    request.effects = true;
    request.parent = this;
    const FontDialogResult answer = UiServices::FontDialog().Run(request);
    if (answer.code != IDOK)
        return;
    CHARFORMAT2A chosen;
    // Only the attributes named in the mask are applied; the rest of the text's format stays.
    chosen.dwMask = CFM_FACE | CFM_CHARSET | CFM_SIZE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT |
                    CFM_COLOR;
    chosen.SetFaceName(answer.font.FaceName());
    chosen.bCharSet = answer.font.lfCharSet;
    chosen.bPitchAndFamily = answer.font.lfPitchAndFamily;
    // A LOGFONT height may be negative, so the sign is dropped: -16 gives 240 twips.
    chosen.yHeight = std::abs(answer.font.lfHeight) * 15;
    // Weights from 600 up count as bold, so a semibold choice is stored as bold.
    chosen.dwEffects = (answer.font.lfWeight >= 600 ? CFE_BOLD : 0) | (answer.font.lfItalic ? CFE_ITALIC : 0) |
                       (answer.font.lfUnderline ? CFE_UNDERLINE : 0) |
                       (answer.font.lfStrikeOut ? CFE_STRIKEOUT : 0);
    chosen.crTextColor = answer.color;
    // With nothing selected, the format goes to the word at the caret.
    if (selection)
        SetSelectionCharFormat(chosen);
    else
        SetWordCharFormat(chosen);
}
