/*
 * The prompt is ordinary text in the edit, and m_showingPrompt tells whether the content is the
 * prompt or the user's. DefWindowProc uses that flag to hide the prompt from WM_GETTEXT and to
 * decide what WM_SETTEXT does. Keys and mouse presses go through LeavePrompt before the base
 * handles them, while losing the focus or being enabled calls Reset when the edit reads as empty.
 */
#include "guitoolkit/edits/x_edit_prompt.h"

#include "core/text/utf8.h"
#include "platform/ui/gdi/dc.h"

#include <QString>

#include <algorithm>
#include <cstring>

using namespace vexa::ui;

void CXEditPrompt::SetPromptText(const std::string& text) {
    m_promptText = text;
    if (text.empty())
        m_showingPrompt = false;
    // Text the user entered is left alone; only a prompt already on show is swapped for the new
    // one.
    if (m_showingPrompt)
        CEdit::SetWindowText(m_promptText);
}

void CXEditPrompt::Reset() {
    m_showingPrompt = true;
    CEdit::SetWindowText(m_promptText);
    CaretAfterText();
    Invalidate();
}

void CXEditPrompt::CaretAfterText() {
    // QString counts UTF-16 units, not UTF-8 bytes: an "é" takes two bytes in the string but adds
    // one here.
    const int end = static_cast<int>(QString::fromStdString(CEdit::GetWindowText()).size());
    SetSel(end, end);
}

int CXEditPrompt::GetWindowText(char* buffer, int size) const {
    if (!buffer || size <= 0)
        return 0;
    const std::string text = GetWindowText();
    // One byte is kept for the terminating zero. With size 3 and the text "aéb", two bytes would
    // split the "é", so only "a" is copied and 1 is returned.
    const size_t n = vexa::text::Utf8CutLength(text, static_cast<size_t>(size - 1));
    std::memcpy(buffer, text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

void CXEditPrompt::SetWindowText(const std::string& text) {
    if (m_showingPrompt && text.empty())
        return;
    // Setting the prompt's own text leaves the flag as it was, so a showing prompt goes on
    // showing.
    if (text != m_promptText)
        m_showingPrompt = false;
    CEdit::SetWindowText(text);
}

bool CXEditPrompt::EnableWindow(bool enable) {
    if (enable && GetWindowText().empty())
        Reset();
    else if (!enable && m_showingPrompt) {
        // The flag is cleared before the text, because DefWindowProc ignores an empty WM_SETTEXT
        // while the prompt shows.
        m_showingPrompt = false;
        CEdit::SetWindowText("");
    }
    return CEdit::EnableWindow(enable);
}

void CXEditPrompt::PreSubclassWindow() {
    CEdit::SetWindowText(m_promptText);
    SetSel(-1, 0);
    CEdit::PreSubclassWindow();
}

// Text messages while the prompt shows: an empty or missing text changes nothing, a text other than the
// prompt ends the prompt, and reading gives nothing.
LRESULT CXEditPrompt::DefWindowProc(Message& msg) {
    if (msg.message == WM_SETTEXT) {
        const std::string* text = msg.Payload<std::string>();
        if (!text || (text->empty() && m_showingPrompt))
            return 1;
        if (*text != m_promptText)
            m_showingPrompt = false;
    } else if (msg.message == WM_GETTEXT && m_showingPrompt) {
        msg.payload = std::string();
        return 0;
    }
    return CEdit::DefWindowProc(msg);
}

const CBrush* CXEditPrompt::CtlColor(CDC* dc, uint32_t) {
    // The parent may answer by asking this edit for its colours again; the flag ends that inner
    // call with no brush instead of recursing.
    if (m_inCtlColor || !dc)
        return nullptr;
    m_inCtlColor = true;
    const CBrush* brush = nullptr;
    if (CWnd* parent = GetParent())
        brush = reinterpret_cast<const CBrush*>(parent->SendMessage(
            WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc), static_cast<LPARAM>(GetSafeHwnd())));
    m_inCtlColor = false;
    // This comes after the parent's answer, so the prompt colour replaces any text colour the
    // parent set.
    if (m_showingPrompt)
        dc->SetTextColor(m_promptColor);
    return brush;
}

void CXEditPrompt::OnSetFocus(CWnd* old) {
    CEdit::OnSetFocus(old);
    if (m_showingPrompt)
        CaretAfterText();
}

void CXEditPrompt::OnKillFocus(CWnd* next) {
    CEdit::OnKillFocus(next);
    if (GetWindowText().empty())
        Reset();
}

void CXEditPrompt::LeavePrompt() {
    if (!m_showingPrompt)
        return;
    m_showingPrompt = false;
    CEdit::SetWindowText("");
}

void CXEditPrompt::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    // Any key ends the prompt, even one that enters nothing, such as an arrow; OnKillFocus
    // restores it if the edit is still empty.
    LeavePrompt();
    CEdit::OnKeyDown(vk, repeat, flags);
}

void CXEditPrompt::OnLButtonDown(uint32_t flags, CPoint pt) {
    LeavePrompt();
    CEdit::OnLButtonDown(flags, pt);
}

void CXEditPrompt::OnMButtonDown(uint32_t flags, CPoint pt) {
    LeavePrompt();
    CEdit::OnMButtonDown(flags, pt);
}

void CXEditPrompt::OnRButtonDown(uint32_t flags, CPoint pt) {
    LeavePrompt();
    CEdit::OnRButtonDown(flags, pt);
}
