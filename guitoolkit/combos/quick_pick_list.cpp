/*
 * Forms the pop-up side of completion. ShowMatches fills the sorted list from the stored prefix
 * and the matches, and Layout then measures the rows and places, shows or hides the window. Arrow
 * keys arrive from the edit through the pop-up's OnKeyDown; a click on the list goes the other
 * way, as a focus-loss message to the edit, which reads the selection back. SetPrefix must come
 * before the ShowMatches it is meant for.
 */
#include "guitoolkit/combos/quick_pick_list.h"

#include "platform/ui/gdi/dc.h"
#include "platform/ui/wnd/edit.h"
#include "platform/ui/wnd/messages.h"

#include <QWidget>

#include <algorithm>

namespace ui = vexa::ui;

// ---- the list

CQuickPickList::~CQuickPickList() {
    ReleaseWindow();
}

void CQuickPickList::OnMouseMove(uint32_t, ui::CPoint pt) {
    const int index = ItemFromPoint(pt);
    if (index < 0)
        return;
    // Skipped for the row already selected, since SetCurSel also scrolls.
    if (index != GetCurSel())
        SetCurSel(index);
}

void CQuickPickList::OnLButtonDown(uint32_t, ui::CPoint pt) {
    const int index = ItemFromPoint(pt);
    if (index < 0)
        return;
    // Selected first, because the edit reads the selection while it handles the message below.
    DefaultLButtonDown(pt);
    // The pop-up never takes the focus, so the click hands the entry over as the focus moving to the list
    // would.
    if (auto* dlg = dynamic_cast<CDlgQuickPickList*>(GetParent()); dlg && dlg->GetEdit())
        dlg->GetEdit()->SendMessage(ui::WM_KILLFOCUS, static_cast<ui::WPARAM>(GetSafeHwnd()));
}

void CQuickPickList::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    if (vk != ui::VK_UP && vk != ui::VK_DOWN) {
        DefaultKeyDown(vk);
        return;
    }
    const int count = GetCount();
    if (count == 0)
        return;
    // With three entries Down runs 0, 1, 2, none, and Up from none runs 2, 1, 0, none; -1 makes
    // SetCurSel clear the selection.
    const int sel = GetCurSel();
    int next;
    if (vk == ui::VK_UP)
        next = sel < 0 ? count - 1 : sel - 1;
    else
        next = sel < 0 ? 0 : (sel + 1 < count ? sel + 1 : -1);
    SetCurSel(next);
}

// ---- the pop-up

CDlgQuickPickList::CDlgQuickPickList() = default;

CDlgQuickPickList::~CDlgQuickPickList() {
    // The list's window is a child of this one and goes first.
    m_list.DestroyWindow();
    DestroyWindow();
}

bool CDlgQuickPickList::CreatePopup() {
    if (IsWindow())
        return true;
    if (!Create(nullptr, ui::CRect(0, 0, 315, 68), 0, ui::WS_POPUP | ui::WS_BORDER))
        return false;
    if (QWidget* w = GetWidget()) {
        // Never activated, so the edit keeps the focus while the user types.
        w->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
        w->setAttribute(Qt::WA_ShowWithoutActivating);
        w->hide();
    }
    // The list is made in OnCreate, so its window tells whether that step worked.
    return m_list.IsWindow();
}

int CDlgQuickPickList::OnCreate() {
    const ui::CRect client = GetClientRect();
    if (!m_list.Create(ui::WS_CHILD | ui::WS_VISIBLE | CPickListBox::kSorted, client, this, kListId))
        return -1;
    return 0;
}

void CDlgQuickPickList::OnSize(uint32_t, int cx, int cy) {
    if (m_list.IsWindow())
        m_list.MoveWindow(ui::CRect(0, 0, cx, cy));
}

void CDlgQuickPickList::OnKeyDown(uint32_t vk, uint32_t, uint32_t) {
    if (vk == ui::VK_RETURN)
        return;
    if ((vk == ui::VK_UP || vk == ui::VK_DOWN) && m_list.IsWindow())
        m_list.SendMessage(ui::WM_KEYDOWN, vk, 1);
}

void CDlgQuickPickList::SetMaxEntries(int n) {
    m_nMaxEntries = n;
    Layout();
}

void CDlgQuickPickList::ShowMatches(const std::set<std::string>& matches) {
    if (!m_list.IsWindow())
        return;
    m_list.ResetContent();
    int added = 0;
    // The limit follows the set's byte order, the display the list's case-blind order: with a
    // limit of 1, "B" is kept and "a" dropped.
    for (const std::string& match : matches) {
        if (added >= m_nMaxEntries)
            break;
        if (match.empty())
            continue;
        m_list.AddString(m_strPrefix + match);
        ++added;
    }
    Layout();
}

std::string CDlgQuickPickList::GetSelectedText() const {
    const int sel = m_list.GetCurSel();
    return sel >= 0 ? m_list.GetText(sel) : std::string();
}

bool CDlgQuickPickList::HideOnFocusLoss(ui::CWnd* next) {
    // Hiding leaves the list's entries and selection alone, so the edit can still read the pick
    // afterwards.
    ShowWindow(ui::SW_HIDE);
    return next && (next == &m_list || next == this);
}

void CDlgQuickPickList::Layout() {
    if (!IsWindow())
        return;
    const int count = m_list.GetCount();
    const int h = count > 0 ? m_list.GetItemHeight(0) * count : 0;
    if (h == 0) {
        ShowWindow(ui::SW_HIDE);
        return;
    }
    int w = 0;
    if (ui::CDC* dc = GetDC()) {
        for (int i = 0; i < count; ++i)
            w = std::max(w, static_cast<int>(dc->GetTextExtent(m_list.GetText(i)).cx));
        ReleaseDC(dc);
    }
    w += 10;
    ui::CRect edit;
    if (m_pEdit && m_pEdit->IsWindow())
        edit = m_pEdit->GetWindowRect();
    // Never narrower than the edit: a widest text of 120 makes 130, which an edit 200 wide raises
    // to 200.
    w = std::max(w, static_cast<int>(edit.Width()));
    MoveWindow(ui::CRect(edit.left, edit.bottom, edit.left + w, edit.bottom + h + 10));
    // Shown without activation, so typing goes on in the edit.
    ShowWindow(ui::SW_SHOWNA);
    if (QWidget* widget = GetWidget())
        widget->raise();
}
