/*
 * Stretches a tree over a dialog's whole client area and answers the select-text message on the
 * tree's behalf, so a combo can query the dialog as if it were the tree itself.
 */
#include "guitoolkit/combos/outer_dialog.h"

using namespace vexa::ui;

COuterDialog::COuterDialog(CWnd* combo) : m_tree(combo) {
    OnMessage(CUserComboBox::WM_GETSELECTTEXT, [this](Message& m) {
        // Before the tree's window exists the answer is -1, the same as the tree gives for an item
        // it does not accept.
        return m_tree.IsWindow() ? m_tree.SendMessage(m) : LRESULT(-1);
    });
}

bool COuterDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    constexpr uint32_t kStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TVS_HASBUTTONS | TVS_HASLINES |
                                TVS_LINESATROOT | TVS_DISABLEDRAGDROP | TVS_SHOWSELALWAYS | TVS_FULLROWSELECT;
    m_tree.Create(kStyle, CRect(), this, CUserComboBox::kDropId);
    const CRect client = GetClientRect();
    m_tree.MoveWindow(client);
    return true;
}

void COuterDialog::OnSize(uint32_t type, int cx, int cy) {
    CDialog::OnSize(type, cx, cy);
    if (m_tree.IsWindow())
        m_tree.MoveWindow(CRect(0, 0, cx, cy), true);
}

void COuterDialog::OnShowWindow(bool show, uint32_t status) {
    CDialog::OnShowWindow(show, status);
    if (m_tree.IsWindow() && m_tree.IsWindowVisible() != show)
        m_tree.ShowWindow(show ? SW_SHOW : SW_HIDE);
}
