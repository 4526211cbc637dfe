/*
 * Keys on their way to the edit field pass through the combo's PreTranslateMessage, which only
 * sets a timer; OnTimer then asks the derived class for matches, places the pop-up and completes
 * the text. The pop-up keeps a pointer to its combo and writes each newly selected entry straight
 * into it. The list's window is made while the combo is created or subclassed, and it may be
 * missing, so most uses check for it first.
 */
#include "guitoolkit/combos/auto_complete_combo.h"

#include "core/text/utf8.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <algorithm>
#include <string>

namespace ui = vexa::ui;

// ---- the pop-up list

CAutoListBox::~CAutoListBox() {
    ReleaseWindow();
}

void CAutoListBox::HideAndEmpty() {
    if (!IsWindow())
        return;
    ShowWindow(ui::SW_HIDE);
    ResetContent();
}

bool CAutoListBox::PreTranslateMessage(ui::Message& msg) {
    // Both keys just hand the focus back, and OnKillFocus then closes the list. Escape does not
    // bring back the typed text, since moving through the list has already replaced it.
    if (msg.message == ui::WM_KEYDOWN && (msg.wParam == ui::VK_RETURN || msg.wParam == ui::VK_ESCAPE)) {
        m_pOwner->SetFocus();
        return true;
    }
    return CPickListBox::PreTranslateMessage(msg);
}

void CAutoListBox::SelectionToOwner() {
    const int sel = GetCurSel();
    if (sel >= 0)
        m_pOwner->SetWindowText(GetText(sel));
}

void CAutoListBox::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    // The default handling moves the selection, so it has to run before the selection is read.
    DefaultKeyDown(vk);
    SelectionToOwner();
}

void CAutoListBox::OnLButtonDown(uint32_t, ui::CPoint pt) {
    DefaultLButtonDown(pt);
    SelectionToOwner();
}

void CAutoListBox::OnLButtonDblClk(uint32_t, ui::CPoint) {
    // The first click of the pair has already passed the text to the combo, so only closing is
    // left.
    HideAndEmpty();
}

void CAutoListBox::OnKillFocus(ui::CWnd* next) {
    // When no successor is named, the current focus decides; if that is still the list, it stays
    // open.
    if (!next)
        next = GetFocus();
    if (next == this)
        return;
    CPickListBox::OnKillFocus(next);
    HideAndEmpty();
}

// ---- the combo

CAutoComboBox::CAutoComboBox() : m_listBox(*this) {}

CAutoComboBox::~CAutoComboBox() {
    // The pop-up goes first, while the combo it points back to still has its window.
    m_listBox.DestroyWindow();
    ReleaseWindow();
}

bool CAutoComboBox::CreateAutoListBox() {
    // Creation and subclassing both come through here, so an existing window is kept and only
    // emptied.
    if (!m_listBox.IsWindow())
        m_listBox.Create(ui::WS_POPUP | ui::WS_BORDER | ui::WS_VSCROLL, ui::CRect(), this, 0);
    if (!m_listBox.IsWindow())
        return false;
    m_listBox.ResetContent();
    return true;
}

int CAutoComboBox::OnCreate() {
    if (CComboBox::OnCreate() == -1)
        return -1;
    // The combo is created even if the list is not; OnTimer then stops before searching.
    CreateAutoListBox();
    return 0;
}

void CAutoComboBox::PreSubclassWindow() {
    CreateAutoListBox();
    CComboBox::PreSubclassWindow();
}

void CAutoComboBox::AddListBoxString(const char* text) {
    if (text && m_listBox.IsWindow())
        m_listBox.AddString(text);
}

void CAutoComboBox::ResetListBoxContent() {
    if (m_listBox.IsWindow())
        m_listBox.ResetContent();
}

bool CAutoComboBox::IsPointInClient(ui::CPoint& point) const {
    return GetWindowRect().PtInRect(point);
}

bool CAutoComboBox::PreTranslateMessage(ui::Message& msg) {
    if (msg.message == ui::WM_KEYDOWN) {
        const auto* source = msg.Payload<ui::MessageSource>();
        const bool fromField =
            source && source->wnd && source->wnd != this && source->wnd->GetParent() == this;
        // IsCharValid gets the low byte of the virtual key code, not the typed character, and
        // refusing a key also keeps Down from entering the list.
        if (fromField && IsCharValid(static_cast<char>(msg.wParam & 0xFF))) {
            if (msg.wParam == ui::VK_DOWN && m_listBox.IsWindow() && m_listBox.IsWindowVisible()) {
                if (QWidget* w = m_listBox.GetWidget())
                    w->activateWindow();
                m_listBox.SetFocus();
                return true;
            }
            // Deleting starts no search, or the completion would put back what was just removed.
            if (msg.wParam != ui::VK_BACK && msg.wParam != ui::VK_TAB && msg.wParam != ui::VK_DELETE)
                SetTimer(kSearchTimer, m_nDelay);
        }
    }
    return CComboBox::PreTranslateMessage(msg);
}

void CAutoComboBox::OnTimer(uint32_t id) {
    if (id != kSearchTimer) {
        CComboBox::OnTimer(id);
        return;
    }
    // The timer would go on firing, so it is stopped to give one search per pause.
    KillTimer(kSearchTimer);
    if (!m_listBox.IsWindow())
        return;
    const std::string text = GetWindowText();
    int start = 0, end = 0;
    GetEditSel(start, end);
    const bool found = OnSearch(text.c_str());
    // Length is counted in characters, not bytes: with the minimum of 1, a single two-byte letter
    // is still too short.
    if (start == end && vexa::text::Utf8CharCount(text) > m_nMinLen && found) {
        m_listBox.ResetContent();
        OnFillList();
        int n = m_listBox.GetCount();
        // A single match needs no list to pick from, but it stays in the hidden one for the
        // completion below.
        if (n < 2) {
            m_listBox.ShowWindow(ui::SW_HIDE);
        } else {
            const ui::CRect rc = GetWindowRect();
            n = std::min(n, static_cast<int>(m_nListMax));
            // The height leaves one spare row: 20 matches are capped at 15 by default and get 16
            // rows, and the rest scroll.
            const int height = (n + 1) * m_listBox.GetItemHeight(0);
            m_listBox.MoveWindow(ui::CRect(rc.left, rc.bottom, rc.right, rc.bottom + height));
            // SW_SHOWNA shows the list without activating it, so typing goes on in the field.
            m_listBox.ShowWindow(ui::SW_SHOWNA);
        }
        if (m_listBox.GetCount() > 0) {
            SetWindowText(m_listBox.GetText(0));
            // start is the caret from before the text was replaced. After typing "ab" with "abcd"
            // as first match, "cd" is selected and the next key overwrites it.
            SetEditSel(start, -1);
        }
        CComboBox::OnTimer(id);
        return;
    }
    m_listBox.HideAndEmpty();
}

bool CAutoComboBox::OnNotifyReflect(uint32_t code) {
    switch (code) {
    case ui::CBN_DROPDOWN:
        m_listBox.HideAndEmpty();
        return true;
    case ui::CBN_KILLFOCUS:
        // Focus that moved into the pop-up must not close it, or nothing could be picked with the
        // keys.
        if (m_listBox.IsWindow() && GetFocus() != &m_listBox)
            m_listBox.HideAndEmpty();
        return false;
    case ui::CBN_EDITCHANGE:
        // Deleting the whole text starts no search, so the list has to be hidden here.
        if (GetWindowText().empty())
            m_listBox.ShowWindow(ui::SW_HIDE);
        return false;
    default:
        return false;
    }
}
