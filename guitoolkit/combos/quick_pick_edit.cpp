/*
 * Runs the completion cycle of an edit box. A change by the user goes from OnChangeReflect to
 * OnEnChange, which has the provider split and look up the text and gives the result to the
 * pop-up; arrow keys and a click bring the chosen entry back through SetText. m_bNotify separates
 * the control's own writes from typing, and m_strTyped keeps the last typed text to return to.
 */
#include "guitoolkit/combos/quick_pick_edit.h"

#include "guitoolkit/combos/quick_pick_list.h"
#include "platform/ui/wnd/messages.h"

#include <QString>

namespace ui = vexa::ui;

CQuickPickEdit::CQuickPickEdit() : m_pDlg(std::make_unique<CDlgQuickPickList>()) {}

CQuickPickEdit::~CQuickPickEdit() {
    ReleaseProvider();
    // The pop-up holds a pointer to this edit, so it goes before the edit's own window.
    m_pDlg.reset();
    ReleaseWindow();
}

void CQuickPickEdit::ReleaseProvider() {
    if (m_bOwn)
        delete m_pProvider;
    m_pProvider = nullptr;
    m_bOwn = false;
}

int CQuickPickEdit::OnCreate() {
    if (CEdit::OnCreate() == -1)
        return -1;
    CreateList();
    return 0;
}

void CQuickPickEdit::PreSubclassWindow() {
    CEdit::PreSubclassWindow();
    CreateList();
}

void CQuickPickEdit::OnDestroy() {
    if (m_pDlg)
        m_pDlg->ShowWindow(ui::SW_HIDE);
    CEdit::OnDestroy();
}

bool CQuickPickEdit::CreateList() {
    if (m_pDlg->IsWindow())
        return true;
    if (!m_pDlg->CreatePopup())
        return false;
    m_pDlg->Attach(this);
    m_pDlg->SetMaxEntries(10);
    return true;
}

void CQuickPickEdit::SetIQuickPickStrProvider(IQuickPickStrProvider* provider, bool own) {
    // Setting the same provider again keeps the object and changes only who owns it.
    if (provider != m_pProvider)
        ReleaseProvider();
    m_pProvider = provider;
    m_bOwn = own;
}

void CQuickPickEdit::SetCharCount4List(int n) {
    m_nMinChars = n > 0 ? n : 1;
}

void CQuickPickEdit::SetText(const char* text) {
    if (!text)
        return;
    // Otherwise the change would come back through OnChangeReflect, start a search and overwrite
    // m_strTyped.
    m_bNotify = false;
    SetWindowText(text);
    m_bNotify = true;
    // Counted in UTF-16 units, not in UTF-8 bytes: "né" has 3 bytes but gives 2.
    const int end = static_cast<int>(QString::fromUtf8(text).size());
    SetSel(end, end);
}

void CQuickPickEdit::ShowList(int showCmd) {
    if (m_pDlg->IsWindow())
        m_pDlg->ShowWindow(showCmd);
}

bool CQuickPickEdit::OnChangeReflect() {
    if (m_bNotify)
        OnEnChange();
    return true;
}

void CQuickPickEdit::OnEnChange() {
    m_strTyped = GetWindowText();
    const std::set<std::string> none;
    if (static_cast<int>(QString::fromStdString(m_strTyped).size()) < m_nMinChars) {
        m_pDlg->ShowMatches(none);
        return;
    }
    if (!m_pProvider)
        return;
    std::string prefix, key;
    m_pProvider->SplitText(m_strTyped, prefix, key);
    if (key.empty()) {
        m_pDlg->ShowMatches(none);
        return;
    }
    std::set<std::string> matches;
    m_pProvider->GetMatches(key, matches, 10);
    m_pDlg->SetPrefix(prefix);
    m_pDlg->ShowMatches(matches);
}

void CQuickPickEdit::OnKeyDown(uint32_t vk, uint32_t repeat, uint32_t flags) {
    if (vk != ui::VK_UP && vk != ui::VK_DOWN) {
        CEdit::OnKeyDown(vk, repeat, flags);
        return;
    }
    // Sent, not posted, so the selection read next is already the moved one.
    m_pDlg->SendMessage(ui::WM_KEYDOWN, vk, 1);
    const std::string selected = m_pDlg->GetSelectedText();
    SetText(selected.empty() ? m_strTyped.c_str() : selected.c_str());
}

void CQuickPickEdit::OnKillFocus(ui::CWnd* next) {
    CEdit::OnKillFocus(next);
    if (!next)
        next = GetFocus();
    // Only focus going to the pop-up or its list counts as a pick; a click on an entry sends this
    // message itself.
    if (!m_pDlg->HideOnFocusLoss(next))
        return;
    SetText(m_pDlg->GetSelectedText().c_str());
    if (CWnd* parent = GetParent())
        parent->PostMessage(ui::WM_COMMAND, GetDlgCtrlID() | (ui::WPARAM(EN_QUICKPICK) << 16),
                            static_cast<ui::LPARAM>(GetSafeHwnd()));
}
