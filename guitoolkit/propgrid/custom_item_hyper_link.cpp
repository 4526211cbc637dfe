/*
 * Keeps a hyperlink child window aligned with a property-grid item and turns its clicks into state
 * flips. Drawing, visibility changes and index changes all end in CreateHyperLink, which reads the
 * item's visibility and rectangle afresh on each call. The state lives in the item alone, and this
 * code writes nothing back to the link when it changes.
 */
#include "guitoolkit/propgrid/custom_item_hyper_link.h"

#include "guitoolkit/propgrid/custom_item_button.h"
#include "platform/ui/wnd/messages.h"

using namespace vexa::ui;

namespace {

constexpr int kIndentWidth = 14;

} // namespace

bool CInplaceHyperLink::OnClicked() {
    if (!m_pItem)
        return false;
    // Both later calls rely on the state being flipped already.
    m_pItem->m_bState = !m_pItem->m_bState;
    m_pItem->OnValueChanged(m_pItem->GetValue());
    m_pItem->OnClicked();
    return true;
}

CCustomItemHyperLink::CCustomItemHyperLink(const std::string& caption, const std::string& linkText, bool fullRow,
                                           bool state)
    : CXTPPropertyGridItem(fullRow ? std::string() : caption), m_strLinkText(linkText), m_bFullRow(fullRow),
      m_bState(state), m_wndLink(this) {}

CCustomItemHyperLink::~CCustomItemHyperLink() {
    if (m_wndLink.IsWindow())
        m_wndLink.DestroyWindow();
}

bool CCustomItemHyperLink::OnDrawItemValue(CDC&, CRect) {
    CreateHyperLink();
    return false;
}

void CCustomItemHyperLink::SetVisible(bool visible) {
    // CreateHyperLink tests IsVisible, so the base must record the new visibility first.
    CXTPPropertyGridItem::SetVisible(visible);
    CreateHyperLink();
}

void CCustomItemHyperLink::OnIndexChanged() {
    CreateHyperLink();
}

void CCustomItemHyperLink::CreateHyperLink() {
    if (!IsVisible()) {
        // A hidden item keeps no window; the next showing creates one and sets its colours again.
        if (m_wndLink.IsWindow())
            m_wndLink.DestroyWindow();
        return;
    }
    CXTPPropertyGridView* view = GetGridView();
    if (!view || !view->IsWindow())
        return;
    CRect rc;
    if (m_bFullRow) {
        rc = GetItemRect();
        rc.left += GetIndent() * kIndentWidth;
        rc.bottom -= 1;
    } else {
        rc = GetValueRect();
    }
    if (!m_wndLink.IsWindow()) {
        // Without SS_NOTIFY a static control does not report clicks to its parent.
        m_wndLink.Create(m_strLinkText, WS_CHILD | WS_VISIBLE | SS_NOTIFY, rc, view, kInplaceControlId);
        m_wndLink.EnableShellExecute(false);
        m_wndLink.SetColors(RGB(0, 0, 255), RGB(128, 0, 128), RGB(255, 0, 0));
        m_wndLink.SetBackColor(RGB(255, 255, 255));
    }
    m_wndLink.MoveWindow(rc);
    m_wndLink.Invalidate(true);
}
