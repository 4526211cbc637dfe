/*
 * Edits a cell's text in a line edit that is opened by a key or a click. The constructor applies
 * the style, fills in the text and replays the opening key, so the first keystroke acts as if the
 * editor had been there already. Leave keys arrive through OnKeyDown or OnChar, pass through Leave
 * and end in EndEdit, as does a focus loss. EndEdit sends the window text, so Escape has to
 * restore the old text before Leave is called.
 */
#include "guitoolkit/grid/in_place_edit.h"

#include "guitoolkit/grid/in_place_support.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QLineEdit>

#include <algorithm>

namespace ui = vexa::ui;

namespace {

constexpr uint32_t kWmSysChar = 0x0106;

// The range test relies on Left, Up, Right and Down having consecutive key codes.
bool IsLeaveKey(uint32_t key) {
    return key == ui::VK_PRIOR || key == ui::VK_NEXT || (key >= ui::VK_LEFT && key <= ui::VK_DOWN);
}

} // namespace

bool CInPlaceEdit::s_bAlreadyEnding = false;

// After a click the arrow and paging keys belong to the text and leave the cell only with Control;
// after any other start they leave at once.
CInPlaceEdit::CInPlaceEdit(ui::CWnd* parent, const ui::CRect& rect, uint32_t style, uint32_t id, int row,
                           int col, const std::string& initText, uint32_t startChar)
    : m_nRow(row), m_nCol(col), m_sInitText(initText), m_bExitOnArrows(startChar != ui::VK_LBUTTON),
      m_Rect(rect) {
    // Alignment and password bits are taken out of the window style and applied to the QLineEdit
    // below instead.
    Create((style & ~(ES_CENTER | ES_RIGHT | ES_PASSWORD)) | ui::WS_CHILD | ui::WS_VISIBLE |
               ui::ES_AUTOHSCROLL,
           rect, parent, id);
    if (auto* line = qobject_cast<QLineEdit*>(GetWidget())) {
        if (style & ES_PASSWORD)
            line->setEchoMode(QLineEdit::Password);
        if (style & ES_RIGHT)
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        else if (style & ES_CENTER)
            line->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    UseParentFont();
    SetWindowText(initText);
    SetFocus();
    const int end = static_cast<int>(initText.size());
    switch (startChar) {
    case ui::VK_LBUTTON:
    case ui::VK_RETURN:
        SetSel(end, end);
        break;
    case ui::VK_BACK:
        SetSel(end, end);
        // Replayed as typed input, so Backspace on "abc" opens the editor with "ab".
        SendMessage(ui::WM_CHAR, startChar);
        break;
    default:
        // With everything selected, a replayed "7" replaces "abc". Tab and the codes 32 to 40,
        // which include the paging and arrow keys, only select the text.
        SetSel(0, -1);
        if (startChar != ui::VK_TAB && !(startChar >= 32 && startChar <= 40))
            SendMessage(ui::WM_CHAR, startChar);
        break;
    }
}

void CInPlaceEdit::Leave(uint32_t key) {
    m_nLastChar = key;
    if (ui::CWnd* parent = GetParent())
        parent->SetFocus();
    // The focus loss ends editing where the platform reports it; where it does not, this does.
    EndEdit();
}

void CInPlaceEdit::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (IsLeaveKey(key) && (m_bExitOnArrows || ui::GetKeyState(ui::VK_CONTROL) < 0)) {
        Leave(key);
        return;
    }
    CEdit::OnKeyDown(key, repeat, flags);
}

void CInPlaceEdit::OnChar(uint32_t ch, uint32_t repeat, uint32_t flags) {
    if (ch == ui::VK_TAB || ch == ui::VK_RETURN || ch == ui::VK_ESCAPE) {
        if (ch == ui::VK_ESCAPE)
            SetWindowText(m_sInitText);
        Leave(ch);
        return;
    }
    CEdit::OnChar(ch, repeat, flags);
    // Grow to the right while the text needs it, within the grid.
    const int width = GetTextWidth(GetWindowText() + "  ");
    // The two spaces leave room for the next characters. With left 100, width 60, a needed width
    // of 75 and a client edge at 170, right becomes 170, not 175. m_Rect keeps the grown size, so
    // deleting text does not shrink the editor.
    if (width > m_Rect.Width() && GetParent()) {
        m_Rect.right = std::min(m_Rect.left + width, GetParent()->GetClientRect().right);
        MoveWindow(m_Rect);
    }
}

void CInPlaceEdit::OnKillFocus(ui::CWnd* next) {
    CEdit::OnKillFocus(next);
    EndEdit();
}

uint32_t CInPlaceEdit::OnGetDlgCode() {
    return ui::DLGC_WANTALLKEYS;
}

bool CInPlaceEdit::PreTranslateMessage(ui::Message& msg) {
    // Returning true consumes the message, so characters typed with Alt do not reach the edit.
    return msg.message == kWmSysChar;
}

void CInPlaceEdit::EndEdit() {
    // While one text edit is reporting, another one returns here without setting m_bEnded, so it
    // can still report later.
    if (m_bEnded || s_bAlreadyEnding)
        return;
    m_bEnded = true;
    s_bAlreadyEnding = true;
    inplace::SendEndEdit(*this, m_nRow, m_nCol, m_nLastChar, GetWindowText());
    s_bAlreadyEnding = false;
    if (IsWindow())
        PostMessage(ui::WM_CLOSE);
}
