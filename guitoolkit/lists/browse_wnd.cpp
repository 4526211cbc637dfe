/*
 * Joins an edit field and a More button into one control that its parent can treat as a single
 * editor. The parts are created hidden and only sized and shown by Layout. Pressing More sends the
 * text to the parent's parent, which may hand back a replacement. Both parts report losing focus
 * to the box, which passes it on to the parent unless focus left the edit with the mouse still
 * over the box.
 */
#include "guitoolkit/lists/browse_wnd.h"

#include "platform/ui/wnd/input_state.h"
#include "platform/ui/wnd/messages.h"

#include <type_traits>

using namespace vexa::ui;

namespace {

constexpr int kButtonWidth = 30;

// The parts report their focus loss to the browse box.
template <class Base> class FocusReporting : public Base {
public:
    explicit FocusReporting(CBrowseWnd* owner) : m_owner(owner) {}

protected:
    void OnKillFocus(CWnd* next) override;

private:
    CBrowseWnd* m_owner;
};

} // namespace

class BrowseWndPart {
public:
    static void LostFocus(CBrowseWnd* owner, bool fromEdit) { owner->PartLostFocus(fromEdit); }
};

namespace {

// Defined down here because the body names BrowseWndPart, which must be declared first.
template <class Base> void FocusReporting<Base>::OnKillFocus(CWnd* next) {
    Base::OnKillFocus(next);
    BrowseWndPart::LostFocus(m_owner, std::is_same_v<Base, CEdit>);
}

} // namespace

CBrowseWnd::CBrowseWnd()
    : m_edit(std::make_unique<FocusReporting<CEdit>>(this)),
      m_more(std::make_unique<FocusReporting<CButton>>(this)) {}

CBrowseWnd::~CBrowseWnd() {
    // Runs while both parts still exist, as members are destroyed only after this body.
    ReleaseWindow();
}

bool CBrowseWnd::Create(const CRect& rect, CWnd* parent, uint32_t id) {
    if (!CWnd::Create(parent, rect, id, WS_CHILD))
        return false;
    SetWindowText("BrowseWnd");
    return true;
}

int CBrowseWnd::OnCreate() {
    m_edit->Create(WS_CHILD | ES_AUTOHSCROLL, CRect(0, 0, 10, 10), this, kEditId);
    m_more->Create("More", WS_CHILD, CRect(0, 0, kButtonWidth, kButtonWidth), this, kMoreId);
    return 0;
}

void CBrowseWnd::OnSize(uint32_t, int cx, int cy) {
    Layout(cx, cy);
}

void CBrowseWnd::OnShowWindow(bool show, uint32_t) {
    if (show)
        Layout(GetClientRect().Width(), GetClientRect().Height());
}

void CBrowseWnd::Layout(int cx, int cy) {
    // Skips layout requests that arrive before both parts have windows.
    if (!m_edit->IsWindow() || !m_more->IsWindow())
        return;
    m_edit->MoveWindow(CRect(0, 0, cx - kButtonWidth, cy));
    m_more->MoveWindow(CRect(cx - kButtonWidth, 0, cx, cy));
    m_edit->ShowWindow(SW_SHOW);
    m_more->ShowWindow(SW_SHOW);
}

void CBrowseWnd::OnSetFocus(CWnd*) {
    if (m_edit->IsWindow())
        m_edit->SetFocus();
}

bool CBrowseWnd::OnCommand(uint32_t id) {
    if (id != kMoreId)
        return CWnd::OnCommand(id);
    CWnd* list = GetParent();
    CWnd* owner = list ? list->GetParent() : nullptr;
    if (!owner)
        return true;
    Message browse(WM_EDITLIST_BROWSE, 0, 0, m_edit->GetWindowText());
    // The handler may destroy this control, so the handle is kept in a local and looked up again
    // before any member is touched.
    const WndHandle self = GetSafeHwnd();
    owner->SendMessage(browse);
    if (!CWnd::FromHandle(self))
        return true;
    if (const std::string* text = browse.Payload<std::string>())
        m_edit->SetWindowText(*text);
    return true;
}

void CBrowseWnd::PartLostFocus(bool fromEdit) {
    if (!IsWindow() || !GetParent())
        return;
    if (fromEdit) {
        // Pressing More takes the focus from the edit, yet editing goes on, so a mouse position
        // inside the box suppresses the report.
        CPoint mouse = GetCursorPos();
        ScreenToClient(mouse);
        if (GetClientRect().PtInRect(mouse))
            return;
    }
    // Packed like a control notification: id in the low word, code in the high word.
    GetParent()->SendMessage(WM_COMMAND, GetDlgCtrlID() | (WPARAM(EDITLIST_NOTIFY) << 16),
                             static_cast<LPARAM>(GetSafeHwnd()));
}

void CBrowseWnd::SetText(const std::string& text) {
    m_edit->SetWindowText(text);
}

std::string CBrowseWnd::GetText() const {
    return m_edit->GetWindowText();
}

CEdit* CBrowseWnd::GetEdit() const {
    return m_edit.get();
}

CButton* CBrowseWnd::GetMoreButton() const {
    return m_more.get();
}
