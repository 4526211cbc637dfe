/*
 * Edits a Yes/No cell in place with a check box that reports the result to the grid. A click
 * writes the new state into the caption. The leave keys go through Leave, which records the key,
 * hands the focus to the parent and calls EndEdit; a plain focus loss reaches EndEdit directly.
 * Both routes can run for one edit, so m_bEnded lets only the first of them report.
 */
#include "guitoolkit/grid/in_place_check_box.h"

#include "guitoolkit/grid/in_place_support.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <QString>

namespace ui = vexa::ui;

namespace {

constexpr uint32_t kFlatLeftText = 0x8000 | 0x0020; // BS_FLAT | BS_LEFTTEXT

// Case does not matter, so "yes" and "YES" start checked; any other text, empty text included,
// starts unchecked.
bool IsYes(const std::string& text) {
    return QString::fromStdString(text).compare("Yes", Qt::CaseInsensitive) == 0;
}

} // namespace

CInPlaceCheckBox::CInPlaceCheckBox(ui::CWnd* parent, const ui::CRect& rect, uint32_t id, int row, int col,
                                   const std::string& initText)
    : m_nRow(row), m_nCol(col), m_sInitText(initText) {
    Create(initText, ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | kFlatLeftText | ui::BS_AUTOCHECKBOX,
           rect, parent, id);
    m_gone = inplace::DeleteWhenGone(this);
    SetCheck(IsYes(initText) ? ui::BST_CHECKED : ui::BST_UNCHECKED);
    SetFocus();
}

CInPlaceCheckBox::~CInPlaceCheckBox() = default;

ui::LRESULT CInPlaceCheckBox::WindowProc(ui::Message& msg) {
    if (msg.message == ui::WM_GETDLGCODE)
        return ui::DLGC_WANTALLKEYS;
    return CButton::WindowProc(msg);
}

bool CInPlaceCheckBox::OnClicked() {
    SetWindowText(GetCheck() == ui::BST_CHECKED ? "Yes" : "No");
    return true;
}

void CInPlaceCheckBox::Leave(uint32_t key) {
    // The key is stored before the focus moves, because the focus loss may already send the notice
    // that carries it.
    m_nLastChar = key;
    if (ui::CWnd* parent = GetParent())
        parent->SetFocus();
    EndEdit();
}

void CInPlaceCheckBox::OnKeyDown(uint32_t key, uint32_t repeat, uint32_t flags) {
    const bool leaveKey =
        key == ui::VK_PRIOR || key == ui::VK_NEXT || (key >= ui::VK_LEFT && key <= ui::VK_DOWN);
    if (leaveKey && ui::GetKeyState(ui::VK_CONTROL) < 0) {
        Leave(key);
        return;
    }
    CButton::OnKeyDown(key, repeat, flags);
}

void CInPlaceCheckBox::OnKeyUp(uint32_t key, uint32_t repeat, uint32_t flags) {
    if (key == ui::VK_ESCAPE || key == ui::VK_TAB || key == ui::VK_RETURN) {
        if (key == ui::VK_ESCAPE)
            SetWindowText(m_sInitText);
        Leave(key);
        return;
    }
    CButton::OnKeyUp(key, repeat, flags);
}

void CInPlaceCheckBox::OnKillFocus(ui::CWnd* next) {
    CButton::OnKillFocus(next);
    EndEdit();
}

void CInPlaceCheckBox::EndEdit() {
    if (m_bEnded)
        return;
    // Set before sending: the grid handles the notice inside the call, and a focus change there
    // would enter EndEdit again.
    m_bEnded = true;
    // After Escape the starting text goes back as it was, so a cell holding "yes" is not rewritten
    // as "Yes" or "No".
    const std::string text = m_nLastChar == ui::VK_ESCAPE    ? m_sInitText
                             : GetCheck() == ui::BST_CHECKED ? std::string("Yes")
                                                             : std::string("No");
    inplace::SendEndEdit(*this, m_nRow, m_nCol, m_nLastChar, text);
    m_sInitText.clear();
    // Closing is posted, not done here, since the handlers that called EndEdit are still running
    // on this object.
    if (IsWindow())
        PostMessage(ui::WM_CLOSE);
}
