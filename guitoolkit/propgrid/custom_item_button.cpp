/*
 * Keeps a child button window in step with a property-grid item. Drawing, visibility changes and
 * index changes all lead to CreateButton, which destroys, creates or moves the window to suit the
 * item. Clicks run the other way: the button flips the item's m_bState, and the check mark is then
 * set from that field.
 */
#include "guitoolkit/propgrid/custom_item_button.h"

#include "platform/ui/app/resources.h"
#include "platform/ui/wnd/button.h"
#include "platform/ui/wnd/messages.h"

using namespace vexa::ui;

namespace {

constexpr int kIndentWidth = 14;

} // namespace

bool CInplaceButton::OnClicked() {
    if (!m_pItem)
        return false;
    // The flip comes before the report, so a listener that calls GetBool sees the new state.
    m_pItem->m_bState = !m_pItem->m_bState;
    m_pItem->OnValueChanged(m_pItem->GetValue());
    SetCheck(m_pItem->m_bState ? BST_CHECKED : BST_UNCHECKED);
    m_pItem->OnClicked();
    return true;
}

bool CInplaceButton::OnSetCursor(CWnd*, uint32_t, uint32_t) {
    SetCursor(Resources::Instance().LoadCursor(IDC_HAND));
    return true;
}

// The button only stores the item pointer at this point; its window does not exist until
// CreateButton runs.
CCustomItemButton::CCustomItemButton(const std::string& caption, bool fullRowButton, bool state)
    : CXTPPropertyGridItem(fullRowButton ? std::string() : caption), m_strButtonText(caption),
      m_bFullRowButton(fullRowButton), m_bState(state), m_wndButton(this) {
    m_fontButton.lfHeight = 12;
    m_fontButton.lfWeight = 700;
    m_fontButton.lfCharSet = 0; // ANSI
    m_fontButton.SetFaceName("Tahoma");
}

CCustomItemButton::~CCustomItemButton() {
    if (m_wndButton.IsWindow())
        m_wndButton.DestroyWindow();
}

void CCustomItemButton::SetBool(bool state) {
    m_bState = state;
    if (m_wndButton.IsWindow())
        m_wndButton.SetCheck(state ? BST_CHECKED : BST_UNCHECKED);
}

bool CCustomItemButton::OnDrawItemValue(CDC&, CRect) {
    CreateButton();
    return false;
}

// The base call goes first because CreateButton decides from IsVisible.
void CCustomItemButton::SetVisible(bool visible) {
    CXTPPropertyGridItem::SetVisible(visible);
    CreateButton();
}

void CCustomItemButton::OnIndexChanged() {
    CreateButton();
}

void CCustomItemButton::CreateButton() {
    if (!IsVisible()) {
        if (m_wndButton.IsWindow())
            m_wndButton.DestroyWindow();
        return;
    }
    CXTPPropertyGridView* view = GetGridView();
    if (!view || !view->IsWindow())
        return;
    CRect rc;
    if (m_bFullRowButton) {
        rc = GetItemRect();
        // An indent of 2 moves the left edge in by 2 * 14 = 28 pixels, and the bottom pixel row
        // stays uncovered.
        rc.left += GetIndent() * kIndentWidth;
        rc.bottom -= 1;
    } else {
        rc = GetValueRect();
    }
    if (!m_wndButton.IsWindow()) {
        m_wndButton.Create(m_strButtonText, WS_CHILD | WS_VISIBLE | BS_FLAT | BS_NOTIFY | BS_OWNERDRAW, rc, view,
                           kInplaceControlId);
        m_wndButton.SetFont(m_fontButton);
        m_wndButton.SetTheme(new CXTButtonThemeOfficeXP(true));
    }
    // This runs on each draw, so the check is touched only when it differs from m_bState; a newly
    // created window also gets its state here.
    if ((m_wndButton.GetCheck() == BST_CHECKED) != m_bState)
        m_wndButton.SetCheck(m_bState ? BST_CHECKED : BST_UNCHECKED);
    m_wndButton.MoveWindow(rc);
    m_wndButton.Invalidate(false);
}
