/*
 * Turns a click in a tree into a combo's pick. A click or double click on an acceptable item makes
 * SendClose tell the attach window; the pick itself is carried out when WM_GETSELECTTEXT arrives
 * and GetSelectText consults the call-back. CanSelectChange is asked at both points, so it can run
 * more than once for one pick.
 */
#include "guitoolkit/combos/select_tree_combo_box.h"

#include "guitoolkit/combos/drop_wnd.h"

using namespace vexa::ui;

bool ISelectTreeCallBack::CanSelectChange(CTreeCtrl*, HTREEITEM item) {
    return item != nullptr;
}

void ISelectTreeCallBack::OnSelectChange(CTreeCtrl*, HTREEITEM) {}

std::string ISelectTreeCallBack::GetSelectText(CTreeCtrl* tree, HTREEITEM item) {
    return tree->GetItemText(item);
}

CSelectTreeCtrl::CSelectTreeCtrl() {
    OnMessage(CUserComboBox::WM_GETSELECTTEXT, [this](Message& m) { return GetSelectText(m.wParam, m.lParam); });
}

ISelectTreeCallBack& CSelectTreeCtrl::CallBack() {
    return m_callBack ? *m_callBack : m_default;
}

LRESULT CSelectTreeCtrl::GetSelectText(WPARAM wParam, LPARAM) {
    HTREEITEM item = GetSelectedItem();
    // A refused item leaves the caller's string untouched. For an accepted one OnSelectChange runs
    // before the text is read, so the text can reflect what it changed.
    if (!CallBack().CanSelectChange(this, item))
        return -1;
    CallBack().OnSelectChange(this, item);
    std::string text = CallBack().GetSelectText(this, item);
    if (auto* out = reinterpret_cast<std::string*>(wParam))
        *out = std::move(text);
    return 0;
}

void CSelectTreeCtrl::SendClose() {
    // The id is cut to 16 bits so that it cannot run into the notification code in the high word.
    if (CWnd* host = m_attachWnd)
        host->SendMessage(WM_COMMAND,
                          static_cast<WPARAM>(GetDlgCtrlID() & 0xFFFF) |
                              (static_cast<WPARAM>(CUserComboBox::BN_DROPCHANGE) << 16),
                          static_cast<LPARAM>(GetSafeHwnd()));
}

void CSelectTreeCtrl::OnLButtonDblClk(uint32_t, CPoint) {
    // No expanding or collapsing: a double click picks.
    if (CallBack().CanSelectChange(this, GetSelectedItem()))
        SendClose();
}

void CSelectTreeCtrl::OnLButtonUp(uint32_t, CPoint pt) {
    uint32_t where = 0;
    HTREEITEM item = HitTestEx(pt, &where);
    // A hit on the expand button or the indent is not a pick, so it does not close the drop-down.
    if (!item || !(where & (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)))
        return;
    if (CallBack().CanSelectChange(this, item))
        SendClose();
}

bool CSelectTreeCtrl::OnChildNotify(Message& notice, LRESULT* result) {
    const auto* nm = notice.Payload<NMTREEVIEW>();
    if (!nm || nm->hdr.code != TVN_SELCHANGED)
        return false;
    HTREEITEM caret = GetSelectedItem();
    // With the flag set, OnSelectChange runs on each accepted caret move and again when the pick
    // is read.
    if (m_notifyOnSelectChange && CallBack().CanSelectChange(this, caret))
        CallBack().OnSelectChange(this, caret);
    *result = 0;
    return true;
}

CSelectTreeComboBox::CSelectTreeComboBox() = default;

CSelectTreeComboBox::~CSelectTreeComboBox() = default;

CSelectTreeCtrl* CSelectTreeComboBox::GetTreeControl() const {
    return dynamic_cast<CSelectTreeCtrl*>(GetDropWnd());
}

std::unique_ptr<CWnd> CSelectTreeComboBox::CreatePopupWnd() {
    if (!m_images.IsCreated())
        m_images.Create(16, 16, ILC_MASK, 0, 1);
    auto tree = std::make_unique<CDropWnd<CSelectTreeCtrl>>(this);
    constexpr uint32_t kStyle = WS_CHILD | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT |
                                TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
    if (!tree->CreateDrop(kStyle, kDropId))
        return nullptr;
    return tree;
}
