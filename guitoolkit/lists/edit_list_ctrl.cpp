/*
 * Edits the cells of a report list in place. A press on a cell goes through the mouse hook to
 * OnActivateSubItem, which asks the parent, records the cell in m_editRow and m_editCol and gives
 * the focus to the editor of the column's kind. Losing the focus is what ends an edit: the editor
 * sends WM_COMMAND to the list, OnEditorCommand writes the cell and AskEnd lets the parent accept
 * or refuse. m_editing marks an open edit and is cleared before an editor is hidden, so a late
 * focus notice does nothing. A parent's handler may destroy the list, so the window handle is
 * looked up again before the list is used further.
 */
#include "guitoolkit/lists/edit_list_ctrl.h"

#include "guitoolkit/lists/list_compare.h"
#include "platform/ui/dlg/menu.h"
#include "platform/ui/toolkit/xtp_command_bars.h"
#include "platform/ui/wnd/control_first_filter.h"
#include "platform/ui/wnd/messages.h"

#include <QMouseEvent>
#include <QTreeWidget>

using namespace vexa::ui;

namespace {

constexpr uint32_t EN_KILLFOCUS = 0x0200;

// The edit box telling its list when it loses the focus; the combo box reports CBN_KILLFOCUS itself.
class TextBox : public CEdit {
protected:
    void OnKillFocus(CWnd* next) override {
        CEdit::OnKillFocus(next);
        // If the box still has the focus once the base class is done, the edit goes on and nothing
        // is reported.
        if (CWnd::GetFocus() == this || !GetParent())
            return;
        // The id goes in the low word and the code in the high word, as OnEditorCommand splits
        // them: id 1001 (0x3E9) gives wParam 0x020003E9.
        GetParent()->SendMessage(WM_COMMAND, GetDlgCtrlID() | (WPARAM(EN_KILLFOCUS) << 16),
                                 static_cast<LPARAM>(GetSafeHwnd()));
    }
};

} // namespace

// Opens an editor on a press over a cell of the row that was already selected, once the list has handled
// the press itself.
class EditListMouseHook : public vexa::ui::ControlFirstFilter {
public:
    explicit EditListMouseHook(CEditListCtrl* list) : m_list(list) {}

    // False leaves the press to the list as usual; true swallows it, because DeliverToControl has
    // already handed it over and a second delivery would handle the same press twice.
    bool eventFilter(QObject* obj, QEvent* ev) override {
        if (Delivering() || ev->type() != QEvent::MouseButtonPress)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() != Qt::LeftButton)
            return false;
        LVHITTESTINFO hit;
        // The press comes in the coordinates of the watched viewport, while the hit test is made
        // against the whole tree widget.
        const QPoint at = static_cast<QWidget*>(obj)->mapTo(m_list->Tree(), me->position().toPoint());
        hit.pt = CPoint(at.x(), at.y());
        m_list->SubItemHitTest(&hit);
        const int row = hit.iItem;
        // Read before the press is delivered, since the list's own handling may select the row.
        // Read afterwards, the first click on a row could already open an editor instead of just
        // selecting it.
        const bool wasSelected = row >= 0 && m_list->GetItemState(row, LVIS_SELECTED) != 0;
        if (!wasSelected || hit.iSubItem <= 0)
            return false;
        // After a false answer m_list is not touched again.
        if (!DeliverToControl(obj, ev, m_list))
            return true;
        m_list->OnActivateSubItem(row, hit.iSubItem);
        return true;
    }

private:
    CEditListCtrl* m_list;
};

CEditListCtrl::CEditListCtrl()
    : m_textBox(std::make_unique<TextBox>()), m_comboBox(std::make_unique<CComboBox>()),
      m_browse(std::make_unique<CBrowseWnd>()) {
    OnMessage(WM_COMMAND, [this](Message& msg) { return OnEditorCommand(msg); });
}

// The window is released here, while the editors and this class's overrides still exist; in the
// base destructor both would already be gone.
CEditListCtrl::~CEditListCtrl() {
    ReleaseWindow();
}

QWidget* CEditListCtrl::CreateWidget(QWidget* parent) {
    ModifyStyle(0, LVS_SINGLESEL);
    return CListCtrl::CreateWidget(parent);
}

int CEditListCtrl::OnCreate() {
    const int result = CListCtrl::OnCreate();
    CreateEditors();
    return result;
}

// Covers a list attached to an existing window, where OnCreate may not run. If both paths run,
// m_editorsCreated makes the second call to CreateEditors do nothing.
void CEditListCtrl::PreSubclassWindow() {
    CreateEditors();
    CListCtrl::PreSubclassWindow();
}

int CEditListCtrl::GetColumnKind(int col) const {
    const auto it = m_kinds.find(col);
    return it == m_kinds.end() ? EDITLIST_NONE : it->second;
}

CEdit* CEditListCtrl::GetTextBox() const {
    return m_textBox.get();
}

CComboBox* CEditListCtrl::GetComboBox() const {
    return m_comboBox.get();
}

CBrowseWnd* CEditListCtrl::GetBrowseWnd() const {
    return m_browse.get();
}

// Without a window it returns with m_editorsCreated still false, so a later call can do the work.
void CEditListCtrl::CreateEditors() {
    if (m_editorsCreated || !IsWindow())
        return;
    // Set before the children are made and the parent is told, so a nested call cannot make the
    // editors twice.
    m_editorsCreated = true;
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_textBox->Create(WS_CHILD | WS_CLIPSIBLINGS | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), this, kTextBoxId);
    m_comboBox->Create(WS_CHILD | WS_CLIPSIBLINGS | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                       CRect(0, 0, 100, 100), this, kComboBoxId);
    m_browse->Create(CRect(0, 0, 60, 60), this, kBrowseId);
    m_textBox->UseParentFont();
    for (CWnd* editor : {static_cast<CWnd*>(m_comboBox.get()), static_cast<CWnd*>(m_browse.get())})
        if (editor->IsWindow())
            editor->GetWidget()->setFont(GetListFont());
    // The viewport becomes the hook's QObject parent and deletes it, so no one else may.
    auto* hook = new EditListMouseHook(this);
    hook->setParent(Tree()->viewport());
    Tree()->viewport()->installEventFilter(hook);
    const std::pair<int, CWnd*> editors[] = {{EDITLIST_EDIT, m_textBox.get()},
                                             {EDITLIST_COMBO, m_comboBox.get()},
                                             {EDITLIST_BROWSE, m_browse.get()}};
    // Each editor is announced to the parent with its kind in the low word and EDITLIST_NOTIFY in
    // the high word, the combo box as 0x00100003. The handler may destroy the list, so the handle
    // is checked before the next round touches a member.
    const WndHandle self = GetSafeHwnd();
    for (const auto& [kind, editor] : editors) {
        if (!CWnd::FromHandle(self))
            return;
        SendToParent(WM_COMMAND, static_cast<WPARAM>(kind) | (WPARAM(EDITLIST_NOTIFY) << 16),
                     static_cast<LPARAM>(editor->GetSafeHwnd()));
    }
}

// Without a parent the answer is 0, which counts as a refusal both for opening a cell and for
// accepting a value.
LRESULT CEditListCtrl::SendToParent(uint32_t msg, WPARAM w, LPARAM l) {
    CWnd* parent = GetParent();
    return parent ? parent->SendMessage(msg, w, l) : 0;
}

// ---- starting an edit ----

void CEditListCtrl::OnActivateSubItem(int row, int col) {
    CRect cell;
    if (!GetSubItemRect(row, col, LVIR_LABEL, cell))
        return;
    const WndHandle self = GetSafeHwnd();
    if (!SendToParent(WM_EDITLIST_CANEDIT, static_cast<WPARAM>(row), static_cast<LPARAM>(col)) ||
        !CWnd::FromHandle(self))
        return;
    // The state is complete before an editor takes the focus, because the focus notices that
    // follow are judged by it. Clearing m_cancelled keeps an earlier Escape from suppressing this
    // edit's write.
    m_editRow = row;
    m_editCol = col;
    m_editing = true;
    m_cancelled = false;
    const std::string text = GetItemText(row, col);
    switch (GetColumnKind(col)) {
    case EDITLIST_EDIT:
    case EDITLIST_MENU:
        m_textBox->SetWindowText(text);
        // The box is moved 2 pixels right and down but keeps the cell's size: a cell from (100,
        // 20) to (180, 38) gives a box from (102, 22) to (182, 40).
        m_textBox->MoveWindow(
            CRect(cell.left + 2, cell.top + 2, cell.left + 2 + cell.Width(), cell.top + 2 + cell.Height()));
        m_textBox->ShowWindow(SW_SHOW);
        m_textBox->SetFocus();
        // The menu opens over the focused text box. Nothing after ShowMenu uses the list, which
        // may be gone by then.
        if (GetColumnKind(col) == EDITLIST_MENU)
            ShowMenu(cell);
        break;
    case EDITLIST_COMBO: {
        // The first entry is taken only when no later one matches.
        const int count = m_comboBox->GetCount();
        // With three entries the order is 1, 2, 0. An empty combo box skips the loop, so the
        // modulo never divides by zero; when no entry begins with the cell's text, the selection
        // stays as it was.
        for (int n = 1; n <= count; ++n) {
            const int i = n % count;
            if (listcompare::BeginsWithNoCase(m_comboBox->GetLBText(i), text)) {
                m_comboBox->SetCurSel(i);
                break;
            }
        }
        // The combo box takes its own preferred height, which may differ from the row's.
        const int height = m_comboBox->GetWidget()->sizeHint().height();
        m_comboBox->MoveWindow(CRect(cell.left, cell.top, cell.right, cell.top + height));
        m_comboBox->ShowWindow(SW_SHOW);
        m_comboBox->SetFocus();
        break;
    }
    case EDITLIST_BROWSE:
        m_browse->SetText(text);
        m_browse->MoveWindow(cell);
        m_browse->ShowWindow(SW_SHOW);
        m_browse->SetFocus();
        break;
    default:
        m_editing = false;
        break;
    }
}

// The cell is passed by value, so turning it into screen coordinates leaves the caller's copy
// alone. The choice is only reported to the parent; nothing is written to the cell here.
void CEditListCtrl::ShowMenu(CRect cell) {
    ClientToScreen(cell);
    Message ask(WM_EDITLIST_GETMENU, 0, 0, EditListMenuItems{});
    const WndHandle self = GetSafeHwnd();
    if (CWnd* parent = GetParent())
        parent->SendMessage(ask);
    if (!CWnd::FromHandle(self))
        return;
    CMenu menu;
    // The counter advances only for entries with id 0: ids 0, 7, 0 become commands 1, 7, 2.
    uint32_t number = 1;
    if (const auto* items = ask.Payload<EditListMenuItems>())
        for (const EditListMenuItem& item : *items)
            menu.AppendMenu(MF_STRING, item.id != 0 ? item.id : number++, item.caption);
    const int chosen = CXTPCommandBars::TrackPopupMenu(&menu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON,
                                                       cell.left, cell.bottom, this);
    if (CWnd::FromHandle(self))
        SendToParent(WM_EDITLIST_MENUCMD, static_cast<WPARAM>(chosen), 0);
}

// ---- ending an edit ----

bool CEditListCtrl::OnChildNotify(Message& notice, LRESULT* result) {
    const auto* nm = notice.message == WM_NOTIFY ? notice.Payload<NMLISTVIEW>() : nullptr;
    if (!m_editing || !nm)
        return CListCtrl::OnChildNotify(notice, result);
    // An insertion at or above the edited row pushes it down, a deletion above pulls it up: with
    // row 3 in edit, inserting at 3 makes it 4, inserting at 4 changes nothing and deleting row 1
    // makes it 2.
    if (nm->hdr.code == LVN_INSERTITEM && nm->iItem <= m_editRow) {
        ++m_editRow;
    } else if (nm->hdr.code == LVN_DELETEITEM && nm->iItem < m_editRow) {
        --m_editRow;
    } else if (nm->hdr.code == LVN_DELETEITEM && nm->iItem == m_editRow) {
        // The row goes with its edit: nothing is written and the parent is not asked.
        m_editing = false;
        // m_editing is already false when the editors are hidden, so a focus notice caused by the
        // hiding cannot write into the row that has moved up.
        m_editRow = m_editCol = -1;
        for (CWnd* editor : {static_cast<CWnd*>(m_textBox.get()), static_cast<CWnd*>(m_comboBox.get()),
                             static_cast<CWnd*>(m_browse.get())})
            if (editor->IsWindow() && editor->IsWindowVisible())
                editor->ShowWindow(SW_HIDE);
        SetFocus();
    }
    return CListCtrl::OnChildNotify(notice, result);
}

LRESULT CEditListCtrl::OnEditorCommand(Message& msg) {
    const uint32_t id = LOWORD(msg.wParam);
    const uint32_t code = HIWORD(msg.wParam);
    if (m_editing && m_editRow < GetItemCount()) {
        if (code == EN_KILLFOCUS && id == kTextBoxId) {
            // Escape skips the write, yet the parent is still asked, as after Enter.
            if (!m_cancelled)
                SetItemText(m_editRow, m_editCol, m_textBox->GetWindowText());
            AskEnd(m_textBox.get());
        } else if (code == CBN_KILLFOCUS && id == kComboBoxId) {
            const int selected = m_comboBox->GetCurSel();
            // Without a selected entry the cell keeps its text.
            if (selected >= 0 && !m_cancelled)
                SetItemText(m_editRow, m_editCol, m_comboBox->GetLBText(selected));
            AskEnd(m_comboBox.get());
        } else if (code == EDITLIST_NOTIFY && id == kBrowseId) {
            if (!m_cancelled)
                SetItemText(m_editRow, m_editCol, m_browse->GetText());
            AskEnd(m_browse.get());
        }
    }
    return CListCtrl::DefWindowProc(msg);
}

// Called after the cell is written, so the parent can read the new text from the list. On a
// refusal m_editing stays true and the editor gets the focus back; its next loss of focus comes
// through OnEditorCommand and asks again.
void CEditListCtrl::AskEnd(CWnd* editor) {
    const WndHandle self = GetSafeHwnd();
    const LRESULT accepted =
        SendToParent(WM_EDITLIST_ENDEDIT, static_cast<WPARAM>(m_editRow), static_cast<LPARAM>(m_editCol));
    if (!CWnd::FromHandle(self))
        return;
    if (!accepted) {
        editor->SetFocus();
        return;
    }
    m_editing = false;
    editor->ShowWindow(SW_HIDE);
    SetFocus();
}

bool CEditListCtrl::PreTranslateMessage(Message& msg) {
    if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE) &&
        CWnd::GetFocus() != this) {
        // The flag must be set before SetFocus, because moving the focus to the list makes the
        // editor report its end, and OnEditorCommand reads the flag then.
        m_cancelled = msg.wParam == VK_ESCAPE;
        SetFocus();
        return true;
    }
    return CListCtrl::PreTranslateMessage(msg);
}
